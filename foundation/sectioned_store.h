// The store of the statistics files (DATA\STAT.DAT, STAT_SCR.DAT,
// STAT_GLO.DAT): 8-bit text with CR LF line ends, made of sections
//
//   [name]
//   key=value
//   ...
//
// A section's body runs from the line after its header up to the next line
// that begins with "[" (or the end of the file). Section names and keys are
// compared exactly (case matters), and a key is matched as "key=" at the
// start of a line, so "Player 1" and "Player 10" are distinct.
//
// Values are fixed-width, so changing a value overwrites its bytes where
// they stand (flushed; when that fails the old bytes are put back).
// Anything that changes the shape of a section (a new key, a value of
// another width), and a change of several values that must go together,
// rewrites the file through a temporary "rpl" file in the same folder (the
// folder of a link's target), which is flushed and then renamed over the
// original: on any error the original stays untouched and the temporary
// file is removed. A new section is appended, and taken back when the
// append fails.
//
// Sections are found by their header line only: "[name]" standing alone on
// a line (blanks after it are allowed). Names and keys containing "[", "]",
// "=", CR or LF, and values containing CR or LF, are refused by every
// writer (with a message and a false result), because they could not be
// read back.
//
// A file may be passed as an open descriptor (`handle`, which stays open) or
// by name; a handle below 0 means "open the named file here". A missing file
// reads as "not found". A file that exists but cannot be opened, or is no
// regular file (a folder, a pipe, a device; a handle too), raises
// StoreOpenError naming it, and so does one larger than any statistics file
// (StatisticsFileKind), which is not read. A search reads no further than
// the size the file had when it was opened. Write failures are shown through the information
// box (the file layer's writeErrorText: the file and why) and answered with
// false.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/file_io.h"

namespace pz {

struct GameContext;

inline constexpr int NoHandle = -1;

// The statistics files (the store's and the games log) grow with the games
// played: the games log by 149 bytes a game, so that 32 MB hold some
// 225,000 games, 20 a day for 30 years; the others, every customised game
// played by 20 players, stay below 5 MB. A larger file is damaged, and one
// of gigabytes is refused by its size, before it is read.
inline constexpr FileKind StatisticsFileKind{"a statistics file", int64_t{32} << 20};

// "Cannot open file <name>", or a message naming the file and why it
// cannot be read (a folder or a device in its place).
struct StoreOpenError : std::runtime_error {
  explicit StoreOpenError(const std::filesystem::path& file)
      : std::runtime_error("Cannot open file " + file.string()) {}
  StoreOpenError(const std::filesystem::path& file, const std::string& message)
      : std::runtime_error(message.empty() ? "Cannot open file " + file.string() : message) {}
};

// True when `name` can be stored as a section name or key.
bool fnIsValidStoreName(std::string_view name);

// Finds the header line `header` (the section name in its brackets); offset
// gets the 0-based byte offset of its "[". False when missing or when the
// named file does not exist.
bool fnFindSection(GameContext& ctx, int handle, const std::filesystem::path& file,
                   std::string_view header, int64_t& offset);

// The key's value with trailing blanks removed, and true; def and false when
// the section or the key is missing.
bool fnReadKey(GameContext& ctx, int handle, const std::filesystem::path& file,
               std::string_view section, std::string_view key, std::string_view def,
               std::string& value);

// The value of `key` in each of the sections (one value per section, in
// their order), read in one pass through the file however many sections
// are asked for: each as fnReadKey reads it (the first section of its
// name, trailing blanks removed), cut to `width` characters; def for a
// section or key that is missing. Lines are looked at no further than
// needed, so a damaged file of one endless line costs no memory.
std::vector<std::string> fnReadKeyInSections(GameContext& ctx, int handle,
                                             const std::filesystem::path& file,
                                             const std::vector<std::string>& sections,
                                             std::string_view key, std::string_view def,
                                             std::size_t width);

// One value per key, in the keys' order (a missing key keeps its default, a
// missing default is ""); values are not trimmed. True when every key was
// found.
bool fnReadSectionKeys(GameContext& ctx, const std::filesystem::path& file,
                       std::string_view section, const std::vector<std::string>& keys,
                       const std::vector<std::string>& defaults, std::vector<std::string>& values);

// The section name of a header line ("[name]", blanks after it allowed),
// or nothing for any other line.
std::optional<std::string> fnHeaderLineName(std::string_view line);

// Every section name in file order; empty when the file is missing.
std::vector<std::string> fnListSections(GameContext& ctx, const std::filesystem::path& file);

// The section's non-empty body lines in file order; empty when the file or
// the section is missing.
std::vector<std::string> fnReadSectionLines(GameContext& ctx, const std::filesystem::path& file,
                                            std::string_view section);

// Writes one pair. A missing section is appended; a value as wide as the
// stored one is overwritten in place; a new key is added at the end of the
// section (blank lines of the section dropped, leading blanks of the kept
// values removed), and a value of another width replaces the old one, both
// through a rewrite of the section. False on an error (already shown).
bool fnWriteKey(GameContext& ctx, const std::filesystem::path& file, std::string_view section,
                std::string_view key, std::string_view value);

// Writes the pairs into the section in one safe rewrite of the file, so
// that they change together or not at all: a present key gets its new value
// where it stands, missing keys are added at the section's end (as
// fnWriteKey adds a key) and one blank line follows the section. A missing
// section is added at the end of the file as fnAppendSection adds it.
bool fnWriteKeys(GameContext& ctx, const std::filesystem::path& file, std::string_view section,
                 const std::vector<std::string>& keys, const std::vector<std::string>& values);

// Replaces the section's whole body by the pairs and one blank line. False,
// with nothing changed, when the section is missing or on any error.
bool fnRewriteSection(GameContext& ctx, const std::filesystem::path& file,
                      std::string_view section, const std::vector<std::string>& keys,
                      const std::vector<std::string>& values);

// Overwrites the section's first lines in place when they hold the same keys
// in the same order with values of the same widths; otherwise rewrites the
// section with the pairs first, followed by its other keys' lines. A missing
// section is appended.
bool fnWriteSectionInPlace(GameContext& ctx, const std::filesystem::path& file,
                           std::string_view section, const std::vector<std::string>& keys,
                           const std::vector<std::string>& values);

// Adds CR LF, "[section]" CR LF and the pairs at the end of the file,
// creating the file when missing; a file whose last line has no line end
// gets one first. A failed append is taken back (the file is cut to its
// old length).
bool fnAppendSection(GameContext& ctx, int handle, const std::filesystem::path& file,
                     std::string_view section, const std::vector<std::string>& keys,
                     const std::vector<std::string>& values);

// In every line whose text at `column` (1-based), over the old text's
// length, equals oldText, puts newText in its place (the rest of the line
// follows it). Callers pad both texts to the field's width. True when the
// file was rewritten; false when it is missing or on an error.
bool fnReplaceFieldInFile(GameContext& ctx, const std::filesystem::path& file, int column,
                          std::string_view oldText, std::string_view newText);

// Creates the file empty; true only when it did not exist and now does.
bool fnCreateEmptyFile(GameContext& ctx, const std::filesystem::path& file);

}  // namespace pz
