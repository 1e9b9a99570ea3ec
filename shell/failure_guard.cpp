/*
 * Keeps one process-wide failure box and a set of the messages already shown. fnTellFailure turns
 * an exception into text and shows it through the box, or on standard error when no box is set or
 * a box is already up. OncePerActionUi passes info and warning through the set, and
 * GuardedApplication::notify empties the set on each key or mouse press outside a message box,
 * then delivers the event under a catch-all. Both guards rethrow FatalError untouched.
 */
#include "shell/failure_guard.h"

#include <QEvent>
#include <QMessageBox>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <set>

namespace pz {

namespace {

IUi* boxUi = nullptr;
// True only while boxUi->warning runs, so a failure raised from inside the box goes to standard
// error instead of opening a second box.
bool telling = false;
// The messages shown since the user last did something.
std::set<std::string> toldSinceLastAction;

// insert reports false when the text is already in the set, so a repeated message is suppressed
// until fnUserActed empties it.
bool firstTelling(const std::string& text) { return toldSinceLastAction.insert(text).second; }

bool isUserAction(QObject* receiver, const QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
      break;
    default:
      return false;
  }
  // Answering a message box is no new action.
  auto* w = qobject_cast<QWidget*>(receiver);
  // A press on a widget whose top-level window is a QMessageBox, such as its OK button, keeps the
  // set. A receiver that is not a widget never counts.
  return w && !qobject_cast<QMessageBox*>(w->window());
}

}  // namespace

void setFailureUi(IUi* ui) { boxUi = ui; }
IUi* failureUi() { return boxUi; }

std::string fnFailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "Not enough memory.";
  } catch (const std::exception& e) {
    // An empty what() falls through to the generic text, as does anything not derived from
    // std::exception.
    if (*e.what()) return e.what();
  } catch (...) {
  }
  return "An unexpected error occurred.";
}

void fnTellFailure(const std::exception_ptr& failure) {
  const std::string text = fnFailureText(failure);
  if (!boxUi || telling) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  telling = true;
  try {
    boxUi->warning(text);
  } catch (...) {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  // Reached after the fallback as well, because the catch swallows a throwing box, so telling
  // cannot stay stuck at true.
  telling = false;
}

bool fnRunGuarded(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const FatalError&) {
    throw;
  } catch (...) {
    fnTellFailure(std::current_exception());
    return false;
  }
}

void OncePerActionUi::info(const std::string& text) {
  if (firstTelling(text)) boxes_.info(text);
}

void OncePerActionUi::warning(const std::string& text) {
  if (firstTelling(text)) boxes_.warning(text);
}

void OncePerActionUi::fatal(const std::string& caption, const std::string& text) {
  boxes_.fatal(caption, text);
  std::abort();  // a box that returned: the program ends all the same
}

void fnUserActed() { toldSinceLastAction.clear(); }

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  if (isUserAction(receiver, event)) fnUserActed();
  try {
    return QApplication::notify(receiver, event);
  } catch (const FatalError&) {
    throw;
  } catch (...) {
    fnTellFailure(std::current_exception());
    // The event is reported as not handled once its failure has been told.
    return false;
  }
}

}  // namespace pz
