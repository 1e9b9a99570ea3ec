#include "stats/players.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "stats/player_stats.h"
#include "stats/hi_scores.h"
#include "stats/overall_score.h"
#include "stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

// Every name the rule refuses, for adding and for renaming alike; nothing
// is stored.
TEST(Players, RefusedNames) {
  struct Case {
    std::string typed, message;
  };
  const std::string forbidden = "The name may not contain the characters [ ] = or control characters.";
  const std::vector<Case> cases{
      {"", "Please enter at least 1 character."},
      {"   ", "Please enter at least 1 character."},
      {"Ann[a]", forbidden},
      {"a=b", forbidden},
      {"tab\there", forbidden},
      {"line\r\nbreak", forbidden},
      {"del\x7f", forbidden},
      {"c1\x85", forbidden},
      {std::string(31, 'x'), "The name is too long: at most 30 characters."},
      {"Anna", "This player name already exists."},
      {" Anna ", "This player name already exists."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    StatsFixture f;
    f.finish(true, 10, 100);
    TPlayerList list{{"Anna", "Bert"}, false, "Anna"};
    const std::string before = f.file("STAT.DAT");
    EXPECT_EQ(fnAddPlayer(list, c.typed), c.message);
    EXPECT_EQ(fnEditPlayer(f.ctx, list, "Bert", c.typed).message, c.message);
    EXPECT_EQ(list.names, (std::vector<std::string>{"Anna", "Bert"}));
    EXPECT_FALSE(list.modified);
    EXPECT_EQ(f.file("STAT.DAT"), before);
  }
}

TEST(Players, ATwentyFirstPlayerIsRefused) {
  TPlayerList list;
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(fnAddPlayer(list, "P" + std::to_string(i)), "");
  EXPECT_EQ(fnAddPlayer(list, "One more"),
            "There can be at most 20 players. Delete a player before adding another.");
  EXPECT_EQ(list.names.size(), 20u);
}

TEST(Players, SaveReadAndRename) {
  StatsFixture f;
  TPlayerList list = fnOpenPlayerList(f.ctx);
  EXPECT_TRUE(list.names.empty());
  for (const char* n : {"zoe", "  Bert ", "anna"}) EXPECT_EQ(fnAddPlayer(list, n), "");
  EXPECT_EQ(list.names, (std::vector<std::string>{"anna", "Bert", "zoe"}));
  fnSaveUsers(f.ctx, list, "Bert");
  EXPECT_EQ(fnGetStateField(f.ctx, CurrentPlayer), "Bert");
  IniFile cfg(f.dir.data() / "CFG.DAT");
  EXPECT_EQ(cfg.ReadString(SectionUsers, "User002", ""), "Bert");
  EXPECT_EQ(cfg.ReadString(SectionPreference, pref::UserDefault, ""), "Bert");
  // A hand-edited key with a forbidden name is not taken as a player.
  cfg.WriteString(SectionUsers, "User004", "x=y");
  EXPECT_EQ(fnReadUsers(f.ctx), (std::vector<std::string>{"anna", "Bert", "zoe"}));

  f.select(1, "Bert");
  f.finish(true, 10, 100);
  list = fnOpenPlayerList(f.ctx);
  EXPECT_EQ(fnEditPlayer(f.ctx, list, "Bert", "Bert").message, "");  // unchanged
  EXPECT_FALSE(list.modified);
  EXPECT_EQ(fnEditPlayer(f.ctx, list, "Bert", "Carla").message, "");
  EXPECT_EQ(list.current, "Carla");
  EXPECT_EQ(list.names, (std::vector<std::string>{"anna", "Carla", "zoe"}));
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Carla").won, 1);
  fnSaveUsers(f.ctx, list, list.current);
  EXPECT_EQ(fnReadUsers(f.ctx), (std::vector<std::string>{"anna", "Carla", "zoe"}));
  EXPECT_EQ(cfg.ReadString(SectionUsers, "User004", "gone"), "");
}

TEST(Players, DeletingClearsStatisticsButKeepsHiScores) {
  StatsFixture f;
  f.select(1, "Bert");
  f.finish(true, 60, 100);
  f.select(1, "Anna");
  TPlayerList list{{"Anna", "Bert"}, false, "Anna"};
  EXPECT_FALSE(fnDeletePlayer(f.ctx, list, "Anna"));
  EXPECT_EQ(f.ui.infos.back(),
            "It is impossible to delete the selected player.\rIt is the player playing now: "
            "select another player first, then delete this one.");
  f.ui.answers = {false};
  EXPECT_FALSE(fnDeletePlayer(f.ctx, list, "Bert"));
  EXPECT_EQ(list.names.size(), 2u);
  EXPECT_TRUE(fnDeletePlayer(f.ctx, list, "Bert"));
  EXPECT_EQ(list.names, std::vector<std::string>{"Anna"});
  EXPECT_TRUE(list.modified);
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Bert").won, 0);
  EXPECT_EQ(f.file("STAT_LOG.DAT"), "");
  std::vector<std::string> rows;
  fnLoadHiScores(f.ctx, 1, "01", rows);
  EXPECT_EQ(trimRight(rows[0].substr(32, 30)), "Bert");
}

// A rename in the players window onto a deleted player's name (his zeroed
// lines are no record), then the list's save, cut short at every write step
// in turn: failing there as a full disk does, stopping there as a crash
// does, or with the power gone there. Every statistics file is then its old
// or its new self, and the stored players list too. A write that failed is
// told, naming the file, with every file put back as it was. A write that
// failed and a later one failing too (the put-back's own) leave the files
// as a rename cut short there. Renaming again (the stored list holds the
// old name until the rename's last step) and saving finish the work: the
// files equal those of a run that was never cut short, so no record is lost
// or counted twice.
TEST(Players, RenameAndSaveCutShortAtEveryWriteStep) {
  const std::vector<std::string> names{"CFG.DAT", "STAT.DAT", "STAT_LOG.DAT", "STAT_SCR.DAT",
                                       "STAT_GLO.DAT"};
  const auto files = [&](const StatsFixture& f) {
    std::vector<std::string> out;
    for (const std::string& n : names) out.push_back(f.file(n));
    return out;
  };
  // Bert is deleted (his games scored nothing); Carl has an overall score
  // of his own, Dora has none (her one game scored nothing).
  std::vector<std::string> before;
  {
    StatsFixture f;
    for (const char* p : {"Bert", "Carl", "Dora"}) {
      f.select(1, p);
      f.finish(std::string(p) == "Carl", std::string(p) == "Carl" ? 40 : 0, 100);
    }
    for (const char* p : {"Bert", "Carl"}) {
      f.select(3, p);
      f.finish(false, 0, 50);
    }
    f.select(1, "Anna");
    TPlayerList list;
    for (const char* p : {"Anna", "Bert", "Carl", "Dora"}) fnAddPlayer(list, p);
    fnDeletePlayer(f.ctx, list, "Bert");
    fnSaveUsers(f.ctx, list, "Anna");
    before = files(f);
  }
  // What the window does: Edit (while the list holds the old name), then
  // Select on the current player. Why the Edit was refused.
  const auto rename = [](StatsFixture& f, const std::string& who) {
    std::string refusal;
    TPlayerList list = fnOpenPlayerList(f.ctx);
    if (std::find(list.names.begin(), list.names.end(), who) != list.names.end())
      refusal = fnEditPlayer(f.ctx, list, who, "Bert").message;
    fnSaveUsers(f.ctx, list, "Anna");
    return refusal;
  };
  const auto scene = [&](StatsFixture& f) {
    for (std::size_t i = 0; i < names.size(); ++i) f.put(names[i], before[i]);
  };
  for (const std::string who : {"Carl", "Dora"}) {
    StatsFixture clean;
    scene(clean);
    setWriteFault(WriteFault::None, 0);
    ASSERT_EQ(rename(clean, who), "");
    const int steps = writeStepsTaken();
    const std::vector<std::string> after = files(clean);
    const std::vector<std::string> listBefore{"Anna", "Carl", "Dora"};
    const std::vector<std::string> listAfter = fnReadUsers(clean.ctx);
    ASSERT_NE(listAfter, listBefore);
    // One run with the fault at step n (and, with a fault that fails the
    // step, at a second step): the write steps it took.
    const auto cutShort = [&](WriteFault kind, int n, int second) {
      SCOPED_TRACE(who + ", fault " + std::to_string(static_cast<int>(kind)) + " at step " +
                   std::to_string(n) + " of " + std::to_string(steps) +
                   (second ? " and at step " + std::to_string(second) : ""));
      StatsFixture f;
      scene(f);
      setWriteFault(kind, n, second);
      const std::string told = rename(f, who);
      const int taken = writeStepsTaken();
      setWriteFault(WriteFault::None, 0);
      const std::vector<std::string> cut = files(f);
      for (std::size_t i = 1; i < cut.size(); ++i)
        EXPECT_TRUE(cut[i] == before[i] || cut[i] == after[i]) << names[i] << ":\n" << cut[i];
      const std::vector<std::string> listCut = fnReadUsers(f.ctx);
      EXPECT_TRUE(listCut == listBefore || listCut == listAfter);
      if (!told.empty()) {
        EXPECT_NE(told.find(f.dir.data().string()), std::string::npos) << told;
      }
      if (kind == WriteFault::Fail && !second) {
        EXPECT_EQ(cut, told.empty() ? after : before);
      }
      EXPECT_EQ(rename(f, who), "");
      EXPECT_EQ(files(f), after);
      return taken;
    };
    for (const WriteFault kind : {WriteFault::Fail, WriteFault::Stop, WriteFault::PowerLoss})
      for (int n = 1; n <= steps; ++n) {
        const int taken = cutShort(kind, n, 0);
        // The put-back of a failed write failing too, at each of its steps.
        if (kind == WriteFault::Fail)
          for (int second = n + 1; second <= taken; ++second) cutShort(kind, n, second);
      }
  }
}

// A new name that holds any record is another player's, whether the renamed
// player has games or none at all (a name recorded outside the list, by the
// command-line tool or an earlier build): games in STAT.DAT, games-log
// rows, a hi-score row or an overall score, each alone. The rename is
// refused, saying which records the name still holds, and no file changes.
TEST(Players, RenameOntoANameThatHoldsGamesIsRefused) {
  const std::vector<std::string> names{"CFG.DAT", "STAT.DAT", "STAT_LOG.DAT", "STAT_SCR.DAT",
                                       "STAT_GLO.DAT"};
  // The files with Ann's won game, and the same after Bob has won one.
  std::vector<std::string> annOnly, withBob;
  {
    StatsFixture f;
    fnSaveUsers(f.ctx, TPlayerList{{"Ann", "Player 2"}, true, "Ann"}, "Ann");
    f.select(1, "Ann");
    f.finish(true, 60, 100);
    for (const std::string& n : names) annOnly.push_back(f.file(n));
    f.select(1, "Bob");
    f.finish(true, 50, 100);
    for (const std::string& n : names) withBob.push_back(f.file(n));
  }
  // Which files hold Bob's records: all of them, or one alone; what the
  // refusal names.
  const std::vector<std::string> held{"statistics, games log, hi-scores and overall score",
                                      "statistics", "games log", "hi-scores", "overall score"};
  for (std::size_t bobs = 0; bobs < names.size(); ++bobs)
    for (const char* who : {"Player 2", "Ann"}) {
      SCOPED_TRACE(std::string(who) + ", Bob in " + (bobs == 0 ? "every file" : names[bobs]));
      StatsFixture f;
      for (std::size_t i = 0; i < names.size(); ++i)
        f.put(names[i], bobs == 0 || bobs == i ? withBob[i] : annOnly[i]);
      std::vector<std::string> before;
      for (const std::string& n : names) before.push_back(f.file(n));
      TPlayerList list = fnOpenPlayerList(f.ctx);
      EXPECT_EQ(fnEditPlayer(f.ctx, list, who, "Bob").message,
                "No player is called Bob, but the name still holds a former player's records (" +
                    held[bobs] + "): choose another name.");
      EXPECT_EQ(list.names, (std::vector<std::string>{"Ann", "Player 2"}));
      EXPECT_FALSE(list.modified);
      for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(f.file(names[i]), before[i]) << names[i];
    }
}

// After Clear statistics for all players and all games a player keeps his
// hi-score rows and overall score, and has no totals. Renaming him onto a
// name outside the list that has played since is refused, so that the
// other name's overall score is never replaced; nothing changes.
TEST(Players, AfterClearingEverythingANameThatPlayedSinceIsTaken) {
  const std::vector<std::string> names{"CFG.DAT", "STAT.DAT", "STAT_LOG.DAT", "STAT_SCR.DAT",
                                       "STAT_GLO.DAT"};
  StatsFixture f;
  fnSaveUsers(f.ctx, TPlayerList{{"Ann", "Bert"}, true, "Ann"}, "Ann");
  for (const char* p : {"Ann", "Bob"}) {
    f.select(1, p);
    f.finish(true, 45, 100);
  }
  ASSERT_TRUE(fnClearStatistics(f.ctx, -1, "", true, true));
  f.select(1, "Bob");
  f.finish(true, 52, 100);
  std::vector<std::string> before;
  for (const std::string& n : names) before.push_back(f.file(n));
  TPlayerList list = fnOpenPlayerList(f.ctx);
  EXPECT_EQ(fnEditPlayer(f.ctx, list, "Ann", "Bob").message,
            "No player is called Bob, but the name still holds a former player's records "
            "(statistics, games log, hi-scores and overall score): choose another name.");
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(f.file(names[i]), before[i]) << names[i];
  const TOverallRanking r = fnReadOverallScore(f.ctx);
  EXPECT_EQ(r.players, (std::vector<std::string>{"Bob", "Ann"}));
  EXPECT_EQ(r.scores, (std::vector<int64_t>{52, 45}));
}

}  // namespace
}  // namespace pz
