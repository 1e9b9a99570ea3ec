// The pzstats tool, run as a program on a program directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/instance_lock.h"
#include "foundation/settings.h"
#include "stats/log_view.h"
#include "stats/maintenance.h"
#include "stats/overall_score.h"
#include "stats/player_stats.h"
#include "stats/players.h"
#include "stats_fixture.h"

#ifdef PZSTATS_TOOL

namespace pz {
namespace {

namespace fs = std::filesystem;

struct Tool : test::StatsFixture {
  // The exit status; what the tool said on stderr goes to `said`.
  int run(const std::string& args, std::string* said = nullptr) const {
    return runTool(PZSTATS_TOOL, args, said);
  }
  // The same for any build of the tool, with `before` put in front of the
  // command (variables, a wrapper). A tool that hangs is stopped after 20
  // seconds: status 124.
  int runTool(const std::string& tool, const std::string& args, std::string* said,
              const std::string& before = "") const {
    const fs::path err = dir.path() / "stderr.txt";
    const std::string cmd = before + " timeout 20 " + tool + " " + args + " >/dev/null 2>'" +
                            err.string() + "'";
    const int status = std::system(cmd.c_str());
    if (said) *said = dir.read("stderr.txt");
    fs::remove(err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string dirArg() const { return "'" + dir.path().string() + "'"; }
  // Every file and folder below DATA (the lock file aside) with its bytes
  // (a file of gigabytes by its size); what is neither (a pipe, a device)
  // only by its kind.
  std::map<std::string, std::string> data() const {
    constexpr std::uintmax_t Giga = std::uintmax_t{1} << 30;
    std::map<std::string, std::string> all;
    if (!fs::exists(dir.data())) return all;
    all["DATA"] = "<folder>";
    for (const auto& e : fs::recursive_directory_iterator(dir.data())) {
      const std::string name = fs::relative(e.path(), dir.path()).string();
      if (e.path().filename() == "PARVENZA.LCK") continue;
      all[name] = e.is_symlink()          ? "<link to " + fs::read_symlink(e.path()).string() + ">"
                  : e.is_directory()      ? "<folder>"
                  : !e.is_regular_file()  ? "<special>"
                  : e.file_size() > Giga ? "<" + std::to_string(e.file_size()) + " bytes>"
                                          : dir.read(name);
    }
    return all;
  }
};

using test::OddFile;
using test::OddFiles;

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
        "rename DIR Anna 'B[b'", "clear DIR x1 all", "bogus DIR",
        "record DIR 1 '\xCE\xA9mega' won 1 1 1", "record DIR 1 'Jos\xE9' won 1 1 1"}) {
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

// rename onto a name that holds recorded games (here Bob, recorded outside
// the players list) is refused, whether the renamed player has games or
// none, and changes nothing; so it is after clearing every statistic, when
// Ann keeps her hi-score row and overall score and Bob has played since. A
// listed name is refused as taken; a name no list holds, as still holding a
// former player's records. A rename cut short at any write step (a full
// disk, a crash, the power gone), with a settings file or none at the
// start, is completed by running the tool again: the files equal those of a
// rename never cut short. A write that failed and was put back leaves every
// file as it was, a settings file that was missing missing again.
TEST(PzstatsRename, TakenNamesAndRenamesCutShort) {
  const std::vector<std::string> names{"CFG.DAT", "STAT.DAT", "STAT_LOG.DAT", "STAT_SCR.DAT",
                                       "STAT_GLO.DAT"};
  const auto files = [&](const Tool& t) {
    std::vector<std::string> out;
    for (const std::string& n : names)
      out.push_back(fs::exists(t.dir.data() / n) ? t.file(n) : "<missing>");
    return out;
  };
  // Ann and "Player 2" listed, Ann playing; Bob and Ann have won a game.
  std::vector<std::string> before;
  {
    Tool t;
    TPlayerList list;
    for (const char* n : {"Ann", "Player 2"}) fnAddPlayer(list, n);
    fnSaveUsers(t.ctx, list, "Ann");
    ASSERT_EQ(t.run("record " + t.dirArg() + " 1 Bob won 50 100 0000000000001"), 0);
    ASSERT_EQ(t.run("record " + t.dirArg() + " 1 Ann won 60 90 0000000000002"), 0);
    before = files(t);
  }
  const auto scene = [&](Tool& t) {
    for (std::size_t i = 0; i < names.size(); ++i) t.put(names[i], before[i]);
  };
  const auto refused = [&](Tool& t, const std::string& who, const std::string& to,
                           const std::string& why) {
    const std::vector<std::string> unchanged = files(t);
    std::string said;
    EXPECT_EQ(t.run("rename " + t.dirArg() + " " + who + " " + to, &said), 2);
    EXPECT_NE(said.find(why), std::string::npos) << said;
    EXPECT_EQ(files(t), unchanged);
  };
  const std::string bobsRecords =
      "No player is called Bob, but the name still holds a former player's records (statistics, "
      "games log, hi-scores and overall score): choose another name.";
  for (const char* who : {"'Player 2'", "Ann"}) {
    SCOPED_TRACE(who);
    Tool t;
    scene(t);
    refused(t, who, "Bob", bobsRecords);
  }
  {
    SCOPED_TRACE("after clearing everything");
    Tool t;
    scene(t);
    ASSERT_EQ(t.run("clear " + t.dirArg() + " all all"), 0);
    ASSERT_EQ(t.run("record " + t.dirArg() + " 1 Bob won 52 100 0000000000003"), 0);
    refused(t, "Ann", "Bob", bobsRecords);
    refused(t, "Ann", "'Player 2'", "This player name already exists.");
    EXPECT_EQ(fnReadOverallScore(t.ctx).scores, (std::vector<int64_t>{60, 52}));
  }

  for (const bool settings : {true, false}) {
    const auto start = [&](Tool& t) {
      scene(t);
      if (!settings) fs::remove(t.dir.data() / "CFG.DAT");
    };
    Tool clean;
    start(clean);
    ASSERT_EQ(clean.run("rename " + clean.dirArg() + " Ann Cleo"), 0);
    const std::vector<std::string> after = files(clean);
    EXPECT_EQ(fnReadPlayerStats(clean.ctx, -1, 1, "Cleo").won, 1);
    // The same rename, counted, then cut short.
    Tool counted;
    start(counted);
    const std::vector<std::string> old = files(counted);
    setWriteFault(WriteFault::None, 0);
    ASSERT_TRUE(fnRenamePlayer(counted.ctx, "Ann", "Cleo").ok());
    const int steps = writeStepsTaken();
    EXPECT_EQ(files(counted), after);
    for (const WriteFault kind : {WriteFault::Fail, WriteFault::Stop, WriteFault::PowerLoss})
      for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE(std::string(settings ? "" : "no settings file, ") + "fault " +
                     std::to_string(static_cast<int>(kind)) + " at step " + std::to_string(n) +
                     " of " + std::to_string(steps));
        Tool t;
        start(t);
        setWriteFault(kind, n);
        const TRenameOutcome cut = fnRenamePlayer(t.ctx, "Ann", "Cleo");
        setWriteFault(WriteFault::None, 0);
        if (kind == WriteFault::Fail && !cut.ok()) {
          EXPECT_EQ(files(t), old) << cut.message;
        }
        // Done in spite of the fault (a folder's flush that failed): Cleo is
        // then taken, by Ann.
        const bool done = files(t) == after;
        EXPECT_EQ(t.run("rename " + t.dirArg() + " Ann Cleo"), done ? 2 : 0);
        EXPECT_EQ(files(t), after);
      }
  }
}

// A rename cut short by a crash (at any write step) is finished before
// "record" or "clear" does its own work, so that nothing is recorded or
// cleared under a name half renamed: a game recorded for Ann afterwards is
// a new Ann's, and clearing Cleo clears what Ann had recorded, log row and
// all. Cut before the rename's intent stood, Ann is as she was.
TEST(PzstatsRename, RecordAndClearFinishARenameCutShortFirst) {
  const auto scene = [](Tool& t) {
    TPlayerList list;
    for (const char* n : {"Ann", "Player 2"}) fnAddPlayer(list, n);
    fnSaveUsers(t.ctx, list, "Ann");
    ASSERT_EQ(t.run("record " + t.dirArg() + " 1 Ann won 60 90 0000000000002"), 0);
  };
  int steps = 0;
  {
    Tool t;
    scene(t);
    setWriteFault(WriteFault::None, 0);
    ASSERT_TRUE(fnRenamePlayer(t.ctx, "Ann", "Cleo").ok());
    steps = writeStepsTaken();
  }
  for (const bool recording : {true, false})
    for (int n = 1; n <= steps; ++n) {
      SCOPED_TRACE(std::string(recording ? "record" : "clear") + ", crash at step " +
                   std::to_string(n) + " of " + std::to_string(steps));
      Tool t;
      scene(t);
      setWriteFault(WriteFault::Stop, n);
      fnRenamePlayer(t.ctx, "Ann", "Cleo");
      setWriteFault(WriteFault::None, 0);
      EXPECT_EQ(t.run(recording ? "record " + t.dirArg() + " 1 Ann won 30 100 0000000000003"
                                : "clear " + t.dirArg() + " 1 Cleo"),
                0);
      const bool renamed = fnReadUsers(t.ctx) == std::vector<std::string>{"Cleo", "Player 2"};
      if (!renamed) {
        EXPECT_EQ(fnReadUsers(t.ctx), (std::vector<std::string>{"Ann", "Player 2"}));
      }
      const std::string log = t.file("STAT_LOG.DAT");
      if (recording) {
        EXPECT_EQ(fnReadPlayerStats(t.ctx, -1, 1, "Cleo").won, renamed ? 1 : 0);
        EXPECT_EQ(fnReadPlayerStats(t.ctx, -1, 1, "Ann").won, renamed ? 1 : 2);
        EXPECT_EQ(log.find("Cleo") != std::string::npos, renamed) << log;
      } else {
        EXPECT_EQ(fnReadPlayerStats(t.ctx, -1, 1, "Cleo").won, 0);
        EXPECT_EQ(fnReadPlayerStats(t.ctx, -1, 1, "Ann").won, renamed ? 0 : 1);
        EXPECT_EQ(log.empty(), renamed) << log;
      }
    }
}

// Player 1 (playing) and Player 2 listed, Player 1's FreeCell games
// recorded by the tool ("won 60 100 1" and the like); then the rename of
// Player 1 to Bob stops, as in a crash, right after it carried STAT.DAT.
::testing::AssertionResult cutAfterStatDat(Tool& t, const std::vector<std::string>& games) {
  TPlayerList list;
  for (const char* n : {"Player 1", "Player 2"}) fnAddPlayer(list, n);
  fnSaveUsers(t.ctx, list, "Player 1");
  for (const std::string& g : games)
    if (t.run("record " + t.dirArg() + " 0 'Player 1' " + g) != 0)
      return ::testing::AssertionFailure() << "not recorded: " << g;
  const auto scene = t.data();
  for (int n = 1; n <= 40; ++n) {
    for (const auto& [name, bytes] : scene)
      if (name != "DATA") t.dir.write(name, bytes);
    setWriteFault(WriteFault::Stop, n);
    fnRenamePlayer(t.ctx, "Player 1", "Bob");
    setWriteFault(WriteFault::None, 0);
    if (t.file("STAT.DAT").find("Bob=") != std::string::npos &&
        t.file("STAT_LOG.DAT").find("Bob") == std::string::npos)
      return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no crash leaves STAT.DAT alone carried";
}

std::string totals(const TPlayerStats& s) {
  return "won " + std::to_string(s.won) + ", lost " + std::to_string(s.lost) + ", longest " +
         std::to_string(s.longestWinning) + "/" + std::to_string(s.longestLosing) + ", current " +
         std::to_string(s.currentWinning) + "/" + std::to_string(s.currentLosing) + ", score " +
         std::to_string(s.score);
}

int logRows(const Tool& t, const std::string& player) {
  int rows = 0;
  for (const std::string& l : splitLines(t.file("STAT_LOG.DAT")))
    if (col(l, 26, 4) == "0000" && trimRight(col(l, 82, 30)) == player) ++rows;
  return rows;
}

// A game recorded under the old name while the rename stood cut short, as
// an earlier build recorded it (its game over did not finish the rename
// first), is joined into the new name's totals when "record" finishes the
// rename, the old name's games counting as the later ones: the new name's
// totals count its games-log rows, and nothing stays under the old name.
TEST(PzstatsRename, AFinishJoinsTotalsRecordedUnderTheOldNameIntoTheNewOnes) {
  struct EarlierBuild : StatsRecorder {
    bool mayRecord(GameContext&) override { return true; }
  };
  struct Case {
    std::vector<std::string> games;  // before the rename
    bool wonAfter;                   // the game recorded under the old name
    int scoreAfter;
    std::string bob;
  };
  const Case cases[] = {
      {{"won 60 100 1"}, false, -52, "won 1, lost 1, longest 1/1, current 0/1, score 8"},
      {{"won 60 100 1", "won 40 100 2"}, true, 30,
       "won 3, lost 0, longest 3/0, current 3/0, score 130"},
      {{"won 60 100 1", "lost -52 100 2"}, false, -10,
       "won 1, lost 2, longest 1/2, current 0/2, score -2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bob);
    Tool t;
    ASSERT_TRUE(cutAfterStatDat(t, c.games));
    EarlierBuild earlier;
    t.eng.stats = &earlier;
    t.select(0, "Player 1");
    t.finish(c.wonAfter, c.scoreAfter, 100);
    ASSERT_NE(t.file("STAT.DAT").find("Player 1="), std::string::npos);
    ASSERT_NE(t.file("STAT.DAT").find("Bob="), std::string::npos);
    EXPECT_EQ(t.run("record " + t.dirArg() + " 0 'Player 2' won 10 100 3"), 0);
    const TPlayerStats bob = fnReadPlayerStats(t.ctx, -1, 0, "Bob");
    EXPECT_EQ(totals(bob), c.bob);
    EXPECT_EQ(bob.won + bob.lost, logRows(t, "Bob"));
    for (const char* f : {"STAT.DAT", "STAT_LOG.DAT", "STAT_SCR.DAT", "STAT_GLO.DAT"})
      EXPECT_EQ(t.file(f).find("Player 1"), std::string::npos) << f;
  }
}

// While the rename cannot be finished (the settings file may not be
// written) nothing records or clears: game over, the clear-statistics
// dialog's choice, deleting a player, renaming one, and the tool's record
// and clear each refuse, telling that the rename could not be finished,
// why, and what was not done; no file changes.
TEST(PzstatsRename, NothingRecordsOrClearsWhileARenameCannotBeFinished) {
  // What is told, and the tool's exit status (0 in the program).
  struct Told {
    std::string text;
    int status = 0;
  };
  struct Case {
    const char* what;
    std::function<Told(Tool&)> run;
    const char* notDone;  // "" for the bare reason
  };
  const auto tool = [](const std::string& command, const std::string& args) {
    return [=](Tool& t) {
      Told told;
      told.status = t.run(command + " " + t.dirArg() + " " + args, &told.text);
      return told;
    };
  };
  const Case cases[] = {
      {"game over",
       [](Tool& t) {
         t.select(0, "Player 1");
         t.finish(false, 0, 100);
         return Told{t.ui.warnings.empty() ? "" : t.ui.warnings.back()};
       },
       "This game is not recorded."},
      {"clear statistics",
       [](Tool& t) {
         EXPECT_FALSE(fnClearStatisticsChoice(t.ctx, 1, "Player 1", 0, "[All games]"));
         return Told{t.ui.infos.empty() ? "" : t.ui.infos.back()};
       },
       "No statistics were cleared."},
      {"delete player",
       [](Tool& t) {
         TPlayerList list = fnOpenPlayerList(t.ctx);
         EXPECT_FALSE(fnDeletePlayer(t.ctx, list, "Player 2"));
         EXPECT_EQ(list.names, (std::vector<std::string>{"Player 1", "Player 2"}));
         return Told{t.ui.infos.empty() ? "" : t.ui.infos.back()};
       },
       "The player was not deleted."},
      {"rename player",
       [](Tool& t) {
         TPlayerList list = fnOpenPlayerList(t.ctx);
         return Told{fnEditPlayer(t.ctx, list, "Player 2", "Pia").message};
       },
       ""},
      {"pzstats record", tool("record", "0 'Player 1' lost 0 100 5"), "The game was not recorded."},
      {"pzstats clear", tool("clear", "0 'Player 1'"), "No statistics were cleared."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tool t;
    ASSERT_TRUE(cutAfterStatDat(t, {"won 60 100 1"}));
    const fs::path cfg = t.dir.data() / "CFG.DAT";
    const auto before = t.data();
    test::ReadOnlyFile readOnly(cfg);
    if (!readOnly.mounted()) GTEST_SKIP() << "mounting needs root and mount namespaces";
    const Told told = c.run(t);
    const std::string why = "Renaming the player Player 1 to Bob could not be finished.\rWrite "
                            "error on file " + cfg.string() + ": the disk is read-only.";
    if (told.status != 0) {
      EXPECT_EQ(told.status, 1);
      std::string lines = why;
      std::replace(lines.begin(), lines.end(), '\r', '\n');
      EXPECT_NE(told.text.find("pzstats: " + lines + "\n" + c.notDone + "\n"),
                std::string::npos)
          << told.text;
    } else {
      EXPECT_EQ(told.text, why + (*c.notDone ? "\r" + std::string(c.notDone) : ""));
    }
    EXPECT_EQ(t.data(), before);
  }
}

// A name is UTF-8 on the command line and Latin-1 in the files.
TEST(Pzstats, NamesAreKeptAsLatin1) {
  Tool t;
  EXPECT_EQ(t.run("record " + t.dirArg() + " 1 'Jos\xC3\xA9' won 60 100 4711"), 0);
  EXPECT_EQ(fnReadPlayerStats(t.ctx, -1, 1, "Jos\xE9").won, 1);
  std::string said;
  EXPECT_EQ(t.run("show " + t.dirArg() + " 1 '\xCE\xA9mega'", &said), 2);
  EXPECT_NE(said.find("Western European"), std::string::npos) << said;
}

// "show" reads only: whatever DATA holds (nothing at all, a table never
// filled, an overall score that fails its check, a STAT.DAT that is a pipe
// or a device) stays as it was; what cannot be read is named.
TEST(Pzstats, ShowChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(Tool&)> prepare;
    int status;
    std::string says;
  };
  const auto recorded = [](Tool& t) {
    ASSERT_EQ(t.run("record " + t.dirArg() + " 0 Anna won 60 100 4711"), 0);
  };
  const auto odd = [&](const OddFile& o) {
    return [&recorded, &o](Tool& t) {
      recorded(t);
      o.make(t.dir.data() / "STAT.DAT");
    };
  };
  const Case cases[] = {
      {"no DATA folder", [](Tool& t) { fs::remove_all(t.dir.data()); }, 0, ""},
      {"no statistics files", [](Tool&) {}, 0, ""},
      {"recorded games, a spoiled overall score",
       [](Tool& t) {
         ASSERT_EQ(t.run("record " + t.dirArg() + " 1 Anna won 60 100 4711"), 0);
         std::string glo = t.file("STAT_GLO.DAT");
         char& c = glo[glo.find("T01=") + 6];
         c = c == 'r' ? 's' : 'r';  // any change fails the check
         t.put("STAT_GLO.DAT", glo);
       },
       1, ""},
      {"GAMES.DAT empty", [](Tool& t) { t.dir.write("GAMES.DAT", ""); }, 1,
       "GAMES.DAT holds no games: it is empty or damaged.\nReinstall the program"},
      {"GAMES.DAT a pipe", [](Tool& t) { OddFiles[1].make(t.dir.path() / "GAMES.DAT"); }, 1,
       "GAMES.DAT: it is a pipe, not a file."},
      {"STAT.DAT a pipe", odd(OddFiles[1]), 1, "STAT.DAT: it is a pipe, not a file."},
      {"STAT.DAT a device", odd(OddFiles[2]), 1,
       "STAT.DAT: it is a device, not a file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tool t;
    c.prepare(t);
    const auto before = t.data();
    std::string said;
    EXPECT_EQ(t.runTool(PZSTATS_TOOL, "show " + t.dirArg() + " 0 Anna", &said), c.status) << said;
    EXPECT_EQ(t.data(), before);
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
}

// A file that cannot be written (a folder, a pipe, a device in its place)
// stops "record" before anything changes, at once: it is named with why,
// and the tool fails.
TEST(Pzstats, RecordRefusesAFileItCannotWrite) {
  for (const OddFile& odd : OddFiles) {
    for (const char* name : {"STAT.DAT", "STAT_SCR.DAT", "STAT_GLO.DAT", "STAT_LOG.DAT"}) {
      SCOPED_TRACE(std::string(name) + " a " + odd.kind);
      Tool t;
      ASSERT_EQ(t.run("record " + t.dirArg() + " 1 Anna won 60 100 4711"), 0);
      odd.make(t.dir.data() / name);
      const auto before = t.data();
      std::string said;
      EXPECT_EQ(t.run("record " + t.dirArg() + " 1 Anna won 70 90 4712", &said), 1);
      EXPECT_NE(said.find("Write error on file " + (t.dir.data() / name).string()),
                std::string::npos)
          << said;
      EXPECT_NE(said.find(std::string(odd.why) + ". Nothing was changed."), std::string::npos)
          << said;
      EXPECT_EQ(t.data(), before);
    }
  }
}

// A customised games file that cannot be read (no right to read it, a
// folder, a pipe or a device in its place) is told, with why, when a
// command names a customised game: not taken for an unknown game. Nothing
// changes.
TEST(Pzstats, ACustomisedGamesFileItCannotReadIsTold) {
  struct Kind {
    std::string what, why;
    std::function<void(const fs::path&)> make;
    std::string before;  // put in front of the tool's command
  };
  std::vector<Kind> kinds{
      {"file without the right to read it", "access is denied",
       [](const fs::path& f) { fs::permissions(f, fs::perms::none); },
       // The tool as a user without root's rights over files runs it.
       "setpriv --bounding-set=-dac_override,-dac_read_search"}};
  for (const OddFile& odd : OddFiles)
    kinds.push_back({odd.kind, odd.why, [&odd](const fs::path& f) { odd.make(f); }, ""});
  // Far larger than any (zeros that take no disk): refused by its size,
  // the tool given far less memory than the file's size.
  kinds.push_back({"file of 4 GB", "it is too large to be a customised games file (4294967296 bytes)",
                   [](const fs::path& f) { fs::resize_file(f, int64_t{4} << 30); },
                   "ulimit -v 262144;"});
  for (const Kind& kind : kinds) {
    for (const char* command : {"show DIR 8000 Anna", "record DIR 8000 Anna won 70 90 4712"}) {
      SCOPED_TRACE(std::string(command) + ", GAM_CUST.DAT a " + kind.what);
      Tool t;
      test::writeCustomGamesDat(t.dir.path(), {{8000, "Slow", 1, "0010011"}});
      ASSERT_EQ(t.run("record " + t.dirArg() + " 8000 Anna won 60 100 4711"), 0);
      const fs::path file = t.dir.data() / "GAM_CUST.DAT";
      kind.make(file);
      const auto before = t.data();
      std::string args = command, said;
      args.replace(args.find("DIR"), 3, t.dirArg());
      EXPECT_EQ(t.runTool(PZSTATS_TOOL, args, &said, kind.before), 1);
      EXPECT_NE(said.find("Cannot open file " + file.string() + ": " + kind.why + "."),
                std::string::npos)
          << said;
      EXPECT_EQ(t.data(), before);
    }
  }
}

// A statistics file, or the settings file, far larger than any of its kind
// (4 GB of zeros that take no disk) costs the tool neither memory nor
// time: run with far less memory than the file's size, each command that
// would read the file or change it refuses at once with one message naming
// the file and that it is too large, and changes nothing; a command that
// has no need of the file goes on. The file stays as it was.
TEST(Pzstats, AFileFarTooLargeIsRefusedByItsSize) {
  const std::string record = "record DIR 1 Anna won 70 90 4712", show = "show DIR 1 Anna",
                    rename = "rename DIR Anna Bea", clear = "clear DIR 1 Anna",
                    clearAll = "clear DIR all all";
  const struct {
    const char* file;
    std::vector<std::string> refusing, goingOn;
  } cases[] = {
      {"STAT.DAT", {record, show, rename, clear, clearAll}, {}},
      {"STAT_SCR.DAT", {record, show, rename}, {clear, clearAll}},
      {"STAT_GLO.DAT", {record, show, rename}, {clear, clearAll}},
      {"STAT_LOG.DAT", {record, rename, clear, clearAll}, {show}},
      {"CFG.DAT", {rename}, {record, show, clear, clearAll}},
  };
  constexpr int64_t size = int64_t{4} << 30;
  for (const auto& c : cases) {
    const std::string kind = std::string(c.file) == "CFG.DAT" ? "a settings file"
                                                              : "a statistics file";
    const auto runs = [&](const std::string& command, bool refused) {
      SCOPED_TRACE(std::string(c.file) + " of 4 GB, " + command);
      Tool t;
      TPlayerList list;
      fnAddPlayer(list, "Anna");
      fnSaveUsers(t.ctx, list, "Anna");
      ASSERT_EQ(t.run("record " + t.dirArg() + " 1 Anna won 60 100 4711"), 0);
      const fs::path big = t.dir.data() / c.file;
      fs::resize_file(big, size);
      const std::optional<FileStamp> stamp = fileStamp(big);
      const auto before = t.data();
      std::string args = command, said;
      args.replace(args.find("DIR"), 3, t.dirArg());
      const int status = t.runTool(PZSTATS_TOOL, args, &said, "ulimit -v 262144;");
      EXPECT_EQ(fileStamp(big), stamp);
      if (!refused) {
        EXPECT_EQ(status, 0) << said;
        EXPECT_EQ(said, "");
        return;
      }
      EXPECT_EQ(status, 1);
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_NE(said.find("Cannot open file " + big.string() + ": it is too large to be " + kind +
                          " (4294967296 bytes)."),
                std::string::npos)
          << said;
      EXPECT_EQ(t.data(), before);
    };
    for (const std::string& command : c.refusing) runs(command, true);
    for (const std::string& command : c.goingOn) runs(command, false);
  }
}

#ifdef PZSTATS_FAULTS_TOOL

// What a recorded game of Klondike leaves for Anna, its dates aside: the
// games-log lines, her totals, her hi-score rows and her overall score.
std::string recordedGames(Tool& t) {
  const std::string log = t.file("STAT_LOG.DAT"), scores = t.file("STAT_SCR.DAT");
  const auto count = [](const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  };
  const TPlayerStats s = fnReadPlayerStats(t.ctx, -1, 1, "Anna");
  std::string out = "log lines " + std::to_string(count(log, "\r\n")) + ", won " +
                    std::to_string(s.won) + ", score " + std::to_string(s.score) +
                    ", hi-score rows " + std::to_string(count(scores, "Anna")) + ", overall";
  const TOverallRanking overall = fnReadOverallScore(t.ctx);
  for (std::size_t i = 0; i < overall.players.size(); ++i)
    out += " " + overall.players[i] + "=" + std::to_string(overall.scores[i]);
  return out;
}

// Every write step of "record" failing in turn, as on a full disk, after
// the check before the first change passed: the tool fails and names the
// file and why, or it succeeds and the game is recorded whole.
TEST(Pzstats, RecordTellsAWriteThatFails) {
  const std::string first = " 1 Anna won 60 100 4711", second = " 1 Anna won 70 90 4712";
  Tool clean;
  ASSERT_EQ(clean.run("record " + clean.dirArg() + first), 0);
  std::string said;
  ASSERT_EQ(clean.runTool(PZSTATS_FAULTS_TOOL, "record " + clean.dirArg() + second, &said), 0);
  const std::string whole = recordedGames(clean);
  const std::size_t at = said.find("write steps taken: ");
  ASSERT_NE(at, std::string::npos) << said;
  const int steps = std::stoi(said.substr(at + 19));
  ASSERT_GE(steps, 4);
  for (int n = 1; n <= steps; ++n) {
    SCOPED_TRACE("the disk full at write step " + std::to_string(n));
    Tool t;
    ASSERT_EQ(t.run("record " + t.dirArg() + first), 0);
    const int status =
        t.runTool(PZSTATS_FAULTS_TOOL, "record " + t.dirArg() + second, &said,
                  "PZ_WRITE_FAULT=fail:" + std::to_string(n));
    if (status == 0) {
      EXPECT_EQ(recordedGames(t), whole);
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_NE(said.find("Write error on file " + t.dir.data().string()), std::string::npos)
          << said;
      EXPECT_NE(said.find(": the disk is full."), std::string::npos) << said;
    }
  }
}

#endif

// A statistics file the tool may not write, or DATA taking no new file
// beside its files (a rewrite needs one), stops the command before it
// changes anything, and the file is named with why. Root may write any
// file, so the file or folder is made read-only by mounting it so (in a
// mount namespace of the tool's own, gone with it); the files in a folder
// so mounted stay writable, each mounted on its own first.
TEST(Pzstats, AFileItMayNotWriteStopsTheCommandFirst) {
  const auto readOnly = [](const fs::path& path) {
    return "unshare -m sh -c 'for f in \"$0\"/*; do "
           "if [ -f \"$f\" ]; then mount --bind \"$f\" \"$f\" || exit 1; fi; done && "
           "mount --rbind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && exec \"$@\"' '" +
           path.string() + "'";
  };
  {
    Tool probe;
    probe.put("PROBE.DAT", "x");
    if (std::system((readOnly(probe.dir.data() / "PROBE.DAT") + " true 2>/dev/null").c_str()) != 0)
      GTEST_SKIP() << "mounting needs root and mount namespaces";
  }
  struct Case {
    const char* readOnly;  // below DATA; "" for DATA itself
    const char* command;   // after the program directory
    const char* named;     // the file the command names
  };
  // Each command would change another file before it reached this one.
  const Case cases[] = {
      {"STAT_SCR.DAT", "rename DIR Anna Bea", "STAT_SCR.DAT"},
      {"STAT_LOG.DAT", "clear DIR 1 Anna", "STAT_LOG.DAT"},
      {"STAT_GLO.DAT", "record DIR 1 Anna won 70 90 4712", "STAT_GLO.DAT"},
      // DATA takes no new file, though each file in it may be written.
      {"", "record DIR 1 Anna won 70 90 4712", "STAT_LOG.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + ", " + (*c.readOnly ? c.readOnly : "DATA") +
                 " read-only");
    Tool t;
    TPlayerList list;
    fnAddPlayer(list, "Anna");
    fnSaveUsers(t.ctx, list, "Anna");
    ASSERT_EQ(t.run("record " + t.dirArg() + " 1 Anna won 60 100 4711"), 0);
    const auto before = t.data();
    std::string args = c.command, said;
    args.replace(args.find("DIR"), 3, t.dirArg());
    const fs::path readOnlyPath = *c.readOnly ? t.dir.data() / c.readOnly : t.dir.data();
    EXPECT_EQ(t.runTool(PZSTATS_TOOL, args, &said, readOnly(readOnlyPath)), 1);
    EXPECT_NE(said.find("Write error on file " + (t.dir.data() / c.named).string() +
                        ": the disk is read-only."),
              std::string::npos)
        << said;
    EXPECT_EQ(t.data(), before);
  }
}

// While another writer (the running program) holds DATA's lock, "record"
// waits a few seconds for it: released meanwhile, the game is recorded;
// held on, the tool gives up with nothing changed.
TEST(Pzstats, RecordWaitsForTheDataLock) {
  using Clock = std::chrono::steady_clock;
  Tool t;
  const fs::path lockFile = t.ctx.paths.resolve(kInstanceLockFileName);
  const std::string record = "record " + t.dirArg() + " 1 Anna won 60 100 4711";

  auto held = std::make_unique<InstanceLock>(lockFile);
  ASSERT_EQ(held->state(), InstanceLock::State::Held);
  const auto start = Clock::now();
  std::string said;
  EXPECT_EQ(t.run(record, &said), 1);
  EXPECT_GE(Clock::now() - start, std::chrono::seconds(2));
  EXPECT_NE(said.find("waiting"), std::string::npos) << said;
  EXPECT_NE(said.find("in use"), std::string::npos) << said;
  EXPECT_EQ(t.data(), (std::map<std::string, std::string>{{"DATA", "<folder>"}}));

  int status = -1;
  std::thread tool([&] { status = t.run(record); });
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  held.reset();  // the other writer ends
  tool.join();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fnReadPlayerStats(t.ctx, -1, 1, "Anna").won, 1);
}

}  // namespace
}  // namespace pz

#endif
