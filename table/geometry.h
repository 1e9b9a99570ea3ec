// Table geometry: where each card of a pile lies, how far a pile reaches, and
// which pile and card lie under a point. Positions follow from the pile's
// place (layout.h), its fan direction (rules words TableauFanMode,
// FoundationFanMode, ReserveFanMode) and the fan steps of TableState; every
// result is in window coordinates (Y less the table's scroll, X as stored).
//
// Fan directions: 1 down, 2 right, 3 squared, 4 side by side, 5 down by the
// fixed step (reserves), 6 right by the direction-6 step, 7 the whole pile one
// face-up step lower when it holds a card (reserves), 8 the grid of tableau
// line 0.
#pragma once

#include <string>
#include <string_view>

#include "foundation/context.h"

namespace pz {

// Edges included: a point on the right or bottom edge is inside.
struct TableRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
  bool operator==(const TableRect&) const = default;
};

// Pile names: "Mazzo", "Mazzo_Vis", "Mazzo_Waste", "Fila"n, "Dest"n,
// "Appogg"n (n with or without a leading zero).

// Y of card n - k of the pile (n its cards, 1-based) when includeTop is false;
// where the card after it would lie when true. The stock group returns its
// own Y. The second argument is not used.
int fnCardYInPile(const GameContext& ctx, std::string_view name, int unused, int k,
                  bool includeTop);
// X of the same card; pileIndex (0-based) picks the hand-laid offsets of a
// downward-fanned tableau pile.
int fnCardXInPile(const GameContext& ctx, std::string_view name, int pileIndex, int k,
                  bool includeTop);
// Y of the bottom edge of the pile's top card; pile Y + CardHeight when empty.
int fnPileExtent(const GameContext& ctx, std::string_view name);
// True when the card's face flag is "0"; false for card numbers below 1.
bool fnIsCardFaceDown(const GameContext& ctx, int card);

// The card of one tableau pile ("Fila") or reserve ("Appogg") under the
// point, 0 for none; cardX and cardY get its place.
int fnFannedPileCardAt(const GameContext& ctx, std::string_view kind, std::string_view pile,
                       int index, int x, int y, int& cardX, int& cardY);

struct PileHit {
  int card = 0;      // 0: no card (an empty pile, or nothing hit)
  std::string name;  // empty when nothing was hit
  TableRect rect;    // all 0 when nothing was hit
};
// The first pile under the point, searching the stock group, the tableau,
// the foundations and the reserves.
PileHit fnLocatePileCard(const GameContext& ctx, int x, int y);

// Where a card lies, as far as the hit test reaches it at a probe point of
// each pile (buried cards of fanned piles are not found).
bool fnFindCardOnTable(const GameContext& ctx, int card, TableRect& rect);

// Repaints the whole table, or one rectangle of it, at once.
void fnInvalidateTable(const GameContext& ctx);
void fnInvalidateRect(const GameContext& ctx, const TableRect& rect);

// The grid line of the grid games (tableau line 0): slots CardWidth + 12
// wide and CardHeight + 8 high, as many columns as the table's client width
// holds, rows running alternately left to right and right to left from
// tableau pile 1's place. Slot numbers count from 0.
void fnGridSlotPosition(const GameContext& ctx, int& x, int& y, int& row, int slot);
// The place of a card in the grid line; false when it is not there.
bool fnFindGridCard(const GameContext& ctx, int card, int& x, int& y);

}  // namespace pz
