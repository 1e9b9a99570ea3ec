// The program's entry: the start-up of the whole program, then the message
// loop until the main window closes.
#include <QGuiApplication>
#include <QScreen>

#include "shell/failure_guard.h"
#include "shell/paint_probe.h"
#include "shell/program.h"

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
  // A failure in any event handler is told and the program goes on.
  pz::GuardedApplication app(argc, argv);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  pz::Program program(QCoreApplication::applicationDirPath().toStdString(), screenInfo());
  const bool started = program.start();
  QGuiApplication::restoreOverrideCursor();
  if (!started) return 0;
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) { return fnMainBlock(argc, argv); }
