// The statistics files in the DATA folder and the helpers every statistics
// routine shares: exact 64-bit field parsing, and a whole-file view of a
// sectioned file for the operations that touch many sections at once
// (renaming a player, clearing a player in every game), which write the
// file back in one safe rewrite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"
#include "foundation/file_io.h"

namespace pz {

inline constexpr const char* StatFileName = "DATA\\STAT.DAT";
inline constexpr const char* StatScrFileName = "DATA\\STAT_SCR.DAT";
inline constexpr const char* StatGloFileName = "DATA\\STAT_GLO.DAT";
inline constexpr const char* StatLogFileName = "DATA\\STAT_LOG.DAT";
inline constexpr const char* StatVersion = "0300";
inline constexpr std::size_t MaxPlayerNameLength = 30;

std::filesystem::path fnStatPath(const GameContext& ctx, const char* name);

// The kind of a file of DATA that the statistics routines read whole,
// known by its name: the settings file, the customised games file, else a
// statistics file. It bounds what reading the file whole may take.
const FileKind& fnDataFileKind(const std::filesystem::path& file);

// Creates a statistics file holding only its "[Version]" header when it is
// missing or empty (an empty file is what a crash leaves of a new one);
// true when the header was written. A failure is shown.
bool fnCreateVersionedFile(GameContext& ctx, const std::filesystem::path& file);

// A game id as its 4-digit section name ("0001", "8000").
std::string fnGameSection(int gameId);

// Strict whole-number reading of a fixed-width field: blanks around it are
// ignored, then an optional sign and 1 to 18 digits. Nothing otherwise.
std::optional<int64_t> fnParseField(std::string_view text);

// value zero-padded to width after clamping to what the width can hold
// ("-0005" style for negatives); never asterisks.
std::string fnZeroField(int64_t value, int width);

// A sectioned file held whole: the lines before the first header, then each
// section's header name and body lines (blank lines kept), as read.
struct SectionedText {
  struct Section {
    std::string name;
    std::vector<std::string> lines;
  };
  std::vector<std::string> preamble;
  std::vector<Section> sections;

  // Reads the file (LF-only and CR-only line ends accepted); nothing when
  // it is missing or cannot be read, or is larger than any statistics file
  // (then `why`, when given, names the file and the fault).
  static std::optional<SectionedText> load(const std::filesystem::path& file,
                                           std::string* why = nullptr);
  // The bytes with CR LF line ends.
  std::string text() const;
  // Writes the file through a complete temporary file renamed over it; a
  // failure is reported through the information box and answered false.
  bool save(GameContext& ctx, const std::filesystem::path& file) const;

  Section* find(std::string_view name);
};

// The key of a "key=value" line, or nothing for a line without "=".
std::optional<std::string_view> fnLineKey(std::string_view line);

// Sets key's line of the section to value, or adds the line after the
// section's last non-blank line.
void fnSetSectionLine(SectionedText::Section& s, std::string_view key, std::string_view value);

}  // namespace pz
