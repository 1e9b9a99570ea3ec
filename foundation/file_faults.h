// The file layer's fault switch, for tests: the N-th write step of the file
// layer (file_io.h) fails as on a full disk, stops as in a crash, or cuts
// the power. The names in `faults` are the file layer's own hooks.
#pragma once

#include <filesystem>

namespace pz {

// One switch for the whole process. Fail: the N-th write step (1-based)
// reports an error as a full disk does (a write puts down the first half of
// its bytes first); the steps after it work. Stop: the N-th step and every
// later one do nothing and report an error, so the disk stays as a crash at
// that moment would leave it. PowerLoss: as Stop, and when the N-th step
// comes the power goes: every file and folder the layer changed since the
// switch was set reads back as it was last flushed (a file's bytes as of
// its last fsync, a folder's entries as of its last fsync; what stood
// before the switch was set counts as flushed). Setting the switch starts
// the count again. With Fail, a second step may be given: it fails too (a
// write that fails, then the one that would mend it).
enum class WriteFault { None, Fail, Stop, PowerLoss };
void setWriteFault(WriteFault kind, int step, int secondStep = 0);
// Write steps taken since the switch was last set.
int writeStepsTaken();
// With PowerLoss set: the power goes now, unless it has gone already.
void cutPower();

namespace faults {

enum class Step { Go, Fail, Stop };
// Counts one write step and tells what becomes of it.
Step nextStep();
// A step that does nothing: false with errno set as a full disk (Fail) or a
// dead device (Stop) would.
bool refuse(Step s);

// While a power loss is armed, the write steps tell what they are about to
// change and what they flushed; otherwise these do nothing.
bool powerArmed();
void noteFile(int fd);                                // its bytes will change
void noteNewFile(int fd, const std::filesystem::path& p);  // just made, nothing flushed
void noteFolder(const std::filesystem::path& dir);    // its entries will change
void flushedFile(int fd);
void flushedFolder(const std::filesystem::path& dir);

}  // namespace faults

}  // namespace pz
