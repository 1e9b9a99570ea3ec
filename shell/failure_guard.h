// No failure ends the program: an exception that reaches a command, a
// window's entry, a timer or a start-up step is told to the user in one
// message (the exception's text names the file and what failed, as
// "Cannot open file DATA/STAT.DAT") and the program goes on with what it
// was doing before. The event loop catches whatever the handlers let
// through; the commands and the windows' entry points catch first, so that
// a failure does not unwind through the toolkit.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>
#include <string>

#include "foundation/ports.h"

namespace pz {

// The box failures are told in; none: standard error. The program sets its
// own for its whole life.
void setFailureUi(IUi* ui);
IUi* failureUi();

// The text a failure is told with.
std::string fnFailureText(const std::exception_ptr& failure);

// Tells the failure once. A failure met while the box of another one is
// still up goes to standard error only: one message at a time.
void fnTellFailure(const std::exception_ptr& failure);

// Runs `step`; a failure is told and false returned. A fatal error (the
// program is ending) passes on.
bool fnRunGuarded(const std::function<void()>& step);

// The program's message boxes as the user meets them: one failure met again
// and again by the same action (an unreadable file read once per game of a
// list, a file game over fails to write at each of its steps) is told once.
// The same warning or message is shown again only after the user has done
// something (a key or a button pressed outside a message box). Questions
// pass as they are.
class OncePerActionUi : public IUi {
 public:
  explicit OncePerActionUi(IUi& boxes) : boxes_(boxes) {}
  void info(const std::string& text) override;
  void warning(const std::string& text) override;
  bool confirm(const std::string& text) override { return boxes_.confirm(text); }
  bool askOkCancel(const std::string& text) override { return boxes_.askOkCancel(text); }
  [[noreturn]] void fatal(const std::string& caption, const std::string& text) override;
  void beep() override { boxes_.beep(); }

 private:
  IUi& boxes_;
};

// The user has done something: every message may be shown again.
void fnUserActed();

// The application of the program: every event is delivered under the guard,
// and the user's keys and clicks are seen (fnUserActed).
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace pz
