// Driving modal windows from a test: the step runs once the window is up.
// A window waited for that never comes up fails the test that waited for it
// (when that test ends), and the wait ends with the test, so that a step can
// never run in a window of a later test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

namespace pz::test {

// One wait for a modal window.
class ModalStep {
 public:
  // The window came up and the step ran (or is running).
  bool shown() const { return state_->shown; }
  // Stops waiting: the window is no longer expected (a wait kept only to
  // close a window that should not have come).
  void cancel() { state_->over = true; }

  struct State {
    std::source_location where;
    bool shown = false;
    bool over = false;  // the test ended: stop waiting
  };
  explicit ModalStep(std::shared_ptr<State> s) : state_(std::move(s)) {}

 private:
  std::shared_ptr<State> state_;
};

namespace modal_detail {

// The waits of the running test.
inline std::vector<std::shared_ptr<ModalStep::State>>& waits() {
  static std::vector<std::shared_ptr<ModalStep::State>> all;
  return all;
}

// At the end of every test: each window waited for must have come up. (The
// listeners hear of a test's end before the result is printed, in the
// reverse order of their adding, so the failure is the test's own.)
class CheckAtTestEnd : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const auto& w : waits()) {
      if (!w->shown && !w->over)
        ADD_FAILURE_AT(w->where.file_name(), static_cast<int>(w->where.line()))
            << "the modal window waited for here never came up";
      w->over = true;
    }
    waits().clear();
  }
};

inline void listen() {
  static const bool added = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CheckAtTestEnd);
    return true;
  }();
  (void)added;
}

template <class W>
void retry(std::shared_ptr<ModalStep::State> state, std::function<void(W&)> step) {
  QTimer::singleShot(0, [state, step] {
    if (state->over) return;
    if (auto* w = dynamic_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible()) {
      state->shown = true;
      step(*w);
    } else {
      retry<W>(state, step);
    }
  });
}

}  // namespace modal_detail

// Runs `step` on the next modal window of type W that is up (waiting for it).
template <class W>
ModalStep whenModal(std::function<void(W&)> step,
                    std::source_location where = std::source_location::current()) {
  modal_detail::listen();
  auto state = std::make_shared<ModalStep::State>();
  state->where = where;
  modal_detail::waits().push_back(state);
  modal_detail::retry<W>(state, std::move(step));
  return ModalStep(state);
}

}  // namespace pz::test
