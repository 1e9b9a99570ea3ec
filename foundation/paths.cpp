#include "foundation/paths.h"

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

#include "foundation/file_lock.h"
#include "foundation/program_texts.h"
#include "foundation/text.h"

namespace fs = std::filesystem;

namespace pz {

std::function<void(std::string_view step)> fnUserDataFillStep;

Paths::Paths(fs::path programDir, fs::path dataDir)
    : programDir_(std::move(programDir)), dataDir_(std::move(dataDir)) {
  if (dataDir_.empty()) dataDir_ = findNoCase(programDir_, "DATA");
}

namespace {

// How often a start waiting for another one to fill the folder looks
// again whether that one is done.
constexpr std::chrono::milliseconds FillWaitRound{100};

void fillStep(std::string_view step) {
  if (fnUserDataFillStep) fnUserDataFillStep(step);
}

// Makes `to` a copy of the folder `from` (empty when there is none), under
// the lock its caller holds. The copy is made beside `to` and renamed into
// place, so a copy cut short leaves no `to` and the next start makes it
// again. The copied files are the user's from then on: writable, whatever
// the rights of the originals. Returns why the copy failed; `to` then exists
// empty.
std::string fillNewFolder(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  const fs::path part = to.parent_path() / (to.filename().string() + ".part");
  // What a start cut short left.
  fs::remove_all(part, ec);
  fillStep("cleared");
  std::string error;
  if (fs::is_directory(from, ec)) {
    fs::copy(from, part, fs::copy_options::recursive, ec);
    if (!ec) {
      fs::permissions(part, fs::perms::owner_all, fs::perm_options::add, ec);
      for (fs::recursive_directory_iterator it(part, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::perms add = it->is_directory() ? fs::perms::owner_all
                                                 : fs::perms::owner_read | fs::perms::owner_write;
        fs::permissions(it->path(), add, fs::perm_options::add, ec);
        if (ec) break;
      }
    }
    if (ec) error = ec.message();
  } else {
    fs::create_directory(part, ec);
  }
  if (error.empty()) {
    fillStep("copied");
    // A start that could not have the lock may have made it meanwhile: that
    // one stays.
    fs::rename(part, to, ec);
    if (ec && !fs::is_directory(to)) error = ec.message();
  }
  fs::remove_all(part, ec);
  fs::create_directories(to, ec);
  return error;
}

}  // namespace

Paths Paths::forProgram(const fs::path& programDir) {
  fs::path data = findNoCase(programDir, "DATA");
  std::error_code ec;
  fs::create_directories(data, ec);
  const bool writable = !ec && ::access(data.c_str(), W_OK) == 0;
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = fs::path(home) / ".local" / "share";
  else
    base = fs::temp_directory_path();
  return forProgram(programDir, writable, base / "parvenza" / "DATA");
}

Paths Paths::forProgram(const fs::path& programDir, bool programDataWritable,
                        const fs::path& userData) {
  if (programDataWritable) return Paths(programDir);
  Paths paths(programDir, userData);
  std::error_code ec;
  if (fs::exists(userData, ec)) return paths;
  // One start at a time fills the folder, holding a lock on the folder that
  // holds it: two starts at once would undo each other's copy. A second
  // start waits as long as the first lives, however long its copy takes
  // (it never clears a copy in progress), and then finds the folder made.
  // A start cut short (killed, crashed) loses the lock with its process:
  // the waiting start then takes it, clears what was left half made and
  // makes the folder itself.
  fs::create_directories(userData.parent_path(), ec);
  FileLock filling(userData.parent_path());
  while (filling.state() == FileLock::State::TakenByAnother) {
    fillStep("waiting");
    filling = FileLock(userData.parent_path(), FillWaitRound);
  }
  if (fs::exists(userData, ec)) return paths;
  paths.userDataMadeNow_ = true;
  paths.userDataCopyError_ = fillNewFolder(findNoCase(programDir, "DATA"), userData);
  return paths;
}

std::string fnUserDataFolderText(const Paths& paths) {
  std::string text = fnReplaceProgramTitle(
      "[Program] cannot write to its program folder. The players, the statistics and the "
      "settings are kept from now on in:\n");
  text += paths.dataDir().string();
  if (!paths.userDataCopyError().empty())
    text += "\n\nThose of the program's folder could not be copied there (" +
            paths.userDataCopyError() + "): the program starts without them.";
  return text;
}

fs::path findNoCase(const fs::path& dir, std::string_view name) {
  fs::path exact = dir / std::string(name);
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (iequals(it->path().filename().string(), name)) return it->path();
  }
  return exact;
}

fs::path Paths::resolve(std::string_view relative) const {
  std::string rel(relative);
  for (char& c : rel)
    if (c == '\\') c = '/';
  // An absolute name (a saved game chosen in a dialog) is used as given.
  if (!rel.empty() && rel[0] == '/') return fs::path(rel);

  fs::path cur = programDir_;
  std::size_t pos = 0;
  bool first = true;
  while (pos <= rel.size()) {
    std::size_t slash = rel.find('/', pos);
    std::string part = rel.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    if (!part.empty()) {
      if (first && slash != std::string::npos && iequals(part, "DATA"))
        cur = dataDir_;
      else
        cur = findNoCase(cur, part);
      first = false;
    }
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return cur;
}

}  // namespace pz
