// Whole-file reads and safe whole-file writes of byte text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pz {

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> readFile(const std::filesystem::path& p);

// Everything left to read from an open file descriptor, or nothing on a read
// error.
std::optional<std::string> readAll(int fd);

// Writes the file completely to a temporary file beside it, flushes it to
// disk, then renames it over the original. On any error the original is left
// untouched and the temporary file removed; returns false.
bool writeFileAtomic(const std::filesystem::path& p, std::string_view bytes);

// Writes all bytes to an open file descriptor, retrying short writes.
bool writeAll(int fd, std::string_view bytes);

// Appends bytes to the file, creating it when missing.
bool appendFile(const std::filesystem::path& p, std::string_view bytes);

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
