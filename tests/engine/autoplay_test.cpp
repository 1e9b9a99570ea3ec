/*
 * Tests the engine's auto-play of cards to the foundations and its check for a won table. The
 * fixture lays out four foundations with base rank 1 and direction 1, three fanned tableaus, one
 * reserve and a stock holding one card, with auto-play switched on. A recording view keeps every
 * card drawn, and the tests read that list as the order in which auto-play moved the cards. The
 * win cases are set up without the fixture: piles are filled directly for each family code and
 * compared with fnIsGameWon.
 */
#include "engine/autoplay.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "support/card_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using namespace test::cards;

// Appends each drawn card in turn, so the list gives the order of moves with no positions
// attached.
struct DrawOrder : IView {
  std::vector<int> drawn;
  void drawCard(int card, int, int) override { drawn.push_back(card); }
};

struct AutoTable : test::ViewTable<DrawOrder> {
  void SetUp() override {
    ViewTable::SetUp();
    TGameRules& r = ctx.GameRules;
    r[NumFoundations] = 4;
    r[NumTableaus] = 3;
    r[NumReserves] = 1;
    r[NumCards] = 52;
    r[FoundationCapacity] = 13;
    r[TableauFanMode] = 1;
    for (int i = 0; i < 4; ++i) {
      r[FoundationBase + i] = 1;
      r[FoundationDirection + i] = 1;
    }
    test::layPiles(ctx.FoundationX, ctx.FoundationY, 4, 100, 100, 10, 0, -10001);
    test::layPiles(ctx.TableauX, ctx.TableauY, 3, 100, 100, 150, 0, -10002);
    test::layPiles(ctx.ReserveX, ctx.ReserveY, 1, 600, 0, 150, 0, -10003);
    // Only the first two stock piles get on-table places here; the third is set to the same
    // off-table value on both axes.
    ctx.StockPileX = {10, 10, -10000};
    ctx.StockPileY = {10, 120, -10000};
    ctx.Main.GameInProgress = 1;
    ctx.Main.AutoPlayTicked = ctx.Main.AutoPlayEnabled = 1;
    ctx.TableState.MovesMade() = 2;
    ctx.StockPiles[0] = pile({S(13)});  // keeps the game from being won
  }
};

TEST_F(AutoTable, NothingMovesWhileTheOptionIsOff) {
  ctx.TableauPiles[0] = pile({H(1)});
  // Auto-play needs both the ticked option and the enabled flag, so each pair switches one of them
  // off, and the tableau Ace must stay where it is.
  for (auto [ticked, enabled] : {std::pair{0, 1}, {1, 0}}) {
    ctx.Main.AutoPlayTicked = static_cast<uint8_t>(ticked);
    ctx.Main.AutoPlayEnabled = static_cast<uint8_t>(enabled);
    EXPECT_FALSE(fnAutoPlay(ctx, false));
    EXPECT_EQ(ctx.TableauPiles[0], pile({H(1)}));
  }
}

// Reserves until none moves, then the waste, then one tableau card per
// cycle in a game with reserves.
TEST_F(AutoTable, OrderOfSources) {
  ctx.ReservePiles[0] = pile({D(2)});
  ctx.StockPiles[1] = pile({H(2)});
  ctx.TableauPiles[0] = pile({H(1)});
  ctx.TableauPiles[1] = pile({D(1)});
  EXPECT_TRUE(fnAutoPlay(ctx, false));
  // Cycle 1: the tableau's H1; cycle 2: the waste's H2, then D1; cycle 3:
  // the reserve's D2.
  EXPECT_EQ(view.drawn, (std::vector<int>{H(1), H(2), D(1), D(2)}));

  // A reserve feeding two cards in turn is emptied before the waste.
  SetUp();
  // Re-running SetUp resets the piles but not the view, so the recorded cards are cleared by hand.
  view.drawn.clear();
  ctx.FoundationPiles[0] = pile({H(1)});
  ctx.ReservePiles[0] = pile({H(3), H(2)});
  ctx.StockPiles[1] = pile({H(4)});
  EXPECT_TRUE(fnAutoPlay(ctx, false));
  // With H1 already on a foundation, the reserve's top card H2 goes first, which exposes H3, and
  // only then does the waste's H4 move.
  EXPECT_EQ(view.drawn, (std::vector<int>{H(2), H(3), H(4)}));
}

TEST_F(AutoTable, WinningMoveEndsTheGame) {
  // Emptying the stock removes the one card that kept the game from being won, so moving H1 wins
  // the game.
  ctx.StockPiles[0].clear();
  ctx.TableauPiles[0] = pile({H(1)});
  ctx.FoundationPiles[1] = pile({D(1)});
  EXPECT_TRUE(fnAutoPlay(ctx, false));
  EXPECT_EQ(ctx.Main.GameInProgress, 0);
  EXPECT_EQ(ctx.Main.StopRequested, 0);
  // A won game writes its result to the stats log, and the result text sits at offset 112 of that
  // record.
  EXPECT_EQ(t.dir.read("DATA/STAT_LOG.DAT").substr(112, 5), "Won  ");
}

TEST(WinTest, ByFamily) {
  struct Case {
    const char* what;
    int family;
    std::string stock, waste;
    std::vector<std::string> tableau;
    std::string reserve;
    bool won;
  };
  // One-card piles used as filler; which card each holds does not matter to the family checks.
  const std::string a = pile({H(1)}), b = pile({S(1)});
  const Case cases[] = {
      {"all gone", 0, "", "", {"", "", ""}, "", true},
      {"a card on the tableau", 0, "", "", {"", a, ""}, "", false},
      {"a card in the waste", 0, "", a, {"", "", ""}, "", false},
      {"a card in a reserve", 0, "", "", {"", "", ""}, a, false},
      {"holes only count as empty", 0, "", "", {"000000", "", ""}, "", true},
      {"family 4 holes", 4, "", "", {"000", "000000", ""}, "", true},
      {"grid full", 9, a, "", {a, b, a}, "", true},
      {"grid with a gap", 9, "", "", {a, "", a}, "", false},
      {"one card each, stock empty", 27, "", "", {a, b, a}, "", true},
      {"one card each, stock left", 27, a, "", {a, b, a}, "", false},
      {"an empty pile", 27, "", "", {a, "", a}, "", false},
      {"row of four", 21, "", "", {a + a + a + b, "", ""}, "", true},
      {"row of five", 22, "", "", {a + a + a + b + b, "", ""}, "", false},
  };
  // Each case gets a fresh context with three tableaus and one reserve. A card is put on a
  // foundation in every case, yet the expected results do not change.
  for (const Case& c : cases) {
    GameContext ctx;
    ctx.GameRules[NumTableaus] = 3;
    ctx.GameRules[NumReserves] = 1;
    ctx.GameRules[FamilyCode] = static_cast<int16_t>(c.family);
    ctx.StockPiles[0] = c.stock;
    ctx.StockPiles[1] = c.waste;
    for (std::size_t i = 0; i < 3; ++i) ctx.TableauPiles[i] = c.tableau[i];
    ctx.ReservePiles[0] = c.reserve;
    ctx.FoundationPiles[0] = a;  // foundations are never looked at
    EXPECT_EQ(fnIsGameWon(ctx), c.won) << c.what;
  }
}

}  // namespace
}  // namespace pz
