// One writer at a time per DATA folder: two programs writing the statistics
// files and the settings at once would corrupt them or lose a game. The
// program holds an exclusive lock on DATA\PARVENZA.LCK for its whole life;
// a second copy finds the lock taken, says so and ends before it touches any
// file. Every other program that writes DATA (the pzstats tool) takes the
// same lock for as long as it writes, waiting a little for it first. The
// lock goes with the process, however it ends.
#pragma once

#include <string>

#include "foundation/context.h"
#include "foundation/file_lock.h"

namespace pz {

inline constexpr const char* kInstanceLockFileName = "DATA\\PARVENZA.LCK";

// The lock on DATA\PARVENZA.LCK (created when missing). Unavailable when the
// file cannot be opened or locked for another reason than a holder: the
// program then runs without the lock.
using InstanceLock = FileLock;

// "[Program] is already running." with the product title.
std::string fnAlreadyRunningText();

// Takes the lock of ctx's DATA folder (creating the folder when missing).
// When another copy holds it, shows fnAlreadyRunningText through the UI and
// returns false: the caller ends the program. Otherwise true, with `lock`
// held (or unavailable) until it is destroyed.
bool fnTakeInstanceLock(GameContext& ctx, InstanceLock& lock);

}  // namespace pz
