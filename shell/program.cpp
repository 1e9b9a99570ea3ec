/*
 * Wires the program's own platform service objects into the game context, runs the start-up steps
 * in a fixed order and lists the ports still left at their defaults. The constructor points each
 * ctx.svc port at a member of Program and makes the boxes the failure UI; the destructor undoes
 * both. The splash is known to both Program and ui, which hides it before any box, so each step
 * that removes it clears ui's pointer first. fnUnwiredPorts finds a port unwired when it points at
 * the do-nothing default object itself.
 */
#include "shell/program.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include "engine/engine_ports.h"
#include "foundation/cards.h"
#include "foundation/program_texts.h"
#include "foundation/sound.h"
#include "foundation/resources.h"
#include "platform/resources_qt.h"
#include "shell/main_window.h"
#include "shell/paint_probe.h"
#include "shell/splash.h"
#include "shell/startup.h"
#include "table/table_state.h"

namespace pz {

Program::Program(const std::filesystem::path& programDir, const ScreenInfo& s)
    : ctx(Paths::forProgram(programDir)), screen(s), help(ctx.paths) {
  ctx.svc.ui = &boxes;
  ctx.svc.clock = &clock;
  ctx.svc.random = &random;
  ctx.svc.sound = &sound;
  ctx.svc.shell = &shell;
  ctx.svc.help = &help;
  ctx.svc.waiter = &waiter;
  setFailureUi(&boxes);
}

Program::~Program() {
  // The failure UI is cleared only while it is still these boxes, so one set since then is left
  // alone.
  if (failureUi() == &boxes) setFailureUi(nullptr);
  // The ui lets go of the splash before it is deleted, so it never holds a deleted window.
  ui.setSplash(nullptr);
  delete splash;
}

bool Program::start() {
  if (!fnTakeInstanceLock(ctx, instance)) return false;
  fnRemoveLeftoverTempFiles(ctx, instance);
  createGlobals();
  showSplash();
  createMainWindow();
  initMainWindow();
  closeSplash();
  showMainWindow();
  // The sound libraries come in with the first sound: after the window's
  // first paint, so that they never hold up the first picture.
  playStartupSound();
  return true;
}

void Program::createGlobals() {
  fnGlobalsCreate(ctx);
  QApplication::setApplicationName(
      QString::fromLatin1(ProductTitle.data(), qsizetype(ProductTitle.size())));
}

void Program::showSplash() {
  // The resource module is checked whole once and then remembered in DATA.
  ResourceModule::rememberChecksIn(ctx.paths.resolve(ResourceSealMemoName));
  splash = new TfrmSplashForm(QString::fromStdString(ctx.paths.resolve("QEN.RGF").string()));
  // A box shown while the splash is up hides it first: the splash stays on
  // top of every other window.
  ui.setSplash(splash);
  splash->show();
  splash->repaint();
  // Lets the splash paint before the main window is built.
  QCoreApplication::processEvents();
}

void Program::playStartupSound() { fnStartupSound(ctx); }

void Program::createMainWindow() { frmMain = std::make_unique<TfrmMain>(ctx, screen); }

void Program::initMainWindow() {
  frmMain->FormCreate();
  // Installed before the window is shown, so the probe sees the table's first paint.
  fnPaintProbeInstall(*frmMain);
  frmMain->fnRestoreMainWindow();
  if (splash) splash->repaint();
}

void Program::closeSplash() {
  if (!splash) return;
  splash->hide();
  ui.setSplash(nullptr);
  delete splash;
  // Nulled so that the destructor's delete does nothing.
  splash = nullptr;
}

void Program::showMainWindow() {
  if (frmMain->isMaximized())
    frmMain->showMaximized();
  else
    frmMain->show();
  // Paints at once, before the start-up sound is played.
  frmMain->repaint();
}

std::vector<std::string> fnUnwiredPorts(const GameContext& ctx) {
  std::vector<std::string> unwired;
  auto check = [&](const void* port, const void* none, const char* name) {
    if (port == none) unwired.emplace_back(name);
  };
  check(ctx.svc.ui, &headlessUi(), "ui");
  check(ctx.svc.clock, &systemClock(), "clock");
  check(ctx.svc.random, &defaultRandom(), "random");
  check(ctx.svc.sound, &silentSound(), "sound");
  check(ctx.svc.shell, &noShell(), "shell");
  check(ctx.svc.help, &noHelp(), "help");
  check(ctx.svc.waiter, &sleepingWaiter(), "waiter");

  // With no engine services attached, a default-constructed set is checked in their place.
  const EngineServices none;
  const EngineServices& e = ctx.engineSvc ? *ctx.engineSvc : none;
  check(e.view, &nullView(), "view");
  check(e.cardCounter, &nullCardCounter(), "cardCounter");
  check(e.uiState, &nullUiState(), "uiState");
  check(e.flow, &nullGameFlow(), "flow");
  check(e.stats, &nullStats(), "stats");
  check(e.fileDialogs, &nullFileDialogs(), "fileDialogs");

  check(tableServices(ctx).window, &headlessTableWindow(), "tableWindow");
  return unwired;
}

}  // namespace pz
