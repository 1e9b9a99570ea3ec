#include "engine/moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/engine_ports.h"
#include "engine/piles.h"
#include "engine/placement.h"
#include "engine/rules.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "support/card_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using namespace test::cards;

struct DrawingView : IView {
  std::vector<int> drawn;
  int pressedStock = 0;
  void drawCard(int card, int, int) override { drawn.push_back(card); }
  void drawStockImage(int, int, bool pressed) override { pressedStock += pressed ? 1 : 0; }
};

// Four foundations (Aces up), four tableau piles, three reserves, stock and
// waste, all on the table; a game in progress past its first moves.
struct MoveTable : test::ViewTable<DrawingView> {
  void SetUp() override {
    ViewTable::SetUp();
    fnSetStateField(ctx, AutomaticFaceUp, "Y");
    TGameRules& r = ctx.GameRules;
    r[NumFoundations] = 4;
    r[NumTableaus] = 4;
    r[NumReserves] = 3;
    r[NumCards] = 52;
    r[StockDealCount] = 1;
    r[StockPasses] = 2;
    r[TableauFanMode] = 1;
    test::layPiles(ctx.FoundationX, ctx.FoundationY, 4, 100, 100, 10, 0, -10001);
    test::layPiles(ctx.TableauX, ctx.TableauY, 4, 100, 100, 150, 0, -10002);
    test::layPiles(ctx.ReserveX, ctx.ReserveY, 3, 600, 0, 150, 110, -10003);
    ctx.StockPileX = {10, 10, 10};
    ctx.StockPileY = {10, 120, 230};
    ctx.Main.GameInProgress = 1;
    ctx.Main.DragImageHeight = ctx.CardHeight;
    ctx.TableState.StockPass() = 1;
    ctx.TableState.MovesMade() = 2;
  }
  std::string placeOf(int card) { return fnPileName(fnLocateCard(ctx, card)); }
  // Every card code on the table, sorted (to see that none is lost or made up).
  std::vector<int> cardsOnTable() {
    std::vector<int> v;
    auto add = [&](const auto& lines) {
      for (const std::string& l : lines)
        for (int k = 0; k < fnPileCount(l); ++k) v.push_back(fnPileCardAt(l, k));
    };
    add(ctx.StockPiles);
    add(ctx.FoundationPiles);
    add(ctx.TableauPiles);
    add(ctx.ReservePiles);
    std::sort(v.begin(), v.end());
    return v;
  }
  // A stock click: the press shows the pressed stock, the release acts.
  bool stockClick(const std::string& target = "Mazzo_Vis") {
    ctx.TableState.PendingStockClick() = 1;
    const bool done = fnExecuteMove(ctx, 0, target);
    ctx.TableState.PendingStockClick() = 0;
    return done;
  }
};

// Every single-card target moves the card, and the action is exactly one
// undo step with one log group.
TEST_F(MoveTable, SingleCardTargetsAreOneUndoStep) {
  struct {
    const char* target;
    const char* pile;
  } cases[] = {{"Dest1", "Dest1"},      {"Dest_Autoplay3", "Dest3"}, {"Fila02", "Fila2"},
               {"Fila4", "Fila4"},      {"Appogg2", "Appogg2"},     {"Waste", "Mazzo_Waste"},
               {"Stock02", "Mazzo_Vis"}};
  for (const auto& c : cases) {
    SetUp();
    fnClearUndoHistory(ctx);
    ctx.TableauPiles[0] = pile({C(9), H(1)});
    ctx.RedoStockList = {"", "", ""};
    EXPECT_TRUE(fnExecuteMove(ctx, H(1), c.target)) << c.target;
    EXPECT_EQ(placeOf(H(1)), c.pile) << c.target;
    EXPECT_EQ(fnPileTopCard(ctx.TableauPiles[0]), C(9)) << c.target;
    EXPECT_EQ(fnUndoStepCount(ctx), 1) << c.target;
    EXPECT_EQ(ctx.MoveLog, ",") << c.target;
    EXPECT_TRUE(ctx.RedoStockList.empty()) << c.target;
    ASSERT_TRUE(fnUndoRedo(ctx, true, true));
    EXPECT_EQ(ctx.TableauPiles[0], pile({C(9), H(1)})) << c.target;
  }
}

TEST_F(MoveTable, RefusedActionsChangeNothing) {
  ctx.TableauPiles[1] = pile({S(4)});
  const auto before = cardsOnTable();
  // A card that lies on no pile is neither appended nor recorded.
  for (const char* target : {"Dest1", "Fila1", "Appogg1", "Waste", "Stock02", "Fila2"}) {
    EXPECT_FALSE(fnExecuteMove(ctx, H(7), target)) << target;
  }
  // Names that match no action, and pile numbers out of range.
  for (const char* target : {"Foo", "Dest99", "Fila0", "Appogg9", "Selezionate"}) {
    EXPECT_FALSE(fnExecuteMove(ctx, S(4), target)) << target;
  }
  // Stock actions on an empty stock.
  EXPECT_FALSE(stockClick());
  EXPECT_FALSE(fnExecuteMove(ctx, 0, "Add_Tableaus"));
  EXPECT_EQ(cardsOnTable(), before);
  EXPECT_EQ(fnUndoStepCount(ctx), 0);
  EXPECT_TRUE(ctx.MoveLog.empty());
  EXPECT_EQ(ctx.TableState.MovesMade(), 2);
}

TEST_F(MoveTable, RunMovesInOrderAndUncoversTheCardBelow) {
  ctx.TableauPiles[0] = pile({D(5), S(9), H(8), C(7)});
  fnSetCardFaceFlag(ctx.CardList, S(9), "1");
  fnSetCardFaceFlag(ctx.CardList, D(5), "0");
  ctx.TableauPiles[2] = pile({H(10)});
  ctx.Main.DragImageHeight = ctx.CardHeight + 36;  // three cards held
  ctx.TableauPiles[0] = pile({D(5), S(9), H(8), C(7)});
  ASSERT_TRUE(fnExecuteMove(ctx, S(9), "Fila3"));
  EXPECT_EQ(ctx.TableauPiles[2], pile({H(10), S(9), H(8), C(7)}));
  EXPECT_EQ(ctx.TableauPiles[0], pile({D(5)}));
  EXPECT_TRUE(fnIsFaceUp(ctx, D(5)));  // turned up (a step of its own)
  EXPECT_EQ(view.drawn, (std::vector<int>{S(9), H(8), C(7)}));
}

TEST_F(MoveTable, StockDealsAndTurnsTheWasteOver) {
  // Three to deal, two left: both are dealt and the move counts.
  ctx.GameRules[StockDealCount] = 3;
  ctx.StockPiles[0] = pile({H(5), H(6)});
  EXPECT_TRUE(fnExecuteMove(ctx, 0, "Mazzo_Vis"));
  EXPECT_EQ(ctx.StockPiles[1], pile({H(6), H(5)}));
  EXPECT_TRUE(ctx.StockPiles[0].empty());

  // Turning over waste 5, 9, 12 (bottom to top): the press only shows the
  // pressed stock, the release turns and deals 5 first.
  ctx.GameRules[StockDealCount] = 1;
  ctx.StockPiles[1] = pile({5, 9, 12});
  fnClearUndoHistory(ctx);
  EXPECT_FALSE(fnExecuteMove(ctx, 0, "Mazzo_Vis"));
  EXPECT_EQ(view.pressedStock, 1);
  EXPECT_EQ(ctx.TableState.PendingStockClick(), 1);
  EXPECT_EQ(fnUndoStepCount(ctx), 0);
  EXPECT_TRUE(fnExecuteMove(ctx, 0, "Mazzo_Vis"));
  EXPECT_EQ(ctx.StockPiles[0], pile({12, 9}));
  EXPECT_EQ(ctx.StockPiles[1], pile({5}));
  EXPECT_EQ(ctx.TableState.StockPass(), 2);
  EXPECT_EQ(fnUndoStepCount(ctx), 1);
  ctx.TableState.PendingStockClick() = 0;
  // Undo gives the pass of the turn back; redo takes it again.
  ctx.Main.GameInProgress = 1;
  ASSERT_TRUE(fnUndoRedo(ctx, true, true));
  EXPECT_EQ(ctx.StockPiles[1], pile({5, 9, 12}));
  EXPECT_EQ(ctx.TableState.StockPass(), 1);
  ASSERT_TRUE(fnUndoRedo(ctx, false, true));
  EXPECT_EQ(ctx.TableState.StockPass(), 2);

  // No passes left: nothing.
  ctx.StockPiles[0].clear();
  ctx.StockPiles[1] = pile({5, 9, 12});
  EXPECT_FALSE(stockClick());
  EXPECT_EQ(ctx.StockPiles[1], pile({5, 9, 12}));
  // Unlimited passes: turned over on every release.
  ctx.GameRules[StockPasses] = -1;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(stockClick());
    ctx.StockPiles[1] += ctx.StockPiles[0];
    ctx.StockPiles[0].clear();
  }
  EXPECT_EQ(ctx.TableState.StockPass(), 5);
}

TEST_F(MoveTable, StockDealsToPiles) {
  ctx.StockPiles[0] = pile({H(1), H(2), H(3), H(4), H(5)});
  ctx.GameRules[TableauStockDeal + 1] = 1;
  ctx.GameRules[TableauStockDeal + 3] = 1;
  ASSERT_TRUE(fnExecuteMove(ctx, 0, "Add_Tableaus"));
  EXPECT_TRUE(ctx.TableauPiles[0].empty());
  EXPECT_EQ(ctx.TableauPiles[1], pile({H(5)}));
  EXPECT_EQ(ctx.TableauPiles[3], pile({H(4)}));
  EXPECT_EQ(fnUndoStepCount(ctx), 1);

  // One reserve by its digit, only when its own deal word allows it.
  EXPECT_TRUE(fnExecuteMove(ctx, 0, "Add_Reserve_3"));
  EXPECT_TRUE(ctx.ReservePiles[2].empty());
  ctx.GameRules[ReserveStockDeal + 2] = 4;
  EXPECT_TRUE(fnExecuteMove(ctx, 0, "Add_Reserve_3"));
  EXPECT_EQ(ctx.ReservePiles[2], pile({H(3)}));
  EXPECT_TRUE(ctx.ReservePiles[0].empty());

  // The fill of empty piles takes no undo step of its own.
  const int steps = fnUndoStepCount(ctx);
  ASSERT_TRUE(fnExecuteMove(ctx, 0, "Fill_Tableaus"));
  EXPECT_EQ(ctx.TableauPiles[0], pile({H(2)}));
  EXPECT_EQ(ctx.TableauPiles[2], pile({H(1)}));
  EXPECT_EQ(fnUndoStepCount(ctx), steps);
}

TEST_F(MoveTable, MonteCarloClosesTheGaps) {
  ctx.GameRules[FamilyCode] = 8;
  ctx.TableauPiles[1] = pile({H(3)});
  ctx.TableauPiles[3] = pile({S(8)});
  ASSERT_TRUE(fnExecuteMove(ctx, 0, "Stock_To_Pile_Monte_Carlo"));
  EXPECT_EQ(ctx.TableauPiles[0], pile({H(3)}));
  EXPECT_EQ(ctx.TableauPiles[1], pile({S(8)}));
  EXPECT_TRUE(ctx.TableauPiles[2].empty());
  EXPECT_TRUE(ctx.TableauPiles[3].empty());
  EXPECT_EQ(fnUndoStepCount(ctx), 1);
  // With stock cards the gaps are filled too.
  ctx.StockPiles[0] = pile({D(1), D(2), D(3)});
  ASSERT_TRUE(fnExecuteMove(ctx, 0, "Stock_To_Pile_Monte_Carlo"));
  EXPECT_EQ(ctx.TableauPiles[2], pile({D(3)}));
  EXPECT_EQ(ctx.TableauPiles[3], pile({D(2)}));
}

TEST_F(MoveTable, FirstMoveRules) {
  ctx.TableState.MovesMade() = 0;
  ctx.GameRules[FirstMoveToFoundation] = 1;
  ctx.GameRules[FillTableausAfterFirstMove] = 1;
  ctx.StockPiles[0] = pile({D(9), D(8), D(7)});
  ctx.StockPiles[1] = pile({H(1)});
  ctx.TableauPiles[0] = pile({C(1)});
  ctx.TableauPiles[1] = pile({S(5), C(13)});
  EXPECT_FALSE(fnExecuteMove(ctx, H(1), "Dest1"));     // not a tableau card
  EXPECT_FALSE(fnExecuteMove(ctx, C(13), "Fila3"));    // not to a foundation
  EXPECT_FALSE(stockClick());                          // no stock action
  ASSERT_TRUE(fnExecuteMove(ctx, C(1), "Dest1"));
  // The first move fills the empty piles once, in the same undo step.
  EXPECT_EQ(ctx.TableState.MovesMade(), 2);
  EXPECT_EQ(ctx.TableauPiles[0], pile({D(7)}));
  EXPECT_EQ(ctx.TableauPiles[2], pile({D(8)}));
  EXPECT_EQ(ctx.TableauPiles[3], pile({D(9)}));
  EXPECT_EQ(fnUndoStepCount(ctx), 1);
  EXPECT_TRUE(fnExecuteMove(ctx, C(13), "Fila3"));
}

TEST_F(MoveTable, SelectedCardsLeaveTheGame) {
  ctx.GameRules[PairingSum] = 13;
  ctx.TableauPiles[0] = pile({C(2), H(6)});
  ctx.StockPiles[1] = pile({S(7)});
  ctx.FoundationPiles[0] = pile({H(6), S(7)});
  ASSERT_TRUE(fnExecuteMove(ctx, 0, "Selezionate_Dest"));
  EXPECT_EQ(ctx.StockPiles[2], pile({H(6), S(7)}));
  EXPECT_TRUE(ctx.FoundationPiles[0].empty());
  EXPECT_EQ(ctx.TableauPiles[0], pile({C(2)}));
  EXPECT_TRUE(ctx.StockPiles[1].empty());
  EXPECT_EQ(fnUndoStepCount(ctx), 1);
}

// A King-to-Ace run of one suit completed on a tableau pile goes to the
// free completed-run foundation, adding no undo step of its own.
TEST_F(MoveTable, CompletedRunGoesHome) {
  TGameRules& r = ctx.GameRules;
  for (int i = 0; i < 4; ++i) r[FoundationBase + i] = EmptyRunTarget;
  r[TableauBuildRule] = 0;
  std::string run;
  for (int rank = 13; rank >= 2; --rank) run += fnCardCodeText(S(rank));
  ctx.TableauPiles[0] = pile({H(9)}) + run;
  ctx.TableauPiles[1] = pile({S(1)});
  ASSERT_TRUE(fnExecuteMove(ctx, S(1), "Fila1"));
  EXPECT_EQ(ctx.TableauPiles[0], pile({H(9)}));
  EXPECT_EQ(fnPileCount(ctx.FoundationPiles[0]), 13);
  EXPECT_EQ(fnPileTopCard(ctx.FoundationPiles[0]), S(13));
  EXPECT_EQ(fnUndoStepCount(ctx), 1);
  ASSERT_TRUE(fnUndoRedo(ctx, true, true));
  EXPECT_EQ(ctx.TableauPiles[1], pile({S(1)}));
  EXPECT_TRUE(ctx.FoundationPiles[0].empty());
}

TEST_F(MoveTable, RedealFromTheTableauKeepsEveryCard) {
  TGameRules& r = ctx.GameRules;
  r[RedealFromTableau] = 2;
  r[StockPasses] = 3;
  r[TableauDealCount] = 2;
  r[TableauFaceMode] = 2;
  ctx.TableauPiles[0] = pile({H(1), H(2), H(3)});
  ctx.TableauPiles[1] = pile({S(1)});
  ctx.TableauPiles[3] = pile({C(4), C(5)});
  const auto before = cardsOnTable();
  EXPECT_FALSE(fnExecuteMove(ctx, 0, "Mazzo_Vis"));  // the press
  EXPECT_TRUE(stockClick());
  EXPECT_EQ(cardsOnTable(), before);
  EXPECT_EQ(ctx.TableState.StockPass(), 2);
  for (int i = 0; i < 4; ++i)  // dealt round the piles again
    EXPECT_GE(fnPileCount(ctx.TableauPiles[static_cast<std::size_t>(i)]), 1) << i;
  for (int card : before) EXPECT_TRUE(fnIsFaceUp(ctx, card)) << card;
}

}  // namespace
}  // namespace pz
