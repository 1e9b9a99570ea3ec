// The New game command's deal at 1280 x 1024 with the default faded
// background and the deal animation off: the time from the command to the
// window's first picture of the new deal (the benchmark's time), and the
// whole command (counter "whole_ms"), settings file included. Needs the
// program directory and an off-screen Qt platform:
//   QT_QPA_PLATFORM=offscreen PZ_PROGRAM_DIR=build/app build/bench/deal_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "engine/new_game.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "tableview/draw/table_view.h"
#include "table/table_state.h"

#include "bench_program.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Table : pz::bench::BenchProgram<QGuiApplication> {
  pz::bench::MaximisedWindow window{1280, 1024, 960};
  pz::TableServices services;
  pz::EngineServices engine;
  std::unique_ptr<pz::TableView> view;
  std::optional<Clock::time_point> painted;

  Table() {
    services.window = &window;
    setUpKlondikeTable(services);
    pz::GameContext& ctx = t.ctx;
    // The options a first start has: green, faded to black.
    pz::fnSetStateField(ctx, pz::BackgroundDefault, "N");
    pz::fnSetStateField(ctx, pz::BackgroundBitmap, "");
    pz::fnSetStateField(ctx, pz::BackgroundFixedColour, "32768");
    pz::fnSetStateField(ctx, pz::FadeBackground, "Y");
    pz::fnSetStateField(ctx, pz::DealAnimation, "N");
    view = std::make_unique<pz::TableView>(ctx);
    view->display.screenWidth = 1280;
    view->display.screenHeight = 1024;
    view->loadCardImages();
    view->resizeWindow(1280, 960);
    // The first picture of a dealt table marks the deal on screen.
    view->onWindowChanged = [this](const QRect&) {
      if (t.ctx.Main.GameInProgress && !painted) painted = Clock::now();
    };
    engine.view = view.get();
    ctx.engineSvc = &engine;
    pz::fnNewDealNumber(ctx);
    pz::fnNewGame(ctx, true, true, false);
  }
};

void BM_NewDeal(benchmark::State& state) {
  static Table tb;
  double whole = 0;
  for (auto _ : state) {
    tb.painted.reset();
    const Clock::time_point start = Clock::now();
    pz::fnGameOver(tb.t.ctx);
    pz::fnNewDealNumber(tb.t.ctx);
    pz::fnNewGame(tb.t.ctx, true, true, false);
    const Clock::time_point end = Clock::now();
    const Clock::time_point shown = tb.painted.value_or(end);
    if (!tb.painted) state.SkipWithError("the new deal was never shown");
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    whole += std::chrono::duration<double, std::milli>(end - start).count();
  }
  state.counters["whole_ms"] = whole / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NewDeal)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
