#include "stats/stats_files.h"

#include "foundation/custom_games.h"
#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/sectioned_store.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/utilities.h"

namespace pz {

std::filesystem::path fnStatPath(const GameContext& ctx, const char* name) {
  return ctx.paths.resolve(name);
}

const FileKind& fnDataFileKind(const std::filesystem::path& file) {
  // The name without its folder ("DATA\\CFG.DAT": "CFG.DAT").
  const auto named = [&](std::string_view relative) {
    return iequals(file.filename().string(), relative.substr(relative.rfind('\\') + 1));
  };
  if (named(kSettingsFileName)) return SettingsFileKind;
  if (named(kCustomGamesFileName)) return CustomGamesFileKind;
  return StatisticsFileKind;
}

std::string fnGameSection(int gameId) { return fnZeroField(gameId, 4); }

std::optional<int64_t> fnParseField(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  text = text.substr(b, e - b);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return negative ? -v : v;
}

std::string fnZeroField(int64_t value, int width) {
  return zeroPad(static_cast<long>(fnClampToWidth(value, width)), width);
}

bool fnCreateVersionedFile(GameContext& ctx, const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  const bool empty = fs::is_regular_file(status) && fs::file_size(file, ec) == 0 && !ec;
  if (fs::exists(status) && !empty) return false;
  if (writeFileAtomic(file, "[Version]\r\nVersion=" + std::string(StatVersion) + "\r\n"))
    return true;
  fnShowInfo(ctx, writeErrorText(file, errno));
  return false;
}

std::optional<SectionedText> SectionedText::load(const std::filesystem::path& file,
                                                 std::string* why) {
  std::optional<std::string> bytes = readFile(file, StatisticsFileKind, why);
  if (!bytes) return std::nullopt;
  SectionedText doc;
  for (std::string& line : splitLines(*bytes)) {
    if (std::optional<std::string> name = fnHeaderLineName(line)) {
      doc.sections.push_back({std::move(*name), {}});
    } else if (doc.sections.empty()) {
      doc.preamble.push_back(std::move(line));
    } else {
      doc.sections.back().lines.push_back(std::move(line));
    }
  }
  return doc;
}

std::string SectionedText::text() const {
  std::string out;
  for (const std::string& l : preamble) out += l + "\r\n";
  for (const Section& s : sections) {
    out += "[" + s.name + "]\r\n";
    for (const std::string& l : s.lines) out += l + "\r\n";
  }
  return out;
}

bool SectionedText::save(GameContext& ctx, const std::filesystem::path& file) const {
  if (writeFileAtomic(file, text())) return true;
  fnShowInfo(ctx, writeErrorText(file, errno));
  return false;
}

SectionedText::Section* SectionedText::find(std::string_view name) {
  for (Section& s : sections)
    if (s.name == name) return &s;
  return nullptr;
}

std::optional<std::string_view> fnLineKey(std::string_view line) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return line.substr(0, eq);
}

void fnSetSectionLine(SectionedText::Section& s, std::string_view key, std::string_view value) {
  const std::string line = std::string(key) + "=" + std::string(value);
  for (std::string& l : s.lines)
    if (fnLineKey(l) == key) {
      l = line;
      return;
    }
  std::size_t at = s.lines.size();
  while (at > 0 && trim(s.lines[at - 1]).empty()) --at;
  s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(at), line);
}

}  // namespace pz
