// Auto-play moves every card that can go to a foundation there, cycle after
// cycle, while the Autoplay option is on (ctx.Main.AutoPlayTicked and
// AutoPlayEnabled both set).
#pragma once

#include "foundation/context.h"

namespace pz {

// Cycles: the reserves until none moves, the waste's top card once, then
// the tableau piles from the first (at most one card per cycle in games
// with reserves), until a cycle moves nothing or a stop is requested. A won
// game ends with fnGameOver. True when a completed cycle moved a card. The
// argument is not read (every caller passes false).
bool fnAutoPlay(GameContext& ctx, bool ask);

// Auto-play as the program runs it after a deal, after a move and when the
// command is switched on: fnAutoPlay, then, while it moved a card and the
// game goes on, the empty tableau piles are filled and fnAutoPlay runs
// again. With fillAfterLastPass (after a release of the pointer) the empty
// piles are filled also after the pass that moved nothing, while the game
// goes on. True when any card moved.
bool fnAutoPlayAndFill(GameContext& ctx, bool fillAfterLastPass = false);

// The passes of one cycle. Each sets nothingMoved to false when it moves a
// card and stop when a stop was requested (it then leaves at once).
// Reserves 1..NumReserves: each top card is offered to the foundations;
// with onlyOne the pass ends after the first move. True when one moved.
bool fnAutoPlayFromReserves(GameContext& ctx, bool& nothingMoved, bool& stop, bool onlyOne);
// The waste's top card, once. True when it moved.
bool fnAutoPlayFromWaste(GameContext& ctx, bool& nothingMoved, bool& stop);
// Tableau piles 1..NumTableaus: a face-down top card is turned up first
// (unless AutomaticFaceUp is "N"), then offered; with onlyOne the pass ends
// after the first move.
void fnAutoPlayFromTableau(GameContext& ctx, bool& nothingMoved, bool& stop, bool onlyOne);

}  // namespace pz
