// Shared test fixtures: a temporary program directory and recording fakes of
// the platform services.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <thread>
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

// What may stand in a file's place that no reader or writer may wait on or
// read for ever: a folder, a pipe without a writer, a device that reads
// zeros for ever. Each is made where the test puts it, in its own folder;
// none is, or leads to, a file of the machine's.
struct OddFile {
  const char* kind;
  const char* why;  // as the program's messages give the reason
  // Puts it in the place of `file` (whatever was there is removed).
  void make(const std::filesystem::path& file) const;
};
extern const std::array<OddFile, 3> OddFiles;

// The device of OddFiles: a character device node at `file` with the
// numbers of the system's endless source of zeros (root may make one).
inline const dev_t OddDeviceNumbers = makedev(1, 5);
void makeDevice(const std::filesystem::path& file);

// While it lives, the calling thread meets files as a user without root's
// rights does: their permission bits hold for it (the thread's capabilities
// to pass them are set aside, and given back at the end). Other threads
// keep theirs. A file of mode 000 then cannot be opened: "access is denied".
class WithoutFileRights {
 public:
  WithoutFileRights();
  ~WithoutFileRights();
  WithoutFileRights(const WithoutFileRights&) = delete;
  WithoutFileRights& operator=(const WithoutFileRights&) = delete;

 private:
  bool dropped_ = false;
};

// While it lives, `file` is mounted read-only over itself for the calling
// thread, in a mount namespace of the thread's own that it leaves again at
// the end: writing it fails as on a read-only disk. Where mounts are not
// allowed, mounted() is false (the test then skips).
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::filesystem::path& file);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::filesystem::path file_;
  int home_ = -1;  // the mount namespace to go back to
  bool bound_ = false, mounted_ = false;
};

// While it lives, the process may take no more than `bytes` of address
// space beyond what it holds when it is made: an allocation past that fails
// (std::bad_alloc) at once instead of taking the machine's memory, so that
// a reader that regresses into reading a file of gigabytes whole fails its
// test. The limit is the whole process's, its other threads' too; the old
// one is put back at the end.
class MemoryCap {
 public:
  explicit MemoryCap(int64_t bytes);
  ~MemoryCap();
  MemoryCap(const MemoryCap&) = delete;
  MemoryCap& operator=(const MemoryCap&) = delete;

 private:
  uint64_t oldSoft_ = 0, oldHard_ = 0;
};

// Ends the whole test program with a message, as a failure, when the scope
// it guards runs longer than `seconds`: a reader stuck for good on a pipe or
// a device fails its test instead of hanging the run.
class HangGuard {
 public:
  HangGuard(std::string what, int seconds);
  ~HangGuard();
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable over_;
  bool done_ = false;
  std::thread watcher_;
};

}  // namespace pz::test
