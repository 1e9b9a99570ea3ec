/*
 * Implements the shared test fixtures. These are a per-process, per-instance temporary program
 * directory, a TestContext whose GameContext points at its own recording fakes, and makers for a
 * folder, pipe or device placed where a file is expected. The rest are scope guards, each undoing
 * in its destructor what its constructor did. One sets aside the calling thread's file-permission
 * capabilities. One mounts a file read-only in a private mount namespace. One caps the process's
 * address space. The last starts a watcher thread that ends the process if the scope outlives its
 * deadline.
 */
#include "support/test_support.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pz::test {

TempProgramDir::TempProgramDir() {
  // The pid keeps parallel test processes apart. The atomic counter keeps apart every fixture of
  // one process, including fixtures made on different threads.
  static std::atomic<int> counter{0};
  dir_ = fs::temp_directory_path() /
         ("pz-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Clears anything left under the same name by an earlier run that had the same pid.
  fs::remove_all(dir_);
  fs::create_directories(dir_ / "DATA");
}

TempProgramDir::~TempProgramDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of a destructor.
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
  // A missing or unreadable file gives an empty string, because the failed stream yields no
  // characters.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The member declaration order puts dir before ctx, so dir.path() already exists here. The service
// pointers refer to members of this same object.
TestContext::TestContext() : ctx(Paths(dir.path())) {
  ctx.svc.ui = &ui;
  ctx.svc.clock = &clock;
  ctx.svc.random = &random;
  ctx.svc.sound = &sound;
  ctx.svc.waiter = &waiter;
}

IWaiter& noWait() {
  // One function-local instance serves every caller, so its busyMs and pumpedMs totals grow across
  // all the tests that use it.
  static RecordingWaiter w;
  return w;
}

const std::array<OddFile, 3> OddFiles = {{{"folder", "it is a folder, not a file"},
                                           {"pipe", "it is a pipe, not a file"},
                                           {"device", "it is a device, not a file"}}};

void OddFile::make(const fs::path& file) const {
  fs::remove(file);
  // The kind is compared as a std::string, because == on two const char* would compare pointers,
  // not text.
  const std::string k = kind;
  if (k == "folder") fs::create_directory(file);
  if (k == "pipe" && ::mkfifo(file.c_str(), 0644) != 0)
    throw std::runtime_error("no pipe made at " + file.string());
  if (k == "device") makeDevice(file);
}

void makeDevice(const fs::path& file) {
  // The node is a character device with OddDeviceNumbers. mknod fails without the privilege to
  // make devices, and that failure becomes an exception.
  if (::mknod(file.c_str(), S_IFCHR | 0644, OddDeviceNumbers) != 0)
    throw std::runtime_error("no device made at " + file.string());
}

namespace {

// The capabilities that let a thread pass over files' permission bits.
constexpr unsigned FileRights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool setEffectiveFileRights(bool on) {
  // Capability version 3 uses two data words (64 bits). Both bits of FileRights are below 32, so
  // only caps[0] changes. A pid of 0 names the calling thread.
  __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct caps[2]{};
  if (::syscall(SYS_capget, &head, caps) != 0) return false;
  if (on)
    caps[0].effective |= FileRights & caps[0].permitted;
  else
    caps[0].effective &= ~FileRights;
  return ::syscall(SYS_capset, &head, caps) == 0;
}

}  // namespace

WithoutFileRights::WithoutFileRights() : dropped_(setEffectiveFileRights(false)) {
  if (!dropped_) throw std::runtime_error("the thread's file rights cannot be set aside");
}

WithoutFileRights::~WithoutFileRights() {
  if (dropped_) setEffectiveFileRights(true);
}

ReadOnlyFile::ReadOnlyFile(const fs::path& file) : file_(file) {
  // Keeps a handle on the thread's current mount namespace so the destructor can return to it. If
  // that open or the unshare fails, home_ stays -1, and mounted() stays false while the destructor
  // does nothing.
  home_ = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
  if (home_ < 0) return;
  if (::unshare(CLONE_NEWNS) != 0) {
    ::close(home_);
    home_ = -1;
    return;
  }
  // Nothing mounted here reaches the namespace left behind.
  bound_ = ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) == 0;
  // A fresh bind mount does not take MS_RDONLY, so a separate remount makes it read-only. bound_
  // without mounted_ means a writable bind exists that the destructor may still need to detach.
  mounted_ =
      bound_ &&
      ::mount(nullptr, file.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

ReadOnlyFile::~ReadOnlyFile() {
  if (home_ < 0) return;
  // Back home, where the mount never was. A thread that shares its folders
  // with threads started meanwhile cannot go back: it takes the mount away
  // and stays in a namespace that is the same as home.
  if (::setns(home_, CLONE_NEWNS) != 0 && bound_) ::umount2(file_.c_str(), MNT_DETACH);
  ::close(home_);
}

MemoryCap::MemoryCap(int64_t bytes) {
  struct rlimit old {};
  if (::getrlimit(RLIMIT_AS, &old) != 0) throw std::runtime_error("no address space limit read");
  oldSoft_ = old.rlim_cur;
  oldHard_ = old.rlim_max;
  // The address space now: the first figure of statm, in pages.
  unsigned long pages = 0;
  std::ifstream statm("/proc/self/statm");
  if (!(statm >> pages)) throw std::runtime_error("no address space size read");
  // The new limit is the current size plus bytes. For example, 10000 pages of 4096 bytes with
  // bytes of 1000000 give 41960000. The soft limit may not exceed the hard one, so the value is
  // clamped to rlim_max.
  const rlim_t cap = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) +
                     static_cast<rlim_t>(bytes);
  struct rlimit limit {std::min(cap, old.rlim_max), old.rlim_max};
  if (::setrlimit(RLIMIT_AS, &limit) != 0) throw std::runtime_error("no address space limit set");
}

MemoryCap::~MemoryCap() {
  // Restores both the soft and the hard limit as they were read in the constructor.
  struct rlimit old {static_cast<rlim_t>(oldSoft_), static_cast<rlim_t>(oldHard_)};
  ::setrlimit(RLIMIT_AS, &old);
}

HangGuard::HangGuard(std::string what, int seconds)
    : watcher_([this, what = std::move(what), seconds] {
        std::unique_lock lock(mutex_);
        if (over_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) return;
        std::fprintf(stderr, "%s: still running after %d seconds: stopped as a failure\n",
                     what.c_str(), seconds);
        std::fflush(stderr);
        // _Exit ends the process at once without running destructors or atexit handlers, so a
        // reader that is still blocked cannot hold up the exit.
        std::_Exit(1);
      }) {}

HangGuard::~HangGuard() {
  {
    // done_ is set under the lock so the watcher cannot check the predicate between the store and
    // the notify and then sleep the full time.
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  over_.notify_all();
  watcher_.join();
}

}  // namespace pz::test
