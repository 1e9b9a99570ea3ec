/*
 * Fills empty tableau piles automatically from the first reserve, the waste or the stock, and
 * holds helpers for the king arrangement after a deal, for exposure checks and for the drag image.
 * fnAutoFillEmptyTableaus first checks the fill rule and whether its source can still give cards.
 * For each empty pile it then takes a source card, animates it, runs it through fnExecuteMove as
 * an ordinary move and afterwards calls fnDropUndoSteps.
 */
#include "engine/tableau_fill.h"

#include <vector>

#include "engine/engine_ports.h"
#include "engine/moves.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/text.h"

namespace pz {

namespace {

// The card to move and the table position it is lifted from; card 0 means there is nothing to
// move.
struct Source {
  int card = 0;
  int x = 0, y = 0;
};

Source topOf(const std::string& line, int x, int y) {
  Source s;
  s.card = fnPileTopCard(line);
  s.x = x;
  s.y = y;
  return s;
}

// Rule 1 takes the first reserve, rules 2 and 4 the waste before the stock, and rule 3 the stock
// before the waste; any other rule gives no card. For example, under rule 3, when the stock shows
// no card on top, the waste's top card is used.
Source fillSource(const GameContext& ctx, int rule) {
  const Source reserve = topOf(ctx.ReservePiles[0], fnGetReserveX(ctx, 0), fnGetReserveY(ctx, 0));
  const Source waste = topOf(ctx.StockPiles[1], fnGetStockPileX(ctx, 1), fnGetStockPileY(ctx, 1));
  const Source stock = topOf(ctx.StockPiles[0], fnGetStockPileX(ctx, 0), fnGetStockPileY(ctx, 0));
  switch (rule) {
    case 1:
      return reserve;
    case 2:
    case 4:
      return waste.card > 0 ? waste : stock;
    case 3:
      return stock.card > 0 ? stock : waste;
    default:
      return {};
  }
}

}  // namespace

bool fnAutoFillEmptyTableaus(GameContext& ctx) {
  const TGameRules& r = ctx.GameRules;
  // With FirstMoveToFoundation set, nothing is filled before the first move has been made.
  if (r[FirstMoveToFoundation] != 0 && ctx.TableState.MovesMade() == 0) return false;
  const int rule = r[EmptyTableauAutoFill];
  switch (rule) {
    case 1:
      if (fnPileCount(ctx.ReservePiles[0]) == 0) return false;
      break;
    case 2:
    case 3:
    case 4:
      if (fnPileCount(ctx.StockPiles[0]) == 0 && fnPileCount(ctx.StockPiles[1]) == 0) return false;
      // Rule 4 stops filling once the move log holds any entry counted under code 1.
      if (rule == 4 && fnCountCodeInLog(ctx.MoveLog, 1) > 0) return false;
      break;
    default:
      return false;
  }

  EngineServices& svc = engineServices(ctx);
  // Reports whether any tableau pile was found empty, even when no card could be moved onto it.
  bool considered = false;
  const int piles = numTableaus(r);
  for (int i = 0; i < piles; ++i) {
    if (fnPileCount(ctx.TableauPiles[static_cast<std::size_t>(i)]) != 0) continue;
    considered = true;
    const Source from = fillSource(ctx, rule);
    if (from.card <= 0) continue;
    fnLiftCardImage(ctx, from.card, true);
    svc.view->animateCardMove(from.card, from.x, from.y, true, false, false, false,
                              fnTableauPileY(ctx, i), ctx.TableauX[static_cast<std::size_t>(i)]);
    // The move execution tells a single card from a run by the held image's
    // height: an automatic move always holds one card.
    ctx.Main.DragImageHeight = ctx.CardHeight;
    if (!fnExecuteMove(ctx, from.card, "Fila" + std::to_string(i + 1))) continue;
    svc.view->redrawTable();
    // This is reached only after a successful move; a refused move skips it and leaves the undo
    // history as it was.
    fnDropUndoSteps(ctx, true, 1);
  }
  return considered;
}

// Each king below the front group is moved to the front of its line, in the order met, and the
// group at index 0 is never examined. For example, the groups A K1 B K2 become K2 K1 A B. The line
// is read in 3-character groups.
void fnPostDealEdit(GameContext& ctx) {
  for (auto& line : ctx.TableauPiles) {
    const int n = fnPileCount(line);
    for (int k = 1; k < n; ++k) {
      const std::string group = line.substr(static_cast<std::size_t>(3 * k), 3);
      if (fnCardRank(strToIntDef(group, 0)) != 13) continue;
      line.erase(static_cast<std::size_t>(3 * k), 3);
      line.insert(0, group);
    }
  }
}

// A card counts as exposed when it is a tableau top card or the top of a non-empty reserve; a zero
// or negative code never is.
bool fnIsExposedCard(const GameContext& ctx, int card) {
  if (card <= 0) return false;
  if (fnIsTableauTopCard(ctx, card)) return true;
  const int reserves = numReserves(ctx.GameRules);
  for (int i = 0; i < reserves; ++i) {
    const std::string& line = ctx.ReservePiles[static_cast<std::size_t>(i)];
    if (fnPileCount(line) > 0 && fnPileTopCard(line) == card) return true;
  }
  return false;
}

void fnSetDragRects(GameContext& ctx, int left, int top, int right, int bottom) {
  ctx.Main.DragFrameRect = {left, top, right, bottom};
  ctx.Main.DragImageRect = {0, 0, ctx.CardWidth, ctx.Main.DragImageHeight};
}

void fnBuildDragImage(GameContext& ctx) {
  // Codes above 52 are mapped down by 52, so the second deck shares the face images; for example,
  // 60 is drawn as 8.
  auto face = [](int code) { return code > 52 ? code - 52 : code; };
  const int held = ctx.TableState.HeldCard();
  std::vector<int> faces;
  // A run is drawn only when the held image is taller than one card. If the run cannot be copied,
  // only the held card is drawn.
  if (ctx.Main.DragImageHeight > ctx.CardHeight) {
    std::vector<std::string> run;
    if (fnCopyRun(ctx, run, held)) {
      for (const auto& code : run) faces.push_back(face(strToIntDef(code, 0)));
    }
  }
  if (faces.empty()) faces.push_back(face(held));
  engineServices(ctx).view->buildDragImage(faces, ctx.TableState.FanStepUpV());
}

}  // namespace pz
