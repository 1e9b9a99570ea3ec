#include "shell/program.h"

#include <gtest/gtest.h>

#include <set>

#include "shell/main_window.h"
#include "support/test_support.h"

namespace pz {
namespace {

// Every port the engine, the table and the platform code reach is wired to
// the running program's real object; a port left at its do-nothing default
// would make a command silently do nothing.
TEST(Program, EveryPortIsWiredToTheRealObject) {
  // Ports whose objects are not part of the program yet. Each is wired in
  // the main window as soon as its object exists, and then leaves this list.
  const std::set<std::string> notYetBuilt{
      "cardCounter",  // the card counter window
  };
  test::TempProgramDir dir;
  Program program(dir.path(), ScreenInfo{});
  program.createMainWindow();
  for (const std::string& port : fnUnwiredPorts(program.ctx))
    EXPECT_TRUE(notYetBuilt.count(port)) << "the port " << port << " is left at its do-nothing default";

  // The check itself sees an unwired port.
  GameContext bare;
  const std::vector<std::string> all = fnUnwiredPorts(bare);
  EXPECT_EQ(all.size(), 14u);
  EXPECT_EQ(all.front(), "ui");
  EXPECT_EQ(all.back(), "tableWindow");
}

}  // namespace
}  // namespace pz
