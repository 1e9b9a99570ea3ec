// Loading the card pictures for a size, face set and back.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "foundation/cards.h"
#include "foundation/rules_words.h"
#include "foundation/state_record.h"
#include "platform/resources_qt.h"
#include "support/test_support.h"
#include "table/table_state.h"
#include "tableview/draw/card_images.h"

namespace fs = std::filesystem;

namespace pz {
namespace {

const fs::path ProgramDir = PZ_PROGRAM_DIR;

class CardImagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    module_ = new ResourceModule;
    ASSERT_TRUE(module_->load(ProgramDir / "QEN.RGF"));
  }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  void SetUp() override {
    fs::create_directories(t.dir.path() / "Images");
    for (const char* back : {"DB011", "DM006", "DL006"})
      fs::copy_file(ProgramDir / "Images" / (std::string(back) + ".bmp"),
                    t.dir.path() / "Images" / (std::string(back) + ".bmp"));
    fnFillCardList(t.ctx);
  }
  void use(const char* size, const char* deck, const char* back, int w, int h) {
    fnSetStateField(t.ctx, CardSize, size);
    fnSetStateField(t.ctx, CardDeck, deck);
    fnSetStateField(t.ctx, CardBack, back);
    t.ctx.CardWidth = w;
    t.ctx.CardHeight = h;
  }
  test::TestContext t;
  CardImages images;
  static ResourceModule* module_;
};
ResourceModule* CardImagesTest::module_ = nullptr;

bool sameImage(const QImage& a, const QImage& b) {
  return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

TEST_F(CardImagesTest, FacesAreCutFromTheirSuitSheetsRowByRow) {
  use("B", "002", "011", 71, 96);
  fnLoadCardImages(t.ctx, images);
  const char suits[] = {'H', 'D', 'C', 'S'};
  for (int s = 0; s < 4; ++s) {
    const QImage sheet = fnLoadResBitmap(fnSuitSheetName("B", "002", suits[s]));
    ASSERT_FALSE(sheet.isNull());
    for (int k = 0; k < 13; ++k) {
      // Row 0 Ace-5, row 1 6-10, row 2 Jack, Queen, King.
      const QImage cell = sheet.copy((k % 5) * 71, (k / 5) * 96, 71, 96);
      EXPECT_TRUE(sameImage(images.CardFaceBitmaps[static_cast<size_t>(13 * s + k)], cell))
          << suits[s] << k + 1;
    }
  }
  EXPECT_FALSE(sameImage(images.CardFaceBitmaps[0], images.CardFaceBitmaps[13]));
  // The second deck draws with the first deck's faces.
  EXPECT_EQ(&fnCardFace(images, 53), &fnCardFace(images, 1));
  EXPECT_EQ(&fnCardFace(images, 104), &fnCardFace(images, 52));
  EXPECT_TRUE(fnCardFace(images, 0).isNull());
  EXPECT_TRUE(fnCardFace(images, 105).isNull());
}

TEST_F(CardImagesTest, EverySizeLoadsMarkersBackAndTransparentStrips) {
  struct Case {
    const char *size, *back;
    int w, h;
  } cases[] = {{"B", "011", 71, 96}, {"M", "006", 59, 80}, {"L", "006", 25, 32}};
  for (const Case& c : cases) {
    use(c.size, "003", c.back, c.w, c.h);
    images = CardImages{};
    fnLoadCardImages(t.ctx, images);
    const QSize card(c.w, c.h);
    for (const QImage& f : images.CardFaceBitmaps) EXPECT_EQ(f.size(), card) << c.size;
    EXPECT_EQ(images.CardBackBitmap.size(), card) << c.size;
    for (int m = 1; m <= MarkerCount; ++m) {
      if (m == 21) {
        EXPECT_TRUE(images.Markers[21].isNull()) << "loaded when drawn";
      } else {
        EXPECT_EQ(images.Markers[m].size(), card) << c.size << m;
      }
    }
    EXPECT_EQ(images.TableauDefaultMarker.size(), card);
    EXPECT_TRUE(sameImage(images.TableauDefaultMarker, images.FoundationDefaultMarker));
    // White of the shadow and blue of the stack edges are transparent now;
    // the drawn parts stay opaque.
    const struct {
      const QImage* strip;
      QRgb key;
    } strips[] = {{&images.ShadowRight, 0xFFFFFF}, {&images.ShadowBottom, 0xFFFFFF},
                  {&images.BorderRight, 0x0000FF}, {&images.BorderBottom, 0x0000FF}};
    for (const auto& s : strips) {
      ASSERT_TRUE(s.strip->hasAlphaChannel()) << c.size;
      int clear = 0, solid = 0, keyLeft = 0;
      for (int y = 0; y < s.strip->height(); ++y)
        for (int x = 0; x < s.strip->width(); ++x) {
          const QRgb p = s.strip->pixel(x, y);
          clear += qAlpha(p) == 0;
          solid += qAlpha(p) == 255;
          keyLeft += qAlpha(p) == 255 && (p & 0xFFFFFF) == s.key;
        }
      EXPECT_GT(clear, 0) << c.size;
      EXPECT_GT(solid, 0) << c.size;
      EXPECT_EQ(keyLeft, 0) << c.size;
    }
  }
}

TEST_F(CardImagesTest, NothingLoadsBeforeTheCardListIsFilled) {
  use("B", "001", "011", 71, 96);
  t.ctx.CardList.fill(std::string());
  fnLoadCardImages(t.ctx, images);
  EXPECT_TRUE(images.CardBackBitmap.isNull());
  EXPECT_TRUE(images.CardFaceBitmaps[0].isNull());
  EXPECT_TRUE(images.Markers[4].isNull());
}

TEST_F(CardImagesTest, MissingSheetGivesBlankFacesAndMissingBackStops) {
  use("B", "009", "011", 71, 96);
  fnLoadCardImages(t.ctx, images);
  for (const QImage& f : images.CardFaceBitmaps) {
    ASSERT_EQ(f.size(), QSize(71, 96));
    EXPECT_EQ(f.pixel(35, 48) & 0xFFFFFF, 0xFFFFFFu);
  }
  use("B", "001", "099", 71, 96);
  EXPECT_THROW(fnLoadCardImages(t.ctx, images), FatalError);
}

// Sizes M and L exist in face set 003 only; another set asked for with
// them shows set 003 rather than blank cards.
TEST_F(CardImagesTest, SmallerSizesFallBackToTheirOnlyFaceSet) {
  for (const char* size : {"M", "L"}) {
    const int w = size[0] == 'M' ? 59 : 25, h = size[0] == 'M' ? 80 : 32;
    use(size, "003", "006", w, h);
    CardImages own;
    fnLoadCardImages(t.ctx, own);
    use(size, "001", "006", w, h);
    images = CardImages{};
    fnLoadCardImages(t.ctx, images);
    for (int k : {0, 25, 51})
      EXPECT_TRUE(sameImage(images.CardFaceBitmaps[static_cast<size_t>(k)],
                            own.CardFaceBitmaps[static_cast<size_t>(k)]))
          << size << k;
  }
}

// Pixels where two pictures of one size differ plainly.
int differingPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      n += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                     std::abs(qBlue(p) - qBlue(q))}) > 64;
    }
  return n;
}

// A card covered in a pile fanned down shows the top of its face, as deep
// as the pile's step for a face-up card; in a pile fanned across, its left
// edge, as wide as that step. There, in its corner, every card set tells
// the suit as well as the rank, at one and at two device pixels per pixel,
// and the symbols end before the card that covers the strip.
// (Size L fans by 3 pixels, too little for any index.)
TEST_F(CardImagesTest, CoveredCardsShowRankAndSuitInTheStripOfAFan) {
  struct Case {
    const char *size, *deck, *back;
    int w, h;
  } cases[] = {{"B", "001", "011", 71, 96}, {"B", "002", "011", 71, 96}, {"B", "003", "011", 71, 96},
               {"B", "004", "011", 71, 96}, {"B", "005", "011", 71, 96}, {"M", "003", "006", 59, 80}};
  // Card codes whose strips must differ: the two suits of a colour at an
  // Ace, a number and a King, then two ranks of a suit. An Ace or a three
  // differs from its twin by the index alone, so the two are alike where
  // the strip ends.
  const struct {
    int a, b;
    bool indexAlone;
  } pairs[] = {{1, 14, true},   {3, 16, true},   {13, 26, false}, {27, 40, true},
               {29, 42, true},  {39, 52, false}, {3, 4, false}};
  for (const Case& c : cases)
    for (bool across : {false, true})
      for (int ratio : {1, 2}) {
        use(c.size, c.deck, c.back, c.w, c.h);
        t.ctx.GameRules[TableauFanMode] = across ? 2 : 1;
        fnSetFanSteps(t.ctx);
        images = CardImages{};
        images.Ratio = ratio;
        fnLoadCardImages(t.ctx, images);
        // The strip's corner, away from the pips in the middle of the card,
        // and its last row (or column) of pixels.
        const int step = (across ? t.ctx.TableState.FanStepUpH() : t.ctx.TableState.FanStepUpV()) * ratio;
        const QRect corner = across ? QRect(0, 0, step, c.h / 3 * ratio)
                                    : QRect(0, 0, c.w / 3 * ratio, step);
        const QRect edge = across ? QRect(step - ratio, 0, ratio, corner.height())
                                  : QRect(0, step - ratio, corner.width(), ratio);
        for (const auto& p : pairs) {
          SCOPED_TRACE(std::string(c.size) + c.deck + (across ? " across" : " down") + " x" +
                       std::to_string(ratio) + ": cards " + std::to_string(p.a) + " and " +
                       std::to_string(p.b));
          const QImage &a = images.CardFaceBitmaps[p.a - 1], &b = images.CardFaceBitmaps[p.b - 1];
          EXPECT_GE(differingPixels(a.copy(corner), b.copy(corner)), 4 * ratio * ratio);
          if (p.indexAlone) {
            EXPECT_EQ(differingPixels(a.copy(edge), b.copy(edge)), 0);
          }
        }
      }
}

TEST_F(CardImagesTest, ExistingBacksAreTheNumberedFilesOfAnyCase) {
  for (const char* f : {"db003.BMP", "DB002.bmp", "DB0x1.bmp", "DB07.bmp", "B101.bmp"})
    t.dir.write(std::string("Images/") + f, "x");
  EXPECT_EQ(fnExistingCardBacks(t.ctx), (std::vector<int>{2, 3, 11}));
}

}  // namespace
}  // namespace pz
