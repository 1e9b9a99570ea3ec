#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "platform/colors.h"
#include "platform/drawing_utils.h"

namespace pz {

namespace {
QImage blank(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(10, 20, 30));
  return img;
}
}  // namespace

TEST(Colors, StoredValuesAreBlueGreenRed) {
  EXPECT_EQ(colorFromWin(32768), QColor(0, 128, 0));
  EXPECT_EQ(colorFromWin(0x000000FF), QColor(255, 0, 0));
  EXPECT_EQ(colorFromWin(0x00FF0000), QColor(0, 0, 255));
  EXPECT_EQ(colorFromWin(0x00123456), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(colorFromWin(0), QColor(0, 0, 0));
  const QPalette pal = QGuiApplication::palette();
  EXPECT_EQ(colorFromWin(-2147483633), pal.color(QPalette::Active, QPalette::Button));
  EXPECT_EQ(colorFromWin(static_cast<int32_t>(0x80000005u)), pal.color(QPalette::Active, QPalette::Base));
  EXPECT_EQ(colorFromWin(static_cast<int32_t>(0x80000008u)), pal.color(QPalette::Active, QPalette::Text));
  EXPECT_TRUE(colorFromWin(static_cast<int32_t>(0x800000FFu)).isValid());  // unknown: no failure
}

TEST(Gradient, BandsRiseFromTheBottomAndTruncateTowardZero) {
  // Full 256-row gradient, black at the bottom toward white at the top.
  QImage img = blank(8, 258);
  fnDrawGradient(img, QRect(0, 1, 8, 256), 0x00FFFFFF, 0);
  EXPECT_EQ(img.pixelColor(3, 256), QColor(0, 0, 0));        // band 0
  EXPECT_EQ(img.pixelColor(3, 255), QColor(0, 0, 0));        // band 1: 255/256 = 0
  EXPECT_EQ(img.pixelColor(3, 254), QColor(1, 1, 1));        // band 2
  EXPECT_EQ(img.pixelColor(3, 1), QColor(254, 254, 254));    // band 255 at the top edge
  EXPECT_EQ(img.pixelColor(3, 0), QColor(10, 20, 30));       // outside untouched
  EXPECT_EQ(img.pixelColor(3, 257), QColor(10, 20, 30));

  // Falling red: -255/256 truncates to 0, -510/256 to -1 (not -2).
  QImage down = blank(4, 256);
  fnDrawGradient(down, QRect(0, 0, 4, 256), 0, 0x000000FF);
  EXPECT_EQ(down.pixelColor(0, 255).red(), 255);  // band 0
  EXPECT_EQ(down.pixelColor(0, 254).red(), 255);  // band 1
  EXPECT_EQ(down.pixelColor(0, 253).red(), 254);  // band 2
  EXPECT_EQ(down.pixelColor(0, 0).red(), 1);      // band 255: 255 - 65025/256
}

TEST(Gradient, ShortRectanglesSkipEmptyBandsAndSystemTargets) {
  QImage img = blank(6, 100);
  fnDrawGradient(img, QRect(1, 0, 4, 100), 0x00FFFFFF, 0);
  EXPECT_EQ(img.pixelColor(2, 99), QColor(1, 1, 1));  // bands 0 and 1 have no rows
  EXPECT_EQ(img.pixelColor(2, 0), QColor(254, 254, 254));
  EXPECT_EQ(img.pixelColor(0, 50), QColor(10, 20, 30));  // left of the rectangle
  EXPECT_EQ(img.pixelColor(5, 50), QColor(10, 20, 30));  // right of it

  // A system colour as target is turned into its RGB value first.
  const QColor face = colorFromWin(-2147483633);
  QImage sys = blank(2, 256);
  fnDrawGradient(sys, QRect(0, 0, 2, 256), -2147483633, 0);
  EXPECT_EQ(sys.pixelColor(0, 0), QColor(255 * face.red() / 256, 255 * face.green() / 256,
                                         255 * face.blue() / 256));

  QImage empty = blank(2, 2);
  fnDrawGradient(empty, QRect(0, 0, 2, 0), 0x00FFFFFF, 0);  // nothing to fill
  EXPECT_EQ(empty.pixelColor(0, 0), QColor(10, 20, 30));
}

}  // namespace pz
