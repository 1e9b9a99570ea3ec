// Move execution by target name: every change a player's action makes to
// the piles goes through fnExecuteMove. The caller has already decided that
// the action is allowed; fnExecuteMove carries it out on the pile lists,
// draws it, plays its sound, records the undo step, tells the card counter,
// sets the win flag and recomputes the score.
//
// Targets:
//   "Dest"NN, "Dest_Autoplay"NN, "Fila"NN, "Appogg"N   the card to that pile
//   "Waste"                                            the card to "Mazzo_Waste"
//   "Stock02"                                          the card to "Mazzo_Vis"
//   "Mazzo_Vis", "Mazzo_Waste"                         a stock click: redeal from
//       the tableau, turn the waste over, or deal StockDealCount cards
//   "Add_Tableaus", "Add_Tableaus_Last", "Fill_Tableaus",
//   "Add_Reserves", "Add_Reserve_"d                    stock deals to piles
//   "Selezionate_Dest", "Selezionate_Fila"             the card selection
//   "Stock_To_Pile_Monte_Carlo"                        close the gaps, refill
// Pile numbers are 1-based and written without zero fill; the two
// characters after the prefix are read.
#pragma once

#include <array>
#include <string>

#include "foundation/context.h"

namespace pz {

// Carries out the action named by `target` for `card` (the moving card, or
// the bottom card of a moved run; pile-group actions ignore it). True when
// the action was carried out and recorded. Nothing changes and false is
// returned for an unknown target, a stock action on an empty stock, a move
// refused by the first-move gate, or a card that lies on no pile.
bool fnExecuteMove(GameContext& ctx, int card, const std::string& target);

// The stock action of the games that redeal from the tableau: every tableau
// pile is gathered (top card first, piles left to right), mixed by a fixed
// rule and dealt again, face up when the first pile's deal count equals its
// face mode.
void fnGatherAndRedeal(GameContext& ctx);

// The animated halves of the gather and the redeal. To the stock: the card,
// already off its pile, flies from (fromX, fromY) to the stock. From the
// stock: the stock shows the card that comes next (its back when face down,
// the empty marker when nextStockCard < 1), then the card flies to (toX,
// toY). Each tells the card counter and plays "Shuffle" (SoundShuffle).
void fnAnimateCardToStock(GameContext& ctx, int card, int fromX, int fromY);
void fnAnimateCardFromStock(GameContext& ctx, int card, int toX, int toY, int nextStockCard);

// After a move onto tableau pile p (0-based): when its top 13 cards make a
// complete Ace-on-top run and a completed-run foundation is free, the run is
// moved there card by card (or discarded to "Mazzo_Waste" when that
// foundation is not on the table), adding no undo step of its own.
void fnMoveCompletedRun(GameContext& ctx, int p);

// ---- Around a move ------------------------------------------------------------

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

}  // namespace pz
