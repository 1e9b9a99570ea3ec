// Small rules that act around moves: empty tableau piles that refill
// themselves, the restrictions on a game's first move and the fill after it,
// the reordering of a foundation, the post-deal King edit, the exposed-card
// test and the drag image of a held card or run.
#pragma once

#include <array>
#include <string>

#include "foundation/context.h"

namespace pz {

// Fills every empty tableau pile in play from reserve 1, the waste or the
// stock as EmptyTableauAutoFill says, one move per pile, each merged into
// the previous undo step. True when at least one empty pile was considered.
bool fnAutoFillEmptyTableaus(GameContext& ctx);

// Before the first move of a game whose first move must go to a foundation:
// only a tableau card, only onto a "Dest" target (an empty target name is
// not checked), and every drop candidate other than a foundation (kind 5)
// is blanked to 65535. Allows everything otherwise.
bool fnFirstMoveGate(GameContext& ctx, int card, const std::string& target,
                     std::array<int, 4>& kinds);

// Right after the first move of a game that asks for it: the one-time
// "Fill_Tableaus" (MovesMade goes to 2 first, so it runs once).
void fnFillTableausAfterFirstMove(GameContext& ctx);

// Sorts foundation i (0-based) by ascending card code (stable), redraws the
// table and plays "Reorder" when it holds more than one card.
void fnSortFoundation(GameContext& ctx, int i);

// In every tableau pile, from its second card upward, each King moves to the
// bottom of the pile (5, 13, 8, 26 becomes 26, 13, 5, 8). Face flags stay.
void fnPostDealEdit(GameContext& ctx);

// True for the top card of a non-empty tableau pile or reserve in play.
bool fnIsExposedCard(const GameContext& ctx, int card);

// DragFrameRect := (left, top, right, bottom); DragImageRect := (0, 0, card
// width, DragImageHeight).
void fnSetDragRects(GameContext& ctx, int left, int top, int right, int bottom);

// Composes the drag image from HeldCard: one face for a single card, the run
// from HeldCard upward (FanStepUpV apart) when the image is taller.
void fnBuildDragImage(GameContext& ctx);

}  // namespace pz
