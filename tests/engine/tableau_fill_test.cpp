#include "engine/moves.h"
#include "engine/tableau_fill.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/engine_ports.h"
#include "engine/piles.h"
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
  int tableRedraws = 0;
  std::vector<std::vector<int>> dragImages;
  std::vector<int> steps;
  std::vector<std::string> flights;
  void redrawTable() override { ++tableRedraws; }
  void buildDragImage(const std::vector<int>& faces, int step) override {
    dragImages.push_back(faces);
    steps.push_back(step);
  }
  void animateCardMove(int card, int fromX, int fromY, bool, bool, bool, bool, int toY,
                       int toX) override {
    flights.push_back(flightText(card, fromX, fromY, toX, toY));
  }
};

struct FillFixture : test::ViewTable<DrawingView> {
  void SetUp() override {
    ViewTable::SetUp();
    ctx.GameRules[NumTableaus] = 4;
    ctx.GameRules[NumReserves] = 2;
    ctx.GameRules[NumFoundations] = 4;
    for (int i = 0; i < 4; ++i) {
      ctx.TableauX[static_cast<std::size_t>(i)] = static_cast<int16_t>(100 * (i + 1));
      ctx.TableauY[static_cast<std::size_t>(i)] = 200;
    }
    ctx.TableState.MovesMade() = 2;
  }
};

TEST_F(FillFixture, FillsEveryEmptyPileFromItsSource) {
  struct {
    const char* what;
    int rule;
    std::string stock, waste, reserve;
    std::vector<std::string> moves;
    std::string pile1, pile3;
  } cases[] = {
      {"reserve 1 fills two piles in one call",
       1,
       "",
       "",
       pile({S(4), S(5)}),
       {"Fila2", "Fila4"},
       pile({S(5)}),
       pile({S(4)})},
      {"waste first",
       2,
       pile({H(9)}),
       pile({H(3), H(4)}),
       "",
       {"Fila2", "Fila4"},
       pile({H(4)}),
       pile({H(3)})},
      {"then the stock",
       2,
       pile({H(9)}),
       pile({H(4)}),
       "",
       {"Fila2", "Fila4"},
       pile({H(4)}),
       pile({H(9)})},
      {"stock first",
       3,
       pile({H(8), H(9)}),
       pile({H(4)}),
       "",
       {"Fila2", "Fila4"},
       pile({H(9)}),
       pile({H(8)})},
      {"an empty stock fills from the waste",
       3,
       "",
       pile({H(3), H(4)}),
       "",
       {"Fila2", "Fila4"},
       pile({H(4)}),
       pile({H(3)})},
      {"until the log shows a deal", 4, pile({H(9)}), "", "", {"Fila2", "Fila4"}, pile({H(9)}), ""},
  };
  for (const auto& c : cases) {
    GameContext g = ctx;
    g.GameRules[EmptyTableauAutoFill] = static_cast<int16_t>(c.rule);
    g.TableauPiles[0] = pile({C(10)});
    g.TableauPiles[2] = pile({C(11)});
    g.StockPiles[0] = c.stock;
    g.StockPiles[1] = c.waste;
    g.ReservePiles[0] = c.reserve;
    EXPECT_TRUE(fnAutoFillEmptyTableaus(g)) << c.what;
    // A pile with no source card left is considered but not filled.
    EXPECT_EQ(c.moves, (std::vector<std::string>{"Fila2", "Fila4"})) << c.what;
    EXPECT_EQ(g.TableauPiles[1], c.pile1) << c.what;
    EXPECT_EQ(g.TableauPiles[3], c.pile3) << c.what;
  }
}

TEST_F(FillFixture, FillWaitsOrDoesNothing) {
  struct {
    const char* what;
    int rule;
    int moves;
    int firstMoveRule;
    const char* log;
    bool stockAndWaste;
  } cases[] = {
      {"no rule", 0, 2, 0, "", true},
      {"reserve 1 empty", 1, 2, 0, "", true},
      {"stock and waste empty", 2, 2, 0, "", false},
      {"a deal is in the log", 4, 2, 0, "005,001,", true},
      {"before the first move of a foundation-first game", 2, 0, 1, "", true},
  };
  for (const auto& c : cases) {
    GameContext g = ctx;
    g.GameRules[EmptyTableauAutoFill] = static_cast<int16_t>(c.rule);
    g.GameRules[FirstMoveToFoundation] = static_cast<int16_t>(c.firstMoveRule);
    g.TableState.MovesMade() = static_cast<int16_t>(c.moves);
    g.MoveLog = c.log;
    if (c.stockAndWaste) {
      g.StockPiles[0] = pile({H(9)});
      g.StockPiles[1] = pile({H(4)});
    }
    EXPECT_FALSE(fnAutoFillEmptyTableaus(g)) << c.what;
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(g.TableauPiles[static_cast<std::size_t>(i)].empty()) << c.what;
  }
}

TEST_F(FillFixture, EachFillHoldsOneCardAndJoinsThePreviousStep) {
  ctx.GameRules[EmptyTableauAutoFill] = 3;
  for (int i = 0; i < 3; ++i) ctx.TableauPiles[static_cast<std::size_t>(i)] = pile({C(i + 2)});
  ctx.StockPiles[0] = pile({H(9)});
  ctx.StockPileX[0] = 10;
  ctx.StockPileY[0] = 20;
  ctx.Main.DragImageHeight = ctx.CardHeight + 54;  // a run was dragged last
  fnPushUndoState(ctx, true, true);                // the player's move before the fill
  EXPECT_TRUE(fnAutoFillEmptyTableaus(ctx));
  EXPECT_EQ(ctx.TableauPiles[3], pile({H(9)}));
  EXPECT_EQ(ctx.Main.DragImageHeight, ctx.CardHeight);
  EXPECT_EQ(fnUndoStepCount(ctx), 1);
  EXPECT_EQ(ctx.MoveLog, ",");  // one log group for the one step
  EXPECT_EQ(view.tableRedraws, 1);
  EXPECT_EQ(view.flights, (std::vector<std::string>{std::to_string(H(9)) + " 10,20>400,200"}));
}

TEST_F(FillFixture, FirstMoveGate) {
  ctx.GameRules[FirstMoveToFoundation] = 1;
  ctx.TableState.MovesMade() = 0;
  ctx.TableauPiles[0] = pile({H(5)});
  ctx.StockPiles[1] = pile({H(6)});
  std::array<int, 4> kinds{4, 5, 6, 2};
  EXPECT_TRUE(fnFirstMoveGate(ctx, H(5), "Dest2", kinds));
  EXPECT_EQ(kinds, (std::array<int, 4>{65535, 5, 65535, 65535}));
  EXPECT_FALSE(fnFirstMoveGate(ctx, H(5), "Fila2", kinds));
  EXPECT_FALSE(fnFirstMoveGate(ctx, H(6), "Dest2", kinds));
  EXPECT_FALSE(fnFirstMoveGate(ctx, 0, "Mazzo_Vis", kinds));
  ctx.TableState.MovesMade() = 1;
  kinds = {4, 5, 6, 2};
  EXPECT_TRUE(fnFirstMoveGate(ctx, H(6), "Fila2", kinds));
  EXPECT_EQ(kinds, (std::array<int, 4>{4, 5, 6, 2}));
}

TEST_F(FillFixture, FillAfterTheFirstMoveRunsOnce) {
  ctx.GameRules[FillTableausAfterFirstMove] = 1;
  ctx.TableState.MovesMade() = 1;
  ctx.StockPiles[0] = pile({H(1), H(2), H(3), H(4), H(5), H(6)});
  ctx.TableauPiles[1] = pile({C(9)});
  fnFillTableausAfterFirstMove(ctx);
  // The empty piles 1, 3 and 4 got one card each from the stock's top.
  EXPECT_EQ(ctx.TableauPiles[0], pile({H(6)}));
  EXPECT_EQ(ctx.TableauPiles[2], pile({H(5)}));
  EXPECT_EQ(ctx.TableauPiles[3], pile({H(4)}));
  EXPECT_EQ(fnUndoStepCount(ctx), 0);  // the fill is no undo step of its own
  ctx.TableauPiles[0].clear();
  fnFillTableausAfterFirstMove(ctx);
  EXPECT_TRUE(ctx.TableauPiles[0].empty());
  EXPECT_EQ(ctx.TableState.MovesMade(), 2);
  ctx.GameRules[FillTableausAfterFirstMove] = 0;
  ctx.TableState.MovesMade() = 1;
  fnFillTableausAfterFirstMove(ctx);
  EXPECT_TRUE(ctx.TableauPiles[0].empty());
}

TEST_F(FillFixture, SortFoundation) {
  fnSetStateField(ctx, SoundsEnabled, "Y");
  t.dir.write("SOUNDS/Reorder.wav", "RIFF");
  ctx.FoundationPiles[2] = pile({27, 3, 15, 3 + 52, 3});
  fnSortFoundation(ctx, 2);
  EXPECT_EQ(ctx.FoundationPiles[2], pile({3, 3, 15, 27, 3 + 52}));
  EXPECT_EQ(view.tableRedraws, 1);
  ASSERT_EQ(t.sound.played.size(), 1u);
  EXPECT_EQ(t.sound.played[0].file.filename(), "Reorder.wav");
  // One card: redrawn, no sound.
  ctx.FoundationPiles[3] = pile({12});
  fnSortFoundation(ctx, 3);
  EXPECT_EQ(t.sound.played.size(), 1u);
  fnSortFoundation(ctx, 16);  // no such foundation
}

TEST_F(FillFixture, PostDealEditSendsKingsToTheBottom) {
  ctx.TableauPiles[0] = pile({5, 13, 8, 26});
  ctx.TableauPiles[1] = pile({13, 2, 52});
  ctx.TableauPiles[25] = pile({39, 1});
  fnPostDealEdit(ctx);
  EXPECT_EQ(ctx.TableauPiles[0], pile({26, 13, 5, 8}));
  EXPECT_EQ(ctx.TableauPiles[1], pile({52, 13, 2}));
  EXPECT_EQ(ctx.TableauPiles[25], pile({39, 1}));
}

TEST_F(FillFixture, ExposedCards) {
  ctx.TableauPiles[0] = pile({H(2), H(3)});
  ctx.TableauPiles[5] = pile({H(7)});  // beyond the piles in play
  ctx.ReservePiles[1] = pile({S(4)});
  EXPECT_TRUE(fnIsExposedCard(ctx, H(3)));
  EXPECT_FALSE(fnIsExposedCard(ctx, H(2)));
  EXPECT_TRUE(fnIsExposedCard(ctx, S(4)));
  EXPECT_FALSE(fnIsExposedCard(ctx, H(7)));
  EXPECT_FALSE(fnIsExposedCard(ctx, 0));
}

TEST_F(FillFixture, DragRectsAndImage) {
  ctx.TableState.FanStepUpV() = 18;
  ctx.TableauPiles[1] = pile({S(9), H(8), S(7) + 52, H(6)});
  ctx.TableState.HeldCard() = static_cast<int16_t>(H(8));
  ctx.Main.DragImageHeight = ctx.CardHeight + 36;
  fnSetDragRects(ctx, 5, 6, 76, 138);
  EXPECT_EQ(ctx.Main.DragFrameRect.Bottom, 138);
  EXPECT_EQ(ctx.Main.DragImageRect.Right, ctx.CardWidth);
  EXPECT_EQ(ctx.Main.DragImageRect.Bottom, ctx.CardHeight + 36);
  fnBuildDragImage(ctx);
  ctx.Main.DragImageHeight = ctx.CardHeight;
  ctx.TableState.HeldCard() = static_cast<int16_t>(S(7) + 52);
  fnBuildDragImage(ctx);
  ASSERT_EQ(view.dragImages.size(), 2u);
  EXPECT_EQ(view.dragImages[0], (std::vector<int>{H(8), S(7), H(6)}));
  EXPECT_EQ(view.dragImages[1], (std::vector<int>{S(7)}));
  EXPECT_EQ(view.steps[0], 18);
}

}  // namespace
}  // namespace pz
