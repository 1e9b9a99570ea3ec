#include "foundation/ports.h"

#include <chrono>
#include <ctime>
#include <random>
#include <thread>

namespace pz {

namespace {

class HeadlessUi : public IUi {
 public:
  void info(const std::string&) override {}
  void warning(const std::string&) override {}
  bool confirm(const std::string&) override { return true; }
  [[noreturn]] void fatal(const std::string& caption, const std::string& text) override {
    throw FatalError(caption, text);
  }
  void beep() override {}
};

class SystemClock : public IClock {
 public:
  int64_t ticks() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  DateTime now() override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  }
};

class MtRandom : public IRandom {
 public:
  int next(int n) override {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(gen_);
  }

 private:
  std::mt19937 gen_{std::random_device{}()};
};

class SilentSound : public ISound {
 public:
  void play(const std::filesystem::path&, Mode) override {}
  void stop() override {}
};

class NoShell : public IShell {
 public:
  bool open(const std::string&) override { return false; }
};

class NoHelp : public IHelp {
 public:
  void showTopic(const std::string&, int) override {}
};

class SleepingWaiter : public IWaiter {
 public:
  void busyWait(int ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  void waitWithMessages(int ms) override { busyWait(ms); }
};

}  // namespace

IUi& headlessUi() { static HeadlessUi u; return u; }
IClock& systemClock() { static SystemClock c; return c; }
IRandom& defaultRandom() { static MtRandom r; return r; }
ISound& silentSound() { static SilentSound s; return s; }
IShell& noShell() { static NoShell s; return s; }
IHelp& noHelp() { static NoHelp h; return h; }
IWaiter& sleepingWaiter() { static SleepingWaiter w; return w; }

}  // namespace pz
