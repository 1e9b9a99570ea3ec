#include "foundation/file_faults.h"

#include <atomic>
#include <cerrno>
#include <compare>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pz {

namespace {

// ---- The switch ------------------------------------------------------------------

std::atomic<int> faultKind{static_cast<int>(WriteFault::None)};
std::atomic<int> faultStep{0};
std::atomic<int> secondFaultStep{0};
std::atomic<int> stepsTaken{0};

WriteFault currentFault() { return static_cast<WriteFault>(faultKind.load()); }

std::optional<std::string> readAllFrom(int fd) {
  std::string data;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) return data;
    data.append(buf, static_cast<std::size_t>(n));
  }
}

// ---- Power loss ------------------------------------------------------------------
//
// While a power loss is armed, the layer notes what would stay on the disk
// if the power went: the bytes of every file it changes as they were last
// flushed (or before its first change), and the entries of every folder it
// changes as they were last flushed. When the power goes, the files and
// folders are put back to that.

struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  auto operator<=>(const FileId&) const = default;
};

struct PowerJournal {
  std::mutex mutex;
  std::atomic<bool> gone{false};
  std::map<FileId, std::string> lasting;  // a file's flushed bytes
  std::map<FileId, fs::path> names;        // where each noted file was seen
  std::map<fs::path, std::map<std::string, FileId>> folders;  // flushed entries
};

PowerJournal& journal() {
  static PowerJournal j;
  return j;
}

std::optional<std::string> bytesOfDescriptor(int fd) {
  // Opened again for reading: the descriptor itself may be write-only.
  const int r = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC);
  if (r < 0) return std::nullopt;
  std::optional<std::string> bytes = readAllFrom(r);
  ::close(r);
  return bytes;
}

std::optional<std::string> bytesOfPath(const fs::path& p) {
  const int r = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (r < 0) return std::nullopt;
  std::optional<std::string> bytes = readAllFrom(r);
  ::close(r);
  return bytes;
}

fs::path pathOfDescriptor(int fd) {
  std::error_code ec;
  return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
}

fs::path folderKey(const fs::path& dir) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(dir.empty() ? fs::path(".") : dir, ec);
  return ec ? dir : c;
}

// The regular files of a folder by name.
std::map<std::string, FileId> regularFilesIn(const fs::path& dir) {
  std::map<std::string, FileId> files;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return files;
  while (const dirent* e = ::readdir(d)) {
    struct stat st {};
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      files[e->d_name] = {st.st_dev, st.st_ino};
  }
  ::closedir(d);
  return files;
}

// Puts the bytes at a path, as the disk would hold them after the power
// came back (not a write step).
void restoreBytes(const fs::path& p, const std::string& bytes, bool fresh) {
  if (fresh) ::unlink(p.c_str());
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// The power goes: files changed in place get their flushed bytes back,
// then every noted folder its flushed entries with their flushed bytes.
void powerGoes() {
  PowerJournal& j = journal();
  std::lock_guard lock(j.mutex);
  if (j.gone) return;
  j.gone = true;
  for (const auto& [id, name] : j.names) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0 || FileId{st.st_dev, st.st_ino} != id) continue;
    if (bytesOfPath(name) != j.lasting[id]) restoreBytes(name, j.lasting[id], false);
  }
  for (const auto& [dir, flushed] : j.folders) {
    for (const auto& [name, id] : regularFilesIn(dir))
      if (!flushed.contains(name)) ::unlink((dir / name).c_str());
    for (const auto& [name, id] : flushed) {
      const fs::path p = dir / name;
      struct stat st {};
      const bool same = ::lstat(p.c_str(), &st) == 0 && FileId{st.st_dev, st.st_ino} == id;
      if (!same || bytesOfPath(p) != j.lasting[id]) restoreBytes(p, j.lasting[id], !same);
    }
  }
}

}  // namespace

void setWriteFault(WriteFault kind, int step, int secondStep) {
  {
    PowerJournal& j = journal();
    std::lock_guard lock(j.mutex);
    j.gone = false;
    j.lasting.clear();
    j.names.clear();
    j.folders.clear();
  }
  faultKind = static_cast<int>(kind);
  faultStep = step;
  secondFaultStep = secondStep;
  stepsTaken = 0;
}

int writeStepsTaken() { return stepsTaken.load(); }

void cutPower() {
  if (faults::powerArmed()) powerGoes();
}

namespace faults {

Step nextStep() {
  const int n = ++stepsTaken;
  const WriteFault kind = currentFault();
  if (kind == WriteFault::Fail && (n == faultStep.load() || n == secondFaultStep.load()))
    return Step::Fail;
  if (kind == WriteFault::Stop && n >= faultStep.load()) return Step::Stop;
  if (kind == WriteFault::PowerLoss && n >= faultStep.load()) {
    powerGoes();
    return Step::Stop;
  }
  if (kind == WriteFault::PowerLoss && journal().gone.load()) return Step::Stop;
  return Step::Go;
}

bool refuse(Step s) {
  errno = s == Step::Fail ? ENOSPC : EIO;
  return false;
}

bool powerArmed() { return currentFault() == WriteFault::PowerLoss; }

// Notes the file behind a descriptor before its bytes change.
void noteFile(int fd) {
  if (!powerArmed()) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  PowerJournal& j = journal();
  std::lock_guard lock(j.mutex);
  const FileId id{st.st_dev, st.st_ino};
  if (j.gone || j.lasting.contains(id)) return;
  j.lasting[id] = bytesOfDescriptor(fd).value_or("");
  j.names[id] = pathOfDescriptor(fd);
}

// Notes a file just made: nothing of it is flushed yet.
void noteNewFile(int fd, const fs::path& p) {
  if (!powerArmed()) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  PowerJournal& j = journal();
  std::lock_guard lock(j.mutex);
  const FileId id{st.st_dev, st.st_ino};
  if (j.gone) return;
  j.lasting[id] = "";
  j.names[id] = p;
}

// Takes the folder's entries as lasting, and every file in it the layer
// has not seen yet (bytes as they stand: flushed before the journal began).
void noteFolderAsItStands(PowerJournal& j, const fs::path& key) {
  std::map<std::string, FileId> files = regularFilesIn(key);
  for (const auto& [name, id] : files) {
    if (j.lasting.contains(id)) continue;
    j.lasting[id] = bytesOfPath(key / name).value_or("");
    j.names[id] = key / name;
  }
  j.folders[key] = std::move(files);
}

// Notes a folder (and the bytes of its files) before its entries change.
void noteFolder(const fs::path& dir) {
  if (!powerArmed()) return;
  PowerJournal& j = journal();
  std::lock_guard lock(j.mutex);
  const fs::path key = folderKey(dir);
  if (j.gone || j.folders.contains(key)) return;
  noteFolderAsItStands(j, key);
}

void flushedFile(int fd) {
  if (!powerArmed()) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  PowerJournal& j = journal();
  std::lock_guard lock(j.mutex);
  if (j.gone) return;
  const FileId id{st.st_dev, st.st_ino};
  j.lasting[id] = bytesOfDescriptor(fd).value_or("");
  if (!j.names.contains(id)) j.names[id] = pathOfDescriptor(fd);
}

void flushedFolder(const fs::path& dir) {
  if (!powerArmed()) return;
  PowerJournal& j = journal();
  std::lock_guard lock(j.mutex);
  const fs::path key = folderKey(dir);
  if (j.gone || !j.folders.contains(key)) return;
  noteFolderAsItStands(j, key);
}

}  // namespace faults

}  // namespace pz
