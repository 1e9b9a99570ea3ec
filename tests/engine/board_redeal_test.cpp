// The redeal from the tableau as a stock click runs it: the cards gathered
// pile by pile from the top down, mixed by the fixed rule, dealt again, and
// every card's flight to and from the stock with its sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_ports.h"
#include "engine/moves.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/state_record.h"
#include "support/card_fixture.h"

namespace pz {
namespace {

using namespace test::cards;

// Writes what the stock shows and every flight: "stock <what>" and
// "fly card from>to".
struct StockView : IView {
  std::vector<std::string> shown;
  void flyCard(int card, int fx, int fy, int tx, int ty) override {
    shown.push_back("fly " + flightText(card, fx, fy, tx, ty));
  }
  void drawEmptyPileMarker(const std::string& name) override { shown.push_back("stock empty " + name); }
  void drawStockImage(int, int, bool pressed) override {
    if (pressed) shown.push_back("stock back");
  }
  void drawFloatingCard(int card, int, int) override {
    shown.push_back("stock " + std::to_string(card));
  }
};

struct Redeal : test::ViewTable<StockView> {
  const int a0 = H(1), a1 = H(2), b0 = S(3), b1 = S(4), c0 = C(5), c1 = C(6);
  void SetUp() override {
    ViewTable::SetUp();
    TGameRules& r = ctx.GameRules;
    r[NumTableaus] = 3;
    r[NumCards] = 52;
    r[StockPasses] = 3;
    r[TableauDealCount] = 2;
    r[TableauFaceMode] = 2;  // equal to the deal count: dealt face up
    r[TableauFanMode] = 1;
    test::layPiles(ctx.TableauX, ctx.TableauY, 3, 100, 100, 150, 0, -10002);
    ctx.StockPileX = {10, -10000, -10000};
    ctx.StockPileY = {10, 0, 0};
    ctx.Main.GameInProgress = 1;
    ctx.TableState.StockPass() = 1;
    ctx.TableauPiles[0] = pile({a0, a1});
    ctx.TableauPiles[1] = pile({b0, b1});
    ctx.TableauPiles[2] = pile({c0, c1});
    for (int card : {a0, a1, b0, b1, c0, c1}) fnSetCardFaceFlag(ctx.CardList, card, "1");
    fnSetStateField(ctx, SoundsEnabled, "Y");
    t.dir.write("SOUNDS/Shuffle.wav", "RIFF");
  }
  void stockClick() {
    ctx.TableState.PendingStockClick() = 1;
    ASSERT_TRUE(fnExecuteMove(ctx, 0, "Mazzo_Vis"));
    ctx.TableState.PendingStockClick() = 0;
  }
  int shuffles() const {
    int n = 0;
    for (const auto& c : t.sound.played) n += c.file.filename() == "Shuffle.wav";
    return n;
  }
};

// Gathered a1 a0 b1 b0 c1 c0, mixed from j = 3 with the steps +2/+5 into
// b0 a1 a0 c0 b1 c1, then dealt round the piles or filling each to two.
TEST_F(Redeal, GathersMixesAndDealsAgain) {
  struct Case {
    int redealMode, dealByPile;
    std::vector<std::string> piles;
    std::vector<int> dealOrder;  // the flights from the stock
  };
  const std::vector<Case> cases = {
      {2, 0, {pile({b0, c0}), pile({a1, b1}), pile({a0, c1})}, {b0, a1, a0, c0, b1, c1}},
      {1, 0, {pile({b0, a1}), pile({a0, c0}), pile({b1, c1})}, {b0, a0, b1, a1, c0, c1}},
      {1, 1, {pile({b0, a1}), pile({a0, c0}), pile({b1, c1})}, {b0, a1, a0, c0, b1, c1}},
  };
  for (const Case& c : cases) {
    SetUp();
    ctx.GameRules[RedealFromTableau] = static_cast<int16_t>(c.redealMode);
    ctx.GameRules[DealByPile] = static_cast<int16_t>(c.dealByPile);
    fnSetStateField(ctx, SoundShuffle, "Y");
    view.shown.clear();
    t.sound.played.clear();
    stockClick();
    SCOPED_TRACE(testing::Message() << "mode " << c.redealMode << " by pile " << c.dealByPile);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(ctx.TableauPiles[i], c.piles[i]) << i;

    // Six flights to the stock in gather order, then each card from the
    // stock with the stock showing the card that comes next.
    std::vector<std::string> fromStock;
    std::vector<int> toStock, dealt;
    std::string before;
    for (const std::string& s : view.shown) {
      if (s.rfind("fly ", 0) != 0) {
        before = s;
        continue;
      }
      const int card = std::stoi(s.substr(4));
      if (s.find(">10,10") != std::string::npos) {
        toStock.push_back(card);
      } else {
        dealt.push_back(card);
        fromStock.push_back(before);
      }
    }
    EXPECT_EQ(toStock, (std::vector<int>{a1, a0, b1, b0, c1, c0}));
    EXPECT_EQ(dealt, c.dealOrder);
    ASSERT_EQ(fromStock.size(), 6u);
    for (std::size_t k = 0; k + 1 < 6; ++k)
      EXPECT_EQ(fromStock[k], "stock " + std::to_string(c.dealOrder[k + 1])) << k;
    EXPECT_EQ(fromStock[5], "stock empty Mazzo");
    EXPECT_EQ(shuffles(), 12);
  }
}

// "Shuffle" only with its switch on. Dealt face down with the tops turned
// up: the stock shows the back of each bottom card still to come.
TEST_F(Redeal, FaceDownDealShowsBacksAndNoShuffleWhenOff) {
  ctx.GameRules[RedealFromTableau] = 2;
  ctx.GameRules[TableauFaceMode] = 1;
  fnSetStateField(ctx, SoundShuffle, "N");
  stockClick();
  EXPECT_EQ(shuffles(), 0);
  // Dealt a row at a time: after the first card two bottoms are to come.
  EXPECT_EQ(std::count(view.shown.begin(), view.shown.end(), "stock back"), 2);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& line = ctx.TableauPiles[i];
    EXPECT_TRUE(fnIsFaceUp(ctx, fnPileTopCard(line))) << i;
    EXPECT_FALSE(fnIsFaceUp(ctx, fnPileCardAt(line, 0))) << i;
  }
}

}  // namespace
}  // namespace pz
