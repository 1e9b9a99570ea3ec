#include "foundation/instance_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "foundation/program_texts.h"

namespace pz {

InstanceLock::InstanceLock(const std::filesystem::path& file)
    : InstanceLock(file, std::chrono::milliseconds(0)) {}

InstanceLock::InstanceLock(const std::filesystem::path& file, std::chrono::milliseconds wait) {
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  const auto until = std::chrono::steady_clock::now() + wait;
  int error = 0;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      state_ = State::Held;
      return;
    }
    error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  state_ = error == EWOULDBLOCK ? State::TakenByAnother : State::Unavailable;
  ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the file releases the lock
}

InstanceLock::InstanceLock(InstanceLock&& o) noexcept : fd_(o.fd_), state_(o.state_) {
  o.fd_ = -1;
  o.state_ = State::Unavailable;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = o.fd_;
    state_ = o.state_;
    o.fd_ = -1;
    o.state_ = State::Unavailable;
  }
  return *this;
}

std::string fnAlreadyRunningText() { return fnReplaceProgramTitle("[Program] is already running."); }

bool fnTakeInstanceLock(GameContext& ctx, InstanceLock& lock) {
  std::error_code ec;
  std::filesystem::create_directories(ctx.paths.dataDir(), ec);
  lock = InstanceLock(ctx.paths.resolve(kInstanceLockFileName));
  if (lock.state() != InstanceLock::State::TakenByAnother) return true;
  ctx.svc.ui->info(fnAlreadyRunningText());
  return false;
}

}  // namespace pz
