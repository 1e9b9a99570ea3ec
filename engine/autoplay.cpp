/*
 * Sends cards to the foundations in repeated cycles: reserve passes run again and again until one
 * moves nothing, then the waste's top card is offered once, then the tableau piles in order. Each
 * pass works through offerTop, which finds a pile's top card and its place on the table and hands
 * both, with the card size, to fnAutoMoveToFoundation. The passes share ctx.Main.StopRequested,
 * which fnAutoPlay clears before and after a run, and they report back through the nothingMoved
 * and stop flags. fnAutoPlayAndFill wraps fnAutoPlay so that empty tableau piles are refilled
 * between runs.
 */
#include "engine/autoplay.h"

#include "engine/drop_targets.h"
#include "engine/face_up.h"
#include "engine/game_flow.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "engine/tableau_fill.h"
#include "engine/undo.h"
#include "foundation/state_record.h"
#include "table/geometry.h"

namespace pz {

namespace {

// Offers the top card of the pile to the foundations.
bool offerTop(GameContext& ctx, PileRef pile) {
  const std::string* line = fnPileLine(ctx, pile);
  // A missing line or a top code of zero or less ends the offer without a move.
  const int card = line ? fnPileTopCard(*line) : 0;
  if (card <= 0) return false;
  const std::string name = fnPileName(pile);
  // Index 0 with the false flag gives the position of the card now on top, which becomes the
  // move's starting point.
  const int x = fnCardXInPile(ctx, name, pile.index, 0, false);
  const int y = fnCardYInPile(ctx, name, pile.index, 0, false);
  return fnAutoMoveToFoundation(ctx, card, x, y, true, false, ctx.CardWidth, ctx.CardHeight);
}

}  // namespace

bool fnAutoPlayFromReserves(GameContext& ctx, bool& nothingMoved, bool& stop, bool onlyOne) {
  bool moved = false;
  const int nr = numReserves(ctx.GameRules);
  for (int i = 0; i < nr; ++i) {
    if (!ctx.ReservePiles[static_cast<std::size_t>(i)].empty() &&
        offerTop(ctx, {PileKindReserve, i})) {
      nothingMoved = false;
      moved = true;
      if (onlyOne) return true;
    }
    // A stop is checked after every pile, so a request made during a move ends the pass before the
    // next pile is tried.
    if (ctx.Main.StopRequested) {
      stop = true;
      return moved;
    }
  }
  return moved;
}

bool fnAutoPlayFromWaste(GameContext& ctx, bool& nothingMoved, bool& stop) {
  bool moved = false;
  if (!ctx.StockPiles[1].empty() && offerTop(ctx, {PileKindWaste, 1})) {
    nothingMoved = false;
    moved = true;
  }
  if (ctx.Main.StopRequested) stop = true;
  return moved;
}

void fnAutoPlayFromTableau(GameContext& ctx, bool& nothingMoved, bool& stop, bool onlyOne) {
  const int nt = numTableaus(ctx.GameRules);
  // Any stored value other than "N", an empty one included, turns the top card up.
  const bool turnUp = fnGetStateField(ctx, AutomaticFaceUp) != "N";
  for (int i = 0; i < nt; ++i) {
    const std::string& line = ctx.TableauPiles[static_cast<std::size_t>(i)];
    if (!line.empty()) {
      const int top = fnPileTopCard(line);
      if (turnUp && top > 0 && fnIsCardFaceDown(ctx, top)) {
        const std::string name = fnPileName({PileKindTableau, i});
        fnFaceUpCard(ctx, top, fnCardXInPile(ctx, name, i, 0, false),
                     fnCardYInPile(ctx, name, i, 0, false), i);
      }
      if (offerTop(ctx, {PileKindTableau, i})) {
        nothingMoved = false;
        if (onlyOne) return;  // the next cycle serves the reserves first
      }
    }
    if (ctx.Main.StopRequested) {
      stop = true;
      return;
    }
  }
}

bool fnAutoPlay(GameContext& ctx, bool /*ask*/) {
  if (!fnAutoPlayActive(ctx) || !ctx.Main.GameInProgress || ctx.GameRules[NumCards] == 0)
    return false;
  const bool onlyOne = numReserves(ctx.GameRules) > 0;
  // A request left over from an earlier run would otherwise end this run before its first pass.
  ctx.Main.StopRequested = 0;
  bool result = false;
  for (;;) {
    bool nothingMoved = true, stop = false;
    // Each reserve pass that moves a card is repeated, because a move can expose a playable card
    // lower on the same reserve.
    while (fnAutoPlayFromReserves(ctx, nothingMoved, stop, false) && !stop) {
    }
    if (stop) break;
    fnAutoPlayFromWaste(ctx, nothingMoved, stop);
    if (stop) break;
    fnAutoPlayFromTableau(ctx, nothingMoved, stop, onlyOne);
    // The loop only goes on after a cycle that moved something, so the result is true only when a
    // full cycle changed the table.
    if (stop || nothingMoved) break;
    result = true;
  }
  if (ctx.Main.GameWon) fnGameOver(ctx);
  ctx.Main.StopRequested = 0;
  return result;
}

bool fnAutoPlayAndFill(GameContext& ctx, bool fillAfterLastPass) {
  bool any = false;
  while (ctx.Main.GameInProgress) {
    const bool moved = fnAutoPlay(ctx, false);
    any = any || moved;
    // When fnAutoPlay has ended the game, no pile is filled.
    if (!ctx.Main.GameInProgress) break;
    // Filling can bring new cards within reach, but the loop only runs again when the last pass
    // moved a card.
    if (moved || fillAfterLastPass) fnAutoFillEmptyTableaus(ctx);
    if (!moved) break;
  }
  return any;
}

}  // namespace pz
