// Resolves the program's relative file names ("DATA\CFG.DAT", "Images\B101.bmp",
// "SOUNDS\Stock") to real paths: backslashes become '/', every name is found
// case-insensitively, and "DATA\" goes to a writable folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pz {

class Paths {
 public:
  Paths() = default;
  // dataDir empty: DATA lives in programDir/DATA.
  explicit Paths(std::filesystem::path programDir, std::filesystem::path dataDir = {});

  // For the installed program: DATA goes to the XDG data folder when the
  // program directory cannot be written.
  static Paths forProgram(const std::filesystem::path& programDir);

  const std::filesystem::path& programDir() const { return programDir_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // The real path of a relative name. Existing files and folders are matched
  // without regard to case; missing parts keep the spelling given, so the
  // result can be created.
  std::filesystem::path resolve(std::string_view relative) const;

 private:
  std::filesystem::path programDir_;
  std::filesystem::path dataDir_;
};

// Finds `name` inside `dir` without regard to case; the exact spelling wins.
std::filesystem::path findNoCase(const std::filesystem::path& dir, std::string_view name);

}  // namespace pz
