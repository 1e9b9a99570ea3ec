// The board commands in the main window, on the built games, demos and
// pictures: the scroll bar, the demo player, the pause screen and the random
// appearance. After every command that changes the table the window must
// show what a full redraw of the same table shows.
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
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/card_counter.h"
#include "engine/drop_targets.h"
#include "engine/game_flow.h"
#include "engine/saved_games.h"
#include "engine/session.h"
#include "engine/undo.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "platform/scripted_table.h"
#include "shell/dlg_card_counter.h"
#include "shell/dlg_customize.h"
#include "shell/dlg_open_game.h"
#include "shell/dlg_select_number.h"
#include "shell/main_window.h"
#include "shell/table_widget.h"
#include "shell/when_modal.h"
#include "tableview/geometry.h"

namespace pz {
namespace {

namespace fs = std::filesystem;

constexpr int KlondikeId = 0;
constexpr int SpiderId = 4;

// The main window on a program directory with the built games, the table's
// pictures and the resource module, playing Spider.
struct BoardWindow : test::TestContext {
  std::unique_ptr<TfrmMain> frm;
  test::PointerTable compare;  // its reference view draws the full redraw
  test::ScrolledBoard scrolled;  // the reference view's scroll: the bar's

  explicit BoardWindow(QSize size = {800, 600}) {
    test::copyTablePictures(dir.path());
    fs::copy_file(fs::path(PZ_PROGRAM_DIR) / "GAMES.DAT", dir.path() / "GAMES.DAT");
    fs::create_directories(dir.path() / "Demos");
    fnGlobalsCreate(ctx);
    fnFillCardList(ctx);
    fnLoadGameCatalogue(ctx);
    fnSetStateField(ctx, CfgFileName, "DATA\\CFG.DAT");
    test::setTableAppearance(ctx);
    fnSetStateField(ctx, ConfirmQuitGame, "N");
    fnSetStateField(ctx, DealAnimation, "N");
    fnSetStateField(ctx, VertScrollBar, "Y");
    frm = std::make_unique<TfrmMain>(ctx, ScreenInfo{});
    EXPECT_TRUE(frm->resourceModule.load(fs::path(PZ_PROGRAM_DIR) / "QEN.RGF"));
    frm->fnApplyCardSize();
    frm->resize(size);
    frm->show();
    QApplication::setActiveWindow(frm.get());
    frm->StartupPending = 0;
  }
  ~BoardWindow() {
    frm->gate.setMode(EventGate::Mode::Normal);
    frm->resourceModule.free();
  }

  bool playSpider() { return play(SpiderId, "Spider"); }
  bool play(int id, const char* name) {
    if (!fnSelectGameForUser(ctx, id, name, "Anna", false)) return false;
    frm->fnFullRepaint();
    return ctx.Main.GameInProgress == 1;
  }
  BoardCommands& board() { return *frm->board; }

  // The window against a full redraw of the same table at the same scroll.
  ::testing::AssertionResult showsTheTable() {
    TableView& v = *frm->view;
    TableView& ref = compare.reference;
    ref.display = v.display;
    ref.Images = v.Images;
    ref.ScrollBarVisible = v.ScrollBarVisible;
    // The demo's background is painted into the bare copy by the demo
    // switch only: the redraw starts from the same copy.
    ref.BackgroundCopy = v.BackgroundCopy;
    ref.resizeWindow(logicalSize(v.WindowImage).width(), logicalSize(v.WindowImage).height());
    ref.resizeBuffers(logicalSize(v.BackBuffer).width(), logicalSize(v.BackBuffer).height());
    scrolled.position = board().boardScrollPosition();
    compare.referenceEngine.flow = &scrolled;
    return compare.showsTheTable(ctx, v);
  }
  // A click on the table window at (x, y) of the window image.
  void clickTable(int x, int y) { QTest::mouseClick(frm->table, Qt::LeftButton, {}, QPoint(x, y)); }
  void clickStock() {
    clickTable(fnGetStockPileX(ctx, 0) + 10, fnGetStockPileY(ctx, 0) + 10);
  }
};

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
  const QImage& shown = w.frm->view->WindowImage;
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

// ---- The demo player ---------------------------------------------------------------

// Plays Spider's scripted won game (completed runs leave for the
// foundations on the way) on a table of its own and saves it as the game's
// demo; the table after every move of the script.
std::vector<std::vector<std::string>> saveDemo(const fs::path& programDir, int id = SpiderId) {
  test::TestContext t;
  fs::copy_file(fs::path(PZ_PROGRAM_DIR) / "GAMES.DAT", t.dir.path() / "GAMES.DAT");
  demo::ScriptTable table;
  table.attach(t.ctx);
  const auto script = test::storedScripts().at(id);
  std::string error;
  EXPECT_TRUE(demo::startScriptedGame(t.ctx, id, script.dealNumber, error)) << error;
  fnSetStateField(t.ctx, CurrentPlayer, "Demo");
  std::vector<std::vector<std::string>> positions{test::position(t.ctx)};
  for (const demo::ScriptStep& s : script.steps) {
    EXPECT_TRUE(demo::playStep(t.ctx, s)) << demo::scriptLine(s);
    positions.push_back(test::position(t.ctx));
  }
  EXPECT_TRUE(fnIsGameWon(t.ctx));
  EXPECT_TRUE(fnWriteSavedGame(t.ctx, programDir / "Demos" / ("G" + zeroPad(id, 4) + ".GAM")));
  return positions;
}

// Ctrl+D loads the saved demo and takes it back to the deal. Walked a step
// at a time it passes through the table after every move of the game it was
// saved from, completed runs and all, and its last position is the won
// table; the buttons jump to the same positions, clamped at both ends, and
// the counter and the bar always agree. Switching off leaves no game.
TEST(BoardDemo, ReplaysASavedGameWithCompletedRunsToTheEnd) {
  BoardWindow w;
  const auto moves = saveDemo(w.dir.path());
  ASSERT_TRUE(w.playSpider());
  BoardCommands& b = w.board();

  QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(w.ctx.DemoModeActive);
  EXPECT_EQ(trim(fnGetStateField(w.ctx, CurrentPlayer)), "Demo");
  EXPECT_TRUE(w.frm->mnuDemo->isChecked());
  EXPECT_FALSE(w.frm->pnlDemo->isHidden());
  const int last = b.scbDemoMove->maximum();
  EXPECT_EQ(b.scbDemoMove->minimum(), 1);
  EXPECT_EQ(b.pnlDemoCount->text().toStdString(), "1/" + std::to_string(last));
  EXPECT_TRUE(w.showsTheTable()) << "the deal";
  const QString dealScore = w.frm->lblScore->text();

  auto at = [&](int k) {
    EXPECT_EQ(b.scbDemoMove->value(), k);
    EXPECT_EQ(b.pnlDemoCount->text().toStdString(),
              std::to_string(k) + "/" + std::to_string(last));
    return test::position(w.ctx);
  };
  std::vector<std::vector<std::string>> walk{at(1)};
  for (int k = 2; k <= last; ++k) {
    b.scbDemoMove->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    walk.push_back(at(k));
  }
  EXPECT_EQ(walk.front(), moves.front());
  EXPECT_EQ(walk.back(), moves.back());
  // Every move's table comes in its turn (a card turned up after a move is
  // a step of its own).
  std::size_t found = 0;
  for (const auto& p : walk)
    if (found < moves.size() && p == moves[found]) ++found;
  EXPECT_EQ(found, moves.size());
  EXPECT_TRUE(w.showsTheTable()) << "the end";
  const QString endScore = w.frm->lblScore->text();
  EXPECT_NE(endScore, dealScore);

  struct Click {
    QToolButton* button;
    int to;
  };
  const std::vector<Click> clicks = {
      {b.btnDemoNext, last},     {b.btnDemoFirst, 1},        {b.btnDemoPrior, 1},
      {b.btnDemoNext, 4},        {b.btnDemoNext, 7},         {b.btnDemoPrior, 4},
      {b.btnDemoLast, last},     {b.btnDemoPrior, last - 3},
  };
  b.scbDemoMove->triggerAction(QAbstractSlider::SliderToMaximum);
  for (const Click& c : clicks) {
    QTest::mouseClick(c.button, Qt::LeftButton);
    EXPECT_EQ(at(c.to), walk[static_cast<std::size_t>(c.to - 1)])
        << c.button->objectName().toStdString() << " to " << c.to;
    // The score follows the table on every jump.
    if (c.to == 1) {
      EXPECT_EQ(w.frm->lblScore->text(), dealScore);
    } else if (c.to == last) {
      EXPECT_EQ(w.frm->lblScore->text(), endScore);
    }
  }
  EXPECT_TRUE(w.showsTheTable()) << "three back";
  b.scbDemoMove->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(at(last - 4), walk[static_cast<std::size_t>(last - 5)]);
  EXPECT_TRUE(w.showsTheTable()) << "one back";

  QTest::mouseClick(b.btnDemoClose, Qt::LeftButton);
  EXPECT_FALSE(w.ctx.DemoModeActive);
  EXPECT_FALSE(w.frm->mnuDemo->isChecked());
  EXPECT_TRUE(w.frm->pnlDemo->isHidden());
  EXPECT_FALSE(w.ctx.Main.GameInProgress);
  EXPECT_FALSE(w.ctx.Main.ClockRunning);
  // The demo was played under its own name; the player is back.
  EXPECT_EQ(trim(fnGetStateField(w.ctx, CurrentPlayer)), "Anna");
}

// A demo played in a small window brings the board scroll bar when its
// tableau grows past the window; switched off, no game is left on the
// table and the bar goes with it. A demo started from a game scrolled down
// a long tableau starts at the top of its deal.
TEST(BoardDemo, ScrollBarComesAndGoesWithTheDemo) {
  BoardWindow w({760, 360});
  saveDemo(w.dir.path());
  ASSERT_TRUE(w.playSpider());
  QScrollBar* bar = w.frm->scrBarMain;
  for (int i = 0; i < 5 && bar->isHidden(); ++i) w.clickStock();
  ASSERT_FALSE(bar->isHidden());
  bar->setValue(bar->maximum());
  QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(w.ctx.DemoModeActive);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(w.ctx.TableState.ScrollY(), 0);
  EXPECT_TRUE(w.showsTheTable()) << "the demo's deal";
  for (int i = 0; i < 60 && bar->isHidden(); ++i)
    QTest::keyClick(w.frm.get(), Qt::Key_Y, Qt::ControlModifier);
  ASSERT_FALSE(bar->isHidden());
  bar->setValue(bar->maximum());
  EXPECT_TRUE(w.showsTheTable()) << "scrolled";

  QTest::mouseClick(w.board().btnDemoClose, Qt::LeftButton);
  EXPECT_FALSE(w.ctx.DemoModeActive);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(w.ctx.TableState.ScrollY(), 0);
  EXPECT_TRUE(w.showsTheTable()) << "the demo closed";
}

// A demo without moves keeps a valid bar: one position, Next and Last stay
// on it. A game without a demo file says so and keeps the game on the table.
// A pause over the demo leaves its background as it was.
TEST(BoardDemo, NoMovesAndNoFile) {
  BoardWindow w;
  ASSERT_TRUE(w.playSpider());
  const auto dealt = test::position(w.ctx);
  w.frm->mnuDemo->setVisible(false);
  w.board().fnToggleDemo();
  EXPECT_FALSE(w.ctx.DemoModeActive);
  ASSERT_EQ(w.ui.infos.size(), 1u);
  EXPECT_NE(w.ui.infos[0].find("File not found"), std::string::npos);
  EXPECT_TRUE(w.ctx.Main.GameInProgress);
  EXPECT_EQ(test::position(w.ctx), dealt);

  ASSERT_TRUE(fnWriteSavedGame(w.ctx, w.dir.path() / "Demos" / "G0004.GAM"));
  w.board().fnToggleDemo();
  ASSERT_TRUE(w.ctx.DemoModeActive) << (w.ui.warnings.empty() ? "" : w.ui.warnings.back())
                                    << w.ui.infos.back();
  BoardCommands& b = w.board();
  EXPECT_EQ(b.scbDemoMove->minimum(), 1);
  EXPECT_EQ(b.scbDemoMove->maximum(), 1);
  EXPECT_EQ(b.pnlDemoCount->text().toStdString(), "1/1");
  for (QToolButton* button : {b.btnDemoNext, b.btnDemoLast, b.btnDemoPrior}) {
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(b.scbDemoMove->value(), 1);
    EXPECT_EQ(test::position(w.ctx), dealt);
  }
  EXPECT_TRUE(w.showsTheTable());

  // A pause over the demo gives the demo's background back: the table's
  // repairs take the bare background from it.
  const QImage bare = w.frm->view->BackgroundCopy.copy();
  b.fnPauseGame(true);
  b.fnPauseGame(false);
  EXPECT_EQ(w.frm->view->BackgroundCopy, bare);
  EXPECT_TRUE(w.showsTheTable()) << "after a pause";
}

// The demo is played under the name in its file. A command that starts,
// ends or leaves a game while it runs switches it off first: the demo bar
// goes, the table is the player's again, the player from before the demo
// comes back, and nothing is ever recorded under the demo's name.
TEST(BoardDemo, GameCommandsEndTheDemoFirst) {
  struct Case {
    const char* what;
    std::function<void(BoardWindow&)> act;
    bool gameAfter;
  };
  auto key = [](int k, Qt::KeyboardModifiers mods = {}) {
    return [k, mods](BoardWindow& w) {
      QTest::keyClick(w.frm.get(), static_cast<Qt::Key>(k), mods);
    };
  };
  auto dismissed = [](auto type, std::function<void(BoardWindow&)> act) {
    using W = typename decltype(type)::type;
    return [act](BoardWindow& w) {
      test::whenModal<W>([](W& d) { d.reject(); });
      act(w);
    };
  };
  const std::vector<Case> cases = {
      {"New (F2)", key(Qt::Key_F2), true},
      {"Restart (Ctrl+F2)", key(Qt::Key_F2, Qt::ControlModifier), true},
      {"Quit game (Ctrl+Q)",
       dismissed(std::type_identity<TfrmOpenGame>{}, key(Qt::Key_Q, Qt::ControlModifier)), false},
      {"Open (Ctrl+F12)",
       dismissed(std::type_identity<TfrmOpenGame>{}, key(Qt::Key_F12, Qt::ControlModifier)),
       false},
      {"Select a number (F3)",
       dismissed(std::type_identity<TfrmSelectGameNumber>{}, key(Qt::Key_F3)), false},
      {"favourite game", [](BoardWindow& w) { w.frm->fnFavouriteGameClick("Spider"); }, true},
      {"Exit", [](BoardWindow& w) { w.frm->close(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardWindow w;
    saveDemo(w.dir.path());
    ASSERT_TRUE(w.playSpider());
    QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(w.ctx.DemoModeActive);
    QTest::mouseClick(w.board().btnDemoNext, Qt::LeftButton);

    c.act(w);
    const fs::path log = w.ctx.paths.resolve(GamesLogFile);
    auto logged = [&] {
      std::ifstream in(log, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    if (std::string(c.what) == "Exit") {
      EXPECT_EQ(logged().find("Demo"), std::string::npos);
      continue;
    }
    EXPECT_FALSE(w.ctx.DemoModeActive);
    EXPECT_FALSE(w.frm->mnuDemo->isChecked());
    EXPECT_TRUE(w.frm->pnlDemo->isHidden());
    EXPECT_EQ(trim(fnGetStateField(w.ctx, CurrentPlayer)), "Anna");
    EXPECT_EQ(w.ctx.Main.GameInProgress != 0, c.gameAfter);
    if (c.gameAfter) {
      EXPECT_TRUE(w.showsTheTable());
      // The demo's moves are not the new game's to redo.
      EXPECT_TRUE(w.ctx.RedoStockList.empty());
    }
    fnGameOver(w.ctx);
    EXPECT_EQ(logged().find("Demo"), std::string::npos);
    if (c.gameAfter) {
      EXPECT_NE(logged().find("Anna"), std::string::npos);
    }
  }
}

// While the demo runs, Undo and Redo take its moves back and make them
// again with the bar and its count following.
TEST(BoardDemo, UndoRedoFollowTheBar) {
  BoardWindow w;
  saveDemo(w.dir.path());
  ASSERT_TRUE(w.playSpider());
  QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(w.ctx.DemoModeActive);
  BoardCommands& b = w.board();
  const int last = b.scbDemoMove->maximum();
  const auto deal = test::position(w.ctx);
  struct Key {
    Qt::Key key;
    int at;
  };
  for (const Key& k : std::vector<Key>{{Qt::Key_Y, 2}, {Qt::Key_Y, 3}, {Qt::Key_Z, 2}, {Qt::Key_Z, 1},
                                       {Qt::Key_Z, 1}}) {
    QTest::keyClick(w.frm.get(), k.key, Qt::ControlModifier);
    EXPECT_EQ(b.scbDemoMove->value(), k.at);
    EXPECT_EQ(b.pnlDemoCount->text().toStdString(),
              std::to_string(k.at) + "/" + std::to_string(last));
  }
  EXPECT_EQ(test::position(w.ctx), deal);
  EXPECT_TRUE(w.showsTheTable());
}

// Autoplay ticked while the demo runs plays no card of the demo's table
// (that would cut the demo's history): Klondike's demo begins with an Ace
// that auto-play would take.
TEST(BoardDemo, AutoplayLeavesTheDemoAlone) {
  BoardWindow w;
  const auto moves = saveDemo(w.dir.path(), KlondikeId);
  ASSERT_TRUE(w.play(KlondikeId, "Klondike"));
  QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(w.ctx.DemoModeActive);
  BoardCommands& b = w.board();
  EXPECT_EQ(test::position(w.ctx), moves.front());
  QTest::keyClick(w.frm.get(), Qt::Key_F7);
  EXPECT_TRUE(w.frm->mnuAutoPlay->isChecked());
  EXPECT_EQ(test::position(w.ctx), moves.front());
  QTest::mouseClick(b.btnDemoLast, Qt::LeftButton);
  EXPECT_EQ(test::position(w.ctx), moves.back());
  EXPECT_TRUE(w.showsTheTable());
}

// The card counter open beside the demo follows it through the rewind,
// the jumps of the bar and its single steps, and back to the deal.
TEST(BoardDemo, CardCounterFollowsTheDemo) {
  BoardWindow w;
  saveDemo(w.dir.path());
  ASSERT_TRUE(w.playSpider());
  QTest::keyClick(w.frm.get(), Qt::Key_F8);
  TfrmCardCounter& counter = *fnCardCounterOf(*w.frm);
  ASSERT_TRUE(counter.isVisible());
  auto follows = [&](const char* after) {
    CardCounterModel fresh;
    fresh.prepareGrid(counter.model().numCards());
    fresh.refreshCounts(w.ctx);
    std::string differ;
    for (int card = 1; card <= 104; ++card)
      if (counter.model().shown(card) != fresh.shown(card)) differ += std::to_string(card) + " ";
    EXPECT_EQ(differ, "") << after;
    EXPECT_TRUE(counter.picture() == counter.drawGrid(fresh)) << after;
  };
  BoardCommands& b = w.board();
  QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(w.ctx.DemoModeActive);
  follows("the rewind");
  for (QToolButton* button : {b.btnDemoLast, b.btnDemoPrior, b.btnDemoFirst, b.btnDemoNext}) {
    QTest::mouseClick(button, Qt::LeftButton);
    follows(button->objectName().toUtf8().constData());
  }
  b.scbDemoMove->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  follows("one step");
  b.scbDemoMove->triggerAction(QAbstractSlider::SliderToMaximum);
  follows("dragged to the end");
  QTest::mouseClick(b.btnDemoClose, Qt::LeftButton);
  follows("the demo closed");
}

// The card counter open beside Spider follows the scripted game card by
// card: the deals from the stock, the moves and every completed run that
// leaves for the foundations (the game is left one move short of its end).
TEST(BoardDemo, CardCounterFollowsSpiderCardByCard) {
  BoardWindow w;
  const auto moves = saveDemo(w.dir.path());
  ASSERT_TRUE(w.playSpider());
  const auto script = test::storedScripts().at(SpiderId);
  fnSetStateField(w.ctx, DealNumber, script.dealNumber);
  ASSERT_TRUE(fnNewGame(w.ctx, true, false, false));
  ASSERT_EQ(test::position(w.ctx), moves.front());
  QTest::keyClick(w.frm.get(), Qt::Key_F8);
  TfrmCardCounter& counter = *fnCardCounterOf(*w.frm);
  ASSERT_TRUE(counter.isVisible());
  auto home = [&] {
    int n = fnPileCount(w.ctx.StockPiles[2]);
    for (const std::string& f : w.ctx.FoundationPiles) n += fnPileCount(f);
    return n;
  };
  int runs = 0;
  for (std::size_t i = 0; i + 1 < script.steps.size(); ++i) {
    const int before = home();
    ASSERT_TRUE(demo::playStep(w.ctx, script.steps[i])) << i;
    if (home() > before) ++runs;
    CardCounterModel fresh;
    fresh.prepareGrid(counter.model().numCards());
    fresh.refreshCounts(w.ctx);
    std::string differ;
    for (int card = 1; card <= 104; ++card)
      if (counter.model().shown(card) != fresh.shown(card)) differ += std::to_string(card) + " ";
    ASSERT_EQ(differ, "") << "after step " << i << ": " << demo::scriptLine(script.steps[i]);
  }
  EXPECT_GE(runs, 7);
  w.ctx.Main.GameInProgress = 0;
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
  const QImage table = w.frm->view->WindowImage.copy();

  QTest::keyClick(w.frm.get(), Qt::Key_P, Qt::ControlModifier);
  BoardCommands& b = w.board();
  ASSERT_TRUE(b.paused());
  EXPECT_TRUE(w.frm->mnuPause->isChecked());
  EXPECT_EQ(w.frm->gate.mode(), EventGate::Mode::Pause);
  EXPECT_FALSE(w.ctx.Main.ClockRunning);
  const QImage& shown = w.frm->view->WindowImage;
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
  const QSize grown = logicalSize(w.frm->view->WindowImage);
  ASSERT_EQ(grown, w.frm->client->size());
  ASSERT_GT(grown.width(), 900);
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
