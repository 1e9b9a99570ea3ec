// Table set-up: before every deal, and whenever the window or the card size
// changes, the rules record is reloaded, the card size chosen (a forced
// small set on narrow screens for games that need room), every pile put at
// its "not on the table" sentinel, the fan steps chosen for the card size and
// the piles laid out over the play area of the main window (table/table_state.h).
#pragma once

#include "foundation/context.h"

namespace pz {

// The table set-up of the current game (CurrentGameId). Returns whether the
// rules were loaded; without rules every pile stays off the table.
bool fnSetupTable(GameContext& ctx);

}  // namespace pz
