// The overall score (DATA\STAT_GLO.DAT): per player the best score and its
// time of every built-in game, and the sums of those. One section per
// player, keys T01 (total score), T02 (total time), T03 (check value),
// "GS-gggg" and "GT-gggg" (best score and its time of game gggg). Values are
// stored with random filler digits and checksums, shifted by a key, so that
// an edited file is found out: a file that fails a check is deleted and the
// ranking starts again from zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

inline constexpr const char* OverallScoreKey = "57294";
inline constexpr int FirstCustomisedGameId = 8000;

// ---- The codec (plain forms, before the key shift) ------------------------

// T01 (28): "rr", each of the 12 digits followed by r, "rr".
std::string fnPlainTotalScore(int64_t total, IRandom& random);
// T02 (28): "r", each of the 12 digits followed by r, "rrr".
std::string fnPlainTotalTime(int64_t total, IRandom& random);
// T03 (12): "0360" and the 8-digit checksum of "0360" + plainT01 + plainT02.
std::string fnPlainCheck(std::string_view plainT01, std::string_view plainT02);
// GS (16): r d1 d2 r d3 d4 r d5 d6 r and the 6-digit checksum of those 10.
std::string fnPlainBestScore(int64_t score, IRandom& random);
// GT (16): r r d1 d2 r d3 d4 r d5 d6 and the 6-digit checksum of those 10.
std::string fnPlainBestTime(int64_t seconds, IRandom& random);

// One player's values as read and checked.
struct TOverallValues {
  int64_t totalScore = 0, totalTime = 0;
  int64_t bestScore = 0, bestTime = 0;  // of the game asked for
  std::string encoded;                  // stored T01 + T02 + T03 (68 characters)
};

// Reads and checks a player's totals and, for gameId >= 0, that game's best
// values. Nothing when a check fails (the caller then calls
// fnCheckOverallScore). Missing keys read as zero.
std::optional<TOverallValues> fnReadOverallValues(GameContext& ctx, std::string_view player,
                                                  int gameId);

// Records a finished game: built-in games only, scores above 0; an
// improvement (a higher score, or the same score in less time) replaces the
// game's best and adjusts the totals (the player's five values in one
// rewrite of the file); anything else writes nothing.
void fnUpdateOverallScore(GameContext& ctx, int gameId, std::string_view player, int64_t score,
                          int64_t seconds);

// The ranking: players by total score, then shorter total time, ties in
// file order.
struct TOverallRanking {
  std::vector<std::string> players;
  std::vector<int64_t> scores, times;
  std::vector<std::string> encoded;
};
// Empty lists when the file is missing, or when a check fails (then the
// file is deleted through fnCheckOverallScore).
TOverallRanking fnReadOverallScore(GameContext& ctx);

// The reaction to a failed check: deletes the file, says so, refreshes the
// window and keeps the hourglass for two seconds. True.
bool fnCheckOverallScore(GameContext& ctx);

}  // namespace pz
