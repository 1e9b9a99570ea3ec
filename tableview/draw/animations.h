// Motion over the table: the drag image that follows the pointer, the flight
// of a card from one place to another, the animated deal and the win
// animation. Flights and the deal wait through ctx.svc.waiter's busy wait
// and let no events run; the win animation lets events run after each card
// and stops as soon as ctx.Main.WinAnimationRunning is cleared (the window's
// event filter clears it on a click or a key).
#pragma once

#include "tableview/draw/table_view.h"

namespace pz {

// The step of a flight along its major axis for a distance d (pixels,
// d >= 0): trunc(d / (0.0128 d + 4) + 0.5), 30 % of it (truncated) for a
// quick (deal) flight, never more than d.
int fnFlightStep(int distance, bool quick);

// Moves the drag image so that its top left is at window point (x, y);
// false (nothing drawn) when it moved less than one pixel on both axes.
// alsoBuffer leaves the image in the back buffer too; fixCorners takes the
// image's corner pixels from the buffer under its new place.
bool fnDragCardTo(TableView& v, int x, int y, bool alsoBuffer, bool fixCorners);
// Erases the two shadow strips of the current drag frame.
void fnRedrawDragFrame(TableView& v);
// Erases the drag image standing at `frame` with its shadow: the window
// shows the back buffer again there.
void fnEraseDragImage(TableView& v, const TRect& frame);
// Flies the drag image (or a fresh one-card image: buildImage; card -1 or
// -2 is a card back) from (fromX, fromY) to (toX, toY), window coordinates.
void fnAnimateCardMove(TableView& v, int card, int fromX, int fromY, bool buildImage, bool lift,
                       bool quick, bool landInBuffer, int toY, int toX);
// Fills DragImageBitmap with the faces (codes 1-52), bottom first, each
// `step` pixels below the previous one; DragImageHeight tall.
void fnComposeDragImage(TableView& v, const std::vector<int>& faces, int step);

// The deal source of the animated deal and the rest of the deal around the
// static drawing order (called by TableView::fnDrawTable).
struct DealSource {
  int kind = 0;  // 0 none (nothing flies), 1 stock, 2 reserve 0, 3 second waste, 4 foundation 0, 5 waste
  int x = 0, y = 0;
  bool restoreSource = false;
};
DealSource fnBeginAnimatedDeal(TableView& v);
void fnEndAnimatedDeal(TableView& v, const DealSource& source, bool dealt);
// One dealt card flying from the source to place k of its pile.
void fnDealOneCard(TableView& v, int card, bool faceDown, int x, int y, const DealSource& source);

// The win animation, style 1 (scatter) or 2 (rows falling from the top);
// only when WinningAnimation is "Y".
void fnWinCardScatter(TableView& v, int mode);

}  // namespace pz
