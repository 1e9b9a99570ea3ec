#include "shell/paint_probe.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

// The CPU time of the whole process (every thread), in milliseconds.
double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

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

// New deals made with the user's key over a game in progress. A deal is
// measured from the key's arrival (the short-cut check that comes before
// the command) to the end of the command and of the paints it left
// pending, with a round trip to the display server after them.
class DealsProbe : public QObject {
 public:
  DealsProbe(TfrmMain& w, int deals) : QObject(&w), w_(w), paints_(w), deals_(deals) {
    w.table->installEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
    // Connected after the command table's own connection: runs once the
    // command has returned.
    connect(w.mnuNew, &QAction::triggered, this, [this] {
      if (measuring_ && !commandDone_) {
        commandDone_ = true;
        QTimer::singleShot(0, this, [this] { dealDone(); });
      }
    });
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (obj == w_.table && e->type() == QEvent::Paint && !ready_ && w_.ctx.Main.GameInProgress) {
      ready_ = true;
      QTimer::singleShot(0, this, [this] { becomeReady(); });
    } else if (e->type() == QEvent::ShortcutOverride && ready_ && !measuring_) {
      const auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_F2 && k->modifiers() == Qt::NoModifier && !k->isAutoRepeat()) {
        measuring_ = true;
        commandDone_ = false;
        paints_.reset();
        cpuAt_ = cpuMs();
        key_.start();
        dealAtKey_ = fnGetStateField(w_.ctx, DealNumber);
      }
    }
    return false;
  }

 private:
  void becomeReady() {
    w_.activateWindow();
    QGuiApplication::sync();
    std::printf("ready %.1f ms\n", ms(sinceEntry()));
    std::fflush(stdout);
  }

  void dealDone() {
    QGuiApplication::sync();  // the pending paints, then the server's round trip
    const double onScreen = ms(key_), cpu = cpuMs() - cpuAt_;
    const bool dealt = fnGetStateField(w_.ctx, DealNumber) != dealAtKey_;
    std::printf("new deal %d: key to on screen %.2f ms, CPU %.2f ms, table paints %d, whole table %d%s\n",
                ++done_, onScreen, cpu, paints_.table, paints_.wholeTable, dealt ? "" : ", no new deal");
    std::fflush(stdout);
    measuring_ = false;
    if (done_ >= deals_) std::_Exit(0);
  }

  TfrmMain& w_;
  WindowPaints paints_;
  int deals_, done_ = 0;
  bool ready_ = false, measuring_ = false, commandDone_ = false;
  double cpuAt_ = 0;
  QElapsedTimer key_;
  std::string dealAtKey_;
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

WindowPaints::WindowPaints(TfrmMain& window) : w_(window) {
  window.table->installEventFilter(this);
  window.lblTempo->installEventFilter(this);
}

bool WindowPaints::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() != QEvent::Paint) return false;
  if (obj == w_.table) {
    ++table;
    if (static_cast<QPaintEvent*>(e)->rect().contains(w_.table->rect())) ++wholeTable;
  } else if (obj == w_.lblTempo) {
    ++clock;
    clockText = w_.lblTempo->text().toStdString();
  }
  return false;
}

void fnPaintProbeStart() { sinceEntry().start(); }

void fnPaintProbeInstall(TfrmMain& window) {
  const char* mode = std::getenv("PZ_PAINT_PROBE");
  if (!mode || !*mode) return;
  if (std::strncmp(mode, "deals", 5) == 0) {
    const int deals = mode[5] == ':' ? std::atoi(mode + 6) : 10;
    new DealsProbe(window, deals > 0 ? deals : 10);
  } else {
    new PaintProbe(window, std::strcmp(mode, "new") == 0);
  }
  new ChooserAnswer(&window);
}

}  // namespace pz
