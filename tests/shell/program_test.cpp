#include "shell/program.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <set>

#include "foundation/instance_lock.h"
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

}  // namespace
}  // namespace pz
