#include "stats/maintenance.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>

#include "engine/engine_ports.h"
#include "engine/session.h"
#include "engine/table_setup.h"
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
  fnShowInfo(ctx, writeErrorText(file, errno));
  return false;
}

std::string cannotOpen(const std::filesystem::path& file) {
  return "Cannot open file " + file.string();
}

bool clearStatFile(GameContext& ctx, int gameId, const std::string& player, bool allGames,
                   bool allPlayers) {
  const auto file = fnStatPath(ctx, StatFileName);
  if (!std::filesystem::exists(file)) return true;
  const std::string zero = fnZeroPlayerStatsRecord();
  if (allGames && allPlayers) {
    if (writeFileAtomic(file, "[Version]\r\nVersion=" + std::string(StatVersion) + "\r\n"))
      return true;
    fnShowInfo(ctx, writeErrorText(file, errno));
    return false;
  }
  if (!allGames && !allPlayers) return fnWriteKey(ctx, file, fnGameSection(gameId), player, zero);
  std::optional<SectionedText> doc = SectionedText::load(file);
  if (!doc) {
    fnShowInfo(ctx, cannotOpen(file));
    return false;
  }
  for (SectionedText::Section& s : doc->sections) {
    if (isVersionSection(s.name)) continue;
    if (allGames) {
      fnSetSectionLine(s, player, zero);
    } else if (s.name == fnGameSection(gameId)) {
      for (std::string& l : s.lines)
        if (auto key = fnLineKey(l)) l = std::string(*key) + "=" + zero;
    }
  }
  return doc->save(ctx, file);
}

bool clearLog(GameContext& ctx, int gameId, const std::string& player, bool allGames,
              bool allPlayers) {
  const auto file = fnStatPath(ctx, StatLogFileName);
  if (!std::filesystem::exists(file)) return true;
  std::optional<std::string> bytes = readFile(file);
  if (!bytes) {
    fnShowInfo(ctx, cannotOpen(file));
    return false;
  }
  std::vector<std::string> lines = splitLines(*bytes), kept;
  for (std::string& line : lines) {
    const int id = static_cast<int>(fnParseField(col(line, LogGameColumn, 4)).value_or(-1));
    const bool gameMatches = allGames || id == gameId;
    const bool playerMatches = allPlayers || fnLogLinePlayer(line) == player;
    if (!(gameMatches && playerMatches)) kept.push_back(std::move(line));
  }
  return kept.size() == lines.size() || saveLines(ctx, file, kept);
}

// Whether a game section holds a line keyed `name`.
bool hasLines(const std::optional<SectionedText>& doc, const std::string& name) {
  if (!doc) return false;
  for (const SectionedText::Section& s : doc->sections) {
    if (isVersionSection(s.name)) continue;
    for (const std::string& l : s.lines)
      if (fnLineKey(l) == name) return true;
  }
  return false;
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

// The old name's lines take the new name; the new name's own lines (a
// deleted player's zeros) go. True when anything changed.
bool renameInStatFile(SectionedText& doc, const std::string& oldName, const std::string& newName) {
  bool changed = false;
  for (SectionedText::Section& s : doc.sections) {
    if (isVersionSection(s.name)) continue;
    std::vector<std::string> lines;
    for (std::string& l : s.lines) {
      const auto key = fnLineKey(l);
      if (key == newName) {
        changed = true;
        continue;
      }
      if (key == oldName) {
        l = newName + l.substr(oldName.size());
        changed = true;
      }
      lines.push_back(std::move(l));
    }
    s.lines = std::move(lines);
  }
  return changed;
}

// Replaces the file by `bytes`; on failure out gets the message.
bool replaceWhole(const std::filesystem::path& file, const std::string& bytes,
                  TRenameOutcome& out) {
  if (writeFileAtomic(file, bytes)) return true;
  out = {writeErrorText(file, errno), true};
  return false;
}

// Rewrites a line file where `rename` changed a line; a missing file has
// nothing to rename.
template <typename F>
bool renameInLines(const std::filesystem::path& file, F rename, TRenameOutcome& out) {
  if (!std::filesystem::exists(file)) return true;
  std::optional<std::string> bytes = readFile(file);
  if (!bytes) {
    out = {cannotOpen(file), true};
    return false;
  }
  std::vector<std::string> lines = splitLines(*bytes);
  bool changed = false;
  for (std::string& l : lines) changed = rename(l) || changed;
  if (!changed) return true;
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return replaceWhole(file, text, out);
}

// Puts `text` (30 wide) at the 1-based column of the line.
void putField(std::string& line, int column, const std::string& text) {
  const auto at = static_cast<std::size_t>(column - 1);
  if (line.size() < at) line.resize(at, ' ');
  const std::string rest = line.size() > at + 30 ? line.substr(at + 30) : std::string();
  line = line.substr(0, at) + text + rest;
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

std::string fnLogLinePlayer(std::string_view line) { return trim(col(line, LogPlayerColumn, 30)); }

std::string fnFilesUsable(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& file : files) {
    std::string why;
    const int fd = openForRead(file, &why);
    if (fd < 0) {
      if (why.empty() && errno == ENOENT) continue;
      return why.empty() ? cannotOpen(file) : why;
    }
    ::close(fd);
    if (std::string why = whyNotWritable(file); !why.empty()) return why;
  }
  return {};
}

bool fnClearStatistics(GameContext& ctx, int gameId, std::string_view player, bool allGames,
                       bool allPlayers) {
  const std::string fault =
      fnFilesUsable({fnStatPath(ctx, StatFileName), fnStatPath(ctx, StatLogFileName)});
  if (!fault.empty()) {
    fnShowInfo(ctx, fault);
    return false;
  }
  BusyCursor busy(ctx);
  const std::string name = trim(player);
  return clearStatFile(ctx, gameId, name, allGames, allPlayers) &&
         clearLog(ctx, gameId, name, allGames, allPlayers);
}

TRenameOutcome fnRenamePlayer(GameContext& ctx, std::string_view oldName,
                              std::string_view newName) {
  const NameCheck to = fnCheckUserName(newName, MaxPlayerNameLength);
  if (!to.ok()) return {fnNameFaultMessage(to.fault, MaxPlayerNameLength)};
  const std::string from = trim(oldName), &name = to.name;
  if (from == name || from.empty()) return {};
  const auto statFile = fnStatPath(ctx, StatFileName), logFile = fnStatPath(ctx, StatLogFileName),
             scrFile = fnStatPath(ctx, StatScrFileName), gloFile = fnStatPath(ctx, StatGloFileName);
  if (std::string fault = fnFilesUsable({statFile, logFile, scrFile, gloFile}); !fault.empty())
    return {fault, true};
  std::optional<SectionedText> stat = SectionedText::load(statFile);
  std::optional<SectionedText> glo = SectionedText::load(gloFile);
  // STAT.DAT is replaced in one piece. When the new name holds games and the
  // old one no line, the totals have moved already: a rename cut short is
  // being run again, and the files after STAT.DAT still follow.
  const bool totalsMoved = holdsGames(stat, name);
  if (totalsMoved && hasLines(stat, from)) return {"This player name already exists."};

  BusyCursor busy(ctx);
  TRenameOutcome out;
  // A section under the new name in the overall score is a deleted
  // player's, and goes, while the old name still has its section or the
  // totals have not moved; the old name's section is renamed after the
  // totals, so that a rename run again can tell the two apart. Each file is
  // written once.
  const auto dropNewName = [&] {
    std::erase_if(glo->sections, [&](const SectionedText::Section& s) { return s.name == name; });
  };
  const bool oldHasOverall = glo && glo->find(from);
  if (!totalsMoved && !oldHasOverall && glo && glo->find(name)) {
    dropNewName();
    if (!replaceWhole(gloFile, glo->text(), out)) return out;
  }
  if (!totalsMoved && stat && renameInStatFile(*stat, from, name) &&
      !replaceWhole(statFile, stat->text(), out))
    return out;
  const std::string oldField = fnPadRight(from, 30), newField = fnPadRight(name, 30);
  const auto logLine = [&](std::string& l) {
    if (fnLogLinePlayer(l) != from) return false;
    putField(l, LogPlayerColumn, newField);
    return true;
  };
  const auto scoreRow = [&](std::string& l) {
    if (col(l, HiScorePlayerColumn, 30) != oldField) return false;
    putField(l, HiScorePlayerColumn, newField);
    return true;
  };
  if (!renameInLines(logFile, logLine, out) || !renameInLines(scrFile, scoreRow, out)) return out;
  if (oldHasOverall) {
    dropNewName();
    glo->find(from)->name = name;
    if (!replaceWhole(gloFile, glo->text(), out)) return out;
  }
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
