// The start the table benchmarks share: a Qt application of type App, a
// test context on a scratch folder and the resources of the program
// directory (PZ_PROGRAM_DIR, build/app when unset).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/catalogue.h"
#include "platform/resources_qt.h"
#include "support/test_support.h"

namespace pz::bench {

inline std::filesystem::path programDir() {
  const char* env = std::getenv("PZ_PROGRAM_DIR");
  return env ? env : "build/app";
}

template <class App>
struct BenchProgram {
  int argc = 1;
  char arg0[8] = "bench";
  char* argv[1] = {arg0};
  App app{argc, argv};
  test::TestContext t;
  ResourceModule module;
  const std::filesystem::path dir = programDir();

  BenchProgram() {
    if (!module.load(dir / "QEN.RGF")) std::abort();
  }

  // Copies a file or a folder's files from the program directory to the
  // same place in the scratch folder.
  void copyFromProgram(const std::filesystem::path& relative) const {
    const std::filesystem::path to = t.dir.path() / relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy(dir / relative, to);
  }
};

// The catalogue's Klondike, else its first game.
inline int klondikeId(const GameContext& ctx) {
  for (const auto& e : ctx.GameCatalogue)
    if (e.find("Klondike") != std::string::npos) return fnCatalogueEntryId(e);
  return fnCatalogueEntryId(ctx.GameCatalogue.front());
}

}  // namespace pz::bench
