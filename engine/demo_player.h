// The pace at which the demo player plays by itself.
#pragma once

#include "foundation/context.h"

namespace pz {

// Milliseconds between two moves of the demo playing by itself: 250 plus 25
// times the delay of a card flight's step (the animation speed of the
// preferences), from a quarter of a second (fast) to a second and a half
// (slow).
int fnDemoPlayInterval(const GameContext& ctx);

}  // namespace pz
