// A table view on an off-screen window of 800 x 600, with the real card
// pictures of size "B", the default green background and every pile off the
// table until a test places it.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>

#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "platform/resources_qt.h"
#include "support/test_support.h"
#include "tableview/draw/table_view.h"
#include "table/table_state.h"

namespace pz::test {

// The pictures the table draws with (deck 1, back 11, the demo tile and one
// background) copied into a program directory.
inline void copyTablePictures(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "Images");
  for (const char* name : {"DB011", "Y001", "B101"})
    fs::copy_file(fs::path(PZ_PROGRAM_DIR) / "Images" / (std::string(name) + ".bmp"),
                  dir / "Images" / (std::string(name) + ".bmp"));
}

// Big cards of deck 1, the default green, shadows on, flights without delay.
inline void setTableAppearance(GameContext& c) {
  fnSetStateField(c, CardSize, "B");
  fnSetStateField(c, CardDeck, "001");
  fnSetStateField(c, CardBack, "011");
  fnSetStateField(c, BackgroundDefault, "Y");
  fnSetStateField(c, CardsShadowed, "Y");
  fnSetStateField(c, MoveSpeed, "00");
  fnSetStateField(c, WinningAnimation, "Y");
  c.CardWidth = 71;
  c.CardHeight = 96;
  c.Main.ShadowOffset = 9;
}

// The resource module (QEN.RGF) of the build, loaded once per suite.
class TableResources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    module_ = new ResourceModule;
    ASSERT_TRUE(module_->load(std::filesystem::path(PZ_PROGRAM_DIR) / "QEN.RGF"));
  }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  static inline ResourceModule* module_ = nullptr;
};

class DrawFixture : public TableResources {
 protected:
  void SetUp() override {
    copyTablePictures(t.dir.path());
    GameContext& c = t.ctx;
    fnFillCardList(c);
    setTableAppearance(c);
    c.Main.GameInProgress = 1;
    fnResetPilePositions(c);
    v = std::make_unique<TableView>(c);
    v->loadCardImages();
    v->resizeWindow(800, 600);
    v->fnPaintBackgroundFromOptions(v->bufferSurface());
    v->fnBlitBufferScrolled();
  }

  void placeStock(int p, int x, int y) {
    const auto i = static_cast<std::size_t>(p);
    t.ctx.StockPileX[i] = t.ctx.StockDrawX[i] = static_cast<int16_t>(x);
    t.ctx.StockPileY[i] = t.ctx.StockBaseY[i] = t.ctx.StockDrawY[i] = static_cast<int16_t>(y);
  }
  // Cards given as codes, bottom first; all face up unless listed in `down`.
  std::string pile(std::initializer_list<int> cards, std::initializer_list<int> down = {}) {
    std::string line;
    for (int c : cards) {
      line += fnCardCodeText(c);
      fnSetCardFaceFlag(t.ctx.CardList, c, "1");
    }
    for (int c : down) fnSetCardFaceFlag(t.ctx.CardList, c, "0");
    return line;
  }

  QRgb green() const { return qRgb(0, 0x60, 0); }
  // The face (or any card-sized picture) as it lands on the table: compared
  // away from the rounded corners.
  static bool showsCard(const QImage& img, int x, int y, const QImage& face) {
    const QImage f = face.convertToFormat(QImage::Format_RGB32);
    for (int yy = 2; yy < f.height() - 2; yy += 3)
      for (int xx = 2; xx < f.width() - 2; xx += 3)
        if (!img.valid(x + xx, y + yy) || img.pixel(x + xx, y + yy) != f.pixel(xx, yy)) return false;
    return true;
  }
  static bool sameRect(const QImage& a, const QImage& b, const QRect& r) {
    return a.copy(r) == b.copy(r);
  }

  TestContext t;
  std::unique_ptr<TableView> v;
};

}  // namespace pz::test
