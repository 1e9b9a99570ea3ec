#include "engine/drop_targets.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/engine_ports.h"
#include "engine/piles.h"
#include "engine/pointer.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "support/card_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using namespace test::cards;

struct TableView : IView {
  std::vector<std::string> flights;
  std::vector<std::vector<int>> dragImages;
  int dealCounterBoxes = 0;
  void animateCardMove(int card, int fromX, int fromY, bool, bool lift, bool, bool, int toY,
                       int toX) override {
    flights.push_back(flightText(card, fromX, fromY, toX, toY) + (lift ? " lift" : ""));
  }
  void buildDragImage(const std::vector<int>& faces, int) override { dragImages.push_back(faces); }
  void drawLabelBox(int, int, int, int, const std::string&) override { ++dealCounterBoxes; }
};

// Foundations in a row at y 10, tableau piles in a row at y 120 (x 100, 200,
// ...) fanned down by 20 pixels, reserves at x 700 down the right, the waste
// at (10, 10). Moves are carried out by the real move execution.
struct DropFixture : test::ViewTable<TableView> {
  void SetUp() override {
    ViewTable::SetUp();
    fnSetStateField(ctx, CardsAnimate, "Y");
    fnSetStateField(ctx, AutomaticFaceUp, "N");
    ctx.TableState.FanStepUpV() = ctx.TableState.FanStepDownV() = 20;
    ctx.Main.GameInProgress = 1;
    TGameRules& r = ctx.GameRules;
    r[NumFoundations] = 4;
    r[NumTableaus] = 6;
    r[NumReserves] = 2;
    r[FoundationCapacity] = 13;
    r[GroupMoveLimit] = -1;
    r[TableauFanMode] = 1;
    for (int i = 0; i < 4; ++i) {
      r[FoundationBase + i] = 1;
      r[FoundationDirection + i] = 1;
      ctx.FoundationX[static_cast<std::size_t>(i)] = static_cast<int16_t>(100 + 100 * i);
      ctx.FoundationY[static_cast<std::size_t>(i)] = 10;
    }
    for (int i = 0; i < 6; ++i) {
      r[TableauEmptyRule + i] = -1;
      r[TableauBuildRule + i] = 3;
      ctx.TableauX[static_cast<std::size_t>(i)] = static_cast<int16_t>(100 + 100 * i);
      ctx.TableauY[static_cast<std::size_t>(i)] = 120;
    }
    for (int i = 0; i < 8; ++i) {
      ctx.ReserveX[static_cast<std::size_t>(i)] = i < 2 ? 700 : -10003;
      ctx.ReserveY[static_cast<std::size_t>(i)] =
          static_cast<int16_t>(i < 2 ? 250 + 120 * i : -10003);
    }
    ctx.StockPileX = {-10000, 10, -10000};
    ctx.StockPileY = {-10000, 10, -10000};
    for (int i = 4; i < 16; ++i) ctx.FoundationX[static_cast<std::size_t>(i)] = -10001;
    for (int i = 6; i < 26; ++i) ctx.TableauX[static_cast<std::size_t>(i)] = -10002;
    ctx.Main.DragImageHeight = ctx.CardHeight;
  }
  // Drops the card with its top-left corner at (x, y), as the pointer does.
  bool drop(int card, int x, int y) {
    ctx.TableState.HeldCard() = static_cast<int16_t>(card);
    ctx.Main.DragFrameRect = {x, y, x + 71, y + 96};
    return fnTryMove(ctx, card, x, y, x + 71, y + 96, false, true, false, 65535, 0);
  }
  // The pile the card lies on ("" for none).
  std::string placeOf(int card) { return fnPileName(fnLocateCard(ctx, card)); }
};

TEST_F(DropFixture, LargestOverlapIsOfferedFirst) {
  // At x 100, y 70 the card covers the lower part of foundation 1 (36 rows)
  // and more of tableau pile 1 below it (46 rows).
  ctx.FoundationPiles[0] = pile({H(1)});
  ctx.StockPiles[1] = pile({H(2)});
  std::array<int, 4> kinds{}, indexes{};
  ASSERT_TRUE(fnListDropCandidates(ctx, 100, 70, 171, 166, kinds, indexes));
  EXPECT_EQ(kinds, (std::array<int, 4>{4, 5, 65535, 65535}));
  EXPECT_EQ(indexes[0], 0);
  EXPECT_EQ(indexes[1], 0);

  ctx.TableauPiles[0] = pile({S(3)});
  EXPECT_TRUE(drop(H(2), 100, 70));
  EXPECT_EQ(placeOf(H(2)), "Fila1");

  // Refused by the tableau pile, the card goes on to the foundation.
  ctx.TableauPiles[0] = pile({H(3)});
  ctx.StockPiles[1] = pile({H(2)});
  view.flights.clear();
  EXPECT_TRUE(drop(H(2), 100, 70));
  EXPECT_EQ(placeOf(H(2)), "Dest1");
  EXPECT_EQ(ctx.FoundationPiles[0], pile({H(1), H(2)}));
  // The flight starts at the drag frame and ends on the foundation's top card.
  ASSERT_EQ(view.flights.size(), 1u);
  EXPECT_EQ(view.flights[0], std::to_string(H(2)) + " 100,70>100,10 lift");
}

TEST_F(DropFixture, EqualOverlapsPreferTheReserve) {
  // Reserve 1 where tableau pile 1 was; at y 65 both overlaps are 41 rows.
  ctx.ReserveX[0] = 100;
  ctx.ReserveY[0] = 120;
  ctx.TableauX[0] = -10002;
  std::array<int, 4> kinds{}, indexes{};
  ASSERT_TRUE(fnListDropCandidates(ctx, 100, 65, 171, 161, kinds, indexes));
  EXPECT_EQ(kinds[0], 6);
  EXPECT_EQ(kinds[1], 5);
  ctx.StockPiles[1] = pile({H(1)});
  EXPECT_TRUE(drop(H(1), 100, 65));
  EXPECT_EQ(placeOf(H(1)), "Appogg1");

  ctx.GameRules[ReserveRule] = 4;
  ctx.StockPiles[1] = pile({D(1)});
  EXPECT_TRUE(drop(D(1), 100, 65));
  EXPECT_EQ(placeOf(D(1)), "Dest1");
}

TEST_F(DropFixture, NothingOverlappedNothingTried) {
  ctx.StockPiles[1] = pile({H(1)});
  std::array<int, 4> kinds{}, indexes{};
  EXPECT_FALSE(fnListDropCandidates(ctx, 1000, 600, 1071, 696, kinds, indexes));
  EXPECT_EQ(kinds, (std::array<int, 4>{65535, 65535, 65535, 65535}));
  EXPECT_FALSE(drop(H(1), 1000, 600));
  EXPECT_EQ(placeOf(H(1)), "Mazzo_Vis");
  EXPECT_TRUE(view.flights.empty());
}

TEST_F(DropFixture, WasteAsTarget) {
  struct {
    const char* what;
    int wasteTop;
    int card;
    int rule;
    int mode;
    bool expected;
  } cases[] = {
      {"one above, same suit", C(6), C(7), 2, 0, true},
      {"one below, same suit", C(8), C(7), 2, 0, true},
      {"King and Ace are neighbours", C(13), C(1), 2, 0, true},
      {"other suit", D(6), C(7), 2, 0, false},
      {"two apart", C(5), C(7), 2, 0, false},
      {"rule not set", C(6), C(7), 0, 0, false},
      {"waste is no target", C(6), C(7), 2, 4, false},
  };
  for (const auto& c : cases) {
    ctx.StockPiles[1] = pile({c.wasteTop});
    ctx.TableauPiles[5] = pile({c.card});
    ctx.GameRules[WasteDropRule] = static_cast<int16_t>(c.rule);
    ctx.GameRules[WasteTargetMode] = static_cast<int16_t>(c.mode);
    EXPECT_EQ(drop(c.card, 10, 10), c.expected) << c.what;
    EXPECT_EQ(placeOf(c.card), c.expected ? "Mazzo_Vis" : "Fila6") << c.what;
    std::array<int, 4> kinds{}, indexes{};
    EXPECT_EQ(fnListDropCandidates(ctx, 10, 10, 81, 106, kinds, indexes), c.mode != 4) << c.what;
  }
}

TEST_F(DropFixture, FirstMoveOnlyToAFoundation) {
  ctx.GameRules[FirstMoveToFoundation] = 1;
  ctx.FoundationPiles[0] = pile({H(1)});
  ctx.TableauPiles[0] = pile({S(3)});
  ctx.TableauPiles[2] = pile({C(9), H(2)});
  // The tableau pile would take the card and overlaps most, but is blanked.
  EXPECT_TRUE(drop(H(2), 100, 70));
  EXPECT_EQ(placeOf(H(2)), "Dest1");
  // The move made counts: the first move is behind us.
  EXPECT_EQ(ctx.TableState.MovesMade(), 1);
  // Back at the start, a card from outside the tableau is refused before any
  // pile is tried.
  ctx.TableState.MovesMade() = 0;
  ctx.FoundationPiles[0] = pile({H(1)});
  ctx.StockPiles[1] = pile({H(2) + 52});
  EXPECT_FALSE(drop(H(2) + 52, 100, 70));
  EXPECT_EQ(placeOf(H(2) + 52), "Mazzo_Vis");
  // After the first move everything is open again.
  ctx.TableState.MovesMade() = 1;
  EXPECT_TRUE(drop(H(2) + 52, 100, 70));
  EXPECT_EQ(placeOf(H(2) + 52), "Fila1");
}

TEST_F(DropFixture, FamilyCountingDealsMarksTableauDrops) {
  ctx.GameRules[FamilyCode] = 23;
  ctx.TableauPiles[0] = pile({S(3)});
  ctx.StockPiles[1] = pile({S(9), H(2)});
  ctx.MoveLog = "004,012,";
  EXPECT_TRUE(drop(H(2), 100, 120));
  // The drop's own undo step carries the code.
  EXPECT_EQ(ctx.MoveLog, "004,012,001,");
  EXPECT_EQ(view.dealCounterBoxes, 1);
}

TEST_F(DropFixture, GridPairingFamilyMakesNoMove) {
  ctx.GameRules[FamilyCode] = 19;
  ctx.TableauPiles[0] = pile({S(3)});
  ctx.StockPiles[1] = pile({H(2)});
  EXPECT_FALSE(drop(H(2), 100, 120));
  EXPECT_EQ(placeOf(H(2)), "Mazzo_Vis");
}

TEST_F(DropFixture, AutomaticMoveToFoundations) {
  ctx.FoundationPiles[1] = pile({H(1)});
  ctx.TableauPiles[2] = pile({C(9), H(2)});
  ctx.Main.DragImageHeight = ctx.CardHeight + 40;  // left over from a run drag
  fnSetStateField(ctx, SoundsEnabled, "Y");
  fnSetStateField(ctx, SoundAutoplay, "Y");
  t.dir.write("SOUNDS/Autoplay.wav", "RIFF");
  EXPECT_TRUE(fnAutoMoveToFoundation(ctx, H(2), 300, 140, true, false, 71, 96));
  // An automatic move: the auto-play sound, not the foundation's.
  ASSERT_FALSE(t.sound.played.empty());
  EXPECT_EQ(t.sound.played.back().file.stem(), "Autoplay");
  EXPECT_EQ(ctx.FoundationPiles[1], pile({H(1), H(2)}));
  EXPECT_EQ(ctx.TableState.HeldCard(), 0);
  EXPECT_EQ(ctx.Main.DragImageHeight, ctx.CardHeight);
  ASSERT_EQ(view.flights.size(), 1u);
  EXPECT_EQ(view.flights[0], std::to_string(H(2)) + " 300,140>200,10 lift");
  ASSERT_EQ(view.dragImages.size(), 1u);
  EXPECT_EQ(view.dragImages[0], (std::vector<int>{H(2)}));

  // A foundation off the table is not tried; the reserves only on request.
  ctx.FoundationPiles[1] = pile({H(1), H(2)});
  ctx.TableauPiles[2] = pile({C(9), H(3)});
  ctx.FoundationX[1] = -10001;
  EXPECT_FALSE(fnAutoMoveToFoundation(ctx, H(3), 300, 140, false, false, 71, 96));
  EXPECT_TRUE(fnAutoMoveToFoundation(ctx, H(3), 300, 140, false, true, 71, 96));
  EXPECT_EQ(placeOf(H(3)), "Appogg1");

  // A face-down card never moves.
  ctx.TableauPiles[3] = pile({D(1)});
  ctx.CardList[static_cast<std::size_t>(D(1) - 1)][19] = '0';
  EXPECT_FALSE(fnAutoMoveToFoundation(ctx, D(1), 400, 120, false, false, 71, 96));
}

TEST_F(DropFixture, AutoPlayLeavesFoundationsThatWaitForTheirFirstCard) {
  for (int i = 0; i < 4; ++i) ctx.GameRules[FoundationBase + i] = 92;
  ctx.TableauPiles[2] = pile({C(9), H(5)});
  EXPECT_FALSE(fnAutoMoveToFoundation(ctx, H(5), 300, 140, true, false, 71, 96));
  EXPECT_EQ(placeOf(H(5)), "Fila3");
  EXPECT_TRUE(fnAutoMoveToFoundation(ctx, H(5), 300, 140, false, false, 71, 96));
  EXPECT_EQ(placeOf(H(5)), "Dest1");
}

TEST_F(DropFixture, DoubleClick) {
  ctx.FoundationPiles[0] = pile({H(1)});
  ctx.StockPiles[1] = pile({S(9), H(2)});
  auto pressAt = [&](int x, int y) {
    ctx.TableState.MouseDownX() = static_cast<int16_t>(x);
    ctx.TableState.MouseDownY() = static_cast<int16_t>(y);
  };
  // On the stock (at (10, 300)): the flag is cleared, nothing moves.
  ctx.StockPileX[0] = 10;
  ctx.StockPileY[0] = 300;
  pressAt(20, 320);
  ctx.Main.IgnoreNextMouseDown = 1;
  EXPECT_FALSE(fnTableDoubleClick(ctx, true, true));
  EXPECT_EQ(ctx.Main.IgnoreNextMouseDown, 0);
  // On the waste's card: it goes to its foundation.
  pressAt(20, 20);
  EXPECT_TRUE(fnTableDoubleClick(ctx, true, true));
  EXPECT_EQ(ctx.Main.IgnoreNextMouseDown, 1);
  EXPECT_EQ(placeOf(H(2)), "Dest1");
  // A card below a tableau pile's top stays where it is.
  ctx.TableauPiles[1] = pile({H(3), S(9)});
  pressAt(210, 125);
  EXPECT_FALSE(fnTableDoubleClick(ctx, true, true));
  EXPECT_EQ(placeOf(H(3)), "Fila2");
  // A face-down card: nothing at all.
  ctx.Main.IgnoreNextMouseDown = 0;
  ctx.TableauPiles[1] = pile({H(3)});
  ctx.CardList[static_cast<std::size_t>(H(3) - 1)][19] = '0';
  EXPECT_FALSE(fnTableDoubleClick(ctx, true, true));
  EXPECT_EQ(ctx.Main.IgnoreNextMouseDown, 0);
  // The last card home wins the game, which ends and is logged once.
  ctx.CardList[static_cast<std::size_t>(H(3) - 1)][19] = '1';
  ctx.StockPiles[1].clear();
  EXPECT_TRUE(fnTableDoubleClick(ctx, true, true));
  EXPECT_EQ(ctx.Main.GameInProgress, 0);
  EXPECT_EQ(t.dir.read("DATA/STAT_LOG.DAT").size(), 149u);
}

}  // namespace
}  // namespace pz
