// The games-log window's rows, from games finished through game over.
#include "stats/log_view.h"

#include <gtest/gtest.h>

#include "stats/stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

TEST(LogView, NewestFirstFilteredAndTolerantOfBadLines) {
  StatsFixture f;
  EXPECT_TRUE(fnFillLogGrid(f.ctx, "", "").empty());  // no log yet
  f.finish(true, 120, 3725, "0000000000001");
  f.select(0, "Bruno");
  f.finish(false, -20, 61, "0000000000002");
  f.select(1, "Bruno");
  f.finish(true, 30, 5, "0000000000003");

  std::vector<TLogLine> all = fnFillLogGrid(f.ctx, "", "");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].dealNumber, "0000000000003");
  EXPECT_EQ(all[2].dealNumber, "0000000000001");
  const TLogLine& first = all[2];
  EXPECT_EQ(first.date.year, 2026);
  EXPECT_EQ(first.date.day, 13);
  EXPECT_EQ(first.start, "10:20");
  EXPECT_EQ(first.time, "1:02:05");
  EXPECT_EQ(first.game, "Klondike");
  EXPECT_EQ(first.result, "Won");
  EXPECT_EQ(first.score, "120");
  EXPECT_EQ(first.player, "Anna");
  EXPECT_EQ(all[1].result, "Lost");
  EXPECT_EQ(all[1].score, "-20");

  EXPECT_EQ(fnFillLogGrid(f.ctx, "Klondike", "").size(), 2u);
  EXPECT_EQ(fnFillLogGrid(f.ctx, "", "Bruno").size(), 2u);
  const auto both = fnFillLogGrid(f.ctx, "Klondike", "Bruno");
  ASSERT_EQ(both.size(), 1u);
  EXPECT_EQ(both[0].dealNumber, "0000000000003");

  // Hand-edited lines: short, garbled dates and times give empty cells.
  f.put("STAT_LOG.DAT", f.file("STAT_LOG.DAT") + "2026\r\n20261399 10:00:00 00x012\r\n");
  all = fnFillLogGrid(f.ctx, "", "");
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0].date.year, 0);
  EXPECT_EQ(all[0].time, "");
  EXPECT_EQ(all[1].date.year, 0);
  EXPECT_EQ(all[1].player, "");
}

}  // namespace
}  // namespace pz
