// What the statistics windows show, from records made through game over.
#include "stats/stat_views.h"

#include <gtest/gtest.h>

#include "stats/stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

void play(StatsFixture& f, const std::string& results) {
  for (char r : results) f.finish(r == 'W', r == 'W' ? 40 : 5, 100);
}

TEST(StatViews, PieChoiceForPercentageLost) {
  struct Case {
    int percentLost, picture;
    bool swap;
  };
  const Case cases[] = {
      {-1, -1, true},    // no games: the no-values picture, swapped too
      {25, 750, true},   // 3 won, 1 lost: the won share is the larger
      {67, 650, false},  // 1 won, 2 lost
      {0, 1000, true},   // all won
      {100, 1000, false},
      {2, 975, true},    // 39 won, 1 lost: 98 % rounds down to 97.5
      {1, 975, true},
      {50, 500, false},
      {49, 500, true},
      {74, 725, false},
  };
  for (const Case& c : cases) {
    const TPieChoice p = fnPieChoice(c.percentLost);
    EXPECT_EQ(p.picture, c.picture) << c.percentLost;
    EXPECT_EQ(p.swapColours, c.swap) << c.percentLost;
  }
}

TEST(StatViews, TotalsPanelFromRecordedGames) {
  StatsFixture f;
  TTotalsPanel none = fnFillTotalsPanel(f.ctx, "Klondike", "Anna");
  EXPECT_EQ(none.total, 0);
  EXPECT_EQ(none.percentWonText, "");
  EXPECT_EQ(none.percentLostText, "");
  EXPECT_EQ(none.piePercentLost, -1);
  EXPECT_TRUE(f.exists("STAT.DAT"));  // a fresh install reads zeros, never an open error

  play(f, "WWLW");
  const TTotalsPanel p = fnFillTotalsPanel(f.ctx, "Klondike", "Anna");
  EXPECT_EQ(p.wonCaption, "Won:");
  EXPECT_EQ(p.lostCaption, "Lost:");
  EXPECT_EQ(p.totalCaption, "Total: ");
  EXPECT_EQ(p.won, 3);
  EXPECT_EQ(p.lost, 1);
  EXPECT_EQ(p.total, 4);
  EXPECT_EQ(p.percentWonText, "(75%)");
  EXPECT_EQ(p.percentLostText, "(25%)");
  EXPECT_EQ(p.piePercentLost, 25);
  // One won, two lost rounds 33.3 to 33.
  const TTotalsPanel q = fnTotalsPanel(f.ctx, 1, 2);
  EXPECT_EQ(q.percentWon, 33);
  EXPECT_EQ(q.percentLost, 67);
  EXPECT_EQ(fnTotalsPanel(f.ctx, 39, 1).percentWon, 98);
}

TEST(StatViews, StatisticsWindowSeriesAndSession) {
  StatsFixture f;
  // Longest winning series 3, longest losing series 2, then two wins.
  play(f, "WWWLLWW");
  TStatisticsView v = fnFillStatistics(f.ctx, "Klondike", "Anna");
  EXPECT_EQ(v.gameId, 1);
  EXPECT_EQ(v.longestWon, 3);
  EXPECT_EQ(v.longestLost, 2);
  EXPECT_EQ(v.seriesWonText, "Won: 3");
  EXPECT_EQ(v.seriesLostText, "Lost: 2");
  EXPECT_EQ(v.seriesPercentWon, "(60%)");
  EXPECT_EQ(v.currentSeries, "Current: 2 won");
  EXPECT_EQ(v.total.won, 5);
  EXPECT_EQ(v.session.won, 5);  // the current player and game: this session's games
  EXPECT_EQ(v.session.lost, 2);

  play(f, "L");
  EXPECT_EQ(fnFillStatistics(f.ctx, "Klondike", "Anna").currentSeries, "Current: 1 lost");
  play(f, "L");
  EXPECT_EQ(fnFillStatistics(f.ctx, "Klondike", "Anna").currentSeries, "Current: 2 lost");
  play(f, "W");
  EXPECT_EQ(fnFillStatistics(f.ctx, "Klondike", "Anna").currentSeries, "Current: 1 won");

  // Another player, or another game: no session games.
  const TStatisticsView other = fnFillStatistics(f.ctx, "Klondike", "Bruno");
  EXPECT_EQ(other.session.total, 0);
  EXPECT_EQ(other.session.piePercentLost, -1);
  EXPECT_EQ(other.currentSeries, "Current");
  EXPECT_EQ(other.longestWon, 0);
  EXPECT_EQ(fnFillStatistics(f.ctx, "FreeCell", "Anna").session.total, 0);
  EXPECT_EQ(fnSetStatisticsCaption("Klondike   "), "Statistics [Klondike]");
}

TEST(StatViews, HiScoreGridRows) {
  StatsFixture f;
  f.put("STAT_SCR.DAT", "[Version]\r\nVersion=0300\r\n\r\n[Clear scores]\r\nCleared=Y\r\n");
  f.finish(true, 120, 3725, "0000000004711");
  f.finish(false, 80, 59);
  const std::vector<THiScoreLine> g = fnHiScoreGrid(f.ctx, 1);
  ASSERT_EQ(g.size(), 20u);
  EXPECT_EQ(g[0].rank, "01");
  EXPECT_EQ(g[0].player, "Anna");
  EXPECT_EQ(g[0].score, "120");
  EXPECT_EQ(g[0].time, "1:02:05");
  EXPECT_EQ(g[0].result, "Won");
  EXPECT_EQ(g[0].date.year, 2026);
  EXPECT_EQ(g[0].date.month, 12);
  EXPECT_EQ(g[0].date.day, 13);
  EXPECT_EQ(g[0].dealNumber, "0000000004711");
  EXPECT_EQ(g[1].result, "Lost");
  EXPECT_EQ(g[1].time, "0:00:59");
  EXPECT_EQ(g[19].rank, "20");
  EXPECT_EQ(g[19].score, "");
  EXPECT_EQ(g[19].date.year, 0);
}

TEST(StatViews, StatisticsPlayersIncludeTheCurrentOne) {
  StatsFixture f;
  const TPlayerChoice c = fnLoadStatisticsPlayers(f.ctx);
  ASSERT_EQ(c.selected, 0);
  EXPECT_EQ(c.names[0], "Anna");
}

}  // namespace
}  // namespace pz
