#include "shell/dlg_card_counter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <array>
#include <filesystem>
#include <utility>
#include <string>

#include "engine/drop_targets.h"
#include "engine/engine_ports.h"
#include "engine/pointer.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "engine/session.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "shell/main_window.h"
#include "support/games_fixture.h"
#include "support/test_support.h"
#include "table/geometry.h"

namespace pz {
namespace {

struct CounterWindow : test::TestContext {
  std::unique_ptr<TfrmMain> frm;
  TfrmCardCounter* counter = nullptr;
  CounterWindow() {
    fnSetStateField(ctx, CfgFileName, "DATA\\CFG.DAT");
    // Klondike's tableau fanned down, its runs free to move and its
    // foundations taking a suit each, so that a press finds a card, picks
    // it up and can drop it there.
    test::GamesFileContent games = test::smallGamesContent();
    for (test::FixtureGame& g : games.games)
      if (g.id == 1) g.set(TableauFanMode, 1).set(GroupMoveLimit, -1).set(FoundationCapacity, 13);
    test::writeGamesDat(dir.path(), games);
    frm = std::make_unique<TfrmMain>(ctx, ScreenInfo{});
    frm->resize(800, 600);
    frm->show();
    counter = fnCardCounterOf(*frm);
  }
  IniFile cfg() const { return IniFile(dir.data() / "CFG.DAT"); }

  // Klondike dealt, then laid out by hand: tableau 1 holds D1 face down
  // under H1, every other card face down in the stock.
  void dealKnownTable() {
    ASSERT_TRUE(fnLoadGameCatalogue(ctx));
    fnSetStateField(ctx, DealAnimation, "N");
    fnSetStateField(ctx, CardsAnimate, "N");
    ASSERT_TRUE(fnSelectGameForUser(ctx, 1, "Klondike", "Anna", false));
    for (std::string& l : ctx.TableauPiles) l.clear();
    for (std::string& l : ctx.FoundationPiles) l.clear();
    for (std::string& l : ctx.StockPiles) l.clear();
    for (int card = 52; card >= 1; --card) {
      if (card == 1 || card == 14) continue;
      ctx.StockPiles[0] += fnCardCodeText(card);
      fnSetCardFaceFlag(ctx.CardList, card, "0");
    }
    ctx.TableauPiles[0] = fnCardCodeText(14) + fnCardCodeText(1);
    fnSetCardFaceFlag(ctx.CardList, 14, "0");
    fnSetCardFaceFlag(ctx.CardList, 1, "1");
    // The small catalogue has no table layout: the piles in play get their
    // places here, one row of stock, waste and foundations over the tableau.
    auto at = [](int v) { return static_cast<int16_t>(v); };
    for (std::size_t i = 0; i < 2; ++i) {
      ctx.StockPileX[i] = ctx.StockDrawX[i] = at(20 + 100 * int(i));
      ctx.StockPileY[i] = ctx.StockBaseY[i] = ctx.StockDrawY[i] = 20;
    }
    for (std::size_t i = 0; i < 4; ++i) {
      ctx.FoundationX[i] = at(320 + 100 * int(i));
      ctx.FoundationY[i] = 20;
    }
    for (std::size_t i = 0; i < 7; ++i) {
      ctx.TableauX[i] = at(20 + 100 * int(i));
      ctx.TableauY[i] = 160;
    }
    frm->fnRedrawTable();
  }

  // The window shows what a full refresh of the same table shows: in its
  // cells and in its picture.
  void expectFollows(const char* after) {
    SCOPED_TRACE(after);
    CardCounterModel fresh;
    fresh.setTableauOnly(counter->model().tableauOnly());
    fresh.setStockOnly(counter->model().stockOnly());
    fresh.setInverted(counter->model().inverted());
    fresh.refreshCounts(ctx);
    std::string differ;
    for (int card = 1; card <= CardCount; ++card)
      if (counter->model().shown(card) != fresh.shown(card)) differ += std::to_string(card) + " ";
    EXPECT_EQ(differ, "");
    EXPECT_TRUE(counter->picture() == counter->drawGrid(fresh));
  }

  // A press and release, as the window passes them on.
  void press(int x, int y) {
    frm->imgSfondoMouseDown(MouseButtonLeft, x, y);
    frm->imgSfondoMouseUp(MouseButtonLeft);
  }
  // Carries the top card of `fromX`, `fromY` onto foundation `f`.
  void dragToFoundation(int fromX, int fromY, int f) {
    int tx = 0, ty = 0;
    fnDropTargetPlace(ctx, DropKindFoundation, f, false, tx, ty);
    frm->imgSfondoMouseDown(MouseButtonLeft, fromX, fromY);
    frm->imgSfondoMouseMove((fromX + tx) / 2 + 1, (fromY + ty) / 2 + 1, true);
    frm->imgSfondoMouseMove(tx + ctx.Main.GrabOffsetX, ty + ctx.Main.GrabOffsetY, true);
    frm->imgSfondoMouseUp(MouseButtonLeft);
  }
  int topX(const char* pile, int i) { return fnCardXInPile(ctx, pile, i, 0, false) + 10; }
  int topY(const char* pile, int i) { return fnCardYInPile(ctx, pile, i, 0, false) + 10; }
};

// Tools > "Card counter..." shows and hides the window with its check
// mark; closing the window by its frame unticks the item.
TEST(CardCounterWindow, MenuItemTicksWithTheWindow) {
  CounterWindow w;
  ASSERT_NE(w.counter, nullptr);
  EXPECT_EQ(engineServices(w.ctx).cardCounter, static_cast<ICardCounter*>(w.counter));
  QAction* item = w.frm->mnuCardCounter;
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(item->isCheckable());
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F8));
  for (bool shown : {true, false, true}) {
    item->trigger();
    EXPECT_EQ(w.counter->isVisible(), shown);
    EXPECT_EQ(item->isChecked(), shown);
  }
  // Never placed before: it comes up over the table's top right corner,
  // clear of the menus and the toolbar.
  const QRect client(w.frm->client->mapToGlobal(QPoint(0, 0)), w.frm->client->size());
  EXPECT_TRUE(client.contains(w.counter->frameGeometry().topLeft())) << w.counter->pos().x();
  EXPECT_GT(w.counter->x(), client.center().x());
  w.counter->close();
  EXPECT_FALSE(w.counter->isVisible());
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(w.counter->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w.counter->windowTitle(), "Card counter");
}

// With the window open the counter follows the game card by card through
// the pointer, undo and redo, under each filter.
TEST(CardCounterWindow, FollowsPlayUndoAndRedo) {
  CounterWindow w;
  w.dealKnownTable();
  w.frm->mnuCardCounter->trigger();
  ASSERT_TRUE(w.counter->isVisible());
  EXPECT_EQ(w.counter->model().rowsShown(), 4);
  w.expectFollows("opened");

  w.press(fnGetStockPileX(w.ctx, 0) + 10, fnGetStockPileY(w.ctx, 0) + 10);
  ASSERT_EQ(fnPileCount(w.ctx.StockPiles[1]), 3);
  EXPECT_EQ(w.counter->model().seen(fnPileTopCard(w.ctx.StockPiles[1])), CounterCell::Up);
  w.expectFollows("a deal from the stock");

  w.dragToFoundation(w.topX("Fila1", 0), w.topY("Fila1", 0), 0);
  ASSERT_EQ(fnPileTopCard(w.ctx.FoundationPiles[0]), 1);
  w.expectFollows("the Ace to the foundation");
  if (!fnIsFaceUp(w.ctx, 14)) w.press(w.topX("Fila1", 0), w.topY("Fila1", 0));
  ASSERT_TRUE(fnIsFaceUp(w.ctx, 14));
  EXPECT_EQ(w.counter->model().seen(14), CounterCell::Up);
  w.expectFollows("the card below turned up");

  for (const char* filter : {"none", "Tableau only", "Stock only", "Inverted"}) {
    SCOPED_TRACE(filter);
    if (std::string(filter) == "Tableau only") w.counter->mnuTableau->trigger();
    if (std::string(filter) == "Stock only") w.counter->mnuStock->trigger();
    if (std::string(filter) == "Inverted") w.counter->mnuInverted->trigger();
    w.expectFollows("the option");
    while (w.frm->mnuUndo->isEnabled() && !w.ctx.UndoStockList.empty()) {
      w.frm->mnuUndo->trigger();
      w.expectFollows("undo");
    }
    EXPECT_FALSE(fnIsFaceUp(w.ctx, 14));
    while (!w.ctx.RedoStockList.empty()) {
      w.frm->mnuRedo->trigger();
      w.expectFollows("redo");
    }
    EXPECT_TRUE(fnIsFaceUp(w.ctx, 14));
  }
  EXPECT_FALSE(w.counter->mnuTableau->isChecked());
  EXPECT_TRUE(w.counter->mnuStock->isChecked());
  EXPECT_TRUE(w.counter->mnuInverted->isChecked());
}

// A gather and redeal from the tableau (a stock click) with the window
// open under each filter: the cards fly to the stock and back face up and
// face down, and the cells end as a full refresh of the new table shows.
TEST(CardCounterWindow, FollowsAGatherAndRedeal) {
  for (const char* filter : {"none", "Tableau only", "Stock only", "Inverted"}) {
    SCOPED_TRACE(filter);
    CounterWindow w;
    w.dealKnownTable();
    TGameRules& r = w.ctx.GameRules;
    r[RedealFromTableau] = 1;  // each pile filled to the deal count in turn
    r[StockPasses] = 3;
    // Dealt two to a pile face down, the top cards turned up.
    r[TableauDealCount] = 2;
    r[TableauFaceMode] = 1;
    // Two more piles of two cards from the stock, the lower one face down.
    for (auto [p, cards] : {std::pair{1, std::array{20, 21}}, std::pair{2, std::array{30, 31}}}) {
      for (int card : cards) {
        std::string& stock = w.ctx.StockPiles[0];
        stock.erase(stock.find(fnCardCodeText(card)), 3);
        w.ctx.TableauPiles[static_cast<std::size_t>(p)] += fnCardCodeText(card);
        fnSetCardFaceFlag(w.ctx.CardList, card, card == cards[1] ? "1" : "0");
      }
    }
    w.frm->fnRedrawTable();
    w.frm->mnuCardCounter->trigger();
    ASSERT_TRUE(w.counter->isVisible());
    if (std::string(filter) == "Tableau only") w.counter->mnuTableau->trigger();
    if (std::string(filter) == "Stock only") w.counter->mnuStock->trigger();
    if (std::string(filter) == "Inverted") w.counter->mnuInverted->trigger();
    w.expectFollows("opened");

    const auto before = w.ctx.TableauPiles;
    w.press(fnGetStockPileX(w.ctx, 0) + 10, fnGetStockPileY(w.ctx, 0) + 10);
    ASSERT_NE(w.ctx.TableauPiles, before) << "no redeal";
    int down = 0;
    for (int card = 1; card <= CardCount; ++card)
      if (w.ctx.TableauPiles[0].find(fnCardCodeText(card)) != std::string::npos)
        down += fnIsFaceUp(w.ctx, card) ? 0 : 1;
    EXPECT_GT(down, 0) << "the redeal turns only the tops up";
    w.expectFollows("the redeal");
  }
}

// A two-deck game gives the taller grid.
TEST(CardCounterWindow, TwoDecksGiveEightRows) {
  CounterWindow w;
  ASSERT_TRUE(fnLoadGameCatalogue(w.ctx));
  fnSetStateField(w.ctx, DealAnimation, "N");
  ASSERT_TRUE(fnSelectGameForUser(w.ctx, 3, "Forty Thieves", "Anna", false));
  w.frm->mnuCardCounter->trigger();
  EXPECT_EQ(w.counter->picture().height(), 147);
  EXPECT_GT(w.counter->height(), w.counter->picture().height());
  w.expectFollows("dealt");
}

// The options, the place and the visibility go to CFG.DAT and come back;
// a window saved at the screen's edge (0) comes back there.
TEST(CardCounterWindow, SettingsRoundTrip) {
  {
    CounterWindow w;
    w.frm->mnuCardCounter->trigger();
    w.counter->move(0, 40);
    w.counter->mnuTableau->trigger();
    w.counter->mnuStock->trigger();  // clears Tableau only
    w.counter->mnuInverted->trigger();
    fnCardCounterMainWindowClosing(*w.frm);
    EXPECT_FALSE(w.counter->isVisible());
    const IniFile cfg = w.cfg();
    for (auto [key, value] : {std::pair{pref::CardCounter_Stock, "Y"},
                              {pref::CardCounter_Tableau, "N"},
                              {pref::CardCounter_Inverse, "Y"},
                              {pref::CardCounter_Left, "0"},
                              {pref::CardCounter_Top, "40"},
                              {pref::CardCounter_Visible, "Y"}})
      EXPECT_EQ(cfg.ReadString(SectionPreference, key, "?"), value) << key;
  }
  CounterWindow w;
  IniFile(w.dir.data() / "CFG.DAT")
      .WriteStrings(SectionPreference, {{"CardCounter_Stock", "N"},
                                        {"CardCounter_Tableau", "Y"},
                                        {"CardCounter_Inverse", "Y"},
                                        {"CardCounter_Left", "0"},
                                        {"CardCounter_Top", "0"},
                                        {"CardCounter_Visible", "N"}});
  w.counter->move(300, 300);
  fnCardCounterLoadSettings(*w.frm);
  EXPECT_EQ(w.counter->pos(), QPoint(0, 0));
  EXPECT_TRUE(w.counter->mnuTableau->isChecked());
  EXPECT_FALSE(w.counter->mnuStock->isChecked());
  EXPECT_TRUE(w.counter->mnuInverted->isChecked());
  EXPECT_FALSE(w.counter->isVisible());
  // Saved as shown: it is shown through the menu command, ticked.
  w.cfg().WriteString(SectionPreference, pref::CardCounter_Visible, "Y");
  fnCardCounterLoadSettings(*w.frm);
  EXPECT_TRUE(w.counter->isVisible());
  EXPECT_TRUE(w.frm->mnuCardCounter->isChecked());

  // Never saved (-1): the window stays where it is, and hidden.
  CounterWindow fresh;
  fresh.counter->move(120, 130);
  fnCardCounterLoadSettings(*fresh.frm);
  EXPECT_EQ(fresh.counter->pos(), QPoint(120, 130));
  EXPECT_FALSE(fresh.counter->isVisible());
  EXPECT_FALSE(fresh.frm->mnuCardCounter->isChecked());
}

// A counter never shown in a session has no place to keep: the next start
// shows it over the table, clear of the menus, not at the screen's corner.
TEST(CardCounterWindow, NeverShownKeepsNoPlaceAcrossARestart) {
  CounterWindow first;
  fnCardCounterLoadSettings(*first.frm);
  first.counter->mnuInverted->trigger();
  ASSERT_TRUE(first.frm->close());
  EXPECT_EQ(first.cfg().ReadString(SectionPreference, pref::CardCounter_Inverse, "?"), "Y");
  for (std::string_view key : {pref::CardCounter_Left, pref::CardCounter_Top})
    EXPECT_EQ(first.cfg().ReadString(SectionPreference, key, "?"), "?") << key;

  CounterWindow next;
  std::filesystem::copy_file(first.dir.data() / "CFG.DAT", next.dir.data() / "CFG.DAT",
                             std::filesystem::copy_options::overwrite_existing);
  fnCardCounterLoadSettings(*next.frm);
  next.frm->mnuCardCounter->trigger();
  const QRect client(next.frm->client->mapToGlobal(QPoint(0, 0)), next.frm->client->size());
  EXPECT_TRUE(client.contains(next.counter->frameGeometry().topLeft()))
      << next.counter->pos().x() << "," << next.counter->pos().y();
  EXPECT_TRUE(next.counter->mnuInverted->isChecked());
}

}  // namespace
}  // namespace pz
