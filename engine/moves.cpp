/*
 * Carries out a move named by a target string, on piles held as strings of three-character card
 * codes whose last group is the top card. fnExecuteMove sends each target to one handler: stock
 * click, foundation, tableau, reserve, waste, dealing from the stock, the selection leaving, or
 * closing tableau gaps. Each handler records what it did in a MoveRun. A common tail then
 * recomputes the score, turns uncovered cards face up, stores an undo snapshot, counts the move
 * and updates the board scroll. fnMoveCompletedRun calls fnExecuteMove once per card, so a
 * finished run moves card by card through the same tail. fnGatherAndRedeal takes the tableau back
 * into the stock, mixes it by a fixed step rule and deals it again with animation.
 */
#include "engine/moves.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/engine_ports.h"
#include "engine/face_up.h"
#include "engine/game_flow.h"
#include "engine/piles.h"
#include "engine/placement.h"
#include "engine/poker_grid.h"
#include "engine/rules.h"
#include "engine/score.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "table/geometry.h"
#include "table/table_state.h"

namespace pz {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
  // A prefix longer than s gives a shorter substr and so compares unequal; no exception is thrown.
  return s.substr(0, prefix.size()) == prefix;
}

// The pile number in `len` characters from 1-based position `from`; -1 when
// they are not a number.
int numberAt(std::string_view target, int from, int len) {
  int n = 0;
  // Position is 1-based: numberAt("Dest03", 5, 2) reads "03" and gives 3.
  return tryStrToInt(trim(col(target, from, len)), n) ? n : -1;
}

// Only the exact text "Y" turns a sound on; any other stored value counts as off.
bool soundOn(const GameContext& ctx, StateField f) { return fnGetStateField(ctx, f) == "Y"; }

// What one call has done so far, for the common tail.
struct MoveRun {
  // done becomes fnExecuteMove's result and gates the score, undo and move-count steps of the
  // common tail.
  bool done = false;
  bool uncovered = false;  // a card left a tableau pile
  // The tail adds the drag image height and the scroll position to this value and keeps the
  // greatest result in LowestDrawnY.
  int drawnY = -1;         // window Y of the last card drawn, -1 for none
};

std::string* stockLine(GameContext& ctx) { return &ctx.StockPiles[0]; }

// Window place of the top card of a pile (or of the next card with `next`).
void topPlace(const GameContext& ctx, PileRef pile, bool next, int& x, int& y) {
  const std::string name = fnPileName(pile);
  x = fnCardXInPile(ctx, name, pile.index, 0, next);
  y = fnCardYInPile(ctx, name, pile.index, 0, next);
}

// `faceUp`: how the card lies where it arrives.
void tellCounter(GameContext& ctx, int card, int fromKind, int toKind, bool faceUp = true) {
  ICardCounter& counter = *engineServices(ctx).cardCounter;
  if (!counter.isVisible()) return;
  // A kind of 0 or less skips that side, so a move from or to an unnamed place reports only the
  // other end.
  if (fromKind > 0) counter.cardChanged(card, fromKind, true, 2);
  if (toKind > 0) counter.cardChanged(card, toKind, faceUp, 1);
}

// Appends the card face up to the pile and draws it there.
void placeCard(GameContext& ctx, PileRef pile, int card, MoveRun& run) {
  std::string* line = fnPileLine(ctx, pile);
  // A pile reference without a line leaves both the card and run.drawnY unchanged.
  if (!line) return;
  *line += fnCardCodeText(card);
  fnSetCardFaceFlag(ctx.CardList, card, "1");
  int x = 0, y = 0;
  topPlace(ctx, pile, false, x, y);
  engineServices(ctx).view->drawCard(card, x, y);
  run.drawnY = y;
}

// The stock's top card flies to the next place of `pile` and lands there
// face up. False when the stock is empty.
bool dealFromStock(GameContext& ctx, PileRef pile, MoveRun& run, bool animate) {
  std::string& stock = *stockLine(ctx);
  const int card = fnPileTopCard(stock);
  // fnPileTopCard gives 0 or less for an empty stock, and the caller takes false as the end of
  // dealing.
  if (card <= 0) return false;
  // The start point is read before the card is cut from the stock line.
  const int fromX = fnGetStockPileX(ctx, 0), fromY = fnGetStockPileY(ctx, 0);
  // Removes the last three-character group, which is the top card.
  stock.erase(stock.size() - 3);
  // The stock as it is left: the next card, or its marker, and its edge.
  engineServices(ctx).view->drawPileTop("Mazzo", 0);
  int toX = 0, toY = 0;
  topPlace(ctx, pile, true, toX, toY);
  if (animate) engineServices(ctx).view->flyCard(card, fromX, fromY, toX, toY);
  placeCard(ctx, pile, card, run);
  // An emptied stock's marker (redeal or none) depends on the waste it fed.
  if (stock.empty()) engineServices(ctx).view->drawPileTop("Mazzo", 0);
  tellCounter(ctx, card, PileKindStock, pile.kind);
  return true;
}

// The common steps of the single-card targets: the card leaves whichever
// pile holds it and lands face up on `target`. A card that lies on no pile
// changes nothing (false), so no card is ever duplicated or invented.
bool moveSingleCard(GameContext& ctx, int card, PileRef target, bool pushUndo, MoveRun& run) {
  if (!fnLocateCard(ctx, card).valid() || !fnPileLine(ctx, target)) return false;
  // The undo snapshot is stored before the card is removed, so undo gives back the board as it was
  // before the move.
  if (pushUndo) fnPushUndoState(ctx, true, true);
  const int from = fnRemoveCard(ctx, card);
  // A card taken from a tableau pile may leave a face-down card on top; the common tail turns it
  // up.
  if (from == PileKindTableau) run.uncovered = true;
  placeCard(ctx, target, card, run);
  tellCounter(ctx, card, from, target.kind);
  return true;
}

void setWon(GameContext& ctx) { ctx.Main.GameWon = fnIsGameWon(ctx) ? 1 : 0; }

bool passesRemain(const GameContext& ctx) {
  const int passes = ctx.GameRules[StockPasses];
  // -1 means passes are unlimited. For example, with StockPasses 3 a pass is allowed at StockPass
  // 2 and refused at StockPass 3.
  return passes == -1 || passes > ctx.TableState.StockPass();
}

// The pressed stock picture of the first half of a stock click.
void pressStock(GameContext& ctx) {
  engineServices(ctx).view->drawStockImage(fnGetStockPileX(ctx, 0), fnGetStockPileY(ctx, 0), true);
  // A stock action happens only when PendingStockClick is already 1; this first click only shows
  // the pressed picture and sets the flag.
  ctx.TableState.PendingStockClick() = 1;
}

// The waste turned over onto the stock: its bottom card becomes the stock's
// top card.
void turnWasteOver(GameContext& ctx) {
  const TGameRules& r = ctx.GameRules;
  EngineServices& svc = engineServices(ctx);
  // The step keeps the pass it was taken in, so that undoing the turn gives
  // the pass back.
  fnPushUndoState(ctx, true, true);
  ctx.TableState.StockPass() = toInt16(ctx.TableState.StockPass() + 1);
  std::string& stock = ctx.StockPiles[0];
  std::string& waste = ctx.StockPiles[1];
  stock.clear();
  const char* face = r[StockFaceDown] == 0 ? "1" : "0";
  const bool animate = fnGetStateField(ctx, RedealAnimation) != "N";
  if (animate) fnPlaySoundLoop(ctx, "Redeal", soundOn(ctx, SoundRedeal));
  // Cards are taken from the waste's top and appended, so the waste's top card ends deepest in the
  // stock and the waste's bottom card ends on top.
  while (fnPileCount(waste) > 0) {
    const int card = fnPileTopCard(waste);
    stock += fnCardCodeText(card);
    // A StockFaceDown of 0 keeps the turned cards face up; any other value turns them face down.
    fnSetCardFaceFlag(ctx.CardList, card, face);
    waste.erase(waste.size() - 3);
    if (animate)
      svc.view->flyCard(card, fnGetStockPileX(ctx, 1), fnGetStockPileY(ctx, 1),
                        fnGetStockPileX(ctx, 0), fnGetStockPileY(ctx, 0));
  }
  if (animate) {
    svc.view->drawEmptyPileMarker("Mazzo_Vis");
    ctx.svc.waiter->busyWait(100);
    fnStopSound(ctx);
  }
  // Family 4: the card now deepest in the stock, the waste's former top, is dropped from the
  // selection in FoundationPiles[0] if it sits in the selection's first or second place.
  if (r[FamilyCode] == 4) {
    std::string& sel = ctx.FoundationPiles[0];
    const int first = fnPileCardAt(stock, 0);
    if (!sel.empty() && first > 0) {
      if (fnPileCardAt(sel, 0) == first)
        sel.erase(0, 3);
      else if (fnPileCardAt(sel, 1) == first)
        sel.erase(3, 3);
    }
  }
  if (svc.cardCounter->isVisible()) svc.cardCounter->cardChanged(-1, 0, true, 0);
}

void stockClick(GameContext& ctx, const std::string& target, MoveRun& run) {
  const TGameRules& r = ctx.GameRules;
  TTableState& ts = ctx.TableState;
  bool pushed = false;
  // With RedealFromTableau set, the second click gathers and redeals the tableau instead of
  // turning the waste over.
  if (r[RedealFromTableau] > 0 && passesRemain(ctx)) {
    if (ts.PendingStockClick() == 1) {
      fnPushUndoState(ctx, true, true);
      ts.StockPass() = toInt16(ts.StockPass() + 1);
      fnGatherAndRedeal(ctx);
      run.done = true;
    } else {
      pressStock(ctx);
    }
  } else if (target == "Mazzo_Vis" && fnPileCount(ctx.StockPiles[0]) == 0 &&
             fnPileCount(ctx.StockPiles[1]) > 1 && passesRemain(ctx)) {
    if (ts.PendingStockClick() == 1) {
      turnWasteOver(ctx);
      // The turnover has already stored an undo step, so dealing below does not store a second
      // one.
      pushed = true;
      run.done = true;
    } else {
      pressStock(ctx);
    }
  }

  // After a turnover the stock holds cards again, so the same click goes on to deal from it.
  if (fnPileCount(ctx.StockPiles[0]) == 0) return;
  const int count = r[StockDealCount];
  if (count <= 0) return;
  if (!pushed) fnPushUndoState(ctx, true, true);
  // The visible stock deals to the waste (index 1); any other stock target deals to the second
  // waste (index 2).
  const PileRef to{target == "Mazzo_Vis" ? PileKindWaste : PileKindSecondWaste,
                   target == "Mazzo_Vis" ? 1 : 2};
  const bool animate = fnGetStateField(ctx, CardsAnimate) != "N";
  for (int n = 0; n < count; ++n) {
    // Dealing stops early when the stock runs out, so fewer than StockDealCount cards may arrive.
    if (!dealFromStock(ctx, to, run, animate)) break;
    ICardCounter& counter = *engineServices(ctx).cardCounter;
    if (to.kind == PileKindWaste && counter.isVisible()) counter.stockTopChanged(n);
    fnPlaySound(ctx, "Stock", soundOn(ctx, SoundStock));
    setWon(ctx);
    run.done = true;
  }
  if (r[FamilyCode] == 28) {
    ++ctx.RankCounter;
    fnLogReplaceLast(ctx, 2);
  }
}

void toFoundation(GameContext& ctx, int card, const std::string& target, MoveRun& run) {
  const bool autoplay = startsWith(target, "Dest_Autoplay");
  // "Dest_Autoplay" is 13 characters long, so its pile number starts at position 14; a plain
  // "Dest" name has its number at 5.
  const int n = autoplay ? numberAt(target, 14, 2) : numberAt(target, 5, 2);
  if (n < 1 || n > MaxFoundations) return;
  if (!moveSingleCard(ctx, card, {PileKindFoundation, n - 1}, true, run)) return;
  setWon(ctx);
  if (autoplay)
    fnPlaySound(ctx, "Autoplay.wav", soundOn(ctx, SoundAutoplay));
  else
    fnPlaySound(ctx, "Foundation.wav", soundOn(ctx, SoundFoundation));
  if (ctx.GameRules[ReorderAfterFoundation] == 1) fnSortFoundation(ctx, n - 1);
  run.done = true;
}

void toTableau(GameContext& ctx, int card, const std::string& target, MoveRun& run) {
  const int n = numberAt(target, 5, 2);
  if (n < 1 || n > MaxTableaus) return;
  const int i = n - 1;
  const PileRef pile{PileKindTableau, i};
  std::string& line = ctx.TableauPiles[static_cast<std::size_t>(i)];
  // Measured before the move, so the corners below are redrawn when the pile held 2 or fewer cards
  // before the move or holds 1 or fewer after it.
  const bool shortPile = fnPileCount(line) <= 2;
  // Here a height up to CardHeight counts as one card; the legality test requires exact equality.
  const bool single = ctx.Main.DragImageHeight <= ctx.CardHeight;

  if (single) {
    // One undo step for the whole action.
    if (!moveSingleCard(ctx, card, pile, true, run)) return;
  } else {
    std::vector<std::string> cards;
    // The run is copied before fnRemoveCardAndRedrawPile removes it, since the copy is read from
    // the source pile.
    if (!fnCopyRun(ctx, cards, card) || cards.empty()) return;
    fnPushUndoState(ctx, true, true);
    fnRemoveCardAndRedrawPile(ctx, card, false);  // the run leaves its pile and the picture
    run.uncovered = true;
    // Cards are placed in the copied order, each on top of the one before, so the run keeps its
    // order.
    for (const std::string& code : cards) placeCard(ctx, pile, strToIntDef(code, 0), run);
  }

  if (shortPile || fnPileCount(line) <= 1) engineServices(ctx).view->redrawTableauPileCorners(i);
  // A move that completes a run on this pile sends that run off at once, through fnExecuteMove.
  fnMoveCompletedRun(ctx, i);
  fnPlaySound(ctx, "Tableau", soundOn(ctx, SoundTableau));
  run.done = true;
}

void toReserve(GameContext& ctx, int card, const std::string& target, MoveRun& run) {
  // Reserve names carry a one-digit number at position 7, as in "Appogg3".
  const int n = numberAt(target, 7, 1);
  if (n < 1 || n > MaxReserves) return;
  if (!moveSingleCard(ctx, card, {PileKindReserve, n - 1}, true, run)) return;
  fnPlaySound(ctx, "Tableau", soundOn(ctx, SoundTableau));
  run.done = true;
}

void toWaste(GameContext& ctx, int card, bool discard, MoveRun& run) {
  // "Waste" sends the card to the second waste (index 2) and "Stock02" to the waste (index 1).
  const PileRef pile = discard ? PileRef{PileKindSecondWaste, 2} : PileRef{PileKindWaste, 1};
  if (!moveSingleCard(ctx, card, pile, true, run)) return;
  setWon(ctx);
  if (!discard)
    fnPlaySound(ctx, "Tableau", soundOn(ctx, SoundTableau));
  else if (ctx.GameRules[FamilyCode] == 12)
    fnPlaySound(ctx, "Foundation2", soundOn(ctx, SoundFoundation));
  run.done = true;
}

void stockToPiles(GameContext& ctx, const std::string& target, MoveRun& run) {
  const TGameRules& r = ctx.GameRules;
  if (fnPileCount(ctx.StockPiles[0]) == 0) return;
  const bool fill = target == "Fill_Tableaus";
  const bool last = target == "Add_Tableaus_Last";
  const bool toTableaus = fill || last || target == "Add_Tableaus";
  // Only Fill_Tableaus stores no undo step of its own here.
  if (!fill) fnPushUndoState(ctx, true, true);

  int from = 0, to = toTableaus ? numTableaus(r) : numReserves(r);
  // Any other reserve name deals to one reserve only, given by the digit at position 13. A digit
  // outside 1 to MaxReserves sets to to 0, so nothing is dealt.
  if (!toTableaus && target != "Add_Reserves") {
    const int d = numberAt(target, 13, 1);
    from = d - 1;
    to = d >= 1 && d <= MaxReserves ? d : 0;
  }
  const bool animate = fnGetStateField(ctx, CardsAnimate) != "N";
  for (int i = from; i < to; ++i) {
    int mode = 0;
    // Fill gives a card only to empty piles and Add_Tableaus_Last to every pile. The other targets
    // use each pile's deal rule, and only modes 1 to 4 deal a card.
    if (fill)
      mode = ctx.TableauPiles[static_cast<std::size_t>(i)].empty() ? 1 : 0;
    else if (last)
      mode = 1;
    else if (toTableaus)
      mode = ruleOf(r, TableauStockDeal, i);
    else
      mode = ruleOf(r, ReserveStockDeal, i);
    if (mode < 1 || mode > 4) continue;
    if (fnPileCount(ctx.StockPiles[0]) == 0) break;
    if (toTableaus && r[TableauFanMode] == 8) ctx.TableauPiles[0] += "000";
    dealFromStock(ctx, toTableaus ? PileRef{PileKindTableau, i} : PileRef{PileKindReserve, i},
                  run, animate);
    fnPlaySound(ctx, "Shuffle", soundOn(ctx, SoundShuffle));
    if (toTableaus) fnMoveCompletedRun(ctx, i);
  }
  setWon(ctx);
  run.done = true;
}

void selectionLeaves(GameContext& ctx, MoveRun& run) {
  const TGameRules& r = ctx.GameRules;
  const int fan = r[TableauFanMode];
  std::string& sel = ctx.FoundationPiles[0];
  fnPlaySound(ctx, "Pairing", soundOn(ctx, SoundPairing));
  bool keepGrid = false;
  if (fan == 8) {
    const int lastCard = fnPileTopCard(ctx.TableauPiles[0]);
    // keepGrid is true when the grid line's last card is among the selected cards.
    keepGrid = lastCard > 0 && fnPileFindCard(sel, lastCard) >= 0;
  }
  // Stored before any selected card moves, so undo gives back the whole selection.
  fnPushUndoState(ctx, true, true);
  ctx.svc.waiter->busyWait(150);
  std::vector<int> gridCards;
  while (fnPileCount(sel) > 0) {
    const int card = fnPileCardAt(sel, 0);
    // Entries are taken from the front, so cards leave in the order they were selected.
    sel.erase(0, 3);
    const PileRef where = fnLocateCard(ctx, card);
    if (card <= 0 || !where.valid()) continue;  // a stale selection entry
    fnLiftCardImage(ctx, card, true);
    int from = where.kind;
    // Fan mode 4 removes waste and stock cards but blanks cards elsewhere. Fan mode 8 deletes
    // cards from the grid line only after the loop, with PileDeleteWithHole.
    if (fan == 4) {
      if (where.kind == PileKindWaste || where.kind == PileKindStock)
        fnRemoveCard(ctx, card);
      else
        fnBlankCard(ctx, card);
    } else if (fan == 8) {
      gridCards.push_back(card);
    } else {
      fnRemoveCard(ctx, card);
    }
    placeCard(ctx, {PileKindSecondWaste, 2}, card, run);
    tellCounter(ctx, card, from, PileKindSecondWaste);
    fnRefreshClock(ctx);
  }
  if (fan == 8) {
    for (int card : gridCards) fnPileLineHasCard(ctx.TableauPiles[0], card, PileDeleteWithHole);
    // The cells were cleared as their cards were lifted; a line that closed
    // up, or that is left empty (its marker shows), is drawn again.
    if (!keepGrid || ctx.TableauPiles[0].empty()) engineServices(ctx).view->redrawTable();
  }
  // In families 25 and 26 a selection leaving always triggers the auto face-up of the common tail.
  if (r[FamilyCode] == 25 || r[FamilyCode] == 26) run.uncovered = true;
  setWon(ctx);
  run.done = true;
}

void stockToEmptyTableaus(GameContext& ctx, MoveRun& run) {
  const int nt = numTableaus(ctx.GameRules);
  // Piles are filled left to right, one card each, until the stock runs out. No undo step is
  // stored here.
  for (int i = 0; i < nt && fnPileCount(ctx.StockPiles[0]) > 0; ++i) {
    if (!ctx.TableauPiles[static_cast<std::size_t>(i)].empty()) continue;
    dealFromStock(ctx, {PileKindTableau, i}, run, true);
    fnPlaySound(ctx, "Shuffle", soundOn(ctx, SoundShuffle));
    fnRefreshClock(ctx);
  }
  run.done = true;
}

void closeGapsAndRefill(GameContext& ctx, MoveRun& run) {
  const int nt = numTableaus(ctx.GameRules);
  auto& piles = ctx.TableauPiles;
  const bool stockEmpty = fnPileCount(ctx.StockPiles[0]) == 0;
  bool gap = false;
  // With cards left in the stock, any empty pile is a gap. With an empty stock, only an empty pile
  // that has a non-empty pile to its right counts. For example, [A, -, B] has a gap, while [A, B,
  // -] does not.
  for (int i = 0; i < nt && !gap; ++i) {
    if (!piles[static_cast<std::size_t>(i)].empty()) continue;
    if (!stockEmpty) {
      gap = true;
    } else {
      for (int j = i + 1; j < nt && !gap; ++j) gap = !piles[static_cast<std::size_t>(j)].empty();
    }
  }
  // done is set even when there is no gap, so the tail still counts the action and stores a
  // snapshot.
  run.done = true;
  if (!gap) return;

  EngineServices& svc = engineServices(ctx);
  // The action is one undo step of its own.
  fnPushUndoState(ctx, true, true);
  svc.view->redrawTable();
  ctx.FoundationPiles[0].clear();
  // Each empty pile takes the whole of the next non-empty pile to its right, which becomes empty
  // for later steps. For example, [-, -, X, Y] becomes [X, -, -, Y] and then [X, Y, -, -].
  for (int i = 0; i < nt; ++i) {
    auto& pile = piles[static_cast<std::size_t>(i)];
    if (!pile.empty()) continue;
    int j = i + 1;
    while (j < nt && piles[static_cast<std::size_t>(j)].empty()) ++j;
    if (j >= nt) break;
    auto& source = piles[static_cast<std::size_t>(j)];
    for (int k = 0; k < fnPileCount(source); ++k) {
      const int card = fnPileCardAt(source, k);
      svc.view->flyCard(card, ctx.TableauX[static_cast<std::size_t>(j)], fnTableauPileY(ctx, j),
                        ctx.TableauX[static_cast<std::size_t>(i)], fnTableauPileY(ctx, i));
    }
    pile = source;
    source.clear();
    fnPlaySound(ctx, "Shuffle", soundOn(ctx, SoundTableau));
  }
  // After the piles close up, the empty piles at the right are dealt one card each while the stock
  // lasts.
  for (int i = 0; i < nt && fnPileCount(ctx.StockPiles[0]) > 0; ++i) {
    if (!piles[static_cast<std::size_t>(i)].empty()) continue;
    dealFromStock(ctx, {PileKindTableau, i}, run, true);
    fnPlaySound(ctx, "Shuffle", soundOn(ctx, SoundShuffle));
    fnRefreshClock(ctx);
  }
  svc.view->redrawTable();
}

bool stockLow(const GameContext& ctx) {
  // Low means the stock is empty and the waste holds at most one three-character group.
  return ctx.StockPiles[0].empty() && ctx.StockPiles[1].size() <= 3;
}

}  // namespace

bool fnExecuteMove(GameContext& ctx, int card, const std::string& target) {
  const TGameRules& r = ctx.GameRules;
  TTableState& ts = ctx.TableState;
  if (r[FirstMoveToFoundation] != 0 && ts.MovesMade() == 0) {
    // Every slot starts at 65535, so no kind is kept by fnFirstMoveGate.
    std::array<int, 4> kinds{65535, 65535, 65535, 65535};
    if (!fnFirstMoveGate(ctx, card, target, kinds)) return false;
  }
  const bool lowBefore = stockLow(ctx);
  MoveRun run;

  // The order of these tests matters: "Dest" also matches "Dest_Autoplay", and "Add_Reserve" also
  // matches "Add_Reserves".
  if (startsWith(target, "Mazzo")) {
    stockClick(ctx, target, run);
  } else if (startsWith(target, "Dest")) {
    toFoundation(ctx, card, target, run);
  } else if (startsWith(target, "Fila")) {
    toTableau(ctx, card, target, run);
  } else if (startsWith(target, "Appogg")) {
    toReserve(ctx, card, target, run);
  } else if (target == "Waste") {
    toWaste(ctx, card, true, run);
  } else if (target == "Stock02") {
    toWaste(ctx, card, false, run);
  } else if (target == "Add_Tableaus" || startsWith(target, "Add_Reserve") ||
             target == "Fill_Tableaus" || target == "Add_Tableaus_Last") {
    stockToPiles(ctx, target, run);
  } else if (target == "Selezionate_Dest") {
    selectionLeaves(ctx, run);
  } else if (target == "Selezionate_Fila") {
    stockToEmptyTableaus(ctx, run);
  } else if (target == "Stock_To_Pile_Monte_Carlo") {
    closeGapsAndRefill(ctx, run);
  } else {
    // An unknown target returns at once, before any undo step, score or redraw.
    return false;
  }

  // The common tail.
  EngineServices& svc = engineServices(ctx);
  // The empty marker is drawn only when this call made the stock low, not on every move while it
  // stays low.
  if (!lowBefore && stockLow(ctx)) svc.view->drawEmptyPileMarker("Mazzo");
  if (run.done) {
    if (r[FamilyCode] == 9)
      fnPokerTotals(ctx, card);
    else
      fnRecomputeScore(ctx);
  }
  // Skipped during autoplay.
  if (run.uncovered && !fnAutoPlayActive(ctx)) fnAutoFaceUp(ctx);
  if (run.done) {
    fnPushUndoState(ctx, false, true);
    // Only an action that was carried out counts as a move (a press on the
    // stock that only shows the pressed picture does not).
    if (ts.MovesMade() <= 1) ts.MovesMade() = toInt16(ts.MovesMade() + 1);
    // True only for the first completed action, since MovesMade is exactly 1 just after it.
    if (r[FillTableausAfterFirstMove] != 0 && ts.MovesMade() == 1)
      fnFillTableausAfterFirstMove(ctx);
  }
  if (run.drawnY >= 0) {
    const int lowest = run.drawnY + ctx.Main.DragImageHeight + svc.flow->boardScrollPosition(ctx);
    // LowestDrawnY only grows, so the scroll range never shrinks here.
    if (lowest > ts.LowestDrawnY()) ts.LowestDrawnY() = toInt16(lowest);
    svc.flow->updateBoardScrollBar(ctx);
  }
  return run.done;
}

void fnAnimateCardToStock(GameContext& ctx, int card, int fromX, int fromY) {
  engineServices(ctx).view->flyCard(card, fromX, fromY, fnGetStockPileX(ctx, 0),
                                    fnGetStockPileY(ctx, 0));
  tellCounter(ctx, card, PileKindTableau, PileKindStock);
  fnPlaySound(ctx, "Shuffle", soundOn(ctx, SoundShuffle));
}

void fnAnimateCardFromStock(GameContext& ctx, int card, int toX, int toY, int nextStockCard) {
  IView& view = *engineServices(ctx).view;
  const int stockX = fnGetStockPileX(ctx, 0), stockY = fnGetStockPileY(ctx, 0);
  // The stock as it is once the card has left it: the next card to come,
  // or the empty marker after the last one.
  if (!fnIsOffTable(stockX)) {
    if (nextStockCard < 1)
      view.drawEmptyPileMarker("Mazzo");
    else if (!fnIsFaceUp(ctx, nextStockCard))
      view.drawStockImage(stockX, stockY, true);
    else
      view.drawFloatingCard(nextStockCard, stockX, stockY);
  }
  view.flyCard(card, stockX, stockY, toX, toY);
  // A card dealt face down is known only face down.
  tellCounter(ctx, card, PileKindStock, PileKindTableau, fnIsFaceUp(ctx, card));
  fnPlaySound(ctx, "Shuffle", soundOn(ctx, SoundShuffle));
}

void fnGatherAndRedeal(GameContext& ctx) {
  const TGameRules& r = ctx.GameRules;
  EngineServices& svc = engineServices(ctx);
  const int nt = numTableaus(r);
  int longest = 0;
  for (int i = 0; i < nt; ++i)
    longest = std::max(longest, fnPileCount(ctx.TableauPiles[static_cast<std::size_t>(i)]));

  // Gather: each pile from its top card down, piles left to right.
  std::vector<int> gathered;
  for (int i = 0; i < nt; ++i) {
    std::string& line = ctx.TableauPiles[static_cast<std::size_t>(i)];
    const std::string name = fnPileName({PileKindTableau, i});
    // Runs from position longest - 1 down, so each pile gives up its top card first; positions
    // beyond a shorter pile give 0 or less and are skipped.
    for (int k = longest - 1; k >= 0; --k) {
      const int card = fnPileCardAt(line, k);
      if (card <= 0) continue;
      const int n = fnPileCount(line);
      // n - 1 - k is the card's distance from the pile's top, measured before the card is cut out.
      const int x = fnCardXInPile(ctx, name, i, n - 1 - k, false);
      const int y = fnCardYInPile(ctx, name, i, n - 1 - k, false);
      line.erase(static_cast<std::size_t>(k) * 3, 3);
      svc.view->drawPileTop(name, i);
      fnAnimateCardToStock(ctx, card, x, y);
      gathered.push_back(card);
    }
    line.clear();
  }

  // Mix by a fixed rule.
  std::vector<int> mixed;
  // Mixing starts at the middle and, after each pick, steps 2 when an odd number of cards has been
  // picked and 5 when an even number has; past the end it goes back to 0. For example, [a b c d e
  // f] gives d a b f c e.
  std::size_t j = gathered.size() / 2;
  while (!gathered.empty()) {
    if (j > gathered.size() - 1) j = 0;
    mixed.push_back(gathered[j]);
    gathered.erase(gathered.begin() + static_cast<std::ptrdiff_t>(j));
    j += mixed.size() % 2 == 0 ? 5 : 2;
  }

  // Deal again.
  const int dealCount = r[TableauDealCount];
  // All cards are dealt face up only when TableauDealCount equals TableauFaceMode.
  const bool faceUp = r[TableauDealCount] == r[TableauFaceMode];
  int p = 0;
  for (int card : mixed) {
    if (nt <= 0) break;
    std::string& line = ctx.TableauPiles[static_cast<std::size_t>(p)];
    line += fnCardCodeText(card);
    fnSetCardFaceFlag(ctx.CardList, card, faceUp ? "1" : "0");
    // With RedealFromTableau 1 the deal stays on a pile until it holds dealCount cards; otherwise
    // it gives one card per pile in turn. Once every pile is full, later cards also go one per
    // pile.
    const bool advance = r[RedealFromTableau] != 1 || fnPileCount(line) >= dealCount;
    if (advance) p = (p + 1) % nt;
  }
  // Face mode 1 with a face-down deal turns up only each pile's top card.
  if (!faceUp && r[TableauFaceMode] == 1) {
    for (int i = 0; i < nt; ++i) {
      const int top = fnPileTopCard(ctx.TableauPiles[static_cast<std::size_t>(i)]);
      if (top > 0) fnSetCardFaceFlag(ctx.CardList, top, "1");
    }
  }

  // Show the deal: pile by pile, or row by row.
  struct Place {
    int pile, k, card;
  };
  std::vector<Place> order;
  auto add = [&](int i, int k) {
    const int card = fnPileCardAt(ctx.TableauPiles[static_cast<std::size_t>(i)], k);
    if (card > 0) order.push_back({i, k, card});
  };
  longest = 0;
  for (int i = 0; i < nt; ++i)
    longest = std::max(longest, fnPileCount(ctx.TableauPiles[static_cast<std::size_t>(i)]));
  // DealByPile shows each pile in full before the next pile; otherwise cards are shown row by row
  // across the piles.
  if (r[DealByPile] != 0) {
    for (int i = 0; i < nt; ++i)
      for (int k = 0; k < longest; ++k) add(i, k);
  } else {
    for (int k = 0; k < longest; ++k)
      for (int i = 0; i < nt; ++i) add(i, k);
  }
  for (std::size_t f = 0; f < order.size(); ++f) {
    const auto [i, k, card] = order[f];
    const std::string name = fnPileName({PileKindTableau, i});
    const int n = fnPileCount(ctx.TableauPiles[static_cast<std::size_t>(i)]);
    // The card shown next is passed on, so the stock picture shows it while the current card is in
    // flight.
    const int next = f + 1 < order.size() ? order[f + 1].card : 0;
    fnAnimateCardFromStock(ctx, card, fnCardXInPile(ctx, name, i, n - 1 - k, false),
                           fnCardYInPile(ctx, name, i, n - 1 - k, false), next);
    if (k == 0) svc.view->redrawTableauPileCorners(i);
  }
  svc.view->redrawTable();
}

void fnMoveCompletedRun(GameContext& ctx, int p) {
  // A negative target means this pile holds no completed run to move.
  const int t = fnCompletedRunTarget(ctx, p);
  if (t < 0) return;

  EngineServices& svc = engineServices(ctx);
  // A foundation with a negative X is off the table, so the run goes to the second waste instead.
  const bool onTable = fnGetFoundationX(ctx, t) >= 0;
  const std::string target = onTable ? "Dest" + zeroPad(t + 1, 2) : "Waste";
  const int toX = onTable ? fnGetFoundationX(ctx, t) : fnGetStockPileX(ctx, 2);
  const int toY = onTable ? fnGetFoundationY(ctx, t) : fnGetStockPileY(ctx, 2);
  const std::string name = fnPileName({PileKindTableau, p});
  // At most 13 cards move, each through fnExecuteMove. The loop stops early when the pile empties
  // or a move is refused.
  for (int k = 0; k < 13; ++k) {
    const std::string& pile = ctx.TableauPiles[static_cast<std::size_t>(p)];
    const int card = fnPileTopCard(pile);
    if (card <= 0) break;
    const int x = fnCardXInPile(ctx, name, p, 0, false);
    const int y = fnCardYInPile(ctx, name, p, 0, false);
    fnLiftCardImage(ctx, card, true);
    svc.view->flyCard(card, x, y, toX, toY);
    if (!fnExecuteMove(ctx, card, target)) break;
    // Drops one undo step after each card's move.
    fnDropUndoSteps(ctx, true, 1);
  }
}

// ---- Around a move ------------------------------------------------------------

bool fnFirstMoveGate(GameContext& ctx, int card, const std::string& target,
                     std::array<int, 4>& kinds) {
  // The gate applies only under rule value 1 and only before any move is counted.
  if (ctx.GameRules[FirstMoveToFoundation] != 1 || ctx.TableState.MovesMade() != 0) return true;
  const int source = fnPileOfCard(ctx, card);
  // Only a card from piles 1 to 26 may make the first move, and only to a foundation or to an
  // empty target.
  if (source < 1 || source > 26) return false;
  if (!target.empty() && target.compare(0, 4, "Dest") != 0) return false;
  for (int& kind : kinds) {
    // Every slot except one holding 5 is reset to 65535.
    if (kind != 5) kind = 65535;
  }
  return true;
}

void fnFillTableausAfterFirstMove(GameContext& ctx) {
  if (ctx.GameRules[FillTableausAfterFirstMove] != 1) return;
  int16_t& moves = ctx.TableState.MovesMade();
  if (moves != 1) return;
  // Set to 2 before the fill so that the fill's own fnExecuteMove does not see a first move and
  // fill again.
  moves = 2;
  fnExecuteMove(ctx, 0, "Fill_Tableaus");
}

void fnSortFoundation(GameContext& ctx, int i) {
  if (i < 0 || i >= FoundationPileCount) return;
  std::string& line = ctx.FoundationPiles[static_cast<std::size_t>(i)];
  const int n = fnPileCount(line);
  std::vector<std::string> sorted;
  sorted.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    std::string group = line.substr(static_cast<std::size_t>(3 * k), 3);
    const int code = strToIntDef(group, 0);
    auto at = sorted.begin();
    while (at != sorted.end() && strToIntDef(*at, 0) <= code) ++at;
    sorted.insert(at, std::move(group));
  }
  std::string result;
  for (const auto& g : sorted) result += g;
  line = result;
  engineServices(ctx).view->redrawTable();
  // The sound plays only when there were at least two cards to order.
  if (n > 1) fnPlaySound(ctx, "Reorder", true);
}

}  // namespace pz
