#include "tableview/draw/table_view.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/piles.h"
#include "engine/poker_grid.h"
#include "engine/rules.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/colors.h"
#include "platform/drawing_utils.h"
#include "platform/resources_qt.h"
#include "tableview/draw/animations.h"
#include "tableview/geometry.h"
#include "tableview/table_state.h"

namespace pz {

namespace {

constexpr uint32_t GreyCorner = 0xC0C0C0;  // the same in either byte order

QRgb rgbOf(uint32_t bgr) { return colorFromWin(static_cast<int32_t>(bgr)).rgb(); }

std::string field(const GameContext& ctx, StateField f) { return fnGetStateField(ctx, f); }

int rule(const GameContext& ctx, int word) { return ctx.GameRules[word]; }

// Pictures tiled or placed pixel by pixel go, at a ratio above 1, through a
// copy of logical size, which then covers the image enlarged pixel for pixel.
void onLogicalCopy(QImage& target, const std::function<void(QImage&)>& draw) {
  if (pixelRatioOf(target) == 1) return draw(target);
  QImage plain = target.scaled(logicalSize(target));
  plain.setDevicePixelRatio(1);
  draw(plain);
  QPainter p(&target);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(logicalRect(target), plain);
}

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

// ---- Logical and device pixels ----------------------------------------------------

int pixelRatioOf(const QImage& img) {
  return std::max(1, static_cast<int>(img.devicePixelRatio() + 0.5));
}

QSize logicalSize(const QImage& img) {
  const int k = pixelRatioOf(img);
  return QSize(img.width() / k, img.height() / k);
}

QRect logicalRect(const QImage& img) { return QRect(QPoint(0, 0), logicalSize(img)); }

QRect toDevice(const QRect& r, int ratio) {
  return QRect(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
}

QImage newTableImage(QSize logical, int ratio, const QColor& fill) {
  QImage img(logical * ratio, QImage::Format_RGB32);
  img.fill(fill);
  img.setDevicePixelRatio(ratio);
  return img;
}

bool logicalValid(const QImage& img, QPoint p) {
  const int k = pixelRatioOf(img);
  return img.valid(p.x() * k, p.y() * k) && p.x() >= 0 && p.y() >= 0;
}

QRgb logicalPixel(const QImage& img, QPoint p) {
  const int k = pixelRatioOf(img);
  return img.pixel(p.x() * k, p.y() * k);
}

void setLogicalPixel(QImage& img, QPoint p, QRgb colour) {
  const int k = pixelRatioOf(img);
  for (int dy = 0; dy < k; ++dy)
    for (int dx = 0; dx < k; ++dx)
      if (img.valid(p.x() * k + dx, p.y() * k + dy))
        img.setPixel(p.x() * k + dx, p.y() * k + dy, colour);
}

void copyLogicalPixel(const QImage& from, QPoint fromPos, QImage& to, QPoint toPos) {
  const int kf = pixelRatioOf(from), kt = pixelRatioOf(to);
  for (int dy = 0; dy < kt; ++dy)
    for (int dx = 0; dx < kt; ++dx) {
      const int fx = fromPos.x() * kf + dx * kf / kt, fy = fromPos.y() * kf + dy * kf / kt;
      const int tx = toPos.x() * kt + dx, ty = toPos.y() * kt + dy;
      if (from.valid(fx, fy) && to.valid(tx, ty)) to.setPixel(tx, ty, from.pixel(fx, fy));
    }
}

TableView::TableView(GameContext& c) : ctx(c) {}

// ---- Sizes ----------------------------------------------------------------------

void TableView::resizeWindow(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (logicalSize(WindowImage) != QSize(width, height) || pixelRatioOf(WindowImage) != PixelRatio) {
    QImage img = newTableImage(QSize(width, height), PixelRatio, Qt::black);
    if (!WindowImage.isNull()) {
      QPainter p(&img);
      p.drawImage(0, 0, WindowImage);
    }
    WindowImage = img;
  }
  // The buffers follow the window (growing with it, never shrinking), not
  // the screen: a screen-sized pair costs megabytes a small window never uses.
  const int bw = width + 30;
  const int bh = height + 30;
  const QSize have = logicalSize(BackBuffer);
  if (have.width() < bw || have.height() < bh || pixelRatioOf(BackBuffer) != PixelRatio)
    resizeBuffers(std::max(bw, have.width()), std::max(bh, have.height()));
}

void TableView::resizeBuffers(int width, int height) {
  auto grow = [&](QImage& img) {
    QImage n = newTableImage(QSize(std::max(width, 1), std::max(height, 1)), PixelRatio, Qt::black);
    if (!img.isNull()) {
      QPainter p(&n);
      p.drawImage(0, 0, img);
    }
    img = n;
  };
  grow(BackBuffer);
  grow(BackgroundCopy);
}

void TableView::loadCardImages() {
  Images.Ratio = PixelRatio;
  fnLoadCardImages(ctx, Images);
}

bool TableView::setDevicePixelRatio(double dpr) {
  // A ratio a hair above a whole number (rounding in the windowing system)
  // counts as that number.
  const int ratio = std::clamp(static_cast<int>(std::ceil(dpr - 0.05)), 1, 8);
  if (ratio == PixelRatio) return false;
  PixelRatio = ratio;
  if (!WindowImage.isNull()) {
    const QSize w = logicalSize(WindowImage);
    resizeWindow(w.width(), w.height());
  }
  if (!BackBuffer.isNull()) {
    const QSize b = logicalSize(BackBuffer);
    resizeBuffers(b.width(), b.height());
  }
  if (!DragImageBitmap.isNull())
    DragImageBitmap = pictureAtRatio(DragImageBitmap, logicalSize(DragImageBitmap), ratio);
  loadCardImages();
  return true;
}

// ---- Low-level copies -----------------------------------------------------------

void TableView::raiseLowestDrawn(int y) {
  const long bottom = static_cast<long>(y) + ctx.CardHeight + ctx.TableState.ScrollY();
  const long clamped = std::clamp<long>(bottom, INT16_MIN, INT16_MAX);
  if (clamped > ctx.TableState.LowestDrawnY())
    ctx.TableState.LowestDrawnY() = static_cast<int16_t>(clamped);
}

void TableView::markBuffer(const QRect& rect) { dirty_ = dirty_.united(rect); }

void TableView::flushBuffer() {
  if (dirty_.isEmpty()) return;
  const QRect r = dirty_;
  dirty_ = QRect();
  copyBufferToWindow(r);
}

void TableView::windowChanged(const QRect& rect) {
  const QRect r = rect.intersected(logicalRect(WindowImage));
  if (!r.isEmpty() && onWindowChanged) onWindowChanged(r);
}

void TableView::blit(Surface canvas, int x, int y, const QImage& src, const QRect& srcRect) {
  if (!canvas.image || canvas.image->isNull() || src.isNull()) return;
  // srcRect is logical; the source may hold more pixels per logical pixel.
  const QRect whole = logicalRect(src);
  const QRect part = srcRect.isNull() ? whole : srcRect.intersected(whole);
  if (part.isEmpty()) return;
  QPainter p(canvas.image);
  p.drawImage(QRect(QPoint(x, y + canvas.yOffset), part.size()), src,
              toDevice(part, pixelRatioOf(src)));
  p.end();
  if (isBuffer(canvas)) markBuffer(QRect(x, y, part.width(), part.height()));
}

void TableView::copyRect(Surface from, Surface to, const QRect& rect) {
  if (!from.image || !to.image || from.image->isNull() || to.image->isNull() || rect.isEmpty())
    return;
  const QRect src = rect.translated(0, from.yOffset);
  QPainter p(to.image);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QRect(QPoint(rect.x(), rect.y() + to.yOffset), rect.size()), *from.image,
              toDevice(src, pixelRatioOf(*from.image)));
  p.end();
  if (isBuffer(to)) markBuffer(rect);
}

void TableView::copyBufferToWindow(const QRect& rect) {
  const QRect r = rect.intersected(logicalRect(WindowImage));
  if (r.isEmpty()) return;
  copyRect(bufferSurface(), windowSurface(), r);
  windowChanged(r);
}

void TableView::fnBlitBufferScrolled() {
  dirty_ = QRect();
  copyBufferToWindow(logicalRect(WindowImage));
}

void TableView::fnEraseFloatingCard() {
  MainFlags& m = ctx.Main;
  if (m.FloatX == 0 && m.FloatY == 0) return;
  copyBufferToWindow(QRect(m.FloatX, m.FloatY, ctx.CardWidth, ctx.CardHeight));
  m.FloatX = m.FloatY = 0;
}

// ---- Background -----------------------------------------------------------------

void TableView::fnPaintBackgroundFromOptions(Surface canvas) {
  if (field(ctx, BackgroundDefault) == "Y") {
    fnPaintBackground(canvas, 0, 0, 0, false);
  } else if (field(ctx, CustomBackground) == "Y") {
    fnPaintBackground(canvas, 2, 0, 0, false);
  } else {
    const int bitmap = strToIntDef(trim(field(ctx, BackgroundBitmap)), 0);
    if (bitmap == 0) {
      const int32_t colour = strToIntDef(trim(field(ctx, BackgroundColour)), 0);
      const int32_t fixed = strToIntDef(trim(field(ctx, BackgroundFixedColour)), 0);
      fnPaintBackground(canvas, 1, colour, fixed, false);
    } else {
      fnPaintBackground(canvas, bitmap, 0, 0, false);
    }
  }
}

void TableView::fnPaintBackground(Surface canvas, int mode, int32_t colour, int32_t fixedColour,
                                  bool canvasOnly) {
  if (!canvas.image || canvas.image->isNull()) return;
  const int W = logicalSize(BackBuffer).width(), H = logicalSize(BackBuffer).height();
  QImage& img = *canvas.image;
  const bool toCopy = !canvasOnly && canvas.image != &BackgroundCopy && !BackgroundCopy.isNull();
  auto fill = [&](QImage& target, int32_t c) {
    QPainter p(&target);
    p.fillRect(QRect(0, 0, W + 1, H + 1), colorFromWin(c));
  };
  auto done = [&] {
    if (isBuffer(canvas)) markBuffer(QRect(0, -canvas.yOffset, W + 1, H + 1));
  };

  if (ctx.DemoModeActive) {
    onLogicalCopy(img, [&](QImage& t) { fnRiempiImage(ctx, t, W + 1, H + 1, 0, "Y001"); });
    return done();
  }
  if (mode == 0) {
    const int32_t c = display.fewColours() ? 0x008000 : 0x006000;
    if (toCopy) fill(BackgroundCopy, c);
    fill(img, c);
    return done();
  }
  if (mode == 1 || fixedColour != 0) {
    const int32_t c = fixedColour > 0 ? fixedColour : colour;
    const bool fade = field(ctx, FadeBackground) == "Y" && !display.fewColours();
    const int e = ScrollBarVisible ? 80 : 1;
    auto paint = [&](QImage& target) {
      fill(target, c);
      if (fade) fnDrawGradient(target, QRect(0, 0, W + 1, H + e), c, 0);
    };
    paint(img);
    if (toCopy) paint(BackgroundCopy);
    return done();
  }
  if (mode == 2) {
    const IniFile ini(fnSettingsFile(ctx));
    const std::string path = ini.ReadString("Preference", pref::Customized_Background, "");
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
      onLogicalCopy(img, [&](QImage& t) { fnRiempiImage(ctx, t, W, H, 0, path); });
      if (toCopy)
        onLogicalCopy(BackgroundCopy, [&](QImage& t) { fnRiempiImage(ctx, t, W, H, 0, path); });
      return done();
    }
    ctx.svc.ui->info("Customized background image not found: " + path);
    fnSetStateField(ctx, CustomBackground, "N");
    fnPaintBackgroundFromOptions(canvas);
    return;
  }
  const std::string name = "B" + zeroPad(mode, 3);
  if (mode < 500) {
    const int w = canvasOnly ? W : W + 1, h = canvasOnly ? H : H + 1;
    onLogicalCopy(img, [&](QImage& t) { fnRiempiImage(ctx, t, w, h, 0, name); });
    if (toCopy)
      onLogicalCopy(BackgroundCopy,
                    [&](QImage& t) { fnRiempiImage(ctx, t, W + 1, H + 1, 0, name); });
  } else {
    onLogicalCopy(img, [&](QImage& t) { fnDrawImageBmp(ctx, t, name); });
    if (toCopy) onLogicalCopy(BackgroundCopy, [&](QImage& t) { fnDrawImageBmp(ctx, t, name); });
  }
  done();
}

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
  for (std::size_t i = 0; i < bottom.size(); ++i) {
    const QPoint p = bottom[i];
    const QPoint s = p - r.topLeft();
    if (!logicalValid(src, s)) continue;
    if (greyCorner && i >= 3)
      setLogicalPixel(src, s, rgbOf(GreyCorner));
    else if (logicalValid(BackgroundCopy, p))
      copyLogicalPixel(BackgroundCopy, p, src, s);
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
void restoreCorners(TableView& v, Surface canvas, const QRect& r, bool top, bool bottom) {
  if (!canvas.image) return;
  for (const QPoint& p : TableView::cornerPixels(r, top, bottom)) {
    const QPoint at = p + QPoint(0, canvas.yOffset);
    if (!logicalValid(v.BackgroundCopy, p) || !logicalValid(*canvas.image, at)) continue;
    copyLogicalPixel(v.BackgroundCopy, p, *canvas.image, at);
  }
  if (canvas.image == &v.BackBuffer) v.markBuffer(r);
}
}  // namespace

void TableView::fnRestoreCornersFromBackground(Surface canvas, int left, int top, int right,
                                               int bottom) {
  restoreCorners(*this, canvas, QRect(left, top, right - left, bottom - top), true, true);
}

void TableView::fnRestoreCornersWindowAndBuffer(int left, int top, int right, int bottom) {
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
  if (n == 1) {
    restoreCorners(*this, windowSurface(), r, true, true);
    restoreCorners(*this, bufferSurface(), r, true, true);
  } else if (rule(ctx, TableauFanMode) != 2) {
    restoreCorners(*this, windowSurface(), r, true, false);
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
    const Surface bg{&BackgroundCopy, 0};
    copyRect(bg, s, QRect(bx - 15, by - 15, CW + 16, 16 - t));
    copyRect(bg, s, QRect(bx - 15, by - 14, 16 - t, CH + 15));
  };
  edges(canvas);
  if (alsoBuffer && !isBuffer(canvas)) edges(bufferSurface());
  return true;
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
  const Surface bg{&BackgroundCopy, 0};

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
    const int x0 = fnCardXInPile(ctx, name, i, 0, true);
    copyRect(bg, canvas, QRect(x0, Yi, std::max(CW, oldRight - x0), CH));
    if (fan != 4) fnRedrawPileByKind(name, 0, 0, canvas, false);
    for (int j = i + 1; !reserve && j < numTableaus(ctx.GameRules); ++j) {
      const auto uj = static_cast<std::size_t>(j);
      const int ty = fnTableauPileY(ctx, j);
      if (ctx.TableauX[uj] > Xi && ty >= Yi && ty <= Yi + CH) {
        fnRedrawPileByKind(fnPileName({PileKindTableau, j}), 0, 0, canvas, false);
        break;
      }
    }
    for (int f = 0; f < MaxFoundations; ++f) {
      const int fx = fnGetFoundationX(ctx, f), fy = fnGetFoundationY(ctx, f);
      if (fnIsOffTable(fx) || fx <= Xi || fy < Yi || fy > Yi + CH) continue;
      fnDrawPileTop(fnPileName({PileKindFoundation, f}), f, canvas);
      break;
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

void TableView::redrawTableauArea(Surface canvas, const QRect& area) {
  if (!canvas.image || BackgroundCopy.isNull()) return;
  // Drawn on a scratch picture in the order of the whole table, then only
  // the area is copied: cards reaching out of it change nothing outside.
  QImage scratch(BackgroundCopy.size(), BackgroundCopy.format());
  scratch.fill(Qt::black);  // defined pixels even where no card reaches the area
  scratch.setDevicePixelRatio(BackgroundCopy.devicePixelRatio());
  const Surface s{&scratch, 0};
  copyRect({&BackgroundCopy, 0}, s, area);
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
  if (rule(ctx, DealByPile) != 0) {
    for (int p = 0; p < nt; ++p)
      for (int k = 0; k <= m; ++k) onePile(p, k);
  } else {
    for (int k = 0; k <= m; ++k)
      for (int p = 0; p < nt; ++p) onePile(p, k);
  }
  copyRect(s, canvas, area);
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

void TableView::drawStockGroupPile(Surface canvas, int p) {
  const auto up = static_cast<std::size_t>(p);
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  const std::string& line = ctx.StockPiles[up];
  // The pile's whole area, its thickest edge included, back to the table.
  const int bx = ctx.StockDrawX[up], by = ctx.StockBaseY[up] - ctx.TableState.ScrollY();
  copyRect({&BackgroundCopy, 0}, canvas, QRect(bx - 15, by - 15, CW + 16, CH + 16));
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
  if (!ctx.Main.GameInProgress) return;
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
  if (rule(ctx, DealByPile) != 0) {
    for (int p = 0; p < nt; ++p)
      for (int k = 0; k <= m; ++k) onePile(p, k);
  } else {
    for (int k = 0; k <= m; ++k)
      for (int p = 0; p < nt; ++p) onePile(p, k);
  }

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

// ---- IView ----------------------------------------------------------------------

void TableView::repaintAll() {
  // The engine asks for this after the piles changed wholesale (an undo, a
  // loaded or restarted game) and when a dialog closes: the buffer is drawn
  // afresh from the piles, so the window never shows a stale table.
  const Surface buffer = bufferSurface();
  fnPaintBackgroundFromOptions(buffer);
  if (ctx.Main.GameInProgress) {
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
  copyRect({&BackgroundCopy, 0}, bufferSurface(), QRect(x - 2, y, ctx.CardWidth + 4, h));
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
  if (first) copyRect({&BackgroundCopy, 0}, bufferSurface(), base);
  fnDrawCard(card, x, y, false, bufferSurface(), -1);
  if (first)
    fnRestoreCornersFromBackground(bufferSurface(), base.x(), base.y(), base.x() + base.width(),
                                   base.y() + base.height());
  flushBuffer();
}

void TableView::redrawTableauPileCorners(int pileIndex) { fnRedrawTableauPileCorners(pileIndex); }

void TableView::animateDeal() {
  dirty_ = QRect();
  fnDrawTable(windowSurface(), true);
  fnBlitBufferScrolled();
}

void TableView::flyCard(int card, int fromX, int fromY, int toX, int toY) {
  fnAnimateCardMove(*this, card, fromX, fromY, true, false, false, false, toY, toX);
}

void TableView::animateCardMove(int card, int fromX, int fromY, bool buildImage, bool lift,
                                bool quick, bool landInBuffer, int toY, int toX) {
  fnAnimateCardMove(*this, card, fromX, fromY, buildImage, lift, quick, landInBuffer, toY, toX);
}

void TableView::buildDragImage(const std::vector<int>& faces, int step) {
  fnComposeDragImage(*this, faces, step);
}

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

void TableView::paintBackground() { fnPaintBackgroundFromOptions(bufferSurface()); dirty_ = QRect(); }

void TableView::drawTableDealing() {
  fnPaintBackgroundFromOptions(bufferSurface());
  animateDeal();
}

void TableView::winAnimation(int style) { fnWinCardScatter(*this, style); }

void TableView::invertCardRect(int left, int top, int right, int bottom) {
  const QRect r(left, top, right - left, bottom - top);
  fnInvertCardRect(bufferSurface(), false, r);
  dirty_ = QRect();
  copyBufferToWindow(r);
}

void TableView::drawStockImage(int x, int y, bool pressed) {
  const QRect r(x, y, ctx.CardWidth, ctx.CardHeight);
  if (pressed) {
    fnBlitCardSized(Images.Markers[5], x, y, windowSurface());
    windowChanged(r);
  } else {
    copyBufferToWindow(r);
  }
}

void TableView::drawFloatingCard(int card, int x, int y) {
  fnDrawCard(card, x, y, false, windowSurface(), -1);
  windowChanged(QRect(x, y, ctx.CardWidth, ctx.CardHeight));
}

void TableView::eraseFloatingCard(int x, int y) {
  copyBufferToWindow(QRect(x, y, ctx.CardWidth, ctx.CardHeight));
}

void TableView::moveDragImage(int x, int y) { fnDragCardTo(*this, x, y, false, false); }

void TableView::restoreBackground(int left, int top, int right, int bottom) {
  copyRect({&BackgroundCopy, 0}, bufferSurface(), QRect(left, top, right - left, bottom - top));
  flushBuffer();
}

void TableView::pokerPanelSize(int& width, int& height) {
  const QImage panel = fnLoadResBitmap("Panel_pk");
  if (panel.isNull()) return;
  width = panel.width();
  height = panel.height();
}

void TableView::drawPokerPanel(int x, int y) {
  const QImage panel = fnLoadResBitmap("Panel_pk");
  blit(bufferSurface(), x, y, panel);
  flushBuffer();
}

void TableView::drawPokerPanelText(int x, int y, int width, const std::string& line1,
                                   const std::string& line2, const std::string& label,
                                   const std::string& value) {
  Surface s = bufferSurface();
  if (!s.image || s.image->isNull()) return;
  QPainter p(s.image);
  p.translate(0, s.yOffset);
  QFont plain = p.font();
  plain.setPixelSize(11);
  QFont bold = plain;
  bold.setBold(true);
  const int clearWidth = std::max(0, width - 17);
  auto line = [&](int ty, const QFont& f, const QString& text) {
    p.fillRect(QRect(x + 7, y + ty, clearWidth, 14), Qt::white);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(x + 7, y + ty, clearWidth, 14), Qt::AlignLeft | Qt::AlignVCenter, text);
  };
  line(5, bold, QString::fromLatin1(line1.data(), static_cast<int>(line1.size())));
  line(21, plain, QString::fromLatin1(line2.data(), static_cast<int>(line2.size())));
  p.fillRect(QRect(x + 7, y + 41, clearWidth, 14), Qt::white);
  p.setFont(bold);
  const QString lab = QString::fromLatin1(label.data(), static_cast<int>(label.size()));
  p.drawText(QRect(x + 7, y + 41, clearWidth, 14), Qt::AlignLeft | Qt::AlignVCenter, lab);
  const int lw = QFontMetrics(bold).horizontalAdvance(lab);
  p.setFont(plain);
  p.drawText(QRect(x + 7 + lw + 4, y + 41, std::max(0, clearWidth - lw - 4), 14),
             Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromLatin1(value.data(), static_cast<int>(value.size())));
  p.end();
  markBuffer(QRect(x, y, width, 60));
  flushBuffer();
}

void TableView::drawLabelBox(int x, int y, int width, int height, const std::string& text) {
  const QRect r(x, y, width, height);
  if (text.empty()) {
    copyRect({&BackgroundCopy, 0}, bufferSurface(), r);
    flushBuffer();
    return;
  }
  Surface s = bufferSurface();
  if (!s.image || s.image->isNull()) return;
  QPainter p(s.image);
  p.translate(0, s.yOffset);
  p.fillRect(r, Qt::white);
  p.setPen(Qt::black);
  QFont f = p.font();
  f.setPixelSize(std::clamp(height - 4, 8, 13));
  p.setFont(f);
  p.drawText(r, Qt::AlignCenter, QString::fromLatin1(text.data(), static_cast<int>(text.size())));
  p.end();
  markBuffer(r);
  flushBuffer();
}

}  // namespace pz
