// The one application-wide input filter of the main window. In normal mode
// every event passes. While busy (an animation that must not be disturbed)
// key and mouse presses are discarded and menu short-cuts do not fire.
// During the win animation and the pause screen the first press or key ends
// the activity instead (and is consumed, with the rest of its click: its
// release and the double-click that may follow). The pause screen also
// keeps the pointer's releases and moves from every widget, so nothing of
// the pointer reaches the table while it shows. Every other event (paint,
// timer, and releases and moves outside the pause) passes in every mode.
//
// The modes stand for the separate message filters of a message-handler
// design: Busy is fnBusyMessageFilter, WinAnimation is
// fnWinAnimationMessageFilter, Pause is fnPauseMessageFilter; going back to
// Normal is putting SavedMessageHandler back.
#pragma once

#include <QObject>
#include <functional>

namespace pz {

class EventGate : public QObject {
  Q_OBJECT
 public:
  enum class Mode { Normal, Busy, WinAnimation, Pause };

  explicit EventGate(QObject* parent = nullptr);
  ~EventGate() override;

  // Installs the gate on the application (once).
  void install();

  Mode mode() const { return mode_; }
  // Switches the mode. Leaving the busy mode first lets the input that
  // queued up meanwhile through the gate, so it is discarded rather than
  // acted upon afterwards.
  void setMode(Mode m);

  // Called on the first press or key of the win-animation mode.
  std::function<void()> onStopWinAnimation;
  // Called on the first press or key of the pause mode.
  std::function<void()> onEndPause;

  // Presses discarded since the gate was made (for diagnosis and tests).
  int discarded() const { return discarded_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Mode mode_ = Mode::Normal;
  // A press ended the win animation or the pause: the release of its click
  // and a double-click made of it are consumed too, until the next press.
  bool clickConsumed_ = false;
  bool installed_ = false;
  int discarded_ = 0;
};

}  // namespace pz
