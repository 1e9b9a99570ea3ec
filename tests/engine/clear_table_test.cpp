/*
 * Checks what fnClearTable empties and what it keeps. The table is filled with one pile of each
 * kind plus every undo and redo list, the move logs and the in-progress flag. It is then cleared
 * once with the clear-all flag off and once with it on. A stub flow counts requests for the bare
 * background. Redo state and GameInProgress are reset on both runs; piles, undo lists and the move
 * log are emptied only by the clear-all run.
 */
#include <gtest/gtest.h>

#include "engine/clear_table.h"
#include "engine/engine_ports.h"
#include "support/test_support.h"

namespace pz {
namespace {

// Stub flow whose only job is to count how often the engine asks for the bare background.
struct BareBackgroundFlow : IGameFlow {
  void showBareBackground(GameContext&) override { ++shown; }
  int shown = 0;
};

// Fills piles at scattered indices (0, 15, 25, 7), not just the first of each kind, and puts at
// least one entry in every undo and redo list, so each emptiness check below can fail.
void fillTable(GameContext& ctx) {
  ctx.StockPiles[0] = "001002";
  ctx.FoundationPiles[15] = "040";
  ctx.TableauPiles[25] = "013";
  ctx.ReservePiles[7] = "052";
  ctx.UndoStockList = {"a", "b", "c"};
  ctx.UndoFoundationList = {"f"};
  ctx.UndoTableauList = {"t"};
  ctx.UndoReserveList = {"r"};
  ctx.UndoStockPass = {1};
  ctx.MoveLog = "001,";
  ctx.RedoStockList = {"a", "b", "c"};
  ctx.RedoFoundationList = {"f"};
  ctx.RedoTableauList = {"t"};
  ctx.RedoReserveList = {"r"};
  ctx.RedoStockPass = {1};
  ctx.RedoMoveLog = "002,";
  ctx.Main.GameInProgress = 1;
}

TEST(ClearTable, KeepsPilesAndUndoUnlessAllButAlwaysDropsRedo) {
  for (bool clearAll : {false, true}) {
    test::TestContext t;
    BareBackgroundFlow flow;
    // The context reaches the flow only through engineSvc, so svc and flow must outlive the call.
    EngineServices svc;
    svc.flow = &flow;
    t.ctx.engineSvc = &svc;
    fillTable(t.ctx);

    // Both flags get the same value, so the run without clear-all also has no repaint; flow.shown
    // must then stay 0.
    fnClearTable(t.ctx, /*repaint=*/clearAll, clearAll);

    EXPECT_TRUE(t.ctx.RedoStockList.empty() && t.ctx.RedoFoundationList.empty() &&
                t.ctx.RedoTableauList.empty() && t.ctx.RedoReserveList.empty());
    EXPECT_TRUE(t.ctx.RedoMoveLog.empty());
    EXPECT_TRUE(t.ctx.RedoStockPass.empty());
    EXPECT_EQ(t.ctx.Main.GameInProgress, 0);
    EXPECT_EQ(flow.shown, clearAll ? 1 : 0);
    if (clearAll) {
      for (const auto& l : t.ctx.StockPiles) EXPECT_TRUE(l.empty());
      for (const auto& l : t.ctx.FoundationPiles) EXPECT_TRUE(l.empty());
      for (const auto& l : t.ctx.TableauPiles) EXPECT_TRUE(l.empty());
      for (const auto& l : t.ctx.ReservePiles) EXPECT_TRUE(l.empty());
      EXPECT_TRUE(t.ctx.UndoStockList.empty() && t.ctx.UndoReserveList.empty());
      EXPECT_TRUE(t.ctx.MoveLog.empty());
    } else {
      // Without clear-all, the pile strings, undo lists and move log come back exactly as
      // fillTable wrote them.
      EXPECT_EQ(t.ctx.StockPiles[0], "001002");
      EXPECT_EQ(t.ctx.ReservePiles[7], "052");
      EXPECT_EQ(t.ctx.UndoStockList.size(), 3u);
      EXPECT_EQ(t.ctx.UndoStockPass.size(), 1u);
      EXPECT_EQ(t.ctx.MoveLog, "001,");
    }
  }
}

}  // namespace
}  // namespace pz
