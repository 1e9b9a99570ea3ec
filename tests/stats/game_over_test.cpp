// A finished game through the engine's game over leaves its mark in all
// four files, read back through the statistics routines.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

#include "foundation/sectioned_store.h"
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

// A log whose last line was torn (a crash, a full disk): the next game's
// line starts a line of its own.
TEST(GameOverRecords, LogLineStartsAFreshLine) {
  const std::string cases[][2] = {
      {"", ""},
      {"20261213 10:20", "\r\n"},           // torn inside a line
      {"20261213 10:20\r", "\n"},           // torn between CR and LF
      {"a whole line\r\n", ""},
      {"a line ending in LF\n", ""},
  };
  for (const auto& [before, lead] : cases) {
    SCOPED_TRACE(before);
    test::StatsFixture f;
    if (!before.empty()) f.put("STAT_LOG.DAT", before);
    f.finish(false, -52, 61);
    EXPECT_EQ(f.file("STAT_LOG.DAT"),
              before + lead + fnGamesLogLine(f.ctx, false, 61, f.clock.date) + "\r\n");
  }
}

// Hand-edited headers with blanks after them are the sections they name:
// the record is updated where it stands and no second section appears. An
// empty STAT.DAT gets its version header first.
TEST(GameOverRecords, HeadersWithTrailingBlanksAndAnEmptyStatFile) {
  TPlayerStats one;
  one.won = one.longestWinning = one.currentWinning = 1;
  one.score = 48;
  TPlayerStats two = one;
  two.won = two.longestWinning = two.currentWinning = 2;
  two.score = 96;
  const std::string header = "[Version]\r\nVersion=0300\r\n";
  {
    test::StatsFixture f;
    f.put("STAT.DAT", header + "[0001]  \r\nAnna=" + fnPlayerStatsRecord(one) + "\r\n");
    f.finish(true, 48, 100);
    EXPECT_EQ(f.file("STAT.DAT"),
              header + "[0001]  \r\nAnna=" + fnPlayerStatsRecord(two) + "\r\n");

    std::string glo = f.file("STAT_GLO.DAT");
    glo.replace(glo.find("[Anna]"), 6, "[Anna] ");
    f.put("STAT_GLO.DAT", glo);
    f.finish(true, 50, 100);
    EXPECT_EQ(fnListSections(f.ctx, f.dir.data() / "STAT_GLO.DAT"),
              std::vector<std::string>{"Anna"});
    EXPECT_EQ(fnReadOverallScore(f.ctx).scores, std::vector<int64_t>{50});
    EXPECT_TRUE(f.ui.warnings.empty());
  }
  {
    test::StatsFixture f;
    f.put("STAT.DAT", "");
    f.finish(true, 48, 100);
    EXPECT_EQ(f.file("STAT.DAT"),
              header + "\r\n[0001]\r\nAnna=" + fnPlayerStatsRecord(one) + "\r\n");
  }
}

// A folder, a pipe or a device in place of a statistics file: the game over
// ends at once, one message names the file, the other files get their
// records and the odd file stays as it was.
TEST(GameOverRecords, FileThatIsNotARegularFileIsToldAndLeftAlone) {
  const char* const files[] = {"STAT.DAT", "STAT_SCR.DAT", "STAT_GLO.DAT", "STAT_LOG.DAT"};
  enum Kind { Folder, Pipe, Device };
  for (const char* name : files) {
    for (Kind kind : {Folder, Pipe, Device}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(kind));
      test::StatsFixture f;
      const auto odd = f.dir.data() / name;
      if (kind == Folder) {
        std::filesystem::create_directory(odd);
      } else if (kind == Pipe) {
        ASSERT_EQ(::mkfifo(odd.c_str(), 0644), 0);
      } else {
        ASSERT_EQ(::mknod(odd.c_str(), S_IFCHR | 0644, ::makedev(1, 5)), 0);
      }
      f.finish(true, 48, 100);

      ASSERT_EQ(f.ui.warnings.size(), 1u);
      EXPECT_NE(f.ui.warnings[0].find(odd.string()), std::string::npos) << f.ui.warnings[0];
      const auto status = std::filesystem::status(odd);
      EXPECT_EQ(status.type(), kind == Folder ? std::filesystem::file_type::directory
                               : kind == Pipe ? std::filesystem::file_type::fifo
                                              : std::filesystem::file_type::character);
      const std::string n = name;
      if (n != "STAT.DAT") {
        EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Anna").won, 1);
      }
      if (n != "STAT_GLO.DAT") {
        EXPECT_EQ(fnReadOverallScore(f.ctx).scores, std::vector<int64_t>{48});
      }
      if (n != "STAT_LOG.DAT") {
        EXPECT_EQ(f.file("STAT_LOG.DAT").size(), 149u);
      }
      if (n != "STAT_SCR.DAT") {
        std::vector<std::string> rows;
        fnLoadHiScores(f.ctx, 1, "01", rows);
        EXPECT_EQ(rows[1].substr(0, 6), "000048");
      }
    }
  }
}

// Statistics files that are symbolic links (relative and absolute) stay
// links: every write, in place or by rewrite, changes the file they point
// to, which ends up as the plain files of the same games would.
TEST(GameOverRecords, SymbolicLinksAreKeptAndTheirFilesWritten) {
  auto play = [](test::StatsFixture& f) {
    f.finish(true, 48, 100);
    f.finish(true, 50, 90);  // an improvement: every file is written again
    f.select(1, "Bert");
    f.finish(false, -52, 30);  // a new player
  };
  test::StatsFixture plain;
  play(plain);

  test::StatsFixture f;
  const auto elsewhere = f.dir.path() / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  const char* const files[] = {"STAT.DAT", "STAT_SCR.DAT", "STAT_GLO.DAT", "STAT_LOG.DAT"};
  bool relative = true;
  for (const char* name : files) {
    std::filesystem::create_symlink(
        relative ? std::filesystem::path("../elsewhere") / name : elsewhere / name,
        f.dir.data() / name);
    relative = !relative;
  }
  play(f);
  EXPECT_TRUE(f.ui.warnings.empty());
  for (const char* name : files) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::is_symlink(f.dir.data() / name));
    EXPECT_EQ(f.dir.read(std::string("elsewhere/") + name), plain.file(name));
  }
  for (const auto& dir : {f.dir.data(), elsewhere})
    for (const auto& e : std::filesystem::directory_iterator(dir))
      EXPECT_FALSE(e.path().filename().string().starts_with("rpl")) << e.path();
}

}  // namespace
}  // namespace pz
