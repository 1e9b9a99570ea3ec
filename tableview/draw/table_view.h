// The picture of the table: the back buffer holding the whole board and the
// bare background beside it. The table window shows the buffer at the board
// scroll; only while something is drawn on the window alone (the held or
// flying card, the deal's source, a peeked card, the pressed stock) does it
// show a window-sized picture of its own, given back as soon as it again
// matches the buffer. The window's paint handler copies whichever it shows.
//
// Coordinates: pile and card positions are window coordinates (table Y less
// the board scroll, ScrollY). A Surface says which image a primitive draws on
// and what it adds to every Y: the back buffer and the background copy (both
// laid out as the board) add the board scroll, the window's picture nothing.
//
// TableView implements the engine's IView: every engine request is drawn
// into the back buffer and the touched area is then shown on the window,
// except where a picture belongs on the window only (the drag image,
// a flight, a peeked card, the win cards).
#pragma once

#include <QImage>
#include <QRect>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_ports.h"
#include "foundation/context.h"
#include "tableview/draw/card_images.h"

class QPainter;

namespace pz {

// The screen the table is drawn for: its size and its number of colours.
struct DisplayInfo {
  int screenWidth = 1024;
  int screenHeight = 768;
  int64_t colourCount = int64_t{1} << 24;
  bool fewColours() const { return colourCount <= 256; }
};

struct Surface {
  QImage* image = nullptr;
  int yOffset = 0;
};

// ---- Logical and device pixels ------------------------------------------------
// On a high-density screen the table's images hold `ratio` x `ratio` device
// pixels for every logical pixel (their devicePixelRatio says so), so that
// cards drawn from their large pictures are crisp. Every position of the
// table stays in logical pixels: painters work in them by themselves, and
// the helpers below turn a logical pixel into its block of device pixels for
// the routines that touch pixels one by one. At ratio 1 they are plain pixel
// accesses.

// The whole ratio of an image (1 for an ordinary picture).
int pixelRatioOf(const QImage& img);
// An image's size and rectangle in logical pixels.
QSize logicalSize(const QImage& img);
QRect logicalRect(const QImage& img);
// A logical rectangle in device pixels of the given ratio.
QRect toDevice(const QRect& r, int ratio);
// A new opaque image of the logical size at the ratio, filled with fill.
QImage newTableImage(QSize logical, int ratio, const QColor& fill);
// The logical pixel p lies inside the image.
bool logicalValid(const QImage& img, QPoint p);
// The colour of the logical pixel p (its top-left device pixel).
QRgb logicalPixel(const QImage& img, QPoint p);
// Gives the whole block of the logical pixel p one colour.
void setLogicalPixel(QImage& img, QPoint p, QRgb colour);
// Copies the block of the logical pixel from (in `from`) onto the block of
// the logical pixel to (in `to`), device pixel by device pixel; images of
// different ratios are matched by position within the block.
void copyLogicalPixel(const QImage& from, QPoint fromPos, QImage& to, QPoint toPos);

// Empty-pile marker kinds.
enum MarkerKind : int {
  MarkerStock = 1,
  MarkerWaste = 2,
  MarkerFoundation = 3,
  MarkerSelectionSlot = 4,
  MarkerReserve = 5,
  MarkerTableau = 6,
  MarkerSecondWaste = 7,
};

class TableView : public IView {
 public:
  explicit TableView(GameContext& ctx);

  GameContext& ctx;
  DisplayInfo display;
  CardImages Images;
  QImage BackBuffer;       // the whole board, board coordinates
  // The bare background, board coordinates. A background that changes only
  // from row to row (a colour, a fade) is kept as one column, stretched
  // across the board wherever it is read (backgroundIsColumn).
  QImage BackgroundCopy;
  // The table window: its size, and the picture it shows while that differs
  // from the buffer (null the rest of the time: it shows the buffer).
  struct TableWindow {
    QSize size;  // logical pixels
    QImage own;
  };
  TableWindow Window;
  QImage DragImageBitmap;  // the held card or run
  // The board's scroll bar is shown (the fade then reaches 80 rows further).
  bool ScrollBarVisible = false;
  // Device pixels per logical pixel of the images above (a whole number).
  int PixelRatio = 1;

  // Called after what the window shows changed inside rect (window
  // coordinates); the window repaints that rectangle (at once during
  // flights and the deal).
  std::function<void(const QRect&)> onWindowChanged;

  // ---- Sizes ----------------------------------------------------------------
  // The table window's size (its own picture, if any, takes it); the
  // buffers grow to at least the window plus 30 columns and rows.
  void resizeWindow(int width, int height);
  // The buffers' size (contents kept where they overlap).
  void resizeBuffers(int width, int height);
  // Loads the card pictures of the current size, deck and back.
  void loadCardImages();
  // The screen's device pixel ratio: fractions are rounded up to a whole
  // ratio (the screen then scales the images down a little). A change
  // remakes the images at the new ratio (their contents scaled) and reloads
  // the card pictures; the caller redraws the table. Returns whether the
  // ratio changed.
  bool setDevicePixelRatio(double dpr);

  // The window to draw on alone: it takes a picture of its own (the buffer
  // as it shows) when it has none.
  Surface windowSurface();
  // The window shows a picture of its own.
  bool windowHasOwnPicture() const { return !Window.own.isNull(); }
  // What the window shows, at its size (at the pixel ratio).
  QImage windowPicture() const;
  // Paints the part of rect (window coordinates) the window's picture
  // covers; returns that part of the window (empty: no picture yet).
  QRect paintWindow(QPainter& p, const QRect& rect) const;
  QRect windowRect() const { return QRect(QPoint(0, 0), Window.size); }
  // An animation draws on the window across many steps: while one holds it,
  // the window keeps its own picture, offered back only when the last ends.
  class WindowHold {
   public:
    explicit WindowHold(TableView& v) : v_(v) { ++v_.windowHolds_; }
    ~WindowHold() {
      if (--v_.windowHolds_ == 0) v_.releaseWindowPicture();
    }
    WindowHold(const WindowHold&) = delete;
    WindowHold& operator=(const WindowHold&) = delete;

   private:
    TableView& v_;
  };
  Surface bufferSurface() { return {&BackBuffer, ctx.TableState.ScrollY()}; }
  // The bare background under a window point is at the same board row as
  // the buffer's: a piece of it put back where a card stood matches the
  // table around it at any scroll.
  Surface backgroundSurface() { return {&BackgroundCopy, ctx.TableState.ScrollY()}; }

  // The background copy is one column standing for the board's width.
  bool backgroundIsColumn() const;
  // The background copy's pixel for the board point p (as logicalValid and
  // logicalPixel ask it of a whole picture): p itself, or on the column.
  QPoint backgroundPoint(QPoint p) const;
  bool backgroundValid(QPoint p) const;
  // The background under the board rectangle r as a picture of its own
  // (pixels outside the board black, as QImage::copy leaves them).
  QImage backgroundPiece(const QRect& r) const;

  // ---- Window updates -------------------------------------------------------
  // Tells the window that rect (window coordinates) changed.
  void windowChanged(const QRect& rect);
  // Copies the buffer to the window from source row ScrollY, the whole window.
  void fnBlitBufferScrolled();
  // The window shows the buffer again inside rect (window coordinates).
  void copyBufferToWindow(const QRect& rect);
  // The same without telling the window (the caller does).
  void restoreWindowFromBuffer(const QRect& rect);
  // The floating card drawn on the window only (a peek) is covered again.
  void fnEraseFloatingCard();

  // ---- Background -------------------------------------------------------------
  void fnPaintBackgroundFromOptions(Surface canvas);
  void fnPaintBackground(Surface canvas, int mode, int32_t colour, int32_t fixedColour,
                         bool canvasOnly);

  // ---- Single cards -----------------------------------------------------------
  void fnDrawCard(int card, int x, int y, bool greyCorner, Surface canvas, int pileIndex);
  void fnDrawCardBack(int x, int y, int height, bool greyCorner, Surface canvas);
  void fnBlitCardSized(const QImage& bitmap, int x, int y, Surface canvas);
  void fnDrawEmptyPileMarker(int kind, int x, int y, Surface canvas, int pileIndex);
  bool fnDrawPileRuleMarker(int code, int x, int y, Surface canvas);
  // direct: inverts on canvas; otherwise inside the back buffer.
  void fnInvertCardRect(Surface canvas, bool direct, const QRect& card);
  void fnDrawSelection(Surface canvas, bool direct);

  // ---- Corners and shadows ------------------------------------------------------
  // The twelve corner pixels of a card rectangle (exclusive right and
  // bottom edges), three per corner.
  static std::vector<QPoint> cornerPixels(const QRect& r, bool top, bool bottom);
  void fnSetCornerPixels(uint32_t bgrColour, Surface canvas, const QRect& r);
  void fnRestoreCornersFromBackground(Surface canvas, int left, int top, int right, int bottom);
  void fnRestoreCornersWindowAndBuffer(int left, int top, int right, int bottom);
  void fnRedrawTableauPileCorners(int i);
  void fnDrawDitherShadow(Surface canvas, const QRect& card);
  void fnDrawDragMarks(Surface canvas, const QRect& card);

  // ---- Piles ----------------------------------------------------------------
  void fnDrawPileCards(std::string_view kind, const std::string& pile, int i, bool restoreSource,
                       Surface canvas, bool animate, int pileY, int pileX, int sourceY,
                       int sourceX, int k);
  void fnRedrawPileByKind(std::string_view name, int sourceX, int sourceY, Surface canvas,
                          bool animate);
  void fnDrawPileTop(std::string_view name, int index, Surface canvas);
  // Returns false when the pile already stood at its place (and nothing was
  // drawn).
  bool fnDrawStockStack(Surface canvas, bool keepPlace, int index, bool alsoBuffer, bool force,
                        int length);
  void fnRedrawPileChange(const std::string& newPile, const std::string& oldPile, int x,
                          Surface canvas, std::string_view name);
  void fnDrawEmptyTableauAndCellMarkers(Surface canvas);
  void fnDrawStockAndFoundations(Surface canvas);
  // The whole table; animate runs the animated deal on the window.
  void fnDrawTable(Surface canvas, bool animate);

  // ---- IView ----------------------------------------------------------------
  // Background, the whole table (with the selection of the selection games)
  // into the back buffer, then the buffer onto the window.
  void repaintAll() override;
  void drawPileTop(const std::string& name, int index) override;
  void redrawPileChange(const std::string& newPile, const std::string& oldPile, int x,
                        const std::string& name) override;
  void redrawPile(const std::string& name) override;
  void drawCardFaceUp(int card, int x, int y, bool shadowed) override;
  void drawCard(int card, int x, int y) override;
  void redrawTableauPileCorners(int pileIndex) override;
  void animateDeal() override;
  void flyCard(int card, int fromX, int fromY, int toX, int toY) override;
  void animateCardMove(int card, int fromX, int fromY, bool buildImage, bool lift, bool quick,
                       bool landInBuffer, int toY, int toX) override;
  void buildDragImage(const std::vector<int>& faces, int step) override;
  void redrawTable() override;
  void redrawTableOnBackground() override;
  void drawEmptyPileMarker(const std::string& name) override;
  void paintBackground() override;
  void drawTableDealing() override;
  void winAnimation(int style) override;
  void invertCardRect(int left, int top, int right, int bottom) override;
  void drawStockImage(int x, int y, bool pressed) override;
  void drawFloatingCard(int card, int x, int y) override;
  void eraseFloatingCard(int x, int y) override;
  void moveDragImage(int x, int y) override;
  void eraseDragImage(int left, int top, int right, int bottom) override;
  void restoreBackground(int left, int top, int right, int bottom) override;
  void pokerPanelSize(int& width, int& height) override;
  void drawPokerPanel(int x, int y) override;
  void drawPokerPanelText(int x, int y, int width, const std::string& line1,
                          const std::string& line2, const std::string& label,
                          const std::string& value) override;
  void drawLabelBox(int x, int y, int width, int height, const std::string& text) override;

  // ---- Helpers shared with the animations ------------------------------------
  // Copies src (whole, or the part srcRect) onto the canvas at window (x, y).
  void blit(Surface canvas, int x, int y, const QImage& src, const QRect& srcRect = {});
  // Copies the rectangle (window coordinates) from one surface to another.
  void copyRect(Surface from, Surface to, const QRect& rect);
  // Raises LowestDrawnY to the bottom of a card drawn at window y.
  void raiseLowestDrawn(int y);
  // The area of the buffer touched since the last flush, in window
  // coordinates; flushBuffer copies it to the window and clears it.
  void markBuffer(const QRect& rect);
  void flushBuffer();

 private:
  bool isBuffer(Surface s) const { return s.image == &BackBuffer; }
  void drawFace(const QImage& face, const QRect& r, bool greyCorner, Surface canvas);
  void stockPlace(int p, int& x, int& y) const;
  // Stock-group pile p (0 stock, 1 waste, 2 second waste) over the bare
  // background of its area: its edge, its top card or its marker.
  void drawStockGroupPile(Surface canvas, int p);
  // The tableau inside `area` (window coordinates) as the whole table draws
  // it there, over the bare background, or with `overCanvas` over what the
  // canvas shows there (the piles the whole table draws first).
  void redrawTableauArea(Surface canvas, const QRect& area, bool overCanvas = false);
  // Foundation f's top card (or marker) drawn again, with the tableau cards
  // that reach over it drawn on it as the whole table draws them.
  void redrawFoundationUnderTableau(int f, Surface canvas);
  // Gives the background copy the shape a background needs: one column,
  // or the whole board.
  void shapeBackgroundCopy(bool column);
  // Gives back the window's own picture when it shows the buffer exactly.
  void releaseWindowPicture();
  // The window shows the buffer again: its own picture goes.
  void dropWindowPicture();
  int windowHolds_ = 0;
  // Gives freed pixels back to the system once the table is still.
  QTimer giveBackTimer_;
  // The buffer at the scroll reaches over the whole window.
  bool bufferCoversWindow() const;
  QRect dirty_;
  // What the background just painted by paintBackground() depends on, when
  // the background copy then holds the same whole picture as the buffer.
  struct BackgroundKey {
    QSize buffer, copy;
    bool scrollBar = false;
    bool operator==(const BackgroundKey&) const = default;
  };
  BackgroundKey backgroundKey() const {
    return {BackBuffer.size(), BackgroundCopy.size(), ScrollBarVisible};
  }
  // Set by fnPaintBackground when it painted the same whole picture on the
  // canvas and on the background copy.
  bool copyMatchesCanvas_ = false;
  std::optional<BackgroundKey> readyBackground_;
};

}  // namespace pz
