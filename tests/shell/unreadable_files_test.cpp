// A statistics file that cannot be read (a folder, a pipe without a writer
// or a device that reads zeros for ever in its place: no reader may wait on
// them or read them for ever, root's neither) never ends or holds up the
// program. Start-up and each window and command that reads the file,
// reached as the user reaches them, tell one message naming the file and
// why, and the program goes on with the game in progress as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <functional>

#include "engine/game_flow.h"
#include "engine/session.h"
#include "foundation/catalogue.h"
#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "shell/dlg_open_game.h"
#include "shell/dlg_player_name.h"
#include "shell/dlg_players.h"
#include "shell/dlg_statis_canc.h"
#include "shell/dlg_statistics.h"
#include "shell/failure_guard.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "stats/players.h"
#include "shell/window_driver.h"

namespace fs = std::filesystem;

namespace pz {
namespace {

using test::WindowDriver;

// The recording boxes behind the program's own (one warning per action),
// which also tell the failures that reach a command or the event loop.
struct ProgramBoxes : test::TestContext {
  OncePerActionUi boxes{ui};
  ProgramBoxes() {
    ctx.svc.ui = &boxes;
    setFailureUi(&boxes);
    fnUserActed();
  }
  ~ProgramBoxes() { setFailureUi(nullptr); }
  void unreadable(const std::string& name, const test::OddFile& odd) const {
    odd.make(dir.data() / name);
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> all = ui.warnings;
    all.insert(all.end(), ui.infos.begin(), ui.infos.end());
    return all;
  }
  // The program started as the user starts it, these boxes telling, and
  // the chooser's OK taking its game: true once that game is in progress.
  ::testing::AssertionResult startPlaying(Program& program) {
    program.ctx.svc.ui = &boxes;
    setFailureUi(&boxes);
    WindowDriver d([this](QWidget& w) {
      if (auto* chooser = dynamic_cast<TfrmOpenGame*>(&w)) {
        chooserPlayer = chooser->cboPlayers->currentText().toStdString();
        chooser->btnOK->click();
      }
    });
    if (!program.start()) return ::testing::AssertionFailure() << "the program did not start";
    if (!QTest::qWaitFor([&] { return program.ctx.Main.GameInProgress == 1; }, 10000))
      return ::testing::AssertionFailure() << "no game was dealt";
    return ::testing::AssertionSuccess();
  }
  // The player the chooser showed.
  std::string chooserPlayer;
  // `count` messages, each naming the file and why.
  void expectMessagesNaming(const std::string& name, const std::string& why,
                            std::size_t count = 1) const {
    const std::vector<std::string> all = messages();
    EXPECT_EQ(all.size(), count) << ::testing::PrintToString(all);
    for (const std::string& m : all) {
      EXPECT_NE(m.find((dir.data() / name).string()), std::string::npos) << m;
      EXPECT_NE(m.find(": " + why + "."), std::string::npos) << m;
    }
  }
};

// The main window with Anna's game of Klondike in progress.
struct Playing : ProgramBoxes {
  std::unique_ptr<TfrmMain> frm;
  Playing() {
    fnSetStateField(ctx, CfgFileName, "DATA\\CFG.DAT");
    fnSetStateField(ctx, DealAnimation, "N");
    test::writeSmallGamesDat(dir.path());
    EXPECT_TRUE(fnLoadGameCatalogue(ctx));
    TPlayerList l = fnOpenPlayerList(ctx);
    fnAddPlayer(l, "Anna");
    fnAddPlayer(l, "Bruno");
    fnSaveUsers(ctx, l, "Anna");
    frm = std::make_unique<TfrmMain>(ctx, ScreenInfo{});
    frm->resize(640, 480);
    frm->show();
    EXPECT_TRUE(fnSelectGameForUser(ctx, 1, "Klondike", "Anna", false));
    EXPECT_EQ(ctx.Main.GameInProgress, 1);
    // A score, so that game over also reaches the overall score.
    fnSetStateField(ctx, CurrentScore, "25");
  }
  ~Playing() { ctx.Main.GameInProgress = 0; }
  void trigger(const char* command) const { frm->commands().action(command)->trigger(); }
};

using Action = std::function<void(Playing&)>;

Action command(const char* name) {
  return [name](Playing& p) {
    WindowDriver closeEach;
    p.trigger(name);
  };
}

// Clear statistics from the statistics window's menu, for Anna and Klondike.
void clearStatistics(Playing& p) {
  WindowDriver d([](QWidget& w) {
    if (auto* s = dynamic_cast<TfrmStatistics*>(&w)) s->mnuClearstatistics->trigger();
    if (auto* c = dynamic_cast<TfrmStatisCanc*>(&w)) QTest::mouseClick(c->btnOK, Qt::LeftButton);
  });
  p.trigger("mnuGameStatistics");
}

// Bruno becomes Bruna in the players window.
void renamePlayer(Playing& p) {
  WindowDriver d([](QWidget& w) {
    auto* players = dynamic_cast<TfrmOperatori*>(&w);
    if (!players) return;
    players->runNameDialog = [](QDialog& d) {
      auto& name = static_cast<TfrmOperatori2&>(d);
      name.edtOperatore->setText("Bruna");
      name.btnOK->click();
      return name.result();
    };
    players->lboOperatori->setCurrentItem(
        players->lboOperatori->findItems("Bruno", Qt::MatchExactly).value(0));
    QTest::mouseClick(players->btnModifica, Qt::LeftButton);
  });
  p.trigger("mnuPlayers");
}

// The game in progress abandoned for a new one: game over records it lost.
void newGame(Playing& p) {
  WindowDriver closeEach;
  p.random.values.assign(200, 4711);  // another deal, whatever game over draws first
  p.trigger("mnuNew");
}

// The game won: game over records it and shows the game-won window.
void gameWon(Playing& p) {
  WindowDriver closeEach;
  p.ctx.Main.GameWon = 1;
  fnGameOver(p.ctx);
}

TEST(UnreadableFiles, WindowsAndCommandsTellOnceAndTheGameGoesOn) {
  struct Case {
    const char* file;
    const char* what;
    Action run;
    enum { SameGame, NextGame, Won } after;
    std::size_t messages = 1;
  };
  const Case cases[] = {
      {"STAT.DAT", "statistics window", command("mnuGameStatistics"), Case::SameGame},
      {"STAT.DAT", "all games", command("mnuAllGamesStatistics"), Case::SameGame},
      {"STAT.DAT", "players statistics", command("mnuPlayersStatistics"), Case::SameGame},
      // The statistics window tells as it opens, the clear when it is asked.
      {"STAT.DAT", "clear statistics", clearStatistics, Case::SameGame, 2},
      {"STAT.DAT", "new game", newGame, Case::NextGame},
      {"STAT.DAT", "game won", gameWon, Case::Won},
      {"STAT_SCR.DAT", "hi-scores", command("mnuHiScores"), Case::SameGame},
      {"STAT_SCR.DAT", "rename player", renamePlayer, Case::SameGame},
      {"STAT_SCR.DAT", "new game", newGame, Case::NextGame},
      {"STAT_GLO.DAT", "overall score", command("mnuOverallScore"), Case::SameGame},
      {"STAT_GLO.DAT", "new game", newGame, Case::NextGame},
      {"STAT_LOG.DAT", "games log", command("mnuLogStatistics"), Case::SameGame},
      {"STAT_LOG.DAT", "rename player", renamePlayer, Case::SameGame},
      {"STAT_LOG.DAT", "new game", newGame, Case::NextGame},
      {"CFG.DAT", "players window", renamePlayer, Case::SameGame},
  };
  for (const test::OddFile& odd : test::OddFiles) {
    for (const Case& c : cases) {
      const std::string trace = std::string(c.file) + " a " + odd.kind + ", " + c.what;
      SCOPED_TRACE(trace);
      test::HangGuard guard(trace, 60);
      Playing p;
      p.unreadable(c.file, odd);
      const std::string deal = fnGetStateField(p.ctx, DealNumber);
      const auto tableau = p.ctx.TableauPiles;
      c.run(p);
      p.expectMessagesNaming(c.file, odd.why, c.messages);
      EXPECT_TRUE(p.frm->isVisible());
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
      EXPECT_EQ(p.ctx.Main.GameInProgress, c.after == Case::Won ? 0 : 1);
      if (c.after == Case::SameGame) {
        EXPECT_EQ(fnGetStateField(p.ctx, DealNumber), deal);
        EXPECT_EQ(p.ctx.TableauPiles, tableau);
      } else if (c.after == Case::NextGame) {
        EXPECT_NE(fnGetStateField(p.ctx, DealNumber), deal);
      }
    }
  }
}

// A statistics file that cannot be written (a link into a folder that is
// gone) at game over: the message, in the one wording of a failed write,
// names the file, where its link leads and why (each step of game over that
// fails on the file tells it).
TEST(UnwritableFiles, GameOverNamesTheFileAndWhy) {
  for (const char* file : {"STAT.DAT", "STAT_SCR.DAT", "STAT_GLO.DAT", "STAT_LOG.DAT"}) {
    SCOPED_TRACE(file);
    Playing p;
    const fs::path name = p.dir.data() / file, gone = p.dir.data() / "gone";
    fs::remove(name);
    fs::create_symlink(gone / file, name);
    gameWon(p);
    // Told once, though every step of game over meets it.
    const std::vector<std::string> told = p.messages();
    EXPECT_EQ(told.size(), 1u);
    for (const std::string& m : told)
      EXPECT_EQ(m, "Write error on file " + name.string() + " (a link to " +
                       (gone / file).string() + "): the folder " + gone.string() +
                       " does not exist.");
  }
}

// The program started as it starts for the user, over a DATA folder where a
// file cannot be read: start-up tells it once, finishes its steps (the old
// settings values corrected) and deals the game.
TEST(UnreadableFiles, StartUpTellsOnceAndFinishes) {
  for (const test::OddFile& odd : test::OddFiles) {
    for (const std::string file : {"STAT_SCR.DAT", "CFG.DAT", "GAM_CUST.DAT"}) {
      const std::string trace = file + " a " + odd.kind;
      SCOPED_TRACE(trace);
      test::HangGuard guard(trace, 60);
      ProgramBoxes t;
      test::makeStartable(t.dir);
      const bool settings = file != "CFG.DAT";
      if (settings) t.dir.write("DATA/CFG.DAT", "[Preference]\r\nCards_Animate=S\r\n");
      t.unreadable(file, odd);
      Program program(t.dir.path(), ScreenInfo{});
      ASSERT_TRUE(t.startPlaying(program));
      EXPECT_EQ(program.frmMain->StartupPending, 0);
      EXPECT_EQ(t.chooserPlayer, "Player 1");
      t.expectMessagesNaming(file, odd.why);
      if (settings) {
        EXPECT_EQ(IniFile(t.dir.data() / "CFG.DAT").ReadString(SectionPreference, pref::Cards_Animate, ""),
                  "Y");
      }
      EXPECT_TRUE(program.frmMain->isVisible());
      program.frmMain->close();
    }
  }
}

// A settings file, a customised games file or a statistics file far larger
// than any of its kind (4 GB of zeros that take no disk) costs start-up
// neither memory nor time: the program, started as the user starts it
// under a memory limit far below the file's size, tells once, naming the
// file and that it is too large, deals the game and closes, and the file
// stays as it was: the settings are never written over it.
TEST(TooLargeFiles, StartUpTellsOnceAndLeavesTheFile) {
  const struct {
    const char* file;
    const char* kind;
  } cases[] = {{"CFG.DAT", "a settings file"},
               {"GAM_CUST.DAT", "a customised games file"},
               {"STAT_SCR.DAT", "a statistics file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    test::HangGuard guard(c.file, 60);
    ProgramBoxes t;
    test::makeStartable(t.dir);
    const fs::path file = t.dir.data() / c.file;
    t.dir.write(std::string("DATA/") + c.file, "[Preference]\r\n");
    fs::resize_file(file, int64_t{4} << 30);
    const std::optional<FileStamp> before = fileStamp(file);
    {
      test::MemoryCap cap(int64_t{1} << 30);
      Program program(t.dir.path(), ScreenInfo{});
      ASSERT_TRUE(t.startPlaying(program));
      EXPECT_EQ(t.chooserPlayer, "Player 1");
      program.frmMain->close();
      EXPECT_FALSE(program.frmMain->isVisible());
    }
    t.expectMessagesNaming(c.file,
                           std::string("it is too large to be ") + c.kind + " (4294967296 bytes)");
    EXPECT_EQ(fileStamp(file), before);
  }
}

// A settings file that may not be written (mounted read-only): the program
// starts as it starts for the user, the player chooses a game, plays it
// and closes the window, each of which would store a setting. It tells
// once that the settings cannot be saved, naming the file and why, goes on
// with them as they are, and the file stays as it was.
TEST(UnwritableFiles, ReadOnlySettingsAreToldOnceAndTheProgramGoesOn) {
  ProgramBoxes t;
  test::makeStartable(t.dir);
  t.dir.write("DATA/CFG.DAT", "[Preference]\r\nUserDefault=Anna\r\n[Users]\r\nUser001=Anna\r\n");
  const fs::path cfg = t.dir.data() / "CFG.DAT";
  const std::string before = t.dir.read("DATA/CFG.DAT");
  test::ReadOnlyFile readOnly(cfg);
  if (!readOnly.mounted()) GTEST_SKIP() << "mounting needs root and mount namespaces";
  {
    Program program(t.dir.path(), ScreenInfo{});
    ASSERT_TRUE(t.startPlaying(program));
    fnUserActed();
    program.frmMain->commands().action("mnuNew")->trigger();
    fnUserActed();
    program.frmMain->close();
    EXPECT_FALSE(program.frmMain->isVisible());
  }
  EXPECT_EQ(t.messages(),
            std::vector<std::string>{
                "Write error on file " + cfg.string() + ": the disk is read-only.\r"
                "The settings cannot be saved: the program goes on with them as they are, and "
                "what changes in them now is lost when it ends."});
  EXPECT_EQ(t.dir.read("DATA/CFG.DAT"), before);
}

}  // namespace
}  // namespace pz
