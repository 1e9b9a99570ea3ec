// The table's images: logical and device pixels, sizes, the low-level
// copies between the buffer, the background and the window, and the
// background. The cards, the piles, the repairs after moves, the pointer's
// pictures and the panels are drawn in the table_view_*.cpp files beside it.
#include "tableview/draw/table_view.h"

#include <QPainter>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/colors.h"
#include "platform/drawing_utils.h"
#include "platform/resources_qt.h"
#include "tableview/draw/table_view_detail.h"
#include "table/table_state.h"

namespace pz {

namespace {

// Pictures tiled or placed pixel by pixel go, at a ratio above 1, through a
// copy of logical size, which then covers the image enlarged pixel for pixel.
void onLogicalCopy(QImage& target, const std::function<void(QImage&)>& draw) {
  // At ratio 1 the drawing goes straight onto the target. Otherwise it is done on a ratio-1 copy
  // of logical size, and that copy is painted back over the target's whole logical rectangle with
  // Source composition, so its pixels replace the target's instead of blending. For example, a
  // 100x50 logical image at ratio 2 (200x100 device pixels) is drawn on as 100x50, and each pixel
  // becomes a 2x2 block.
  if (pixelRatioOf(target) == 1) return draw(target);
  QImage plain = target.scaled(logicalSize(target));
  plain.setDevicePixelRatio(1);
  draw(plain);
  QPainter p(&target);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(logicalRect(target), plain);
}

}  // namespace

using table_view_detail::field;

// ---- Logical and device pixels ----------------------------------------------------

int pixelRatioOf(const QImage& img) {
  // Rounds to the nearest whole ratio and never goes below 1: 1.5 gives 2, 2.4 gives 2, 0.4 gives
  // 1.
  return std::max(1, static_cast<int>(img.devicePixelRatio() + 0.5));
}

QSize logicalSize(const QImage& img) {
  const int k = pixelRatioOf(img);
  // Integer division drops a leftover device column or row: 201 device pixels at ratio 2 give 100
  // logical pixels.
  return QSize(img.width() / k, img.height() / k);
}

QRect logicalRect(const QImage& img) { return QRect(QPoint(0, 0), logicalSize(img)); }

QRect toDevice(const QRect& r, int ratio) {
  return QRect(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
}

// The pixel buffer is logical size times ratio (100x50 at ratio 2 is 200x100), opaque RGB32, and
// the ratio is set after filling so positions drawn later are logical.
QImage newTableImage(QSize logical, int ratio, const QColor& fill) {
  QImage img(logical * ratio, QImage::Format_RGB32);
  img.fill(fill);
  img.setDevicePixelRatio(ratio);
  return img;
}

bool logicalValid(const QImage& img, QPoint p) {
  const int k = pixelRatioOf(img);
  // Only the top-left device pixel of the block is checked, so a block cut short at the image's
  // edge still counts as inside.
  return img.valid(p.x() * k, p.y() * k) && p.x() >= 0 && p.y() >= 0;
}

QRgb logicalPixel(const QImage& img, QPoint p) {
  const int k = pixelRatioOf(img);
  // Reads only the block's top-left device pixel; the other pixels of the block are assumed to
  // match it.
  return img.pixel(p.x() * k, p.y() * k);
}

void setLogicalPixel(QImage& img, QPoint p, QRgb colour) {
  const int k = pixelRatioOf(img);
  // Writes all k x k device pixels of the block and skips any that fall off the image edge.
  for (int dy = 0; dy < k; ++dy)
    for (int dx = 0; dx < k; ++dx)
      if (img.valid(p.x() * k + dx, p.y() * k + dy))
        img.setPixel(p.x() * k + dx, p.y() * k + dy, colour);
}

void copyLogicalPixel(const QImage& from, QPoint fromPos, QImage& to, QPoint toPos) {
  const int kf = pixelRatioOf(from), kt = pixelRatioOf(to);
  for (int dy = 0; dy < kt; ++dy)
    for (int dx = 0; dx < kt; ++dx) {
      // Each target device pixel reads the source pixel at the same relative place in its block.
      // From ratio 1 to 2, dx 0 and 1 both give 0, so one source pixel fills the 2x2 block. From
      // ratio 2 to 1, only dx 0 is read: the block's top-left pixel.
      const int fx = fromPos.x() * kf + dx * kf / kt, fy = fromPos.y() * kf + dy * kf / kt;
      const int tx = toPos.x() * kt + dx, ty = toPos.y() * kt + dy;
      if (from.valid(fx, fy) && to.valid(tx, ty)) to.setPixel(tx, ty, from.pixel(fx, fy));
    }
}

TableView::TableView(GameContext& c) : ctx(c) {
  // The single-shot 2-second timer is restarted by each dropWindowPicture. Under glibc its timeout
  // calls malloc_trim(0) to return freed heap memory; elsewhere the timeout does nothing.
  giveBackTimer_.setSingleShot(true);
  giveBackTimer_.setInterval(2000);
  QObject::connect(&giveBackTimer_, &QTimer::timeout, [] {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
  });
}

// ---- Sizes ----------------------------------------------------------------------

void TableView::resizeWindow(int width, int height) {
  // Both sides are kept at least 1 so the images made from them are never empty.
  width = std::max(width, 1);
  height = std::max(height, 1);
  Window.size = QSize(width, height);
  QImage& own = Window.own;
  // The window's own picture is remade only when it exists and its size or ratio no longer
  // matches. The old content is kept at the top-left, in logical positions, and new area is black.
  if (!own.isNull() && (logicalSize(own) != Window.size || pixelRatioOf(own) != PixelRatio)) {
    QImage img = newTableImage(Window.size, PixelRatio, Qt::black);
    QPainter p(&img);
    p.drawImage(0, 0, own);
    p.end();
    own = img;
  }
  // The buffers follow the window (growing with it, never shrinking), not
  // the screen: a screen-sized pair costs megabytes a small window never uses.
  const int bw = width + 30;
  // For example, a window of 800x600 over a buffer of 900x620 wants 830x630; the height falls
  // short, so the buffers become 900x630, and the width is never reduced.
  const int bh = height + 30;
  const QSize have = logicalSize(BackBuffer);
  if (have.width() < bw || have.height() < bh || pixelRatioOf(BackBuffer) != PixelRatio)
    resizeBuffers(std::max(bw, have.width()), std::max(bh, have.height()));
}

void TableView::resizeBuffers(int width, int height) {
  // Each image is remade black at the new size with its old content drawn at the top-left, so a
  // null image simply comes back black.
  auto grow = [&](QImage& img) {
    QImage n = newTableImage(QSize(std::max(width, 1), std::max(height, 1)), PixelRatio, Qt::black);
    if (!img.isNull()) {
      QPainter p(&n);
      p.drawImage(0, 0, img);
    }
    img = n;
  };
  grow(BackBuffer);
  // A column background grows only in height and stays one logical column wide. It is tested after
  // BackBuffer has grown, so the board width it compares with is the new one.
  if (backgroundIsColumn()) {
    QImage n = newTableImage(QSize(1, std::max(height, 1)), PixelRatio, Qt::black);
    QPainter p(&n);
    p.drawImage(0, 0, BackgroundCopy);
    p.end();
    BackgroundCopy = n;
  } else {
    grow(BackgroundCopy);
  }
}

bool TableView::backgroundIsColumn() const {
  // A copy one column wide over a board that is also one column wide has the board's own shape, so
  // it is not treated as a column.
  return !BackgroundCopy.isNull() && logicalSize(BackgroundCopy).width() == 1 &&
         logicalSize(BackBuffer).width() > 1;
}

void TableView::shapeBackgroundCopy(bool column) {
  if (BackgroundCopy.isNull() || BackBuffer.isNull()) return;
  const QSize board = logicalSize(BackBuffer);
  const QSize want(column ? 1 : board.width(), board.height());
  // A remade copy is black and loses its content, so a caller that shapes the copy must paint it
  // afterwards.
  if (logicalSize(BackgroundCopy) != want || pixelRatioOf(BackgroundCopy) != pixelRatioOf(BackBuffer))
    BackgroundCopy = newTableImage(want, pixelRatioOf(BackBuffer), Qt::black);
}

QPoint TableView::backgroundPoint(QPoint p) const {
  // Every x of the board reads column 0 at the same row.
  return backgroundIsColumn() ? QPoint(0, p.y()) : p;
}

bool TableView::backgroundValid(QPoint p) const {
  if (!backgroundIsColumn()) return logicalValid(BackgroundCopy, p);
  // The column is one pixel wide, so x is checked against the board's width instead.
  return p.x() >= 0 && p.x() < logicalSize(BackBuffer).width() &&
         logicalValid(BackgroundCopy, backgroundPoint(p));
}

QImage TableView::backgroundPiece(const QRect& r) const {
  const int k = pixelRatioOf(BackgroundCopy);
  // For a full copy, QImage::copy in device pixels is enough; the column needs each row spread
  // across the piece.
  if (!backgroundIsColumn()) return BackgroundCopy.copy(toDevice(r, k));
  QImage piece(toDevice(r, k).size(), BackgroundCopy.format());
  piece.fill(0);
  const QRect board(0, 0, logicalSize(BackBuffer).width(), logicalSize(BackgroundCopy).height());
  // For example, at k=1 on an 800-wide board, r=(-10,5,20,4) meets the board at (0,5,10,4), which
  // becomes (10,0,10,4) inside the piece. Rows 0-3 take column rows 5-8 across x 10-19, and the
  // left 10 columns stay black.
  const QRect part = toDevice(r.intersected(board), k).translated(-r.x() * k, -r.y() * k);
  for (int y = part.top(); y <= part.bottom(); ++y) {
    const QRgb c = BackgroundCopy.pixel(0, y + r.y() * k);
    auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
    std::fill(line + part.left(), line + part.left() + part.width(), c);
  }
  return piece;
}

void TableView::loadCardImages() {
  // The ratio must be set first: every card picture is loaded at Images.Ratio.
  Images.Ratio = PixelRatio;
  fnLoadCardImages(ctx, Images);
}

bool TableView::setDevicePixelRatio(double dpr) {
  // A ratio a hair above a whole number (rounding in the windowing system)
  // counts as that number.
  const int ratio = std::clamp(static_cast<int>(std::ceil(dpr - 0.05)), 1, 8);
  if (ratio == PixelRatio) return false;
  PixelRatio = ratio;
  // The window is resized first; the buffers are then remade at their current logical size so both
  // have the new ratio even when the window has no valid size yet. The drag image is rescaled and
  // the card pictures reloaded; redrawing is left to the caller.
  if (Window.size.isValid()) resizeWindow(Window.size.width(), Window.size.height());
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
  // The card's bottom in board coordinates. For example, y 100, card height 96 and scroll 40 give
  // 236. It is clamped to the 16-bit range LowestDrawnY holds, and the value only ever rises here.
  const long bottom = static_cast<long>(y) + ctx.CardHeight + ctx.TableState.ScrollY();
  const long clamped = std::clamp<long>(bottom, INT16_MIN, INT16_MAX);
  if (clamped > ctx.TableState.LowestDrawnY())
    ctx.TableState.LowestDrawnY() = static_cast<int16_t>(clamped);
}

// Uniting with the null rectangle gives the other rectangle, so the first mark after a flush
// starts the area afresh.
void TableView::markBuffer(const QRect& rect) { dirty_ = dirty_.united(rect); }

void TableView::flushBuffer() {
  if (dirty_.isEmpty()) return;
  // The area is taken and cleared before the copy, so marks made during the copy start a new area.
  const QRect r = dirty_;
  dirty_ = QRect();
  copyBufferToWindow(r);
}

void TableView::windowChanged(const QRect& rect) {
  // Clipped to the window; the callback is called only for a non-empty part, and only when one is
  // set.
  const QRect r = rect.intersected(windowRect());
  if (!r.isEmpty() && onWindowChanged) onWindowChanged(r);
}

void TableView::blit(Surface canvas, int x, int y, const QImage& src, const QRect& srcRect) {
  if (!canvas.image || canvas.image->isNull() || src.isNull()) return;
  // srcRect is logical; the source may hold more pixels per logical pixel.
  const QRect whole = logicalRect(src);
  // A null srcRect means the whole picture; any other is clipped to it. Nothing is drawn when the
  // two do not meet.
  const QRect part = srcRect.isNull() ? whole : srcRect.intersected(whole);
  if (part.isEmpty()) return;
  QPainter p(canvas.image);
  // The destination is logical, with the canvas's offset added to Y. The source is taken in the
  // picture's own device pixels, so a ratio-2 card picture keeps its detail.
  p.drawImage(QRect(QPoint(x, y + canvas.yOffset), part.size()), src,
              toDevice(part, pixelRatioOf(src)));
  p.end();
  // The buffer's mark is in window coordinates, so the offset is not added.
  if (isBuffer(canvas)) markBuffer(QRect(x, y, part.width(), part.height()));
}

// Every buffer blit goes through here: the surfaces' own offsets say whether
// a side is scrolled, which covers fnBlitBufferToCanvas (no scroll) as well.
void TableView::copyRect(Surface from, Surface to, const QRect& rect) {
  if (!from.image || !to.image || from.image->isNull() || to.image->isNull() || rect.isEmpty())
    return;
  // The column is spread by writing 32-bit rows directly; a target of another depth is left
  // untouched.
  if (from.image == &BackgroundCopy && backgroundIsColumn()) {
    // Each row of the column across the rectangle, the part inside the board.
    const QRect board(0, 0, logicalSize(BackBuffer).width(), logicalSize(BackgroundCopy).height());
    const QRect src = rect.translated(0, from.yOffset).intersected(board);
    const int kf = pixelRatioOf(BackgroundCopy), kt = pixelRatioOf(*to.image);
    const QRect dst = toDevice(src.translated(0, to.yOffset - from.yOffset), kt)
                          .intersected(to.image->rect());
    if (dst.isEmpty() || to.image->depth() != 32) return;
    const int srcTop = src.y() * kf, dstTop = (src.y() + to.yOffset - from.yOffset) * kt;
    for (int y = dst.top(); y <= dst.bottom(); ++y) {
      // The target row's distance from the top is scaled by kf/kt into the column: at kf=2 and
      // kt=1, target row 3 below the top reads column row 6 below it.
      const QRgb c = BackgroundCopy.pixel(0, srcTop + (y - dstTop) * kf / kt);
      auto* line = reinterpret_cast<QRgb*>(to.image->scanLine(y));
      std::fill(line + dst.left(), line + dst.left() + dst.width(), c);
    }
    // The requested rectangle is marked even when only part of it lay inside the board.
    if (isBuffer(to)) markBuffer(rect);
    return;
  }
  const QRect src = rect.translated(0, from.yOffset);
  QPainter p(to.image);
  // Source composition copies pixels as they are, alpha included, instead of blending them over
  // the target.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QRect(QPoint(rect.x(), rect.y() + to.yOffset), rect.size()), *from.image,
              toDevice(src, pixelRatioOf(*from.image)));
  p.end();
  if (isBuffer(to)) markBuffer(rect);
}

void TableView::restoreWindowFromBuffer(const QRect& rect) {
  if (Window.own.isNull()) return;
  const QRect r = rect.intersected(windowRect());
  // The window surface adds no offset and the buffer adds the scroll, so window row y takes board
  // row y + ScrollY.
  if (!r.isEmpty()) copyRect(bufferSurface(), {&Window.own, 0}, r);
}

void TableView::copyBufferToWindow(const QRect& rect) {
  const QRect r = rect.intersected(windowRect());
  if (r.isEmpty()) return;
  // When the whole window is to show the buffer, no hold is active and the buffer covers the
  // window, the window's own picture is dropped instead of copied into. Otherwise the copy is made
  // and then the picture is released if it now matches the buffer exactly.
  if (r == windowRect() && windowHolds_ == 0 && bufferCoversWindow()) {
    // The whole window from the buffer: it shows the buffer itself.
    dropWindowPicture();
  } else {
    restoreWindowFromBuffer(r);
    releaseWindowPicture();
  }
  windowChanged(r);
}

// Also fnBlitBufferScrolled2: the board scroll uses this same copy.
void TableView::fnBlitBufferScrolled() {
  // The whole-window copy includes every marked area, so the marks are cleared first.
  dirty_ = QRect();
  copyBufferToWindow(windowRect());
}

// ---- The window's picture -------------------------------------------------------

Surface TableView::windowSurface() {
  // The picture is made only when there is none and the window has a valid size; it starts as what
  // the window currently shows.
  if (Window.own.isNull() && Window.size.isValid()) Window.own = windowPicture();
  return {&Window.own, 0};
}

QImage TableView::windowPicture() const {
  if (!Window.own.isNull()) return Window.own;
  if (!Window.size.isValid()) return QImage();
  QImage img = newTableImage(Window.size, PixelRatio, Qt::black);
  QPainter p(&img);
  paintWindow(p, windowRect());
  return img;
}

QRect TableView::paintWindow(QPainter& p, const QRect& rect) const {
  const QRect r = rect.intersected(windowRect());
  // An empty request still reports the whole window; an empty return means there is neither an own
  // picture nor a buffer.
  if (r.isEmpty()) return windowRect();
  if (!Window.own.isNull()) {
    p.drawImage(QRectF(r), Window.own, QRectF(toDevice(r, pixelRatioOf(Window.own))));
    return windowRect();
  }
  if (BackBuffer.isNull()) return QRect();
  // The board rows at the scroll; rows the buffer does not reach are black.
  const int scroll = ctx.TableState.ScrollY();
  const QRect board = logicalRect(BackBuffer).translated(0, -scroll);
  const QRect part = r.intersected(board);
  if (!part.isEmpty())
    p.drawImage(QRectF(part), BackBuffer,
                QRectF(toDevice(part.translated(0, scroll), pixelRatioOf(BackBuffer))));
  // Rows above or below the buffer, as with a negative scroll or a window taller than the board,
  // are painted black.
  for (const QRect& rest : QRegion(r) - QRegion(part)) p.fillRect(rest, Qt::black);
  return windowRect();
}

bool TableView::bufferCoversWindow() const {
  // For example, scroll 40 with a 600-row window needs 640 board rows, so a 630-row buffer does
  // not cover it.
  const int k = PixelRatio, top = ctx.TableState.ScrollY();
  const QSize board = logicalSize(BackBuffer);
  return !BackBuffer.isNull() && pixelRatioOf(BackBuffer) == k && top >= 0 &&
         top + Window.size.height() <= board.height() && Window.size.width() <= board.width();
}

void TableView::releaseWindowPicture() {
  const QImage& own = Window.own;
  // Released only with no hold active, and only when the picture exists, the buffer covers the
  // window and the picture has the buffer's format and the window's device size.
  if (windowHolds_ > 0 || own.isNull() || !bufferCoversWindow() ||
      own.format() != BackBuffer.format() || own.size() != Window.size * PixelRatio)
    return;
  const int top = ctx.TableState.ScrollY() * PixelRatio;
  const auto bytes = static_cast<std::size_t>(own.bytesPerLine());
  for (int y = 0; y < own.height(); ++y)
    if (std::memcmp(own.constScanLine(y), BackBuffer.constScanLine(top + y), bytes) != 0) return;
  dropWindowPicture();
}

void TableView::dropWindowPicture() {
  if (Window.own.isNull()) return;
  // Each drop restarts the timer, so memory is trimmed 2 seconds after the last drop.
  Window.own = QImage();
  // The allocator keeps a window's worth of pixels for the next picture
  // (the next drag or flight); once the table has been still for a while,
  // the system has them back.
  giveBackTimer_.start();
}

// ---- Background -----------------------------------------------------------------

void TableView::paintBackground() {
  fnPaintBackgroundFromOptions(bufferSurface());
  // The whole-board mark left by fnPaintBackground is dropped here.
  dirty_ = QRect();
  readyBackground_.reset();
  // The key is recorded only when the background copy received the same whole picture as the
  // buffer.
  if (copyMatchesCanvas_) readyBackground_ = backgroundKey();
}

void TableView::redrawTableOnBackground() {
  // The background copy holds the background just painted: the buffer takes
  // it as it stands instead of painting it again.
  if (readyBackground_ && *readyBackground_ == backgroundKey()) {
    copyRect({&BackgroundCopy, 0}, {&BackBuffer, 0}, logicalRect(BackBuffer));
  } else {
    fnPaintBackgroundFromOptions(bufferSurface());
  }
  readyBackground_.reset();
  fnDrawTable(bufferSurface(), false);
  fnBlitBufferScrolled();
}

void TableView::fnPaintBackgroundFromOptions(Surface canvas) {
  // Order of choice: default background (mode 0), custom picture (mode 2), a nonzero background
  // bitmap number as the mode, else the colours (mode 1). A field that does not read as a number
  // counts as 0.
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
  // The size comes from the buffer whatever the canvas is; fills reach one column and one row past
  // it.
  const int W = logicalSize(BackBuffer).width(), H = logicalSize(BackBuffer).height();
  QImage& img = *canvas.image;
  // The copy is painted alongside unless only the canvas is wanted, the canvas is the copy itself,
  // or there is no copy.
  const bool toCopy = !canvasOnly && canvas.image != &BackgroundCopy && !BackgroundCopy.isNull();
  copyMatchesCanvas_ = false;
  auto fill = [&](QImage& target, int32_t c) {
    QPainter p(&target);
    p.fillRect(QRect(0, 0, W + 1, H + 1), colorFromWin(c));
  };
  auto done = [&] {
    if (isBuffer(canvas)) markBuffer(QRect(0, -canvas.yOffset, W + 1, H + 1));
  };

  // Only a colour or a fade (the same across every row) is kept as a column.
  const bool rowsAlike = !ctx.DemoModeActive && (mode == 0 || mode == 1 || fixedColour != 0);
  if (canvas.image == &BackgroundCopy || toCopy) shapeBackgroundCopy(rowsAlike);

  if (ctx.DemoModeActive) {
    // The demo picture goes on the canvas only; the copy is not painted and copyMatchesCanvas_
    // stays false.
    onLogicalCopy(img, [&](QImage& t) { fnRiempiImage(ctx, t, W + 1, H + 1, 0, "Y001"); });
    return done();
  }
  if (mode == 0) {
    // Mode 0 uses one of two fixed colours, chosen by whether the screen has few colours.
    const int32_t c = display.fewColours() ? 0x008000 : 0x006000;
    if (toCopy) fill(BackgroundCopy, c);
    fill(img, c);
    copyMatchesCanvas_ = toCopy;
    return done();
  }
  if (mode == 1 || fixedColour != 0) {
    // A positive fixed colour takes precedence over the chosen colour.
    const int32_t c = fixedColour > 0 ? fixedColour : colour;
    const bool fade = field(ctx, FadeBackground) == "Y" && !display.fewColours();
    // With the scroll bar shown, the fade runs 80 rows past the board; otherwise 1 row.
    const int e = ScrollBarVisible ? 80 : 1;
    auto paint = [&](QImage& target) {
      fill(target, c);
      if (fade) fnDrawGradient(target, QRect(0, 0, W + 1, H + e), c, 0);
    };
    paint(img);
    if (toCopy) paint(BackgroundCopy);
    copyMatchesCanvas_ = toCopy;
    return done();
  }
  if (mode == 2) {
    const IniFile ini(fnSettingsFile(ctx));
    const std::string path = ini.ReadString("Preference", pref::Customized_Background, "");
    std::error_code ec;
    // The path comes from the settings file; an empty path or anything other than an existing
    // regular file counts as missing.
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
      onLogicalCopy(img, [&](QImage& t) { fnRiempiImage(ctx, t, W, H, 0, path); });
      if (toCopy)
        onLogicalCopy(BackgroundCopy, [&](QImage& t) { fnRiempiImage(ctx, t, W, H, 0, path); });
      copyMatchesCanvas_ = toCopy;
      return done();
    }
    ctx.svc.ui->info("Customized background image not found: " + path);
    // With CustomBackground set to "N", painting from the options goes on to the bitmap or colour
    // choice.
    fnSetStateField(ctx, CustomBackground, "N");
    fnPaintBackgroundFromOptions(canvas);
    return;
  }
  // The picture name is "B" with the mode padded to three digits: mode 7 gives "B007".
  const std::string name = "B" + zeroPad(mode, 3);
  if (mode < 500) {
    // Below 500 the picture is tiled. Only the canvas-only case stops at W x H; the copy always
    // gets one column and one row more.
    const int w = canvasOnly ? W : W + 1, h = canvasOnly ? H : H + 1;
    onLogicalCopy(img, [&](QImage& t) { fnRiempiImage(ctx, t, w, h, 0, name); });
    if (toCopy)
      onLogicalCopy(BackgroundCopy,
                    [&](QImage& t) { fnRiempiImage(ctx, t, W + 1, H + 1, 0, name); });
    copyMatchesCanvas_ = toCopy;
  } else {
    // From 500 upwards the picture is drawn by fnDrawImageBmp and copyMatchesCanvas_ stays false,
    // so redrawTableOnBackground paints the background again instead of reusing the copy.
    onLogicalCopy(img, [&](QImage& t) { fnDrawImageBmp(ctx, t, name); });
    if (toCopy) onLogicalCopy(BackgroundCopy, [&](QImage& t) { fnDrawImageBmp(ctx, t, name); });
  }
  // Marks the whole board when the canvas is the buffer.
  done();
}

}  // namespace pz
