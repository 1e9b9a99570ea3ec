// A held card sent back to its pile: the flight back, the pile redrawn and
// the hand emptied.
#pragma once

#include <string>

#include "foundation/context.h"

namespace pz {

// Sends a refused held card (or run) back to its pile.
void fnReturnHeldCard(GameContext& ctx, int card);
// A card (or run) in the hand goes back to its pile unplayed, and the hand
// is empty: the release that follows plays nothing. Nothing when no card is
// held.
void fnDropHeldCard(GameContext& ctx);
// The flight of the drag image back to (x, y), the card's place in pile
// `pileName` (index: the pile's 0-based number), then the pile redrawn.
void fnFlyCardBack(GameContext& ctx, int card, const std::string& pileLine,
                   const std::string& pileName, int x, int y, int index);

}  // namespace pz
