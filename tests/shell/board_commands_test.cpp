// The board commands in the main window, on the built games and pictures:
// the scroll bar, the pause screen and the random appearance (the demo
// player has its own file). After every command that changes the table the
// window must show what a full redraw of the same table shows.
#include "engine/new_game.h"
#include "shell/board_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/card_counter.h"
#include "engine/drop_targets.h"
#include "engine/game_flow.h"
#include "engine/session.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "platform/scripted_table.h"
#include "shell/dlg_customize.h"
#include "shell/main_window.h"
#include "shell/table_widget.h"
#include "shell/when_modal.h"
#include "table/geometry.h"
#include "board_window.h"

namespace pz {
namespace {

using test::BoardWindow;

// ---- The board scroll bar -------------------------------------------------------

// Spider's piles grow with each deal from the stock until the lowest card
// passes the window: the bar comes, every position of it shows the table
// as a full redraw does; taken back, the table fits and the bar goes.
TEST(BoardScroll, ComesWhenAPileGrowsPastTheWindowAndGoesWhenItFits) {
  BoardWindow w({760, 360});
  ASSERT_TRUE(w.playSpider());
  QScrollBar* bar = w.frm->scrBarMain;
  EXPECT_TRUE(bar->isHidden());
  int deals = 0;
  while (bar->isHidden() && deals < 5) {
    w.clickStock();
    ++deals;
  }
  ASSERT_FALSE(bar->isHidden()) << "after " << deals << " deals";
  EXPECT_GT(w.ctx.TableState.LowestDrawnY(), w.frm->client->height());
  // Along the right edge, below the top bar.
  EXPECT_EQ(bar->geometry().right(), w.frm->client->width() - 1);
  EXPECT_EQ(bar->y(), w.frm->pnlLineaNera->y() + 1);
  ASSERT_TRUE(w.showsTheTable()) << "bar shown";

  // Every row the bar reaches is in the buffers.
  EXPECT_GE(logicalSize(w.frm->view->BackBuffer).height(), bar->maximum() + w.frm->client->height());
  for (int pos : {bar->maximum() / 2, bar->maximum(), 7, 0}) {
    bar->setValue(pos);
    EXPECT_EQ(w.ctx.TableState.ScrollY(), pos);
    EXPECT_TRUE(w.showsTheTable()) << "at " << pos;
  }
  // The pause screen covers the window scrolled down as well, and gives the
  // table back where it was.
  bar->setValue(bar->maximum());
  QTest::keyClick(w.frm.get(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(w.board().paused());
  const QImage& shown = w.frm->view->windowPicture();
  EXPECT_LT(qGreen(shown.pixel(2, 2)), 8);
  EXPECT_GT(qGreen(shown.pixel(2, shown.height() - 2)), 120);
  QTest::keyClick(w.frm.get(), Qt::Key_Space);
  EXPECT_FALSE(w.board().paused());
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_TRUE(w.showsTheTable()) << "after a pause";
  bar->setValue(0);
  // A deal while scrolled down (the stock still in sight) draws where the
  // table is shown.
  bar->setValue(40);
  w.clickStock();
  EXPECT_TRUE(w.showsTheTable()) << "a deal while scrolled";

  for (int i = 0; i <= deals; ++i) w.frm->mnuUndoClick();
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(w.ctx.TableState.ScrollY(), 0);
  EXPECT_TRUE(w.showsTheTable()) << "bar gone";

  // A new deal starts with the bar hidden and its first range, whatever the
  // game before had made of it.
  for (int i = 0; i < deals; ++i) w.clickStock();
  ASSERT_FALSE(bar->isHidden());
  bar->setValue(bar->maximum());
  ASSERT_TRUE(fnNewGame(w.ctx, true, false, false));
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(bar->maximum(), 100);
  EXPECT_EQ(w.ctx.TableState.ScrollY(), 0);
  EXPECT_TRUE(w.showsTheTable()) << "a new deal";
}

// A card dragged from a pile of the table scrolled down leaves the table
// behind it as a full redraw shows it: on a background that darkens down the
// board, the piece put back where the card stood comes from the same rows.
TEST(BoardScroll, ACardDraggedOnTheScrolledTableLeavesNoPatch) {
  BoardWindow w({700, 330});
  fnSetStateField(w.ctx, BackgroundDefault, "N");
  fnSetStateField(w.ctx, BackgroundBitmap, "0");
  fnSetStateField(w.ctx, BackgroundColour, std::to_string(0x00A000));
  fnSetStateField(w.ctx, FadeBackground, "Y");
  ASSERT_TRUE(w.playSpider());
  QScrollBar* bar = w.frm->scrBarMain;
  for (int deals = 0; bar->isHidden() && deals < 5; ++deals) w.clickStock();
  ASSERT_FALSE(bar->isHidden());
  bar->setValue(std::min(bar->maximum(), 150));
  ASSERT_GT(w.ctx.TableState.ScrollY(), 0);
  ASSERT_TRUE(w.showsTheTable()) << "scrolled";

  // The first top card in sight that goes onto another top card in sight.
  const int bottom = w.frm->table->height() - w.ctx.CardHeight / 2;
  auto inSight = [&](int y) { return y >= 0 && y < bottom; };
  bool moved = false;
  for (int i = 0; i < 10 && !moved; ++i)
    for (int j = 0; j < 10 && !moved; ++j) {
      const std::string name = "Fila" + std::to_string(i + 1);
      const QPoint card(fnCardXInPile(w.ctx, name, i, 0, false) + 20,
                        fnCardYInPile(w.ctx, name, i, 0, false) + 20);
      int tx = 0, ty = 0;
      fnDropTargetPlace(w.ctx, DropKindTableau, j, false, tx, ty);
      if (i == j || !inSight(card.y()) || !inSight(ty)) continue;
      const auto before = w.ctx.TableauPiles;
      QTest::mousePress(w.frm->table, Qt::LeftButton, {}, card);
      QTest::mouseMove(w.frm->table, QPoint(tx + 20, ty + 20));
      QTest::mouseMove(w.frm->table, QPoint(tx + 21, ty + 21));
      QTest::mouseRelease(w.frm->table, Qt::LeftButton, {}, QPoint(tx + 21, ty + 21));
      moved = w.ctx.TableauPiles != before;
    }
  ASSERT_TRUE(moved);
  EXPECT_TRUE(w.showsTheTable()) << "after the drag";
}

// The scroll bar and random background options chosen in Tools > Customize
// govern the board: switched off, the bar goes at once and stays away
// while the piles pass the window; switched on, it comes back at once. With random backgrounds the
// next deal draws one; without, the deal keeps the background.
TEST(BoardScroll, CustomizeOptionsGovernTheBarAndTheNextDealsBackground) {
  BoardWindow w({760, 360});
  ASSERT_TRUE(w.playSpider());
  QScrollBar* bar = w.frm->scrBarMain;
  while (bar->isHidden() && !w.ctx.StockPiles[0].empty()) w.clickStock();
  ASSERT_FALSE(bar->isHidden());
  auto customize = [&w](bool scrollBar, bool randomBackground) {
    test::whenModal<TfrmCustomize>([&](TfrmCustomize& d) {
      d.chkVertScrollBar->setChecked(scrollBar);
      d.chkRandomBackground->setChecked(randomBackground);
      d.btnOK->click();
    });
    w.frm->mnuCustomize->trigger();
  };

  customize(false, true);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(w.ctx.TableState.ScrollY(), 0);
  EXPECT_TRUE(w.showsTheTable()) << "bar switched off";
  while (!w.ctx.StockPiles[0].empty()) w.clickStock();
  ASSERT_GT(w.ctx.TableState.LowestDrawnY(), w.frm->client->height());  // the bar would be needed
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(w.showsTheTable()) << "deals without the bar";
  customize(true, true);
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(w.showsTheTable()) << "bar switched on";

  w.frm->mnuNew->trigger();
  EXPECT_EQ(fnGetStateField(w.ctx, BackgroundDefault), "N");
  EXPECT_EQ(trim(fnGetStateField(w.ctx, BackgroundBitmap)), "101");  // the only picture
  EXPECT_TRUE(w.showsTheTable()) << "random background";

  customize(true, false);
  fnSetStateField(w.ctx, BackgroundDefault, "Y");  // a drawn background would not be the default
  w.frm->mnuNew->trigger();
  EXPECT_EQ(fnGetStateField(w.ctx, BackgroundDefault), "Y");
}

// ---- The pause screen ----------------------------------------------------------------

// Ctrl+P covers the table and stops the clock; the upper picture slides on
// the timer's ticks; the first click only ends the pause (the table does not
// see it), the clock runs on without counting the pause and the window
// shows the table again.
TEST(BoardPause, StopsTheClockFiltersInputAndResumes) {
  BoardWindow w;
  ASSERT_TRUE(w.playSpider());
  w.clock.tick += 5000;
  const int64_t before = fnPlayedSeconds(w.ctx);
  const QImage table = w.frm->view->windowPicture().copy();

  QTest::keyClick(w.frm.get(), Qt::Key_P, Qt::ControlModifier);
  BoardCommands& b = w.board();
  ASSERT_TRUE(b.paused());
  EXPECT_TRUE(w.frm->mnuPause->isChecked());
  EXPECT_EQ(w.frm->gate.mode(), EventGate::Mode::Pause);
  EXPECT_FALSE(w.ctx.Main.ClockRunning);
  QImage shown = w.frm->view->windowPicture();
  EXPECT_NE(shown, table);
  // The gradient: black at the top, green at the bottom.
  EXPECT_LT(qGreen(shown.pixel(2, 2)), 8);
  EXPECT_GT(qGreen(shown.pixel(2, shown.height() - 2)), 120);
  const QRect start = b.pausePictureRect();
  EXPECT_FALSE(start.isEmpty());
  for (int i = 0; i < 2; ++i) b.pauseTick();
  EXPECT_EQ(b.pausePictureRect(), start.translated(6, 0));

  // The window grown during the pause is covered all over again, the
  // pictures centred on its new width.
  w.frm->resize(1000, 760);
  QApplication::processEvents();
  const QSize grown = logicalSize(w.frm->view->windowPicture());
  ASSERT_EQ(grown, w.frm->client->size());
  ASSERT_GT(grown.width(), 900);
  shown = w.frm->view->windowPicture();
  EXPECT_GT(qGreen(shown.pixel(grown.width() - 2, grown.height() - 2)), 120);
  EXPECT_LT(qGreen(shown.pixel(grown.width() - 2, 2)), 8);
  // Centred again; the pause's own timer may have stepped it a little since.
  EXPECT_NEAR(b.pausePictureRect().x(), (grown.width() - start.width()) / 2, 9);
  EXPECT_TRUE(b.paused());

  w.clock.tick += 60000;  // a minute away
  QTest::mouseClick(w.frm->table, Qt::LeftButton, {}, QPoint(300, 300));
  EXPECT_FALSE(b.paused());
  EXPECT_FALSE(w.frm->mnuPause->isChecked());
  EXPECT_EQ(w.frm->gate.mode(), EventGate::Mode::Normal);
  EXPECT_EQ(w.ctx.TableState.MouseDownX(), 0);  // the click never reached the table
  EXPECT_TRUE(w.ctx.Main.ClockRunning);
  EXPECT_EQ(fnPlayedSeconds(w.ctx), before);
  w.clock.tick += 3000;
  EXPECT_EQ(fnPlayedSeconds(w.ctx), before + 3);
  EXPECT_TRUE(w.showsTheTable());

  // A key ends it just the same; a pause while no game runs starts no clock.
  QTest::keyClick(w.frm.get(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(b.paused());
  QTest::keyClick(w.frm.get(), Qt::Key_Space);
  EXPECT_FALSE(b.paused());
  fnGameOver(w.ctx);
  ASSERT_FALSE(w.ctx.Main.ClockRunning);
  b.fnPauseGame(true);
  b.fnPauseGame(false);
  EXPECT_FALSE(w.ctx.Main.ClockRunning);
}

// ---- Random appearance -----------------------------------------------------------------

// Only pictures and backs that exist are chosen (any case of their names):
// backgrounds 101, 205 and 300 (202 and 300 left out at few colours), backs
// 2 and 11; the six colours come after the pictures; faces and backs change
// only with the big cards.
TEST(BoardAppearance, ChoosesOnlyWhatExists) {
  struct Case {
    const char* what;
    std::vector<int> random;  // the values drawn, in turn
    bool fewColours;
    std::string cardSize;
    std::string bitmap, colour, deck, back;
  };
  const std::vector<Case> cases = {
      {"first picture", {0, 2, 0}, false, "B", "101", "0", "003", "002"},
      {"last picture", {2, 0, 1}, false, "B", "300", "0", "001", "011"},
      {"first colour", {3, 0, 1}, false, "B", "0", "16711680", "001", "011"},
      {"white", {8, 0, 1}, false, "B", "0", "16777215", "001", "011"},
      {"few colours", {3, 0, 1}, true, "B", "0", "32768", "001", "011"},
      {"small cards", {1, 4, 0}, false, "M", "205", "0", "001", "011"},
  };
  for (const Case& c : cases) {
    BoardWindow w;
    for (const char* name : {"b205.BMP", "B300.bmp", "db002.BMP", "b12.bmp", "bx01.bmp", "B000.bmp"})
      w.dir.write(std::string("Images/") + name, "x");
    w.frm->view->display.colourCount = c.fewColours ? 256 : (int64_t{1} << 24);
    for (auto f : {RandomBackground, RandomCard, RandomDeck}) fnSetStateField(w.ctx, f, "Y");
    fnSetStateField(w.ctx, CardSize, c.cardSize);
    w.random.values.assign(c.random.begin(), c.random.end());
    w.board().fnRandomizeAppearance();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fnGetStateField(w.ctx, BackgroundDefault), "N");
    EXPECT_EQ(trim(fnGetStateField(w.ctx, BackgroundBitmap)), c.bitmap);
    EXPECT_EQ(trim(fnGetStateField(w.ctx, BackgroundFixedColour)), c.colour);
    EXPECT_EQ(fnGetStateField(w.ctx, CardDeck), c.deck);
    EXPECT_EQ(fnGetStateField(w.ctx, CardBack), c.back);
  }
}

}  // namespace
}  // namespace pz
