// Driving the program's modal windows from a test, and a program folder the
// whole program can start in.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz::test {

// While it lives, each modal window that comes up is handed once to `step`
// and closed afterwards when the step left it open.
class WindowDriver {
 public:
  explicit WindowDriver(std::function<void(QWidget&)> step = {}) : step_(std::move(step)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start(5);
  }

 private:
  void tick() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || w->property("driven").toBool()) return;
    w->setProperty("driven", true);
    // Outside the timer's own event, so that the windows the step opens are
    // driven too.
    QTimer::singleShot(0, w, [this, w] {
      if (step_) step_(*w);
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    });
  }

  std::function<void(QWidget&)> step_;
  QTimer timer_;
};

// The small games catalogue, with the resource module and the pictures the
// build made: all the program needs to start.
inline void makeStartable(const TempProgramDir& dir) {
  writeSmallGamesDat(dir.path());
  for (const char* part : {"QEN.RGF", "Images"})
    std::filesystem::create_symlink(std::filesystem::path(PZ_PROGRAM_DIR) / part,
                                    dir.path() / part);
}

}  // namespace pz::test
