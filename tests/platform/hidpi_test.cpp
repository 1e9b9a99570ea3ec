// The table on a high-density screen: images at twice the pixels, every
// position still in logical pixels, cards from their large pictures.
#include "engine/piles.h"
#include "platform/draw_fixture.h"
#include "tableview/draw/animations.h"

namespace pz {
namespace {

using test::DrawFixture;

class HiDpiTest : public DrawFixture {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    ASSERT_TRUE(v->setDevicePixelRatio(2));
    v->fnPaintBackgroundFromOptions(v->bufferSurface());
    v->fnBlitBufferScrolled();
  }
  // Every device pixel of the logical pixel p.
  static std::vector<QRgb> block(const QImage& img, QPoint p) {
    std::vector<QRgb> out;
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) out.push_back(img.pixel(2 * p.x() + dx, 2 * p.y() + dy));
    return out;
  }
  // The device pixels of the card rectangle at logical (x, y) match the
  // face's device pixels, away from the rounded corners.
  static bool showsFace(const QImage& img, int x, int y, const QImage& face) {
    const QImage f = face.convertToFormat(QImage::Format_RGB32);
    for (int yy = 6; yy < f.height() - 6; ++yy)
      for (int xx = 6; xx < f.width() - 6; ++xx)
        if (img.pixel(2 * x + xx, 2 * y + yy) != f.pixel(xx, yy)) return false;
    return true;
  }
};

TEST_F(HiDpiTest, ImagesHoldTwiceThePixelsAtTheirLogicalSize) {
  EXPECT_EQ(logicalSize(v->windowPicture()), QSize(800, 600));
  EXPECT_EQ(v->windowPicture().size(), QSize(1600, 1200));
  EXPECT_EQ(v->BackBuffer.devicePixelRatio(), 2.0);
  EXPECT_EQ(v->BackgroundCopy.devicePixelRatio(), 2.0);
  EXPECT_EQ(v->BackgroundCopy.height(), v->BackBuffer.height());
  const QImage& face = v->Images.CardFaceBitmaps[0];
  EXPECT_EQ(face.size(), QSize(142, 192));
  EXPECT_EQ(face.devicePixelRatio(), 2.0);
  EXPECT_EQ(v->Images.Markers[4].size(), QSize(142, 192));
  EXPECT_EQ(v->Images.CardBackBitmap.size(), QSize(142, 192));
  // A fraction rounds up; the same ratio again changes nothing; back to 1
  // gives the ordinary pictures.
  EXPECT_FALSE(v->setDevicePixelRatio(1.5));
  EXPECT_FALSE(v->setDevicePixelRatio(2.0));
  EXPECT_TRUE(v->setDevicePixelRatio(1.0));
  EXPECT_EQ(v->windowPicture().size(), QSize(800, 600));
  EXPECT_EQ(v->Images.CardFaceBitmaps[0].size(), QSize(71, 96));
}

TEST_F(HiDpiTest, CardFacesComeFromTheLargePicturesAndAreSharperThanEnlarged) {
  Surface buf = v->bufferSurface();
  v->fnDrawCard(12, 100, 100, false, buf, -1);
  // The queen of hearts is cell (1, 2) of the large hearts sheet.
  const QImage sheet = fnLoadResBitmap("CB001H@2x");
  ASSERT_EQ(sheet.size(), QSize(5 * 142, 3 * 192));
  EXPECT_TRUE(showsFace(v->BackBuffer, 100, 100, sheet.copy(1 * 142, 2 * 192, 142, 192)));

  // The ordinary face enlarged pixel for pixel holds only uniform 2 x 2
  // blocks; the drawn card has detail inside the blocks.
  int detailed = 0;
  for (int y = 100; y < 196; ++y)
    for (int x = 100; x < 171; ++x) {
      const auto b = block(v->BackBuffer, QPoint(x, y));
      if (std::any_of(b.begin(), b.end(), [&](QRgb c) { return c != b[0]; })) ++detailed;
    }
  EXPECT_GT(detailed, 300);
}

TEST_F(HiDpiTest, CornerBlocksComeFromTheBackgroundOrTheCardBelow) {
  Surface buf = v->bufferSurface();
  const QRect r(101, 99, 71, 96);
  v->fnDrawCard(1, r.x(), r.y(), false, buf, -1);
  for (const QPoint& p : TableView::cornerPixels(r, true, true))
    for (QRgb c : block(v->BackBuffer, p)) EXPECT_EQ(c, green()) << p.x() << "," << p.y();
  EXPECT_TRUE(showsFace(v->BackBuffer, r.x(), r.y(), v->Images.CardFaceBitmaps[0]));

  // Over another card: the top corners show it, the bottom-right ones grey.
  v->fnDrawCard(13, 101, 300, false, buf, -1);
  const QImage before = v->BackBuffer;
  const QRect r2(101, 311, 71, 96);
  v->fnDrawCard(2, r2.x(), r2.y(), true, buf, -1);
  const auto pts = TableView::cornerPixels(r2, true, true);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(block(v->BackBuffer, pts[i]), block(before, pts[i]));
  for (std::size_t i = 9; i < 12; ++i)
    for (QRgb c : block(v->BackBuffer, pts[i])) EXPECT_EQ(c, qRgb(192, 192, 192));
}

TEST_F(HiDpiTest, InvertedSelectionInvertedTwiceIsTheOriginalAndCoversTheWholeCard) {
  v->fnDrawCard(5, 200, 150, false, v->bufferSurface(), -1);
  v->fnBlitBufferScrolled();
  const QImage buffer = v->BackBuffer, window = v->windowPicture();
  v->invertCardRect(200, 150, 271, 246);
  // The last device row and column of the card are inverted as well.
  for (const QPoint d : {QPoint(2 * 200 + 10, 2 * 246 - 1), QPoint(2 * 271 - 1, 2 * 150 + 10),
                         QPoint(2 * 235, 2 * 200 + 1)}) {
    EXPECT_EQ(v->BackBuffer.pixel(d) & 0xFFFFFF, ~buffer.pixel(d) & 0xFFFFFF) << d.x() << "," << d.y();
    EXPECT_EQ(v->windowPicture().pixel(d), v->BackBuffer.pixel(d));
  }
  // Nothing beside the card changes.
  EXPECT_EQ(v->BackBuffer.pixel(2 * 271, 2 * 200), buffer.pixel(2 * 271, 2 * 200));
  v->invertCardRect(200, 150, 271, 246);
  EXPECT_EQ(v->BackBuffer, buffer);
  EXPECT_EQ(v->windowPicture(), window);
}

TEST_F(HiDpiTest, FlightsEndExactlyOnTheirTarget) {
  for (const QRect& c : {QRect(10, 10, 401, 303), QRect(300, 300, 309, 306)}) {
    v->fnPaintBackgroundFromOptions(v->bufferSurface());
    v->fnBlitBufferScrolled();
    fnAnimateCardMove(*v, 7, c.x(), c.y(), true, false, false, true, c.height(), c.width());
    EXPECT_EQ(t.ctx.Main.DragFrameRect.Left, c.width());
    EXPECT_EQ(t.ctx.Main.DragFrameRect.Top, c.height());
    EXPECT_TRUE(showsFace(v->windowPicture(), c.width(), c.height(), v->Images.CardFaceBitmaps[6]));
    EXPECT_TRUE(showsFace(v->BackBuffer, c.width(), c.height(), v->Images.CardFaceBitmaps[6]));
    // Nothing of the flight is left: the window is the buffer everywhere.
    EXPECT_EQ(v->windowPicture(), v->BackBuffer.copy(0, 0, 1600, 1200));
  }
}

TEST_F(HiDpiTest, StockEdgesAndDragShadowMatchTheOrdinaryTableEnlarged) {
  // The same drawing at ratio 1 and at ratio 2: strips and background copies
  // land on the same logical pixels, each a uniform block.
  auto draw = [&] {
    placeStock(0, 300, 200);
    t.ctx.StockPiles[0] = pile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                19, 20, 21, 22});
    v->fnPaintBackgroundFromOptions(v->bufferSurface());
    v->fnDrawStockStack(v->bufferSurface(), false, 0, false, true,
                        static_cast<int>(t.ctx.StockPiles[0].size()));
    v->fnDrawDragMarks(v->bufferSurface(), QRect(500, 100, 71, 96));
    v->fnDrawDitherShadow(v->bufferSurface(), QRect(100, 300, 71, 96));
  };
  draw();
  const QImage large = v->BackBuffer;
  ASSERT_TRUE(v->setDevicePixelRatio(1));
  draw();
  int differing = 0;
  for (const QRect& area : {QRect(280, 180, 100, 130), QRect(490, 95, 100, 120),
                            QRect(95, 295, 90, 115)})
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        for (QRgb c : block(large, QPoint(x, y)))
          if (c != v->BackBuffer.pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace pz
