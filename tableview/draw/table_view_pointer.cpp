// What follows the pointer and the animations: the drag image, a card
// inverted or pressed, the floating card of a peek, flights, the deal and
// the win.
#include "tableview/draw/table_view.h"

#include "tableview/draw/animations.h"

namespace pz {

// ---- IView: the pointer's pictures and the animations ------------------------------

void TableView::fnEraseFloatingCard() {
  // FloatX and FloatY both at zero mean no floating card is shown. Otherwise the buffer is copied
  // back over the card-sized rect, and both are reset to zero so a second call does nothing.
  MainFlags& m = ctx.Main;
  if (m.FloatX == 0 && m.FloatY == 0) return;
  copyBufferToWindow(QRect(m.FloatX, m.FloatY, ctx.CardWidth, ctx.CardHeight));
  m.FloatX = m.FloatY = 0;
}

void TableView::invertCardRect(int left, int top, int right, int bottom) {
  const QRect r(left, top, right - left, bottom - top);
  // The inversion is drawn into the buffer, not the window. The pending dirty rect is then
  // emptied, and only r is copied out to the window.
  fnInvertCardRect(bufferSurface(), false, r);
  dirty_ = QRect();
  copyBufferToWindow(r);
}

void TableView::drawStockImage(int x, int y, bool pressed) {
  const QRect r(x, y, ctx.CardWidth, ctx.CardHeight);
  // A pressed stock is drawn straight onto the window and never touches the buffer. Releasing it
  // only needs the buffer copied back over the same rect.
  if (pressed) {
    fnBlitCardSized(Images.Markers[5], x, y, windowSurface());
    windowChanged(r);
  } else {
    copyBufferToWindow(r);
  }
}

void TableView::drawFloatingCard(int card, int x, int y) {
  // The floating card lives on the window surface only, so eraseFloatingCard can remove it by
  // copying the buffer back.
  fnDrawCard(card, x, y, false, windowSurface(), -1);
  windowChanged(QRect(x, y, ctx.CardWidth, ctx.CardHeight));
}

void TableView::eraseFloatingCard(int x, int y) {
  copyBufferToWindow(QRect(x, y, ctx.CardWidth, ctx.CardHeight));
}

void TableView::moveDragImage(int x, int y) { fnDragCardTo(*this, x, y, false, false); }

void TableView::eraseDragImage(int left, int top, int right, int bottom) {
  fnEraseDragImage(*this, {left, top, right, bottom});
}

void TableView::buildDragImage(const std::vector<int>& faces, int step) {
  fnComposeDragImage(*this, faces, step);
}

void TableView::flyCard(int card, int fromX, int fromY, int toX, int toY) {
  // toY comes before toX, matching fnAnimateCardMove's parameter order. The card builds its own
  // image, is not lifted, is not quick and does not land in the buffer.
  fnAnimateCardMove(*this, card, fromX, fromY, true, false, false, false, toY, toX);
}

void TableView::animateCardMove(int card, int fromX, int fromY, bool buildImage, bool lift,
                                bool quick, bool landInBuffer, int toY, int toX) {
  fnAnimateCardMove(*this, card, fromX, fromY, buildImage, lift, quick, landInBuffer, toY, toX);
}

void TableView::animateDeal() {
  dirty_ = QRect();
  {
    // The hold covers only the deal drawn on the window. The buffer is blitted after it is
    // released.
    const WindowHold deal(*this);
    fnDrawTable(windowSurface(), true);
  }
  fnBlitBufferScrolled();
}

void TableView::drawTableDealing() {
  fnPaintBackgroundFromOptions(bufferSurface());
  animateDeal();
}

void TableView::winAnimation(int style) { fnWinCardScatter(*this, style); }

}  // namespace pz
