/*
 * Resets the table for a new deal; only clearAll empties the piles and undo history, and the redo
 * history and both game-state flags are always cleared.
 */
#include "engine/clear_table.h"

#include "engine/engine_ports.h"
#include "engine/undo.h"

namespace pz {

void fnClearTable(GameContext& ctx, bool repaint, bool clearAll) {
  if (clearAll) {
    for (auto& line : ctx.StockPiles) line.clear();
    for (auto& line : ctx.FoundationPiles) line.clear();
    for (auto& line : ctx.TableauPiles) line.clear();
    for (auto& line : ctx.ReservePiles) line.clear();
    fnClearUndoHistory(ctx);
  }
  fnClearRedoHistory(ctx);
  ctx.Main.GameInProgress = 0;
  ctx.Main.FinishedTableShown = 0;
  // The repaint goes through the game-flow service attached to the context, after the flags are
  // cleared.
  if (repaint) engineServices(ctx).flow->showBareBackground(ctx);
}

}  // namespace pz
