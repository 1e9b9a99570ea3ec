// The piles: the stock group with its edge, the tableau, reserve and
// foundation piles, and the whole table.
#include "tableview/draw/table_view.h"

#include <string>

#include "engine/piles.h"
#include "engine/poker_grid.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/text.h"
#include "tableview/draw/animations.h"
#include "tableview/draw/table_view_detail.h"
#include "table/geometry.h"
#include "table/table_state.h"

namespace pz {

using table_view_detail::forEachTableauCardInDrawOrder;
using table_view_detail::rule;

// ---- Piles ----------------------------------------------------------------------

void TableView::stockPlace(int p, int& x, int& y) const {
  x = fnGetStockPileX(ctx, p);
  y = fnGetStockPileY(ctx, p);
}

bool TableView::fnDrawStockStack(Surface canvas, bool keepPlace, int index, bool alsoBuffer,
                                 bool force, int length) {
  if (index < 0 || index > 2) return false;
  const auto p = static_cast<std::size_t>(index);
  const int n = length / 3;
  const int t = n < 2 ? 0 : n == 2 ? 1 : n / 7 + 1;
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  // The base place is the layout's; the drawn place (StockPileX/Y, table
  // coordinates) is moved up and left by the stack's thickness.
  const int baseX = ctx.StockDrawX[p];
  const int baseTableY = ctx.StockBaseY[p];
  if (!keepPlace) {
    const auto nx = toInt16(baseX - t), ny = toInt16(baseTableY - t);
    if (!force && ctx.StockPileX[p] == nx && ctx.StockPileY[p] == ny) return false;
    ctx.StockPileX[p] = nx;
    ctx.StockPileY[p] = ny;
  }
  const int bx = baseX, by = baseTableY - ctx.TableState.ScrollY();
  auto edges = [&](Surface s) {
    blit(s, bx - 13, by + CH - 1 - t, Images.BorderBottom, QRect(0, 15 - t, CW + 11, t + 1));
    blit(s, bx + CW - 1 - t, by - 13, Images.BorderRight, QRect(15 - t, 0, t + 1, CH + 13));
    const Surface bg = backgroundSurface();
    copyRect(bg, s, QRect(bx - 15, by - 15, CW + 16, 16 - t));
    copyRect(bg, s, QRect(bx - 15, by - 14, 16 - t, CH + 15));
  };
  edges(canvas);
  if (alsoBuffer && !isBuffer(canvas)) edges(bufferSurface());
  return true;
}

void TableView::drawStockGroupPile(Surface canvas, int p) {
  const auto up = static_cast<std::size_t>(p);
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  const std::string& line = ctx.StockPiles[up];
  // The pile's whole area, its thickest edge included, back to the table.
  const int bx = ctx.StockDrawX[up], by = ctx.StockBaseY[up] - ctx.TableState.ScrollY();
  copyRect(backgroundSurface(), canvas, QRect(bx - 15, by - 15, CW + 16, CH + 16));
  fnDrawStockStack(canvas, false, p, false, true, static_cast<int>(line.size()));
  int x = 0, y = 0;
  stockPlace(p, x, y);
  const int top = fnPileTopCard(line);
  if (top <= 0) {
    fnDrawEmptyPileMarker(p == 0 ? MarkerStock : p == 1 ? MarkerWaste : MarkerSecondWaste, x, y,
                          canvas, -1);
    return;
  }
  if (p == 0 && rule(ctx, StockFaceDown) != 0)
    fnDrawCardBack(x, y, CH, true, canvas);
  else
    fnDrawCard(top, x, y, true, canvas, -1);
  if (fnPileCount(line) == 1) fnRestoreCornersFromBackground(canvas, bx, by, bx + CW, by + CH);
}

void TableView::fnDrawPileCards(std::string_view kind, const std::string& pile, int i,
                                bool restoreSource, Surface canvas, bool animate, int pileY,
                                int pileX, int sourceY, int sourceX, int k) {
  const int n = fnPileCount(pile);
  const std::string name = std::string(kind) + std::to_string(i + 1);
  const int card = fnPileCardAt(pile, k);
  if (card > 0) {
    const int x = fnCardXInPile(ctx, name, i, n - k, true);
    const int y = fnCardYInPile(ctx, name, i, n - k, true);
    const bool down = fnIsCardFaceDown(ctx, card);
    if (animate) {
      fnDealOneCard(*this, card, down, x, y, DealSource{1, sourceX, sourceY, restoreSource});
    } else if (down) {
      fnDrawCardBack(x, y, ctx.CardHeight, false, canvas);
    } else {
      fnDrawCard(card, x, y, false, canvas, i);
    }
  }
  if (k != 0) return;
  const int markerKind = kind == "Fila" ? MarkerTableau : kind == "Dest" ? MarkerFoundation
                                                                         : MarkerReserve;
  if (n == 0) {
    fnDrawEmptyPileMarker(markerKind, pileX, pileY, canvas, i);
    if (animate) {
      fnDrawEmptyPileMarker(markerKind, pileX, pileY, bufferSurface(), i);
      windowChanged(QRect(pileX, pileY, ctx.CardWidth, ctx.CardHeight));
    }
  } else {
    const int fy = kind == "Fila" ? fnCardYInPile(ctx, name, i, n, true) : pileY;
    const int fx = kind == "Fila" ? ctx.TableauX[static_cast<std::size_t>(i)] : pileX;
    fnRestoreCornersFromBackground(canvas, fx, fy, fx + ctx.CardWidth, fy + ctx.CardHeight);
    if (animate) {
      fnRestoreCornersFromBackground(bufferSurface(), fx, fy, fx + ctx.CardWidth,
                                     fy + ctx.CardHeight);
      windowChanged(QRect(fx, fy, ctx.CardWidth, ctx.CardHeight));
    }
  }
}

void TableView::fnRedrawPileByKind(std::string_view name, int sourceX, int sourceY, Surface canvas,
                                   bool animate) {
  const PileRef ref = fnPileFromName(name);
  if (!ref.valid()) return;
  const auto i = static_cast<std::size_t>(ref.index);
  if (ref.kind == PileKindFoundation) {
    fnDrawPileTop(name, ref.index, canvas);
    return;
  }
  if (ref.kind != PileKindTableau && ref.kind != PileKindReserve) return;
  const bool tableau = ref.kind == PileKindTableau;
  const int x = tableau ? ctx.TableauX[i] : ctx.ReserveX[i];
  if (fnIsOffTable(x)) return;
  const int y = tableau ? fnTableauPileY(ctx, ref.index) : fnGetReserveY(ctx, ref.index);
  const std::string line = tableau ? ctx.TableauPiles[i] : ctx.ReservePiles[i];
  for (int k = 0; k <= fnPileCount(line); ++k)
    fnDrawPileCards(tableau ? "Fila" : "Appogg", line, ref.index, false, canvas, animate, y, x,
                    sourceY, sourceX, k);
}

// The top card read here is fnPileTopCardByName's, widened to the second
// waste, which this drawing serves as well.
void TableView::fnDrawPileTop(std::string_view name, int index, Surface canvas) {
  const PileRef ref = fnPileFromName(name);
  const std::string* line = fnPileLine(ctx, ref);
  if (!line) return;
  const int top = fnPileTopCard(*line);
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  if (name.substr(0, 5) == "Mazzo") {
    // A stock-group pile is drawn whole, as the whole table draws it: its
    // edge shrinks or grows with its count and its top card moves with it.
    const int p = ref.kind == PileKindStock ? 0 : ref.kind == PileKindWaste ? 1 : 2;
    if (!fnIsOffTable(ctx.StockDrawX[static_cast<std::size_t>(p)])) drawStockGroupPile(canvas, p);
    return;
  }
  const int X = fnCardXInPile(ctx, name, index, 0, false);
  const int Y = fnCardYInPile(ctx, name, index, 0, false);
  if (top <= 0) {
    if (ref.kind == PileKindFoundation) fnDrawEmptyPileMarker(MarkerFoundation, X, Y, canvas, index);
    if (ref.kind == PileKindReserve) fnDrawEmptyPileMarker(MarkerReserve, X, Y, canvas, index);
    return;
  }
  if (fnIsCardFaceDown(ctx, top))
    fnDrawCardBack(X, Y, CH, false, canvas);
  else
    fnDrawCard(top, X, Y, false, canvas, index);
  // A pile's only card shows the table in its corners (not the marker it
  // covers), as the whole table draws it.
  if (fnPileCount(*line) == 1) fnRestoreCornersFromBackground(canvas, X, Y, X + CW, Y + CH);
}

void TableView::fnDrawEmptyTableauAndCellMarkers(Surface canvas) {
  for (int i = 0; i < numTableaus(ctx.GameRules); ++i) {
    const int x = ctx.TableauX[static_cast<std::size_t>(i)];
    if (!fnIsOffTable(x)) fnDrawEmptyPileMarker(MarkerTableau, x, fnTableauPileY(ctx, i), canvas, i);
  }
  for (int r = 0; r < numReserves(ctx.GameRules); ++r) {
    const int x = ctx.ReserveX[static_cast<std::size_t>(r)];
    if (!fnIsOffTable(x)) fnDrawEmptyPileMarker(MarkerReserve, x, fnGetReserveY(ctx, r), canvas, r);
  }
}

void TableView::fnDrawStockAndFoundations(Surface canvas) {
  for (int p = 0; p < 3; ++p)
    if (!fnIsOffTable(ctx.StockPileX[static_cast<std::size_t>(p)])) drawStockGroupPile(canvas, p);
  for (int i = 0; i < MaxFoundations; ++i) {
    const int fx = fnGetFoundationX(ctx, i);
    if (fnIsOffTable(fx)) continue;
    const std::string& line = ctx.FoundationPiles[static_cast<std::size_t>(i)];
    for (int k = 0; k <= fnPileCount(line); ++k)
      fnDrawPileCards("Dest", line, i, false, canvas, false, fnGetFoundationY(ctx, i), fx, 0, 0, k);
  }
}

void TableView::fnDrawTable(Surface canvas, bool animate) {
  if (!fnTableShowsCards(ctx)) return;
  TTableState& ts = ctx.TableState;
  // A full redraw starts at the top of the board.
  ts.ScrollY() = 0;
  for (std::size_t i = 0; i < 3; ++i) ctx.StockDrawY[i] = ctx.StockBaseY[i];
  ts.PokerPanelY() = ts.PokerPanelBufferY();
  ts.LowestDrawnY() = 0;
  if (isBuffer(canvas)) canvas = bufferSurface();
  const Surface buffer = bufferSurface();

  DealSource source;
  if (animate) {
    source = fnBeginAnimatedDeal(*this);
    animate = source.kind != 0;
    if (!animate) canvas = buffer;
  } else {
    fnDrawStockAndFoundations(buffer);
    if (!isBuffer(canvas)) fnDrawStockAndFoundations(canvas);
  }

  for (int r = 0; r < numReserves(ctx.GameRules); ++r) {
    const auto ur = static_cast<std::size_t>(r);
    if (fnIsOffTable(ctx.ReserveX[ur])) continue;
    if (animate && source.kind == 2 && r == 0) continue;
    const std::string line = ctx.ReservePiles[ur];
    for (int k = 0; k <= fnPileCount(line); ++k)
      fnDrawPileCards("Appogg", line, r, source.restoreSource, canvas, animate,
                      fnGetReserveY(ctx, r), ctx.ReserveX[ur], source.y, source.x, k);
  }

  const int m = fnLongestPileLength(ctx);
  const int nt = numTableaus(ctx.GameRules);
  auto onePile = [&](int p, int k) {
    const std::string name = "Fila" + std::to_string(p + 1);
    if (fnIsOffTable(fnCardXInPile(ctx, name, p, 0, false))) return;
    const auto up = static_cast<std::size_t>(p);
    const std::string line = ctx.TableauPiles[up];
    fnDrawPileCards("Fila", line, p, source.restoreSource, canvas, animate, fnTableauPileY(ctx, p),
                    ctx.TableauX[up], source.y, source.x, k);
  };
  forEachTableauCardInDrawOrder(ctx, nt, m, onePile);

  if (animate) fnEndAnimatedDeal(*this, source, true);

  switch (rule(ctx, FamilyCode)) {
    case 9:
      fnDrawPokerPanel(ctx);
      fnPokerTotals(ctx, 0);
      break;
    case 10:
      fnDrawFoundationNextRankLabels(ctx);
      break;
    case 23:
      fnDrawDealCounterBox(ctx);
      break;
    default:
      break;
  }
  engineServices(ctx).flow->updateBoardScrollBar(ctx);
}

}  // namespace pz
