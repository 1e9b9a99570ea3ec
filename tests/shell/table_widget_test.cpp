// The table widget's mouse as the player uses it, on the built games: what
// a double-click sends home, a second button pressed while a card or run is
// carried, and a press that something else (a window, the pause, a resize,
// a menu) takes over before its release. After each, the window must show
// what a full redraw of the same table shows.
#include "shell/table_widget.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board_window.h"
#include "engine/drop_targets.h"
#include "engine/held_card.h"
#include "engine/new_game.h"
#include "engine/piles.h"
#include "foundation/state_record.h"
#include "platform/qt_services.h"
#include "shell/dlg_players.h"
#include "shell/dlg_select_number.h"
#include "shell/dlg_statistics.h"
#include "shell/when_modal.h"
#include "support/test_support.h"
#include "table/geometry.h"

namespace pz {
namespace {

using test::BoardWindow;

// A game of the built catalogue dealt from a given number on the main
// window, played with the widget's mouse events.
struct Table : BoardWindow {
  bool deal(int id, const char* name, const char* number) {
    if (!play(id, name)) return false;
    fnSetStateField(ctx, DealNumber, number);
    if (!fnNewGame(ctx, true, false, false)) return false;
    frm->fnFullRepaint();
    return ctx.Main.GameInProgress == 1;
  }
  // The card's top left corner on the window.
  QPoint corner(int card) {
    const PileRef ref = fnLocateCard(ctx, card);
    const std::string name = fnPileName(ref);
    const std::string& line = *fnPileLine(ctx, ref);
    const int k = fnPileCount(line) - fnPileFindCard(line, card) - 1;
    return {fnCardXInPile(ctx, name, ref.index, k, false), fnCardYInPile(ctx, name, 0, k, false)};
  }
  // A point on the visible part of the card, where a press takes it.
  QPoint on(int card) { return corner(card) + QPoint(10, 4); }
  // The pointer where the card pressed at `from` lies a little below the top
  // card of pile (kind, index).
  QPoint over(QPoint from, int card, int kind, int index) {
    int x = 0, y = 0;
    fnDropTargetPlace(ctx, kind, index, false, x, y);
    return QPoint(x, y + 12) + (from - corner(card));
  }
  // Carries the card (and what lies on it) onto pile (kind, index) with the
  // left button.
  void drag(int card, int kind, int index) {
    const QPoint from = on(card);
    const QPoint to = over(from, card, kind, index);
    QTest::mousePress(frm->table, Qt::LeftButton, {}, from);
    QTest::mouseMove(frm->table, (from + to) / 2);
    QTest::mouseMove(frm->table, to);
    QTest::mouseRelease(frm->table, Qt::LeftButton, {}, to);
  }
  // Turns every face-down top card of the tableau up with a click.
  void turnUpTops() {
    for (const std::string& line : ctx.TableauPiles) {
      const int top = fnPileTopCard(line);
      if (top > 0 && fnIsCardFaceDown(ctx, top)) QTest::mouseClick(frm->table, Qt::LeftButton, {}, on(top));
    }
  }
  // The double-click as the mouse gives it: press, release, the double
  // click, release.
  void doubleClick(int card) {
    const QPoint p = on(card);
    QTest::mouseClick(frm->table, Qt::LeftButton, {}, p);
    QTest::mouseDClick(frm->table, Qt::LeftButton, {}, p);
    QTest::mouseRelease(frm->table, Qt::LeftButton, {}, p);
  }
  std::string placeOf(int card) { return fnPileName(fnLocateCard(ctx, card)); }
};

// A double-click sends a reserve card to a foundation only when a single
// press there would take that card up: a card under the top of a reserve
// whose cards play from the top stays; a covered bouquet card, free like
// every card of the bouquet, goes, and so does the card of a free cell.
TEST(TableWidget, DoubleClickSendsHomeOnlyAReserveCardAPressTakes) {
  struct Case {
    const char* what;
    int id;
    const char* name;
    const char* deal;
    int card;       // a card that fits a foundation
    bool intoCell;  // carried into the first cell; else put under the card beneath it
    bool goes;
  };
  const Case cases[] = {
      // The Ace of diamonds, the reserve's top card, under the ten of clubs.
      {"Superior Canfield, a covered reserve card", 39, "Superior Canfield", "2", 14, false, false},
      // The Ace of hearts under the ten of clubs in bouquet pile 8.
      {"Flower Garden, a covered bouquet card", 83, "Flower Garden", "1", 1, false, true},
      // The Ace of clubs from the top of tableau pile 8.
      {"FreeCell, a cell card", 1, "FreeCell", "3", 27, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table w;
    ASSERT_TRUE(w.deal(c.id, c.name, c.deal));
    if (c.intoCell) {
      w.drag(c.card, DropKindReserve, 0);
      ASSERT_EQ(w.placeOf(c.card), "Appogg1");
    } else {
      std::string& reserve = *fnPileLine(w.ctx, fnLocateCard(w.ctx, c.card));
      ASSERT_EQ(fnPileTopCard(reserve), c.card);
      std::rotate(reserve.end() - 6, reserve.end() - 3, reserve.end());
      ASSERT_NE(fnPileTopCard(reserve), c.card);
      w.frm->fnFullRepaint();
    }
    const std::string from = w.placeOf(c.card);
    const std::string score = fnGetStateField(w.ctx, CurrentScore);
    w.doubleClick(c.card);
    if (c.goes) {
      EXPECT_EQ(w.placeOf(c.card).rfind("Dest", 0), 0u) << w.placeOf(c.card);
    } else {
      EXPECT_EQ(w.placeOf(c.card), from);
      EXPECT_EQ(fnGetStateField(w.ctx, CurrentScore), score);
    }
    EXPECT_EQ(w.ctx.TableState.HeldCard(), 0);
    EXPECT_TRUE(w.showsTheTable());
  }
}

// While a run is carried with the left button, another button's press and
// release change nothing: the run stays in the hand whole, and the left
// button's release puts all of it down where it is, the window showing
// what a full redraw shows, with card flights or without them.
TEST(TableWidget, AnotherButtonLeavesACarriedRunWhole) {
  struct Case {
    const char* what;
    int id;
    const char* name;
    const char* deal;
    std::vector<std::pair<int, int>> before;  // card onto tableau pile (0-based; -1: foundation 1)
    int run;                                  // the run's bottom card
    int target;                               // tableau pile (0-based) it goes onto
    int runSize;
  };
  const Case cases[] = {
      // AC home; 10C onto JH; JH and 10C onto QS.
      {"Klondike", 0, "Klondike", "3", {{27, -1}, {36, 4}}, 11, 6, 2},
      // JC onto QH, 2S onto 3D, 8C onto 9D; 3D and 2S onto 4S.
      {"FreeCell", 1, "FreeCell", "3", {{37, 1}, {41, 4}, {34, 5}}, 16, 6, 2},
  };
  for (const Case& c : cases)
    for (Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton})
      for (const char* animate : {"Y", "N"}) {
        SCOPED_TRACE(std::string(c.what) + (other == Qt::RightButton ? ", right" : ", middle") +
                     (animate[0] == 'Y' ? ", flights" : ", no flights"));
        Table w;
        ASSERT_TRUE(w.deal(c.id, c.name, c.deal));
        fnSetStateField(w.ctx, CardsAnimate, animate);
        for (const auto& [card, pile] : c.before) {
          if (pile < 0)
            w.drag(card, DropKindFoundation, 0);
          else
            w.drag(card, DropKindTableau, pile);
          w.turnUpTops();
        }
        const PileRef sourceRef = fnLocateCard(w.ctx, c.run);
        const std::string& sourceLine = *fnPileLine(w.ctx, sourceRef);
        const auto runStart = static_cast<std::size_t>(fnPileFindCard(sourceLine, c.run));
        const std::string run = sourceLine.substr(3 * runStart);
        ASSERT_EQ(static_cast<int>(run.size()), 3 * c.runSize);
        const std::string target = w.ctx.TableauPiles[static_cast<std::size_t>(c.target)];
        const auto piles = test::position(w.ctx);

        const QPoint from = w.on(c.run);
        const QPoint to = w.over(from, c.run, DropKindTableau, c.target);
        QTest::mousePress(w.frm->table, Qt::LeftButton, {}, from);
        QTest::mouseMove(w.frm->table, (from + to) / 2);
        QTest::mouseMove(w.frm->table, to);
        QTest::mousePress(w.frm->table, other, {}, to);
        QTest::mouseRelease(w.frm->table, other, {}, to);
        // Still in the hand, nothing put down.
        EXPECT_EQ(w.ctx.TableState.HeldCard(), c.run);
        EXPECT_EQ(test::position(w.ctx), piles);
        QTest::mouseMove(w.frm->table, to + QPoint(1, 1));
        QTest::mouseRelease(w.frm->table, Qt::LeftButton, {}, to + QPoint(1, 1));
        EXPECT_EQ(w.ctx.TableauPiles[static_cast<std::size_t>(c.target)], target + run);
        EXPECT_EQ(fnPileFindCard(*fnPileLine(w.ctx, sourceRef), c.run), -1);
        EXPECT_TRUE(w.showsTheTable());
      }
}

// A press is over once something else takes the pointer before its
// release: the pause, a window over the table (statistics, the new game
// question answered No, a new deal nobody is asked about, the game number
// or the players cancelled), a resize of the window, a menu the release
// goes to. The card carried goes back to its pile, the stock pressed for a
// redeal comes up without dealing, a peeked card goes, and neither the
// release, nor a move, nor the next click plays anything; whatever lets go
// of the hand leaves the window, and the screen, showing the table as a
// full redraw does, with card flights or without them. A right press and
// release while the left button holds change nothing (not even a beep):
// only the left button's release acts, so the card is put down by the next
// click (away from every pile: it goes back) and the stock stays pressed
// until the pointer leaves it.
TEST(TableWidget, APressIsOverWhenSomethingElseTakesThePointer) {
  struct Hold {
    QPoint at;  // where the press holds: its release would play there
    Qt::MouseButton button;
  };
  enum class Then {
    Release,        // the button that pressed is let go at `at`
    AnotherButton,  // the right button is pressed and let go there (the hand keeps)
    Nothing,        // the release went elsewhere
  };
  struct Command {
    const char* what;
    std::function<void(Table&, const Hold&)> give;  // given while the button holds
    Then then;
    bool letsGo;  // the command itself lets go of the hand
    bool deals;   // a new deal takes the table's place
  };
  QtUi boxes;  // the new game question as the player sees it
  const Command commands[] = {
      {"Ctrl+P",
       [](Table& w, const Hold&) { QTest::keyClick(w.frm.get(), Qt::Key_P, Qt::ControlModifier); },
       Then::Release, true, false},
      {"F4",
       [](Table& w, const Hold&) {
         test::whenModal<TfrmStatistics>([](TfrmStatistics& d) { d.reject(); });
         QTest::keyClick(w.frm.get(), Qt::Key_F4);
       },
       Then::Release, true, false},
      {"F2 + No",
       [&boxes](Table& w, const Hold&) {
         w.ctx.svc.ui = &boxes;
         fnSetStateField(w.ctx, ConfirmQuitGame, "Y");
         test::whenModal<QMessageBox>([](QMessageBox& b) { b.button(QMessageBox::No)->click(); });
         QTest::keyClick(w.frm.get(), Qt::Key_F2);
       },
       Then::Release, true, false},
      {"F2, nothing asked",
       [](Table& w, const Hold&) {
         fnSetStateField(w.ctx, ConfirmQuitGame, "N");
         QTest::keyClick(w.frm.get(), Qt::Key_F2);
       },
       Then::Release, true, true},
      {"F3 + Cancel",
       [](Table& w, const Hold&) {
         test::whenModal<TfrmSelectGameNumber>(
             [](TfrmSelectGameNumber& d) { d.btnAnnulla->click(); });
         QTest::keyClick(w.frm.get(), Qt::Key_F3);
       },
       Then::Release, true, false},
      {"Ctrl+L + Cancel",
       [](Table& w, const Hold&) {
         test::whenModal<TfrmOperatori>([](TfrmOperatori& d) { d.btnAnnulla->click(); });
         QTest::keyClick(w.frm.get(), Qt::Key_L, Qt::ControlModifier);
       },
       Then::Release, true, false},
      {"a resize",
       [](Table& w, const Hold&) {
         w.frm->resize(w.frm->size() + QSize(60, 40));
         QApplication::processEvents();
       },
       Then::Release, true, false},
      {"a right press",
       [](Table& w, const Hold& h) { QTest::mousePress(w.frm->table, Qt::RightButton, {}, h.at); },
       Then::AnotherButton, false, false},
      {"a menu the release goes to",
       [](Table& w, const Hold& h) {
         QTest::keyClick(w.frm.get(), Qt::Key_G, Qt::AltModifier);
         auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
         ASSERT_NE(menu, nullptr);
         QTest::mouseRelease(menu, h.button, {}, QPoint(2, 2));
         if (menu->isVisible()) QTest::keyClick(menu, Qt::Key_Escape);
       },
       Then::Nothing, false, false},
  };
  enum class Press { Card, Stock, Peek };
  struct Hand {
    const char* what;
    int id;
    const char* name;
    const char* deal;
    Press press;  // the first pile's top card carried, the stock pressed for a
                  // redeal, or the card under the first pile's top peeked at
  };
  const Hand hands[] = {{"a card held", 1, "FreeCell", "3", Press::Card},
                        {"the stock pressed", 39, "Superior Canfield", "2", Press::Stock},
                        {"a card peeked", 1, "FreeCell", "3", Press::Peek}};
  for (const char* animate : {"Y", "N"})
    for (const Hand& h : hands)
      for (const Command& c : commands) {
        // That right press is another button's only while the left one holds.
        if (c.then == Then::AnotherButton && h.press == Press::Peek) continue;
        const std::string trace = std::string(h.what) + ", " + c.what +
                                  (animate[0] == 'Y' ? ", flights" : ", no flights");
        SCOPED_TRACE(trace);
        // A window that never comes up, or is never answered, fails the
        // test instead of holding it up for good.
        test::HangGuard guard(trace, 60);
        Table w;
        ASSERT_TRUE(w.deal(h.id, h.name, h.deal));
        fnSetStateField(w.ctx, CardsAnimate, animate);
        Hold hold{{}, h.press == Press::Peek ? Qt::RightButton : Qt::LeftButton};
        if (h.press == Press::Stock) {
          while (!w.ctx.StockPiles[0].empty()) w.clickStock();
          ASSERT_GT(fnPileCount(w.ctx.StockPiles[1]), 1);
          hold.at = QPoint(fnGetStockPileX(w.ctx, 0) + 10, fnGetStockPileY(w.ctx, 0) + 10);
          QTest::mousePress(w.frm->table, Qt::LeftButton, {}, hold.at);
          ASSERT_EQ(w.ctx.TableState.PendingStockClick(), 1);
        } else if (h.press == Press::Peek) {
          const std::string& pile = w.ctx.TableauPiles[0];
          hold.at = w.on(fnPileCardAt(pile, fnPileCount(pile) - 2));
          QTest::mousePress(w.frm->table, Qt::RightButton, {}, hold.at);
          ASSERT_FALSE(w.showsTheTable()) << "the peeked card shows";
        } else {
          const int card = fnPileTopCard(w.ctx.TableauPiles[0]);
          const QPoint from = w.on(card);
          hold.at = w.over(from, card, DropKindReserve, 0);
          QTest::mousePress(w.frm->table, Qt::LeftButton, {}, from);
          QTest::mouseMove(w.frm->table, (from + hold.at) / 2);
          QTest::mouseMove(w.frm->table, hold.at);
          ASSERT_EQ(w.ctx.TableState.HeldCard(), card);
        }
        const auto before = test::position(w.ctx);
        const int beeps = w.ui.beeps;

        c.give(w, hold);
        const auto piles = test::position(w.ctx);
        EXPECT_EQ(piles != before, c.deals);
        if (c.letsGo) {
          EXPECT_FALSE(fnHandInUse(w.ctx)) << "the command";
          // The pause shows its own picture until the click.
          if (!w.board().paused()) {
            EXPECT_TRUE(w.showsTheTable()) << "the command";
            EXPECT_TRUE(w.screenShowsThePicture()) << "the command";
          }
        }
        if (c.then != Then::Nothing) {
          const Qt::MouseButton button =
              c.then == Then::AnotherButton ? Qt::RightButton : hold.button;
          QTest::mouseRelease(w.frm->table, button, {}, hold.at);
          EXPECT_EQ(test::position(w.ctx), piles) << "the release";
          EXPECT_EQ(fnHandInUse(w.ctx), c.then == Then::AnotherButton) << "the release";
        }
        // Away from every pile, in the window's lower right corner.
        const QPoint away(w.frm->table->width() - 12, w.frm->table->height() - 12);
        QTest::mouseMove(w.frm->table, away);
        if (c.then != Then::AnotherButton) {
          EXPECT_FALSE(fnHandInUse(w.ctx)) << "the move";
        }
        QTest::mouseClick(w.frm->table, Qt::LeftButton, {}, away);
        EXPECT_FALSE(fnHandInUse(w.ctx));
        EXPECT_EQ(test::position(w.ctx), piles);
        EXPECT_EQ(w.ui.beeps, beeps);
        EXPECT_FALSE(w.board().paused());
        EXPECT_TRUE(w.showsTheTable());
        EXPECT_TRUE(w.screenShowsThePicture());
      }
}

}  // namespace
}  // namespace pz
