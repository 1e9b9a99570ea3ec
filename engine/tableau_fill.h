// Small rules that act around moves: empty tableau piles that refill
// themselves, the post-deal King edit, the exposed-card test and the drag
// image of a held card or run.
#pragma once

#include "foundation/context.h"

namespace pz {

// Fills every empty tableau pile in play from reserve 1, the waste or the
// stock as EmptyTableauAutoFill says, one move per pile, each merged into
// the previous undo step. True when at least one empty pile was considered.
bool fnAutoFillEmptyTableaus(GameContext& ctx);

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
