/*
 * Implements the file layer. Reads open a path without blocking, use fstat to reject anything that
 * is not a regular file, then make the descriptor blocking again; reads of a given kind are
 * refused by size both before and during reading. Every call that changes the disk first asks
 * faults::nextStep whether to go, fail or stop, and reports to the fault hooks what it is about to
 * change and what it flushed. FileReplacement chains these steps (temp file beside the
 * link-resolved target, write, fsync, close, rename, folder fsync) so the old file stays intact
 * until the rename. Messages join shownName with fileFaultReason, which prefers what actually
 * stands at the path over the errno.
 */
#include "foundation/file_io.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "foundation/file_faults.h"

namespace fs = std::filesystem;

namespace pz {

namespace {

// A bare name such as "a.txt" has no parent path, so "." stands for the current folder; an empty
// path would make the stat, access and open calls that receive this result fail.
fs::path folderOf(const fs::path& p) {
  return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

using faults::Step;
using faults::nextStep;
using faults::refuse;
using faults::noteFile;
using faults::noteNewFile;
using faults::noteFolder;
using faults::powerArmed;

// Loops because write and pwrite may put down fewer bytes than asked; with an offset each retry
// lands at offset + done, so a 10-byte write that first takes 4 bytes continues at offset + 4.
// EINTR is retried; any other error returns false with errno from the failing call.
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

// Empty input takes no step, so it does not move the fault count. Stop returns before noteFile
// because nothing changes; Fail notes the file and writes half the bytes (7 of 15) before
// refusing, as a disk that fills mid-write would.
bool writeStep(int fd, const int64_t* offset, std::string_view bytes) {
  if (bytes.empty()) return true;
  const Step s = nextStep();
  if (s == Step::Stop) return refuse(s);
  noteFile(fd);
  if (s == Step::Fail) {
    rawWriteAt(fd, offset, bytes.substr(0, bytes.size() / 2));
    return refuse(s);
  }
  return rawWriteAt(fd, offset, bytes);
}

// What stands at a path when it is no regular file, in words; "" for a
// regular file or nothing at all.
std::string kindOf(const fs::path& p) {
  // stat follows links, so a link to a folder reports the folder; a failed stat also gives "",
  // letting a missing path fall through to the errno text.
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
  if (S_ISFIFO(st.st_mode)) return "it is a pipe, not a file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a file";
  return "it is not a regular file";
}

// The file as messages name it: its path, and where it leads when it is a
// link ("X (a link to Y)").
std::string shownName(const fs::path& p) {
  std::string name = p.string();
  // lstat rather than stat, so the link itself is seen and not its target.
  struct stat st {};
  if (::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    name += " (a link to " + resolveLinks(p).string() + ")";
  return name;
}

}  // namespace

// ---- Reading ---------------------------------------------------------------------

bool isRegularFile(int fd, const fs::path& p, std::string* why) {
  // A failed fstat keeps its own errno; a folder becomes EISDIR and any other kind EINVAL, which
  // fileFaultReason turns into matching words. errno is set again after readErrorText because
  // building the message calls stat.
  struct stat st {};
  const bool known = ::fstat(fd, &st) == 0;
  if (known && S_ISREG(st.st_mode)) return true;
  const int e = !known ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (why) *why = readErrorText(p, e);
  errno = e;
  return false;
}

ClosingFd::~ClosingFd() {
  if (fd_ >= 0) ::close(fd_);
}

// ENOENT leaves `why` untouched, so callers can treat a missing file as silent absence.
int openForRead(const fs::path& p, std::string* why) {
  // O_NONBLOCK: opening a pipe must not wait for a writer.
  int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Saved because readErrorText calls stat and may overwrite errno.
    const int e = errno;
    if (why && e != ENOENT) *why = readErrorText(p, e);
    errno = e;
    return -1;
  }
  if (!isRegularFile(fd, p, why)) {
    const int e = errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

namespace {

// What is left to read of a file: nothing, errno EFBIG, when that is more
// than maxBytes (below 0: no limit).
std::optional<std::string> readUpTo(int fd, int64_t maxBytes) {
  // The early check uses the current position: for a 1000-byte file read from offset 400 with
  // maxBytes 500, 600 bytes remain and the file is refused before any read. When fstat or lseek
  // fails, reading goes ahead and only the check inside the loop enforces the limit.
  std::string data;
  struct stat st {};
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (::fstat(fd, &st) == 0 && at >= 0 && st.st_size > at) {
    const int64_t left = static_cast<int64_t>(st.st_size - at);
    if (maxBytes >= 0 && left > maxBytes) {
      errno = EFBIG;
      return std::nullopt;
    }
    data.reserve(static_cast<std::size_t>(left));
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    // A file that grows while it is read is no more read than a large one.
    if (maxBytes >= 0 && static_cast<int64_t>(data.size()) + n > maxBytes) {
      errno = EFBIG;
      return std::nullopt;
    }
    data.append(buf, static_cast<std::size_t>(n));
  }
  return data;
}

// Gives -1 when fstat fails; that -1 passes the size check in openForRead(kind), and readAll then
// enforces the limit.
int64_t sizeOf(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

}  // namespace

std::optional<std::string> readAll(int fd) { return readUpTo(fd, -1); }

// A negative limit is clamped to 0 rather than passed on, because readUpTo treats a negative value
// as no limit; with 0, only an empty remainder is accepted.
std::optional<std::string> readAll(int fd, int64_t maxBytes) {
  return readUpTo(fd, std::max<int64_t>(maxBytes, 0));
}

std::optional<std::string> readFile(const fs::path& p, std::string* why) {
  int fd = openForRead(p, why);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> data = readAll(fd);
  ::close(fd);
  if (!data && why) *why = readErrorText(p, errno);
  return data;
}

std::string tooLargeText(const fs::path& p, int64_t size, const FileKind& kind) {
  return "Cannot open file " + shownName(p) + ": it is too large to be " + std::string(kind.name) +
         " (" + std::to_string(size) + " bytes).";
}

int openForRead(const fs::path& p, const FileKind& kind, std::string* why) {
  const int fd = openForRead(p, why);
  if (fd < 0) return -1;
  if (const int64_t size = sizeOf(fd); size > kind.maxBytes) {
    ::close(fd);
    if (why) *why = tooLargeText(p, size, kind);
    errno = EFBIG;
    return -1;
  }
  return fd;
}

std::optional<std::string> readFile(const fs::path& p, const FileKind& kind, std::string* why) {
  const int fd = openForRead(p, kind, why);
  if (fd < 0) return std::nullopt;
  // Closes the descriptor on every return path below.
  const ClosingFd closer(fd);
  std::optional<std::string> data = readAll(fd, kind.maxBytes);
  if (!data) {
    const int e = errno;
    // The size in the message is fetched again, so a file that grew while it was being read is
    // reported at its new size.
    if (why) *why = e == EFBIG ? tooLargeText(p, sizeOf(fd), kind) : readErrorText(p, e);
    errno = e;
  }
  return data;
}

// At most 40 hops, so a cycle of links returns wherever it stopped instead of looping. A relative
// target is joined to the link's folder: "/a/l" leading to "../b" gives "/a/../b". The loop stops
// at the first path that is missing or not a link, so a dangling link yields its missing target.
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
  // Fail and Stop both refuse before open, so a refused step creates and truncates nothing. With
  // power loss armed, a file that O_CREAT will make is spotted by a failed stat and its
  // link-resolved folder is noted; an existing file about to be truncated is opened read-only and
  // noted, so its flushed bytes can be restored.
  const Step s = nextStep();
  if (s != Step::Go) {
    refuse(s);
    return -1;
  }
  bool made = false;
  if (powerArmed()) {
    struct stat st {};
    made = (flags & O_CREAT) && ::stat(p.c_str(), &st) != 0;
    if (made) noteFolder(folderOf(resolveLinks(p)));
    if ((flags & O_TRUNC) && !made) {
      const int old = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (old >= 0) {
        noteFile(old);
        ::close(old);
      }
    }
  }
  // Only a regular file is written: a pipe must not hold the program up,
  // and a device would swallow the bytes.
  int fd = ::open(p.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  if (!isRegularFile(fd, p)) {
    const int e = errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  // Noted as new only after the open succeeded and the descriptor proved to be a regular file.
  if (made) noteNewFile(fd, p);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// mkostemp replaces the trailing TempNameChars 'X's in the buffer in place, and the finished
// pattern becomes `name`. fchmod then applies the requested mode, which covers permissions of the
// file being replaced.
int createTempFile(const fs::path& dir, std::string_view prefix, mode_t mode, fs::path& name) {
  const Step s = nextStep();
  if (s != Step::Go) {
    refuse(s);
    return -1;
  }
  noteFolder(dir);
  std::string pattern = (dir / (std::string(prefix) + std::string(TempNameChars, 'X'))).string();
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  ::fchmod(fd, mode);
  name = pattern;
  noteNewFile(fd, name);
  return fd;
}

bool isTempFileName(std::string_view name) {
  // The length comes first: "rpl" plus 6 characters is 9, so "rplay.gam" passes the length and
  // prefix checks and fails only on the '.'.
  if (name.size() != TempFilePrefix.size() + TempNameChars || !name.starts_with(TempFilePrefix))
    return false;
  // mkostemp's characters: ASCII letters and digits.
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(TempFilePrefix.size()), name.end(),
                     [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                              (c >= '0' && c <= '9');
                     });
}

bool writeAll(int fd, std::string_view bytes) { return writeStep(fd, nullptr, bytes); }

bool writeAllAt(int fd, int64_t offset, std::string_view bytes) {
  return writeStep(fd, &offset, bytes);
}

// flushedFile is called only after fsync succeeds, so a failed fsync leaves the last flushed state
// as it was.
bool syncFile(int fd) {
  const Step s = nextStep();
  if (s != Step::Go) return refuse(s);
  if (::fsync(fd) != 0) return false;
  faults::flushedFile(fd);
  return true;
}

bool syncFolder(const fs::path& dir) {
  const Step s = nextStep();
  if (s != Step::Go) return refuse(s);
  // An empty path means the current folder. errno is saved across close so a failing fsync reports
  // its own error.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  const int e = errno;
  ::close(fd);
  if (ok) faults::flushedFolder(dir);
  errno = e;
  return ok;
}

// A rename changes the entries of both folders, so both are noted, even when they are the same
// folder.
bool renameFile(const fs::path& from, const fs::path& to) {
  const Step s = nextStep();
  if (s != Step::Go) return refuse(s);
  noteFolder(folderOf(from));
  noteFolder(folderOf(to));
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const fs::path& p) {
  const Step s = nextStep();
  if (s != Step::Go) return refuse(s);
  // unlink changes only the folder's entries, not the file's bytes.
  noteFolder(folderOf(p));
  return ::unlink(p.c_str()) == 0;
}

bool truncateFile(int fd, int64_t length) {
  const Step s = nextStep();
  if (s != Step::Go) return refuse(s);
  noteFile(fd);
  return ::ftruncate(fd, static_cast<off_t>(length)) == 0;
}

// ---- Messages ---------------------------------------------------------------------

std::string fileFaultReason(const fs::path& p, int error) {
  // What stands at the path wins over the errno: an EACCES on a folder reads "it is a folder, not
  // a file". For ENOENT, a stat on the link-resolved parent tells a missing folder from a missing
  // file. Unlisted codes use strerror's text, lowercased at the start so it fits after "X: ".
  if (std::string kind = kindOf(p); !kind.empty()) return kind;
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EROFS:
      return "the disk is read-only";
    case EACCES:
    case EPERM:
      return "access is denied";
    case EISDIR:
      return "it is a folder, not a file";
    case ENOENT: {
      const fs::path folder = folderOf(resolveLinks(p));
      struct stat st {};
      if (::stat(folder.c_str(), &st) != 0)
        return "the folder " + folder.string() + " does not exist";
      return "it does not exist";
    }
    case ENOTDIR:
      return "a part of its path is not a folder";
    case ELOOP:
      return "it is a link that leads round in a circle";
    case ENAMETOOLONG:
      return "its name is too long";
    case EMFILE:
    case ENFILE:
      return "too many files are open";
    case EIO:
      return "the disk reported an error";
    case EFBIG:
      return "it would grow larger than allowed";
    case EINVAL:
      return "it is not a regular file";
    default: {
      std::string text = std::strerror(error);
      if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      return text;
    }
  }
}

std::string readErrorText(const fs::path& p, int error) {
  return "Cannot open file " + shownName(p) + ": " + fileFaultReason(p, error) + ".";
}

std::string writeErrorText(const fs::path& p, int error) {
  return "Write error on file " + shownName(p) + ": " + fileFaultReason(p, error) + ".";
}

std::string whyNotWritable(const fs::path& p) {
  // An existing non-regular path maps to EISDIR or EINVAL; an existing file must pass
  // access(W_OK). A stat failure other than ENOENT is reported as is, and a missing file goes on
  // to the folder check, which needs write and search rights for the temp file and the rename.
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return writeErrorText(p, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (::access(p.c_str(), W_OK) != 0) return writeErrorText(p, errno);
  } else if (errno != ENOENT) {
    return writeErrorText(p, errno);
  }
  // A rewrite puts a new file in place of the one a link leads to.
  if (::access(folderOf(resolveLinks(p)).c_str(), W_OK | X_OK) != 0)
    return writeErrorText(p, errno);
  return {};
}

// ---- Safe rewrites and appends --------------------------------------------------------

FileReplacement::FileReplacement(const fs::path& file) : target_(resolveLinks(file)) {
  // target_ is already link-resolved, so the temp file and the rename land on the real file and a
  // link stays a link. Masking with 07777 also keeps the setuid, setgid and sticky bits. On
  // failure fd_ stays -1 and temp_ empty, so drop has nothing to undo.
  struct stat st {};
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    // A folder, a pipe or a device is not replaced by a file.
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    failWith(Failure::Temp);
    return;
  }
  // The new file keeps the permissions of the one it replaces.
  const mode_t mode = exists ? (st.st_mode & 07777) : 0644;
  fd_ = createTempFile(folderOf(target_), TempFilePrefix, mode, temp_);
  if (fd_ < 0) {
    temp_.clear();
    failWith(Failure::Temp);
  }
}

FileReplacement::~FileReplacement() { drop(); }

void FileReplacement::failWith(Failure f) {
  // Only the first errno is kept; later failures change failure_ but not error_. EIO stands in
  // when errno is 0, so error() is nonzero after any failure.
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
  failure_ = f;
}

// removeFile is itself a write step: under Stop it is refused and the temp file stays on disk, as
// it would after a crash.
void FileReplacement::drop() {
  // Cleaning up keeps the cause of the failure in errno.
  const int e = errno;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) removeFile(temp_);
  temp_.clear();
  errno = e;
}

bool FileReplacement::write(std::string_view bytes) {
  // Once anything has failed, later writes are refused too, so content with a gap in it can never
  // be committed.
  if (failure_ != Failure::None) return false;
  if (writeAll(fd_, bytes)) return true;
  failWith(Failure::Write);
  return false;
}

// fsync comes before the rename, so the name points to bytes already on disk; a failing close also
// counts as a write failure, but fsync's errno takes precedence over close's. On failure drop
// removes the temp file and errno becomes the first recorded error.
bool FileReplacement::commit() {
  if (failure_ == Failure::None) {
    const bool synced = syncFile(fd_);
    const int e = errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced) errno = e;
    if (!synced || !closed) failWith(Failure::Write);
  }
  if (failure_ == Failure::None && !renameFile(temp_, target_)) failWith(Failure::Rename);
  if (failure_ != Failure::None) {
    drop();
    errno = error_;
    return false;
  }
  // Cleared so that the destructor's drop does not unlink the file that now carries the target's
  // name.
  temp_.clear();
  // The rename itself is made lasting; the new content is in place either way.
  syncFolder(folderOf(target_));
  return true;
}

// Short-circuiting skips commit after a failed write. The inner scope lets the destructor drop the
// temp file before errno is set from the saved error.
bool writeFileAtomic(const fs::path& p, std::string_view bytes) {
  int error = 0;
  bool ok = false;
  {
    FileReplacement r(p);
    ok = r.write(bytes) && r.commit();
    error = r.error();
  }
  if (!ok) errno = error;
  return ok;
}

// "\n" gives "", a lone "\r" gives "\n", and "x" gives "\r\n".
std::string_view freshLineLead(std::string_view lastByte) {
  if (lastByte.empty() || lastByte.back() == '\n') return {};
  return lastByte.back() == '\r' ? "\n" : "\r\n";
}

// Appends at oldSize through pwrite, so the descriptor's position does not matter. If the last
// byte cannot be read, `last` stays '\n' and no lead is added. The lead and the bytes go in one
// write step. On failure, truncateFile (itself a step that may be refused) cuts the file back
// while errno keeps the original cause.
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
  // O_RDWR because the fd overload reads the last byte with pread; a failing close turns the
  // result false.
  int fd = openForWrite(p, O_RDWR | O_CREAT);
  if (fd < 0) return false;
  bool ok = appendOnFreshLine(fd, bytes);
  ok = (::close(fd) == 0) && ok;
  return ok;
}

// ---- File identity ------------------------------------------------------------------

int64_t fileClockNow() {
  // Returns 0 when the clock cannot be read.
  struct timespec now {};
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return 0;
  return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool stampSettled(const FileStamp& stamp, int64_t atNs) {
  // 2000000000 ns is two seconds: a file modified at 10.0 s is not settled at 11.5 s but is at
  // 12.0 s; a modification time after atNs never is.
  return stamp.modifiedNs <= atNs - int64_t{2000000000};
}

namespace {

FileStamp stampOf(const struct stat& st) {
  FileStamp f;
  f.device = static_cast<uint64_t>(st.st_dev);
  f.inode = static_cast<uint64_t>(st.st_ino);
  f.size = static_cast<int64_t>(st.st_size);
  // Seconds and nanoseconds are combined into one nanosecond count, the same scale fileClockNow
  // uses.
  f.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  f.changedNs = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return f;
}

}  // namespace

std::optional<FileStamp> fileStamp(const fs::path& p) {
  struct stat st {};
  // stat follows links, so the stamp describes the link's target.
  if (::stat(p.c_str(), &st) != 0) return std::nullopt;
  return stampOf(st);
}

std::optional<FileStamp> fileStamp(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return stampOf(st);
}

}  // namespace pz
