// A held card sent back to its pile: the flight back, the pile redrawn and
// the hand emptied; the hand letting go of whatever a press left in it.
#pragma once

#include <string>

#include "foundation/context.h"

namespace pz {

// Sends a refused held card (or run) back to its pile.
void fnReturnHeldCard(GameContext& ctx, int card);
// The hand is empty once its card (or run) was put down or sent back: the
// drag image leaves the window with it, whether it flew or not. frame is
// where the image stood when the hand let go (ctx.Main.DragFrameRect then:
// the move may take it for a flight of its own, such as a card turned up).
void fnEmptyHand(GameContext& ctx, const TRect& frame);
// The hand lets go of what a press left in it, as if the press had not been
// made: a held card (or run) goes back to its pile unplayed, a pressed
// stock shows its normal picture again without dealing, a peeked card is
// erased. The release that follows, if it comes at all, plays nothing.
// Called wherever the release may not come back to the table or must not
// act: undo and redo, the pause, a window opening over the table, a resize
// of the window, a new deal.
void fnDropHand(GameContext& ctx);
// True while a press holds something the release acts on: a card (or run)
// in the hand, or the pressed stock.
bool fnHandInUse(const GameContext& ctx);
// The pressed stock shows its normal picture again and no longer deals on
// the release. Nothing when the stock is not pressed.
void fnEndStockPress(GameContext& ctx);
// The peeked card's picture taken off the window. Nothing when none shows.
void fnEraseFloatingCard(GameContext& ctx);
// The flight of the drag image back to (x, y), the card's place in pile
// `pileName` (index: the pile's 0-based number), then the pile redrawn.
void fnFlyCardBack(GameContext& ctx, int card, const std::string& pileLine,
                   const std::string& pileName, int x, int y, int index);

}  // namespace pz
