#include "foundation/ini_file.h"

#include <optional>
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

// The file's lines, or nothing when it cannot be read.
std::optional<std::vector<ParsedLine>> load(const std::filesystem::path& file) {
  std::optional<std::string> bytes = readFile(file);
  if (!bytes) return std::nullopt;
  std::vector<ParsedLine> lines;
  for (std::string& s : splitLines(*bytes)) lines.push_back(parseLine(std::move(s)));
  return lines;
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
  if (!writeFileAtomic(file, join(lines)))
    throw IniFileError("Unable to write to " + file.string());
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
  auto lines = load(file_);
  if (!lines) return std::string(def);
  std::string s = trim(section), k = trim(key);
  std::optional<std::string> found;
  forEachPair(*lines, s, [&](std::size_t i) {
    if (!iequals((*lines)[i].name, k)) return true;
    found = (*lines)[i].value;
    return false;
  });
  return found ? *found : std::string(def);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  std::string v = ReadString(section, key, "");
  return strToIntDef(v, def);
}

void IniFile::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) {
  checkNames(file_, section, key);
  if (hasLineBreak(value))
    throw IniFileError("Invalid value for key \"" + std::string(key) + "\" in " +
                       file_.string());
  std::string s = trim(section), k = trim(key);
  std::optional<std::vector<ParsedLine>> loaded;
  if (std::filesystem::exists(file_)) {
    loaded = load(file_);
    if (!loaded) throw IniFileError("Unable to write to " + file_.string());
  }
  std::vector<ParsedLine> lines = loaded ? std::move(*loaded) : std::vector<ParsedLine>{};
  const std::string before = join(lines);

  // An existing key keeps its place and its spelling.
  std::optional<std::size_t> at;
  forEachPair(lines, s, [&](std::size_t i) {
    if (!iequals(lines[i].name, k)) return true;
    at = i;
    return false;
  });
  if (at) {
    lines[*at] = parseLine(lines[*at].name + "=" + std::string(value));
  } else {
    // After the last non-blank line of the first section of that name.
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
  if (loaded && join(lines) == before) return;
  save(file_, lines);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (!std::filesystem::exists(file_)) return;
  auto lines = load(file_);
  if (!lines) throw IniFileError("Unable to write to " + file_.string());
  std::string s = trim(section), k = trim(key);
  std::vector<std::size_t> drop;
  forEachPair(*lines, s, [&](std::size_t i) {
    if (iequals((*lines)[i].name, k)) drop.push_back(i);
    return true;
  });
  if (drop.empty()) return;
  for (auto it = drop.rbegin(); it != drop.rend(); ++it)
    lines->erase(lines->begin() + static_cast<std::ptrdiff_t>(*it));
  save(file_, *lines);
}

void IniFile::EraseSection(std::string_view section) {
  if (!std::filesystem::exists(file_)) return;
  auto lines = load(file_);
  if (!lines) throw IniFileError("Unable to write to " + file_.string());
  std::string s = trim(section);
  std::vector<ParsedLine> kept;
  bool dropping = false, changed = false;
  for (ParsedLine& l : *lines) {
    if (l.header) dropping = iequals(l.name, s);
    if (dropping)
      changed = true;
    else
      kept.push_back(std::move(l));
  }
  if (changed) save(file_, kept);
}

}  // namespace pz
