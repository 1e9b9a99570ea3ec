// What the overall-score windows show: the ranking rows and one player's
// best result in every built-in game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

struct TOverallRow {
  std::string rank, player, score, time;  // time hh:mm:ss; all empty below the last player
  std::string encoded;                    // the score to publish
};
// At least 10 rows; an empty file (or one that failed its check) gives 10
// empty rows.
std::vector<TOverallRow> fnOverallRows(GameContext& ctx);

struct TOverallDetailRow {
  int gameId = -1;
  std::string game;
  std::string score;    // empty when 0
  std::string maximum;  // "Yes" when the score reaches the game's maximum
  std::string time;     // h:mm:ss, empty when 0
};
// Every built-in game sorted by name. Nothing (and the file deleted, with
// its message) when a value fails its check.
std::vector<TOverallDetailRow> fnOverallDetails(GameContext& ctx, std::string_view player,
                                                bool& ok);

// "Play this game": makes the game the current player's game and deals it.
bool fnPlayGameFromStatistics(GameContext& ctx, int gameId);

}  // namespace pz
