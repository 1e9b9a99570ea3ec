#include "shell/paint_probe.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/main_window.h"
#include "shell/table_widget.h"

namespace pz {

namespace {

QElapsedTimer& sinceEntry() {
  static QElapsedTimer t;
  return t;
}

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The resident set of the process, in kB (Linux), 0 when unknown.
long residentKb() {
  long kb = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
    std::fclose(f);
  }
  return kb;
}

class PaintProbe : public QObject {
 public:
  PaintProbe(TfrmMain& w, bool newGame) : QObject(&w), w_(w), newGame_(newGame) {
    w.table->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    obj->event(e);  // the paint itself, then the time it is done
    const double now = ms(sinceEntry());
    if (firstPaint_ < 0) firstPaint_ = now;
    if (w_.ctx.Main.GameInProgress && commandAt_ < 0 && firstDealt_ < 0) {
      firstDealt_ = now;
      if (!newGame_) {
        std::printf("first table paint %.1f ms, first dealt table %.1f ms, %ld kB resident\n",
                    firstPaint_, firstDealt_, residentKb());
        std::fflush(stdout);
        std::_Exit(0);
      }
      QTimer::singleShot(0, this, [this] { idle(); });
    } else if (w_.ctx.Main.GameInProgress && commandAt_ >= 0 && newDealt_ < 0 &&
               seenGameOver_) {
      newDealt_ = ms(command_);
      std::printf("new-game command to first paint of the new deal: %.1f ms\n", newDealt_);
      std::fflush(stdout);
      std::_Exit(0);
    }
    if (commandAt_ >= 0 && !w_.ctx.Main.GameInProgress) seenGameOver_ = true;
    return true;
  }

 private:
  void idle() {
    std::printf("first table paint %.1f ms, first dealt table %.1f ms, ready %.1f ms, %ld kB resident\n",
                firstPaint_, firstDealt_, ms(sinceEntry()), residentKb());
    std::fflush(stdout);
    commandAt_ = ms(sinceEntry());
    command_.start();
    seenGameOver_ = !w_.ctx.Main.GameInProgress;
    w_.mnuNew->trigger();
    if (newDealt_ < 0) {
      std::printf("the new-game command painted no new deal\n");
      std::_Exit(1);
    }
  }

  TfrmMain& w_;
  bool newGame_;
  double firstPaint_ = -1, firstDealt_ = -1, commandAt_ = -1, newDealt_ = -1;
  bool seenGameOver_ = false;
  QElapsedTimer command_;
};

}  // namespace

void fnPaintProbeStart() { sinceEntry().start(); }

void fnPaintProbeInstall(TfrmMain& window) {
  const char* mode = std::getenv("PZ_PAINT_PROBE");
  if (!mode || !*mode) return;
  new PaintProbe(window, std::strcmp(mode, "new") == 0);
}

}  // namespace pz
