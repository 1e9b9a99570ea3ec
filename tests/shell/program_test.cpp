#include "shell/program.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/engine_ports.h"
#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/instance_lock.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "board_window.h"
#include "shell/dlg_open_game.h"
#include "shell/main_window.h"
#include "shell/window_driver.h"
#include "support/test_support.h"

namespace pz {
namespace {

// Every port the engine, the table and the platform code reach is wired to
// the running program's real object; a port left at its do-nothing default
// would make a command silently do nothing.
TEST(Program, EveryPortIsWiredToTheRealObject) {
  test::TempProgramDir dir;
  Program program(dir.path(), ScreenInfo{});
  program.createMainWindow();
  for (const std::string& port : fnUnwiredPorts(program.ctx))
    ADD_FAILURE() << "the port " << port << " is left at its do-nothing default";

  // The check itself sees an unwired port.
  GameContext bare;
  const std::vector<std::string> all = fnUnwiredPorts(bare);
  EXPECT_EQ(all.size(), 14u);
  EXPECT_EQ(all.front(), "ui");
  EXPECT_EQ(all.back(), "tableWindow");
}

// Start-up removes the temporary files of rewrites a crash cut short
// ("rpl" and six letters or digits, in DATA), only while it holds DATA's
// lock: a copy that finds another one running leaves them to that one. The
// player's files stay, whatever their names begin with.
TEST(Program, StartUpRemovesLeftoverTempFilesUnderTheLock) {
  namespace fs = std::filesystem;
  test::TestContext t;
  test::makeStartable(t.dir);
  for (const char* name :
       {"rplAb12Cd", "rpl0x9ZzQ", "STAT.DAT", "replay.txt", "rplay.gam", "rpl_notes.txt"})
    t.dir.write(std::string("DATA/") + name, "x");
  fs::create_directory(t.dir.data() / "rplFolder");
  auto data = [&] {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(t.dir.data()))
      if (e.path().filename() != "PARVENZA.LCK") names.insert(e.path().filename().string());
    return names;
  };
  const std::set<std::string> all = data();
  {
    InstanceLock running(t.ctx.paths.resolve(kInstanceLockFileName));
    Program second(t.dir.path(), ScreenInfo{});
    second.ctx.svc.ui = &t.ui;
    EXPECT_FALSE(second.start());
    EXPECT_EQ(t.ui.infos, std::vector<std::string>{"Parvenza 2000 is already running."});
    EXPECT_EQ(data(), all);
  }
  Program program(t.dir.path(), ScreenInfo{});
  program.ctx.svc.ui = &t.ui;
  test::WindowDriver chooseTheGame([](QWidget& w) {
    if (auto* chooser = dynamic_cast<TfrmOpenGame*>(&w)) chooser->btnOK->click();
  });
  ASSERT_TRUE(program.start());
  std::set<std::string> kept = all;
  for (const char* name : {"rplAb12Cd", "rpl0x9ZzQ"}) kept.erase(name);
  std::set<std::string> now = data();
  for (const char* made : {"CFG.DAT", "QEN_RGF.DAT"}) now.erase(made);  // start-up's own
  EXPECT_EQ(now, kept);
  EXPECT_TRUE(QTest::qWaitFor([&] { return program.ctx.Main.GameInProgress == 1; }, 10000));
  program.frmMain->close();
}

// A saved game of a name that is no player (a demo file's "Demo") opened
// from the chooser is played by the current player: won, followed by F2,
// Players closed with Cancel and the end of the program, it leaves no record
// under that name, and the next start is the same player's.
TEST(Program, SavedGameOfNoPlayerIsPlayedByTheCurrentPlayer) {
  namespace fs = std::filesystem;
  test::TestContext t;
  // Golf's demo, saved before its last move.
  const fs::path saved = t.dir.path() / "golf.gam";
  test::saveScriptedGame(saved, test::GolfId, 1);
  struct Files : IFileDialogs {
    fs::path file;
    std::optional<fs::path> openFile(const std::string&, const fs::path&,
                                     const std::string&) override {
      return file;
    }
  } files;
  files.file = saved;
  for (const char* part : {"QEN.RGF", "Images", "GAMES.DAT"})
    fs::create_symlink(fs::path(PZ_PROGRAM_DIR) / part, t.dir.path() / part);
  const std::string demoLine2 = splitLines(readFile(saved).value_or(""))[1];
  ASSERT_EQ(trimRight(demoLine2.substr(0, 30)), "Demo");
  t.dir.write("DATA/CFG.DAT",
              "[Preference]\r\nWinning_Animation=N\r\nConfirmQuitGame=N\r\n"
              "Sounds_Enabled=N\r\nDeal_Animation=N\r\n");
  {
    Program program(t.dir.path(), ScreenInfo{});
    program.ctx.svc.ui = &t.ui;
    bool opened = false;
    test::WindowDriver drive([&](QWidget& w) {
      auto* chooser = dynamic_cast<TfrmOpenGame*>(&w);
      if (!chooser || opened) return;
      opened = true;
      QTest::mouseClick(chooser->btnOpen, Qt::LeftButton);
    });
    ASSERT_TRUE(program.start());
    program.ctx.engineSvc->fileDialogs = &files;
    GameContext& ctx = program.ctx;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctx.Main.GameInProgress == 1; }, 10000));
    ASSERT_EQ(fnGetStateField(ctx, CurrentGameId), "0008");
    EXPECT_EQ(fnGetStateField(ctx, CurrentPlayer), "Player 1");

    // The last move played with the pointer.
    const std::optional<QPoint> last = test::tableauTopPoint(ctx, test::lastMove(test::GolfId).card);
    ASSERT_TRUE(last);
    QTest::mouseClick(program.frmMain->table, Qt::LeftButton, {}, *last);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctx.Main.GameInProgress == 0; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }, 10000));
    QApplication::setActiveWindow(program.frmMain.get());
    QTest::keyClick(program.frmMain.get(), Qt::Key_F2);
    EXPECT_EQ(ctx.Main.GameInProgress, 1);
    program.frmMain->mnuPlayers->trigger();  // and closed with Cancel
    program.frmMain->close();
  }
  for (const char* name : {"STAT.DAT", "STAT_LOG.DAT", "STAT_SCR.DAT", "STAT_GLO.DAT"}) {
    const std::string text = t.dir.read(std::string("DATA/") + name);
    EXPECT_NE(text.find("Player 1"), std::string::npos) << name;
    for (const std::string& line : splitLines(text))
      EXPECT_EQ(line.find("Demo"), std::string::npos) << name << ": " << line;
  }
  const std::string log = t.dir.read("DATA/STAT_LOG.DAT");
  EXPECT_EQ(splitLines(log).size(), 2u);  // the win and the game F2 dealt, lost at the end
  EXPECT_NE(log.find("Player 1                       Won  01"), std::string::npos) << log;
  EXPECT_EQ(IniFile(t.dir.data() / "CFG.DAT").ReadString(SectionPreference, pref::UserDefault, ""),
            "Player 1");

  Program next(t.dir.path(), ScreenInfo{});
  next.ctx.svc.ui = &t.ui;
  test::WindowDriver closeEach;
  ASSERT_TRUE(next.start());
  EXPECT_EQ(fnGetStateField(next.ctx, CurrentPlayer), "Player 1");
  next.frmMain->close();
}

}  // namespace
}  // namespace pz
