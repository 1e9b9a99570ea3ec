#include "shell/paint_probe.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/state_record.h"
#include "shell/dlg_open_game.h"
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
               fnGetStateField(w_.ctx, DealNumber) != dealAtCommand_) {
      newDealt_ = ms(command_);
      std::printf("new-game command to first paint of the new deal: %.1f ms\n", newDealt_);
      std::fflush(stdout);
      std::_Exit(0);
    }
    return true;
  }

 private:
  void idle() {
    std::printf("first table paint %.1f ms, first dealt table %.1f ms, ready %.1f ms, %ld kB resident\n",
                firstPaint_, firstDealt_, ms(sinceEntry()), residentKb());
    std::fflush(stdout);
    commandAt_ = ms(sinceEntry());
    command_.start();
    dealAtCommand_ = fnGetStateField(w_.ctx, DealNumber);
    w_.mnuNew->trigger();
    if (newDealt_ < 0) {
      std::printf("the new-game command painted no new deal\n");
      std::_Exit(1);
    }
  }

  TfrmMain& w_;
  bool newGame_;
  double firstPaint_ = -1, firstDealt_ = -1, commandAt_ = -1, newDealt_ = -1;
  std::string dealAtCommand_;  // the new deal is the first paint of another number
  QElapsedTimer command_;
};

// The game chooser that opens at start is answered with Enter (its default
// button plays the game it shows), so that a game is dealt unattended.
class ChooserAnswer : public QObject {
 public:
  explicit ChooserAnswer(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::Show && dynamic_cast<TfrmOpenGame*>(obj)) {
      QCoreApplication::instance()->removeEventFilter(this);
      auto* dialog = static_cast<QDialog*>(obj);
      QTimer::singleShot(0, dialog, [dialog] {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog, &enter);
      });
    }
    return false;
  }
};

}  // namespace

void fnPaintProbeStart() { sinceEntry().start(); }

void fnPaintProbeInstall(TfrmMain& window) {
  const char* mode = std::getenv("PZ_PAINT_PROBE");
  if (!mode || !*mode) return;
  new PaintProbe(window, std::strcmp(mode, "new") == 0);
  new ChooserAnswer(&window);
}

}  // namespace pz
