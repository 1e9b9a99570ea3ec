// Move legality: does the named pile accept the held card or run, how many
// cards may move as one run, and does a run keep the target pile's sequence.
//
// What is held: TableState.HeldCard (the run's bottom card),
// TableState.HeldRunTopCard (its top card) and Main.DragImageHeight; one
// card is held exactly when that height equals CardHeight.
#pragma once

#include <string>

#include "foundation/context.h"

namespace pz {

// By the pile name: "Dest"n (number in characters 5-6) to the foundation
// test, "Fila"n to the tableau test, "Appogg"n (characters 7-8) to the
// reserve rules; any other name, or a number outside the lists, refused.
bool fnCanDropOn(GameContext& ctx, int card, const std::string& name);

// Foundation i (0-based): family 23's deal-counter gate, no runs, build
// codes 10 and 22, the capacity (codes 20 and 29 exempt; 20 stops at 52),
// then the predicate with the foundation's own base and wrap allowed.
bool fnCanDropOnFoundation(GameContext& ctx, int i, int card);

// Tableau pile i (0-based): a face-down top refuses everything; the
// predicate with the pile's words; code 34 runs only onto an empty pile; the
// run sequence rule; limit -5 runs onto an empty pile; never back onto the
// run's own pile.
bool fnCanDropOnTableau(GameContext& ctx, int i, int card);

// Every adjacent pair of the run from `card` upward passes tableau pile i's
// rule (GroupSequenceRule 1) or the same-suit rule (10).
bool fnRunFollowsPileRule(GameContext& ctx, int card, int i);

// Whether the run from `card` upward may move as one under GroupMoveLimit,
// counting the empty tableau piles and reserves in play. Sets
// TableState.HeldRunTopCard to the run's top card.
bool fnMaxMovableRun(GameContext& ctx, int card, bool targetEmpty);

}  // namespace pz
