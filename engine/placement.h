// The placement predicate: may a card go onto a pile whose top card is
// `top`, under one build code of the rules record? Also the small rule
// helpers it calls, and the pure tests of the grid and row games and of
// completed runs that share its card arithmetic.
//
// Ranks run 1 (Ace) .. 13 (King). A pile is empty when its top is 0, -1 or
// 65535 (the 16-bit "no card").
#pragma once

#include "foundation/context.h"

namespace pz {

// Empty-pile rule codes beyond the plain ranks 1..13.
inline constexpr int EmptyAny = -1;              // any card
inline constexpr int EmptyNone = 0;              // no card
inline constexpr int EmptySuitSeqAce = 81;       // an Ace, colours balanced
inline constexpr int EmptyRunTarget = 82;        // never; completed-run foundation
inline constexpr int EmptyRunTargetSuit = 83;    // never; completed one-suit runs
inline constexpr int EmptySuitSeqKing = 84;      // a King, colours and suits balanced
inline constexpr int EmptySuitSeqAceSuits = 85;  // an Ace, colours and suits balanced
inline constexpr int EmptySingleCard = 86;       // one card, not a run
inline constexpr int EmptyFromStockGroup = 87;   // not from a tableau pile, foundation or reserve
inline constexpr int EmptyBelowBase = 91;        // replaced at the deal
inline constexpr int EmptyFoundationBase =
    92;  // the rank of every non-empty foundation's base card

// The rule book. top: card on the target pile (0/-1/65535 = empty); card: the
// card to place (the bottom card of a held run); emptyRule: what an empty
// target takes; baseRank: FoundationBase[0] for tableau targets and the deal,
// the foundation's own base for foundation drops; direction 0 down, 1 up,
// 2 either; buildCode 0..54; wrapAllowed: tableau only; pileIndex: 0-based
// index of the target in its list; fromDrop: asked by a drop (not by the
// deal or a run check).
bool fnCardFits(const GameContext& ctx, int top, int card, int emptyRule, int baseRank,
                int direction, int buildCode, bool isFoundation, bool wrapAllowed, int pileIndex,
                bool fromDrop);

// Empty rules 81, 84, 85 (and build code 29; 82/83 for completed runs): the
// card may start a foundation sequence while the base cards of the
// foundations that share the rule stay balanced in colour (and, for 84 and
// 85, distinct in suit). 81 and 85 need an Ace, 84 a King.
bool fnBuildSuitSequence(const GameContext& ctx, int rule, int card);

// True when the top cards of foundations a, b, c, d (those not empty) and
// the card show no suit twice.
bool fnSuitsDistinctInGroup(const GameContext& ctx, int a, int b, int c, int card, int d);

// Codes 38, 45, 48 while the waste holds cards: cards come from outside the
// tableau and fill it from the left. A card of `rank` starts the first empty
// pile; any other card goes onto a pile whose left neighbour holds cards and
// whose right neighbour is still empty.
bool fnStackFromOutsideRule(const GameContext& ctx, int card, int pileIndex, int rank);

// Code 5: foundation i takes a card of its first card's suit (of its base
// rank when empty), and for i > 0 only a rank foundation i - 1 already holds.
bool fnFoundationFollowsPrevious(const GameContext& ctx, int card, int i);

// Cells 0..24 of a five-column grid: true for distinct cells that touch,
// diagonals included.
bool fnGridCellsAdjacent(int a, int b);

// The selection (foundation line 0) read along the row (tableau line 0):
// from the first selected card on, no unselected card lies between the
// selected ones ("000" holes are allowed).
bool fnRowSelectionContiguous(const GameContext& ctx);

// Families 21 and 22: the cards two places left of the selection and two
// places right of it share a rank or a suit.
bool fnRowNeighboursMatch(const GameContext& ctx);

// The completed-run test the move execution runs after every move onto
// tableau pile p (0-based): the top 13 cards, face up, run Ace (top) down to
// King as the first empty foundation with base 82 or 83 requires (83: one
// suit; 82: by the pile's build rule), and the colour balance among the
// foundations of that same base allows the run. Returns the index of that
// foundation, or -1.
int fnCompletedRunTarget(const GameContext& ctx, int p);

}  // namespace pz
