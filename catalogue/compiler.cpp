#include "catalogue/compiler.h"

#include <algorithm>
#include <system_error>

#include "catalogue/checks.h"
#include "catalogue/games_file.h"
#include "catalogue/help_pages.h"
#include "foundation/file_io.h"

namespace fs = std::filesystem;

namespace pz::cat {

CompileResult compileFolder(const fs::path& sourceDir, bool requireRulesText) {
  CompileResult r;
  std::vector<fs::path> files;
  std::error_code ec;
  // Iteration stops at the first directory error, and any such error refuses the whole compile
  // with no games.
  for (fs::directory_iterator it(sourceDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".txt") files.push_back(it->path());
  if (ec) {
    r.errors.push_back({sourceDir.string(), "", "cannot read the folder: " + ec.message(), 0});
    return r;
  }
  // Directory order is unspecified, so sorting by path gives the same parse and diagnostic order
  // on every system.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    auto text = readFile(f);
    const std::string name = f.filename().string();
    if (!text) {
      r.errors.push_back({name, "", "cannot be read", 0});
      continue;
    }
    // A game with parse errors is still checked and kept so one run reports all its problems; the
    // recorded errors alone stop GAMES.DAT being built.
    GameSource g = parseGameSource(*text, name, r.errors);
    checkGame(g, r.errors);
    if (requireRulesText && (!g.hasRulesText || g.rulesText.empty()))
      r.errors.push_back({name, "[rules]", "missing rules text for the help page", 0});
    r.games.push_back(std::move(g));
  }
  checkCatalogue(r.games, r.errors);
  // Sorting happens after the catalogue check, so buildGamesFile and the help pages see id order
  // whatever the file names.
  std::sort(r.games.begin(), r.games.end(),
            [](const GameSource& a, const GameSource& b) { return a.id < b.id; });
  if (r.ok()) r.gamesFile = buildGamesFile(r.games);
  return r;
}

bool writeOutputs(const CompileResult& result, const fs::path& gamesFile, const fs::path& helpDir,
                  std::vector<Diagnostic>& errors) {
  if (!result.ok() || result.gamesFile.empty()) return false;
  std::error_code ec;
  if (gamesFile.has_parent_path()) fs::create_directories(gamesFile.parent_path(), ec);
  if (!writeFileAtomic(gamesFile, result.gamesFile)) {
    errors.push_back({gamesFile.string(), "", "cannot be written", 0});
    return false;
  }
  if (helpDir.empty()) return true;
  fs::create_directories(helpDir, ec);
  bool ok = true;
  auto write = [&](const std::string& name, const std::string& page) {
    if (!writeFileAtomic(helpDir / name, page)) {
      errors.push_back({(helpDir / name).string(), "", "cannot be written", 0});
      ok = false;
    }
  };
  // Every page is tried even after a failed write; ok only records that one failed.
  for (const auto& g : result.games) write(helpPageName(g), helpPage(g));
  write(kHelpIndexPage, helpIndexPage(result.games));
  return ok;
}

namespace {

bool readGames(const fs::path& gamesFile, std::vector<GameSource>& games,
               std::vector<Diagnostic>& errors) {
  auto bytes = readFile(gamesFile);
  if (!bytes) {
    errors.push_back({gamesFile.string(), "", "cannot be read", 0});
    return false;
  }
  // Success means readGamesFile appended no diagnostic, not that it returned games.
  const std::size_t before = errors.size();
  games = readGamesFile(*bytes, gamesFile.filename().string(), errors);
  return errors.size() == before;
}

}  // namespace

bool decompileToFolder(const fs::path& gamesFile, const fs::path& outDir,
                       std::vector<Diagnostic>& errors) {
  std::vector<GameSource> games;
  if (!readGames(gamesFile, games, errors)) return false;
  std::error_code ec;
  fs::create_directories(outDir, ec);
  bool ok = true;
  for (const auto& g : games) {
    fs::path out = outDir / sourceFileName(g);
    if (!writeFileAtomic(out, formatGameSource(g))) {
      errors.push_back({out.string(), "", "cannot be written", 0});
      ok = false;
    }
  }
  return ok;
}

bool decompileGame(const fs::path& gamesFile, int id, std::string& source,
                   std::vector<Diagnostic>& errors) {
  std::vector<GameSource> games;
  if (!readGames(gamesFile, games, errors)) return false;
  // The first game with the id is used; with no match the id is reported as missing.
  for (const auto& g : games)
    if (g.id == id) {
      source = formatGameSource(g);
      return true;
    }
  errors.push_back({gamesFile.string(), "id", "no game " + std::to_string(id), 0});
  return false;
}

}  // namespace pz::cat
