#include "foundation/ini_file.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/text.h"

namespace pz {

namespace {

struct ParsedLine {
  std::string text;        // the line as it stands in the file
  bool header = false;     // "[name]"
  bool pair = false;       // "key=value"
  std::string name;        // header: the section name; pair: the key (trimmed)
  std::string value;       // pair: the value (trimmed)
};

ParsedLine parseLine(std::string text) {
  ParsedLine l;
  l.text = std::move(text);
  std::string t = trim(l.text);
  if (!t.empty() && t[0] == '[') {
    std::size_t close = t.find(']');
    if (close != std::string::npos) {
      l.header = true;
      l.name = trim(std::string_view(t).substr(1, close - 1));
    }
    return l;
  }
  if (!t.empty() && t[0] == ';') return l;  // comment
  std::size_t eq = t.find('=');
  if (eq == std::string::npos) return l;
  l.pair = true;
  l.name = trim(std::string_view(t).substr(0, eq));
  l.value = trim(std::string_view(t).substr(eq + 1));
  return l;
}

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::string_view withoutBom(std::string_view bytes) {
  if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom) bytes.remove_prefix(Utf8Bom.size());
  return bytes;
}

std::vector<ParsedLine> parseText(std::string_view bytes) {
  std::vector<ParsedLine> lines;
  LineCursor cursor(withoutBom(bytes));
  for (std::string_view line; cursor.next(line);) lines.push_back(parseLine(std::string(line)));
  return lines;
}

std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The lookup key of a pair: section and key in lower case.
std::string pairKey(std::string_view section, std::string_view key) {
  return asciiLower(section) + '\n' + asciiLower(key);
}

// The first value of every section/key pair of a file. Reads look up only
// these; the lines themselves are parsed again for a rewrite alone, so that
// what is kept between reads is the pairs and the bytes, not every line.
struct ParsedFile {
  std::unordered_map<std::string, std::string> values;
};

// The parsed files. A file is parsed again only when its bytes change; its
// bytes are read again only when its identity changed or it changed so
// recently that a change within the file system's time resolution could
// hide behind the same identity.
struct CachedFile {
  FileStamp id;
  int64_t readAtNs = 0;  // when the bytes were read
  std::shared_ptr<const std::string> bytes;
  std::shared_ptr<const ParsedFile> parsed;
};

struct ParseCache {
  std::mutex mutex;
  std::unordered_map<std::string, CachedFile> files;
};

ParseCache& parseCache() {
  static ParseCache cache;
  return cache;
}

void forget(const std::filesystem::path& file) {
  ParseCache& c = parseCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.files.erase(file.string());
}

std::shared_ptr<const ParsedFile> parse(std::string_view bytes) {
  auto parsed = std::make_shared<ParsedFile>();
  std::string section;
  bool inSection = false;
  LineCursor cursor(withoutBom(bytes));
  for (std::string_view text; cursor.next(text);) {
    // Lines that can be neither a header nor a pair are passed over unread.
    if (text.find_first_of("[=") == std::string_view::npos) continue;
    const ParsedLine l = parseLine(std::string(text));
    if (l.header) {
      section = l.name;
      inSection = true;
    } else if (inSection && l.pair) {
      parsed->values.emplace(pairKey(section, l.name), l.value);
    }
  }
  return parsed;
}

// Why a file could not be read: the errno of the step that failed and, for
// a file that stands there, the message naming it.
struct ReadFault {
  int error = 0;
  std::string why;
};

// The file's bytes and their parse; nothing when the file cannot be read:
// it is missing (ENOENT, no message), it is no regular file or may not be
// read, or it is larger than any settings file (EFBIG; it is not read).
std::optional<CachedFile> loadParsed(const std::filesystem::path& file, ReadFault& fault) {
  int fd = openForRead(file, SettingsFileKind, &fault.why);
  if (fd < 0) {
    fault.error = errno;
    return std::nullopt;
  }
  const ClosingFd closer(fd);
  const std::optional<FileStamp> stamp = fileStamp(fd);
  if (!stamp) {
    fault.error = errno;
    fault.why = readErrorText(file, errno);
    return std::nullopt;
  }
  const FileStamp& id = *stamp;
  ParseCache& c = parseCache();
  std::optional<CachedFile> known;
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    auto it = c.files.find(file.string());
    if (it != c.files.end()) {
      if (it->second.id == id && stampSettled(id, it->second.readAtNs)) return it->second;
      known = it->second;
    }
  }
  const int64_t now = fileClockNow();
  std::optional<std::string> bytes = readAll(fd, SettingsFileKind.maxBytes);
  if (!bytes) {
    fault.error = errno;
    fault.why = fault.error == EFBIG
                    ? tooLargeText(file, fileStamp(fd).value_or(id).size, SettingsFileKind)
                    : readErrorText(file, fault.error);
    return std::nullopt;
  }
  CachedFile read{id, now, nullptr, nullptr};
  read.parsed = known && *known->bytes == *bytes ? known->parsed : parse(*bytes);
  read.bytes = std::make_shared<const std::string>(std::move(*bytes));
  std::lock_guard<std::mutex> lock(c.mutex);
  c.files[file.string()] = read;
  return read;
}

// The file's lines for a rewrite; nothing when it cannot be read.
std::optional<std::vector<ParsedLine>> load(const std::filesystem::path& file, ReadFault& fault) {
  std::optional<CachedFile> read = loadParsed(file, fault);
  if (!read) return std::nullopt;
  return parseText(*read->bytes);
}

std::string join(const std::vector<ParsedLine>& lines) {
  std::string out;
  for (const ParsedLine& l : lines) {
    out += l.text;
    out += "\r\n";
  }
  return out;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

void checkNames(const std::filesystem::path& file, std::string_view section,
                std::string_view key) {
  std::string s = trim(section), k = trim(key);
  if (s.empty() || hasLineBreak(s) || s.find(']') != std::string::npos)
    throw IniFileError("Invalid section name \"" + std::string(section) + "\" for " +
                       file.string());
  if (k.empty() || hasLineBreak(k) || k.find('=') != std::string::npos || k[0] == '[' ||
      k[0] == ';')
    throw IniFileError("Invalid key name \"" + std::string(key) + "\" for " + file.string());
}

void save(const std::filesystem::path& file, const std::vector<ParsedLine>& lines) {
  forget(file);
  // A file that may not be written (read-only, on a read-only disk) is not
  // replaced behind its back.
  if (std::string why = whyNotWritable(file); !why.empty()) throw IniFileError(why);
  const std::string bytes = join(lines);
  // What is written can be read again.
  if (static_cast<int64_t>(bytes.size()) > SettingsFileKind.maxBytes)
    throw IniFileError(writeErrorText(file, EFBIG));
  if (!writeFileAtomic(file, bytes)) throw IniFileError(writeErrorText(file, errno));
}

// Calls f(index) for every pair line of every section named `section`.
template <typename F>
void forEachPair(const std::vector<ParsedLine>& lines, std::string_view section, F f) {
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ParsedLine& l = lines[i];
    if (l.header)
      inSection = iequals(l.name, section);
    else if (inSection && l.pair && !f(i))
      return;
  }
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  ReadFault fault;
  std::optional<CachedFile> read = loadParsed(file_, fault);
  if (!read) return std::string(def);
  const auto& values = read->parsed->values;
  auto it = values.find(pairKey(trim(section), trim(key)));
  return it != values.end() ? it->second : std::string(def);
}

std::string IniFile::fault() const {
  ReadFault fault;
  loadParsed(file_, fault);
  return fault.why;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  std::string v = ReadString(section, key, "");
  return strToIntDef(v, def);
}

namespace {

void checkValue(const std::filesystem::path& file, std::string_view key, std::string_view value) {
  if (hasLineBreak(value))
    throw IniFileError("Invalid value for key \"" + std::string(key) + "\" in " + file.string());
}

// Sets one pair in the lines: an existing key keeps its place and its
// spelling; a new key goes after the last non-blank line of the first
// section of that name, or into a new section at the end.
void applyPair(std::vector<ParsedLine>& lines, const std::string& s, const std::string& k,
               std::string_view value) {
  std::optional<std::size_t> at;
  forEachPair(lines, s, [&](std::size_t i) {
    if (!iequals(lines[i].name, k)) return true;
    at = i;
    return false;
  });
  if (at) {
    lines[*at] = parseLine(lines[*at].name + "=" + std::string(value));
    return;
  }
  std::optional<std::size_t> insertAfter;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].header) {
      if (insertAfter) break;
      inSection = iequals(lines[i].name, s);
      if (inSection) insertAfter = i;
    } else if (inSection && !trim(lines[i].text).empty()) {
      insertAfter = i;
    }
  }
  ParsedLine pair = parseLine(k + "=" + std::string(value));
  if (insertAfter) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAfter + 1), pair);
  } else {
    if (!lines.empty() && !trim(lines.back().text).empty()) lines.push_back(parseLine(""));
    lines.push_back(parseLine("[" + s + "]"));
    lines.push_back(pair);
  }
}

}  // namespace

void IniFile::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) {
  WriteStrings(section, {{std::string(key), std::string(value)}});
}

void IniFile::WriteStrings(std::string_view section,
                           const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::vector<Entry> entries;
  for (const auto& [key, value] : pairs) entries.push_back({std::string(section), key, value});
  WriteStrings(entries);
}

void IniFile::WriteStrings(const std::vector<Entry>& entries) { WriteStrings(entries, {}); }

namespace {

// Removes every pair of the key (of any key, when it is empty) from every
// section of that name.
void removePair(std::vector<ParsedLine>& lines, const std::string& s, const std::string& k) {
  std::vector<std::size_t> drop;
  forEachPair(lines, s, [&](std::size_t i) {
    if (k.empty() || iequals(lines[i].name, k)) drop.push_back(i);
    return true;
  });
  for (auto it = drop.rbegin(); it != drop.rend(); ++it)
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*it));
}

// Loads the file (none when missing), lets `change` edit its lines and
// stores them in one rewrite when they changed. A missing file is made
// only when `make` is set.
template <typename F>
void rewrite(const std::filesystem::path& file, bool make, F change) {
  std::optional<std::vector<ParsedLine>> loaded;
  if (std::filesystem::exists(file)) {
    // A file that cannot be read whole is never written over: what it held
    // would be lost.
    ReadFault fault;
    loaded = load(file, fault);
    if (!loaded)
      throw IniFileError(fault.error == EFBIG ? fault.why : writeErrorText(file, fault.error));
  } else if (!make) {
    return;
  }
  std::vector<ParsedLine> lines = loaded ? std::move(*loaded) : std::vector<ParsedLine>{};
  const std::string before = join(lines);
  change(lines);
  if (loaded && join(lines) == before) return;
  save(file, lines);
}

}  // namespace

void IniFile::WriteStrings(const std::vector<Entry>& entries, const std::vector<Entry>& removed) {
  for (const Entry& e : entries) {
    checkNames(file_, e.section, e.key);
    checkValue(file_, e.key, e.value);
  }
  if (entries.empty() && removed.empty()) return;
  rewrite(file_, !entries.empty(), [&](std::vector<ParsedLine>& lines) {
    for (const Entry& e : entries) applyPair(lines, trim(e.section), trim(e.key), e.value);
    for (const Entry& e : removed)
      if (const std::string k = trim(e.key); !k.empty()) removePair(lines, trim(e.section), k);
  });
}

void IniFile::ReplaceSection(std::string_view section,
                             const std::vector<std::pair<std::string, std::string>>& pairs) {
  if (pairs.empty()) return EraseSection(section);
  for (const auto& [key, value] : pairs) {
    checkNames(file_, section, key);
    checkValue(file_, key, value);
  }
  rewrite(file_, true, [&](std::vector<ParsedLine>& lines) {
    const std::string s = trim(section);
    removePair(lines, s, "");
    for (const auto& [key, value] : pairs) applyPair(lines, s, trim(key), value);
  });
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  const std::string k = trim(key);
  if (k.empty()) return;
  rewrite(file_, false,
          [&](std::vector<ParsedLine>& lines) { removePair(lines, trim(section), k); });
}

void IniFile::EraseSection(std::string_view section) {
  rewrite(file_, false, [&](std::vector<ParsedLine>& lines) {
    const std::string s = trim(section);
    std::vector<ParsedLine> kept;
    bool dropping = false;
    for (ParsedLine& l : lines) {
      if (l.header) dropping = iequals(l.name, s);
      if (!dropping) kept.push_back(std::move(l));
    }
    lines = std::move(kept);
  });
}

}  // namespace pz
