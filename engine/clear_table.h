// Clearing the table before a new deal.
#pragma once

#include "foundation/context.h"

namespace pz {

// Empties the table: with clearAll every pile line (3 stock-group lines, 16
// foundations, 26 tableau piles, 8 reserves), the undo history and MoveLog;
// always the redo history and RedoMoveLog; the game is no longer in
// progress (nor does a finished one stand there). With repaint, the window and the back buffer then show the bare
// background (through the game-flow port).
void fnClearTable(GameContext& ctx, bool repaint, bool clearAll);

}  // namespace pz
