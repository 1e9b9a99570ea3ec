#include "stats/hi_scores.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/sectioned_store.h"
#include "stats/stats_files.h"
#include "stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

std::vector<std::string> rowsOf(StatsFixture& f, int game) {
  std::vector<std::string> rows;
  fnReadSectionKeys(f.ctx, f.dir.data() / "STAT_SCR.DAT", fnGameSection(game),
                    fnHiScoreKeys("01"), std::vector<std::string>(20, ""), rows);
  return rows;
}

// A section of the given (score, time) rows, blank rows after them.
std::string table(int game, const std::vector<std::pair<int, int>>& rows) {
  std::string out = "[Version]\r\nVersion=0300\r\n\r\n[" + fnGameSection(game) + "]\r\n";
  const std::vector<std::string> keys = fnHiScoreKeys("01");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string row =
        i < rows.size() ? fnHiScoreRow(rows[i].first, rows[i].second, {2020, 1, 2, 3, 4, 5},
                                       "Old " + std::to_string(i + 1), "1", true)
                        : fnEmptyHiScoreRow();
    out += keys[i] + "=" + row + "\r\n";
  }
  return out;
}

TEST(HiScores, RowLayout) {
  const std::string row =
      fnHiScoreRow(-52, 3725, {2026, 3, 7, 9, 5, 1}, "Anna", "0000000004711", false);
  EXPECT_EQ(row, "-00052 003725 20260307 09:05:01 " + padRight("Anna", 30) + " " +
                     padRight("0000000004711", 15) + " Lost x");
  EXPECT_EQ(row.size(), 85u);
  EXPECT_EQ(fnHiScoreRow(1234567, 9999999, {}, std::string(40, 'p'), "", true).substr(0, 13),
            "999999 999999");
  EXPECT_EQ(fnEmptyHiScoreRow(), std::string(84, ' ') + "x");
}

// A new table is seeded from the game's card count and written at once.
TEST(HiScores, SeedingFor52And104Cards) {
  StatsFixture f;
  const std::vector<int> factors{52, 45, 40, 30, 25, 20, 15, 14, 13, 12,
                                 11, 10, 9,  8,  7,  6,  5,  4,  3,  2};
  for (int game : {1, 3}) {
    std::vector<std::string> rows;
    fnLoadHiScores(f.ctx, game, "01", rows);
    const std::vector<std::string> stored = rowsOf(f, game);
    ASSERT_EQ(stored.size(), 20u);
    for (int k = 0; k < 20; ++k) {
      const int score = factors[k] * (game == 3 ? 2 : 1);
      EXPECT_EQ(stored[k].size(), 85u);
      EXPECT_EQ(stored[k].substr(0, 13), zeroPad(score, 6) + " " + zeroPad(5 * score, 6));
      EXPECT_EQ(stored[k].substr(14, 17), "20261213 10:20:30");
      EXPECT_EQ(stored[k].substr(32, 2), "* ");
      EXPECT_EQ(stored[k].substr(63, 22), "000000000000000 Won  x");
      EXPECT_EQ(rows[k], stored[k]);
    }
  }
}

// Where a result lands: ties go below, a shorter time goes above an equal
// score, blank rows take anything, the 21st row drops out.
TEST(HiScores, Ranking) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> rows;
    int score, seconds, rank;
  };
  std::vector<std::pair<int, int>> full;
  for (int i = 0; i < 20; ++i) full.push_back({200 - 10 * i, 100});
  const std::vector<Case> cases{
      {"tie goes below", {{50, 100}, {40, 100}}, 50, 100, 1},
      {"shorter time goes above", {{50, 100}, {40, 100}}, 50, 99, 0},
      {"longer time goes below", {{50, 100}, {40, 100}}, 50, 101, 1},
      {"blank row", {{50, 100}}, -30, 400, 1},
      {"first row blank after clear", {}, -52, 10, 0},
      {"lower than all of a full table", full, 5, 1, -1},
      {"equal to the last but slower", full, 10, 101, -1},
      {"pushes the last row out", full, 15, 5, 19},
      {"top of a full table", full, 999, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StatsFixture f;
    f.put("STAT_SCR.DAT", "[Clear scores]\r\nCleared=Y\r\n" + table(1, c.rows));
    const std::string before = f.file("STAT_SCR.DAT");
    f.ctx.Main.GameWon = 1;
    const int rank = fnEnterHiScore(f.ctx, 1, "Anna", "01", c.score, c.seconds,
                                    {2026, 12, 13, 10, 20, 30});
    EXPECT_EQ(rank, c.rank);
    if (rank < 0) {
      EXPECT_EQ(f.file("STAT_SCR.DAT"), before);
      continue;
    }
    const std::vector<std::string> rows = rowsOf(f, 1);
    EXPECT_EQ(rows[rank].substr(32, 4), "Anna");
    for (int i = 0; i < 20; ++i) {
      const std::size_t old = static_cast<std::size_t>(i < rank ? i : i - 1);
      if (i != rank && old < c.rows.size()) {
        EXPECT_EQ(rows[i].substr(0, 6), zeroPad(c.rows[old].first, 6)) << i;
      }
    }
    EXPECT_EQ(f.file("STAT_SCR.DAT").size(), before.size());
  }
}

// A row that is not a number compares like the row above it.
TEST(HiScores, UnreadableRowsKeepThePreviousValue) {
  StatsFixture f;
  std::string t = table(1, {{50, 100}, {40, 100}, {30, 100}});
  t.replace(t.find("000040 000100"), 13, "abcdef ghijkl");
  f.put("STAT_SCR.DAT", t);
  f.ctx.Main.GameWon = 0;
  EXPECT_EQ(fnEnterHiScore(f.ctx, 1, "Anna", "01", 45, 10, {}), 2);
  EXPECT_EQ(rowsOf(f, 1)[2].substr(0, 6), "000045");
  EXPECT_EQ(rowsOf(f, 1)[2].substr(79, 6), "Lost x");
}

// Short, hand-edited and LF-only rows, and a mode read from a saved game:
// the section is rewritten whole with 85-character rows of mode 01, and the
// sections around it are left as they were.
TEST(HiScores, MalformedSectionIsRewrittenNotOverrun) {
  StatsFixture f;
  const std::string after = "\r\n[0003]\r\n01-01=keep me\r\n";
  f.put("STAT_SCR.DAT", "[Version]\nVersion=0300\n\n[0001]\n01-01=000050 000100\n01-02=short\n" +
                            std::string("02-01=other mode\n") + after);
  EXPECT_EQ(fnEnterHiScore(f.ctx, 1, "Anna", "02", 60, 10, {}), 0);
  const std::string dat = f.file("STAT_SCR.DAT");
  EXPECT_NE(dat.find(after), std::string::npos);
  EXPECT_NE(dat.find("02-01=other mode\r\n"), std::string::npos);
  const std::vector<std::string> rows = rowsOf(f, 1);
  for (const std::string& r : rows) EXPECT_EQ(r.size(), 85u);
  EXPECT_EQ(rows[0].substr(0, 6), "000060");
  EXPECT_EQ(rows[1].substr(0, 13), "000050 000100");
  EXPECT_EQ(rows[2].substr(0, 5), "short");
}

TEST(HiScores, ClearStopsTheSeedingAndDeletesTheOverallScore) {
  StatsFixture f;
  f.finish(true, 60, 100);
  ASSERT_TRUE(f.exists("STAT_GLO.DAT"));
  f.ui.answers = {false};
  EXPECT_FALSE(fnClearHiScoresAndOverall(f.ctx));
  EXPECT_TRUE(f.exists("STAT_GLO.DAT"));

  EXPECT_TRUE(fnClearHiScoresAndOverall(f.ctx));
  EXPECT_EQ(f.ui.questions.back(),
            "Are you sure you want to clear Hi-Scores\rand Overall score for all players and all "
            "games?");
  EXPECT_EQ(f.file("STAT_SCR.DAT"),
            "[Version]\r\nVersion=0300\r\n\r\n[Clear scores]\r\nCleared=Y\r\n");
  EXPECT_FALSE(f.exists("STAT_GLO.DAT"));
  std::vector<std::string> rows;
  fnLoadHiScores(f.ctx, 1, "01", rows);
  EXPECT_TRUE(trim(rows[0]).empty());
  f.finish(false, -52, 100);
  EXPECT_EQ(rowsOf(f, 1)[0].substr(0, 6), "-00052");
  EXPECT_EQ(rowsOf(f, 1)[1], fnEmptyHiScoreRow());
}

TEST(HiScores, EmptyingATable) {
  StatsFixture f;
  std::vector<std::string> rows;
  fnLoadHiScores(f.ctx, 1, "01", rows);
  fnEmptyHiScores(f.ctx, 1, "01");
  for (const std::string& r : rowsOf(f, 1)) EXPECT_EQ(r, fnEmptyHiScoreRow());
}

// After a ranking result the window is asked for, with the caption; with
// ConfirmEnterHiScores "N" the row is stored silently.
TEST(HiScores, CongratulationUnlessSwitchedOff) {
  StatsFixture f;
  std::vector<std::pair<int, std::string>> shown;
  f.recorder.showHiScores = [&](GameContext&, int rank, const std::string& caption) {
    shown.push_back({rank, caption});
  };
  f.finish(true, 60, 100);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (std::pair<int, std::string>{0, "Compliments! You entered the Klondike Hi-Scores!"}));
  fnSetStateField(f.ctx, ConfirmEnterHiScores, "N");
  f.finish(true, 61, 100);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(rowsOf(f, 1)[0].substr(0, 6), "000061");
}

}  // namespace
}  // namespace pz
