// The games-log window's rows, from games finished through game over.
#include "stats/log_view.h"

#include <gtest/gtest.h>

#include "stats/maintenance.h"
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

  // A hand-edited row with a garbled date and time gives empty cells.
  std::string edited = splitLines(f.file("STAT_LOG.DAT"))[0];
  edited.replace(0, 8, "20261399");
  edited.replace(18, 6, "00x012");
  f.put("STAT_LOG.DAT", f.file("STAT_LOG.DAT") + edited + "\r\n");
  all = fnFillLogGrid(f.ctx, "", "");
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].date.year, 0);
  EXPECT_EQ(all[0].time, "");
  EXPECT_EQ(all[0].player, "Anna");
  EXPECT_EQ(all[0].dealNumber, "0000000000001");
}

// What a power loss leaves of a line being appended (its first part, or
// zeros where some of its bytes never reached the disk) stands between
// whole rows: the next game's row starts on a line of its own. The log
// window shows no row for it, and clearing and renaming leave it as it is.
// So with a line longer than a row (a torn row and a whole one run
// together) and a row of another version of the file.
TEST(LogView, WhatAPowerLossLeftOfALineIsNoRow) {
  std::string row;
  {
    StatsFixture f;
    f.finish(true, 120, 3725, "0000000000001");
    row = splitLines(f.file("STAT_LOG.DAT"))[0];
  }
  ASSERT_EQ(row.size(), 147u);
  const std::pair<const char*, std::string> halves[] = {
      {"its first bytes", row.substr(0, 20)},
      {"all but its last byte", row.substr(0, 146)},
      {"zeros after its first bytes", row.substr(0, 100) + std::string(47, '\0')},
      {"zeros before its last bytes", std::string(100, '\0') + row.substr(100)},
      {"zeros only", std::string(149, '\0')},
      {"its first bytes, then a whole row", row.substr(0, 20) + row},
      {"another version's mark", row.substr(0, 143) + "0361"},
  };
  for (const auto& [what, half] : halves) {
    SCOPED_TRACE(what);
    StatsFixture f;
    f.finish(true, 120, 3725, "0000000000001");
    f.put("STAT_LOG.DAT", f.file("STAT_LOG.DAT") + half);
    f.select(1, "Bert");
    f.finish(false, 30, 5, "0000000000002");
    const std::vector<std::string> log = splitLines(f.file("STAT_LOG.DAT"));
    ASSERT_EQ(log, (std::vector<std::string>{row, half, log[2]}));

    const std::vector<TLogLine> rows = fnFillLogGrid(f.ctx, "", "");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].player, "Bert");
    EXPECT_EQ(rows[1].dealNumber, "0000000000001");
    EXPECT_EQ(fnFillLogGrid(f.ctx, "Klondike", "Anna").size(), 1u);

    const std::string bytes = f.file("STAT_LOG.DAT");
    EXPECT_TRUE(fnClearStatisticsChoice(f.ctx, 1, "Anna", 1, "Klondike"));
    EXPECT_EQ(splitLines(f.file("STAT_LOG.DAT")), (std::vector<std::string>{half, log[2]}));
    f.put("STAT_LOG.DAT", bytes);
    EXPECT_TRUE(fnRenamePlayer(f.ctx, "Anna", "Zed").ok());
    EXPECT_EQ(splitLines(f.file("STAT_LOG.DAT"))[1], half);
    EXPECT_EQ(fnFillLogGrid(f.ctx, "", "Zed").size(), 1u);
  }
}

}  // namespace
}  // namespace pz
