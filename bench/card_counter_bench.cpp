// The card counter on a 104-card table: a full refresh (the grid rebuilt
// from the piles and drawn whole) and the two reports of one card's move
// (the place it left, the place it reached), each with and without the
// window's drawing. Compare the card change with draw_bench's BM_DragStep:
// a move reports once per card, a drag steps many times per move. Needs the
// program directory (PZ_PROGRAM_DIR, with QEN.RGF) and an off-screen Qt
// platform:
//   QT_QPA_PLATFORM=offscreen PZ_PROGRAM_DIR=build/app build/bench/card_counter_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "engine/card_counter.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "shell/dlg_card_counter.h"
#include "bench_program.h"

namespace {

struct Table : pz::bench::BenchProgram<QApplication> {
  std::unique_ptr<pz::TfrmCardCounter> counter;

  // Two decks: 40 in the stock, 14 on the waste, ten tableau piles of five
  // with their top cards face up.
  Table() {
    pz::GameContext& ctx = t.ctx;
    pz::fnGlobalsCreate(ctx);
    pz::fnFillCardList(ctx);
    pz::TGameRules& r = ctx.GameRules;
    r[pz::NumCards] = 104;
    r[pz::HasStock] = 1;
    r[pz::HasWaste] = 1;
    r[pz::NumTableaus] = 10;
    r[pz::NumFoundations] = 8;
    int card = 1;
    for (; card <= 40; ++card) ctx.StockPiles[0] += pz::fnCardCodeText(card);
    for (; card <= 54; ++card) ctx.StockPiles[1] += pz::fnCardCodeText(card);
    for (int i = 0; i < 10; ++i)
      for (int k = 0; k < 5; ++k, ++card) {
        ctx.TableauPiles[static_cast<std::size_t>(i)] += pz::fnCardCodeText(card);
        pz::fnSetCardFaceFlag(ctx.CardList, card, k == 4 ? "1" : "0");
      }
    ctx.Main.GameInProgress = 1;
    counter = std::make_unique<pz::TfrmCardCounter>(ctx);
    counter->RefreshCounts();
  }
};

Table& table() {
  static Table tb;
  return tb;
}

void BM_FullRefresh(benchmark::State& state) {
  auto& tb = table();
  for (auto _ : state) {
    tb.counter->RefreshCounts();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullRefresh)->Unit(benchmark::kMicrosecond);

void BM_FullRefreshModelOnly(benchmark::State& state) {
  auto& tb = table();
  pz::CardCounterModel model;
  for (auto _ : state) {
    model.refreshCounts(tb.t.ctx);
    benchmark::DoNotOptimize(model);
  }
}
BENCHMARK(BM_FullRefreshModelOnly)->Unit(benchmark::kMicrosecond);

// One card leaves a tableau pile and reaches a foundation.
void BM_CardChange(benchmark::State& state) {
  auto& tb = table();
  int i = 0;
  for (auto _ : state) {
    const int card = 55 + (i++ % 50);
    tb.counter->cardChanged(card, pz::PileKindTableau, true, 2);
    tb.counter->cardChanged(card, pz::PileKindFoundation, true, 1);
  }
}
BENCHMARK(BM_CardChange)->Unit(benchmark::kMicrosecond);

void BM_CardChangeModelOnly(benchmark::State& state) {
  auto& tb = table();
  pz::CardCounterModel model;
  model.refreshCounts(tb.t.ctx);
  int i = 0;
  for (auto _ : state) {
    const int card = 55 + (i++ % 50);
    benchmark::DoNotOptimize(model.cardChanged(tb.t.ctx, card, pz::PileKindTableau, true, 2));
    benchmark::DoNotOptimize(model.cardChanged(tb.t.ctx, card, pz::PileKindFoundation, true, 1));
  }
}
BENCHMARK(BM_CardChangeModelOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
