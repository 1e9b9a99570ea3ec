#include "foundation/paths.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

#include "foundation/text.h"

namespace fs = std::filesystem;

namespace pz {

Paths::Paths(fs::path programDir, fs::path dataDir)
    : programDir_(std::move(programDir)), dataDir_(std::move(dataDir)) {
  if (dataDir_.empty()) dataDir_ = findNoCase(programDir_, "DATA");
}

Paths Paths::forProgram(const fs::path& programDir) {
  fs::path data = findNoCase(programDir, "DATA");
  std::error_code ec;
  fs::create_directories(data, ec);
  if (!ec && ::access(data.c_str(), W_OK) == 0) return Paths(programDir, data);
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = fs::path(home) / ".local" / "share";
  else
    base = fs::temp_directory_path();
  data = base / "parvenza" / "DATA";
  fs::create_directories(data, ec);
  return Paths(programDir, data);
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
