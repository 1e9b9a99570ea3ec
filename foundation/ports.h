// Services the program takes from the desktop platform, seen from the
// headless code. The Qt program implements them (platform/); tests use
// recording fakes (tests/support/).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace pz {

// A fatal error: the program shows it and stops. Under test it is thrown.
struct FatalError : std::runtime_error {
  FatalError(std::string caption, const std::string& text)
      : std::runtime_error(text), caption(std::move(caption)) {}
  std::string caption;
};

// Message boxes and the system beep. Texts are Latin-1 bytes.
class IUi {
 public:
  virtual ~IUi() = default;
  virtual void info(const std::string& text) = 0;
  virtual void warning(const std::string& text) = 0;
  // Yes/No question; true for Yes.
  virtual bool confirm(const std::string& text) = 0;
  // A question answered with OK or Cancel (for texts that say "Click OK");
  // true for OK. A UI without such a box asks its Yes/No question.
  virtual bool askOkCancel(const std::string& text) { return confirm(text); }
  // Stop icon box captioned `caption`, then the program ends at once.
  [[noreturn]] virtual void fatal(const std::string& caption, const std::string& text) = 0;
  virtual void beep() = 0;
};

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The millisecond tick count (monotonic) and the local date and time.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual int64_t ticks() = 0;
  virtual DateTime now() = 0;
};

// Every random draw of the program: a whole number in [0, n).
class IRandom {
 public:
  virtual ~IRandom() = default;
  virtual int next(int n) = 0;
};

// One sound at a time; a new sound cuts the previous one off.
class ISound {
 public:
  enum class Mode { Async, Wait, Loop };
  virtual ~ISound() = default;
  virtual void play(const std::filesystem::path& file, Mode mode) = 0;
  virtual void stop() = 0;
};

// Web pages, mail links and files opened with the desktop's default program.
class IShell {
 public:
  virtual ~IShell() = default;
  virtual bool open(const std::string& target) = 0;
};

// The help viewer: a help window name and a topic number.
class IHelp {
 public:
  virtual ~IHelp() = default;
  virtual void showTopic(const std::string& window, int topic) = 0;
};

// Waits of a given number of milliseconds. busyWait lets nothing else run
// (card flights, short pauses); waitWithMessages keeps the window responsive
// while it waits (callers guard against re-entry with input filters).
class IWaiter {
 public:
  virtual ~IWaiter() = default;
  virtual void busyWait(int ms) = 0;
  virtual void waitWithMessages(int ms) = 0;
};

// Plain implementations for headless use: a silent UI that answers Yes and
// throws FatalError, the steady clock, a seeded generator, no sound.
IUi& headlessUi();
IClock& systemClock();
IRandom& defaultRandom();
ISound& silentSound();
IShell& noShell();
IHelp& noHelp();
IWaiter& sleepingWaiter();  // both waits just sleep

}  // namespace pz
