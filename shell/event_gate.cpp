#include "shell/event_gate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <initializer_list>

namespace pz {

EventGate::EventGate(QObject* parent) : QObject(parent) {}

EventGate::~EventGate() {
  if (installed_ && QCoreApplication::instance())
    QCoreApplication::instance()->removeEventFilter(this);
}

void EventGate::install() {
  if (installed_ || !QCoreApplication::instance()) return;
  QCoreApplication::instance()->installEventFilter(this);
  installed_ = true;
}

void EventGate::setMode(Mode m) {
  if (m == mode_) return;
  if (mode_ == Mode::Busy && QCoreApplication::instance()) {
    // Input that arrived while nothing was processed is still queued: pass
    // it through the gate while it is still closed.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  mode_ = m;
}

namespace {

// Kinds of input the gate acts on.
enum class Press { None, Key, Left, Right, Middle, NonClient, Shortcut, ShortcutOverride };

Press classify(QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
      return Press::Key;
    case QEvent::ShortcutOverride:
      return Press::ShortcutOverride;
    case QEvent::Shortcut:
      return Press::Shortcut;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(e);
      if (me->button() == Qt::LeftButton) return Press::Left;
      if (me->button() == Qt::RightButton) return Press::Right;
      if (me->button() == Qt::MiddleButton) return Press::Middle;
      return Press::None;
    }
    case QEvent::NonClientAreaMouseButtonPress:
      return Press::NonClient;
    default:
      return Press::None;
  }
}

// The pointer's events that follow a press: its release, a double-click,
// the moves. Only a widget's own events are held back: the window beneath
// still sees them, so that the toolkit's tracking of the pressed button
// stays right.
bool isWidgetPointerEvent(QObject* watched, QEvent* e, std::initializer_list<QEvent::Type> types) {
  if (!watched->isWidgetType()) return false;
  return std::find(types.begin(), types.end(), e->type()) != types.end();
}

}  // namespace

bool EventGate::eventFilter(QObject* watched, QEvent* event) {
  if (clickConsumed_) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
      clickConsumed_ = false;
    else if (isWidgetPointerEvent(watched, event,
                                  {QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}))
      return true;
  }
  if (mode_ == Mode::Normal) return QObject::eventFilter(watched, event);
  if (mode_ == Mode::Pause &&
      isWidgetPointerEvent(watched, event, {QEvent::MouseButtonRelease, QEvent::MouseMove}))
    return true;
  const Press p = classify(event);
  if (p == Press::None) return false;

  // A key that could be a menu short-cut: claiming the override keeps the
  // short-cut from firing; the key then arrives as a plain key press.
  if (p == Press::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (p == Press::Shortcut) {
    ++discarded_;
    return true;
  }

  switch (mode_) {
    case Mode::Busy:
      if (p == Press::Key || p == Press::Left || p == Press::Right) {
        ++discarded_;
        return true;
      }
      return false;
    case Mode::WinAnimation:
    case Mode::Pause:
      if (p != Press::Key) clickConsumed_ = true;
      if (mode_ == Mode::WinAnimation) {
        if (onStopWinAnimation) onStopWinAnimation();
      } else if (onEndPause) {
        onEndPause();
      }
      return true;
    case Mode::Normal:
      break;
  }
  return false;
}

}  // namespace pz
