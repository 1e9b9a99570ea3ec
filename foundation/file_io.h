// Whole-file reads and safe whole-file writes of byte text.
#pragma once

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

}  // namespace pz
