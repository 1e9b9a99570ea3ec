#include "stats/maintenance.h"

#include <filesystem>

#include "engine/engine_ports.h"
#include "engine/session.h"
#include "foundation/custom_games.h"
#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/names.h"
#include "foundation/sectioned_store.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "stats/hi_scores.h"
#include "stats/player_stats.h"
#include "stats/stats_files.h"

namespace pz {

namespace {

// Games-log columns.
constexpr int LogGameColumn = 26, LogPlayerColumn = 82;
// The player column of a hi-score line: behind "01-01=" (6 characters).
constexpr int HiScorePlayerColumn = 39;

bool isVersionSection(std::string_view name) { return iequals(name, "Version"); }

struct BusyCursor {
  explicit BusyCursor(GameContext& c) : ctx(c) { engineServices(ctx).uiState->setBusy(true); }
  ~BusyCursor() { engineServices(ctx).uiState->setBusy(false); }
  GameContext& ctx;
};

bool saveLines(GameContext& ctx, const std::filesystem::path& file,
               const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  if (writeFileAtomic(file, out)) return true;
  fnShowInfo(ctx, "Write error on file " + file.string());
  return false;
}

void clearStatFile(GameContext& ctx, int gameId, const std::string& player, bool allGames,
                   bool allPlayers) {
  const auto file = fnStatPath(ctx, StatFileName);
  if (!std::filesystem::exists(file)) return;
  const std::string zero = fnZeroPlayerStatsRecord();
  if (allGames && allPlayers) {
    if (!writeFileAtomic(file, "[Version]\r\nVersion=" + std::string(StatVersion) + "\r\n"))
      fnShowInfo(ctx, "Write error on file " + file.string());
    return;
  }
  if (!allGames && !allPlayers) {
    fnWriteKey(ctx, file, fnGameSection(gameId), player, zero);
    return;
  }
  std::optional<SectionedText> doc = SectionedText::load(file);
  if (!doc) return;
  for (SectionedText::Section& s : doc->sections) {
    if (isVersionSection(s.name)) continue;
    if (allGames) {
      fnSetSectionLine(s, player, zero);
    } else if (s.name == fnGameSection(gameId)) {
      for (std::string& l : s.lines)
        if (auto key = fnLineKey(l)) l = std::string(*key) + "=" + zero;
    }
  }
  doc->save(ctx, file);
}

void clearLog(GameContext& ctx, int gameId, const std::string& player, bool allGames,
              bool allPlayers) {
  const auto file = fnStatPath(ctx, StatLogFileName);
  std::optional<std::string> bytes = readFile(file);
  if (!bytes) return;
  std::vector<std::string> kept;
  for (std::string& line : splitLines(*bytes)) {
    const int id = static_cast<int>(fnParseField(col(line, LogGameColumn, 4)).value_or(-1));
    const bool gameMatches = allGames || id == gameId;
    const bool playerMatches = allPlayers || trimRight(col(line, LogPlayerColumn, 30)) == player;
    if (!(gameMatches && playerMatches)) kept.push_back(std::move(line));
  }
  saveLines(ctx, file, kept);
}

// Whether the name holds recorded games anywhere in STAT.DAT (a deleted
// player's lines hold zeros only).
bool holdsGames(const std::optional<SectionedText>& doc, const std::string& name) {
  if (!doc) return false;
  const std::string zero = fnZeroPlayerStatsRecord();
  for (const SectionedText::Section& s : doc->sections) {
    if (isVersionSection(s.name)) continue;
    for (const std::string& l : s.lines)
      if (fnLineKey(l) == name && trimRight(l.substr(name.size() + 1)) != zero) return true;
  }
  return false;
}

void renameInStatFile(GameContext& ctx, std::optional<SectionedText>& doc,
                      const std::string& oldName, const std::string& newName) {
  const auto file = fnStatPath(ctx, StatFileName);
  if (!doc) return;
  for (SectionedText::Section& s : doc->sections) {
    if (isVersionSection(s.name)) continue;
    std::vector<std::string> lines;
    for (std::string& l : s.lines) {
      const auto key = fnLineKey(l);
      if (key == newName) continue;
      if (key == oldName) l = newName + l.substr(oldName.size());
      lines.push_back(std::move(l));
    }
    s.lines = std::move(lines);
  }
  doc->save(ctx, file);
}

void renameInOverallScore(GameContext& ctx, const std::string& oldName,
                          const std::string& newName) {
  const auto file = fnStatPath(ctx, StatGloFileName);
  std::optional<SectionedText> doc = SectionedText::load(file);
  if (!doc || !doc->find(oldName)) return;
  std::erase_if(doc->sections, [&](const SectionedText::Section& s) { return s.name == newName; });
  doc->find(oldName)->name = newName;
  doc->save(ctx, file);
}

void removeCustomGameBlock(GameContext& ctx, int gameId) {
  const auto file = ctx.paths.resolve(kCustomGamesFileName);
  std::optional<std::string> bytes = readFile(file);
  if (!bytes) return;
  std::vector<std::string> lines = splitLines(*bytes);
  for (std::size_t head = 1; head < lines.size(); head += kCustomGameBlockLines) {
    if (fnParseField(col(lines[head], 1, 4)).value_or(0) != gameId) continue;
    const std::size_t end = std::min(lines.size(), head + kCustomGameBlockLines);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(head),
                lines.begin() + static_cast<std::ptrdiff_t>(end));
    saveLines(ctx, file, lines);
    return;
  }
}

void removeFavourite(GameContext& ctx, std::string_view name) {
  try {
    IniFile cfg = fnOpenSettings(ctx);
    const std::vector<std::string> list = fnReadFavouriteNames(cfg);
    const std::string wanted = fnTrimRightSpaces(name);
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (fnTrimRightSpaces(list[i]) != wanted) continue;
      for (std::size_t j = i + 1; j < list.size(); ++j)
        cfg.WriteString(SectionFavouriteGames, fnFavouriteGameKey(static_cast<int>(j - 1)), list[j]);
      cfg.DeleteKey(SectionFavouriteGames, fnFavouriteGameKey(static_cast<int>(list.size() - 1)));
      return;
    }
  } catch (const IniFileError& e) {
    ctx.svc.ui->warning(e.what());
  }
}

}  // namespace

void fnClearStatistics(GameContext& ctx, int gameId, std::string_view player, bool allGames,
                       bool allPlayers) {
  BusyCursor busy(ctx);
  const std::string name = fnTrimRightSpaces(player);
  clearStatFile(ctx, gameId, name, allGames, allPlayers);
  clearLog(ctx, gameId, name, allGames, allPlayers);
}

std::string fnRenamePlayer(GameContext& ctx, std::string_view oldName, std::string_view newName) {
  const NameCheck to = fnCheckUserName(newName, MaxPlayerNameLength);
  if (!to.ok()) return fnNameFaultMessage(to.fault, MaxPlayerNameLength);
  const std::string from = fnTrimRightSpaces(oldName);
  if (from == to.name || from.empty()) return {};
  std::optional<SectionedText> stat = SectionedText::load(fnStatPath(ctx, StatFileName));
  if (holdsGames(stat, to.name)) return "This player name already exists.";
  BusyCursor busy(ctx);
  renameInStatFile(ctx, stat, from, to.name);
  const std::string oldField = fnPadRight(from, 30), newField = fnPadRight(to.name, 30);
  fnReplaceFieldInFile(ctx, fnStatPath(ctx, StatLogFileName), LogPlayerColumn, oldField, newField);
  fnReplaceFieldInFile(ctx, fnStatPath(ctx, StatScrFileName), HiScorePlayerColumn, oldField,
                       newField);
  renameInOverallScore(ctx, from, to.name);
  return {};
}

bool fnDeleteGame(GameContext& ctx, int gameId, int messageForm, std::string_view name) {
  const std::string shown = fnTrimRightSpaces(name);
  const bool current =
      fnParseField(fnGetStateField(ctx, CurrentGameId)).value_or(-1) == gameId;
  const std::string note = "Note: also statistics of this game will be deleted.";
  const std::string question =
      current && messageForm == 1
          ? "Now you are playing " + shown + ".\rAre you sure you want to delete this game?\r" + note
          : "Are you sure you want to delete this customized game\r" + shown + "?\r" + note;
  if (!ctx.svc.ui->confirm(question)) return false;
  if (current) fnNoGameState(ctx);
  {
    BusyCursor busy(ctx);
    removeCustomGameBlock(ctx, gameId);
    removeFavourite(ctx, shown);
    fnClearStatistics(ctx, gameId, "", false, true);
    fnEmptyHiScores(ctx, gameId, "01");
    fnResetSessionCounters(ctx);
  }
  fnBuildFavoritesMenu(ctx);
  return true;
}

}  // namespace pz
