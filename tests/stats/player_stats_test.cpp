#include "stats/player_stats.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "stats/stats_files.h"
#include "stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

const std::string Header = "[Version]\r\nVersion=0300\r\n";

std::string record(const std::string& counters, const std::string& score) {
  return counters + " " + score + " 000000000000";
}

TEST(PlayerStats, FirstWinAppendsTheGameAndThePlayer) {
  StatsFixture f;
  f.finish(true, 40, 120);
  EXPECT_EQ(f.file("STAT.DAT"),
            Header + "\r\n[0001]\r\nAnna=" +
                record("000001 000000 000001 000000 000001 000000", "000000000040") + "\r\n");
  EXPECT_EQ(fnGetStateField(f.ctx, SessionGamesWon), "0001");
  EXPECT_EQ(fnGetStateField(f.ctx, SessionGamesLost), "0000");
}

// Sequences of results played through game over, and the record they leave.
TEST(PlayerStats, SeriesAndCumulativeScore) {
  struct Case {
    std::string results;  // W or L, in order
    int score;            // every game's final score
    std::string counters, cumulative;
  };
  const std::vector<Case> cases{
      {"WWL", 10, "000002 000001 000002 000001 000000 000001", "000000000030"},
      {"LWLW", -52, "000002 000002 000001 000001 000001 000000", "-00000000208"},
      {"LLLLLWWW", 5, "000003 000005 000003 000005 000003 000000", "000000000040"},
      {"WWWWLWW", 0, "000006 000001 000004 000001 000002 000000", "000000000000"},
  };
  for (const Case& c : cases) {
    StatsFixture f;
    for (char r : c.results) f.finish(r == 'W', c.score, 60);
    SCOPED_TRACE(c.results);
    std::string value;
    EXPECT_NE(f.file("STAT.DAT").find("Anna=" + record(c.counters, c.cumulative) + "\r\n"),
              std::string::npos)
        << f.file("STAT.DAT");
    const TPlayerStats s = fnReadPlayerStats(f.ctx, -1, 1, "Anna");
    EXPECT_EQ(s.won + s.lost, static_cast<int64_t>(c.results.size()));
    EXPECT_EQ(s.sessionWon, s.won);
    EXPECT_EQ(s.sessionLost, s.lost);
  }
}

// A counter at the top of its field stays there instead of turning into
// asterisks, and the fields after it keep their values.
TEST(PlayerStats, CountersClampAtTheirFields) {
  StatsFixture f;
  f.put("STAT.DAT", Header + "\r\n[0001]\r\nAnna=" +
                        record("999999 000007 999999 000002 999999 000000", "999999999990") +
                        "\r\nBert=" + record("000000 000000 000000 000000 000000 000000",
                                             "-99999999990") +
                        "\r\n");
  f.finish(true, 500, 60);
  f.select(1, "Bert");
  f.finish(false, -52, 60);
  const std::string dat = f.file("STAT.DAT");
  EXPECT_NE(dat.find("Anna=" + record("999999 000007 999999 000002 999999 000000", "999999999999")),
            std::string::npos)
      << dat;
  EXPECT_NE(dat.find("Bert=" + record("000000 000001 000000 000001 000000 000001", "-99999999999")),
            std::string::npos)
      << dat;
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Anna").lost, 7);
}

// Hand-edited records: reading stops at the first field that is not a
// number; the next game writes a well-formed record over it.
TEST(PlayerStats, MalformedRecords) {
  struct Case {
    std::string value;
    int64_t won, lost, longestLosing, score;
  };
  const std::vector<Case> cases{
      {"000003 000004 000001 000002 000000 000001 000000000050 000000000000", 3, 4, 2, 50},
      {"000003 00x004 000001 000002 000000 000001 000000000050 000000000000", 3, 0, 0, 0},
      {"000003 000004", 3, 4, 0, 0},
      {"", 0, 0, 0, 0},
      {"garbage", 0, 0, 0, 0},
      {"000003 000004 000001 000002 000000 000001 -00000000050", 3, 4, 2, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const TPlayerStats s = fnParsePlayerStats(c.value);
    EXPECT_EQ(s.won, c.won);
    EXPECT_EQ(s.lost, c.lost);
    EXPECT_EQ(s.longestLosing, c.longestLosing);
    EXPECT_EQ(s.score, c.score);
  }
  // LF-only lines and a last line without its line end.
  StatsFixture f;
  f.put("STAT.DAT", "[Version]\nVersion=0300\n\n[0001]\nBert=garbage\nAnna=000002 000000 000002 "
                    "000000 000002 000000 000000000010 000000000000");
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Anna").won, 2);
  f.finish(false, 0, 60);
  f.select(1, "Bert");
  f.finish(true, 7, 60);
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Anna").lost, 1);
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Anna").won, 2);
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Bert").won, 1);
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Bert").score, 7);
}

TEST(PlayerStats, ReadingOnAFreshInstallGivesZeros) {
  StatsFixture f;
  const TPlayerStats s = fnReadPlayerStats(f.ctx, -1, 3, "Anna");
  EXPECT_EQ(s.won + s.lost + s.score, 0);
  EXPECT_TRUE(f.ui.warnings.empty());
  EXPECT_EQ(f.file("STAT.DAT"), Header);
  // Session values only for the current player and game.
  f.finish(true, 10, 60);
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, " Anna").sessionWon, 1);
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 3, "Anna").sessionWon, 0);
  f.select(1, "Bert");
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Anna").sessionWon, 0);
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Anna").won, 1);
}

TEST(UpgradeDataFiles, OldHiScoreFileAndSettings) {
  StatsFixture f;
  const std::string shortRow = "01-01=000052 000260 20010101 10.20.30 * Alice";
  const std::string longRow = "01-02=" + std::string(100, '7');
  f.put("STAT_SCR.DAT", "[Version]\r\nVersion=0200\r\n\r\n[0001]\r\n" + shortRow + "\r\n" +
                            longRow + "\r\nnote\r\n");
  f.put("CFG.DAT", "[Preference]\r\nCards_Animate=S\r\nConfirmQuit=S\r\nShow_Time=S\r\n");
  fnUpgradeDataFiles(f.ctx);
  const std::string up = f.file("STAT_SCR.DAT");
  EXPECT_EQ(up, Header + "\r\n\r\n[0001]\r\n" + padRight(shortRow, 89) + " x\r\n" +
                    std::string(longRow, 0, 89) + " x\r\nnote\r\n");
  IniFile cfg(f.dir.data() / "CFG.DAT");
  EXPECT_EQ(cfg.ReadString("Preference", "Cards_Animate", ""), "Y");
  EXPECT_EQ(cfg.ReadString("Preference", "ConfirmQuit", ""), "Y");
  EXPECT_EQ(cfg.ReadString("Preference", "Show_Time", ""), "S");

  // A current file is left as it is.
  fnUpgradeDataFiles(f.ctx);
  EXPECT_EQ(f.file("STAT_SCR.DAT"), up);
}

}  // namespace
}  // namespace pz
