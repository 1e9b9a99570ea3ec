// Apply in the Customize dialog at 1920 x 1080: the table redrawn with
// other cards (face set and size) or another background, through the
// dialog's Apply on a main window with a dealt game. Needs the program
// directory (PZ_PROGRAM_DIR, with GAMES.DAT, QEN.RGF and Images) and an
// off-screen Qt platform:
//   QT_QPA_PLATFORM=offscreen PZ_PROGRAM_DIR=build/app build/bench/customize_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "engine/deal.h"
#include "engine/table_setup.h"
#include "foundation/cards.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "shell/dlg_customize.h"
#include "shell/main_window.h"
#include "tableview/draw/table_view.h"
#include "table/table_state.h"

#include "bench_program.h"

namespace {

struct Window : pz::bench::BenchProgram<QApplication> {
  std::unique_ptr<pz::TfrmMain> frm;
  std::unique_ptr<pz::TfrmCustomize> dialog;

  Window() {
    copyFromProgram("GAMES.DAT");
    copyFromProgram("Images");
    pz::GameContext& ctx = t.ctx;
    const pz::ScreenInfo screen{1920, 1080, 32, 1};
    pz::fnSetStateField(ctx, pz::CfgFileName, "DATA\\CFG.DAT");
    pz::fnLoadPreferences(ctx, screen);
    frm = std::make_unique<pz::TfrmMain>(ctx, screen);
    frm->resize(1920, 1080);
    frm->show();
    pz::fnFillCardList(ctx);
    pz::fnLoadGameCatalogue(ctx);
    pz::fnSetStateField(ctx, pz::CurrentGameId, std::to_string(pz::bench::klondikeId(ctx)));
    pz::fnSetStateField(ctx, pz::DealNumber, pz::zeroPad(12345, 13));
    pz::fnSetCardSizeGlobals(ctx);
    pz::fnSetupTable(ctx);
    pz::fnDealGame(ctx);
    ctx.Main.GameInProgress = 1;
    frm->fnApplyCardSize();
    frm->fnFullRepaint();
    dialog = std::make_unique<pz::TfrmCustomize>(ctx, pz::fnCustomizeHooks(*frm), frm.get());
    dialog->TabbedNotebook1->setCurrentIndex(1);  // the card samples
  }
};

Window& window() {
  static Window w;
  return w;
}

// The size of the table window the redraws filled.
void tableSize(benchmark::State& state, Window& w) {
  state.counters["width"] = w.frm->view->windowPicture().width();
  state.counters["height"] = w.frm->view->windowPicture().height();
}

// Apply with another card type each time: large set 1, large set 3, the
// middle size.
void BM_ApplyNewCards(benchmark::State& state) {
  auto& w = window();
  int i = 0;
  for (auto _ : state) {
    const int types[] = {0, 2, 5};
    w.dialog->imgCardMouseDown(types[i++ % 3]);
    w.dialog->btnApplyClick();
  }
  tableSize(state, w);
}
BENCHMARK(BM_ApplyNewCards)->Unit(benchmark::kMillisecond);

// Apply with another background each time: a tiled picture, a faded
// colour, the default green.
void BM_ApplyNewBackground(benchmark::State& state) {
  auto& w = window();
  w.dialog->imgCardMouseDown(0);
  const int nodes[] = {262, 16711680, 0};
  int i = 0;
  for (auto _ : state) {
    pz::TfrmCustomize::selectValue(w.dialog->trvBackGround, nodes[i++ % 3]);
    w.dialog->btnApplyClick();
  }
  tableSize(state, w);
}
BENCHMARK(BM_ApplyNewBackground)->Unit(benchmark::kMillisecond);

}  // namespace
