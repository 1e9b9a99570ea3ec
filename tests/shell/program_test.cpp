#include "shell/program.h"

#include <gtest/gtest.h>

#include "shell/main_window.h"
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

}  // namespace
}  // namespace pz
