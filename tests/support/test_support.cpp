#include "support/test_support.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pz::test {

TempProgramDir::TempProgramDir() {
  static std::atomic<int> counter{0};
  dir_ = fs::temp_directory_path() /
         ("pz-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir_);
  fs::create_directories(dir_ / "DATA");
}

TempProgramDir::~TempProgramDir() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void TempProgramDir::write(const std::string& relative, const std::string& bytes) const {
  fs::path p = dir_ / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TempProgramDir::read(const std::string& relative) const {
  std::ifstream in(dir_ / relative, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TestContext::TestContext() : ctx(Paths(dir.path())) {
  ctx.svc.ui = &ui;
  ctx.svc.clock = &clock;
  ctx.svc.random = &random;
  ctx.svc.sound = &sound;
  ctx.svc.waiter = &waiter;
}

IWaiter& noWait() {
  static RecordingWaiter w;
  return w;
}

const std::array<OddFile, 3> OddFiles = {{{"folder", "it is a folder, not a file"},
                                           {"pipe", "it is a pipe, not a file"},
                                           {"device", "it is a device, not a file"}}};

void OddFile::make(const fs::path& file) const {
  fs::remove(file);
  const std::string k = kind;
  if (k == "folder") fs::create_directory(file);
  if (k == "pipe" && ::mkfifo(file.c_str(), 0644) != 0)
    throw std::runtime_error("no pipe made at " + file.string());
  if (k == "device") makeDevice(file);
}

void makeDevice(const fs::path& file) {
  if (::mknod(file.c_str(), S_IFCHR | 0644, OddDeviceNumbers) != 0)
    throw std::runtime_error("no device made at " + file.string());
}

HangGuard::HangGuard(std::string what, int seconds)
    : watcher_([this, what = std::move(what), seconds] {
        std::unique_lock lock(mutex_);
        if (over_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) return;
        std::fprintf(stderr, "%s: still running after %d seconds: stopped as a failure\n",
                     what.c_str(), seconds);
        std::fflush(stderr);
        std::_Exit(1);
      }) {}

HangGuard::~HangGuard() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  over_.notify_all();
  watcher_.join();
}

}  // namespace pz::test
