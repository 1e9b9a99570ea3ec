#include "foundation/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pz {

namespace {

// ---- The fault switch ----------------------------------------------------------

std::atomic<int> faultKind{static_cast<int>(WriteFault::None)};
std::atomic<int> faultStep{0};
std::atomic<int> stepsTaken{0};

enum class Step { Go, Fail, Stop };

// Counts one write step and tells what becomes of it.
Step nextStep() {
  const int n = ++stepsTaken;
  const auto kind = static_cast<WriteFault>(faultKind.load());
  if (kind == WriteFault::Fail && n == faultStep.load()) return Step::Fail;
  if (kind == WriteFault::Stop && n >= faultStep.load()) return Step::Stop;
  return Step::Go;
}

// A step that does nothing: false with errno set as a full disk (fail) or a
// dead device (stop) would.
bool refuse(Step s) {
  errno = s == Step::Fail ? ENOSPC : EIO;
  return false;
}

bool rawWriteAt(int fd, const int64_t* offset, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        offset ? ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                          static_cast<off_t>(*offset) + static_cast<off_t>(done))
               : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool writeStep(int fd, const int64_t* offset, std::string_view bytes) {
  if (bytes.empty()) return true;
  const Step s = nextStep();
  if (s == Step::Stop) return refuse(s);
  if (s == Step::Fail) {
    rawWriteAt(fd, offset, bytes.substr(0, bytes.size() / 2));
    return refuse(s);
  }
  return rawWriteAt(fd, offset, bytes);
}

fs::path folderOf(const fs::path& p) {
  return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

}  // namespace

void setWriteFault(WriteFault kind, int step) {
  faultKind = static_cast<int>(kind);
  faultStep = step;
  stepsTaken = 0;
}

int writeStepsTaken() { return stepsTaken.load(); }

// ---- Reading ---------------------------------------------------------------------

int openForRead(const fs::path& p, std::string* why) {
  // O_NONBLOCK: opening a pipe must not wait for a writer.
  int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    if (why && e != ENOENT) *why = "Cannot open file " + p.string();
    errno = e;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    if (why)
      *why = "Cannot open file " + p.string() +
             (folder ? ": it is a folder, not a file." : ": it is not a regular file.");
    errno = folder ? EISDIR : EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::optional<std::string> readAll(int fd) {
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  return data;
}

std::optional<std::string> readFile(const fs::path& p, std::string* why) {
  int fd = openForRead(p, why);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> data = readAll(fd);
  ::close(fd);
  if (!data && why) *why = "Cannot read file " + p.string();
  return data;
}

fs::path resolveLinks(const fs::path& p) {
  fs::path cur = p;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(cur.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return cur;
    std::error_code ec;
    fs::path to = fs::read_symlink(cur, ec);
    if (ec) return cur;
    cur = to.is_absolute() ? to : folderOf(cur) / to;
  }
  return cur;
}

// ---- Write steps -------------------------------------------------------------------

int openForWrite(const fs::path& p, int flags, mode_t mode) {
  const Step s = nextStep();
  if (s != Step::Go) {
    refuse(s);
    return -1;
  }
  // Only a regular file is written: a pipe must not hold the program up,
  // and a device would swallow the bytes.
  int fd = ::open(p.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

int createTempFile(const fs::path& dir, std::string_view prefix, mode_t mode, fs::path& name) {
  const Step s = nextStep();
  if (s != Step::Go) {
    refuse(s);
    return -1;
  }
  std::string pattern = (dir / (std::string(prefix) + "XXXXXX")).string();
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  ::fchmod(fd, mode);
  name = pattern;
  return fd;
}

bool writeAll(int fd, std::string_view bytes) { return writeStep(fd, nullptr, bytes); }

bool writeAllAt(int fd, int64_t offset, std::string_view bytes) {
  return writeStep(fd, &offset, bytes);
}

bool syncFile(int fd) {
  const Step s = nextStep();
  if (s != Step::Go) return refuse(s);
  return ::fsync(fd) == 0;
}

bool syncFolder(const fs::path& dir) {
  const Step s = nextStep();
  if (s != Step::Go) return refuse(s);
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool renameFile(const fs::path& from, const fs::path& to) {
  const Step s = nextStep();
  if (s != Step::Go) return refuse(s);
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const fs::path& p) {
  const Step s = nextStep();
  if (s != Step::Go) return refuse(s);
  return ::unlink(p.c_str()) == 0;
}

bool truncateFile(int fd, int64_t length) {
  const Step s = nextStep();
  if (s != Step::Go) return refuse(s);
  return ::ftruncate(fd, static_cast<off_t>(length)) == 0;
}

// ---- Safe rewrites and appends --------------------------------------------------------

FileReplacement::FileReplacement(const fs::path& file) : target_(resolveLinks(file)) {
  // The new file keeps the permissions of the one it replaces.
  struct stat st {};
  const mode_t mode = ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  fd_ = createTempFile(folderOf(target_), "rpl", mode, temp_);
  if (fd_ < 0) {
    temp_.clear();
    failure_ = Failure::Temp;
  }
}

FileReplacement::~FileReplacement() { drop(); }

void FileReplacement::drop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) removeFile(temp_);
  temp_.clear();
}

bool FileReplacement::write(std::string_view bytes) {
  if (failure_ != Failure::None) return false;
  if (writeAll(fd_, bytes)) return true;
  failure_ = Failure::Write;
  return false;
}

bool FileReplacement::commit() {
  if (failure_ == Failure::None) {
    const bool synced = syncFile(fd_);
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) failure_ = Failure::Write;
  }
  if (failure_ == Failure::None && !renameFile(temp_, target_)) failure_ = Failure::Rename;
  if (failure_ != Failure::None) {
    drop();
    return false;
  }
  temp_.clear();
  // The rename itself is made lasting; the new content is in place either way.
  syncFolder(folderOf(target_));
  return true;
}

bool writeFileAtomic(const fs::path& p, std::string_view bytes) {
  FileReplacement r(p);
  return r.write(bytes) && r.commit();
}

std::string_view freshLineLead(std::string_view lastByte) {
  if (lastByte.empty() || lastByte.back() == '\n') return {};
  return lastByte.back() == '\r' ? "\n" : "\r\n";
}

bool appendOnFreshLine(int fd, std::string_view bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const int64_t oldSize = static_cast<int64_t>(st.st_size);
  char last = '\n';
  if (oldSize > 0 && ::pread(fd, &last, 1, static_cast<off_t>(oldSize - 1)) != 1) last = '\n';
  std::string out(freshLineLead(oldSize > 0 ? std::string_view(&last, 1) : std::string_view()));
  out += bytes;
  if (writeAllAt(fd, oldSize, out) && syncFile(fd)) return true;
  const int e = errno;
  truncateFile(fd, oldSize);
  errno = e;
  return false;
}

bool appendOnFreshLine(const fs::path& p, std::string_view bytes) {
  int fd = openForWrite(p, O_RDWR | O_CREAT);
  if (fd < 0) return false;
  bool ok = appendOnFreshLine(fd, bytes);
  ok = (::close(fd) == 0) && ok;
  return ok;
}

// ---- File identity ------------------------------------------------------------------

int64_t fileClockNow() {
  struct timespec now {};
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return 0;
  return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool stampSettled(const FileStamp& stamp, int64_t atNs) {
  return stamp.modifiedNs <= atNs - int64_t{2000000000};
}

namespace {

FileStamp stampOf(const struct stat& st) {
  FileStamp f;
  f.device = static_cast<uint64_t>(st.st_dev);
  f.inode = static_cast<uint64_t>(st.st_ino);
  f.size = static_cast<int64_t>(st.st_size);
  f.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  f.changedNs = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return f;
}

}  // namespace

std::optional<FileStamp> fileStamp(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return std::nullopt;
  return stampOf(st);
}

std::optional<FileStamp> fileStamp(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return stampOf(st);
}

}  // namespace pz
