// Pointer handling on the table: what a press means (pick up a card or run,
// click the stock, turn a card up, select a card in a pairing game, peek at
// a covered card), the engine's half of the pointer moving while a card is
// held, and the release that drops the held card or sends it back and lets
// the table settle (tableau filling, auto-play).
//
// The window forwards its events with window coordinates; everything below
// works on the context, so scripted presses and releases play a game without
// a window.
//
// Pairing games keep the selected cards' codes in foundation line 0 (every
// game whose PairingSum is not 0, and families 3 and 4).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/piles.h"
#include "foundation/context.h"
#include "table/geometry.h"

namespace pz {

inline constexpr int MouseButtonLeft = 0;
inline constexpr int MouseButtonRight = 1;

// Whether a press or a double-click on the table may act: a game is in
// progress and not being closed, no demo is on the table and nothing is in
// the hand (no card held, the stock not pressed).
bool fnTableTakesInput(const GameContext& ctx);

// A press on the table at window point (x, y) with button 0 (left) or 1
// (right). Does nothing without a game in progress or while the game is
// closing, nor while a card is held or the stock is pressed (only the left
// button does either, and it keeps them until its own release); beeps in
// demo mode; swallows the press that belongs to a double-click.
void fnTableMouseDown(GameContext& ctx, int button, int x, int y);

// The pointer moved to (x, y): a held card's drag image follows it
// (DragMoved set); a pending stock click is dropped when the pointer leaves
// the stock; otherwise the pointer's rest is stamped for the pile-size hint.
// A move with the left button up (`leftDown` false) while a card is held or
// the stock is pressed means the release went elsewhere: the hand lets go
// (fnDropHand). Scrolling the board and the cursor are the window's part.
void fnTableMouseMove(GameContext& ctx, int x, int y, bool leftDown = true);

// A release of the button on the table: a pending stock click is
// completed, a held card that moved is offered to the piles under it (or
// sent back), a peeked card is erased, empty tableau piles are filled and
// auto-play runs. Does nothing without a game in progress, nor when another
// button than the left one is let go while a card is held or the stock is
// pressed.
void fnTableMouseUp(GameContext& ctx, int button = MouseButtonLeft);

// The double-click on the table, at the last press point: the card there
// goes to a foundation when one takes it and a single press there would
// pick that card up alone (the waste's top card, a tableau pile's face-up
// top card, a reserve card the press reaches). True when a card moved.
// Where a press may not act (fnTableTakesInput) it does nothing and leaves
// nothing behind, so the next game's first press acts.
bool fnTableDoubleClick(GameContext& ctx, bool click, bool topCard);

// Families 3 and 4: toggles the card in the selection and marks it; a third
// card beeps and is deselected; ranks summing 14 (family 3) or 13 (family 4,
// so a King alone) remove the selection.
void fnSelectCard(GameContext& ctx, int card, const TableRect& rect);

// True when the line holds only the character '0': empty, or "000" holes.
bool fnIsAllZeros(std::string_view line);

// Family 4: the card may be selected when no tableau line after its own
// holds a card, or the next line has holes both at the card's place and at
// the place after it.
bool fnIsPyramidCardFree(const GameContext& ctx, int card);

// The stock's pressed picture at its place, PendingStockClick set.
void fnDrawStockClickImage(GameContext& ctx);
// The stock's normal picture at its place, then a 50 ms wait.
void fnDrawStockIdleImage(GameContext& ctx);

// ---- What a press may do ----------------------------------------------------
// The press handler asks these, and so does every replay of a scripted game:
// a step is one a player can make exactly when they allow it.

// What a left press on a card of `pile` takes into the hand: nothing, the
// card alone, the run from it to the top of its tableau pile, or a covered
// reserve card alone (the special reserve rule). Pairing games and the
// tableau cards of families 2, 3, 4, 12 and 15 are never taken; a
// face-down top card is turned up by the press, not taken.
enum class PressHold { Nothing, Card, Run, CoveredCard };
PressHold fnPressHold(GameContext& ctx, int card, const PileRef& pile);

// Families 2, 12 and 15: a press on the tableau card throws it onto the
// second waste pile.
bool fnPressThrowsToWaste(const GameContext& ctx, int card);

// What a left press on the stock does: the action it hands to the move
// execution first (empty for none), or the selection of the stock's card
// (family 4), or the message that the tableau's gaps come first.
struct StockPress {
  std::string action;
  bool selects = false;
  bool waitsForGaps = false;
};
StockPress fnStockPressAction(const GameContext& ctx);

// Carries out that action as the press does (a game may deal twice or three
// times in one press); true when something was dealt. A redeal that waits
// for the release leaves PendingStockClick set.
bool fnPlayStockPress(GameContext& ctx);

// A left press on the card toggles it in the selection of a pairing game
// (families 3 and 4 included): the press reaches it, the selection is not
// complete already (a complete one is gone), and it stays valid.
bool fnPressSelects(GameContext& ctx, int card);

// The selection is complete, so the press that made it removes it.
bool fnSelectionComplete(const GameContext& ctx);

// The removal of a selection refills the emptied tableau piles from the
// stock: the pairing games with a pairing sum, but not family 8 and not
// while the game is being closed.
bool fnSelectionRefills(const GameContext& ctx);

// Removes the selected cards ("Selezionate_Dest") and, where the game says
// so, refills the tableau ("Selezionate_Fila"), as the press that completes
// a selection does. True when the cards were removed.
bool fnRemoveSelection(GameContext& ctx);

// ---- The selection rules of the pairing games ------------------------------

struct SelectionVerdict {
  bool valid = false;     // the selection may stand as it is
  bool complete = false;  // and it is ready to be removed
};

// Judges the selected cards (in the order chosen) by the game's family and
// PairingSum; placement tests (adjacent grid cells, consecutive places,
// exposed cards) read the piles.
SelectionVerdict fnJudgeSelection(const GameContext& ctx, const std::vector<int>& cards);

// The codes of the selection line (foundation line 0).
std::vector<int> fnSelectedCards(const GameContext& ctx);

}  // namespace pz
