/*
 * Moves card pictures over the table by copying between the TableView's window surface and its
 * back buffer. fnDragCardTo is the single step: it gives back from the buffer what the previous
 * frame covered, blits the image at the new place and records the new frame and position in
 * ctx.Main. fnAnimateCardMove builds or reuses the drag image and calls fnDragCardTo along a
 * straight line. fnDealOneCard runs a flight for each dealt card between fnBeginAnimatedDeal and
 * fnEndAnimatedDeal, which draw the source pile and later redraw it. fnWinCardScatter draws random
 * cards until its count runs out or its running flag is cleared.
 */
#include "tableview/draw/animations.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/piles.h"
#include "engine/rules.h"
#include "engine/tableau_fill.h"
#include "foundation/cards.h"
#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "table/geometry.h"
#include "table/table_state.h"

namespace pz {

namespace {

// TRect holds right and bottom edges while QRect takes a width and a height, so the width is Right
// - Left.
QRect toQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// The two strips of the drag shadow below and right of a frame.
QRect shadowBelow(const TRect& f, int off) {
  // A strip off pixels high under the frame. It is shifted off - 1 to the right and is one pixel
  // wider than the frame.
  return QRect(f.Left + off - 1, f.Bottom, f.Right - f.Left + 1, off);
}
QRect shadowRight(const TRect& f, int off) {
  // A strip off pixels wide along the right edge. It starts off - 2 below the top and is two
  // pixels taller than the frame.
  return QRect(f.Right, f.Top + off - 2, off, f.Bottom - f.Top + 2);
}

// What the drag image standing at the frame f covers on the window, as a
// move or an erase of the image gives it back from the buffer: the frame a
// pixel wider and higher (as the strips of an uncovered area are), then,
// with a shadow, the shadow's two strips.
std::vector<QRect> dragImageArea(const TRect& f, int off, bool shadow) {
  std::vector<QRect> parts{toQRect(f).adjusted(0, 0, 2, 1)};
  if (shadow) parts.insert(parts.end(), {shadowBelow(f, off), shadowRight(f, off)});
  return parts;
}

// Puts CardsShadowed back when a flight ends, however it ends.
class ShadowSwitch {
 public:
  // Saves the current CardsShadowed value and sets it to "N", so fnDragCardTo draws no shadow
  // during the flight. The destructor writes the saved string back on any exit. Copying is deleted
  // so the restore happens exactly once.
  explicit ShadowSwitch(GameContext& ctx) : ctx_(ctx), saved_(fnGetStateField(ctx, CardsShadowed)) {
    fnSetStateField(ctx_, CardsShadowed, "N");
  }
  ~ShadowSwitch() { fnSetStateField(ctx_, CardsShadowed, saved_); }
  ShadowSwitch(const ShadowSwitch&) = delete;
  ShadowSwitch& operator=(const ShadowSwitch&) = delete;

 private:
  GameContext& ctx_;
  std::string saved_;
};

// The range is inclusive, and a and b may come in either order.
bool between(int target, int a, int b) { return std::min(a, b) <= target && target <= std::max(a, b); }

}  // namespace

int fnFlightStep(int distance, bool quick) {
  if (distance <= 0) return 0;
  // This works out to divisor = 0.0128 * distance + 4. Example: distance 500 gives a divisor of
  // 10.4 and a step of int(48.08 + 0.5) = 48; a quick flight uses int(14.4) = 14.
  const double divisor = distance / 50.0 * 100.0 / 6.25 * 4.0 / 100.0 + 4.0;
  int step = static_cast<int>(distance / divisor + 0.5);
  if (quick) step = static_cast<int>(step * 0.3);
  // Short distances round down to small steps. Distance 1 gives int(0.249 + 0.5) = 0, and distance
  // 3 gives 1. The cap keeps a step from passing the whole distance.
  return std::min(step, distance);
}

// ---- Drag image -----------------------------------------------------------------

bool fnDragCardTo(TableView& v, int x, int y, bool alsoBuffer, bool fixCorners) {
  GameContext& ctx = v.ctx;
  MainFlags& m = ctx.Main;
  // A move of under one pixel on both axes draws nothing and leaves DragStartX/Y unchanged.
  if (std::abs(m.DragStartX - x) < 1 && std::abs(m.DragStartY - y) < 1) return false;
  // Any value other than "N" counts as shadowed.
  const bool shadow = fnGetStateField(ctx, CardsShadowed) != "N";
  const int off = m.ShadowOffset;
  const TRect F = m.DragFrameRect;
  const TRect N{x, y, x + ctx.CardWidth, y + m.DragImageHeight};
  const Surface window = v.windowSurface();
  const Surface buffer = v.bufferSurface();

  // What the old frame covered comes back from the buffer.
  QRect changed;
  // The old area is restored before anything new is drawn. All touched rectangles are gathered
  // into `changed` so the window gets one change notice at the end.
  for (const QRect& r : dragImageArea(F, off, shadow)) {
    v.copyRect(buffer, window, r);
    changed = changed.united(r);
  }
  // The image is converted to RGB32 so single pixels can be copied into it. The buffer's yOffset
  // is added because buffer rows are offset from window rows by that amount.
  if (fixCorners && !v.DragImageBitmap.isNull()) {
    if (v.DragImageBitmap.format() != QImage::Format_RGB32)
      v.DragImageBitmap = v.DragImageBitmap.convertToFormat(QImage::Format_RGB32);
    const QRect n = toQRect(N);
    for (const QPoint& p : TableView::cornerPixels(n, true, true)) {
      const QPoint s = p - n.topLeft();
      const QPoint at = p + QPoint(0, buffer.yOffset);
      if (logicalValid(v.BackBuffer, at) && logicalValid(v.DragImageBitmap, s))
        copyLogicalPixel(v.BackBuffer, at, v.DragImageBitmap, s);
    }
  }
  const QRect imageRect = toQRect(m.DragImageRect);
  v.blit(window, x, y, v.DragImageBitmap, imageRect);
  m.DragFrameRect = N;
  changed = changed.united(toQRect(N));
  // With alsoBuffer the image is also left in the buffer and no shadow is drawn. Otherwise a
  // shadowed image taller than a card (a run) gets the dither shadow, and a single card gets the
  // drag marks.
  if (alsoBuffer) {
    v.blit(buffer, x, y, v.DragImageBitmap, imageRect);
  } else if (shadow) {
    if (m.DragImageHeight > ctx.CardHeight)
      v.fnDrawDitherShadow(window, toQRect(N));
    else
      v.fnDrawDragMarks(window, toQRect(N));
    changed = changed.united(shadowBelow(N, off)).united(shadowRight(N, off));
  }
  // The position is recorded for the one-pixel check of the next call.
  m.DragStartX = x;
  m.DragStartY = y;
  v.windowChanged(changed);
  return true;
}

void fnRedrawDragFrame(TableView& v) {
  const TRect& f = v.ctx.Main.DragFrameRect;
  const int off = v.ctx.Main.ShadowOffset;
  // Only the two shadow strips are restored; the frame itself keeps the image.
  for (const QRect& r : {shadowBelow(f, off), shadowRight(f, off)}) {
    v.restoreWindowFromBuffer(r);
    v.windowChanged(r);
  }
}

void fnEraseDragImage(TableView& v, const TRect& f) {
  // The shadow's strips too: the image may have been drawn with one.
  for (const QRect& r : dragImageArea(f, v.ctx.Main.ShadowOffset, true)) v.copyBufferToWindow(r);
}

void fnComposeDragImage(TableView& v, const std::vector<int>& faces, int step) {
  GameContext& ctx = v.ctx;
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  // n is at least 1, so an empty face list still gives an image one card high.
  const int n = std::max<int>(1, static_cast<int>(faces.size()));
  int height = ctx.Main.DragImageHeight;
  // DragImageHeight is kept when it is at least a card high; otherwise it is computed. Example: 3
  // faces, step 20 and CH 96 give 96 + 2 * 20 = 136. A negative step counts as 0.
  if (height < CH) height = CH + (n - 1) * std::max(step, 0);
  // The table under the frame shows in the corners of the image.
  const TRect& f = ctx.Main.DragFrameRect;
  // The background piece is taken at the frame's place, shifted by the background surface's
  // yOffset, and kept at that background's pixel ratio k.
  const int k = pixelRatioOf(v.BackgroundCopy);
  const int row = f.Top + v.backgroundSurface().yOffset;
  QImage under = v.backgroundPiece(QRect(f.Left, row, CW, height))
                     .convertToFormat(QImage::Format_RGB32);
  under.setDevicePixelRatio(k);
  // img starts as a copy of `under`. Faces are then painted onto img while `under` stays the bare
  // background.
  QImage img = under;
  for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
    const QImage& face = fnCardFace(v.Images, faces[static_cast<std::size_t>(i)]);
    // A face with no picture is skipped, so img shows the background there.
    if (face.isNull()) continue;
    // The face is brought to the background's ratio k so its pixels line up with img.
    QImage src = pictureAtRatio(face, QSize(CW, CH), k).convertToFormat(QImage::Format_RGB32);
    src.setDevicePixelRatio(k);
    const QRect r(0, i * step, CW, CH);
    // With the argument order of fnDragCardTo (source first), one set of the face's corner pixels
    // comes from img, which already holds the faces drawn before. The other set comes from
    // `under`, so each corner shows what lies beneath it.
    for (const QPoint& p : TableView::cornerPixels(r, true, false))
      if (logicalValid(img, p) && logicalValid(src, p - r.topLeft()))
        copyLogicalPixel(img, p, src, p - r.topLeft());
    for (const QPoint& p : TableView::cornerPixels(r, false, true))
      if (logicalValid(under, p) && logicalValid(src, p - r.topLeft()))
        copyLogicalPixel(under, p, src, p - r.topLeft());
    QPainter p(&img);
    p.drawImage(r.topLeft(), src);
  }
  v.DragImageBitmap = img;
}

// ---- Flight ---------------------------------------------------------------------

void fnAnimateCardMove(TableView& v, int card, int fromX, int fromY, bool buildImage, bool lift,
                       bool quick, bool landInBuffer, int toY, int toX) {
  GameContext& ctx = v.ctx;
  MainFlags& m = ctx.Main;
  const TableView::WindowHold flight(v);
  // MoveSpeed is parsed as an integer, or 0 when it is not a number. It is the busy wait after
  // each flight step.
  const int speed = strToIntDef(trim(fnGetStateField(ctx, MoveSpeed)), 0);
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  // Coordinates below -9999 are placed three card sizes left of or above the origin, so the card
  // flies off the window.
  auto placeX = [&](int x) { return x < -9999 ? -3 * CW : x; };
  auto placeY = [&](int y) { return y < -9999 ? -3 * CH : y; };
  // The final place is taken before the lift offset, so a lifted card can still be put down
  // exactly on its target.
  const int finalX = placeX(toX), finalY = placeY(toY);
  // A lifted flight aims ShadowOffset up and left of the target; the card drops onto the target at
  // the end.
  if (lift) {
    toX -= m.ShadowOffset;
    toY -= m.ShadowOffset;
  }
  fromX = placeX(fromX);
  fromY = placeY(fromY);
  toX = placeX(toX);
  toY = placeY(toY);

  // The longer axis is the major one; a tie goes to x.
  const bool majorY = std::abs(toY - fromY) > std::abs(toX - fromX);
  const int major0 = majorY ? fromY : fromX, majorT = majorY ? toY : toX;
  const int minor0 = majorY ? fromX : fromY, minorT = majorY ? toX : toY;
  const int d = std::abs(majorT - major0);
  int step = fnFlightStep(d, quick);
  // The step is signed toward the target along the major axis.
  if (majorT < major0) step = -step;

  // A fresh image is one card high at the start point. Cards -1 and -2 show the card back, and
  // codes above 52 fold onto 1-52. DragStartX/Y are zeroed so the first fnDragCardTo is not
  // skipped by its one-pixel check unless the flight starts at (0, 0).
  if (buildImage) {
    TTableState& ts = ctx.TableState;
    ts.HeldCard() = static_cast<int16_t>(card);
    m.DragImageHeight = CH;
    fnSetDragRects(ctx, fromX, fromY, fromX + CW, fromY + CH);
    if (card == -1 || card == -2) {
      QImage img = newTableImage(QSize(CW, CH), v.PixelRatio, Qt::white);
      QPainter p(&img);
      p.drawImage(0, 0, v.Images.CardBackBitmap);
      p.end();
      v.DragImageBitmap = img;
    } else {
      fnComposeDragImage(v, {card > 52 ? card - 52 : card}, 0);
    }
    ts.HeldCard() = 0;
    ts.HeldRunTopCard() = 0;
    m.DragStartX = m.DragStartY = 0;
  }

  int x = fromX, y = fromY;
  {
    // The switch's scope ends before the landing, so the landing draws with the player's shadow
    // setting.
    ShadowSwitch noShadow(ctx);
    fnRedrawDragFrame(v);
    if (step == 0) {
      // Too short to take a step: the image goes straight to the target,
      // so it never stays behind at its starting point.
      x = toX;
      y = toY;
    } else {
      int& major = majorY ? y : x;
      int& minor = majorY ? x : y;
      bool arrivedMajor = false, arrivedMinor = false;
      // Once the position reaches or passes its target on an axis, that axis snaps to the target
      // and stays there. This keeps the image from overshooting.
      auto arrive = [&] {
        if (!arrivedMajor && between(majorT, major0, major)) {
          major = majorT;
          arrivedMajor = true;
        }
        if (!arrivedMinor && between(minorT, minor0, minor)) {
          minor = minorT;
          arrivedMinor = true;
        }
      };
      for (;;) {
        major += step;
        arrive();
        // The percentage along the major axis drives the minor axis. Example: major from 0 to 200,
        // now at 50, gives 25 %; minor from 100 to 20 then becomes 100 + (-80 * 25 / 100) = 80.
        // The divisor is non-zero here because a non-zero step needs a positive distance.
        const int pct =
            static_cast<int>(std::abs(major - major0) * 100.0 / std::abs(majorT - major0) + 0.5);
        minor = minor0 + static_cast<int>(static_cast<long>(minorT - minor0) * pct / 100);
        arrive();
        if (!quick && speed >= 1) ctx.svc.waiter->busyWait(speed);
        // The loop leaves before drawing the arrival point; the landing below draws it with
        // fixCorners.
        if (arrivedMajor && arrivedMinor) break;
        fnDragCardTo(v, x, y, false, false);
      }
    }
  }
  // A lifted card is shown at the lifted point, then set down at the final place after a pause of
  // twice the move speed.
  if (lift) {
    fnDragCardTo(v, x, y, false, true);
    x = finalX;
    y = finalY;
    if (speed > 0) ctx.svc.waiter->busyWait(2 * speed);
  }
  // When the image already stands at the point, fnDragCardTo draws nothing. A card meant to land
  // in the buffer is then blitted directly, using the height of the current frame.
  if (!fnDragCardTo(v, x, y, landInBuffer, true) && landInBuffer) {
    const int h = m.DragFrameRect.Bottom - m.DragFrameRect.Top;
    const QRect part(0, 0, CW, h);
    v.blit(v.bufferSurface(), x, y, v.DragImageBitmap, part);
    if (v.windowHasOwnPicture()) v.blit(v.windowSurface(), x, y, v.DragImageBitmap, part);
    v.windowChanged(QRect(x, y, CW, h));
  }
  // The card has been put down: no shadow stays behind on the window (the
  // pile's own drawing that follows covers only the card).
  if (!landInBuffer) fnRedrawDragFrame(v);
}

// ---- Animated deal ----------------------------------------------------------------

DealSource fnBeginAnimatedDeal(TableView& v) {
  GameContext& ctx = v.ctx;
  const Surface buffer = v.bufferSurface();
  // Fan mode 4 skips the empty tableau and cell markers.
  if (ctx.GameRules[TableauFanMode] != 4) {
    v.fnDrawEmptyTableauAndCellMarkers(v.windowSurface());
    v.fnDrawEmptyTableauAndCellMarkers(buffer);
    v.windowChanged(v.windowRect());
  }
  v.fnDrawStockAndFoundations(buffer);

  DealSource src;
  bool anyCards = false;
  for (int i = 0; i < numTableaus(ctx.GameRules); ++i)
    anyCards = anyCards || !ctx.TableauPiles[static_cast<std::size_t>(i)].empty();
  for (int r = 0; r < numReserves(ctx.GameRules); ++r)
    anyCards = anyCards || !ctx.ReservePiles[static_cast<std::size_t>(r)].empty();
  // With no cards in any tableau or reserve, the source stays kind 0 and no card flies.
  if (!anyCards) return src;

  // The source is chosen in this order: stock 0, the waste (stock 1), reserve 0 when it holds at
  // most one card, the second waste (stock 2), then foundation 0. A negative X means that pile is
  // not on the table.
  if (fnGetStockPileX(ctx, 0) >= 0) {
    src.kind = 1;
    src.x = fnGetStockPileX(ctx, 0);
    src.y = fnGetStockPileY(ctx, 0);
  } else if (fnGetStockPileX(ctx, 1) >= 0) {
    src.kind = 5;
    src.x = fnGetStockPileX(ctx, 1);
    src.y = fnGetStockPileY(ctx, 1);
  } else if (fnGetReserveX(ctx, 0) >= 0 && fnPileCount(ctx.ReservePiles[0]) <= 1) {
    src.kind = 2;
    src.x = fnGetReserveX(ctx, 0);
    src.y = fnGetReserveY(ctx, 0);
  } else if (fnGetStockPileX(ctx, 2) >= 0) {
    src.kind = 3;
    src.x = fnGetStockPileX(ctx, 2);
    src.y = fnGetStockPileY(ctx, 2);
  } else if (fnGetFoundationX(ctx, 0) >= 0) {
    src.kind = 4;
    src.x = fnGetFoundationX(ctx, 0);
    src.y = fnGetFoundationY(ctx, 0);
  } else {
    return src;
  }
  v.fnDrawCardBack(src.x, src.y, ctx.CardHeight, true, buffer);
  v.fnBlitBufferScrolled();
  // The corners of the drawn back are restored from the background unless the source is a
  // non-empty stock.
  src.restoreSource = src.kind > 1 || ctx.StockPiles[0].empty();
  if (src.restoreSource)
    v.fnRestoreCornersFromBackground(v.windowSurface(), src.x, src.y, src.x + ctx.CardWidth,
                                     src.y + ctx.CardHeight);
  v.windowChanged(QRect(src.x, src.y, ctx.CardWidth, ctx.CardHeight));
  ctx.svc.waiter->busyWait(100);
  fnPlaySoundLoop(ctx, "Shuffle", fnGetStateField(ctx, SoundShuffle) == "Y");
  return src;
}

void fnDealOneCard(TableView& v, int card, bool faceDown, int x, int y, const DealSource& src) {
  GameContext& ctx = v.ctx;
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  const Surface window = v.windowSurface();
  // Each flight starts one seventh of a card right of and below the source. For example, CW 71
  // gives src.x + 10.
  const int ox = src.x + CW / 7, oy = src.y + CH / 7;
  auto restore = [&] {
    if (src.restoreSource)
      v.fnRestoreCornersFromBackground(v.bufferSurface(), src.x, src.y, src.x + CW, src.y + CH);
  };
  ctx.svc.waiter->busyWait(2);
  if (faceDown) {
    restore();
    v.fnDrawCardBack(ox, oy, CH, true, window);
    v.windowChanged(QRect(ox, oy, CW, CH));
    ctx.svc.waiter->busyWait(1);
    // The target arguments come in the order y, then x.
    fnAnimateCardMove(v, -1, ox, oy, true, false, true, true, y, x);
    v.fnDrawCardBack(x, y, CH, false, v.bufferSurface());
  } else {
    // A face-up card is first shown at the source, then covered by a back and shown again at the
    // offset start point.
    v.fnDrawCard(card, src.x, src.y, true, window, -1);
    restore();
    ctx.svc.waiter->busyWait(2);
    v.fnDrawCardBack(src.x, src.y, CH, true, window);
    v.fnDrawCard(card, ox, oy, true, window, -1);
    v.windowChanged(QRect(src.x, src.y, CW + ox - src.x, CH + oy - src.y));
    ctx.svc.waiter->busyWait(1);
    fnAnimateCardMove(v, card, ox, oy, true, false, true, true, y, x);
    v.fnDrawCard(card, x, y, false, v.bufferSurface(), -1);
  }
  // The landed card is drawn in the buffer, then copied to the window.
  v.copyBufferToWindow(QRect(x, y, CW, CH));
}

void fnEndAnimatedDeal(TableView& v, const DealSource& src, bool dealt) {
  GameContext& ctx = v.ctx;
  fnStopSound(ctx);
  const Surface buffer = v.bufferSurface();
  // Draws the pile's top card at the source place, or the pile's empty marker when the top code is
  // not positive.
  auto top = [&](const std::string& line, int kind, int index) {
    const int card = fnPileTopCard(line);
    if (card > 0)
      v.fnDrawCard(card, src.x, src.y, false, buffer, index);
    else
      v.fnDrawEmptyPileMarker(kind, src.x, src.y, buffer, index);
  };
  switch (src.kind) {
    case 1:
      // A non-empty stock keeps the back drawn by fnBeginAnimatedDeal.
      if (ctx.StockPiles[0].empty()) v.fnDrawEmptyPileMarker(MarkerStock, src.x, src.y, buffer, -1);
      break;
    case 2:
      top(ctx.ReservePiles[0], MarkerReserve, 0);
      break;
    case 3:
      top(ctx.StockPiles[2], MarkerSecondWaste, -1);
      break;
    case 4:
      top(ctx.FoundationPiles[0], MarkerFoundation, 0);
      break;
    case 5:
      // The waste shows the waste's own marker, as every later repaint does.
      top(ctx.StockPiles[1], MarkerWaste, -1);
      break;
    default:
      break;
  }
  // When dealt is false and the stock lies face up, the stock's top card is drawn over that back.
  if (!dealt && ctx.GameRules[StockFaceDown] == 0 && !ctx.StockPiles[0].empty()) {
    int sx = fnGetStockPileX(ctx, 0), sy = fnGetStockPileY(ctx, 0);
    v.fnDrawCard(fnPileTopCard(ctx.StockPiles[0]), sx, sy, true, buffer, -1);
  }
  v.fnBlitBufferScrolled();
}

// ---- Win animation ----------------------------------------------------------------

void fnWinCardScatter(TableView& v, int mode) {
  GameContext& ctx = v.ctx;
  if (fnGetStateField(ctx, WinningAnimation) != "Y") return;
  MainFlags& m = ctx.Main;
  // Every loop below checks this flag after each card and each wait. Clearing it from outside ends
  // the animation early.
  m.WinAnimationRunning = 1;
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  const int W = v.Window.size.width(), H = v.Window.size.height();
  const int panels = tableServices(ctx).window->metrics().panelsBottom;
  // The top margin is the same as the layout's: the panels' bottom, or 5 when no panel shows.
  const int top = panels >= 0 ? panels : 5;
  const std::string size = fnGetStateField(ctx, CardSize);
  IRandom& rnd = *ctx.svc.random;
  IWaiter& wait = *ctx.svc.waiter;
  auto running = [&] { return m.WinAnimationRunning != 0; };
  auto drawRandomCard = [&](int x, int y) {
    // Every card of the deck can appear, the king of spades included.
    // Without a picture of its own the window shows the buffer: drawing
    // there is enough.
    const int card = rnd.next(52) + 1;
    if (v.windowHasOwnPicture()) v.fnDrawCard(card, x, y, false, v.windowSurface(), -1);
    v.fnDrawCard(card, x, y, false, v.bufferSurface(), -1);
    v.windowChanged(QRect(x, y, CW, CH));
  };

  if (mode == 1) {
    // Count and pause depend on the size: "M" 3001 and 7, "L" 4001 and 9, otherwise 2001 and 5.
    const int count = size == "M" ? 3001 : size == "L" ? 4001 : 2001;
    const int pause = size == "M" ? 7 : size == "L" ? 9 : 5;
    for (int i = 0; i < count && running(); ++i) {
      // Positions are shifted by half a card, so cards can hang over the left and top edges.
      const int x = rnd.next(W + CW / 2) - CW / 2;
      const int y = rnd.next(H + CH / 2) - CH / 2;
      drawRandomCard(x, y);
      if (!running()) break;
      // Every 15th card waits longer. The zero wait after each card lets events run, which is how
      // a click can clear the flag.
      if (i % 15 == 0) wait.waitWithMessages(pause);
      if (!running()) break;
      wait.waitWithMessages(0);
    }
  } else if (mode == 2) {
    const int count = size == "M" ? 2500 : size == "L" ? 3500 : 1500;
    const int pause = size == "M" ? 22 : size == "L" ? 25 : 18;
    // With CW 71 the step is 12 pixels. The std::max below keeps x moving even when the step
    // truncates to 0.
    const int stepX = static_cast<int>(CW / 5.8);
    int x = -20, y = top, rows = 0, start = 0;
    // Alternate rows start at different offsets: with CW 71, even rows start at -17 and odd rows
    // at -23.
    auto rowStart = [&] { return rows % 2 == 0 ? -(CW / 4) : -(CW / 3); };
    for (int i = 1; i <= count && running(); ++i) {
      drawRandomCard(x, y);
      if (!running()) break;
      if (i % 20 == 0) wait.waitWithMessages(pause);
      if (!running()) break;
      wait.waitWithMessages(0);
      if (!running()) break;
      x += std::max(stepX, 1);
      // At the end of a row, up to 14 waits of 50 run, stopping once the flag is cleared, and the
      // next row starts 35 pixels lower.
      if (x >= W) {
        ++rows;
        x = rowStart();
        for (int waited = 0; waited < 700 && running(); waited += 50) wait.waitWithMessages(50);
        y += 35;
      }
      // When a card would pass the bottom, the next pass starts 35 pixels lower than the last.
      // Once that start reaches H, it wraps back to top + 35.
      if (H <= y + CH) {
        x = rowStart();
        start += 35;
        y = start;
        if (H <= start) {
          start = top + 35;
          y = start;
        }
      }
    }
  }
  // The flag is cleared whether the count ran out or the animation was stopped.
  m.WinAnimationRunning = 0;
}

}  // namespace pz
