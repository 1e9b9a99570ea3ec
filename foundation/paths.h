// Resolves the program's relative file names ("DATA\CFG.DAT", "Images\B101.bmp",
// "SOUNDS\Stock") to real paths: backslashes become '/', every name is found
// case-insensitively, and "DATA\" goes to a writable folder.
#pragma once

#include <filesystem>
#include <functional>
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
  // The same with the choice made: the program's own DATA when it can be
  // written, else `userData`. A `userData` that does not exist yet is made
  // a copy of the program's DATA, so the players, records and settings
  // carry over.
  static Paths forProgram(const std::filesystem::path& programDir, bool programDataWritable,
                          const std::filesystem::path& userData);

  const std::filesystem::path& programDir() const { return programDir_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // DATA was made in the user's folder at this start (see forProgram).
  bool userDataMadeNow() const { return userDataMadeNow_; }
  // Why the program's DATA could not be copied there; empty when it was.
  const std::string& userDataCopyError() const { return userDataCopyError_; }

  // The real path of a relative name. Existing files and folders are matched
  // without regard to case; missing parts keep the spelling given, so the
  // result can be created.
  std::filesystem::path resolve(std::string_view relative) const;

 private:
  std::filesystem::path programDir_;
  std::filesystem::path dataDir_;
  bool userDataMadeNow_ = false;
  std::string userDataCopyError_;
};

// Called between the steps of a start that fills the user's DATA folder:
// "waiting" (another start holds the folder's lock; told again at each
// look whether it is done, a few times a second), "cleared" (what a start
// cut short left is gone), "copied" (the copy stands whole beside the
// folder). Empty in the program; tests plant a stop here.
extern std::function<void(std::string_view step)> fnUserDataFillStep;

// What the player is told at the start that made the user's DATA folder:
// where the records are kept from now on, and whether they came along.
std::string fnUserDataFolderText(const Paths& paths);

// Finds `name` inside `dir` without regard to case; the exact spelling wins.
std::filesystem::path findNoCase(const std::filesystem::path& dir, std::string_view name);

}  // namespace pz
