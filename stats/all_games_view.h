// The all-games grid (one player across every game) and the players chart
// (every player in one game).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

enum class AllGamesValues { Total, Session, Series };

struct TAllGamesRow {
  std::string game, first, second, percent;  // percent "75 %", empty without games
};

// Every game (sorted by name), or with Session the current game only: the
// player's games won and lost, the session's, or the longest series. A
// missing STAT.DAT is created and reads as zeros.
std::vector<TAllGamesRow> fnFillAllGamesGrid(GameContext& ctx, std::string_view player,
                                             AllGamesValues values);

struct TPlayerBar {
  std::string label;  // the first 10 characters of the name
  int64_t value = 0;
};

// The five highest values of the players in a game (by name), highest
// first: the percentage of games won, or the average score (truncated
// toward zero). Equal values: the later player in the list ranks higher.
std::vector<TPlayerBar> fnFillPlayersChart(GameContext& ctx, std::string_view game,
                                           const std::vector<std::string>& players,
                                           bool averageScore);

}  // namespace pz
