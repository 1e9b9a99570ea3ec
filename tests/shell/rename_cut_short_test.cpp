// A player's rename cut short (the pzstats tool stopped by a crash once it
// had carried STAT.DAT) met by the program while the settings file may not
// be written: the rename cannot be finished, and no game is recorded under
// either name. Once the file may be written the rename is finished, and the
// new name's totals count its games-log rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "foundation/state_record.h"
#include "foundation/text.h"
#include "shell/dlg_open_game.h"
#include "shell/failure_guard.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/window_driver.h"
#include "stats/maintenance.h"
#include "stats/player_stats.h"
#include "stats/stats_files.h"

#ifdef PZSTATS_FAULTS_TOOL

namespace fs = std::filesystem;

namespace pz {
namespace {

using test::WindowDriver;

const std::vector<std::string> RecordFiles{"STAT.DAT", "STAT_LOG.DAT", "STAT_SCR.DAT",
                                           "STAT_GLO.DAT"};

// A program folder whose program tells in these boxes (one warning per
// action, as the program's own).
struct Folder : test::TestContext {
  OncePerActionUi boxes{ui};
  Folder() {
    test::makeStartable(dir);
    setFailureUi(&boxes);
  }
  ~Folder() { setFailureUi(nullptr); }

  // The tool run on this folder, `env` set; its exit status.
  int tool(const char* program, const std::string& command, const std::string& args,
           const std::string& env = "") const {
    const std::string line = env + " timeout 20 " + program + " " + command + " '" +
                             dir.path().string() + "' " + args + " >/dev/null 2>/dev/null";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<std::string> records() const {
    std::vector<std::string> out;
    for (const std::string& f : RecordFiles) out.push_back(dir.read("DATA/" + f));
    return out;
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> all = ui.warnings;
    all.insert(all.end(), ui.infos.begin(), ui.infos.end());
    return all;
  }
  // The program started as the user starts it, the chooser's OK taking
  // the game it offers.
  void start(Program& program) {
    program.ctx.svc.ui = &boxes;
    WindowDriver d([](QWidget& w) {
      if (auto* chooser = dynamic_cast<TfrmOpenGame*>(&w)) chooser->btnOK->click();
    });
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.ctx.Main.GameInProgress == 1; }, 10000));
    fnUserActed();
  }
  // F2: the game in progress ends, lost, and another one is dealt.
  static void newGame(Program& program) {
    WindowDriver closeEach;
    program.frmMain->commands().action("mnuNew")->trigger();
    fnUserActed();
  }
  // The games-log rows of FreeCell under the name.
  int logRows(const std::string& player) const {
    int rows = 0;
    for (const std::string& l : splitLines(dir.read("DATA/STAT_LOG.DAT")))
      if (col(l, 26, 4) == "0000" && fnLogLinePlayer(l) == player) ++rows;
    return rows;
  }
};

TEST(RenameCutShort, NoGameIsRecordedUntilItIsFinishedThenTotalsCountTheirLogRows) {
  enum class Finish { GameOver, NextStart, ToolRecord };
  for (const Finish finish : {Finish::GameOver, Finish::NextStart, Finish::ToolRecord}) {
    SCOPED_TRACE(finish == Finish::GameOver    ? "finished by the next game over"
                 : finish == Finish::NextStart ? "finished by the next start"
                                               : "finished by pzstats record");
    Folder t;
    const fs::path cfg = t.dir.data() / "CFG.DAT";
    t.dir.write("DATA/CFG.DAT",
                "[Preference]\r\nUserDefault=Player 1\r\nGame=0\r\nDeal_Animation=N\r\n"
                "[Users]\r\nUser001=Player 1\r\nUser002=Player 2\r\n");
    ASSERT_EQ(t.tool(PZSTATS_TOOL, "record", "0 'Player 1' won 60 100 4711"), 0);
    // The rename crashes at each write step in turn, until it stops right
    // after it carried STAT.DAT.
    std::vector<std::string> scene{t.dir.read("DATA/CFG.DAT")};
    for (const std::string& r : t.records()) scene.push_back(r);
    bool cut = false;
    for (int n = 1; n <= 40 && !cut; ++n) {
      t.dir.write("DATA/CFG.DAT", scene[0]);
      for (std::size_t i = 0; i < RecordFiles.size(); ++i)
        t.dir.write("DATA/" + RecordFiles[i], scene[i + 1]);
      EXPECT_EQ(t.tool(PZSTATS_FAULTS_TOOL, "rename", "'Player 1' Bob",
                       "PZ_WRITE_FAULT=stop:" + std::to_string(n)),
                1);
      cut = t.dir.read("DATA/STAT.DAT").find("Bob=") != std::string::npos &&
            t.logRows("Bob") == 0;
    }
    ASSERT_TRUE(cut);
    const std::vector<std::string> recorded = t.records();

    {
      std::optional<test::ReadOnlyFile> readOnly(std::in_place, cfg);
      if (!readOnly->mounted()) GTEST_SKIP() << "mounting needs root and mount namespaces";
      Program program(t.dir.path(), ScreenInfo{});
      t.start(program);
      EXPECT_EQ(trim(fnGetStateField(program.ctx, CurrentGameName)), "FreeCell");
      EXPECT_EQ(trim(fnGetStateField(program.ctx, CurrentPlayer)), "Player 1");
      const std::string couldNot = "Renaming the player Player 1 to Bob could not be finished.\r"
                                   "Write error on file " + cfg.string() +
                                   ": the disk is read-only.\r";
      std::vector<std::string> told = t.messages();
      EXPECT_NE(std::find(told.begin(), told.end(), couldNot + RenamePendingText), told.end())
          << ::testing::PrintToString(told);

      // F2: the game ends recorded under neither name, told once.
      t.ui.warnings.clear();
      t.ui.infos.clear();
      Folder::newGame(program);
      EXPECT_EQ(t.messages(), std::vector<std::string>{couldNot + "This game is not recorded."});
      EXPECT_EQ(t.records(), recorded);
      EXPECT_EQ(program.ctx.Main.GameInProgress, 1);

      if (finish == Finish::GameOver) {
        // The settings file may be written again while the program runs.
        readOnly.reset();
        t.ui.warnings.clear();
        t.ui.infos.clear();
        Folder::newGame(program);
        EXPECT_EQ(trim(fnGetStateField(program.ctx, CurrentPlayer)), "Bob");
      }
      program.frmMain->close();
    }
    if (finish != Finish::GameOver) {
      EXPECT_EQ(t.records(), recorded);
      t.ui.warnings.clear();
      t.ui.infos.clear();
    }
    if (finish == Finish::NextStart) {
      Program program(t.dir.path(), ScreenInfo{});
      t.start(program);
      EXPECT_EQ(trim(fnGetStateField(program.ctx, CurrentPlayer)), "Bob");
      Folder::newGame(program);
      program.frmMain->close();
    } else if (finish == Finish::ToolRecord) {
      EXPECT_EQ(t.tool(PZSTATS_TOOL, "record", "0 Bob lost -52 30 4712"), 0);
    }
    EXPECT_EQ(t.messages(), std::vector<std::string>{});

    // Bob's FreeCell totals count Bob's log rows; nothing is left under
    // "Player 1" in any file.
    const TPlayerStats bob = fnReadPlayerStats(t.ctx, -1, 0, "Bob");
    EXPECT_EQ(bob.won, 1);
    EXPECT_GE(bob.lost, 1);
    EXPECT_EQ(bob.won + bob.lost, t.logRows("Bob"));
    for (const std::string& f : RecordFiles)
      EXPECT_EQ(t.dir.read("DATA/" + f).find("Player 1"), std::string::npos) << f;
    EXPECT_EQ(fnReadUsers(t.ctx), (std::vector<std::string>{"Bob", "Player 2"}));
  }
}

}  // namespace
}  // namespace pz

#endif
