// Per game and per player totals of finished games (DATA\STAT.DAT), the
// session counters beside them, and the start-up check of the data files.
//
// STAT.DAT: "[Version]" / "Version=0300", then one section per game (its id
// in 4 digits) with one line per player: the player's name, "=", and a
// 67-character record of six 6-digit counters (won, lost, longest winning
// and losing series, current winning and losing series), the 12-character
// signed cumulative score and twelve reserved "0", one blank between fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

inline constexpr int PlayerStatsRecordLength = 67;

struct TPlayerStats {
  int64_t won = 0, lost = 0;
  int64_t longestWinning = 0, longestLosing = 0;
  int64_t currentWinning = 0, currentLosing = 0;
  int64_t score = 0;  // cumulative, may be negative
  // Games won and lost since the session counters were last reset; only for
  // the current player and game.
  int64_t sessionWon = 0, sessionLost = 0;
};

// The 67-character record. A counter too large for its field is written as
// the field's largest value.
std::string fnPlayerStatsRecord(const TPlayerStats& s);
// The all-zero record.
std::string fnZeroPlayerStatsRecord();
// The seven totals of a record: a field that is not a number ends the
// reading, and it and the later fields count as 0.
TPlayerStats fnParsePlayerStats(std::string_view record);
// The totals of two runs of games of one game, `earlier` played before
// `later`, as one: the counts and the scores added, the current series
// those of the later run, carried on from the earlier one when the later
// run holds nothing else, and the longest series at least those of either
// run and that joined one. (Where the later run's first series is not
// known, it is not joined: the longest series may then count short.)
TPlayerStats fnJoinPlayerStats(const TPlayerStats& earlier, const TPlayerStats& later);

// Creates STAT.DAT with its version header when missing or empty; true when
// the header was written.
bool fnCreateStatFile(GameContext& ctx);

// Records the game just finished for CurrentPlayer in CurrentGameId: one
// more game won or lost, the series, CurrentScore added to the cumulative
// score, and the session counters. A player name the name rule refuses, or
// no current game, records nothing (the name is reported).
void fnUpdatePlayerStats(GameContext& ctx, bool won);

// The totals of `player` in `gameId`; zeros when there is no line. The
// session values are filled only for the current player and game. A handle
// below 0 creates the file when missing (so a fresh install reads zeros).
TPlayerStats fnReadPlayerStats(GameContext& ctx, int handle, int gameId, std::string_view player);

// The totals of `player` in each of the games, read in one pass through
// STAT.DAT however many games are asked for: each as fnReadPlayerStats
// gives it. A handle below 0 creates the file when missing.
std::vector<TPlayerStats> fnReadPlayerStatsOfGames(GameContext& ctx, int handle,
                                                   const std::vector<int>& gameIds,
                                                   std::string_view player);

// The start-up data check: an older DATA\STAT_SCR.DAT is brought to the
// current layout, and the settings values "S" of Cards_Animate and
// ConfirmQuit become "Y".
void fnUpgradeDataFiles(GameContext& ctx);

}  // namespace pz
