// Drawing the table into the back buffer: backgrounds, cards with rounded
// corners, markers, stock edges, selections and pile repairs.
#include <QPainter>
#include <filesystem>

#include "engine/held_card.h"
#include "engine/piles.h"
#include "engine/tableau_fill.h"
#include "foundation/settings.h"
#include "platform/colors.h"
#include "platform/drawing_utils.h"
#include "platform/draw_fixture.h"
#include "table/geometry.h"

namespace pz {
namespace {

using test::DrawFixture;
using TableViewTest = DrawFixture;

// Card 1 is drawn at (100, 100) on the fixture's buffer, so every corner pixel from cornerPixels
// must equal green() while showsCard still finds the face picture; the check on CardFaceBitmaps[0]
// shows the corners were patched in the buffer and not in the shared image.
TEST_F(TableViewTest, CardCornersComeFromTheTableAndTheFaceFillsTheRest) {
  Surface buf = v->bufferSurface();
  const QRect r(100, 100, 71, 96);
  v->fnDrawCard(1, r.x(), r.y(), false, buf, -1);
  for (const QPoint& p : TableView::cornerPixels(r, true, true))
    EXPECT_EQ(v->BackBuffer.pixel(p), green()) << p.x() << "," << p.y();
  EXPECT_TRUE(showsCard(v->BackBuffer, r.x(), r.y(), v->Images.CardFaceBitmaps[0]));
  // The shared face picture itself is never patched.
  EXPECT_NE(v->Images.CardFaceBitmaps[0].convertToFormat(QImage::Format_RGB32).pixel(0, 0), green());

  // Over another card the top corners show that card, the bottom ones the
  // bare background; the grey variant greys the bottom-right three.
  v->fnDrawCard(13, 100, 300, false, buf, -1);
  // Card 13 spans rows 300 to 395, so the card drawn at row 310 has its top corners over card 13
  // and its bottom corners, near row 405, past it on the bare table; the copy is taken first so it
  // still holds what lies under the new card.
  const QImage below = v->BackBuffer.copy(100, 310, 71, 96);
  v->fnDrawCard(2, 100, 310, true, buf, -1);
  const QRect r2(100, 310, 71, 96);
  const auto pts = TableView::cornerPixels(r2, true, true);
  // The first six points, the top corners by these expectations, are compared with the saved copy;
  // subtracting r2.topLeft() turns a buffer point (100+dx, 310+dy) into (dx, dy) inside that copy.
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(v->BackBuffer.pixel(pts[i]), below.pixel(pts[i] - r2.topLeft()));
  // The next three points must be bare green and the last three grey 192,192,192, so the order in
  // which cornerPixels returns its points matters here.
  for (std::size_t i = 6; i < 9; ++i) EXPECT_EQ(v->BackBuffer.pixel(pts[i]), green());
  for (std::size_t i = 9; i < 12; ++i) EXPECT_EQ(v->BackBuffer.pixel(pts[i]), qRgb(192, 192, 192));
}

// Card 66 is card 14 plus 52, the same card from the second deck, so both 71x96 copies must hold
// identical pixels.
TEST_F(TableViewTest, SecondDeckAndScrollAndLowestDrawnRow) {
  Surface buf = v->bufferSurface();
  v->fnDrawCard(14, 10, 10, false, buf, -1);
  v->fnDrawCard(66, 200, 10, false, buf, -1);
  EXPECT_EQ(v->BackBuffer.copy(10, 10, 71, 96), v->BackBuffer.copy(200, 10, 71, 96));

  // With the board scrolled by s, window row y lands on buffer row y + s.
  t.ctx.TableState.ScrollY() = 40;
  // LowestDrawnY starts at 0 so the value read afterwards comes from this one card: window row 20,
  // plus the 96-row card height, plus the scroll of 40 gives 156.
  t.ctx.TableState.LowestDrawnY() = 0;
  v->fnDrawCard(5, 300, 20, false, v->bufferSurface(), -1);
  // Window row 20 plus scroll 40 puts the card's top at buffer row 60; CardFaceBitmaps[4] is card
  // 5's face, the index being the card number minus one.
  EXPECT_TRUE(showsCard(v->BackBuffer, 300, 60, v->Images.CardFaceBitmaps[4]));
  EXPECT_EQ(t.ctx.TableState.LowestDrawnY(), 20 + 96 + 40);
  // Nothing is drawn for a pile off the table, and the row never wraps.
  const QImage before = v->BackBuffer;
  // A card back at x = -10000 lies wholly off the table, so the buffer must not change at all.
  v->fnDrawCardBack(-10000, 5, 96, false, v->bufferSurface());
  EXPECT_EQ(v->BackBuffer, before);
  // At window row 32700 the bottom would be 32700 + 96 + 40 = 32836, past INT16_MAX (32767); the
  // expected value is the row clamped there, not wrapped to a negative number.
  v->fnDrawCard(5, 0, 32700, false, v->bufferSurface(), -1);
  EXPECT_EQ(t.ctx.TableState.LowestDrawnY(), INT16_MAX);
}

// Colours are stored with red in the low byte, so 0x0000FF reads as red and 0x800000 as blue 128;
// a non-zero fixed colour replaces the plain one, except that in the last case the fixed value
// 0x8000000F is not used and the plain colour shows.
TEST_F(TableViewTest, BackgroundModes) {
  struct Case {
    const char* name;
    const char *deflt, *bitmap;
    int32_t colour, fixed;
    QRgb expected;
  } cases[] = {
      {"default green", "Y", "0", 0, 0, qRgb(0, 0x60, 0)},
      {"solid colour, BGR order", "N", "0", 0x0000FF, 0, qRgb(255, 0, 0)},
      {"fixed colour wins", "N", "0", 0x0000FF, 0x00FF00, qRgb(0, 255, 0)},
      {"system fixed colour falls back", "N", "0", 0x800000, static_cast<int32_t>(0x8000000F),
       qRgb(0, 0, 128)},
  };
  for (const Case& c : cases) {
    // All four fields are written in every pass, so no case inherits options from the case before
    // it.
    fnSetStateField(t.ctx, BackgroundDefault, c.deflt);
    fnSetStateField(t.ctx, BackgroundBitmap, c.bitmap);
    fnSetStateField(t.ctx, BackgroundColour, std::to_string(c.colour));
    fnSetStateField(t.ctx, BackgroundFixedColour, std::to_string(c.fixed));
    v->fnPaintBackgroundFromOptions(v->bufferSurface());
    EXPECT_EQ(v->BackBuffer.pixel(500, 500), c.expected) << c.name;
    // The background copy must hold the same colour at the point backgroundPoint maps to, and a
    // solid colour must leave the copy as a single column.
    EXPECT_EQ(v->BackgroundCopy.pixel(v->backgroundPoint({500, 500})), c.expected) << c.name;
    EXPECT_TRUE(v->backgroundIsColumn()) << c.name << ": the same in every row";
  }
  // With the display set to 256 colours the default green is expected as 0x80 instead of the 0x60
  // of the first case.
  v->display.colourCount = 256;
  fnSetStateField(t.ctx, BackgroundDefault, "Y");
  v->fnPaintBackgroundFromOptions(v->bufferSurface());
  EXPECT_EQ(v->BackBuffer.pixel(3, 3), qRgb(0, 0x80, 0));
}

// Only FadeBackground differs from a plain blue: the top row must be nearly full blue (above 250),
// the bottom row nearly black (below 5), and the copy must match the buffer half way down.
TEST_F(TableViewTest, FadeRunsFromTheColourAtTheTopToBlackAtTheBottom) {
  fnSetStateField(t.ctx, BackgroundDefault, "N");
  fnSetStateField(t.ctx, BackgroundBitmap, "0");
  fnSetStateField(t.ctx, BackgroundColour, std::to_string(0xFF0000));  // blue
  fnSetStateField(t.ctx, BackgroundFixedColour, "0");
  fnSetStateField(t.ctx, FadeBackground, "Y");
  v->fnPaintBackgroundFromOptions(v->bufferSurface());
  const int h = v->BackBuffer.height();
  EXPECT_GT(qBlue(v->BackBuffer.pixel(5, 0)), 250);
  EXPECT_LT(qBlue(v->BackBuffer.pixel(5, h - 1)), 5);
  EXPECT_EQ(v->BackgroundCopy.pixel(v->backgroundPoint({5, h / 2})), v->BackBuffer.pixel(5, h / 2));
}

TEST_F(TableViewTest, PicturesAreTiledAndAMissingCustomPictureFallsBack) {
  fnSetStateField(t.ctx, BackgroundDefault, "N");
  fnSetStateField(t.ctx, BackgroundBitmap, "101");
  v->fnPaintBackgroundFromOptions(v->bufferSurface());
  QImage tile(QString::fromStdString((t.dir.path() / "Images" / "B101.bmp").string()));
  tile = tile.convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(tile.isNull());
  // Picture 101 is read from Images/B101.bmp in the fixture's directory; the pixel at (width+3,
  // height+4) lies in the second tile both across and down, so it must equal the tile's own pixel
  // (3, 4).
  EXPECT_EQ(v->BackBuffer.pixel(tile.width() + 3, tile.height() + 4), tile.pixel(3, 4));
  EXPECT_FALSE(v->backgroundIsColumn()) << "a picture keeps its whole copy";

  // A customised picture that is gone: one message, the option off, and
  // the other options paint.
  fnSetStateField(t.ctx, CustomBackground, "Y");
  // The custom picture's path is written into the settings file under Preference /
  // Customized_Background, not into a state field.
  IniFile cfg = fnOpenSettings(t.ctx);
  cfg.WriteString("Preference", "Customized_Background", (t.dir.path() / "gone.bmp").string());
  v->fnPaintBackgroundFromOptions(v->bufferSurface());
  // A missing file yields exactly one info message and turns CustomBackground back to "N";
  // BackgroundBitmap is still "101", so the tiled picture is painted instead, checked one tile
  // across at (width+3, 4).
  ASSERT_EQ(t.ui.infos.size(), 1u);
  EXPECT_EQ(t.ui.infos[0],
            "Customized background image not found: " + (t.dir.path() / "gone.bmp").string());
  EXPECT_EQ(fnGetStateField(t.ctx, CustomBackground), "N");
  EXPECT_EQ(v->BackBuffer.pixel(tile.width() + 3, 4), tile.pixel(3, 4));

  // An existing one is tiled.
  QImage custom(10, 10, QImage::Format_RGB32);
  custom.fill(qRgb(1, 2, 3));
  const auto file = t.dir.path() / "mine.bmp";
  ASSERT_TRUE(custom.save(QString::fromStdString(file.string()), "BMP"));
  cfg.WriteString("Preference", "Customized_Background", file.string());
  // The failed attempt above turned the option off, so it must be set to "Y" again before the
  // saved BMP is used.
  fnSetStateField(t.ctx, CustomBackground, "Y");
  v->fnPaintBackgroundFromOptions(v->bufferSurface());
  // (777, 555) lies many 10-pixel tiles from the origin, so the solid 1,2,3 colour there shows the
  // small picture was repeated over the whole buffer.
  EXPECT_EQ(v->BackBuffer.pixel(777, 555), qRgb(1, 2, 3));
}

TEST_F(TableViewTest, EmptyPileMarkersFollowTheRules) {
  // Each case's setup lambda captures this reference and writes the live GameRules; a positive
  // marker indexes Images.Markers.
  auto& r = t.ctx.GameRules;
  struct Case {
    const char* name;
    int kind, pileIndex;
    std::function<void()> setup;
    int marker;  // 0: the default marker of that pile kind; -1: nothing
  } cases[] = {
      {"stock, passes left", MarkerStock, -1,
       [&] { r[StockPasses] = -1; t.ctx.StockPiles[0] = "001"; }, 22},
      {"stock, no passes left", MarkerStock, -1,
       [&] { r[StockPasses] = 1; t.ctx.TableState.StockPass() = 1; }, 8},
      {"stock, one waste card and no redeal", MarkerStock, -1,
       [&] { r[StockPasses] = 3; t.ctx.StockPiles[1] = "005"; }, 8},
      {"waste with a stock", MarkerWaste, -1, [&] { r[HasStock] = 1; }, 2},
      {"waste, no passes", MarkerWaste, -1, [&] { r[StockPasses] = 0; }, 8},
      {"waste, passes", MarkerWaste, -1, [&] { r[StockPasses] = 2; }, -1},
      {"foundation of build rule 10", MarkerFoundation, 2,
       [&] { r[FoundationBuildRule + 2] = 10; r[FoundationBase + 2] = 1; }, 3},
      {"foundation of Aces", MarkerFoundation, 1, [&] { r[FoundationBase + 1] = 1; }, 10},
      {"foundation of any rank", MarkerFoundation, 1, [&] { r[FoundationBase + 1] = -1; }, 0},
      {"reserve follows the first reserve", MarkerReserve, 3, [&] { r[ReserveRule] = 9; }, 9},
      {"reserve rule 8", MarkerReserve, 0, [&] { r[ReserveRule] = 8; }, 11},
      {"tableau of Kings", MarkerTableau, 4, [&] { r[TableauEmptyRule + 4] = 13; }, 11},
      {"tableau of fives", MarkerTableau, 4, [&] { r[TableauEmptyRule + 4] = 5; }, 15},
      {"tableau none, first pile none", MarkerTableau, 0, [] {}, 7},
      {"tableau any", MarkerTableau, 0, [&] { r[TableauEmptyRule] = -1; }, 0},
      {"second waste", MarkerSecondWaste, -1, [] {}, 2},
  };
  for (const Case& c : cases) {
    // Rules, stock piles and the pass counter are reset before each setup, so a case sees only
    // what its own lambda sets; the "tableau none" case sees empty rules and expects marker 7.
    r.clear();
    t.ctx.StockPiles = {};
    t.ctx.TableState.StockPass() = 0;
    c.setup();
    // A fresh background and a snapshot taken before drawing let the expected picture be built by
    // painting the marker over that same snapshot.
    v->fnPaintBackground(v->bufferSurface(), 0, 0, 0, false);
    const QImage before = v->BackBuffer;
    v->fnDrawEmptyPileMarker(c.kind, 50, 50, v->bufferSurface(), c.pileIndex);
    if (c.marker < 0) {
      EXPECT_EQ(v->BackBuffer, before) << c.name;
      continue;
    }
    // Marker 0 maps to TableauDefaultMarker for a tableau pile and to FoundationDefaultMarker
    // otherwise, which among the 0 cases only the foundation "any rank" case reaches.
    const QImage& m = c.marker > 0 ? v->Images.Markers[static_cast<std::size_t>(c.marker)]
                      : c.kind == MarkerTableau ? v->Images.TableauDefaultMarker
                                                : v->Images.FoundationDefaultMarker;
    ASSERT_FALSE(m.isNull()) << c.name;
    QImage expected = before;
    QPainter(&expected).drawImage(50, 50, m, 0, 0, 71, 96);
    EXPECT_TRUE(sameRect(v->BackBuffer, expected, QRect(50, 50, 71, 96))) << c.name;
  }
}

// The pile is drawn shifted up and left by the edge thickness; for example 52 cards give a
// thickness of 8 and put the top card at (192, 92).
TEST_F(TableViewTest, StockEdgeGrowsWithItsCount) {
  struct Case {
    int cards, thickness;
  } cases[] = {{1, 0}, {2, 1}, {6, 1}, {7, 2}, {52, 8}, {104, 15}};
  for (const Case& c : cases) {
    // Repainting the background each pass clears the previous case's card and edge before the edge
    // columns are counted.
    v->fnPaintBackground(v->bufferSurface(), 0, 0, 0, false);
    placeStock(0, 200, 100);
    // The pile holds three characters per card; the string is sized first and each slot then
    // replaced with the code of card k % 52 + 1, so 104 cards run through the numbers 1 to 52
    // twice.
    t.ctx.StockPiles[0] = std::string(static_cast<std::size_t>(c.cards) * 3, '0');
    for (int k = 0; k < c.cards; ++k) t.ctx.StockPiles[0].replace(static_cast<std::size_t>(k) * 3, 3, fnCardCodeText(k % 52 + 1));
    t.ctx.GameRules[StockFaceDown] = 1;
    v->fnDrawStockAndFoundations(v->bufferSurface());
    EXPECT_EQ(t.ctx.StockPileX[0], 200 - c.thickness) << c.cards;
    EXPECT_EQ(t.ctx.StockPileY[0], 100 - c.thickness) << c.cards;
    EXPECT_TRUE(showsCard(v->BackBuffer, 200 - c.thickness, 100 - c.thickness,
                          v->Images.CardBackBitmap.copy(0, 0, 71, 96)))
        << c.cards;
    // Right of the shifted card, the edge is exactly `thickness` columns wide.
    int edge = 0;
    // Row 150 crosses the card at every thickness; the scan starts just right of the shifted card,
    // x = 263 for 52 cards, stops before 275 and counts the non-green columns.
    for (int x = 200 - c.thickness + 71; x < 200 + 75; ++x)
      if (v->BackBuffer.pixel(x, 150) != green()) ++edge;
    EXPECT_EQ(edge, c.thickness) << c.cards;
  }
}

TEST_F(TableViewTest, InvertingASelectionTwiceGivesTheOriginalBack) {
  // fnBlitBufferScrolled copies the buffer to the window, so both pictures agree before the first
  // invert; the rectangle (120, 80) to (191, 176) is exactly the 71x96 card drawn here.
  v->fnDrawCard(7, 120, 80, false, v->bufferSurface(), -1);
  v->fnBlitBufferScrolled();
  const QImage buffer = v->BackBuffer, window = v->windowPicture();
  v->invertCardRect(120, 80, 191, 176);
  // XOR with 0x00FFFFFF flips the three colour bytes and keeps the top byte, so a second XOR
  // restores every pixel; the window must change in step with the buffer.
  EXPECT_EQ(v->BackBuffer.pixel(150, 120), buffer.pixel(150, 120) ^ 0x00FFFFFFu);
  EXPECT_EQ(v->windowPicture().pixel(150, 120), v->BackBuffer.pixel(150, 120));
  EXPECT_EQ(v->BackBuffer.pixel(120, 80), green());  // corners never show inverted
  v->invertCardRect(120, 80, 191, 176);
  EXPECT_EQ(v->BackBuffer, buffer);
  EXPECT_EQ(v->windowPicture(), window);
}

TEST_F(TableViewTest, SelectionRedrawIsIdempotent) {
  auto& r = t.ctx.GameRules;
  // Tableau cards 4 and 9 add up to the PairingSum of 13, and the foundation line holds the same
  // two codes.
  r[PairingSum] = 13;
  r[NumTableaus] = 2;
  r[TableauFanMode] = 1;
  t.ctx.TableauX[0] = 50;
  t.ctx.TableauY[0] = 50;
  t.ctx.TableauX[1] = 150;
  t.ctx.TableauY[1] = 50;
  t.ctx.TableauPiles[0] = pile({4});
  t.ctx.TableauPiles[1] = pile({9});
  t.ctx.FoundationPiles[0] = "004009";
  v->fnDrawSelection(v->bufferSurface(), false);
  const QImage once = v->BackBuffer;
  const QImage face = v->Images.CardFaceBitmaps[3].convertToFormat(QImage::Format_RGB32);
  // Pixel (80, 90) is offset (30, 40) inside the card at (50, 50), so it must be the inverse of
  // that pixel of card 4's face, CardFaceBitmaps[3].
  EXPECT_EQ(once.pixel(80, 90), face.pixel(30, 40) ^ 0x00FFFFFFu);
  // A second call must leave the buffer as after the first one, not invert the selection back.
  v->fnDrawSelection(v->bufferSurface(), false);
  EXPECT_EQ(v->BackBuffer, once);
}

// A small table: stock and waste, two downward tableau piles, a reserve and
// a foundation.
class TableDrawTest : public DrawFixture {
 protected:
  // By the marker cases above, the empty tableau pile 2 with rule 13 shows Markers[11] and the
  // empty foundation of base 1 shows Markers[10].
  void SetUp() override {
    DrawFixture::SetUp();
    auto& r = t.ctx.GameRules;
    r[HasStock] = 1;
    r[StockFaceDown] = 1;
    r[StockPasses] = -1;
    r[NumTableaus] = 2;
    r[NumReserves] = 1;
    r[NumFoundations] = 1;
    r[TableauFanMode] = 1;
    r[ReserveFanMode] = 1;
    r[FoundationBase] = 1;
    r[TableauEmptyRule] = 13;
    r[TableauEmptyRule + 1] = 13;
    t.ctx.TableState.FanStepUpV() = 20;
    t.ctx.TableState.FanStepDownV() = 6;
    // A stock of three cards at (30, 20) has a one-pixel edge, by the edge counts above, and draws
    // its top card at (29, 19).
    placeStock(0, 30, 20);
    t.ctx.FoundationX[0] = 400;
    t.ctx.FoundationY[0] = 20;
    t.ctx.TableauX[0] = 30;
    t.ctx.TableauY[0] = 150;
    t.ctx.TableauX[1] = 130;
    t.ctx.TableauY[1] = 150;
    t.ctx.ReserveX[0] = 300;
    t.ctx.ReserveY[0] = 150;
    t.ctx.StockPiles[0] = pile({40, 41, 42}, {40, 41, 42});
    t.ctx.TableauPiles[0] = pile({1, 2, 3}, {1});
    t.ctx.ReservePiles[0] = pile({20, 21, 22});
  }
};

TEST_F(TableDrawTest, WholeTableShowsEveryPileAndResetsTheScroll) {
  // The scroll is set to 30 first so that the reset to 0 by a whole redraw can be seen.
  t.ctx.TableState.ScrollY() = 30;
  v->redrawTable();
  EXPECT_EQ(t.ctx.TableState.ScrollY(), 0);
  const QImage& b = v->BackBuffer;
  const auto face = [&](int c) { return v->Images.CardFaceBitmaps[static_cast<std::size_t>(c - 1)]; };
  // Stock of three backs, one pixel thick.
  EXPECT_TRUE(showsCard(b, 29, 19, v->Images.CardBackBitmap));
  // Tableau pile 1: its top card whole, below the pile's place.
  const int y3 = fnCardYInPile(t.ctx, "Fila1", 0, 0, false);
  // fnCardYInPile with these arguments gives the row where card 3, the top card, is found; it must
  // lie below the pile's own row 150.
  EXPECT_TRUE(showsCard(b, 30, y3, face(3)));
  EXPECT_GT(y3, 150);
  // Empty tableau pile 2 and the empty foundation show their markers.
  QImage expected = b;
  QPainter(&expected).drawImage(130, 150, v->Images.Markers[11]);
  // Only the inner 60x80 area, 2 pixels in from the cell's corner, is compared, so the outer edge
  // of the 71x96 cell is left out.
  EXPECT_TRUE(sameRect(b, expected, QRect(132, 152, 60, 80)));
  QPainter(&expected).drawImage(400, 20, v->Images.Markers[10]);
  EXPECT_TRUE(sameRect(b, expected, QRect(402, 22, 60, 80)));
  EXPECT_TRUE(showsCard(b, 300, fnCardYInPile(t.ctx, "Appogg1", 0, 0, false), face(22)));
  EXPECT_EQ(t.ctx.TableState.LowestDrawnY(), fnPileExtent(t.ctx, "Appogg1"));
  // At scroll 0 the window shows exactly the top-left 800x600 of the buffer.
  EXPECT_EQ(v->windowPicture(), b.copy(0, 0, 800, 600));
}

TEST_F(TableDrawTest, ARepairedReserveRedrawsTheReserveAndItsOwnMarker) {
  v->redrawTable();
  // The reserve's top card 22 is removed and the pile repaired from its new and old lines; card 21
  // (CardFaceBitmaps[20]) must show at the new top row, and 90 rows below the old top row, where
  // card 22 was, must be green again.
  const int oldTopY = fnCardYInPile(t.ctx, "Appogg1", 0, 0, false);
  std::string before = t.ctx.ReservePiles[0];
  fnRemoveCardAndRedrawPile(t.ctx, 22, true);  // no engine view: repaint by hand
  v->redrawPileChange(t.ctx.ReservePiles[0], before, 300, "Appogg1");
  const int newTopY = fnCardYInPile(t.ctx, "Appogg1", 0, 0, false);
  EXPECT_TRUE(showsCard(v->BackBuffer, 300, newTopY,
                        v->Images.CardFaceBitmaps[20]));
  EXPECT_EQ(v->BackBuffer.pixel(330, oldTopY + 90), green());  // below the new top: gone
  // Tableau pile 1 is left alone.
  const QImage tableau = v->BackBuffer.copy(30, 150, 71, 200);

  before = t.ctx.ReservePiles[0];
  t.ctx.ReservePiles[0].clear();
  // Emptying the reserve as well makes the repair paint its empty marker, expected as Markers[1]
  // with these rules, while the tableau area copied before stays pixel for pixel the same.
  v->redrawPileChange("", before, 300, "Appogg1");
  QImage expected = v->BackBuffer;
  QPainter(&expected).drawImage(300, 150, v->Images.Markers[1]);
  EXPECT_TRUE(sameRect(v->BackBuffer, expected, QRect(302, 152, 60, 80)));
  EXPECT_EQ(v->BackBuffer.copy(30, 150, 71, 200), tableau);
  EXPECT_EQ(v->windowPicture(), v->BackBuffer.copy(0, 0, 800, 600));
}

// A squared pile (fan 3) shows only its top card: when that card leaves
// (auto-play, a program move), the next card must show in its place.
TEST_F(TableDrawTest, ASquaredPileShowsItsNewTopCard) {
  for (bool reserve : {true, false}) {
    // The reserve pass runs first and leaves its fan mode at 3 for the tableau pass; fnSetFanSteps
    // is called after each change, before the redraw.
    t.ctx.GameRules[reserve ? ReserveFanMode : TableauFanMode] = 3;
    fnSetFanSteps(t.ctx);
    v->redrawTable();
    const std::string name = reserve ? "Appogg1" : "Fila1";
    std::string& line = reserve ? t.ctx.ReservePiles[0] : t.ctx.TableauPiles[0];
    const int x = reserve ? 300 : 30;
    // y is the top card's row before the change; with a squared pile the new top must appear at
    // this same row.
    const int y = fnCardYInPile(t.ctx, name, 0, 0, false);
    const std::string before = line;
    // newTop is read before the cut: index count - 2 is the card just below the top, card 21 for
    // the reserve of 20, 21, 22, and dropping the last three characters removes the top card's
    // code.
    const int newTop = fnPileCardAt(line, fnPileCount(line) - 2);
    line.resize(line.size() - 3);
    v->redrawPileChange(line, before, x, name);
    EXPECT_TRUE(showsCard(v->windowPicture(), x, y,
                          v->Images.CardFaceBitmaps[static_cast<std::size_t>(newTop - 1)]))
        << name;
  }
}

TEST_F(TableDrawTest, ALiftedCardFlownBackIsWholeAgain) {
  EngineServices engine;
  engine.view = v.get();
  // The engine services point at this view, and card animation is on for the lift and the
  // fly-back.
  t.ctx.engineSvc = &engine;
  fnSetStateField(t.ctx, CardsAnimate, "Y");
  v->redrawTable();
  const QImage table = v->BackBuffer;
  const int y3 = fnCardYInPile(t.ctx, "Fila1", 0, 0, false);
  // Picked up: the card leaves the picture while the pile keeps it.
  t.ctx.Main.DragImageHeight = 96;
  // The drag rectangle covers the 71x96 top card at (30, y3).
  fnSetDragRects(t.ctx, 30, y3, 101, y3 + 96);
  fnBuildDragImage(t.ctx);
  fnLiftCardImage(t.ctx, 3, true);
  // The lifted card stays in the pile's line: three cards of three characters still make 9.
  EXPECT_EQ(t.ctx.TableauPiles[0].size(), 9u);
  EXPECT_FALSE(showsCard(v->BackBuffer, 30, y3, v->Images.CardFaceBitmaps[2]));
  // Card 2 (CardFaceBitmaps[1]) must be visible at its own row once card 3 is gone from the
  // picture.
  EXPECT_TRUE(showsCard(v->BackBuffer, 30, fnCardYInPile(t.ctx, "Fila1", 0, 1, false),
                        v->Images.CardFaceBitmaps[1]));
  // Refused and flown back from elsewhere: buffer and window as before.
  t.ctx.Main.DragFrameRect = {400, 300, 471, 396};
  // The card flies back from the frame at (400, 300) to (30, y3); afterwards buffer and window
  // must equal the picture saved before the lift.
  fnFlyCardBack(t.ctx, 3, t.ctx.TableauPiles[0], "Fila1", 30, y3, 0);
  EXPECT_EQ(v->BackBuffer, table);
  EXPECT_EQ(v->windowPicture(), table.copy(0, 0, 800, 600));
}

TEST_F(TableDrawTest, TableauRepairClearsTheRemovedCards) {
  v->redrawTable();
  const std::string before = t.ctx.TableauPiles[0];
  const int y3 = fnCardYInPile(t.ctx, "Fila1", 0, 0, false);
  // Cutting the line to its first three characters leaves only card 1; 90 rows below the old top
  // row must be green again, and the remaining card still shows its back at the pile's row 150.
  t.ctx.TableauPiles[0] = before.substr(0, 3);
  v->redrawPileChange(t.ctx.TableauPiles[0], before, 30, "Fila1");
  EXPECT_EQ(v->BackBuffer.pixel(60, y3 + 90), green());
  EXPECT_TRUE(showsCard(v->BackBuffer, 30, 150, v->Images.CardBackBitmap));
  EXPECT_EQ(v->windowPicture(), v->BackBuffer.copy(0, 0, 800, 600));
}

TEST_F(TableDrawTest, EmptiedStockLosesItsEdgeAndShowsItsMarker) {
  v->redrawTable();
  t.ctx.StockPiles[0].clear();
  // Redrawing only the emptied stock moves it back to x = 30 without its edge; the expected
  // picture clears a 90x120 area from (15, 5), covering the old card and edge at (29, 19), before
  // drawing Markers[8].
  v->drawPileTop("Mazzo", 0);
  EXPECT_EQ(t.ctx.StockPileX[0], 30);
  QImage expected = v->BackBuffer;
  QPainter p(&expected);
  p.fillRect(QRect(15, 5, 90, 120), green());
  p.drawImage(30, 20, v->Images.Markers[8]);  // no redeal possible any more
  p.end();
  EXPECT_TRUE(sameRect(v->BackBuffer, expected, QRect(15, 5, 90, 120)));
}

}  // namespace
}  // namespace pz

namespace pz {
namespace {

// A new deal draws its table over the background just painted, taken from
// the background copy: the picture is the whole redraw's, pixel for pixel,
// also when the scroll bar came or went in between.
TEST_F(TableDrawTest, TableOverAFreshBackgroundEqualsTheWholeRedraw) {
  // Each case paints a background over a buffer filled red, then draws the table onto it; any red
  // left, or any pixel not taken from the background copy, makes the result differ from a full
  // redrawTable.
  struct Case { const char* name; const char* deflt; const char* bitmap; bool scrollBarAfter; };
  const Case cases[] = {{"green", "Y", "0", false},
                        {"faded", "N", "0", false},
                        {"tiled picture", "N", "101", false},
                        {"faded, scroll bar shown since", "N", "0", true}};
  fnSetStateField(t.ctx, FadeBackground, "Y");
  // 32768 is 0x008000, which in the low-red byte order of the colour options is a green of 128.
  fnSetStateField(t.ctx, BackgroundFixedColour, "32768");
  for (const Case& c : cases) {
    fnSetStateField(t.ctx, BackgroundDefault, c.deflt);
    fnSetStateField(t.ctx, BackgroundBitmap, c.bitmap);
    v->ScrollBarVisible = false;
    v->BackBuffer.fill(Qt::red);  // the old table
    v->paintBackground();
    // The scroll bar is hidden while the background is painted and, in the last case, shown only
    // before the table is drawn.
    v->ScrollBarVisible = c.scrollBarAfter;
    v->redrawTableOnBackground();
    const QImage buffer = v->BackBuffer, window = v->windowPicture();
    // The full redraw paints everything anew and serves as the reference for both buffer and
    // window.
    v->redrawTable();
    EXPECT_EQ(buffer, v->BackBuffer) << c.name;
    EXPECT_EQ(window, v->windowPicture()) << c.name;
  }
}

}  // namespace
}  // namespace pz
