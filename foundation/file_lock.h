// An exclusive lock on a file or a folder, shared by every process that
// locks the same one: held while the object lives, and gone with the process
// however it ends. A file that is missing is created; a folder is locked as
// it is and leaves nothing behind.
#pragma once

#include <chrono>
#include <filesystem>

namespace pz {

class FileLock {
 public:
  enum class State { Held, TakenByAnother, Unavailable };

  FileLock() = default;
  // Tries to take the lock on `path`. Unavailable when it cannot be opened
  // or locked for another reason than a holder.
  explicit FileLock(const std::filesystem::path& path);
  // The same, waiting up to `wait` while another holds the lock.
  FileLock(const std::filesystem::path& path, std::chrono::milliseconds wait);
  ~FileLock();
  FileLock(FileLock&& o) noexcept;
  FileLock& operator=(FileLock&& o) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace pz
