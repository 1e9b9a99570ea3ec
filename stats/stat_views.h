// What the statistics windows show, worked out from the records: the
// totals panels with their pie choice, the statistics window's groups and
// the hi-score grid. The windows only put these values into widgets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

// trunc(part * 100 / (part + other) + 0.5); 0 when there are no games.
int fnRoundedPercent(int64_t part, int64_t other);

// A totals panel: the captions, counts and percentages of won and lost
// games, and the percentage lost the pie is drawn for (-1: no values).
struct TTotalsPanel {
  std::string wonCaption, lostCaption, totalCaption;  // "Won:", "Lost:", "Total: "
  int64_t won = 0, lost = 0, total = 0;
  int percentWon = 0, percentLost = 0;
  std::string percentWonText, percentLostText;  // "(75%)", or empty without games
  int piePercentLost = -1;
};
TTotalsPanel fnTotalsPanel(const GameContext& ctx, int64_t won, int64_t lost);
// The panel of a player's recorded totals in a game (by name).
TTotalsPanel fnFillTotalsPanel(GameContext& ctx, std::string_view gameName,
                               std::string_view player);

// The pie picture for a percentage lost: its number (the larger share times
// 10, a multiple of 25 from 500 to 1000; -1 for the no-values picture) and
// whether its colours are swapped (the won share is the larger one, and the
// no-values picture).
struct TPieChoice {
  int picture = -1;
  bool swapColours = true;
};
TPieChoice fnPieChoice(int percentLost);

// "Statistics [game]".
std::string fnSetStatisticsCaption(std::string_view gameName);

// The statistics window's groups for a player and a game (by name).
struct TStatisticsView {
  int gameId = -1;
  TTotalsPanel total, session;
  int64_t longestWon = 0, longestLost = 0;       // the two bars, in this order
  std::string seriesWonText, seriesLostText;     // "Won: 4", "Lost: 2"
  std::string seriesPercentWon, seriesPercentLost;  // "(67%)", "(33%)"
  std::string currentSeries;                     // "Current: 3 won"
};
TStatisticsView fnFillStatistics(GameContext& ctx, std::string_view gameName,
                                 std::string_view player);

// The players the statistics windows offer: the stored players, and the
// current player when the list lacks it; index of the current player in
// `selected` (-1 when there is none).
struct TPlayerChoice {
  std::vector<std::string> names;
  int selected = -1;
};
TPlayerChoice fnLoadStatisticsPlayers(const GameContext& ctx);

// One row of the hi-score grid; every field empty for an empty row.
struct THiScoreLine {
  std::string rank;    // "01".."20", always set
  std::string player;  // trailing blanks off
  std::string score;   // as a number
  std::string time;    // h:mm:ss
  std::string result;  // "Won" / "Lost"
  DateTime date;       // year 0 when the row has no valid date
  std::string dealNumber;
};
// The 20 rows of a game's hi-score table (seeded and written when empty).
std::vector<THiScoreLine> fnHiScoreGrid(GameContext& ctx, int gameId);

}  // namespace pz
