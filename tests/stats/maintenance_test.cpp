#include "stats/maintenance.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/sectioned_store.h"
#include "foundation/settings.h"
#include "stats/hi_scores.h"
#include "stats/log_view.h"
#include "stats/overall_score.h"
#include "stats/player_stats.h"
#include "stats/players.h"
#include "stats/stats_files.h"
#include "stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

const std::string Header = "[Version]\r\nVersion=0300\r\n";

std::vector<std::string> lines(const std::string& text) { return splitLines(text); }

std::vector<std::string> logPlayers(StatsFixture& f) {
  std::vector<std::string> out;
  for (const std::string& l : lines(f.file("STAT_LOG.DAT")))
    out.push_back(col(l, 26, 4) + " " + trimRight(col(l, 82, 30)));
  return out;
}

std::vector<std::string> keysOf(StatsFixture& f, const std::string& section) {
  std::vector<std::string> out;
  for (const std::string& l : fnReadSectionLines(f.ctx, f.dir.data() / "STAT.DAT", section))
    out.push_back(l.substr(0, l.find('=')));
  return out;
}

TEST(RenamePlayer, WholeNamesInEveryFile) {
  StatsFixture f;
  for (const char* p : {"Player 1", "Player 10", "Version"}) {
    f.select(1, p);
    f.finish(true, 60, 100);
  }
  EXPECT_EQ(fnRenamePlayer(f.ctx, "Player 1", "Paola").message, "");
  EXPECT_EQ(fnRenamePlayer(f.ctx, "Version", "Vera").message, "");
  EXPECT_EQ(keysOf(f, "0001"), (std::vector<std::string>{"Paola", "Player 10", "Vera"}));
  EXPECT_EQ(fnReadSectionLines(f.ctx, f.dir.data() / "STAT.DAT", "Version"),
            std::vector<std::string>{"Version=0300"});
  EXPECT_EQ(logPlayers(f), (std::vector<std::string>{"0001 Paola", "0001 Player 10", "0001 Vera"}));
  std::vector<std::string> rows;
  fnLoadHiScores(f.ctx, 1, "01", rows);
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) names.push_back(trimRight(rows[i].substr(32, 30)));
  EXPECT_EQ(names, (std::vector<std::string>{"Paola", "Player 10", "Vera"}));
  EXPECT_EQ(fnReadOverallScore(f.ctx).players,
            (std::vector<std::string>{"Paola", "Player 10", "Vera"}));
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Paola").won, 1);
  // A refused new name, or one that holds recorded games, changes nothing.
  const std::string before = f.file("STAT.DAT"), log = f.file("STAT_LOG.DAT");
  EXPECT_FALSE(fnRenamePlayer(f.ctx, "Paola", "Pa[ola").message.empty());
  EXPECT_EQ(fnRenamePlayer(f.ctx, "Paola", "Player 10").message,
            "No player is called Player 10, but the name still holds a former player's records "
            "(statistics, games log, hi-scores and overall score): choose another name.");
  EXPECT_EQ(f.file("STAT.DAT"), before);
  EXPECT_EQ(f.file("STAT_LOG.DAT"), log);
}

// A deleted player keeps hi-score rows and an overall score: a name holding
// them is taken, and renaming onto it changes nothing; the refusal says that
// the name, in no list, still holds those records. A deleted player's
// zeroed lines are no record: they never stand beside the renamed player's,
// nor pass to them, and the new name holds the renamed player's totals and
// overall score, or none.
TEST(RenamePlayer, OntoADeletedPlayersName) {
  struct Case {
    const char* name;
    bool bertScores;  // Bert's won game enters his hi-score row and overall score
    bool annaWins;    // a won game gives Anna an overall score of her own
    bool refused;
    std::vector<std::string> overall;
  };
  for (const Case& c : {Case{"holding hi-score rows and an overall score", true, true, true,
                             {"Anna", "Bert"}},
                        Case{"holding zeroed lines, Anna with an overall score", false, true,
                             false, {"Bert"}},
                        Case{"holding zeroed lines, Anna without one", false, false, false, {}}}) {
    SCOPED_TRACE(c.name);
    StatsFixture f;
    f.select(1, "Bert");
    f.finish(c.bertScores, c.bertScores ? 80 : 0, 100);
    f.select(3, "Bert");
    f.finish(false, 0, 100);
    f.select(1, "Anna");
    f.finish(c.annaWins, c.annaWins ? 60 : 0, 50);
    TPlayerList list{{"Anna", "Bert"}, false, "Anna"};
    ASSERT_TRUE(fnDeletePlayer(f.ctx, list, "Bert"));
    EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Bert").won, 0);

    fnSetStateField(f.ctx, CurrentPlayer, "Carl");
    const std::vector<std::string> before{f.file("STAT.DAT"), f.file("STAT_LOG.DAT"),
                                          f.file("STAT_SCR.DAT"), f.file("STAT_GLO.DAT")};
    EXPECT_EQ(fnEditPlayer(f.ctx, list, "Anna", "Bert").message,
              c.refused ? "No player is called Bert, but the name still holds a former player's "
                          "records (hi-scores and overall score): choose another name."
                        : "");
    if (c.refused) {
      EXPECT_EQ((std::vector<std::string>{f.file("STAT.DAT"), f.file("STAT_LOG.DAT"),
                                          f.file("STAT_SCR.DAT"), f.file("STAT_GLO.DAT")}),
                before);
      EXPECT_EQ(list.names, std::vector<std::string>{"Anna"});
    } else {
      EXPECT_EQ(keysOf(f, "0001"), std::vector<std::string>{"Bert"});
      EXPECT_TRUE(keysOf(f, "0003").empty());
      const TPlayerStats bert = fnReadPlayerStats(f.ctx, -1, 1, "Bert");
      EXPECT_EQ(bert.won + bert.lost, 1);
      EXPECT_EQ(bert.won, c.annaWins ? 1 : 0);
      if (c.annaWins) {
        EXPECT_EQ(fnReadOverallScore(f.ctx).scores, std::vector<int64_t>{60});
      }
    }
    const TOverallRanking r = fnReadOverallScore(f.ctx);
    EXPECT_EQ(std::set<std::string>(r.players.begin(), r.players.end()),
              std::set<std::string>(c.overall.begin(), c.overall.end()));
  }
}

TEST(ClearStatistics, FourCasesWithTheirLogLines) {
  struct Case {
    const char* name;
    int game;
    std::string player;
    bool allGames, allPlayers;
    std::vector<std::string> zeroed;  // "game player" records that read 0
    std::vector<std::string> log;     // the log lines kept
  };
  const std::vector<Case> cases{
      {"one game, one player", 1, "Anna", false, false, {"0001 Anna"},
       {"0001 Bert", "0003 Anna", "0003 Bert", "-1"}},
      {"all games, one player", -1, "Anna", true, false, {"0001 Anna", "0003 Anna"},
       {"0001 Bert", "0003 Bert", "-1"}},
      {"one game, all players", 3, "", false, true, {"0003 Anna", "0003 Bert"},
       {"0001 Anna", "0001 Bert", "-1"}},
      {"all games, all players", -1, "", true, true,
       {"0001 Anna", "0001 Bert", "0003 Anna", "0003 Bert"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StatsFixture f;
    for (int game : {1, 3})
      for (const char* p : {"Anna", "Bert"}) {
        f.select(game, p);
        f.finish(true, 10, 100);
      }
    f.put("STAT_LOG.DAT", f.file("STAT_LOG.DAT") + "garbled\r\n");
    fnClearStatistics(f.ctx, c.game, c.player, c.allGames, c.allPlayers);
    for (int game : {1, 3})
      for (const char* p : {"Anna", "Bert"}) {
        const std::string key = fnGameSection(game) + " " + p;
        const bool zero = std::find(c.zeroed.begin(), c.zeroed.end(), key) != c.zeroed.end();
        EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, game, p).won, zero ? 0 : 1) << key;
      }
    std::vector<std::string> kept;
    for (const std::string& l : lines(f.file("STAT_LOG.DAT")))
      kept.push_back(l == "garbled" ? "-1" : col(l, 26, 4) + " " + trimRight(col(l, 82, 30)));
    EXPECT_EQ(kept, c.log);
    if (c.allGames && c.allPlayers) {
      EXPECT_EQ(f.file("STAT.DAT"), Header);
    }
  }
}

TEST(ClearStatistics, OnePlayerWithoutALineGetsTheZeroRecord) {
  StatsFixture f;
  f.finish(true, 10, 100);
  fnClearStatistics(f.ctx, 1, "Carl", false, false);
  fnClearStatistics(f.ctx, 3, "Dora", false, false);
  EXPECT_EQ(keysOf(f, "0001"), (std::vector<std::string>{"Anna", "Carl"}));
  EXPECT_EQ(fnReadSectionLines(f.ctx, f.dir.data() / "STAT.DAT", "0003"),
            std::vector<std::string>{"Dora=" + fnZeroPlayerStatsRecord()});
  // All games for one player: a line in every game, none in Version.
  fnClearStatistics(f.ctx, -1, "Eve", true, false);
  EXPECT_EQ(keysOf(f, "0003"), (std::vector<std::string>{"Dora", "Eve"}));
  EXPECT_EQ(keysOf(f, "Version"), std::vector<std::string>{"Version"});
}

// A hand-edited player column ("  Bert", "Bert" and a tab) is read alike by
// the log window, by clearing and by renaming; a longer name is another
// player.
TEST(ClearStatistics, TheLogsPlayerColumnAsTheLogWindowReadsIt) {
  for (const bool renaming : {false, true}) {
    SCOPED_TRACE(renaming ? "rename" : "clear");
    StatsFixture f;
    f.select(1, "Bert");
    f.finish(true, 10, 100);
    const std::string line = lines(f.file("STAT_LOG.DAT"))[0];
    std::string log;
    for (const std::string name : {"  Bert", "Bert\t", "Bert", "Bertrand"})
      log += line.substr(0, 81) + padRight(name, 30) + line.substr(111) + "\r\n";
    f.put("STAT_LOG.DAT", log);
    ASSERT_EQ(fnFillLogGrid(f.ctx, "", "Bert").size(), 3u);
    if (renaming)
      EXPECT_EQ(fnRenamePlayer(f.ctx, "Bert", "Zed").message, "");
    else
      EXPECT_TRUE(fnClearStatistics(f.ctx, -1, "Bert", true, false));
    EXPECT_TRUE(fnFillLogGrid(f.ctx, "", "Bert").empty());
    EXPECT_EQ(fnFillLogGrid(f.ctx, "", "Zed").size(), renaming ? 3u : 0u);
    EXPECT_EQ(fnFillLogGrid(f.ctx, "", "Bertrand").size(), 1u);
  }
}

struct CustomGames : StatsFixture {
  CustomGames() {
    test::writeCustomGamesDat(dir.path(), {{8000, "My Klondike", 1, "0030011"},
                                           {8001, "Other", 3, "0030011"}});
    IniFile cfg(dir.data() / "CFG.DAT");
    for (int n = 0; n < 5; ++n)
      cfg.WriteString(SectionFavouriteGames, fnFavouriteGameKey(n),
                      n == 2 ? "My Klondike" : "Fav " + std::to_string(n));
    select(8000, "Anna");
    finish(true, 60, 100);
    finish(false, 10, 100);
    select(8001, "Anna");
    finish(true, 30, 100);
    select(1, "Anna");
    finish(true, 30, 100);
  }
};

TEST(DeleteGame, RemovesBlockFavouriteStatisticsAndHiScores) {
  CustomGames f;
  std::vector<std::string> rows;
  fnLoadHiScores(f.ctx, 8000, "01", rows);
  ASSERT_EQ(rows[0].substr(0, 6), "000060");  // seeded from the base game's 52 cards
  f.ui.answers = {false};
  EXPECT_FALSE(fnDeleteGame(f.ctx, 8000, 1, "My Klondike"));
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 8000, "Anna").won, 1);

  EXPECT_TRUE(fnDeleteGame(f.ctx, 8000, 1, "My Klondike"));
  EXPECT_EQ(f.ui.questions.back(),
            "Are you sure you want to delete this customized game\rMy Klondike?\rNote: also "
            "statistics of this game will be deleted.");
  const std::vector<std::string> cust = lines(f.file("GAM_CUST.DAT"));
  ASSERT_EQ(cust.size(), 31u);
  EXPECT_EQ(cust[1].substr(0, 9), "8001Other");
  IniFile cfg(f.dir.data() / "CFG.DAT");
  std::vector<std::string> favs;
  for (int n = 0; n < 6; ++n) favs.push_back(cfg.ReadString(SectionFavouriteGames, fnFavouriteGameKey(n), ""));
  EXPECT_EQ(favs, (std::vector<std::string>{"Fav 0", "Fav 1", "Fav 3", "Fav 4", "", ""}));
  EXPECT_EQ(f.file("CFG.DAT").find("Game004"), std::string::npos) << "no key beyond the list";
  const TPlayerStats s = fnReadPlayerStats(f.ctx, -1, 8000, "Anna");
  EXPECT_EQ(s.won + s.lost + s.score, 0);
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 8001, "Anna").won, 1);
  fnReadSectionKeys(f.ctx, f.dir.data() / "STAT_SCR.DAT", "8000", fnHiScoreKeys("01"), {}, rows);
  for (const std::string& r : rows) EXPECT_EQ(r, fnEmptyHiScoreRow());
  for (const std::string& l : lines(f.file("STAT_LOG.DAT"))) EXPECT_NE(col(l, 26, 4), "8000");
  EXPECT_EQ(fnGetStateField(f.ctx, SessionGamesWon), "0000");
  EXPECT_EQ(fnGetStateField(f.ctx, CurrentGameId), "0001");
}

TEST(DeleteGame, TheGameBeingPlayed) {
  CustomGames f;
  f.select(8001, "Anna");
  f.ctx.Main.GameInProgress = 1;
  EXPECT_TRUE(fnDeleteGame(f.ctx, 8001, 1, "Other"));
  EXPECT_EQ(f.ui.questions.back(),
            "Now you are playing Other.\rAre you sure you want to delete this game?\rNote: also "
            "statistics of this game will be deleted.");
  EXPECT_EQ(fnGetStateField(f.ctx, CurrentGameId), "-1");
  EXPECT_EQ(f.ctx.Main.GameInProgress, 0);
  EXPECT_EQ(lines(f.file("GAM_CUST.DAT")).size(), 31u);
  const TPlayerStats s = fnReadPlayerStats(f.ctx, -1, 8001, "Anna");
  EXPECT_EQ(s.won + s.lost, 0);
  for (const std::string& l : lines(f.file("STAT_LOG.DAT"))) EXPECT_NE(col(l, 26, 4), "8001");
}

// A message box up: what the files hold then is what a kill, or the power
// going, while it is up would leave.
struct FilesAtMessages : test::RecordingUi {
  std::function<std::vector<std::string>()> files;
  std::vector<std::vector<std::string>> seen;
  void info(const std::string& t) override {
    seen.push_back(files());
    RecordingUi::info(t);
  }
  void warning(const std::string& t) override {
    seen.push_back(files());
    RecordingUi::warning(t);
  }
};

// The five files a deletion of My Klondike takes, as they stand before it
// and after it, made whole, with the write steps it took.
struct Deletion {
  static inline const std::vector<std::string> names{"GAM_CUST.DAT", "CFG.DAT", "STAT.DAT",
                                                     "STAT_LOG.DAT", "STAT_SCR.DAT"};
  static std::vector<std::string> files(const CustomGames& f) {
    std::vector<std::string> out;
    for (const std::string& n : names) out.push_back(f.file(n));
    return out;
  }
  Deletion() {
    CustomGames f;
    before = files(f);
    setWriteFault(WriteFault::None, 0);
    EXPECT_TRUE(fnDeleteGame(f.ctx, 8000, 1, "My Klondike"));
    steps = writeStepsTaken();
    after = files(f);
  }
  // The files `cut` a deletion cut short left: the game went whole, or its
  // block, which goes last, still stands and deleting again completes it.
  void expectDoneOrToBeDoneAgain(CustomGames& f, const std::vector<std::string>& cut) const {
    if (cut[0] == after[0]) {
      EXPECT_EQ(cut, after);
      return;
    }
    EXPECT_EQ(cut[0], before[0]);
    EXPECT_TRUE(fnDeleteGame(f.ctx, 8000, 1, "My Klondike"));
    EXPECT_EQ(files(f), after);
  }
  std::vector<std::string> before, after;
  int steps = 0;
};

// Deleting a customised game is all or nothing. A write step that fails
// (each one in turn, as on a full disk) leaves every file as it was, so the
// game keeps all it recorded, with one message naming the file, told once
// the files are put back; a crash or the power going part-way never leaves
// the game's id free with its statistics still there, and deleting again
// completes the work. A file that cannot be read or written stops the
// deletion before the first change, with one message naming it.
TEST(DeleteGame, AllOrNothing) {
  const Deletion whole;
  const std::vector<std::string>& names = Deletion::names;
  const std::vector<std::string>& before = whole.before;
  const std::vector<std::string>& after = whole.after;
  const auto files = &Deletion::files;
  const auto messages = [](const test::RecordingUi& ui) {
    std::vector<std::string> all = ui.infos;
    all.insert(all.end(), ui.warnings.begin(), ui.warnings.end());
    return all;
  };
  for (const WriteFault kind : {WriteFault::Fail, WriteFault::Stop, WriteFault::PowerLoss})
    for (int n = 1; n <= whole.steps; ++n) {
      SCOPED_TRACE("fault " + std::to_string(static_cast<int>(kind)) + " at step " +
                   std::to_string(n) + " of " + std::to_string(whole.steps));
      CustomGames f;
      FilesAtMessages ui;
      ui.files = [&] { return files(f); };
      f.ctx.svc.ui = &ui;
      setWriteFault(kind, n);
      const bool deleted = fnDeleteGame(f.ctx, 8000, 1, "My Klondike");
      setWriteFault(WriteFault::None, 0);
      const std::vector<std::string> cut = files(f);
      for (const std::vector<std::string>& seen : ui.seen) EXPECT_EQ(seen, cut);
      if (kind != WriteFault::Fail) {
        whole.expectDoneOrToBeDoneAgain(f, cut);
        continue;
      }
      EXPECT_EQ(cut, deleted ? after : before);
      if (deleted) {
        EXPECT_TRUE(messages(ui).empty());
        continue;
      }
      ASSERT_EQ(messages(ui).size(), 1u);
      EXPECT_NE(messages(ui)[0].find(f.dir.data().string()), std::string::npos) << messages(ui)[0];
      EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 8000, "Anna").won, 1);
    }

  for (const std::string& bad : names) {
    SCOPED_TRACE(bad);
    CustomGames f;
    std::filesystem::remove(f.dir.data() / bad);
    std::filesystem::create_directory(f.dir.data() / bad);
    const auto others = [&] {
      std::vector<std::string> out;
      for (const std::string& n : names)
        if (n != bad) out.push_back(f.file(n));
      return out;
    };
    const std::vector<std::string> kept = others();
    EXPECT_FALSE(fnDeleteGame(f.ctx, 8000, 1, "My Klondike"));
    ASSERT_EQ(messages(f.ui).size(), 1u);
    EXPECT_NE(messages(f.ui)[0].find((f.dir.data() / bad).string()), std::string::npos)
        << messages(f.ui)[0];
    EXPECT_EQ(others(), kept);
  }
}

// A put-back that fails as well (a second write step failing, each one
// after the first in turn) is told, naming the file, after the failure
// that stopped the deletion. Put back last step first, the files then
// stand as a deletion cut short at that file leaves them: the game's block
// stands and deleting again completes the work, or the game went whole.
TEST(DeleteGame, APutBackThatFailsIsToldAndDeletingAgainCompletes) {
  const Deletion whole;
  const std::vector<std::string>& before = whole.before;
  const auto files = &Deletion::files;
  int toldPutBacks = 0;
  for (int n = 1; n <= whole.steps; ++n) {
    int taken = 0;
    {
      CustomGames f;
      setWriteFault(WriteFault::Fail, n);
      const bool deleted = fnDeleteGame(f.ctx, 8000, 1, "My Klondike");
      taken = writeStepsTaken();
      setWriteFault(WriteFault::None, 0);
      if (deleted) continue;
    }
    for (int m = n + 1; m <= taken; ++m) {
      SCOPED_TRACE("failing at steps " + std::to_string(n) + " and " + std::to_string(m));
      CustomGames f;
      setWriteFault(WriteFault::Fail, n, m);
      EXPECT_FALSE(fnDeleteGame(f.ctx, 8000, 1, "My Klondike"));
      setWriteFault(WriteFault::None, 0);
      const std::vector<std::string> cut = files(f);
      if (cut != before) {
        ASSERT_EQ(f.ui.warnings.size() + f.ui.infos.size(), 2u);
        const std::string& told = f.ui.warnings.back();
        EXPECT_NE(told.find("could not be put back"), std::string::npos) << told;
        EXPECT_NE(told.find(f.dir.data().string()), std::string::npos) << told;
        ++toldPutBacks;
      }
      whole.expectDoneOrToBeDoneAgain(f, cut);
    }
  }
  EXPECT_GT(toldPutBacks, 0);
}

}  // namespace
}  // namespace pz
