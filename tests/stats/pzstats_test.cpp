// The pzstats tool, run as a program on a program directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "stats/overall_score.h"
#include "stats/player_stats.h"
#include "stats/players.h"
#include "stats_fixture.h"

#ifdef PZSTATS_TOOL

namespace pz {
namespace {

struct Tool : test::StatsFixture {
  int run(const std::string& args) {
    const std::string cmd = std::string(PZSTATS_TOOL) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string dirArg() const { return "'" + dir.path().string() + "'"; }
};

TEST(Pzstats, RecordRenameAndClear) {
  Tool t;
  EXPECT_EQ(t.run("record " + t.dirArg() + " 1 'Player 1' won 60 100 4711"), 0);
  EXPECT_EQ(t.run("record " + t.dirArg() + " 1 'Player 10' lost -52 30 4712"), 0);
  EXPECT_EQ(fnReadPlayerStats(t.ctx, -1, 1, "Player 1").won, 1);
  EXPECT_EQ(fnReadPlayerStats(t.ctx, -1, 1, "Player 10").score, -52);
  EXPECT_EQ(fnReadOverallScore(t.ctx).players, std::vector<std::string>{"Player 1"});
  const std::string log = t.file("STAT_LOG.DAT");
  ASSERT_EQ(log.size(), 2 * 149u);
  EXPECT_EQ(log.substr(112, 28), "Won  01 60     0000000004711");
  EXPECT_EQ(t.run("show " + t.dirArg() + " 1 'Player 1'"), 0);

  EXPECT_EQ(t.run("rename " + t.dirArg() + " 'Player 1' Paola"), 0);
  EXPECT_EQ(fnReadPlayerStats(t.ctx, -1, 1, "Paola").won, 1);
  EXPECT_EQ(fnReadPlayerStats(t.ctx, -1, 1, "Player 10").lost, 1);
  EXPECT_EQ(t.run("clear " + t.dirArg() + " 1 'Player 10'"), 0);
  EXPECT_EQ(fnReadPlayerStats(t.ctx, -1, 1, "Player 10").lost, 0);
  EXPECT_EQ(t.file("STAT_LOG.DAT").size(), 149u);
  EXPECT_EQ(t.run("clear " + t.dirArg() + " all all"), 0);
  EXPECT_EQ(t.file("STAT_LOG.DAT"), "");
}

TEST(Pzstats, BadArgumentsChangeNothing) {
  Tool t;
  ASSERT_EQ(t.run("record " + t.dirArg() + " 1 Anna won 60 100 4711"), 0);
  const std::string files[] = {"STAT.DAT", "STAT_SCR.DAT", "STAT_GLO.DAT", "STAT_LOG.DAT"};
  std::vector<std::string> before;
  for (const std::string& f : files) before.push_back(t.file(f));
  for (const char* args :
       {"record DIR 77 Anna won 1 1 1", "record DIR 1 'An=na' won 1 1 1",
        "record DIR 1 Anna won 12x 1 1", "record DIR 1 Anna draw 1 1 1",
        "record DIR 1 Anna won 1 1 1 extra", "record DIR 1 Anna won 1 -1 1",
        "rename DIR Anna 'B[b'", "clear DIR x1 all", "bogus DIR"}) {
    SCOPED_TRACE(args);
    std::string line = args;
    line.replace(line.find("DIR"), 3, t.dirArg());
    EXPECT_EQ(t.run(line), 2);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(t.file(files[i]), before[i]);
  }
}

// rename carries the name into the players list and the default player as
// the players window stores them; a listed name is refused, and a file that
// cannot be read stops it before anything changes.
TEST(Pzstats, RenameCarriesThePlayersList) {
  Tool t;
  TPlayerList list;
  for (const char* n : {"Anna", "Bert", "Carl"}) fnAddPlayer(list, n);
  fnSaveUsers(t.ctx, list, "Bert");
  ASSERT_EQ(t.run("record " + t.dirArg() + " 1 Bert won 60 100 4711"), 0);
  EXPECT_EQ(t.run("rename " + t.dirArg() + " Bert Aldo"), 0);
  EXPECT_EQ(fnReadUsers(t.ctx), (std::vector<std::string>{"Aldo", "Anna", "Carl"}));
  IniFile cfg(t.dir.data() / "CFG.DAT");
  EXPECT_EQ(cfg.ReadString(SectionUsers, "User001", ""), "Aldo");
  EXPECT_EQ(cfg.ReadString(SectionPreference, pref::UserDefault, ""), "Aldo");
  EXPECT_EQ(fnReadPlayerStats(t.ctx, -1, 1, "Aldo").won, 1);

  const std::string files[] = {"CFG.DAT", "STAT.DAT", "STAT_SCR.DAT", "STAT_GLO.DAT"};
  std::vector<std::string> before;
  for (const std::string& f : files) before.push_back(t.file(f));
  EXPECT_EQ(t.run("rename " + t.dirArg() + " Aldo Carl"), 2);
  std::filesystem::remove(t.dir.data() / "STAT_LOG.DAT");
  std::filesystem::create_directory(t.dir.data() / "STAT_LOG.DAT");
  EXPECT_EQ(t.run("rename " + t.dirArg() + " Aldo Dino"), 1);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(t.file(files[i]), before[i]) << files[i];
}

}  // namespace
}  // namespace pz

#endif
