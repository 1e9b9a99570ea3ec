#include "stats/stat_views.h"

#include <algorithm>

#include "foundation/catalogue.h"
#include "foundation/program_texts.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "stats/hi_scores.h"
#include "stats/player_stats.h"
#include "stats/players.h"
#include "stats/stats_files.h"

namespace pz {

namespace {

std::string percentText(int percent) { return "(" + std::to_string(percent) + "%)"; }

}  // namespace

int fnRoundedPercent(int64_t part, int64_t other) {
  const int64_t all = part + other;
  if (all <= 0) return 0;
  // trunc(x + 0.5) on whole numbers: (200 part + all) div (2 all).
  return static_cast<int>((200 * part + all) / (2 * all));
}

TTotalsPanel fnTotalsPanel(const GameContext& ctx, int64_t won, int64_t lost) {
  TTotalsPanel p;
  p.wonCaption = fnLoadText(ctx, 1905) + ":";
  p.lostCaption = fnLoadText(ctx, 1906) + ":";
  p.totalCaption = fnLoadText(ctx, 1907) + ": ";
  p.won = won;
  p.lost = lost;
  p.total = won + lost;
  if (won + lost > 0) {
    p.percentWon = fnRoundedPercent(won, lost);
    p.percentLost = 100 - p.percentWon;
  }
  if (p.percentWon != 0 || p.percentLost != 0) {
    p.percentWonText = percentText(p.percentWon);
    p.percentLostText = percentText(p.percentLost);
    p.piePercentLost = p.percentLost;
  }
  return p;
}

TTotalsPanel fnFillTotalsPanel(GameContext& ctx, std::string_view gameName,
                               std::string_view player) {
  const TPlayerStats s = fnReadPlayerStats(ctx, -1, fnGameIdFromName(ctx, gameName), player);
  return fnTotalsPanel(ctx, s.won, s.lost);
}

TPieChoice fnPieChoice(int percentLost) {
  TPieChoice c;
  c.swapColours = percentLost < 50;
  const int m = percentLost < 0 ? -1 : percentLost < 50 ? 100 - percentLost : percentLost;
  if (m < 50) return c;  // no values
  c.picture = std::min(1000, 25 * ((2 * std::min(m, 100)) / 5));
  return c;
}

std::string fnSetStatisticsCaption(std::string_view gameName) {
  return "Statistics [" + trimRight(gameName) + "]";
}

TStatisticsView fnFillStatistics(GameContext& ctx, std::string_view gameName,
                                 std::string_view player) {
  TStatisticsView v;
  v.gameId = fnGameIdFromName(ctx, gameName);
  const TPlayerStats s = fnReadPlayerStats(ctx, -1, v.gameId, player);
  v.total = fnTotalsPanel(ctx, s.won, s.lost);
  v.session = fnTotalsPanel(ctx, s.sessionWon, s.sessionLost);
  v.longestWon = s.longestWinning;
  v.longestLost = s.longestLosing;
  v.seriesWonText = fnLoadText(ctx, 1905) + ": " + std::to_string(s.longestWinning);
  v.seriesLostText = fnLoadText(ctx, 1906) + ": " + std::to_string(s.longestLosing);
  if (s.longestWinning + s.longestLosing > 0) {
    const int won = fnRoundedPercent(s.longestWinning, s.longestLosing);
    v.seriesPercentWon = percentText(won);
    v.seriesPercentLost = percentText(100 - won);
  }
  const std::string current = fnLoadText(ctx, 1909);
  if (s.currentWinning == 1)
    v.currentSeries = current + ": 1 " + fnLoadText(ctx, 1917);
  else if (s.currentWinning > 1)
    v.currentSeries = current + ": " + std::to_string(s.currentWinning) + " " + fnLoadText(ctx, 1915);
  else if (s.currentLosing == 1)
    v.currentSeries = current + ": 1 " + fnLoadText(ctx, 1918);
  else if (s.currentLosing > 0)
    v.currentSeries = current + ": " + std::to_string(s.currentLosing) + " " + fnLoadText(ctx, 1916);
  else
    v.currentSeries = current;
  return v;
}

TPlayerChoice fnLoadStatisticsPlayers(const GameContext& ctx) {
  TPlayerChoice c;
  c.names = fnReadUsers(ctx);
  const std::string current = trim(fnGetStateField(ctx, CurrentPlayer));
  if (current.empty()) return c;
  auto it = std::find(c.names.begin(), c.names.end(), current);
  if (it == c.names.end()) {
    c.names.push_back(current);
    it = c.names.end() - 1;
  }
  c.selected = static_cast<int>(it - c.names.begin());
  return c;
}

std::vector<THiScoreLine> fnHiScoreGrid(GameContext& ctx, int gameId) {
  std::vector<std::string> rows;
  fnLoadHiScores(ctx, gameId, "01", rows);
  std::vector<THiScoreLine> lines;
  for (int i = 0; i < HiScoreRows; ++i) {
    THiScoreLine l;
    l.rank = zeroPad(i + 1, 2);
    const std::string row = i < static_cast<int>(rows.size()) ? rows[i] : fnEmptyHiScoreRow();
    if (const auto score = fnParseField(col(row, 1, 6))) {
      l.score = std::to_string(*score);
      if (const auto secs = fnParseField(col(row, 8, 6))) l.time = fnGameTimeText(*secs);
      l.player = trimRight(col(row, 33, 30));
      l.result = trim(col(row, 80, 4));
      l.dealNumber = trim(col(row, 64, 15));
      const std::string d = col(row, 15, 8), t = col(row, 24, 8);
      const auto ymd = fnParseField(d);
      if (ymd && d.find_first_not_of("0123456789") == std::string::npos) {
        l.date.year = static_cast<int>(*ymd / 10000);
        l.date.month = static_cast<int>(*ymd / 100 % 100);
        l.date.day = static_cast<int>(*ymd % 100);
        l.date.hour = strToIntDef(col(t, 1, 2), 0);
        l.date.minute = strToIntDef(col(t, 4, 2), 0);
        l.date.second = strToIntDef(col(t, 7, 2), 0);
      }
    }
    lines.push_back(std::move(l));
  }
  return lines;
}

}  // namespace pz
