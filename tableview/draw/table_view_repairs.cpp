// The table redrawn in part after a move: the places a pile's change
// uncovered, a card on its pile, a pile again, and the whole table when
// the piles changed wholesale.
#include "tableview/draw/table_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/piles.h"
#include "engine/rules.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "tableview/draw/animations.h"
#include "tableview/draw/table_view_detail.h"
#include "table/geometry.h"
#include "table/table_state.h"

namespace pz {

using table_view_detail::field;
using table_view_detail::forEachTableauCardInDrawOrder;
using table_view_detail::rule;

// ---- Repairs after moves ---------------------------------------------------------

void TableView::fnRedrawPileChange(const std::string& newPile, const std::string& oldPile, int x,
                                   Surface canvas, std::string_view name) {
  const PileRef ref = fnPileFromName(name);
  if (ref.kind != PileKindTableau && ref.kind != PileKindReserve) return;
  const int i = ref.index;
  const auto ui = static_cast<std::size_t>(i);
  const bool reserve = ref.kind == PileKindReserve;

  bool changed = newPile.size() < oldPile.size();
  for (std::size_t g = 0; !changed && g + 3 <= oldPile.size(); g += 3)
    changed = oldPile.compare(g, 3, newPile, g, 3) != 0;
  if (!changed) return;
  const int fan = rule(ctx, reserve ? ReserveFanMode : TableauFanMode);
  // A grid line's cell is cleared by itself (fnClearGridCell); a change
  // that moves its cards redraws the table.
  if (fan == 8 && !reserve) return;
  if (fan == 4 && !reserve) {
    // Rows of cards that leave holes: each place a card left is drawn again
    // as the whole tableau shows it there (the rows overlap one another).
    // (newPile may be the pile's own line, swapped for the measurement.)
    std::string* line = fnPileLine(ctx, ref);
    const std::string current = *line, before = oldPile;
    *line = before;
    const int n = fnPileCount(before);
    std::vector<QRect> gone;
    for (int g = 0; g < n; ++g) {
      if (fnPileCardAt(before, g) <= 0 || fnPileCardAt(current, g) > 0) continue;
      gone.emplace_back(fnCardXInPile(ctx, name, i, n - 1 - g, false),
                        fnCardYInPile(ctx, name, i, n - 1 - g, false), ctx.CardWidth,
                        ctx.CardHeight);
    }
    *line = current;
    for (const QRect& r : gone) redrawTableauArea(canvas, r);
    return;
  }
  if (fan == 3 && !newPile.empty()) {
    // A squared pile shows its top card only: the card now on top covers
    // the place of the one that left (a move by auto-play or the program
    // has no drag that showed it already).
    fnRedrawPileByKind(name, 0, 0, canvas, false);
    return;
  }

  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  const int Xi = reserve ? ctx.ReserveX[ui] : ctx.TableauX[ui];
  const int Yi = reserve ? fnGetReserveY(ctx, i) : fnTableauPileY(ctx, i);
  // How far the pile reached before the change (its line is swapped in for
  // the measurement only).
  std::string* line = fnPileLine(ctx, ref);
  const std::string current = *line;
  *line = oldPile;
  const int oldBottom = fnPileExtent(ctx, name);
  const int oldRight = fnCardXInPile(ctx, name, i, 0, false) + CW;
  *line = current;
  const Surface bg = backgroundSurface();

  auto redrawLower = [&] {
    for (int j = i + 1; !reserve && j < numTableaus(ctx.GameRules); ++j) {
      const auto uj = static_cast<std::size_t>(j);
      if (ctx.TableauY[uj] > ctx.TableauY[ui] && ctx.TableauX[uj] >= Xi &&
          ctx.TableauX[uj] <= Xi + CW) {
        fnRedrawPileByKind(fnPileName({PileKindTableau, j}), 0, 0, canvas, false);
        break;
      }
    }
    for (int r = 0; r < numReserves(ctx.GameRules); ++r) {
      const auto ur = static_cast<std::size_t>(r);
      if (reserve && r == i) continue;
      const int rx = ctx.ReserveX[ur];
      const int ry = fnGetReserveY(ctx, r);
      if (fnIsOffTable(rx) || ry <= Yi) continue;
      if ((rx >= Xi && rx <= Xi + CW) || (rx + CW >= Xi && rx + CW <= Xi + CW)) {
        fnRedrawPileByKind(fnPileName({PileKindReserve, r}), 0, 0, canvas, false);
        break;
      }
    }
  };

  if (fan == 1) {
    // The band the cards that left covered, and no further: a pile below
    // this one keeps its picture.
    const int y0 = fnCardYInPile(ctx, name, i, 0, true);
    copyRect(bg, canvas, QRect(x - 2, y0, CW + 4, oldBottom - y0));
    // The pile is redrawn whole: the erased band may cut into its new top card.
    fnRedrawPileByKind(name, 0, 0, canvas, false);
    redrawLower();
  } else if (fan == 2 || fan == 4 || fan == 6) {
    // The place of the cards that left is cleared and the pile drawn again
    // over it.
    const int x0 = fnCardXInPile(ctx, name, i, 0, true);
    copyRect(bg, canvas, QRect(x0, Yi, std::max(CW, oldRight - x0), CH));
    // A foundation the pile reached into lies under it, as on the whole table.
    for (int f = 0; f < MaxFoundations; ++f) {
      const int fx = fnGetFoundationX(ctx, f), fy = fnGetFoundationY(ctx, f);
      if (fnIsOffTable(fx) || fx <= Xi || fy < Yi || fy > Yi + CH) continue;
      fnDrawPileTop(fnPileName({PileKindFoundation, f}), f, canvas);
      break;
    }
    if (fan != 4) fnRedrawPileByKind(name, 0, 0, canvas, false);
    for (int j = i + 1; !reserve && j < numTableaus(ctx.GameRules); ++j) {
      const auto uj = static_cast<std::size_t>(j);
      const int ty = fnTableauPileY(ctx, j);
      if (ctx.TableauX[uj] > Xi && ty >= Yi && ty <= Yi + CH) {
        fnRedrawPileByKind(fnPileName({PileKindTableau, j}), 0, 0, canvas, false);
        break;
      }
    }
  } else {
    // Other fans: the pile's old area back to the background, then the pile.
    copyRect(bg, canvas, QRect(Xi, Yi, std::max(CW, oldRight - Xi), std::max(CH, oldBottom - Yi)));
    fnRedrawPileByKind(name, 0, 0, canvas, false);
  }
  if (newPile.empty())
    fnDrawEmptyPileMarker(reserve ? MarkerReserve : MarkerTableau, Xi, Yi, canvas, i);
  if (strToIntDef(trim(field(ctx, CurrentGameId)), -1) == 3 && !fnIsOffTable(ctx.StockPileX[0])) {
    int sx = 0, sy = 0;
    stockPlace(0, sx, sy);
    if (ctx.StockPiles[0].empty())
      fnDrawEmptyPileMarker(MarkerStock, sx, sy, canvas, -1);
    else
      fnDrawCardBack(sx, sy, CH, true, canvas);
  }
}

void TableView::redrawTableauArea(Surface canvas, const QRect& area, bool overCanvas) {
  if (!canvas.image || BackgroundCopy.isNull()) return;
  // Drawn on a scratch picture in the order of the whole table, then only
  // the area is copied: cards reaching out of it change nothing outside.
  QImage scratch(toDevice(QRect(QPoint(0, 0), logicalSize(BackBuffer)), pixelRatioOf(BackgroundCopy))
                     .size(),
                 BackgroundCopy.format());
  scratch.fill(Qt::black);  // defined pixels even where no card reaches the area
  scratch.setDevicePixelRatio(BackgroundCopy.devicePixelRatio());
  const Surface s{&scratch, 0};
  copyRect(overCanvas ? canvas : backgroundSurface(), s, area);
  const int nt = numTableaus(ctx.GameRules);
  auto onePile = [&](int p, int k) {
    const auto up = static_cast<std::size_t>(p);
    const std::string name = "Fila" + std::to_string(p + 1);
    const std::string& line = ctx.TableauPiles[up];
    const int n = fnPileCount(line);
    if (k > n || fnIsOffTable(fnCardXInPile(ctx, name, p, 0, false))) return;
    const QRect r(fnCardXInPile(ctx, name, p, n - k, true), fnCardYInPile(ctx, name, p, n - k, true),
                  ctx.CardWidth, ctx.CardHeight);
    const QRect first(ctx.TableauX[up], fnTableauPileY(ctx, p), ctx.CardWidth, ctx.CardHeight);
    if (!r.intersects(area) && !(k == 0 && first.intersects(area))) return;
    fnDrawPileCards("Fila", line, p, false, s, false, fnTableauPileY(ctx, p), ctx.TableauX[up], 0, 0,
                    k);
  };
  const int m = fnLongestPileLength(ctx);
  forEachTableauCardInDrawOrder(ctx, nt, m, onePile);
  copyRect(s, canvas, area);
}

void TableView::redrawFoundationUnderTableau(int f, Surface canvas) {
  fnDrawPileTop(fnPileName({PileKindFoundation, f}), f, canvas);
  const QRect place(fnGetFoundationX(ctx, f), fnGetFoundationY(ctx, f), ctx.CardWidth,
                    ctx.CardHeight);
  for (int p = 0; p < numTableaus(ctx.GameRules); ++p) {
    const std::string name = fnPileName({PileKindTableau, p});
    const auto up = static_cast<std::size_t>(p);
    if (ctx.TableauPiles[up].empty() || fnIsOffTable(ctx.TableauX[up])) continue;
    const QRect pile(QPoint(ctx.TableauX[up], fnTableauPileY(ctx, p)),
                     QPoint(fnCardXInPile(ctx, name, p, 0, false) + ctx.CardWidth - 1,
                            fnPileExtent(ctx, name) - 1));
    if (pile.intersects(place)) {
      redrawTableauArea(canvas, place, true);
      return;
    }
  }
}

// ---- IView: the table after a move -------------------------------------------------

void TableView::repaintAll() {
  // The engine asks for this after the piles changed wholesale (an undo, a
  // loaded or restarted game) and when a dialog closes: the buffer is drawn
  // afresh from the piles, so the window never shows a stale table.
  const Surface buffer = bufferSurface();
  fnPaintBackgroundFromOptions(buffer);
  if (fnTableShowsCards(ctx)) {
    fnDrawTable(buffer, false);
    const bool anyTableau = std::any_of(ctx.TableauPiles.begin(), ctx.TableauPiles.end(),
                                        [](const std::string& l) { return !l.empty(); });
    if (anyTableau) fnDrawSelection(bufferSurface(), false);
  }
  fnBlitBufferScrolled();
}

void TableView::drawPileTop(const std::string& name, int index) {
  fnDrawPileTop(name, index, bufferSurface());
  flushBuffer();
}

void TableView::redrawPileChange(const std::string& newPile, const std::string& oldPile, int x,
                                 const std::string& name) {
  if (newPile == oldPile) {
    // Nothing left the pile (a card flown back after a refused drop): the
    // buffer gets the pile as its line holds it, the lifted card included.
    fnRedrawPileByKind(name, 0, 0, bufferSurface(), false);
  } else {
    fnRedrawPileChange(newPile, oldPile, x, bufferSurface(), name);
  }
  flushBuffer();
}

void TableView::redrawPile(const std::string& name) {
  const PileRef ref = fnPileFromName(name);
  if (ref.kind != PileKindReserve) {
    fnRedrawPileByKind(name, 0, 0, bufferSurface(), false);
    flushBuffer();
    return;
  }
  const int x = fnGetReserveX(ctx, ref.index), y = fnGetReserveY(ctx, ref.index);
  if (fnIsOffTable(x)) return;
  const int h = std::max(fnPileExtent(ctx, name) - y, ctx.CardHeight) +
                (ctx.Main.DragFrameRect.Bottom - ctx.Main.DragFrameRect.Top);
  copyRect(backgroundSurface(), bufferSurface(), QRect(x - 2, y, ctx.CardWidth + 4, h));
  fnRedrawPileByKind(name, 0, 0, bufferSurface(), false);
  flushBuffer();
}

void TableView::drawCardFaceUp(int card, int x, int y, bool shadowed) {
  if (shadowed && ctx.Main.ShadowOffset > 0) {
    // The card rises by the shadow offset and drops back onto its place.
    fnAnimateCardMove(*this, card, x, y, true, true, false, true, y, x);
    fnDrawCard(card, x, y, false, bufferSurface(), -1);
  } else {
    fnDrawCard(card, x, y, false, bufferSurface(), -1);
  }
  flushBuffer();
}

void TableView::drawCard(int card, int x, int y) {
  // On a pile that stacks its cards in one place (the stock group with its
  // edge, a foundation) the card is drawn as the pile's new top, as the
  // whole table draws it: at the place the edge gives it, with the table
  // (not the marker it covers) in its corners.
  // (A card leaving a grid line may still be listed there meanwhile.)
  for (int p = 0; p < 3 + MaxFoundations; ++p) {
    const PileRef stacked = p < 3 ? PileRef{p + 1, p} : PileRef{PileKindFoundation, p - 3};
    if (stacked.kind == PileKindFoundation && stacked.index == 0 && fnHasSelectionLine(ctx)) continue;
    if (fnPileTopCard(*fnPileLine(ctx, stacked)) != card) continue;
    if (stacked.kind == PileKindFoundation)
      redrawFoundationUnderTableau(stacked.index, bufferSurface());
    else
      fnDrawPileTop(fnPileName(stacked), stacked.index, bufferSurface());
    flushBuffer();
    return;
  }
  const PileRef where = fnLocateCard(ctx, card);
  const std::string* line = fnPileLine(ctx, where);
  // The first card on an empty tableau pile or reserve covers its marker,
  // which may show beside it (a grid line), and has the table in its corners.
  bool first = line && (where.kind == PileKindTableau || where.kind == PileKindReserve);
  for (int k = 0; first && k < fnPileCount(*line); ++k) {
    const int c = fnPileCardAt(*line, k);
    first = c <= 0 || c == card;
  }
  const auto i = static_cast<std::size_t>(where.index);
  const QRect base = !first ? QRect()
                     : where.kind == PileKindTableau
                         ? QRect(ctx.TableauX[i], fnTableauPileY(ctx, where.index), ctx.CardWidth,
                                 ctx.CardHeight)
                         : QRect(ctx.ReserveX[i], fnGetReserveY(ctx, where.index), ctx.CardWidth,
                                 ctx.CardHeight);
  if (first) copyRect(backgroundSurface(), bufferSurface(), base);
  fnDrawCard(card, x, y, false, bufferSurface(), -1);
  if (first)
    fnRestoreCornersFromBackground(bufferSurface(), base.x(), base.y(), base.x() + base.width(),
                                   base.y() + base.height());
  flushBuffer();
}

void TableView::redrawTableauPileCorners(int pileIndex) { fnRedrawTableauPileCorners(pileIndex); }

void TableView::redrawTable() {
  fnPaintBackgroundFromOptions(bufferSurface());
  fnDrawTable(bufferSurface(), false);
  fnBlitBufferScrolled();
}

void TableView::drawEmptyPileMarker(const std::string& name) {
  const int p = name == "Mazzo" ? 0 : name == "Mazzo_Vis" ? 1 : -1;
  if (p < 0 || fnIsOffTable(ctx.StockPileX[static_cast<std::size_t>(p)])) return;
  int x = 0, y = 0;
  stockPlace(p, x, y);
  fnDrawEmptyPileMarker(p == 0 ? MarkerStock : MarkerWaste, x, y, bufferSurface(), -1);
  flushBuffer();
}

void TableView::restoreBackground(int left, int top, int right, int bottom) {
  copyRect(backgroundSurface(), bufferSurface(), QRect(left, top, right - left, bottom - top));
  flushBuffer();
}

}  // namespace pz
