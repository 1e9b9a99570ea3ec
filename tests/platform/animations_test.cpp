// Motion over the table: flight steps, the drag image, flights that end on
// their target, the animated deal and the win animation.
#include <QPainter>
#include <functional>

#include "engine/tableau_fill.h"
#include "platform/draw_fixture.h"
#include "tableview/draw/animations.h"
#include "table/geometry.h"

namespace pz {
namespace {

using test::DrawFixture;
using AnimationsTest = DrawFixture;

TEST(FlightStep, FollowsTheDistance) {
  struct Case {
    int d;
    bool quick;
    int step;
  } cases[] = {{100, false, 19}, {300, false, 38}, {1000, false, 60}, {100, true, 5},
               {300, true, 11},  {1000, true, 18}, {2, false, 0},     {3, false, 1},
               {14, true, 0},    {17, true, 1},    {0, false, 0},     {1, false, 0}};
  for (const Case& c : cases) EXPECT_EQ(fnFlightStep(c.d, c.quick), c.step) << c.d << c.quick;
}

// The window outside the drag frame (and its shadow) is the buffer.
bool windowMatchesBufferOutside(const TableView& v, const QRect& keep) {
  const QImage window = v.windowPicture();
  for (int y = 0; y < window.height(); ++y)
    for (int x = 0; x < window.width(); ++x)
      if (!keep.contains(x, y) && window.pixel(x, y) != v.BackBuffer.pixel(x, y)) {
        return false;
      }
  return true;
}

TEST_F(AnimationsTest, FlightsEndExactlyOnTheirTargetAndLeaveNothingBehind) {
  struct Case {
    int fromX, fromY, toX, toY;
    bool quick, landInBuffer;
  } cases[] = {
      {10, 10, 400, 300, false, false},  // long, diagonal
      {400, 300, 395, 290, false, true},  // too short for a step
      {200, 200, 212, 204, true, true},   // a short deal flight
      {-10000, -10000, 100, 100, false, false},  // from off the table
  };
  for (const Case& c : cases) {
    v->fnPaintBackgroundFromOptions(v->bufferSurface());
    v->fnBlitBufferScrolled();
    const QImage bufferBefore = v->BackBuffer;
    fnAnimateCardMove(*v, 7, c.fromX, c.fromY, true, false, c.quick, c.landInBuffer, c.toY, c.toX);
    const QRect target(c.toX, c.toY, 71, 96);
    EXPECT_EQ(t.ctx.Main.DragFrameRect.Left, c.toX);
    EXPECT_EQ(t.ctx.Main.DragFrameRect.Top, c.toY);
    EXPECT_TRUE(showsCard(v->windowPicture(), c.toX, c.toY, v->Images.CardFaceBitmaps[6])) << c.toX;
    EXPECT_TRUE(windowMatchesBufferOutside(*v, target)) << c.toX;
    if (c.landInBuffer)
      EXPECT_TRUE(showsCard(v->BackBuffer, c.toX, c.toY, v->Images.CardFaceBitmaps[6]));
    else
      EXPECT_EQ(v->BackBuffer, bufferBefore);
    EXPECT_EQ(fnGetStateField(t.ctx, CardsShadowed), "Y");
  }
}

TEST_F(AnimationsTest, FlightWaitsMoveSpeedPerStepAndTwiceOnALiftedDrop) {
  struct Case {
    const char* speed;
    bool lift, quick;
    int waited;
  } cases[] = {
      {"10", false, false, 80},  // 300 px in 8 steps of 38
      {"00", false, false, 0},
      {"10", true, false, 100},  // 291 px in 8 steps, then the drop
      {"10", false, true, 0},    // deal flights never wait
  };
  for (const Case& c : cases) {
    fnSetStateField(t.ctx, MoveSpeed, c.speed);
    t.waiter.busyMs = 0;
    fnAnimateCardMove(*v, 3, 0, 100, true, c.lift, c.quick, false, 100, 300);
    EXPECT_EQ(t.waiter.busyMs, c.waited) << c.speed << c.lift << c.quick;
    EXPECT_EQ(t.ctx.Main.DragFrameRect.Left, 300);
  }
}

TEST_F(AnimationsTest, DragImageMovesWithItsShadowAndRepairsWhatItUncovers) {
  const QRect start(100, 100, 71, 96);
  t.ctx.TableState.HeldCard() = 5;
  t.ctx.Main.DragImageHeight = 96;
  fnSetDragRects(t.ctx, start.left(), start.top(), start.left() + 71, start.top() + 96);
  fnComposeDragImage(*v, {5}, 0);
  t.ctx.Main.DragStartX = 100;
  t.ctx.Main.DragStartY = 100;
  EXPECT_FALSE(fnDragCardTo(*v, 100, 100, false, false));

  for (QPoint to : {QPoint(130, 110), QPoint(125, 140), QPoint(60, 60)}) {
    ASSERT_TRUE(fnDragCardTo(*v, to.x(), to.y(), false, false));
    EXPECT_TRUE(showsCard(v->windowPicture(), to.x(), to.y(), v->Images.CardFaceBitmaps[4]));
    // Only the card and its 9-pixel shadow differ from the buffer.
    EXPECT_TRUE(windowMatchesBufferOutside(*v, QRect(to.x(), to.y(), 71 + 9, 96 + 9)));
    EXPECT_NE(v->windowPicture().pixel(to.x() + 71 + 3, to.y() + 60),
              v->BackBuffer.pixel(to.x() + 71 + 3, to.y() + 60));
  }
  // A run taller than one card gets the dotted shadow.
  t.ctx.Main.DragImageHeight = 96 + 40;
  fnComposeDragImage(*v, {5, 6, 7}, 20);
  ASSERT_TRUE(fnDragCardTo(*v, 300, 200, false, false));
  EXPECT_EQ(v->windowPicture().pixel(300 + 71, 200 + 7), qRgb(0, 0, 0));
  EXPECT_NE(v->windowPicture().pixel(300 + 71, 200 + 8), qRgb(0, 0, 0));
  EXPECT_TRUE(windowMatchesBufferOutside(*v, QRect(300, 200, 71 + 9, 136 + 9)));
  fnRedrawDragFrame(*v);
  EXPECT_TRUE(windowMatchesBufferOutside(*v, QRect(300, 200, 71, 136)));
}

// A waiter that plays the user's click after `calls` waits with messages.
class ClickAfter : public IWaiter {
 public:
  ClickAfter(GameContext& ctx, int calls) : ctx_(ctx), left_(calls) {}
  void busyWait(int) override {}
  void waitWithMessages(int) override {
    ++calls;
    if (--left_ <= 0) ctx_.Main.WinAnimationRunning = 0;
  }
  int calls = 0;

 private:
  GameContext& ctx_;
  int left_;
};

TEST_F(AnimationsTest, WinAnimationShowsEveryCardAndStopsOnAClick) {
  ClickAfter click(t.ctx, 1);
  t.ctx.svc.waiter = &click;
  // Scatter: x, y, then the card; the king of spades (52) can appear.
  t.random.values = {135, 148, 51};
  fnWinCardScatter(*v, 1);
  EXPECT_EQ(t.ctx.Main.WinAnimationRunning, 0);
  EXPECT_EQ(click.calls, 1);
  EXPECT_TRUE(showsCard(v->windowPicture(), 100, 100, v->Images.CardFaceBitmaps[51]));
  EXPECT_TRUE(showsCard(v->BackBuffer, 100, 100, v->Images.CardFaceBitmaps[51]));
  EXPECT_TRUE(t.random.values.empty());

  // Falling rows start at the left, below the top edge, and run until the
  // click; stopped cards are all there is.
  ClickAfter later(t.ctx, 3);
  t.ctx.svc.waiter = &later;
  t.random.values = {0, 1, 2};
  fnWinCardScatter(*v, 2);
  EXPECT_EQ(later.calls, 3);
  EXPECT_TRUE(showsCard(v->windowPicture(), -20 + 2 * (71 * 10 / 58), 5, v->Images.CardFaceBitmaps[2]));

  fnSetStateField(t.ctx, WinningAnimation, "N");
  const QImage before = v->windowPicture();
  fnWinCardScatter(*v, 1);
  EXPECT_EQ(v->windowPicture(), before);
}

TEST_F(AnimationsTest, AnimatedDealFliesEveryCardFromTheStockWithTheShuffleLoop) {
  auto& r = t.ctx.GameRules;
  r[HasStock] = 1;
  r[StockFaceDown] = 1;
  r[NumTableaus] = 3;
  r[TableauFanMode] = 1;
  r[TableauEmptyRule] = 13;
  t.ctx.TableState.FanStepUpV() = 20;
  t.ctx.TableState.FanStepDownV() = 6;
  placeStock(0, 30, 20);
  for (int i = 0; i < 3; ++i) {
    t.ctx.TableauX[static_cast<std::size_t>(i)] = static_cast<int16_t>(150 + 100 * i);
    t.ctx.TableauY[static_cast<std::size_t>(i)] = 150;
  }
  t.ctx.StockPiles[0] = pile({40, 41}, {40, 41});
  t.ctx.TableauPiles[0] = pile({1, 2}, {1});
  t.ctx.TableauPiles[1] = pile({3});
  fnSetStateField(t.ctx, SoundsEnabled, "Y");
  fnSetStateField(t.ctx, SoundShuffle, "Y");
  t.dir.write("SOUNDS/Shuffle.wav", "RIFF");

  int frames = 0;
  v->onWindowChanged = [&](const QRect&) { ++frames; };
  v->animateDeal();
  EXPECT_GT(frames, 10);
  EXPECT_TRUE(showsCard(v->BackBuffer, 150, fnCardYInPile(t.ctx, "Fila1", 0, 0, false),
                        v->Images.CardFaceBitmaps[1]));
  EXPECT_TRUE(showsCard(v->BackBuffer, 250, 150, v->Images.CardFaceBitmaps[2]));
  // The face-down card peeks out above the face-up one.
  const QImage back = v->Images.CardBackBitmap.convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(v->BackBuffer.copy(155, 151, 60, 4), back.copy(5, 1, 60, 4));
  QImage expected = v->BackBuffer;
  QPainter(&expected).drawImage(350, 150, v->Images.TableauDefaultMarker);
  EXPECT_EQ(v->BackBuffer.copy(352, 152, 60, 80), expected.copy(352, 152, 60, 80));
  EXPECT_EQ(v->windowPicture(), v->BackBuffer.copy(0, 0, 800, 600));
  ASSERT_EQ(t.sound.played.size(), 1u);
  EXPECT_EQ(t.sound.played[0].mode, ISound::Mode::Loop);
  EXPECT_EQ(t.sound.stops, 1);
}

// The window holds a picture of its own only while it shows what the buffer
// does not; once it shows the buffer again the picture is given back.
TEST_F(AnimationsTest, TheWindowKeepsAPictureOfItsOwnOnlyWhileItDiffersFromTheBuffer) {
  IWaiter* const waiter = t.ctx.svc.waiter;
  ClickAfter click(t.ctx, 1);
  t.ctx.svc.waiter = &click;
  struct Case {
    const char* name;
    std::function<void()> draw, end;
    bool ownWhileShown;
  } cases[] = {
      {"a peeked card", [&] { v->drawFloatingCard(5, 200, 150); },
       [&] { v->eraseFloatingCard(200, 150); }, true},
      {"the pressed stock", [&] { v->drawStockImage(30, 20, true); },
       [&] { v->drawStockImage(30, 20, false); }, true},
      {"a flight landing in the buffer",
       [&] { fnAnimateCardMove(*v, 7, 10, 10, true, false, false, true, 300, 400); }, [] {},
       false},
      {"the win cards",
       [&] {
         t.random.values = {135, 148, 51};
         fnWinCardScatter(*v, 1);
       },
       [] {}, false},
  };
  for (const Case& c : cases) {
    v->fnBlitBufferScrolled();
    ASSERT_FALSE(v->windowHasOwnPicture()) << c.name;
    c.draw();
    EXPECT_EQ(v->windowHasOwnPicture(), c.ownWhileShown) << c.name;
    c.end();
    EXPECT_FALSE(v->windowHasOwnPicture()) << c.name;
    EXPECT_EQ(v->windowPicture(), v->BackBuffer.copy(0, 0, 800, 600)) << c.name;
  }
  t.ctx.svc.waiter = waiter;
}

}  // namespace
}  // namespace pz
