// Single cards on the table: faces, backs, empty-pile markers, the
// selection of the selection games, card corners and shadows.
#include "tableview/draw/table_view.h"

#include <QPainter>
#include <algorithm>

#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "platform/colors.h"
#include "platform/resources_qt.h"
#include "tableview/draw/table_view_detail.h"
#include "table/geometry.h"
#include "table/table_state.h"

namespace pz {

namespace {

constexpr uint32_t GreyCorner = 0xC0C0C0;  // the same in either byte order

QRgb rgbOf(uint32_t bgr) { return colorFromWin(static_cast<int32_t>(bgr)).rgb(); }

// The marker number of a rank code, 0 when the code has none.
int rankMarkerNumber(int code) {
  if (code == 1 || code == 81 || code == 85) return 10;
  if (code >= 2 && code <= 10) return code + 10;
  if (code == 11) return 6;
  if (code == 12) return 3;
  if (code == 13 || code == 84) return 11;
  return 0;
}

}  // namespace

using table_view_detail::field;
using table_view_detail::rule;

// ---- Single cards ---------------------------------------------------------------

std::vector<QPoint> TableView::cornerPixels(const QRect& r, bool top, bool bottom) {
  const int L = r.x(), T = r.y(), R = r.x() + r.width(), B = r.y() + r.height();
  std::vector<QPoint> pts;
  if (top) {
    pts.insert(pts.end(), {{L, T}, {L + 1, T}, {L, T + 1}});
    pts.insert(pts.end(), {{R - 1, T}, {R - 2, T}, {R - 1, T + 1}});
  }
  if (bottom) {
    pts.insert(pts.end(), {{L, B - 1}, {L + 1, B - 1}, {L, B - 2}});
    pts.insert(pts.end(), {{R - 1, B - 1}, {R - 2, B - 1}, {R - 1, B - 2}});
  }
  return pts;
}

// The corners of a card being drawn are patched on the way (what
// fnCopyTopCornerPixels, fnCopyBottomCornerPixels and
// fnCopyBottomCornersGreyEdge do around a plain blit).
void TableView::drawFace(const QImage& face, const QRect& r, bool greyCorner, Surface canvas) {
  if (face.isNull() || !canvas.image) return;
  // The shared picture is never changed: the corners are patched on a copy
  // (at the canvas's ratio, corner pixels are blocks of device pixels).
  const QImage& target = *canvas.image;
  QImage src = pictureAtRatio(face, r.size(), pixelRatioOf(target));
  if (src.format() != QImage::Format_RGB32) {
    src = src.convertToFormat(QImage::Format_RGB32);
    src.setDevicePixelRatio(pixelRatioOf(target));
  }
  for (const QPoint& p : cornerPixels(r, true, false)) {
    const QPoint s = p - r.topLeft();
    if (logicalValid(target, p + QPoint(0, canvas.yOffset)) && logicalValid(src, s))
      copyLogicalPixel(target, p + QPoint(0, canvas.yOffset), src, s);
  }
  const auto bottom = cornerPixels(r, false, true);
  const int backgroundRow = backgroundSurface().yOffset;
  for (std::size_t i = 0; i < bottom.size(); ++i) {
    const QPoint p = bottom[i];
    const QPoint s = p - r.topLeft();
    if (!logicalValid(src, s)) continue;
    if (greyCorner && i >= 3)
      setLogicalPixel(src, s, rgbOf(GreyCorner));
    else if (backgroundValid(p + QPoint(0, backgroundRow)))
      copyLogicalPixel(BackgroundCopy, backgroundPoint(p + QPoint(0, backgroundRow)), src, s);
  }
  blit(canvas, r.x(), r.y(), src);
}

void TableView::fnDrawCard(int card, int x, int y, bool greyCorner, Surface canvas,
                           int pileIndex) {
  const int c = card >= 53 ? card - 52 : card;
  if (c < 1) {
    if (rule(ctx, PairingSum) != 0) fnDrawEmptyPileMarker(MarkerSelectionSlot, x, y, canvas, pileIndex);
  } else {
    drawFace(fnCardFace(Images, c), QRect(x, y, ctx.CardWidth, ctx.CardHeight), greyCorner,
             canvas);
  }
  raiseLowestDrawn(y);
}

void TableView::fnDrawCardBack(int x, int y, int height, bool greyCorner, Surface canvas) {
  if (fnIsOffTable(x) || fnIsOffTable(y)) return;
  height = std::clamp(height, 0, ctx.CardHeight);
  if (height > 0)
    drawFace(Images.CardBackBitmap, QRect(x, y, ctx.CardWidth, height), greyCorner, canvas);
  raiseLowestDrawn(y);
}

void TableView::fnBlitCardSized(const QImage& bitmap, int x, int y, Surface canvas) {
  if (fnIsOffTable(x) || fnIsOffTable(y)) return;
  blit(canvas, x, y, bitmap, QRect(0, 0, ctx.CardWidth, ctx.CardHeight));
}

bool TableView::fnDrawPileRuleMarker(int code, int x, int y, Surface canvas) {
  const int n = rankMarkerNumber(code);
  if (n == 0) return false;
  fnBlitCardSized(Images.Markers[static_cast<std::size_t>(n)], x, y, canvas);
  return true;
}

void TableView::fnDrawEmptyPileMarker(int kind, int x, int y, Surface canvas, int pileIndex) {
  const std::string size = field(ctx, CardSize);
  const int idx = pileIndex <= 0 ? 0 : pileIndex;
  auto marker = [&](int n) { fnBlitCardSized(Images.Markers[static_cast<std::size_t>(n)], x, y, canvas); };
  switch (kind) {
    case MarkerStock:
      if (rule(ctx, FamilyCode) == 8) {
        fnBlitCardSized(fnLoadResBitmapAt(fnMarkerName(size, 21), PixelRatio), x, y, canvas);
      } else {
        const int passes = rule(ctx, StockPasses);
        const bool passesLeft = passes > ctx.TableState.StockPass() || passes == -1;
        const bool redeal = passesLeft && (rule(ctx, RedealFromTableau) > 0 ||
                                           fnPileCount(ctx.StockPiles[0]) > 0 ||
                                           fnPileCount(ctx.StockPiles[1]) >= 2);
        marker(redeal ? 22 : 8);
      }
      break;
    case MarkerWaste:
      if (rule(ctx, HasStock) == 1)
        marker(2);
      else if (rule(ctx, StockPasses) == 0)
        marker(8);
      break;
    case MarkerFoundation: {
      const int code = foundationBuildRule(ctx.GameRules, idx) == 10
                           ? 12
                           : foundationBase(ctx.GameRules, idx);
      if (!fnDrawPileRuleMarker(code, x, y, canvas))
        fnBlitCardSized(Images.FoundationDefaultMarker, x, y, canvas);
      break;
    }
    case MarkerSelectionSlot:
      break;
    case MarkerReserve: {
      // Every reserve follows the first reserve's rule.
      const int r = ruleOf(ctx.GameRules, ReserveRule, 0);
      marker(r == 9 ? 9 : r == 8 ? 11 : 1);
      break;
    }
    case MarkerTableau:
      if (!fnDrawPileRuleMarker(tableauEmptyRule(ctx.GameRules, idx), x, y, canvas)) {
        if (tableauEmptyRule(ctx.GameRules, 0) != 0)
          fnBlitCardSized(Images.TableauDefaultMarker, x, y, canvas);
        else
          marker(7);
      }
      break;
    case MarkerSecondWaste:
      marker(2);
      break;
    default:
      return;
  }
  raiseLowestDrawn(y);
}

void TableView::fnInvertCardRect(Surface canvas, bool direct, const QRect& card) {
  Surface target = direct ? canvas : bufferSurface();
  if (target.image && !target.image->isNull()) {
    const QRect r = toDevice(card.translated(0, target.yOffset), pixelRatioOf(*target.image))
                        .intersected(target.image->rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(target.image->scanLine(y));
      for (int x = r.left(); x <= r.right(); ++x) line[x] ^= 0x00FFFFFFu;
    }
    if (isBuffer(target)) markBuffer(card);
  }
  const int L = card.x(), T = card.y(), R = card.x() + card.width(), B = card.y() + card.height();
  fnRestoreCornersFromBackground(bufferSurface(), L, T, R, B);
  if (!isBuffer(canvas)) fnRestoreCornersFromBackground(canvas, L, T, R, B);
}

void TableView::fnDrawSelection(Surface canvas, bool direct) {
  const int fam = rule(ctx, FamilyCode);
  if (fam != 3 && fam != 4 && rule(ctx, PairingSum) == 0) return;
  const std::string selection = ctx.FoundationPiles[0];
  std::vector<QRect> rects;
  for (int k = 0; k < fnPileCount(selection); ++k) {
    const int card = fnPileCardAt(selection, k);
    TableRect tr;
    if (card <= 0 || !fnFindCardOnTable(ctx, card, tr)) continue;
    fnDrawCard(card, tr.left, tr.top, false, canvas, -1);
    rects.emplace_back(tr.left, tr.top, ctx.CardWidth, ctx.CardHeight);
  }
  for (const QRect& r : rects) fnInvertCardRect(canvas, direct, r);
  if (isBuffer(canvas))
    flushBuffer();
  else
    for (const QRect& r : rects) windowChanged(r);
}

// ---- Corners and shadows ----------------------------------------------------------

void TableView::fnSetCornerPixels(uint32_t bgrColour, Surface canvas, const QRect& r) {
  if (!canvas.image) return;
  for (const QPoint& p : cornerPixels(r, true, true))
    if (logicalValid(*canvas.image, p + QPoint(0, canvas.yOffset)))
      setLogicalPixel(*canvas.image, p + QPoint(0, canvas.yOffset), rgbOf(bgrColour));
  if (isBuffer(canvas)) markBuffer(r);
}

namespace {
// Corner pixels of a card rectangle from the background copy onto a canvas.
// A Surface carries its own scroll offset, so this one routine does the work
// of fnCopyCornerPixels, fnCopyTopCornerPixels, fnCopyBottomCornerPixels and
// fnCopyBottomRightCornerPixels without asking which side is the buffer.
void restoreCorners(TableView& v, Surface canvas, const QRect& r, bool top, bool bottom) {
  if (!canvas.image) return;
  for (const QPoint& p : TableView::cornerPixels(r, top, bottom)) {
    const QPoint at = p + QPoint(0, canvas.yOffset);
    const QPoint from = p + QPoint(0, v.backgroundSurface().yOffset);
    if (!v.backgroundValid(from) || !logicalValid(*canvas.image, at)) continue;
    copyLogicalPixel(v.BackgroundCopy, v.backgroundPoint(from), *canvas.image, at);
  }
  if (canvas.image == &v.BackBuffer) v.markBuffer(r);
}
}  // namespace

void TableView::fnRestoreCornersFromBackground(Surface canvas, int left, int top, int right,
                                               int bottom) {
  restoreCorners(*this, canvas, QRect(left, top, right - left, bottom - top), true, true);
}

void TableView::fnRestoreCornersWindowAndBuffer(int left, int top, int right, int bottom) {
  // Without a picture of its own the window shows the buffer.
  if (windowHasOwnPicture())
    fnRestoreCornersFromBackground(windowSurface(), left, top, right, bottom);
  fnRestoreCornersFromBackground(bufferSurface(), left, top, right, bottom);
  windowChanged(QRect(left, top, right - left, bottom - top));
}

void TableView::fnRedrawTableauPileCorners(int i) {
  if (i < 0 || i >= MaxTableaus) return;
  const std::string name = fnPileName({PileKindTableau, i});
  const int n = fnPileCount(ctx.TableauPiles[static_cast<std::size_t>(i)]);
  const QRect r(fnCardXInPile(ctx, name, i, n, true), fnTableauPileY(ctx, i), ctx.CardWidth,
                ctx.CardHeight);
  const bool own = windowHasOwnPicture();
  if (n == 1) {
    if (own) restoreCorners(*this, windowSurface(), r, true, true);
    restoreCorners(*this, bufferSurface(), r, true, true);
  } else if (rule(ctx, TableauFanMode) != 2) {
    if (own) restoreCorners(*this, windowSurface(), r, true, false);
    restoreCorners(*this, bufferSurface(), r, true, false);
  }
  dirty_ = QRect();
  windowChanged(r);
}

void TableView::fnDrawDitherShadow(Surface canvas, const QRect& card) {
  if (!canvas.image) return;
  QImage& img = *canvas.image;
  const int L = card.x(), T = card.y(), R = card.x() + card.width(), B = card.y() + card.height();
  const QRgb black = qRgb(0, 0, 0);
  auto dot = [&](int x, int y) {
    if (logicalValid(img, QPoint(x, y + canvas.yOffset)))
      setLogicalPixel(img, QPoint(x, y + canvas.yOffset), black);
  };
  for (int c = 0; c < 7; ++c) {
    int start = T + ((c % 2) ? 8 : 7);
    if (c == 6) start += 2;
    for (int y = start; y <= B; y += 2) dot(R + c, y);
  }
  for (int r = 0; r < 7; ++r) {
    int start = L + ((r % 2) ? 9 : 8);
    if (r == 6) start += 2;
    const int end = r >= 5 ? R + 4 : R + 6;
    for (int x = start; x <= end; x += 2) dot(x, B + r);
  }
  dot(R - 1, B - 2);
  dot(R - 2, B - 1);
  if (isBuffer(canvas)) markBuffer(card.adjusted(0, 0, 7, 7));
}

void TableView::fnDrawDragMarks(Surface canvas, const QRect& card) {
  if (!canvas.image) return;
  const int L = card.x(), T = card.y(), R = card.x() + card.width(), B = card.y() + card.height();
  const int off = ctx.Main.ShadowOffset;
  blit(canvas, R, T + off - 2, Images.ShadowRight);
  blit(canvas, L + off - 1, B, Images.ShadowBottom);
  for (const QPoint p : {QPoint(R - 1, B - 2 + canvas.yOffset), QPoint(R - 2, B - 1 + canvas.yOffset)})
    if (logicalValid(*canvas.image, p)) setLogicalPixel(*canvas.image, p, qRgb(0, 0, 0));
}

}  // namespace pz
