// The program as a whole: the platform services, the main window and the
// start-up steps, each a step of its own so that their order is decided in
// one place (start()). This is where every port of the engine, the table
// and the platform gets its real object.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/context.h"
#include "foundation/instance_lock.h"
#include "foundation/settings.h"
#include "platform/qt_services.h"
#include "shell/failure_guard.h"

namespace pz {

class TfrmMain;
class TfrmSplashForm;

class Program {
 public:
  // The services are attached to the context at once; nothing is shown.
  // Failures that reach the event loop or a command are told in this
  // program's boxes (shell/failure_guard.h).
  Program(const std::filesystem::path& programDir, const ScreenInfo& screen);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The whole start-up, in order: globals and title, splash, start-up
  // sound, the main window created and restored, the splash gone, the main
  // window shown (its first activation deals the first game). False when
  // another copy of the program already runs on the same DATA folder (the
  // user has been told): nothing was started.
  bool start();

  // ---- The steps of start() ----
  void createGlobals();
  void showSplash();
  void playStartupSound();
  // Builds the main window; its construction wires the engine and table
  // ports.
  void createMainWindow();
  // The window's creation handler (resource module, start-up routine) and
  // its stored place and size.
  void initMainWindow();
  void closeSplash();
  void showMainWindow();

  GameContext ctx;
  ScreenInfo screen;
  QtUi ui;
  OncePerActionUi boxes{ui};  // the program's boxes, ui's with one warning per action
  QtClock clock;
  QtRandom random;
  QtSound sound;
  QtShell shell;
  QtHelp help;
  QtWaiter waiter;
  InstanceLock instance;  // one copy per DATA folder, held for the program's life
  std::unique_ptr<TfrmMain> frmMain;
  TfrmSplashForm* splash = nullptr;
};

// The ports of a context still at their do-nothing defaults, by name:
// "ui", "clock", "random", "sound", "shell", "help", "waiter" (platform),
// "view", "cardCounter", "uiState", "flow", "stats", "fileDialogs" (engine)
// and "tableWindow" (table).
std::vector<std::string> fnUnwiredPorts(const GameContext& ctx);

}  // namespace pz
