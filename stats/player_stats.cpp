#include "stats/player_stats.h"

#include <algorithm>
#include <array>

#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/names.h"
#include "foundation/sectioned_store.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "stats/stats_files.h"

namespace pz {

namespace {

constexpr int HiScoreUpgradeWidth = 89;  // key, "=" and the row up to its result column

std::string headerText() { return "[Version]\r\nVersion=" + std::string(StatVersion) + "\r\n"; }

int64_t sessionValue(const GameContext& ctx, StateField f) {
  return fnParseField(fnGetStateField(ctx, f)).value_or(0);
}

// The session counters go with the current player's current game.
void addSession(const GameContext& ctx, int gameId, std::string_view player, TPlayerStats& s) {
  const std::string current = fnTrimLeftSpaces(fnGetStateField(ctx, CurrentPlayer));
  const int currentGame =
      static_cast<int>(fnParseField(fnGetStateField(ctx, CurrentGameId)).value_or(-1));
  if (fnTrimLeftSpaces(fnTrimRightSpaces(player)) == current && gameId == currentGame) {
    s.sessionWon = sessionValue(ctx, SessionGamesWon);
    s.sessionLost = sessionValue(ctx, SessionGamesLost);
  }
}

}  // namespace

std::string fnPlayerStatsRecord(const TPlayerStats& s) {
  std::string r;
  for (int64_t v : {s.won, s.lost, s.longestWinning, s.longestLosing, s.currentWinning,
                    s.currentLosing})
    r += fnZeroField(std::max<int64_t>(v, 0), 6) + " ";
  r += fnZeroField(s.score, 12) + " 000000000000";
  return r;
}

std::string fnZeroPlayerStatsRecord() { return fnPlayerStatsRecord(TPlayerStats{}); }

TPlayerStats fnParsePlayerStats(std::string_view record) {
  TPlayerStats s;
  const std::array<int64_t*, 7> fields{&s.won, &s.lost, &s.longestWinning, &s.longestLosing,
                                       &s.currentWinning, &s.currentLosing, &s.score};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int from = 1 + 7 * static_cast<int>(i);
    const std::optional<int64_t> v = fnParseField(col(record, from, i == 6 ? 12 : 6));
    if (!v) break;
    *fields[i] = *v;
  }
  return s;
}

TPlayerStats fnJoinPlayerStats(const TPlayerStats& earlier, const TPlayerStats& later) {
  TPlayerStats s;
  s.won = earlier.won + later.won;
  s.lost = earlier.lost + later.lost;
  s.score = earlier.score + later.score;
  s.currentWinning = later.currentWinning + (later.lost == 0 ? earlier.currentWinning : 0);
  s.currentLosing = later.currentLosing + (later.won == 0 ? earlier.currentLosing : 0);
  s.longestWinning = std::max({earlier.longestWinning, later.longestWinning, s.currentWinning});
  s.longestLosing = std::max({earlier.longestLosing, later.longestLosing, s.currentLosing});
  return s;
}

bool fnCreateStatFile(GameContext& ctx) {
  return fnCreateVersionedFile(ctx, fnStatPath(ctx, StatFileName));
}

void fnUpdatePlayerStats(GameContext& ctx, bool won) {
  const int gameId = static_cast<int>(fnParseField(fnGetStateField(ctx, CurrentGameId)).value_or(-1));
  const NameCheck player = fnCheckUserName(fnGetStateField(ctx, CurrentPlayer), MaxPlayerNameLength);
  if (gameId < 0) return;
  if (!player.ok()) {
    ctx.svc.ui->warning("The statistics of player \"" + player.name + "\" cannot be recorded.\r" +
                        fnNameFaultMessage(player.fault, MaxPlayerNameLength));
    return;
  }
  fnCreateStatFile(ctx);
  const auto file = fnStatPath(ctx, StatFileName);
  std::string record;
  fnReadKey(ctx, NoHandle, file, fnGameSection(gameId), player.name, fnZeroPlayerStatsRecord(),
            record);
  TPlayerStats s = fnParsePlayerStats(record);
  int64_t sessionWon = sessionValue(ctx, SessionGamesWon);
  int64_t sessionLost = sessionValue(ctx, SessionGamesLost);
  if (won) {
    ++sessionWon;
    ++s.won;
    ++s.currentWinning;
    s.currentLosing = 0;
  } else {
    ++sessionLost;
    ++s.lost;
    ++s.currentLosing;
    s.currentWinning = 0;
  }
  s.longestWinning = std::max(s.longestWinning, s.currentWinning);
  s.longestLosing = std::max(s.longestLosing, s.currentLosing);
  s.score += fnParseField(fnGetStateField(ctx, CurrentScore)).value_or(0);
  fnWriteKey(ctx, file, fnGameSection(gameId), player.name, fnPlayerStatsRecord(s));
  fnSetStateField(ctx, SessionGamesWon, fnZeroField(sessionWon, 4));
  fnSetStateField(ctx, SessionGamesLost, fnZeroField(sessionLost, 4));
}

TPlayerStats fnReadPlayerStats(GameContext& ctx, int handle, int gameId, std::string_view player) {
  const auto file = fnStatPath(ctx, StatFileName);
  if (handle < 0) fnCreateStatFile(ctx);
  std::string record;
  TPlayerStats s;
  try {
    fnReadKey(ctx, handle, file, fnGameSection(gameId), fnTrimRightSpaces(player),
              fnZeroPlayerStatsRecord(), record);
    s = fnParsePlayerStats(record);
  } catch (const StoreOpenError& e) {
    ctx.svc.ui->warning(e.what());
  }
  addSession(ctx, gameId, player, s);
  return s;
}

std::vector<TPlayerStats> fnReadPlayerStatsOfGames(GameContext& ctx, int handle,
                                                   const std::vector<int>& gameIds,
                                                   std::string_view player) {
  const auto file = fnStatPath(ctx, StatFileName);
  if (handle < 0) fnCreateStatFile(ctx);
  std::vector<std::string> sections;
  for (int id : gameIds) sections.push_back(fnGameSection(id));
  std::vector<TPlayerStats> all(gameIds.size());
  try {
    const std::vector<std::string> records =
        fnReadKeyInSections(ctx, handle, file, sections, fnTrimRightSpaces(player),
                            fnZeroPlayerStatsRecord(), PlayerStatsRecordLength);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = fnParsePlayerStats(records[i]);
  } catch (const StoreOpenError& e) {
    ctx.svc.ui->warning(e.what());
  }
  for (std::size_t i = 0; i < all.size(); ++i) addSession(ctx, gameIds[i], player, all[i]);
  return all;
}

void fnUpgradeDataFiles(GameContext& ctx) {
  const auto file = fnStatPath(ctx, StatScrFileName);
  // An unreadable hi-score file is told and left as it is; the settings are
  // corrected all the same.
  try {
    if (std::filesystem::exists(file)) {
      std::vector<std::string> version;
      fnReadSectionKeys(ctx, file, "Version", {"Version"}, {"0000"}, version);
      if (version[0] < StatVersion) {
        if (std::optional<std::string> bytes = readFile(file, StatisticsFileKind)) {
          std::string out = headerText() + "\r\n";
          for (const std::string& line : splitLines(*bytes)) {
            if (line == "[Version]" || line.starts_with("Version=")) continue;
            if (line.starts_with("0"))
              out += fnPadRight(line, HiScoreUpgradeWidth) + " x\r\n";
            else
              out += line + "\r\n";
          }
          if (!writeFileAtomic(file, out)) fnShowInfo(ctx, writeErrorText(file, errno));
        }
      }
    }
  } catch (const std::exception& e) {
    ctx.svc.ui->warning(e.what());
  }
  try {
    IniFile cfg = fnOpenSettings(ctx);
    for (std::string_view key : {pref::Cards_Animate, pref::ConfirmQuit})
      if (cfg.ReadString(SectionPreference, key, "") == "S")
        cfg.WriteString(SectionPreference, key, "Y");
  } catch (const IniFileError& e) {
    fnTellSettingsNotSaved(ctx, e);
  }
}

}  // namespace pz
