// Play through the pointer calls: a whole game of a stock patience (draw
// one, endless passes, four foundations from the Ace) dealt and played to
// its win by stock clicks and drags of the waste card home, and the undo
// and redo steps over such a game's history.
#include <benchmark/benchmark.h>

#include "engine/engine_ports.h"
#include "engine/legality.h"
#include "engine/new_game.h"
#include "engine/piles.h"
#include "engine/pointer.h"
#include "engine/rules.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "support/games_fixture.h"
#include "support/test_support.h"
#include "table/geometry.h"
#include "table/table_state.h"

namespace {

using namespace pz;

struct Patience {
  test::TestContext t;
  GameContext& ctx = t.ctx;
  long deal = 1;

  Patience() {
    test::FixtureGame g{1, 0, "Stock Patience", false, {}};
    g.set(HasStock, 1).set(HasWaste, 1).set(StockFaceDown, 1).set(NumStockPiles, 2)
        .set(StockPasses, -1).set(StockDealCount, 1).set(StockInitialCount, 52)
        .set(FoundationCapacity, 13).set(ScoreBase, 52).set(NumFoundations, 4)
        .set(NumCards, 52).group(FoundationBase, 4, 1).group(FoundationDirection, 4, 1);
    test::GamesFileContent content;
    content.games = {g};
    test::writeGamesDat(t.dir.path(), content);
    fnGlobalsCreate(ctx);
    fnLoadGameCatalogue(ctx);
    fnFillCardList(ctx);
    fnSetStateField(ctx, CurrentGameId, "0");
    fnSetStateField(ctx, CurrentPlayer, "Bench");
    fnSetStateField(ctx, ScoringMode, "01");
    fnSetStateField(ctx, CardSize, "B");
  }

  void newGame() {
    fnSetStateField(ctx, DealNumber, zeroPad(deal++, 13));
    fnNewGame(ctx, true, false, true);
    // The fixture game has no layout words: the stock, the waste and the
    // foundations in a row along the top.
    for (int i = 0; i < 2; ++i) {
      fnSetStockPileX(ctx, i, static_cast<int16_t>(10 + 90 * i));
      fnSetStockPileY(ctx, i, 10);
    }
    for (int i = 0; i < 4; ++i) {
      fnSetFoundationX(ctx, i, static_cast<int16_t>(300 + 90 * i));
      fnSetFoundationY(ctx, i, 10);
    }
  }

  // One player action; false once the game has ended.
  bool step() {
    if (!ctx.Main.GameInProgress) return false;
    const int top = fnPileTopCard(ctx.StockPiles[1]);
    for (int i = 0; i < 4 && top > 0; ++i) {
      if (!fnCanDropOnFoundation(ctx, i, top)) continue;
      const std::string target = "Dest" + std::to_string(i + 1);
      const int x = fnCardXInPile(ctx, "Mazzo_Vis", 1, 0, false) + 5;
      const int y = fnCardYInPile(ctx, "Mazzo_Vis", 0, 0, false) + 5;
      fnTableMouseDown(ctx, MouseButtonLeft, x, y);
      const int n = fnPileCount(ctx.FoundationPiles[static_cast<std::size_t>(i)]);
      const int tx = fnCardXInPile(ctx, target, i, 0, n == 0);
      const int ty = fnCardYInPile(ctx, target, 0, 0, n == 0);
      fnTableMouseMove(ctx, tx + ctx.Main.GrabOffsetX, ty + ctx.Main.GrabOffsetY);
      fnTableMouseUp(ctx);
      return true;
    }
    fnTableMouseDown(ctx, MouseButtonLeft, fnCardXInPile(ctx, "Mazzo", 0, 0, false) + 5,
                     fnCardYInPile(ctx, "Mazzo", 0, 0, false) + 5);
    fnTableMouseUp(ctx);
    return true;
  }
};

// Moves per second over whole games from the deal to the win and its
// games-log line; the deal itself (which saves the settings) is not timed.
void BM_ScriptedGame(benchmark::State& state) {
  Patience p;
  int64_t moves = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.newGame();
    state.ResumeTiming();
    while (p.step()) ++moves;
  }
  state.SetItemsProcessed(moves);
}
BENCHMARK(BM_ScriptedGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Undo and redo steps per second over a played history (the last move,
// which would end the game, is left out).
void BM_UndoRedoSteps(benchmark::State& state) {
  Patience p;
  p.newGame();

  while (p.ctx.Main.GameInProgress && fnPileCount(p.ctx.StockPiles[1]) + fnPileCount(p.ctx.StockPiles[0]) > 1)
    p.step();
  const int steps = fnUndoStepCount(p.ctx);
  int64_t done = 0;
  for (auto _ : state) {
    for (int i = 0; i < steps; ++i) fnUndoRedo(p.ctx, true, true);
    for (int i = 0; i < steps; ++i) fnUndoRedo(p.ctx, false, true);
    done += 2 * steps;
  }
  state.counters["history"] = steps;
  state.SetItemsProcessed(done);
}
BENCHMARK(BM_UndoRedoSteps)->Unit(benchmark::kMillisecond);

}  // namespace
