// Shared test fixtures: a temporary program directory and recording fakes of
// the platform services.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/context.h"

namespace pz::test {

// A fresh program directory (with DATA/) under the system's temp folder,
// removed again when the fixture ends.
class TempProgramDir {
 public:
  TempProgramDir();
  ~TempProgramDir();
  TempProgramDir(const TempProgramDir&) = delete;
  TempProgramDir& operator=(const TempProgramDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  std::filesystem::path data() const { return dir_ / "DATA"; }
  // Writes bytes to a file below the directory (parents created).
  void write(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;

 private:
  std::filesystem::path dir_;
};

class RecordingUi : public IUi {
 public:
  void info(const std::string& t) override { infos.push_back(t); }
  void warning(const std::string& t) override { warnings.push_back(t); }
  bool confirm(const std::string& t) override {
    questions.push_back(t);
    if (answers.empty()) return true;
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
  [[noreturn]] void fatal(const std::string& caption, const std::string& text) override {
    throw FatalError(caption, text);
  }
  void beep() override { ++beeps; }

  std::vector<std::string> infos, warnings, questions;
  std::deque<bool> answers;  // answers to confirm(), Yes when empty
  int beeps = 0;
};

class FakeClock : public IClock {
 public:
  int64_t ticks() override { return tick; }
  DateTime now() override { return date; }
  int64_t tick = 1000;
  DateTime date{2026, 12, 13, 10, 20, 30};
};

// Returns the queued values in turn (each taken modulo n), then 0.
class ScriptedRandom : public IRandom {
 public:
  int next(int n) override {
    if (values.empty() || n <= 0) return 0;
    int v = values.front();
    values.pop_front();
    return ((v % n) + n) % n;
  }
  std::deque<int> values;
};

class RecordingSound : public ISound {
 public:
  void play(const std::filesystem::path& f, Mode m) override { played.push_back({f, m}); }
  void stop() override { ++stops; }
  struct Call {
    std::filesystem::path file;
    Mode mode;
  };
  std::vector<Call> played;
  int stops = 0;
};

// Waits that return at once, added up (tests never wait for real).
class RecordingWaiter : public IWaiter {
 public:
  void busyWait(int ms) override { busyMs += ms; }
  void waitWithMessages(int ms) override { pumpedMs += ms; }
  int busyMs = 0, pumpedMs = 0;
};

// A shared waiter that returns at once.
IWaiter& noWait();

// A context on a temporary program directory with recording services.
struct TestContext {
  TempProgramDir dir;
  RecordingUi ui;
  FakeClock clock;
  ScriptedRandom random;
  RecordingSound sound;
  RecordingWaiter waiter;
  GameContext ctx;
  TestContext();
};

}  // namespace pz::test
