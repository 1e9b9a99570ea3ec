// One writer at a time per DATA folder: two programs writing the statistics
// files and the settings at once would corrupt them or lose a game. The
// program holds an exclusive lock on DATA\PARVENZA.LCK for its whole life;
// a second copy finds the lock taken, says so and ends before it touches any
// file. Every other program that writes DATA (the pzstats tool) takes the
// same lock for as long as it writes, waiting a little for it first. The
// lock goes with the process, however it ends.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "foundation/context.h"

namespace pz {

inline constexpr const char* kInstanceLockFileName = "DATA\\PARVENZA.LCK";

class InstanceLock {
 public:
  enum class State { Held, TakenByAnother, Unavailable };

  InstanceLock() = default;
  // Tries to take the lock on `file` (created when missing). Unavailable
  // when the file cannot be opened or locked for another reason than a
  // holder: the program then runs without the lock.
  explicit InstanceLock(const std::filesystem::path& file);
  // The same, waiting up to `wait` while another holds the lock.
  InstanceLock(const std::filesystem::path& file, std::chrono::milliseconds wait);
  ~InstanceLock();
  InstanceLock(InstanceLock&& o) noexcept;
  InstanceLock& operator=(InstanceLock&& o) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

// "[Program] is already running." with the product title.
std::string fnAlreadyRunningText();

// Takes the lock of ctx's DATA folder (creating the folder when missing).
// When another copy holds it, shows fnAlreadyRunningText through the UI and
// returns false: the caller ends the program. Otherwise true, with `lock`
// held (or unavailable) until it is destroyed.
bool fnTakeInstanceLock(GameContext& ctx, InstanceLock& lock);

}  // namespace pz
