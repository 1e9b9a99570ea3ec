// Settings-file access: a small reader and writer of INI files (sections in
// square brackets, key=value lines) with the semantics the program relies on:
//
// - section and key names match without regard to (ASCII) case;
// - a missing file, section or key gives the caller's default, and so does
//   an integer read of a value that is not a whole number;
// - a write creates the file, the section and the key as needed and is on
//   disk before it returns (the file is replaced atomically, so a failed
//   write leaves the old file as it was);
// - the file is opened for each operation and closed at once; its pairs
//   are kept between reads while the file stays the same (device, inode,
//   size and change times), so a file is parsed once per change, not once
//   per key; every write drops them, so a read always sees the latest
//   write;
// - a file larger than any settings file (SettingsFileKind) is damaged: it
//   is refused by its size, never read: reads give the defaults, and a
//   write fails (IniFileError naming the file) rather than replace it;
// - a UTF-8 byte-order mark at the start of the file is ignored (and not
//   written back);
// - lines end in CR LF; lines the reader does not understand (comments,
//   blank lines) are kept as they stand when the file is rewritten.
//
// Values are raw 8-bit text; blanks around keys and values are ignored on
// reading, as the platform's profile files do.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/file_io.h"

namespace pz {

// The largest settings file there is holds about 75 KB: the preferences
// with two paths of the longest a path may be (4 KB each), 20 players and
// 1000 favourite games of 50-character names. A file of 2 MB is no
// settings file, and one of gigabytes is not read.
inline constexpr FileKind SettingsFileKind{"a settings file", int64_t{2} << 20};

// A write that cannot be made: the file cannot be written, or the name or
// value cannot be stored in an INI line. what() names the file.
struct IniFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class IniFile {
 public:
  explicit IniFile(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& fileName() const { return file_; }

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  // Why the file cannot be read, naming it (no right to read it, no
  // regular file, too large); "" when it can be read or is missing.
  std::string fault() const;

  // Throw IniFileError when the write cannot be made.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  // Several keys of one section in a single rewrite of the file: each pair
  // as WriteString would write it, all or none.
  void WriteStrings(std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& pairs);
  // The same for keys of several sections: one rewrite, all or none.
  struct Entry {
    std::string section, key, value;
  };
  void WriteStrings(const std::vector<Entry>& entries);
  // The same, and the keys of `removed` (their values unused) taken out:
  // one rewrite, all or none.
  void WriteStrings(const std::vector<Entry>& entries, const std::vector<Entry>& removed);
  // The section's keys become the pairs, in their order, in one rewrite:
  // all or none. Lines of the section that are no pairs stay; with no pairs
  // the section goes, as EraseSection does.
  void ReplaceSection(std::string_view section,
                      const std::vector<std::pair<std::string, std::string>>& pairs);
  // Removes the key from the section (nothing when absent).
  void DeleteKey(std::string_view section, std::string_view key);
  // Removes the section with all its keys (nothing when absent).
  void EraseSection(std::string_view section);

 private:
  std::filesystem::path file_;
};

}  // namespace pz
