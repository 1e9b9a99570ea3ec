// The program's entry: the start-up of the whole program, then the message
// loop until the main window closes.
#include <QGuiApplication>
#include <QScreen>
#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// Window-sized pictures (the window's own picture while a card is in the
// air, a flight's or the deal's) come and go: each is given back to the
// system when it goes. Left to itself the allocator would keep the memory
// of the first one freed for the next, and the program would grow by a
// window's worth of pixels after its first drag.
void releaseLargePicturesWhenFreed() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

int fnMainBlock(int argc, char** argv) {
  pz::fnPaintProbeStart();
  releaseLargePicturesWhenFreed();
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
