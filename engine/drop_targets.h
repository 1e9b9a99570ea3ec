// Drop targets: which pile receives a dropped card or run. The candidates
// are the piles the dropped image overlaps, largest overlap first, or one
// pile the caller names; the first that takes the card ends the search. The
// automatic move of one card to a foundation offers it the same way.
#pragma once

#include <array>

#include "foundation/context.h"

namespace pz {

// Candidate kinds (in grid games a tableau candidate carries its 1-based
// grid cell number instead, and the tableau line as its index).
inline constexpr int DropKindWaste = 2;
inline constexpr int DropKindTableau = 4;
inline constexpr int DropKindFoundation = 5;
inline constexpr int DropKindReserve = 6;
inline constexpr int DropKindNone =
    65535;  // an empty slot; as the kind argument: search by overlap

// Offers the card dropped on (left, top, right, bottom) to the candidates in
// turn. kind 65535 finds the candidates by overlap; any other kind tries
// only (kind, index). lift: lift the card's image and rebuild the drag image
// first; animate: fly it to its place; autoPlay: the move is an automatic
// one ("Dest_Autoplay"). True when a move was executed.
bool fnTryMove(GameContext& ctx, int card, int left, int top, int right, int bottom, bool lift,
               bool animate, bool autoPlay, int kind, int index);

// The up to four piles the rectangle overlaps most (kinds and 0-based
// indexes; unused slots hold kind 65535). True when one overlaps at all.
bool fnListDropCandidates(GameContext& ctx, int left, int top, int right, int bottom,
                          std::array<int, 4>& kinds, std::array<int, 4>& indexes);

// One candidate: the hit test against the pile's top card place, the
// legality test, lift and flight, then the move by target name.
bool fnTryDropOnPile(GameContext& ctx, int card, int left, int top, int right, int bottom,
                     bool lift, bool animate, bool autoPlay, int kind, int index);

// Offers one face-up card, lying at (x, y) with the given size, to every
// foundation on the table in turn (and, with `reserves`, to every reserve);
// true when it moved. The hold is set to that one card for the attempt and
// cleared afterwards.
bool fnAutoMoveToFoundation(GameContext& ctx, int card, int x, int y, bool autoPlay, bool reserves,
                            int width, int height);

// Window place of the top card of pile (kind, index), or with `next` of the
// place the next card would take; the pile's own place when it is empty.
void fnDropTargetPlace(GameContext& ctx, int kind, int index, bool next, int& x, int& y);

}  // namespace pz
