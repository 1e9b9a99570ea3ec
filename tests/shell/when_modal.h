// Driving modal windows from a test: the step runs once the window is up.
#pragma once

#include <functional>

#include <QApplication>
#include <QTimer>

namespace pz::test {

// Runs `step` on the next modal window of type W that is up (waiting for it).
template <class W>
void whenModal(std::function<void(W&)> step) {
  QTimer::singleShot(0, [step] {
    if (auto* w = dynamic_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible())
      step(*w);
    else
      whenModal<W>(step);
  });
}

}  // namespace pz::test
