// The start the table benchmarks share: a Qt application of type App, a
// test context on a scratch folder and the resources of the program
// directory (PZ_PROGRAM_DIR, build/app when unset).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "platform/resources_qt.h"
#include "support/test_support.h"
#include "table/table_state.h"

namespace pz::bench {

inline std::filesystem::path programDir() {
  const char* env = std::getenv("PZ_PROGRAM_DIR");
  return env ? env : "build/app";
}

// The catalogue's Klondike, else its first game.
inline int klondikeId(const GameContext& ctx) {
  for (const auto& e : ctx.GameCatalogue)
    if (e.find("Klondike") != std::string::npos) return fnCatalogueEntryId(e);
  return fnCatalogueEntryId(ctx.GameCatalogue.front());
}

// A maximised window on a screen of width x height: the client area is the
// screen less the title bar, the panels end 46 pixels down.
class MaximisedWindow : public ITableWindow {
 public:
  MaximisedWindow(int width, int height, int clientHeight)
      : width_(width), height_(height), clientHeight_(clientHeight) {}
  TableWindowMetrics metrics() override {
    TableWindowMetrics m;
    m.screenWidth = m.windowWidth = m.clientWidth = width_;
    m.screenHeight = m.windowHeight = height_;
    m.clientHeight = clientHeight_;
    m.panelsBottom = 46;
    return m;
  }

 private:
  int width_, height_, clientHeight_;
};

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
    if (!module.load(dir / "QEN.RGF")) {
      std::fprintf(stderr, "Cannot load %s: run from the source folder after a build, or set "
                   "PZ_PROGRAM_DIR to the program's folder.\n", (dir / "QEN.RGF").c_str());
      std::abort();
    }
  }

  // Copies a file or a folder's files from the program directory to the
  // same place in the scratch folder.
  void copyFromProgram(const std::filesystem::path& relative) const {
    const std::filesystem::path to = t.dir.path() / relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy(dir / relative, to);
  }

  // The catalogue and Klondike's table with big cards of the first deck and
  // back, the table drawn through `services`.
  void setUpKlondikeTable(TableServices& services) {
    copyFromProgram("GAMES.DAT");
    copyFromProgram(std::filesystem::path("Images") / "DB011.bmp");
    GameContext& ctx = t.ctx;
    ctx.tableSvc = &services;
    fnGlobalsCreate(ctx);
    fnFillCardList(ctx);
    fnLoadGameCatalogue(ctx);
    fnSetStateField(ctx, CardSize, "B");
    fnSetStateField(ctx, CardDeck, "001");
    fnSetStateField(ctx, CardBack, "011");
    fnSetStateField(ctx, CurrentGameId, std::to_string(klondikeId(ctx)));
  }
};

}  // namespace pz::bench
