// The program's file layer: whole-file reads of regular files, safe
// whole-file rewrites, appends that are taken back on failure, and the few
// system calls that change a file on disk.
//
// Every change to a file on disk goes through the write steps below (open
// for writing or create, write, fsync, rename, unlink, truncate); each call
// is one step. A test can count the steps and make the N-th one fail, as a
// full disk would, stop there, as a crash would, or cut the power there
// (WriteFault, in file_faults.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "foundation/file_faults.h"

namespace pz {

// ---- Reading ---------------------------------------------------------------

// Opens a regular file for reading, without ever waiting on a pipe or a
// device. -1 when it cannot be read: errno is ENOENT when the file is
// missing; otherwise `why` (when given) gets the message of readErrorText
// ("Cannot open file X: it is a folder, not a file.").
int openForRead(const std::filesystem::path& p, std::string* why = nullptr);

// True when an open descriptor (the file `p`) is a regular file; else
// false, errno set and `why` as for openForRead. Every descriptor a
// caller hands in is checked so before it is read.
bool isRegularFile(int fd, const std::filesystem::path& p, std::string* why = nullptr);

// Closes a descriptor when it goes out of scope, however the reading ends.
class ClosingFd {
 public:
  explicit ClosingFd(int fd) : fd_(fd) {}
  ~ClosingFd();
  ClosingFd(const ClosingFd&) = delete;
  ClosingFd& operator=(const ClosingFd&) = delete;

 private:
  int fd_;
};

// The whole file, or nothing when it is missing or cannot be read (a
// folder, a pipe or a device is never read); `why` as for openForRead.
std::optional<std::string> readFile(const std::filesystem::path& p, std::string* why = nullptr);

// Everything left to read from an open file descriptor, or nothing on a read
// error.
std::optional<std::string> readAll(int fd);

// A kind of file the program reads whole, with the most a file of its kind
// can hold. A larger one is damaged (or no such file at all): it is refused
// by its size, before it is read, so that a file of gigabytes costs no
// memory and no time.
struct FileKind {
  std::string_view name;  // as messages name it: "a settings file"
  int64_t maxBytes;
};

// The one message for a file refused by its size, naming the file, its
// kind and its size: "Cannot open file X: it is too large to be a settings
// file (1073741824 bytes)."
std::string tooLargeText(const std::filesystem::path& p, int64_t size, const FileKind& kind);

// openForRead, refusing a file larger than its kind may be as well: -1,
// errno EFBIG and `why` (when given) the message of tooLargeText.
int openForRead(const std::filesystem::path& p, const FileKind& kind, std::string* why = nullptr);

// readFile of a file of that kind: a larger file is refused as
// openForRead refuses it, and so is one that grows past the limit while it
// is read. Nothing when it is missing (`why` empty).
std::optional<std::string> readFile(const std::filesystem::path& p, const FileKind& kind,
                                    std::string* why = nullptr);

// readAll taking no more than maxBytes: nothing, errno EFBIG, when more is
// left to read.
std::optional<std::string> readAll(int fd, int64_t maxBytes);

// The file a path names once symbolic links are followed (as far as they
// lead; a link to a missing file gives that file's path). Rewrites replace
// this file, so that a link stays a link.
std::filesystem::path resolveLinks(const std::filesystem::path& p);

// ---- Write steps -------------------------------------------------------------

// open(2) with O_WRONLY or O_RDWR and perhaps O_CREAT; -1 on failure.
int openForWrite(const std::filesystem::path& p, int flags, mode_t mode = 0644);
// Creates a new file with a unique name in dir with the given permissions:
// the prefix followed by TempNameChars generated letters and digits. Its
// descriptor (name gets its path), or -1.
int createTempFile(const std::filesystem::path& dir, std::string_view prefix, mode_t mode,
                   std::filesystem::path& name);
// The prefix of the temporary files of rewrites, and how many generated
// characters follow it.
inline constexpr std::string_view TempFilePrefix = "rpl";
inline constexpr std::size_t TempNameChars = 6;
// True for the name (without folder) of a temporary file of a rewrite:
// TempFilePrefix and exactly TempNameChars generated letters and digits.
// A name that merely begins with the prefix ("rplay.gam") is not one.
bool isTempFileName(std::string_view name);
// Writes all bytes, retrying short writes (one step).
bool writeAll(int fd, std::string_view bytes);
// The same at a file offset, leaving the descriptor's position alone.
bool writeAllAt(int fd, int64_t offset, std::string_view bytes);
bool syncFile(int fd);
// Flushes a folder's entries (after a rename or a new file in it).
bool syncFolder(const std::filesystem::path& dir);
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
bool removeFile(const std::filesystem::path& p);
bool truncateFile(int fd, int64_t length);

// ---- Messages -------------------------------------------------------------------

// Why a file cannot be used, in words ("the disk is full", "it is a folder,
// not a file"): what stands at the path when that is no regular file, else
// what the error code says.
std::string fileFaultReason(const std::filesystem::path& p, int error);
// The one message for a file that could not be read, naming the file (and
// where a link leads) and what stands at the path or why: "Cannot open
// file X: it is a pipe, not a file." `error` is the errno of the open or
// the read that failed.
std::string readErrorText(const std::filesystem::path& p, int error);
// The one message for a file that could not be written, naming the file
// (and where a link leads) and why: "Write error on file X: the disk is
// full." `error` is the errno of the step that failed.
std::string writeErrorText(const std::filesystem::path& p, int error);
// "" when the file can be changed through this layer: a regular file that
// may be written, in a folder (its link's target's) that takes a new file
// beside it; a missing file when its folder takes one. Otherwise the
// message of writeErrorText. Checked before a change that spans files, so
// that it does not stop half way.
std::string whyNotWritable(const std::filesystem::path& p);

// ---- Safe rewrites and appends ------------------------------------------------

// A new version of a file, written to a temporary "rpl" file in the folder
// of the file it replaces (links followed), then flushed and renamed over
// it with its permissions, and the folder flushed. Until commit() succeeds
// the old file stays as it was; a replacement dropped uncommitted removes
// its temporary file. Only a regular file (or a missing one) is replaced.
class FileReplacement {
 public:
  // Temp: no temporary file could be made (or the file is no regular file).
  enum class Failure { None, Temp, Write, Rename };

  explicit FileReplacement(const std::filesystem::path& file);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The temporary file's descriptor, -1 when it could not be made.
  int fd() const { return fd_; }
  bool write(std::string_view bytes);
  // Marks the new content as incomplete: commit() will refuse.
  void fail() { failWith(Failure::Write); }
  bool commit();
  Failure failure() const { return failure_; }
  // The errno of the step that failed (0 while none has).
  int error() const { return error_; }
  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temp() const { return temp_; }

 private:
  void drop();
  void failWith(Failure f);
  std::filesystem::path target_, temp_;
  int fd_ = -1;
  Failure failure_ = Failure::None;
  int error_ = 0;
};

// Writes the file completely to a temporary file beside it, flushes it to
// disk, then renames it over the original. On any error the original is left
// untouched and the temporary file removed; returns false with errno the
// cause.
bool writeFileAtomic(const std::filesystem::path& p, std::string_view bytes);

// What must go before bytes added after `lastByte` (the file's last byte,
// empty for an empty file) for them to start a line: nothing after a line
// end, the LF a lone CR lacks, else CR LF.
std::string_view freshLineLead(std::string_view lastByte);

// Adds bytes at the end of an open file, on a line of their own: a CR LF
// (or the LF a lone CR lacks) goes first when the file does not end with a
// line end. On failure the file is cut back to its old length.
bool appendOnFreshLine(int fd, std::string_view bytes);
// The same on a named file, created when missing.
bool appendOnFreshLine(const std::filesystem::path& p, std::string_view bytes);

// ---- File identity -------------------------------------------------------------

// Who a file is, as the file system tells without reading it: device and
// inode, size, and the times of the last change of its bytes and of its
// entry. A file rewritten, replaced or touched gets another stamp.
struct FileStamp {
  uint64_t device = 0, inode = 0;
  int64_t size = -1, modifiedNs = 0, changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
// Nothing when the file cannot be looked at.
std::optional<FileStamp> fileStamp(const std::filesystem::path& p);
std::optional<FileStamp> fileStamp(int fd);
// The real-time clock in nanoseconds, as file times count.
int64_t fileClockNow();
// False while the file's last change is less than two seconds older than
// `atNs` (or dated ahead): file times tick coarsely, so a file rewritten
// again within the same tick may keep its stamp. Only a stamp settled when
// the bytes were read stands for them.
bool stampSettled(const FileStamp& stamp, int64_t atNs);
inline bool stampSettled(const FileStamp& stamp) { return stampSettled(stamp, fileClockNow()); }

}  // namespace pz
