// The program's entry: the start-up order of the whole program, then the
// message loop until the main window closes.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "foundation/cards.h"
#include "foundation/context.h"
#include "foundation/program_texts.h"
#include "foundation/resources.h"
#include "foundation/sound.h"
#include "platform/qt_services.h"
#include "platform/resources_qt.h"
#include "shell/main_window.h"
#include "shell/paint_probe.h"
#include "shell/splash.h"

namespace {

pz::ScreenInfo screenInfo() {
  pz::ScreenInfo screen;
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    screen.width = s->size().width();
    screen.height = s->size().height();
    screen.bitsPerPixel = s->depth();
  }
  return screen;
}

int fnMainBlock(int argc, char** argv) {
  pz::fnPaintProbeStart();
  QApplication app(argc, argv);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);

  pz::GameContext ctx(pz::Paths::forProgram(QCoreApplication::applicationDirPath().toStdString()));
  pz::QtUi ui;
  pz::QtClock clock;
  pz::QtRandom random;
  pz::QtSound sound;
  pz::QtShell shell;
  pz::QtHelp help(ctx.paths);
  pz::QtWaiter waiter;
  ctx.svc.ui = &ui;
  ctx.svc.clock = &clock;
  ctx.svc.random = &random;
  ctx.svc.sound = &sound;
  ctx.svc.shell = &shell;
  ctx.svc.help = &help;
  ctx.svc.waiter = &waiter;

  pz::fnGlobalsCreate(ctx);
  const QString title = QString::fromLatin1(pz::ProductTitle.data(), qsizetype(pz::ProductTitle.size()));
  QApplication::setApplicationName(title);

  // The resource module is checked whole once and then remembered in DATA.
  pz::ResourceModule::rememberChecksIn(ctx.paths.resolve(pz::ResourceSealMemoName));
  auto* splash = new pz::TfrmSplashForm(
      QString::fromStdString(ctx.paths.resolve("QEN.RGF").string()));
  splash->show();
  splash->repaint();
  QCoreApplication::processEvents();

  pz::fnStartupSound(ctx);

  pz::TfrmMain frmMain(ctx, screenInfo());
  frmMain.FormCreate();
  pz::fnPaintProbeInstall(frmMain);
  frmMain.fnRestoreMainWindow();
  splash->repaint();

  splash->hide();
  if (frmMain.isMaximized())
    frmMain.showMaximized();
  else
    frmMain.show();
  frmMain.repaint();
  delete splash;
  QGuiApplication::restoreOverrideCursor();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) { return fnMainBlock(argc, argv); }
