/*
 * Takes an exclusive flock on a path: a folder is opened read-only, and anything else read-write,
 * created when missing. While the lock is held by someone else, the non-blocking attempt is
 * retried every 50 ms until the wait runs out; then the reason is recorded and the descriptor
 * closed. Holding is tied to the open descriptor, so destruction or move-assignment releases it,
 * and a moved-from lock reads Unavailable.
 */
#include "foundation/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace pz {

FileLock::FileLock(const std::filesystem::path& path)
    : FileLock(path, std::chrono::milliseconds(0)) {}

// With a zero wait the deadline has passed after the first busy try, so the single-argument
// constructor tries once. Only EWOULDBLOCK means TakenByAnother; a failed open leaves the default
// Unavailable.
FileLock::FileLock(const std::filesystem::path& path, std::chrono::milliseconds wait) {
  std::error_code ec;
  fd_ = std::filesystem::is_directory(path, ec)
            ? ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
            : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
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

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the file releases the lock
}

// The source's fd becomes -1 so its destructor cannot release the lock this object now holds.
FileLock::FileLock(FileLock&& o) noexcept : fd_(o.fd_), state_(o.state_) {
  o.fd_ = -1;
  o.state_ = State::Unavailable;
}

// Closing the current descriptor first releases any lock this object held before it takes over the
// other's.
FileLock& FileLock::operator=(FileLock&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = o.fd_;
    state_ = o.state_;
    o.fd_ = -1;
    o.state_ = State::Unavailable;
  }
  return *this;
}

}  // namespace pz
