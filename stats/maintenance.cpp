#include "stats/maintenance.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <unistd.h>

#include "engine/clear_table.h"
#include "engine/engine_ports.h"
#include "engine/game_flow.h"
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

// Replaces the file by `bytes`; a failure is shown.
bool saveText(GameContext& ctx, const std::filesystem::path& file, const std::string& bytes) {
  if (writeFileAtomic(file, bytes)) return true;
  fnShowInfo(ctx, writeErrorText(file, errno));
  return false;
}

bool saveLines(GameContext& ctx, const std::filesystem::path& file,
               const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return saveText(ctx, file, out);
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
  std::optional<std::string> bytes = readFile(file, StatisticsFileKind);
  if (!bytes) {
    fnShowInfo(ctx, cannotOpen(file));
    return false;
  }
  // Line by line, the kept lines going straight into the new text.
  std::string out;
  bool removed = false;
  LineCursor lines(*bytes);
  for (std::string_view line; lines.next(line);) {
    const int id = static_cast<int>(fnParseField(col(line, LogGameColumn, 4)).value_or(-1));
    const bool gameMatches = allGames || id == gameId;
    const bool playerMatches = allPlayers || fnLogLinePlayer(line) == player;
    const bool matches =
        (allGames && allPlayers) || (fnIsWholeLogRow(line) && gameMatches && playerMatches);
    if (matches) {
      removed = true;
    } else {
      out += line;
      out += "\r\n";
    }
  }
  return !removed || saveText(ctx, file, out);
}

bool isZeroRecord(const std::string& line, const std::string& name) {
  return trimRight(std::string_view(line).substr(name.size() + 1)) == fnZeroPlayerStatsRecord();
}

// Whether the name holds recorded games anywhere in STAT.DAT (a deleted
// player's lines hold zeros only).
bool holdsGames(const std::optional<SectionedText>& doc, const std::string& name) {
  if (!doc) return false;
  for (const SectionedText::Section& s : doc->sections) {
    if (isVersionSection(s.name)) continue;
    for (const std::string& l : s.lines)
      if (fnLineKey(l) == name && !isZeroRecord(l, name)) return true;
  }
  return false;
}

// The old name's lines take the new name; the new name's own zero lines (a
// deleted player's) go. Nothing changes once the old name holds no line,
// so that a rename finished again changes nothing. Where the new name
// already holds games of a game (a game recorded under the old name after
// the rename had carried its line, by an earlier build), the old name's
// line is joined into the new one's, its games taken as the later ones:
// the totals stay with the games-log and hi-score rows that move with them.
void renameInStatFile(SectionedText& doc, const std::string& oldName, const std::string& newName) {
  const auto lineOf = [](const std::string& name) {
    return [name](const std::string& l) { return fnLineKey(l) == name; };
  };
  if (std::ranges::none_of(doc.sections, [&](const SectionedText::Section& s) {
        return !isVersionSection(s.name) && std::ranges::any_of(s.lines, lineOf(oldName));
      }))
    return;
  const auto record = [](const std::string& line) {
    return fnParsePlayerStats(std::string_view(line).substr(line.find('=') + 1));
  };
  for (SectionedText::Section& s : doc.sections) {
    if (isVersionSection(s.name)) continue;
    std::erase_if(s.lines, [&](const std::string& l) {
      return fnLineKey(l) == newName && isZeroRecord(l, newName);
    });
    for (auto old = std::ranges::find_if(s.lines, lineOf(oldName)); old != s.lines.end();
         old = std::ranges::find_if(s.lines, lineOf(oldName))) {
      const auto held = std::ranges::find_if(s.lines, lineOf(newName));
      if (held == s.lines.end()) {
        *old = newName + old->substr(oldName.size());
        continue;
      }
      *held = newName + "=" + fnPlayerStatsRecord(fnJoinPlayerStats(record(*held), record(*old)));
      s.lines.erase(old);
    }
  }
}

// Replaces the file by `bytes`; on failure out gets the message.
bool replaceWhole(const std::filesystem::path& file, const std::string& bytes,
                  TRenameOutcome& out) {
  if (writeFileAtomic(file, bytes)) return true;
  out = {writeErrorText(file, errno), true};
  return false;
}

// A file of lines as read; no lines when it is missing.
struct LineFile {
  std::filesystem::path file;
  std::vector<std::string> lines;
};

// Reads the file's lines; false (out gets the message) when it exists but
// cannot be read.
bool loadLines(LineFile& f, TRenameOutcome& out) {
  if (!std::filesystem::exists(f.file)) return true;
  std::optional<std::string> bytes = readFile(f.file);
  if (!bytes) {
    out = {cannotOpen(f.file), true};
    return false;
  }
  f.lines = splitLines(*bytes);
  return true;
}

// Puts `text` (30 wide) at the 1-based column of the line.
void putField(std::string& line, int column, const std::string& text) {
  const auto at = static_cast<std::size_t>(column - 1);
  if (line.size() < at) line.resize(at, ' ');
  const std::string rest = line.size() > at + 30 ? line.substr(at + 30) : std::string();
  line = line.substr(0, at) + text + rest;
}

// Puts `text` (30 wide) at the column of every line `holds` picks, and
// replaces the file when any changed.
template <typename F>
bool renameInLines(LineFile& f, F holds, int column, const std::string& text,
                   TRenameOutcome& out) {
  bool changed = false;
  for (std::string& l : f.lines)
    if (holds(l)) {
      putField(l, column, text);
      changed = true;
    }
  if (!changed) return true;
  std::string bytes;
  for (const std::string& l : f.lines) bytes += l + "\r\n";
  return replaceWhole(f.file, bytes, out);
}

bool removeCustomGameBlock(GameContext& ctx, int gameId) {
  const auto file = ctx.paths.resolve(kCustomGamesFileName);
  std::optional<std::string> bytes = readFile(file, CustomGamesFileKind);
  if (!bytes) return true;
  std::vector<std::string> lines = splitLines(*bytes);
  for (std::size_t head = 1; head < lines.size(); head += kCustomGameBlockLines) {
    if (fnParseField(col(lines[head], 1, 4)).value_or(0) != gameId) continue;
    const std::size_t end = std::min(lines.size(), head + kCustomGameBlockLines);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(head),
                lines.begin() + static_cast<std::ptrdiff_t>(end));
    return saveLines(ctx, file, lines);
  }
  return true;
}

// The later entries move down one number and the last key goes, in one
// rewrite, so that no crash leaves an entry twice or loses one.
bool removeFavourite(GameContext& ctx, std::string_view name) {
  try {
    IniFile cfg = fnOpenSettings(ctx);
    std::vector<std::string> list = fnReadFavouriteNames(cfg);
    const std::string wanted = fnTrimRightSpaces(name);
    const auto it = std::ranges::find_if(
        list, [&](const std::string& n) { return fnTrimRightSpaces(n) == wanted; });
    if (it == list.end()) return true;
    list.erase(it);
    fnWriteFavouriteNames(cfg, list);
    return true;
  } catch (const IniFileError& e) {
    ctx.svc.ui->warning(e.what());
    return false;
  }
}

// The files before a change spanning them (their bytes, or that they were
// missing), listed in the order the change takes them, to put back what
// changed when the change fails part-way.
class FilesBefore {
 public:
  explicit FilesBefore(const std::vector<std::filesystem::path>& files) {
    for (const std::filesystem::path& f : files) held_.emplace_back(f, readFile(f));
  }
  // Puts back every file that changed, the last one first. "" when all
  // stand as they were; otherwise the message naming the one that could not
  // be put back, before which it stops: the files then stand as a change
  // cut short at that file would leave them, to be completed as that is.
  std::string putBack() const {
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
      const auto& [file, bytes] = *it;
      if (readFile(file) == bytes) continue;
      if (!(bytes ? writeFileAtomic(file, *bytes) : removeFile(file)))
        return writeErrorText(file, errno) + "\rIt could not be put back as it was.";
    }
    return {};
  }

 private:
  std::vector<std::pair<std::filesystem::path, std::optional<std::string>>> held_;
};

// Holds what the steps of a change spanning files tell until the files
// that changed are put back; then it is told, in order (on leaving the
// scope), so that no message box stands between a failed step and its
// put-back.
class HeldMessages : public IUi {
 public:
  explicit HeldMessages(GameContext& ctx) : ctx_(ctx), ui_(ctx.svc.ui) { ctx.svc.ui = this; }
  ~HeldMessages() override {
    ctx_.svc.ui = ui_;
    for (const auto& [warning, text] : held_) warning ? ui_->warning(text) : ui_->info(text);
  }
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  void info(const std::string& text) override { held_.emplace_back(false, text); }
  void warning(const std::string& text) override { held_.emplace_back(true, text); }
  bool confirm(const std::string& text) override { return ui_->confirm(text); }
  bool askOkCancel(const std::string& text) override { return ui_->askOkCancel(text); }
  [[noreturn]] void fatal(const std::string& caption, const std::string& text) override {
    ui_->fatal(caption, text);
    std::abort();  // not reached: the box ends the program
  }
  void beep() override { ui_->beep(); }

 private:
  GameContext& ctx_;
  IUi* ui_;
  std::vector<std::pair<bool, std::string>> held_;
};

}  // namespace

bool fnIsWholeLogRow(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  const std::string_view version(GamesLogVersion);
  return line.size() == static_cast<std::size_t>(GamesLogLineLength) &&
         line.find('\0') == std::string_view::npos && line.ends_with(version);
}

std::string fnLogLinePlayer(std::string_view line) { return trim(col(line, LogPlayerColumn, 30)); }

std::string fnFilesUsable(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& file : files) {
    std::string why;
    const int fd = openForRead(file, fnDataFileKind(file), &why);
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
  std::string name = trim(player);
  if (const std::optional<TPendingRename> earlier = fnFinishPendingRename(ctx)) {
    if (!earlier->outcome.ok()) {
      fnShowInfo(ctx, earlier->outcome.message + "\rNo statistics were cleared.");
      return false;
    }
    if (name == earlier->from) name = earlier->to;
  }
  const std::string fault =
      fnFilesUsable({fnStatPath(ctx, StatFileName), fnStatPath(ctx, StatLogFileName)});
  if (!fault.empty()) {
    fnShowInfo(ctx, fault);
    return false;
  }
  BusyCursor busy(ctx);
  return clearStatFile(ctx, gameId, name, allGames, allPlayers) &&
         clearLog(ctx, gameId, name, allGames, allPlayers);
}

namespace {

// A rename's intent: the two names stand in the settings file's [Users]
// section from before the rename's first change until its last one, the
// players list's, so that a rename cut short is known and finished.
constexpr std::string_view KeyRenameFrom = "RenameFrom", KeyRenameTo = "RenameTo";

std::optional<std::pair<std::string, std::string>> renameIntent(const IniFile& cfg) {
  const NameCheck from = fnCheckUserName(cfg.ReadString(SectionUsers, KeyRenameFrom, ""),
                                         MaxPlayerNameLength);
  const NameCheck to =
      fnCheckUserName(cfg.ReadString(SectionUsers, KeyRenameTo, ""), MaxPlayerNameLength);
  if (!from.ok() || !to.ok()) return std::nullopt;
  return std::pair{from.name, to.name};
}

// The files a rename changes, in the order it takes them: the settings
// file (the intent first, the players list last), then the statistics.
struct RenameFiles {
  explicit RenameFiles(GameContext& ctx)
      : cfg(fnOpenSettings(ctx)),
        stat(fnStatPath(ctx, StatFileName)),
        glo(fnStatPath(ctx, StatGloFileName)),
        log{fnStatPath(ctx, StatLogFileName), {}},
        scr{fnStatPath(ctx, StatScrFileName), {}} {}
  std::vector<std::filesystem::path> all() const {
    return {cfg.fileName(), stat, log.file, scr.file, glo};
  }
  // Reads the statistics; false (out gets why) when one cannot be read.
  bool load(TRenameOutcome& out) {
    if (std::string fault = fnFilesUsable(all()); !fault.empty()) {
      out = {fault, true};
      return false;
    }
    if (!loadLines(log, out) || !loadLines(scr, out)) return false;
    statText = SectionedText::load(stat);
    gloText = SectionedText::load(glo);
    return true;
  }

  IniFile cfg;
  std::filesystem::path stat, glo;
  LineFile log, scr;
  std::optional<SectionedText> statText, gloText;
};

// The rows of the games log and the hi-score tables that hold the name.
auto logRowOf(const std::string& name) {
  return [name](const std::string& l) { return fnIsWholeLogRow(l) && fnLogLinePlayer(l) == name; };
}
auto scoreRowOf(const std::string& name) {
  return [field = fnPadRight(name, 30)](const std::string& l) {
    return col(l, HiScorePlayerColumn, 30) == field;
  };
}

// The kinds of record the name holds: games in STAT.DAT, games-log rows,
// hi-score rows, an overall score. A name holding any is another player's.
std::vector<std::string> recordsHeld(const RenameFiles& f, const std::string& name) {
  std::vector<std::string> kinds;
  if (holdsGames(f.statText, name)) kinds.emplace_back("statistics");
  if (std::ranges::any_of(f.log.lines, logRowOf(name))) kinds.emplace_back("games log");
  if (std::ranges::any_of(f.scr.lines, scoreRowOf(name))) kinds.emplace_back("hi-scores");
  if (f.gloText &&
      std::ranges::any_of(f.gloText->sections, [&](const auto& s) { return s.name == name; }))
    kinds.emplace_back("overall score");
  return kinds;
}

// Why a new name that holds records is refused: a listed player's name is
// taken; a name no list holds still holds a former player's records, which
// no one may take over by renaming.
std::string takenNameText(GameContext& ctx, const std::string& name,
                          const std::vector<std::string>& kinds) {
  if (const std::vector<std::string> users = fnReadUsers(ctx);
      std::ranges::find(users, name) != users.end())
    return "This player name already exists.";
  std::string held;
  for (std::size_t i = 0; i < kinds.size(); ++i)
    held += (i == 0 ? "" : i + 1 == kinds.size() ? " and " : ", ") + kinds[i];
  return "No player is called " + name + ", but the name still holds a former player's records (" +
         held + "): choose another name.";
}

// One rewrite of the settings file: the entries set, the keys of `removed`
// taken out. False (out gets why) when it cannot be made.
bool writeSettings(IniFile& cfg, const std::vector<IniFile::Entry>& entries,
                   const std::vector<IniFile::Entry>& removed, TRenameOutcome& out) {
  try {
    cfg.WriteStrings(entries, removed);
    return true;
  } catch (const IniFileError& e) {
    out = {e.what(), true};
    return false;
  }
}

std::vector<IniFile::Entry> intentEntries(const std::string& from, const std::string& to) {
  return {{std::string(SectionUsers), std::string(KeyRenameFrom), from},
          {std::string(SectionUsers), std::string(KeyRenameTo), to}};
}

// The rename's last step, one rewrite of the settings file: the players
// list and the default player follow the new name, and the intent goes.
// The current player follows too.
bool renameInSettings(GameContext& ctx, RenameFiles& f, const std::string& from,
                      const std::string& to, TRenameOutcome& out) {
  std::vector<IniFile::Entry> entries;
  std::vector<std::string> users = fnReadUsers(ctx);
  if (std::ranges::find(users, from) != users.end() &&
      std::ranges::find(users, to) == users.end()) {
    std::ranges::replace(users, from, to);
    fnSortPlayerNames(users);
    entries = fnUserEntries(users);
  }
  if (trim(f.cfg.ReadString(SectionPreference, pref::UserDefault, "")) == from)
    entries.push_back({std::string(SectionPreference), std::string(pref::UserDefault), to});
  if (!writeSettings(f.cfg, entries, intentEntries(from, to), out)) return false;
  if (trim(fnGetStateField(ctx, CurrentPlayer)) == from) fnSetStateField(ctx, CurrentPlayer, to);
  return true;
}

// Carries the name into every file, one after another, each replaced whole
// and each step one that changes nothing when run again: STAT.DAT, the
// games log, the hi-score rows, the overall score (its section, unless the
// new name has one), then the settings file.
TRenameOutcome carryName(GameContext& ctx, RenameFiles& f, const std::string& from,
                         const std::string& to) {
  TRenameOutcome out;
  if (f.statText) {
    const std::string before = f.statText->text();
    renameInStatFile(*f.statText, from, to);
    if (f.statText->text() != before && !replaceWhole(f.stat, f.statText->text(), out)) return out;
  }
  const std::string field = fnPadRight(to, 30);
  if (!renameInLines(f.log, logRowOf(from), LogPlayerColumn, field, out) ||
      !renameInLines(f.scr, scoreRowOf(from), HiScorePlayerColumn, field, out))
    return out;
  if (f.gloText && !f.gloText->find(to))
    if (SectionedText::Section* s = f.gloText->find(from)) {
      s->name = to;
      if (!replaceWhole(f.glo, f.gloText->text(), out)) return out;
    }
  renameInSettings(ctx, f, from, to, out);
  return out;
}

// Runs a rename: a new one (refused when the new name holds any record,
// its intent written first) or one cut short, finished. A write that fails
// has what changed put back (the last file first) before it is told; when
// that fails too the intent stays, and the rename is finished later.
TRenameOutcome runRename(GameContext& ctx, const std::string& from, const std::string& to,
                         bool cutShort) {
  RenameFiles f(ctx);
  TRenameOutcome out;
  if (!f.load(out)) return out;
  if (!cutShort)
    if (const std::vector<std::string> kinds = recordsHeld(f, to); !kinds.empty())
      return {takenNameText(ctx, to, kinds)};
  BusyCursor busy(ctx);
  const FilesBefore before(f.all());
  if (cutShort || writeSettings(f.cfg, intentEntries(from, to), {}, out))
    out = carryName(ctx, f, from, to);
  if (!out.ok())
    if (const std::string back = before.putBack(); !back.empty()) out.message += "\r" + back;
  return out;
}

}  // namespace

TRenameOutcome fnRenamePlayer(GameContext& ctx, std::string_view oldName,
                              std::string_view newName) {
  const NameCheck to = fnCheckUserName(newName, MaxPlayerNameLength);
  if (!to.ok()) return {fnNameFaultMessage(to.fault, MaxPlayerNameLength)};
  const std::string from = trim(oldName);
  if (from == to.name || from.empty()) return {};
  const auto pending = renameIntent(fnOpenSettings(ctx));
  const bool again = pending && *pending == std::pair{from, to.name};
  // Another rename was cut short: it is finished first.
  if (pending && !again)
    if (const std::optional<TPendingRename> earlier = fnFinishPendingRename(ctx);
        earlier && !earlier->outcome.ok())
      return earlier->outcome;
  return runRename(ctx, from, to.name, again);
}

std::optional<TPendingRename> fnFinishPendingRename(GameContext& ctx) {
  const auto pending = renameIntent(fnOpenSettings(ctx));
  if (!pending) return std::nullopt;
  const auto& [from, to] = *pending;
  TRenameOutcome out = runRename(ctx, from, to, true);
  if (!out.ok())
    out.message = "Renaming the player " + from + " to " + to + " could not be finished.\r" +
                  out.message;
  return TPendingRename{from, to, out};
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
  const std::vector<std::filesystem::path> files{
      fnStatPath(ctx, StatFileName), fnStatPath(ctx, StatLogFileName),
      fnStatPath(ctx, StatScrFileName), fnOpenSettings(ctx).fileName(),
      ctx.paths.resolve(kCustomGamesFileName)};
  if (const std::string fault = fnFilesUsable(files); !fault.empty()) {
    fnShowInfo(ctx, fault);
    return false;
  }
  {
    BusyCursor busy(ctx);
    const FilesBefore before(files);
    bool deleted = false;
    std::string notPutBack;
    {
      // Each step tells its own failure, once what changed is put back; its
      // block goes last.
      const HeldMessages held(ctx);
      deleted =
          clearStatFile(ctx, gameId, "", false, true) && clearLog(ctx, gameId, "", false, true) &&
          (!std::filesystem::exists(files[2]) || fnEmptyHiScores(ctx, gameId, "01")) &&
          removeFavourite(ctx, shown) && removeCustomGameBlock(ctx, gameId);
      if (!deleted) notPutBack = before.putBack();
    }
    if (!deleted) {
      if (!notPutBack.empty()) ctx.svc.ui->warning(notPutBack);
      return false;
    }
    // The game went with all it recorded: leaving it records nothing.
    if (current) {
      fnClearTable(ctx, false, true);
      fnNoGameState(ctx);
    }
    fnResetSessionCounters(ctx);
  }
  fnBuildFavoritesMenu(ctx);
  return true;
}

}  // namespace pz
