#include "shell/bitmap_animated.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <vector>

namespace pz {
namespace {

TEST(AnimationFrames, SetFrameWrapsAndReportsChanges) {
  struct Case {
    int count, from, value, shown;
    bool changed;
  };
  const Case cases[] = {
      {4, 0, -1, 3, true},  {4, 2, -7, 3, true},  {4, 1, 4, 0, true},
      {4, 0, 6, 2, true},   {4, 2, 2, 2, false},  {1, 0, 5, 0, false},
      {0, 0, 3, 0, false},  {-3, 0, -1, 0, false},  // no frames at all counts as one
  };
  for (const Case& c : cases) {
    TAnimationFrames f;
    f.setFrameCount(c.count);
    f.frame = c.from;
    EXPECT_EQ(f.setFrame(c.value), c.changed) << c.count << " " << c.value;
    EXPECT_EQ(f.frame, c.shown) << c.count << " " << c.value;
  }
}

// The frames a control shows from `start`, one per tick, until it stops or
// `ticks` ran out; also whether it still plays.
struct Played {
  std::vector<int> frames;
  bool playing;
  bool timer;
};

Played runControl(int count, int start, bool reverse, bool loop, int ticks) {
  C_TBitmapAnimated c;
  c.setFrameCount(count);
  c.setFrame(start);
  c.setReverse(reverse);
  c.setLoop(loop);
  c.setInterval(100);
  c.setPlay(true);
  Played r;
  for (int i = 0; i < ticks && c.play(); ++i) {
    c.tick();
    r.frames.push_back(c.frame());
  }
  r.playing = c.play();
  r.timer = c.hasTimer();
  return r;
}

TEST(BitmapAnimated, StepsForwardAndBackwardWithAndWithoutLoop) {
  // Forward without loop stops on the last frame and frees its timer.
  Played fwd = runControl(4, 0, false, false, 10);
  EXPECT_EQ(fwd.frames, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(fwd.playing);
  EXPECT_FALSE(fwd.timer);

  // Backward without loop stops on frame 0, wrapping from 0 to the last.
  Played back = runControl(4, 0, true, false, 10);
  EXPECT_EQ(back.frames, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_FALSE(back.playing);

  // Looping runs on past either end.
  Played loopFwd = runControl(3, 0, false, true, 5);
  EXPECT_EQ(loopFwd.frames, (std::vector<int>{1, 2, 0, 1, 2}));
  EXPECT_TRUE(loopFwd.playing);
  EXPECT_TRUE(loopFwd.timer);
  Played loopBack = runControl(3, 1, true, true, 4);
  EXPECT_EQ(loopBack.frames, (std::vector<int>{0, 2, 1, 0}));

  // A single frame without loop ends at the first tick.
  Played single = runControl(1, 0, false, false, 3);
  EXPECT_EQ(single.frames, (std::vector<int>{0}));
  EXPECT_FALSE(single.playing);
}

TEST(BitmapAnimated, TimerOnlyWhilePlayingWithAnInterval) {
  C_TBitmapAnimated c;
  EXPECT_EQ(c.width(), 30);
  EXPECT_EQ(c.height(), 30);
  EXPECT_TRUE(c.loop());
  EXPECT_EQ(c.frameCount(), 1);
  c.setFrameCount(5);
  c.setPlay(true);  // interval 0
  EXPECT_FALSE(c.hasTimer());
  c.setInterval(50);
  EXPECT_TRUE(c.hasTimer());
  c.setInterval(0);
  EXPECT_FALSE(c.hasTimer());
  EXPECT_EQ(c.frame(), 0);
  c.setInterval(20);
  c.setPlay(false);
  EXPECT_FALSE(c.hasTimer());

  QSignalSpy spy(&c, &C_TBitmapAnimated::frameChanged);
  c.setFrame(2);
  c.setFrame(2);
  c.setFrame(-1);
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(1).at(0).toInt(), 4);
}

TEST(BitmapAnimated, PaintsTheFrameOfItsStrip) {
  // Three 4x2 frames: red, green, then blue with a silver corner.
  QImage strip(12, 2, QImage::Format_RGB32);
  strip.fill(Qt::red);
  QPainter(&strip).fillRect(4, 0, 4, 2, Qt::green);
  QPainter(&strip).fillRect(8, 0, 4, 2, Qt::blue);
  strip.setPixelColor(8, 0, QColor(192, 192, 192));

  C_TBitmapAnimated c;
  c.setBitmap(QPixmap());
  EXPECT_EQ(c.height(), 30);
  c.setFixedWidth(4);
  c.setBitmap(QPixmap::fromImage(strip));
  EXPECT_EQ(c.height(), 2);
  EXPECT_EQ(c.width(), 4);
  QPalette pal = c.palette();
  pal.setColor(QPalette::Window, QColor(10, 20, 30));
  c.setPalette(pal);
  c.setFrameCount(5);  // more frames than the strip holds

  auto pixel = [&](int frame, int x) {
    c.setFrame(frame);
    return c.grab().toImage().pixelColor(x, 0);
  };
  EXPECT_EQ(pixel(1, 1), QColor(Qt::green));
  EXPECT_EQ(pixel(2, 0), QColor(192, 192, 192));
  c.setTransparentColor(QColor(192, 192, 192));
  EXPECT_EQ(pixel(2, 0), QColor(10, 20, 30));
  EXPECT_EQ(pixel(2, 1), QColor(Qt::blue));
  EXPECT_EQ(pixel(4, 1), QColor(10, 20, 30));  // past the strip: no picture

  C_TBitmapAnimated empty;
  EXPECT_EQ(empty.grab().toImage().pixelColor(3, 3), QColor(Qt::white));
}

}  // namespace
}  // namespace pz
