// Test runner for the Qt-backed code: an off-screen application exists for
// the whole run, so images, palettes and widgets work without a display.
#include <gtest/gtest.h>

#include "shell/failure_guard.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's own application: a failure in an event handler is told
  // in the box a test sets (setFailureUi), as in the program.
  pz::GuardedApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
