// A finished game through the engine's game over leaves its mark in all
// four files, read back through the statistics routines.
#include <gtest/gtest.h>

#include "stats/hi_scores.h"
#include "stats/overall_score.h"
#include "stats/player_stats.h"
#include "stats_fixture.h"

namespace pz {
namespace {

TEST(GameOverRecords, LogTotalsHiScoreAndOverallScore) {
  test::StatsFixture f;
  f.finish(true, 48, 3725, "0000000004711");
  const std::string log = f.file("STAT_LOG.DAT");
  EXPECT_EQ(log, "20261213 10:20:30 003725 0001 " + padRight("Klondike", 50) + " " +
                     padRight("Anna", 30) + " Won  01 48     0000000004711   0360\r\n");

  const TPlayerStats s = fnReadPlayerStats(f.ctx, -1, 1, "Anna");
  EXPECT_EQ(s.won, 1);
  EXPECT_EQ(s.currentWinning, 1);
  EXPECT_EQ(s.score, 48);
  EXPECT_EQ(s.sessionWon, 1);

  std::vector<std::string> rows;
  fnLoadHiScores(f.ctx, 1, "01", rows);
  EXPECT_EQ(rows[1], fnHiScoreRow(48, 3725, {2026, 12, 13, 10, 20, 30}, "Anna", "0000000004711",
                                  true));
  EXPECT_EQ(rows[0].substr(0, 6), "000052");
  EXPECT_EQ(rows[2].substr(0, 6), "000045");

  const TOverallRanking r = fnReadOverallScore(f.ctx);
  EXPECT_EQ(r.players, std::vector<std::string>{"Anna"});
  EXPECT_EQ(r.scores, std::vector<int64_t>{48});
  EXPECT_EQ(r.times, std::vector<int64_t>{3725});
  EXPECT_TRUE(f.ui.warnings.empty());

  // A lost game: one more line, totals and the series turn.
  f.finish(false, -52, 61);
  EXPECT_EQ(f.file("STAT_LOG.DAT").size(), 2 * 149u);
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Anna").currentLosing, 1);
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Anna").score, -4);
  EXPECT_EQ(fnReadOverallScore(f.ctx).scores, std::vector<int64_t>{48});
}

// A player name the rule refuses (a hand-edited settings file) is logged but
// never becomes a key or a section.
TEST(GameOverRecords, RefusedPlayerNameIsNotRecorded) {
  test::StatsFixture f;
  f.select(1, "Ann]a=");
  f.finish(true, 48, 100);
  EXPECT_FALSE(f.exists("STAT.DAT"));
  EXPECT_FALSE(f.exists("STAT_GLO.DAT"));
  EXPECT_EQ(f.ui.warnings.size(), 1u);
  EXPECT_TRUE(f.exists("STAT_LOG.DAT"));
}

}  // namespace
}  // namespace pz
