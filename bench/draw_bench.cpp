// Drawing at 1920 x 1080: a full redraw of a dealt table into the back
// buffer (background, piles, copy to the window image) and one step of the
// drag image. Needs the program directory (PZ_PROGRAM_DIR, with GAMES.DAT,
// QEN.RGF and Images) and an off-screen Qt platform:
//   QT_QPA_PLATFORM=offscreen PZ_PROGRAM_DIR=build/app build/bench/draw_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <memory>

#include "engine/deal.h"
#include "engine/table_setup.h"
#include "engine/tableau_fill.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "tableview/draw/animations.h"
#include "tableview/draw/table_view.h"
#include "table/table_state.h"

#include "bench_program.h"

namespace {

struct Table : pz::bench::BenchProgram<QGuiApplication> {
  pz::bench::MaximisedWindow window{1920, 1080, 1020};
  pz::TableServices services;
  std::unique_ptr<pz::TableView> view;

  Table() {
    services.window = &window;
    setUpKlondikeTable(services);
    pz::GameContext& ctx = t.ctx;
    pz::fnSetStateField(ctx, pz::BackgroundDefault, "Y");
    pz::fnSetStateField(ctx, pz::CardsShadowed, "Y");
    pz::fnSetStateField(ctx, pz::DealNumber, pz::zeroPad(12345, 13));
    ctx.Main.ShadowOffset = 9;
    pz::fnSetupTable(ctx);
    pz::fnDealGame(ctx);
    ctx.Main.GameInProgress = 1;
    view = std::make_unique<pz::TableView>(ctx);
    view->display.screenWidth = 1920;
    view->display.screenHeight = 1080;
    view->loadCardImages();
    view->resizeWindow(1920, 1020);
  }
};

Table& table() {
  static Table tb;
  return tb;
}

void BM_FullTableRedraw(benchmark::State& state) {
  auto& tb = table();
  for (auto _ : state) {
    tb.view->redrawTable();
    benchmark::ClobberMemory();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullTableRedraw)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& state) {
  auto& tb = table();
  pz::GameContext& ctx = tb.t.ctx;
  tb.view->redrawTable();
  ctx.Main.DragImageHeight = ctx.CardHeight + 3 * 20;
  pz::fnSetDragRects(ctx, 600, 300, 600 + ctx.CardWidth, 300 + ctx.Main.DragImageHeight);
  pz::fnComposeDragImage(*tb.view, {1, 15, 3, 17}, 20);
  ctx.Main.DragStartX = 600;
  ctx.Main.DragStartY = 300;
  int i = 0;
  for (auto _ : state) {
    ++i;
    // A pointer moving a few pixels per event, back and forth.
    const int x = 600 + (i % 40) * 3, y = 300 + (i % 40) * 2;
    pz::fnDragCardTo(*tb.view, x, y, false, false);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
