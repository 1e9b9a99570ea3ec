/*
 * Sends a held card back to its pile and empties the hand. fnDropHand returns a held card through
 * fnReturnHeldCard, which finds the card's pile and its place from the top and passes them to
 * fnFlyCardBack. It then clears the hand, ends a stock press and erases a peeked card. HeldCard,
 * PendingStockClick and FloatX/FloatY are the state these calls share.
 */
#include "engine/held_card.h"

#include "engine/engine_ports.h"
#include "engine/piles.h"
#include "foundation/cards.h"
#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "table/geometry.h"
#include "table/table_state.h"

namespace pz {

void fnReturnHeldCard(GameContext& ctx, int card) {
  const PileRef pile = fnLocateCard(ctx, card);
  // Only waste, tableau, foundation and reserve cards fly back; a card found anywhere else leaves
  // the call doing nothing.
  if (pile.kind != PileKindWaste && pile.kind != PileKindTableau &&
      pile.kind != PileKindFoundation && pile.kind != PileKindReserve)
    return;
  const std::string* line = fnPileLine(ctx, pile);
  if (!line) return;
  const std::string name = fnPileName(pile);
  const int g = fnPileFindCard(*line, card);
  // k counts from the pile's top: in a five-card line with the card at index 3, k is 5 - 3 - 1 =
  // 1.
  const int k = fnPileCount(*line) - g - 1;
  const int x = fnCardXInPile(ctx, name, pile.index, k, false);
  const int y = fnCardYInPile(ctx, name, 0, k, false);
  fnFlyCardBack(ctx, card, *line, name, x, y, pile.index);
}

void fnEmptyHand(GameContext& ctx, const TRect& frame) {
  ctx.TableState.HeldCard() = 0;
  ctx.TableState.HeldRunTopCard() = 0;
  engineServices(ctx).view->eraseDragImage(frame.Left, frame.Top, frame.Right, frame.Bottom);
}

void fnDropHand(GameContext& ctx) {
  TTableState& t = ctx.TableState;
  if (t.HeldCard() != 0) {
    const TRect frame = ctx.Main.DragFrameRect;
    fnReturnHeldCard(ctx, t.HeldCard());
    fnEmptyHand(ctx, frame);
    t.DragMoved() = 0;
  }
  fnEndStockPress(ctx);
  fnEraseFloatingCard(ctx);
}

bool fnHandInUse(const GameContext& ctx) {
  return ctx.TableState.HeldCard() != 0 || ctx.TableState.PendingStockClick() == 1;
}

void fnEndStockPress(GameContext& ctx) {
  if (ctx.TableState.PendingStockClick() != 1) return;
  engineServices(ctx).view->drawStockImage(fnGetStockPileX(ctx, 0), fnGetStockPileY(ctx, 0),
                                           false);
  ctx.TableState.PendingStockClick() = 0;
}

void fnEraseFloatingCard(GameContext& ctx) {
  // FloatX and FloatY both 0 mean no peeked card shows; zeroing them after the erase makes a
  // second call do nothing.
  if (ctx.Main.FloatX == 0 && ctx.Main.FloatY == 0) return;
  engineServices(ctx).view->eraseFloatingCard(ctx.Main.FloatX, ctx.Main.FloatY);
  ctx.Main.FloatX = ctx.Main.FloatY = 0;
}

void fnFlyCardBack(GameContext& ctx, int card, const std::string& pileLine,
                   const std::string& pileName, int x, int y, int index) {
  IView& view = *engineServices(ctx).view;
  const TRect& frame = ctx.Main.DragFrameRect;
  const bool shadowed = fnGetStateField(ctx, CardsShadowed) != "N";
  if (fnGetStateField(ctx, CardsAnimate) != "N")
    view.animateCardMove(card, frame.Left, frame.Top, false, shadowed, false, false, y, x);
  const PileRef pile = fnPileFromName(pileName);
  if (pile.kind == PileKindTableau || pile.kind == PileKindReserve)
    view.redrawPileChange(pileLine, pileLine, x, pileName);
  else
    view.drawPileTop(pileName, index);
  fnPlaySound(ctx, "card_down.wav", shadowed && fnGetStateField(ctx, SoundCardDown) == "Y");
  if (pile.kind == PileKindTableau) view.redrawTableauPileCorners(index);
  // With StockPiles[0] empty and at most one card in StockPiles[1], the top of "Mazzo" is redrawn
  // at index 0.
  if (ctx.StockPiles[0].empty() && fnPileCount(ctx.StockPiles[1]) <= 1)
    view.drawPileTop("Mazzo", 0);
}

}  // namespace pz
