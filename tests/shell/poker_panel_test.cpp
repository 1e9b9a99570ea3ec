// Poker Square's score panel in the main window, on the built games and
// pictures: it stands beside the grid with the total on it, clear of every
// pile, in each card size.
#include <gtest/gtest.h>

#include <QRect>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/session.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "platform/resources_qt.h"
#include "platform/scripted_table.h"
#include "shell/main_window.h"
#include "tableview/draw/table_view.h"
#include "table/table_state.h"

namespace pz {
namespace {

namespace fs = std::filesystem;

constexpr int PokerSquareId = 13;

TEST(PokerPanel, StandsBesideTheGridWithItsTotalClearOfThePiles) {
  for (const char* size : {"B", "M", "L"}) {
    SCOPED_TRACE(size);
    test::TestContext t;
    GameContext& ctx = t.ctx;
    test::copyTablePictures(t.dir.path());
    // The smaller cards' back, the one they always take.
    for (const char* back : {"DM006", "DL006"})
      fs::copy_file(fs::path(PZ_PROGRAM_DIR) / "Images" / (std::string(back) + ".bmp"),
                    t.dir.path() / "Images" / (std::string(back) + ".bmp"));
    fs::copy_file(fs::path(PZ_PROGRAM_DIR) / "GAMES.DAT", t.dir.path() / "GAMES.DAT");
    fnGlobalsCreate(ctx);
    fnFillCardList(ctx);
    ASSERT_TRUE(fnLoadGameCatalogue(ctx));
    fnSetStateField(ctx, CfgFileName, "DATA\\CFG.DAT");
    test::setTableAppearance(ctx);
    fnSetStateField(ctx, CardSize, size);
    if (std::string(size) != "B") fnSetStateField(ctx, CardBack, "006");
    fnSetStateField(ctx, DealAnimation, "N");
    auto frm = std::make_unique<TfrmMain>(ctx, ScreenInfo{});
    ASSERT_TRUE(frm->resourceModule.load(fs::path(PZ_PROGRAM_DIR) / "QEN.RGF"));
    frm->fnApplyCardSize();
    frm->resize(1000, 700);
    frm->show();
    frm->StartupPending = 0;
    ASSERT_TRUE(fnSelectGameForUser(ctx, PokerSquareId, "Poker Square", "Anna", false));
    frm->fnFullRepaint();

    const QImage picture = fnLoadResBitmap("Panel_pk");
    ASSERT_FALSE(picture.isNull());
    const TTableState& ts = ctx.TableState;
    const QRect panel(ts.PokerPanelX(), ts.PokerPanelY(), picture.width(), picture.height());
    EXPECT_EQ(ts.PokerPanelWidth(), picture.width());
    const QImage& window = frm->view->windowPicture();
    ASSERT_TRUE(window.rect().contains(panel));

    // The picture, but where the table writes: the hand, its points and
    // the total, each line 14 pixels high from 7 pixels in to 10 before
    // the right edge.
    auto written = [&](int x, int y) {
      return x >= 7 && x < picture.width() - 10 &&
             ((y >= 5 && y < 19) || (y >= 21 && y < 35) || (y >= 41 && y < 55));
    };
    int differ = 0, ink = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb shown = window.pixel(panel.x() + x, panel.y() + y);
        if (!written(x, y)) {
          differ += shown != picture.pixel(x, y);
        } else if (y >= 41 && qGray(shown) < 100) {
          ++ink;
        }
      }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(ink, 20);  // "Total: 0 points"

    // Clear of the waste (its stack's edges included), the grid's cells and
    // the second waste.
    std::vector<QRect> piles;
    const int cw = ctx.CardWidth, ch = ctx.CardHeight;
    piles.emplace_back(ctx.StockDrawX[1] - 15, ctx.StockBaseY[1] - 15, cw + 16, ch + 17);
    if (!fnIsOffTable(ctx.StockDrawX[2]))
      piles.emplace_back(ctx.StockDrawX[2], ctx.StockBaseY[2], cw, ch);
    for (std::size_t p = 0; p < 25; ++p) piles.emplace_back(ctx.TableauX[p], ctx.TableauY[p], cw, ch);
    for (const QRect& r : piles)
      EXPECT_FALSE(r.intersects(panel)) << r.x() << "," << r.y() << " " << r.width() << "x"
                                        << r.height();
    frm->resourceModule.free();
  }
}

}  // namespace
}  // namespace pz
