/*
 * Checks where table geometry puts cards and which card a click hits, on a GameContext set up by
 * hand with big cards. The fixture lays out tableau, reserve and foundation piles from card codes
 * and sets the three fan modes, and fnSetFanSteps derives the steps. Each test then compares
 * fnCardYInPile, fnCardXInPile, fnPileExtent, fnLocatePileCard and fnFindCardOnTable against
 * coordinates worked out from those steps. A card here is 71 wide and 96 high, so a card at (100,
 * 200) has the rectangle {100, 200, 171, 296}.
 */
#include "table/geometry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "table/table_state.h"

namespace pz {
namespace {

// Joins the code text of each card into one pile string, which is the form the piles hold.
std::string codes(std::initializer_list<int> cards) {
  std::string line;
  for (int c : cards) line += fnCardCodeText(c);
  return line;
}

// Big cards (96 x 71); fan steps as the set-up chooses them.
struct GeometryTest : ::testing::Test {
  GameContext ctx;

  GeometryTest() {
    fnFillCardList(ctx);
    fnResetPilePositions(ctx);
    fnSetStateField(ctx, CardSize, "B");
    fnSetStateField(ctx, IrregularPiles, "N");
    fans(1, 1, 1);
  }
  // Writes the three fan modes into the rules and then recomputes the steps, so a test that
  // changes a mode must go through fans() for the steps to follow.
  void fans(int tableau, int foundation, int reserve) {
    ctx.GameRules[TableauFanMode] = static_cast<int16_t>(tableau);
    ctx.GameRules[FoundationFanMode] = static_cast<int16_t>(foundation);
    ctx.GameRules[ReserveFanMode] = static_cast<int16_t>(reserve);
    fnSetFanSteps(ctx);
  }
  void faceDown(std::initializer_list<int> cards) {
    for (int c : cards) fnSetCardFaceFlag(ctx.CardList, c, "0");
  }
  // Tableau pile i at (x, y) holding the cards.
  void tableau(int i, int x, int y, std::initializer_list<int> cards) {
    ctx.TableauX[i] = static_cast<int16_t>(x), ctx.TableauY[i] = static_cast<int16_t>(y);
    ctx.TableauPiles[i] = codes(cards);
    // NumTableaus only ever grows, to the highest index given plus one, so piles may be added in
    // any order. tableau(11, ...) alone makes the count 12.
    ctx.GameRules[NumTableaus] = std::max<int16_t>(ctx.GameRules[NumTableaus], i + 1);
  }
  void reserve(int i, int x, int y, std::initializer_list<int> cards) {
    ctx.ReserveX[i] = static_cast<int16_t>(x), ctx.ReserveY[i] = static_cast<int16_t>(y);
    ctx.ReservePiles[i] = codes(cards);
    ctx.GameRules[NumReserves] = std::max<int16_t>(ctx.GameRules[NumReserves], i + 1);
  }
  void foundation(int i, int x, int y, std::initializer_list<int> cards) {
    ctx.FoundationX[i] = static_cast<int16_t>(x), ctx.FoundationY[i] = static_cast<int16_t>(y);
    ctx.FoundationPiles[i] = codes(cards);
  }
  // Looks only at tableau pile 0, under the "Fila" prefix. The card's Y is returned through cardY
  // when it is asked for.
  int cardAt(int x, int y, int* cardY = nullptr) {
    int cx = 0, cy = 0;
    const int card = fnFannedPileCardAt(ctx, "Fila", ctx.TableauPiles[0], 0, x, y, cx, cy);
    if (cardY) *cardY = cy;
    return card;
  }
};

// Two face-down and three face-up cards fanned down from Y 200.
struct DownwardPile : GeometryTest {
  DownwardPile() {
    faceDown({1, 2});
    tableau(0, 100, 200, {1, 2, 3, 4, 5});
  }
};

TEST_F(DownwardPile, CardPlacesFollowTheFaceSteps) {
  struct Case {
    const char* name;
    int k;
    bool includeTop;
    int y;
  };
  // The face-down step is 4 and the face-up step is 18. The five cards start at 200, 204, 208, 226
  // and 244, k counts down from the top card, and with includeTop set k = 0 means the free place
  // 18 below the top card.
  const Case cases[] = {
      {"Fila1", 0, false, 200 + 4 + 4 + 18 + 18},  // the top card
      {"Fila01", 0, false, 244},                   // the same pile with a leading zero
      {"Fila1", 2, false, 208},                    // the third card
      {"Fila1", 0, true, 262},                     // where a sixth card would go
      {"Fila1", 5, true, 200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fnCardYInPile(ctx, c.name, 0, c.k, c.includeTop), c.y) << c.name << " " << c.k;
  // The extent is the top card's Y plus the card height: 244 + 96 = 340.
  EXPECT_EQ(fnPileExtent(ctx, "Fila1"), 244 + 96);
  EXPECT_EQ(fnCardXInPile(ctx, "Fila1", 0, 0, false), 100);

  // Scrolling subtracts 40 from every Y, giving 244 - 40 = 204 and 340 - 40 = 300.
  ctx.TableState.ScrollY() = 40;  // window coordinates
  EXPECT_EQ(fnCardYInPile(ctx, "Fila1", 0, 0, false), 204);
  EXPECT_EQ(fnPileExtent(ctx, "Fila1"), 300);
}

// Bands are inclusive and searched from the bottom card, so a click on a
// boundary belongs to the deeper card.
TEST_F(DownwardPile, ClickBandsBelongToTheDeeperCard) {
  // From the starts 200, 204, 208, 226 and 244, each band ends at the next card's start. The last
  // band runs to 339, one above the extent of 340, and anything outside 200 to 339 is no card.
  const std::pair<int, int> clicks[] = {{200, 1}, {204, 1}, {205, 2}, {208, 2}, {209, 3},
                                        {226, 3}, {227, 4}, {244, 4}, {245, 5}, {339, 5},
                                        {340, 0}, {199, 0}};
  for (const auto& [y, card] : clicks) EXPECT_EQ(cardAt(130, y), card) << "y " << y;
  int cardY = 0;
  EXPECT_EQ(cardAt(130, 210, &cardY), 3);
  EXPECT_EQ(cardY, 208);

  const PileHit hit = fnLocatePileCard(ctx, 130, 210);
  EXPECT_EQ(hit.card, 3);
  EXPECT_EQ(hit.name, "Fila1");
  // The rectangle is the hit card's own, starting at its Y of 208 and running to the bottom of the
  // card, 208 + 96 = 304.
  EXPECT_EQ(hit.rect, (TableRect{100, 208, 171, 304}));
  // The pile's lower edge is inside its area but below every card: no hit.
  EXPECT_EQ(fnLocatePileCard(ctx, 130, 340).name, "");
}

TEST_F(DownwardPile, HandLaidOffsetsMatchWhereEachCardIsDrawn) {
  fnSetStateField(ctx, IrregularPiles, "Y");
  // With irregular piles on, card j of the pile is moved sideways by entry j - 1 of row 0. Card 3
  // gets -1, which places it at x 99.
  ctx.CardOffsetTable[0] = {0, 1, -1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const int n = 5;
  for (int j = 1; j <= n; ++j) {
    // Card j itself, and the place after card j - 1: the same card column.
    const int own = fnCardXInPile(ctx, "Fila1", 0, n - j, false);
    const int next = fnCardXInPile(ctx, "Fila1", 0, n - j + 1, true);
    EXPECT_EQ(own, 100 + ctx.CardOffsetTable[0][j - 1]) << j;
    EXPECT_EQ(next, own) << j;
  }
  // A buried card picked up is shown where it was drawn.
  int cx = 0, cy = 0;
  // Y 209 falls in card 3's band (209 to 226), and the returned X is that card's shifted column,
  // 99.
  ASSERT_EQ(fnFannedPileCardAt(ctx, "Fila", ctx.TableauPiles[0], 0, 130, 200 + 2 * 4 + 1, cx, cy), 3);
  EXPECT_EQ(cx, 99);
}

TEST_F(GeometryTest, SquaredPileHitsTheTopCard) {
  fans(3, 3, 3);
  tableau(0, 100, 200, {7, 8, 9});
  // Mode 3 stacks the cards with no step, so the extent is just 200 + 96 and any Y within the card
  // hits the top card.
  EXPECT_EQ(fnPileExtent(ctx, "Fila1"), 296);
  for (int y : {200, 250, 295}) {
    const PileHit hit = fnLocatePileCard(ctx, 150, y);
    EXPECT_EQ(hit.card, 9) << y;
    EXPECT_EQ(hit.rect, (TableRect{100, 200, 171, 296})) << y;
  }
}

TEST_F(GeometryTest, FaceDownFlag) {
  faceDown({1});
  EXPECT_TRUE(fnIsCardFaceDown(ctx, 1));
  EXPECT_FALSE(fnIsCardFaceDown(ctx, 3));
  // Card numbers outside the list, such as 0, -1 and 105, read as face-up and are not rejected.
  EXPECT_FALSE(fnIsCardFaceDown(ctx, 0));
  EXPECT_FALSE(fnIsCardFaceDown(ctx, -1));
  EXPECT_FALSE(fnIsCardFaceDown(ctx, 105));
}

TEST_F(GeometryTest, EmptyTableAndEmptyPiles) {
  PileHit hit = fnLocatePileCard(ctx, 100, 100);
  EXPECT_EQ(hit.card, 0);
  EXPECT_EQ(hit.name, "");
  EXPECT_EQ(hit.rect, TableRect{});

  foundation(9, 300, 50, {});
  // An empty pile still spans one card height, 50 + 96 = 146, and a click on that bottom edge hits
  // the pile's name with card 0.
  EXPECT_EQ(fnPileExtent(ctx, "Dest10"), 146);
  hit = fnLocatePileCard(ctx, 300, 146);
  EXPECT_EQ(hit.name, "Dest10");  // no zero fill
  EXPECT_EQ(hit.card, 0);
  EXPECT_EQ(hit.rect, (TableRect{300, 50, 371, 146}));
}

TEST_F(GeometryTest, RightwardFan) {
  fans(2, 1, 1);
  faceDown({1});
  tableau(11, 100, 200, {1, 2, 3});
  // Mode 2 fans to the right, with a step of 4 after a face-down card and 12 after a face-up one,
  // so card 3 starts at 100 + 4 + 12 = 116.
  EXPECT_EQ(fnCardXInPile(ctx, "Fila12", 11, 0, false), 100 + 4 + 12);
  // The bands are 100 to 104, 105 to 116 and 117 to 186. X 187 is the right edge of card 3 (116 +
  // 71) and is no hit.
  const std::pair<int, int> clicks[] = {{100, 1}, {104, 1}, {105, 2}, {116, 2}, {117, 3}, {186, 3}};
  for (const auto& [x, card] : clicks) {
    const PileHit hit = fnLocatePileCard(ctx, x, 250);
    EXPECT_EQ(hit.card, card) << "x " << x;
    EXPECT_EQ(hit.name, "Fila12");
  }
  EXPECT_EQ(fnLocatePileCard(ctx, 187, 250).name, "");

  TableRect r;
  ASSERT_TRUE(fnFindCardOnTable(ctx, 3, r));
  EXPECT_EQ(r, (TableRect{116, 200, 187, 296}));
  EXPECT_FALSE(fnFindCardOnTable(ctx, 2, r));  // the probe reaches only the top card
}

TEST_F(GeometryTest, SideBySideCardsWithAHole) {
  fans(4, 1, 1);
  ctx.TableauX[0] = 100, ctx.TableauY[0] = 200;
  // Each card takes three characters, and "000" leaves an empty slot between cards 1 and 3. Slots
  // are 77 apart, so card 3 starts at 100 + 2 × 77 = 254 and X 200 falls in the gap.
  ctx.TableauPiles[0] = "001000003";
  ctx.GameRules[NumTableaus] = 1;
  EXPECT_EQ(fnLocatePileCard(ctx, 120, 250).card, 1);
  EXPECT_EQ(fnLocatePileCard(ctx, 200, 250).name, "");  // the hole
  const PileHit hit = fnLocatePileCard(ctx, 260, 250);
  EXPECT_EQ(hit.card, 3);
  EXPECT_EQ(hit.rect, (TableRect{254, 200, 325, 296}));
  TableRect r;
  ASSERT_TRUE(fnFindCardOnTable(ctx, 1, r));  // every card of the row is probed
  EXPECT_EQ(r, (TableRect{100, 200, 171, 296}));
}

TEST_F(GeometryTest, Reserves) {
  // Fanned down by the fixed step.
  fans(1, 1, 5);
  reserve(0, 500, 50, {21, 22, 23});
  EXPECT_EQ(fnCardYInPile(ctx, "Appogg1", 0, 0, false), 56);
  EXPECT_EQ(fnPileExtent(ctx, "Appogg1"), 152);
  PileHit hit = fnLocatePileCard(ctx, 510, 150);
  EXPECT_EQ(hit.card, 23);
  EXPECT_EQ(hit.name, "Appogg1");
  EXPECT_EQ(hit.rect, (TableRect{500, 50, 571, 152}));
  // Special mode -11: the area ends at the hit card.
  ctx.GameRules[ReserveSpecialMode] = -11;
  hit = fnLocatePileCard(ctx, 510, 51);
  EXPECT_EQ(hit.card, 21);
  // With special mode -11, a click at 51 takes the bottom card, and the area stops at that card's
  // bottom, 50 + 96.
  EXPECT_EQ(hit.rect.bottom, 50 + 96);

  // Squared one step lower: the top card is taken.
  ctx.GameRules[ReserveSpecialMode] = 0;
  fans(1, 1, 7);
  // Mode 7 squares all cards at a single place 18 below the pile's Y, and a click there takes the
  // top card.
  EXPECT_EQ(fnCardYInPile(ctx, "Appogg1", 0, 0, false), 50 + 18);
  hit = fnLocatePileCard(ctx, 510, 60);
  EXPECT_EQ(hit.card, 23);
  EXPECT_EQ(hit.name, "Appogg1");
}

TEST_F(GeometryTest, FindCardOnTable) {
  fans(1, 3, 1);
  ctx.StockPileX[0] = 10, ctx.StockPileY[0] = 20;
  ctx.StockPiles[0] = codes({10, 11});
  ctx.StockPiles[1] = codes({12});  // the waste is off the table
  foundation(0, 300, 20, {40, 41});
  tableau(0, 100, 200, {1, 2, 3});
  TableRect r;
  ASSERT_TRUE(fnFindCardOnTable(ctx, 10, r));
  // Stock pile 0 shows at its own place, (10, 20) to (81, 116).
  EXPECT_EQ(r, (TableRect{10, 20, 81, 116}));
  EXPECT_FALSE(fnFindCardOnTable(ctx, 12, r));
  ASSERT_TRUE(fnFindCardOnTable(ctx, 41, r));
  EXPECT_EQ(r, (TableRect{300, 20, 371, 116}));
  ASSERT_TRUE(fnFindCardOnTable(ctx, 3, r));
  // The tableau is all face-up here, so card 3 sits at 200 + 18 + 18 = 236.
  EXPECT_EQ(r, (TableRect{100, 236, 171, 332}));
  // Buried cards and card 0 are not found, because only the top card of a fanned pile is probed.
  EXPECT_FALSE(fnFindCardOnTable(ctx, 1, r));
  EXPECT_FALSE(fnFindCardOnTable(ctx, 0, r));
}

TEST_F(GeometryTest, StockGroupKeepsItsOwnPlace) {
  ctx.StockPileX[2] = 600, ctx.StockPileY[2] = 30;
  ctx.StockPiles[2] = codes({5, 6});
  // Stock group 2 is named "Mazzo_Waste" and uses StockPileX[2] and StockPileY[2] whatever index
  // is passed.
  EXPECT_EQ(fnCardYInPile(ctx, "Mazzo_Waste", 0, 0, true), 30);
  EXPECT_EQ(fnCardXInPile(ctx, "Mazzo_Waste", 0, 0, true), 600);
  // The click sits at the card's far corner, 600 + 71 and 30 + 96, and still hits card 6.
  const PileHit hit = fnLocatePileCard(ctx, 671, 126);
  EXPECT_EQ(hit.card, 6);
  EXPECT_EQ(hit.name, "Mazzo_Waste");
}

struct GridWindow : ITableWindow {
  TableWindowMetrics metrics() override {
    TableWindowMetrics m;
    m.clientWidth = 792;  // nine slots of 83 pixels
    return m;
  }
};

// The grid line runs left to right, then right to left on the next row.
TEST_F(GeometryTest, GridLineSnakesAcrossTheTable) {
  GridWindow window;
  TableServices services{&window};
  ctx.tableSvc = &services;
  fans(8, 1, 1);
  tableau(0, 20, 30, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  struct Case {
    int slot, x, y;
  };
  // With 83 pixels a slot, nine slots fill one row. Slot 9 goes 104 lower (30 to 134) under slot
  // 8, and slot 10 steps back left to 20 + 7 × 83.
  const Case cases[] = {{0, 20, 30}, {8, 20 + 8 * 83, 30}, {9, 20 + 8 * 83, 134}, {10, 20 + 7 * 83, 134}};
  for (const Case& c : cases) {
    int x = 0, y = 0, row = 0;
    fnGridSlotPosition(ctx, x, y, row, c.slot);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.x, c.y)) << c.slot;
  }
  int x = 0, y = 0;
  ASSERT_TRUE(fnFindGridCard(ctx, 11, x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(20 + 7 * 83, 134));
  EXPECT_FALSE(fnFindGridCard(ctx, 12, x, y));
  EXPECT_EQ(fnCardXInPile(ctx, "Fila1", 0, 0, false), 20 + 7 * 83);  // the last card
  // Card 11 fills slot 10, so the next free place is slot 11, one more step left at 20 + 6 × 83.
  EXPECT_EQ(fnCardXInPile(ctx, "Fila1", 0, 0, true), 20 + 6 * 83);   // the next free slot
  const PileHit hit = fnLocatePileCard(ctx, 20 + 8 * 83 + 5, 140);
  EXPECT_EQ(hit.card, 10);
  EXPECT_EQ(hit.name, "Fila1");
  TableRect r;
  ASSERT_TRUE(fnFindCardOnTable(ctx, 10, r));
  // Card 10 is in slot 9, at X 20 + 8 × 83 = 684, so its rectangle is {684, 134, 755, 230}.
  EXPECT_EQ(r, (TableRect{684, 134, 755, 230}));
}

}  // namespace
}  // namespace pz
