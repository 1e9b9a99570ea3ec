#include "engine/pointer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_ports.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "support/games_fixture.h"
#include "support/card_fixture.h"
#include "support/test_support.h"
#include "table/table_state.h"

namespace pz {
namespace {

using test::FixtureGame;
using test::TestContext;

using namespace test::cards;

struct NoWait : IWaiter {
  void busyWait(int) override {}
  void waitWithMessages(int) override {}
};

struct PointerView : IView {
  std::vector<int> inverted;  // left edges of inverted rectangles
  std::vector<int> floating;  // peeked cards
  int erased = 0, flights = 0, dragMoves = 0;
  std::vector<bool> stockImages;  // pressed?
  std::vector<int> stockImageY, flightToY;
  void invertCardRect(int l, int, int, int) override { inverted.push_back(l); }
  void drawFloatingCard(int card, int, int) override { floating.push_back(card); }
  void eraseFloatingCard(int, int) override { ++erased; }
  void animateCardMove(int, int, int, bool, bool, bool, bool, int, int) override { ++flights; }
  void moveDragImage(int, int) override { ++dragMoves; }
  void drawStockImage(int, int y, bool pressed) override {
    stockImages.push_back(pressed);
    stockImageY.push_back(y);
  }
  void flyCard(int, int, int, int, int toY) override { flightToY.push_back(toY); }
};

struct FilterState : IUiState {
  std::vector<bool> filter;
  void setBusyFilter(bool on) override { filter.push_back(on); }
};

// A game built from rules words, set up on a headless table; the piles are
// then filled by hand and a game is in progress.
class PointerTest : public ::testing::Test {
 protected:
  PointerTest() {
    ctx.svc.waiter = &wait;
    eng.view = &view;
    eng.uiState = &uiState;
    ctx.engineSvc = &eng;
    fnFillCardList(ctx);
  }

  void setUp(FixtureGame g) {
    g.id = 0;
    g.name = "Test";
    test::writeGamesDat(t.dir.path(), {{g}, {}});
    fnSetStateField(ctx, CurrentGameId, "0");
    ASSERT_TRUE(fnSetupTable(ctx));
    // A plain table: the stock group and the foundations along the top, the
    // tableau piles in a row below (fan 4: one line below the other), the
    // reserves down the right.
    const TGameRules& r = ctx.GameRules;
    for (int i = 0; i < 3; ++i) {
      const bool used = i == 0 ? r[HasStock] : i == 1 ? r[HasWaste] : r[NumSecondWaste];
      fnSetStockPileX(ctx, i, static_cast<int16_t>(used ? 10 + 90 * i : StockSentinel));
      fnSetStockPileY(ctx, i, static_cast<int16_t>(used ? 10 : StockSentinel));
    }
    for (int i = 0; i < numFoundations(r); ++i) {
      fnSetFoundationX(ctx, i, static_cast<int16_t>(300 + 90 * i));
      fnSetFoundationY(ctx, i, 10);
    }
    const bool rows = r[TableauFanMode] == 4;
    for (int i = 0; i < numTableaus(r); ++i) {
      ctx.TableauX[static_cast<std::size_t>(i)] = static_cast<int16_t>(rows ? 10 : 10 + 90 * i);
      ctx.TableauY[static_cast<std::size_t>(i)] = static_cast<int16_t>(rows ? 130 + 60 * i : 130);
    }
    for (int i = 0; i < numReserves(r); ++i) {
      fnSetReserveX(ctx, i, 700);
      fnSetReserveY(ctx, i, static_cast<int16_t>(130 + 110 * i));
    }
    ctx.TableState.FanStepUpV() = 20;
    ctx.TableState.FanStepDownV() = 6;
    ctx.TableState.FanStepFixedH() = 4;
    ctx.Main.GameInProgress = 1;
  }
  // Fills a pile line; faceDown cards from the bottom are face down.
  void fill(std::string& pile, std::initializer_list<int> codes, int faceDown = 0) {
    pile = test::cards::pile(codes);
    int k = 0;
    for (int c : codes) fnSetCardFaceFlag(ctx.CardList, c, k++ < faceDown ? "0" : "1");
  }
  // A point inside card g (0-based from the bottom) of a pile, from the geometry.
  std::pair<int, int> at(const std::string& name, int g) {
    const PileRef ref = fnPileFromName(name);
    const int k = fnPileCount(*fnPileLine(ctx, ref)) - g - 1;
    return {fnCardXInPile(ctx, name, ref.index, k, false) + 5,
            fnCardYInPile(ctx, name, 0, k, false) + 3};
  }
  std::pair<int, int> topOf(const std::string& name) {
    const int n = fnPileCount(*fnPileLine(ctx, fnPileFromName(name)));
    return n == 0 ? std::pair{fnCardXInPile(ctx, name, fnPileFromName(name).index, 0, true) + 5,
                              fnCardYInPile(ctx, name, 0, 0, true) + 3}
                  : at(name, n - 1);
  }
  void press(std::pair<int, int> p, int button = MouseButtonLeft) {
    fnTableMouseDown(ctx, button, p.first, p.second);
  }
  void click(std::pair<int, int> p, int button = MouseButtonLeft) {
    press(p, button);
    fnTableMouseUp(ctx);
  }
  // Press at `from`, drag to `to` (both pointer points), release.
  void drag(std::pair<int, int> from, std::pair<int, int> to) {
    press(from);
    fnTableMouseMove(ctx, (from.first + to.first) / 2, (from.second + to.second) / 2);
    fnTableMouseMove(ctx, to.first, to.second);
    fnTableMouseUp(ctx);
  }

  TestContext t;
  GameContext& ctx = t.ctx;
  NoWait wait;
  PointerView view;
  FilterState uiState;
  EngineServices eng;
};

// Three tableau piles building down in alternate colours, four foundations
// from the Ace, a stock dealing one card to the waste.
FixtureGame klondikeLike() {
  FixtureGame g;
  g.set(HasStock, 1).set(HasWaste, 1).set(NumStockPiles, 2).set(StockPasses, -1)
      .set(StockDealCount, 1).set(NumFoundations, 4).set(NumTableaus, 3).set(NumCards, 52)
      .set(TableauFanMode, 1).set(GroupMoveLimit, -1)
      .group(FoundationBase, 4, 1).group(FoundationDirection, 4, 1)
      .group(TableauEmptyRule, 3, 13).group(TableauBuildRule, 3, 3);
  return g;
}

TEST_F(PointerTest, DraggedCardMovesOrFliesBack) {
  setUp(klondikeLike());
  fill(ctx.TableauPiles[0], {C(4), H(9)}, 1);
  fill(ctx.TableauPiles[1], {D(2), S(10)}, 1);
  fill(ctx.TableauPiles[2], {S(3), H(5)}, 1);

  // The red 9 onto the black 10: moved, one undo step.
  const auto to = topOf("Fila2");
  drag(topOf("Fila1"), {to.first, to.second + 20});
  EXPECT_EQ(ctx.TableauPiles[1], pile({D(2), S(10), H(9)}));
  EXPECT_EQ(ctx.TableauPiles[0], pile({C(4)}));
  EXPECT_TRUE(fnIsFaceUp(ctx, C(4)));     // uncovered and turned up:
  EXPECT_EQ(fnUndoStepCount(ctx), 2);     // a step of its own
  EXPECT_EQ(ctx.TableState.HeldCard(), 0);

  // The red 5 onto the red 9: refused, flies back, nothing recorded.
  view.flights = 0;
  const std::string before = ctx.TableauPiles[2];
  drag(topOf("Fila3"), topOf("Fila2"));
  EXPECT_EQ(ctx.TableauPiles[2], before);
  EXPECT_EQ(view.flights, 1);
  EXPECT_EQ(fnUndoStepCount(ctx), 2);

  // Released where it was picked up: sent back without trying a move.
  view.flights = 0;
  click(topOf("Fila3"));
  EXPECT_EQ(ctx.TableauPiles[2], before);
  EXPECT_EQ(view.flights, 1);
  EXPECT_EQ(ctx.TableState.HeldCard(), 0);
}

TEST_F(PointerTest, RunBelowTheTopIsPickedUpWhole) {
  setUp(klondikeLike());
  fill(ctx.TableauPiles[0], {C(4), S(10), H(9), C(8)}, 1);
  fill(ctx.TableauPiles[1], {D(11)});
  fill(ctx.TableauPiles[2], {H(1)});
  press(at("Fila1", 1));
  EXPECT_EQ(ctx.TableState.HeldCard(), S(10));
  EXPECT_GT(ctx.Main.DragImageHeight, ctx.CardHeight);
  const auto to = topOf("Fila2");
  fnTableMouseMove(ctx, to.first, to.second + 15);
  fnTableMouseUp(ctx);
  EXPECT_EQ(ctx.TableauPiles[1], pile({D(11), S(10), H(9), C(8)}));
  EXPECT_EQ(ctx.TableauPiles[0], pile({C(4)}));
}

TEST_F(PointerTest, FaceDownTopCardIsTurnedUp) {
  setUp(klondikeLike());
  fill(ctx.TableauPiles[0], {C(4), H(9)}, 2);
  click(topOf("Fila1"));
  EXPECT_TRUE(fnIsFaceUp(ctx, H(9)));
  EXPECT_EQ(ctx.TableState.HeldCard(), 0);
}

TEST_F(PointerTest, StockClickDealsToTheWaste) {
  setUp(klondikeLike());
  fill(ctx.StockPiles[0], {H(2), S(7)}, 2);
  click(at("Mazzo", 0));
  EXPECT_EQ(ctx.StockPiles[0], pile({H(2)}));
  EXPECT_EQ(ctx.StockPiles[1], pile({S(7)}));
  EXPECT_EQ(fnUndoStepCount(ctx), 1);
}

// An undo while a card is held sends the card home first: the release that
// follows plays nothing, whatever the undo did with the card.
TEST_F(PointerTest, UndoWhileACardIsHeldDropsItBack) {
  setUp(klondikeLike());
  fill(ctx.StockPiles[0], {H(2), S(7)}, 2);
  fill(ctx.TableauPiles[0], {H(8)});
  click(at("Mazzo", 0));
  ASSERT_EQ(ctx.StockPiles[1], pile({S(7)}));
  press(topOf("Mazzo_Vis"));
  ASSERT_EQ(ctx.TableState.HeldCard(), S(7));
  fnTableMouseMove(ctx, 60, 100);
  view.flights = 0;
  ASSERT_TRUE(fnUndoRedo(ctx, true, false));  // the black 7 back on the stock, face down
  EXPECT_EQ(ctx.TableState.HeldCard(), 0);
  EXPECT_EQ(view.flights, 1);  // flown home before the step
  const auto over = topOf("Fila1");
  fnTableMouseMove(ctx, over.first, over.second + 20);
  fnTableMouseUp(ctx);
  EXPECT_EQ(ctx.StockPiles[0], pile({H(2), S(7)}));
  EXPECT_FALSE(fnIsFaceUp(ctx, S(7)));
  EXPECT_EQ(ctx.StockPiles[1], "");
  EXPECT_EQ(ctx.TableauPiles[0], pile({H(8)}));
  EXPECT_EQ(fnUndoStepCount(ctx), 0);
  // A refused undo leaves the card in the hand until its release.
  press(topOf("Fila1"));
  EXPECT_FALSE(fnUndoRedo(ctx, true, false));
  EXPECT_EQ(ctx.TableState.HeldCard(), H(8));
  fnTableMouseUp(ctx);
  EXPECT_EQ(ctx.TableState.HeldCard(), 0);
}

// So does the press of the stock for a turn of the waste: the undo ends it
// with the stock's normal picture, and the release that follows deals
// nothing from the stock the undo filled again.
TEST_F(PointerTest, UndoWhileTheStockIsPressedEndsThePress) {
  setUp(klondikeLike());
  fill(ctx.StockPiles[0], {H(2), S(7)}, 2);
  click(at("Mazzo", 0));
  click(at("Mazzo", 0));
  ASSERT_EQ(ctx.StockPiles[1], pile({S(7), H(2)}));
  view.stockImages.clear();
  press(topOf("Mazzo"));
  ASSERT_EQ(ctx.TableState.PendingStockClick(), 1);
  ASSERT_TRUE(fnUndoRedo(ctx, true, false));  // the red 2 back on the stock
  EXPECT_EQ(ctx.TableState.PendingStockClick(), 0);
  EXPECT_EQ(view.stockImages, (std::vector<bool>{true, false}));
  fnTableMouseUp(ctx);
  EXPECT_EQ(ctx.StockPiles[0], pile({H(2)}));
  EXPECT_EQ(ctx.StockPiles[1], pile({S(7)}));
  EXPECT_EQ(fnUndoStepCount(ctx), 1);
}

TEST_F(PointerTest, GuardsComeFirst) {
  setUp(klondikeLike());
  fill(ctx.TableauPiles[0], {C(4), H(9)}, 2);
  const auto p = topOf("Fila1");

  ctx.DemoModeActive = 1;  // demo: only a beep
  click(p);
  EXPECT_EQ(t.ui.beeps, 1);
  ctx.DemoModeActive = 0;

  ctx.TableState.ClosingGame() = 1;  // the game is being closed
  click(p);
  ctx.TableState.ClosingGame() = 0;

  ctx.Main.IgnoreNextMouseDown = 1;  // the press of a double-click
  click(p);
  EXPECT_EQ(ctx.Main.IgnoreNextMouseDown, 0);

  ctx.Main.GameInProgress = 0;  // no game
  click(p);
  EXPECT_FALSE(fnIsFaceUp(ctx, H(9)));
  EXPECT_EQ(t.ui.beeps, 1);

  // A release after the game has ended does nothing, even with a click pending.
  ctx.TableState.PendingStockClick() = 1;
  fnTableMouseUp(ctx);
  EXPECT_EQ(ctx.TableState.PendingStockClick(), 1);
  EXPECT_TRUE(view.stockImages.empty());

  ctx.Main.GameInProgress = 1;
  ctx.TableState.PendingStockClick() = 0;
  click(p);
  EXPECT_TRUE(fnIsFaceUp(ctx, H(9)));
}

TEST_F(PointerTest, RightButtonPeeksOrBeeps) {
  setUp(klondikeLike());
  fill(ctx.TableauPiles[0], {C(4), S(10), H(9)}, 1);
  press(at("Fila1", 1), MouseButtonRight);
  EXPECT_EQ(view.floating, std::vector<int>{S(10)});
  EXPECT_NE(ctx.Main.FloatX, 0);
  fnTableMouseUp(ctx);
  EXPECT_EQ(view.erased, 1);
  EXPECT_EQ(ctx.Main.FloatX, 0);
  EXPECT_EQ(t.ui.beeps, 0);
  press(at("Fila1", 0), MouseButtonRight);  // face down: nothing to peek
  EXPECT_EQ(t.ui.beeps, 1);
}

TEST_F(PointerTest, AlternatingReserveDealsAreOneUndoStepEach) {
  FixtureGame g = klondikeLike();
  g.set(HasWaste, 0).set(NumReserves, 2).group(ReserveStockDeal, 2, 4);
  setUp(g);
  fill(ctx.StockPiles[0], {H(1), H(2), H(3), H(4), H(5), H(6), H(7)}, 7);
  ctx.RankCounter = 0;

  click(at("Mazzo", 0));  // counter 1: reserve 1 gets three cards
  EXPECT_EQ(ctx.ReservePiles[0], pile({H(7), H(6), H(5)}));
  EXPECT_EQ(ctx.RankCounter, 1);
  EXPECT_EQ(fnUndoStepCount(ctx), 1);
  click(at("Mazzo", 0));  // counter 2: reserve 2
  EXPECT_EQ(ctx.ReservePiles[1], pile({H(4), H(3), H(2)}));
  click(at("Mazzo", 0));  // counter 3: reserve 1 again, one card left
  EXPECT_EQ(ctx.ReservePiles[0], pile({H(7), H(6), H(5), H(1)}));
  EXPECT_EQ(ctx.StockPiles[0], "");
  EXPECT_EQ(fnUndoStepCount(ctx), 3);
  EXPECT_EQ(fnCountCodeInLog(ctx.MoveLog, 2), 3);

  ASSERT_TRUE(fnUndoRedo(ctx, true, true));
  EXPECT_EQ(ctx.ReservePiles[0], pile({H(7), H(6), H(5)}));
  EXPECT_EQ(ctx.StockPiles[0], pile({H(1)}));
  EXPECT_EQ(ctx.RankCounter, 2);
}

// ---- Pairing games --------------------------------------------------------

TEST_F(PointerTest, PyramidSelectionRemovesKingsAndThirteens) {
  FixtureGame g;
  g.set(NumTableaus, 3).set(NumCards, 52).set(FamilyCode, 4).set(TableauFanMode, 4)
      .set(NumSecondWaste, 1).set(SecondWasteLayoutStyle, 1);
  setUp(g);
  fill(ctx.TableauPiles[0], {S(12)});
  fill(ctx.TableauPiles[1], {H(9), C(13)});
  fill(ctx.TableauPiles[2], {D(4), S(1), H(3)});

  // Only the bottom row is free; a covered card beeps.
  click(at("Fila1", 0));
  EXPECT_EQ(t.ui.beeps, 1);
  EXPECT_EQ(ctx.FoundationPiles[0], "");

  // 4 + 9 would need the 9 uncovered; Ace, 3 and a third card: the third beeps.
  click(at("Fila3", 1));
  click(at("Fila3", 2));
  EXPECT_EQ(ctx.FoundationPiles[0], pile({S(1), H(3)}));
  click(at("Fila3", 0));
  EXPECT_EQ(t.ui.beeps, 2);
  EXPECT_EQ(ctx.FoundationPiles[0], pile({S(1), H(3)}));
  click(at("Fila3", 2));  // deselect the 3
  EXPECT_EQ(ctx.FoundationPiles[0], pile({S(1)}));
  click(at("Fila3", 1));
  EXPECT_EQ(ctx.FoundationPiles[0], "");

  // 9 + 4 makes 13 once the 9 is free: both leave.
  fill(ctx.TableauPiles[2], {});
  click(at("Fila2", 0));
  const auto four = view.inverted.size();
  ctx.TableauPiles[2] = pile({D(4)});
  click(at("Fila3", 0));
  EXPECT_GT(view.inverted.size(), four);
  EXPECT_EQ(ctx.FoundationPiles[0], "");
  EXPECT_EQ(ctx.StockPiles[2], pile({H(9), D(4)}));
  EXPECT_EQ(uiState.filter, (std::vector<bool>{true, false}));

  // A King alone leaves at once.
  click(at("Fila2", 1));
  EXPECT_EQ(ctx.StockPiles[2], pile({H(9), D(4), C(13)}));
}

TEST(PyramidCardFree, NextLineMustHaveHolesUnderTheCard) {
  TestContext t;
  GameContext& ctx = t.ctx;
  ctx.GameRules[NumTableaus] = 3;
  ctx.TableauPiles[0] = pile({S(12)});
  ctx.TableauPiles[1] = pile({H(9), C(13)});
  ctx.TableauPiles[2] = "000000" + pile({S(1)});
  EXPECT_FALSE(fnIsPyramidCardFree(ctx, S(12)));  // the line below has cards under it
  EXPECT_TRUE(fnIsPyramidCardFree(ctx, H(9)));    // holes at both places below
  EXPECT_FALSE(fnIsPyramidCardFree(ctx, C(13)));  // the Ace covers its right side
  EXPECT_TRUE(fnIsPyramidCardFree(ctx, S(1)));    // last line
  EXPECT_FALSE(fnIsPyramidCardFree(ctx, D(7)));   // not on the table
  ctx.TableauPiles[2] = "000000000";
  EXPECT_TRUE(fnIsPyramidCardFree(ctx, C(13)));  // every later line empty
  ctx.TableauPiles[2] = "000" + pile({S(1)});    // short: no card past its end
  EXPECT_FALSE(fnIsPyramidCardFree(ctx, H(9)));
  ctx.TableauPiles[2] = "000";
  EXPECT_TRUE(fnIsPyramidCardFree(ctx, C(13)));

  for (const auto& [s, zeros] : std::vector<std::pair<std::string, bool>>{
           {"", true}, {"000000", true}, {"000001", false}, {"0 0", false}})
    EXPECT_EQ(fnIsAllZeros(s), zeros) << s;
}

TEST(SelectionRules, ByFamily) {
  struct Case {
    int family, pairingSum;
    std::vector<int> cards;
    bool valid, complete;
  };
  const std::vector<Case> cases = {
      {1, 10, {H(3)}, true, false},
      {1, 10, {H(3), C(7)}, true, true},
      {1, 10, {H(3), C(4), D(3)}, false, false},  // a third number card
      {1, 10, {H(3), C(12)}, false, false},       // a number card with a face card
      {1, 10, {H(12), C(12), D(12)}, true, false},
      {1, 10, {H(12), C(12), D(12), S(12)}, true, true},
      {1, 10, {H(12), C(11)}, false, false},  // two ranks of the high cards
      {1, 15, {H(3), C(4), D(8)}, true, true},
      {17, 11, {H(11), C(12), D(13)}, true, true},
      {17, 11, {H(11), C(5)}, false, false},
      {17, 11, {H(5), C(6)}, true, true},
      {17, 11, {H(11), C(11)}, false, false},  // face ranks once each
      {26, 11, {H(11), C(12), D(13), S(2)}, false, false},
      {18, 18, {H(1)}, true, true},
      {18, 18, {H(1), C(5)}, false, false},  // the Ace only alone
      {18, 18, {H(12), C(5), D(6), S(7)}, true, true},
      {18, 18, {H(12), C(5), D(6), S(8)}, true, false},
      {18, 18, {H(12), C(11)}, false, false},  // two face cards
      {18, 18, {H(5), C(5)}, false, false},    // a rank twice
      {24, 9, {H(9)}, true, true},
      {24, 9, {H(4), C(5)}, true, true},
      {24, 9, {H(10), C(11), D(12), S(13)}, true, true},
      {24, 9, {H(10), C(4)}, false, false},
      {25, 2, {H(4), C(4)}, true, true},
      {25, 2, {H(4), C(5)}, false, false},
      {7, 13, {H(6), C(7)}, true, true},
      {7, 13, {H(6), C(2), D(5)}, false, false},
      {5, 13, {H(6), C(2), D(5)}, true, true},  // any other family: the sum decides
      {5, 13, {H(6), C(2)}, true, false},
  };
  for (const Case& c : cases) {
    TestContext t;
    t.ctx.GameRules[FamilyCode] = static_cast<int16_t>(c.family);
    t.ctx.GameRules[PairingSum] = static_cast<int16_t>(c.pairingSum);
    const SelectionVerdict v = fnJudgeSelection(t.ctx, c.cards);
    EXPECT_EQ(v.valid, c.valid) << "family " << c.family << " card " << c.cards.back();
    EXPECT_EQ(v.complete, c.complete) << "family " << c.family << " card " << c.cards.back();
  }
}

TEST_F(PointerTest, PairingPressesSelectAndRefuse) {
  FixtureGame g;
  g.set(NumTableaus, 4).set(NumCards, 52).set(FamilyCode, 1).set(PairingSum, 10)
      .set(TableauFanMode, 1).set(NumSecondWaste, 1).set(SecondWasteLayoutStyle, 1);
  setUp(g);
  fill(ctx.TableauPiles[0], {H(3)});
  fill(ctx.TableauPiles[1], {C(4)});
  fill(ctx.TableauPiles[2], {D(3)});
  fill(ctx.TableauPiles[3], {S(6)});

  click(topOf("Fila1"));
  click(topOf("Fila2"));
  click(topOf("Fila3"));  // 3, 4, 3: refused at the third card
  EXPECT_EQ(t.ui.beeps, 1);
  EXPECT_EQ(ctx.FoundationPiles[0], pile({H(3), C(4)}));
  EXPECT_EQ(view.inverted.size(), 2u);
  click(topOf("Fila1"));  // deselected
  click(topOf("Fila4"));  // 4 + 6 = 10: removed
  EXPECT_EQ(ctx.FoundationPiles[0], "");
  EXPECT_EQ(ctx.StockPiles[2], pile({C(4), S(6)}));
  click(topOf("Fila1"), MouseButtonRight);  // only the left button acts
  EXPECT_EQ(ctx.FoundationPiles[0], "");
}

// The grid pairs judge the cells of the cards on the tableau, though the
// first card also stands on the selection line by then.
TEST_F(PointerTest, GridPairOfNeighboursLeavesTheTable) {
  FixtureGame g;
  g.set(NumTableaus, 25).set(NumCards, 52).set(FamilyCode, 8).set(PairingSum, 2)
      .set(TableauFanMode, 3).set(NumSecondWaste, 1).set(SecondWasteLayoutStyle, 1);
  setUp(g);
  fill(ctx.TableauPiles[0], {H(8)});
  fill(ctx.TableauPiles[1], {S(8)});
  fill(ctx.TableauPiles[2], {D(8)});

  click(topOf("Fila1"));
  click(topOf("Fila3"));  // two cells apart: refused
  EXPECT_EQ(t.ui.beeps, 1);
  EXPECT_EQ(ctx.FoundationPiles[0], pile({H(8)}));
  click(topOf("Fila2"));  // the neighbour: both leave
  EXPECT_EQ(ctx.FoundationPiles[0], "");
  EXPECT_EQ(ctx.StockPiles[2], pile({H(8), S(8)}));
  EXPECT_EQ(ctx.TableauPiles[0], "");
  EXPECT_EQ(fnUndoStepCount(ctx), 1);
}

TEST_F(PointerTest, ThrowToWasteFamiliesMatchTheWasteTop) {
  FixtureGame g;
  g.set(NumTableaus, 2).set(NumCards, 52).set(FamilyCode, 2).set(TableauFanMode, 1)
      .set(NumSecondWaste, 1).set(SecondWasteLayoutStyle, 1);
  for (const int family : {2, 15}) {
    g.set(FamilyCode, family);
    setUp(g);
    fill(ctx.StockPiles[2], {S(13)});
    fill(ctx.TableauPiles[0], {H(5), D(1)});
    fill(ctx.TableauPiles[1], {C(12), H(8)});
    t.ui.beeps = 0;
    click(topOf("Fila2"));  // 8 against a King: refused
    EXPECT_EQ(t.ui.beeps, 1);
    click(topOf("Fila1"));  // Ace against a King: family 15 only
    EXPECT_EQ(fnPileTopCard(ctx.StockPiles[2]), family == 15 ? D(1) : S(13)) << family;
    EXPECT_EQ(t.ui.beeps, family == 15 ? 1 : 2) << family;
    EXPECT_EQ(ctx.TableState.HeldCard(), 0);
  }
  // The Queen under the 8 is not exposed.
  click(at("Fila2", 0));
  EXPECT_EQ(fnPileTopCard(ctx.StockPiles[2]), D(1));
}

// With the board scrolled, the places of the stock group are window places
// already: the pressed stock, the pointer leaving it and the throw to the
// waste use them as they are.
TEST_F(PointerTest, ScrolledBoardUsesWindowPlacesOnce) {
  FixtureGame g = klondikeLike();
  setUp(g);
  fnSetStockPileY(ctx, 0, 100);
  ctx.TableState.ScrollY() = 40;  // the stock shows at window row 60
  fill(ctx.StockPiles[1], {H(2), S(7)});
  // An empty stock with a waste: the press shows the pressed stock, the
  // release turns the waste over.
  press({15, 65});
  ASSERT_EQ(ctx.TableState.PendingStockClick(), 1);
  fnTableMouseMove(ctx, 15, 150);  // still on the stock's lower part
  EXPECT_EQ(ctx.TableState.PendingStockClick(), 1);
  fnTableMouseUp(ctx);
  EXPECT_EQ(view.stockImages, (std::vector<bool>{true, false}));
  EXPECT_EQ(view.stockImageY, (std::vector<int>{60, 60}));
  EXPECT_EQ(fnPileCount(ctx.StockPiles[1]), 1);  // turned over and dealt again

  // The thrown card flies to the second waste's window place.
  g = FixtureGame{};
  g.set(NumTableaus, 2).set(NumCards, 52).set(FamilyCode, 15).set(TableauFanMode, 1)
      .set(NumSecondWaste, 1).set(SecondWasteLayoutStyle, 1);
  setUp(g);
  fnSetStockPileY(ctx, 2, 100);
  ctx.TableState.ScrollY() = 40;
  fill(ctx.StockPiles[2], {S(13)});
  fill(ctx.TableauPiles[0], {H(5), D(12)});
  view.flightToY.clear();
  click(topOf("Fila1"));
  EXPECT_EQ(fnPileTopCard(ctx.StockPiles[2]), D(12));
  EXPECT_EQ(view.flightToY, std::vector<int>{60});
}

}  // namespace
}  // namespace pz
