// The game chooser's first opening: made, shown, and "All games
// (alphabetically)" expanded, on a generated 1,000-game catalogue and on the
// program's own, with the program's pictures. Run by hand:
//   ./build/bench/chooser_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <filesystem>

#include "foundation/catalogue.h"
#include "foundation/game_folders.h"
#include "foundation/state_record.h"
#include "platform/resources_qt.h"
#include "shell/dlg_open_game.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

struct Catalogue {
  pz::test::TestContext t;
  explicit Catalogue(int games) {
    if (games > 0) {
      pz::test::GamesFileContent content;
      content.allWords = true;
      for (int id = 0; id < games; ++id) {
        pz::test::FixtureGame g{2 + id % 12, id, "Patience number " + std::to_string(id), false, {}};
        for (int w = 339; w <= 342; ++w) g.words[w] = (id + w) % 3;
        content.games.push_back(std::move(g));
      }
      pz::test::writeGamesDat(t.dir.path(), content);
    } else {
      fs::copy_file(fs::path(PZ_PROGRAM_DIR) / "GAMES.DAT", t.dir.path() / "GAMES.DAT");
    }
    pz::fnLoadGameCatalogue(t.ctx);
    pz::fnSetStateField(t.ctx, pz::CurrentGameId, "0");
  }
};

void openAndExpand(benchmark::State& state, Catalogue& c) {
  for (auto _ : state) {
    pz::TfrmOpenGame chooser(c.t.ctx, {}, nullptr);
    chooser.show();
    chooser.findNode(pz::node::AllGames)->setExpanded(true);
    QApplication::processEvents();
    benchmark::DoNotOptimize(chooser.findNode(pz::node::AllGames)->childCount());
  }
  state.counters["games"] = static_cast<double>(c.t.ctx.GameCatalogue.size());
}

void BM_OpenChooser1000Games(benchmark::State& state) {
  static Catalogue c(1000);
  openAndExpand(state, c);
}
BENCHMARK(BM_OpenChooser1000Games)->Unit(benchmark::kMillisecond);

void BM_OpenChooserProgramCatalogue(benchmark::State& state) {
  static Catalogue c(0);
  openAndExpand(state, c);
}
BENCHMARK(BM_OpenChooserProgramCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  pz::ResourceModule pictures;
  pictures.load(fs::path(PZ_PROGRAM_DIR) / "QEN.RGF");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
