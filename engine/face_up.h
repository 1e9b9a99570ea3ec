// Turning tableau cards face up, each turn a step of the undo history of its
// own.
#pragma once

#include "foundation/context.h"

namespace pz {

// When AutomaticFaceUp is not "N": every tableau pile in play whose top card
// is face down has it turned up (fnFaceUpCard). True when one was turned.
bool fnAutoFaceUp(GameContext& ctx);
// Records an undo step, then turns the card face up and shows it: lifts its
// image when it is its pile's only card or lies on a face-up card, draws it
// at (x, y), plays "Face_up" when SoundFaceUp is "Y", restores the corners of
// a one-card tableau pile and tells the card counter.
void fnFaceUpCard(GameContext& ctx, int card, int x, int y, int pileIndex);

}  // namespace pz
