#include "engine/poker_grid.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "engine/engine_ports.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "support/card_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using test::TestContext;

using namespace test::cards;

TEST(PokerHandScore, ScoresEveryHand) {
  struct Case {
    std::vector<int> cards;
    int score;
    std::string name;
  };
  const std::vector<Case> cases = {
      {{S(10), S(1), S(12), S(11), S(13)}, 100, "Royal Flush"},
      {{S(10), H(1), S(12), S(11), S(13)}, 15, "Straight"},  // mixed suits: high straight
      {{D(5), D(3), D(4), D(7), D(6)}, 75, "Straight Flush"},
      {{D(1), D(2), D(3), D(4), D(5)}, 75, "Straight Flush"},  // Ace low
      {{C(2), C(9), C(4), C(11), C(6)}, 20, "Flush"},
      {{H(9), C(10), D(11), S(12), H(13)}, 15, "Straight"},
      {{H(13), C(1), D(2), S(3), H(4)}, 0, ""},  // no wrap round the King
      {{H(13), C(1), D(2), S(2), H(4)}, 2, "One Pair"},
      {{H(7), C(7), D(7), S(7), H(2)}, 50, "Four of a Kind"},
      {{H(7), C(7), D(7), S(2), H(2)}, 25, "Full House"},
      {{H(7), C(7), D(7), S(3), H(2)}, 10, "Three of a Kind"},
      {{H(7), C(7), D(3), S(3), H(2)}, 5, "Two Pair"},
      {{H(7), C(8), D(3), S(11), H(2)}, 0, ""},
      // Two decks: a flush holding a pair stays a flush.
      {{H(7), Deck2(H(7)), H(2), H(9), H(12)}, 20, "Flush"},
      {{Deck2(S(1)), Deck2(S(10)), S(11), S(12), S(13)}, 100, "Royal Flush"},
      // Codes that are no card score nothing.
      {{0, H(2), H(3), H(4), H(5)}, 0, ""},
      {{105, H(2), H(3), H(4), H(5)}, 0, ""},
  };
  for (const Case& c : cases) {
    std::string name = "stale";
    const auto& k = c.cards;
    EXPECT_EQ(fnPokerHandScore(k[0], k[1], k[2], k[3], k[4], name), c.score) << c.name;
    EXPECT_EQ(name, c.name);
  }
}

struct NoWait : IWaiter {
  int waits = 0;
  void busyWait(int) override { ++waits; }
  void waitWithMessages(int) override { ++waits; }
};

struct PanelView : IView {
  std::vector<std::string> texts;
  std::vector<std::string> inverted;
  std::vector<std::string> labels;
  std::vector<std::string> cleared;
  int panelW = 0, panelH = 0;
  std::string panelAt;
  void drawPokerPanelText(int, int, int, const std::string& l1, const std::string& l2,
                          const std::string& label, const std::string& value) override {
    texts.push_back(l1 + "|" + l2 + "|" + label + value);
  }
  void invertCardRect(int l, int t, int, int) override {
    inverted.push_back(std::to_string(l) + "," + std::to_string(t));
  }
  void pokerPanelSize(int& w, int& h) override {
    w = panelW;
    h = panelH;
  }
  void drawPokerPanel(int x, int y) override { panelAt = std::to_string(x) + "," + std::to_string(y); }
  void drawLabelBox(int x, int y, int w, int h, const std::string& text) override {
    labels.push_back(std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                     std::to_string(h) + " " + text);
  }
  void restoreBackground(int l, int t, int r, int b) override {
    cleared.push_back(std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) +
                      "," + std::to_string(b));
  }
};

struct ScoreState : IUiState {
  std::vector<int> scores;
  void showScore(int s) override { scores.push_back(s); }
};

class PokerGridTest : public ::testing::Test {
 protected:
  PokerGridTest() {
    ctx.svc.waiter = &wait;
    eng.view = &view;
    eng.uiState = &ui;
    ctx.engineSvc = &eng;
    ctx.GameRules[FamilyCode] = 9;
    ctx.GameRules[NumTableaus] = 25;
    for (int p = 0; p < 25; ++p) {
      ctx.TableauX[static_cast<std::size_t>(p)] = static_cast<int16_t>(100 * (p % 5));
      ctx.TableauY[static_cast<std::size_t>(p)] = static_cast<int16_t>(110 * (p / 5));
    }
  }
  void put(int pile, int card) {
    ctx.TableauPiles[static_cast<std::size_t>(pile)] = fnCardCodeText(card);
  }

  TestContext t;
  GameContext& ctx = t.ctx;
  NoWait wait;
  PanelView view;
  ScoreState ui;
  EngineServices eng;
};

TEST_F(PokerGridTest, RowAndColumnThroughThePlacedCardBothCountAndShowInTurn) {
  // Row 0: a flush of hearts needing pile 4; column 4: a pair of fours.
  put(0, H(2)), put(1, H(5)), put(2, H(9)), put(3, H(11));
  put(9, S(4)), put(14, C(8)), put(19, D(10)), put(24, C(12));
  // Row 1 complete beforehand with three sixes: scored, but not new.
  put(5, H(6)), put(6, C(6)), put(7, D(6)), put(8, S(3));
  put(4, H(4));

  EXPECT_EQ(fnPokerTotals(ctx, H(4)), 20 + 2 + 10);
  EXPECT_EQ(fnGetStateField(ctx, CurrentScore), "32");
  // Each new hand: running total first without the later hand, then the end.
  EXPECT_EQ(view.texts, (std::vector<std::string>{
                            "Flush|20 points|Total: 30 points",
                            "One Pair|2 points|Total: 32 points",
                            "One Pair|2 points|Total: 32 points",
                        }));
  EXPECT_EQ(ui.scores, (std::vector<int>{30, 32, 32}));
  // Five piles inverted and restored per new hand, one wait each.
  ASSERT_EQ(view.inverted.size(), 20u);
  EXPECT_EQ(view.inverted[0], "0,0");
  EXPECT_EQ(view.inverted[10], "400,0");
  EXPECT_EQ(view.inverted[14], "400,440");
  EXPECT_EQ(wait.waits, 2);
  EXPECT_EQ(ctx.Main.GameWon, 0);  // grid not full
}

// The panel goes on naming the hand a move made while its cards stay in
// their places: a redraw (no card placed) names it again; a card placed
// without a new hand, or a card of the hand taken back, leaves the total.
TEST_F(PokerGridTest, TheHandNamedLastIsNamedAgainWhileItsCardsStay) {
  put(0, H(2)), put(1, H(5)), put(2, H(9)), put(3, H(11)), put(4, H(4));
  fnPokerTotals(ctx, H(4));
  struct Step {
    const char* what;
    std::function<void()> change;
    int placed;
    const char* shown;
  };
  const Step steps[] = {
      {"redraw", [] {}, 0, "Flush|20 points|Total: 20 points"},
      {"card of the hand taken back", [&] { ctx.TableauPiles[4].clear(); }, 0, "||Total: 0 points"},
      {"put back", [&] { put(4, H(4)); }, H(4), "Flush|20 points|Total: 20 points"},
      {"a card with no new hand", [&] { put(10, S(4)); }, S(4), "||Total: 20 points"},
      {"redraw after it", [] {}, 0, "||Total: 20 points"},
  };
  for (const Step& s : steps) {
    s.change();
    view.texts.clear();
    fnPokerTotals(ctx, s.placed);
    ASSERT_FALSE(view.texts.empty()) << s.what;
    EXPECT_EQ(view.texts.back(), s.shown) << s.what;
  }
}

TEST_F(PokerGridTest, IncompleteLinesScoreNothing) {
  put(0, H(2)), put(1, C(2)), put(2, D(2)), put(3, S(2));  // pile 4 empty
  EXPECT_EQ(fnPokerTotals(ctx, S(2)), 0);
  EXPECT_EQ(view.texts, std::vector<std::string>{"||Total: 0 points"});
  EXPECT_TRUE(view.inverted.empty());
  EXPECT_EQ(ui.scores, std::vector<int>{0});
}

TEST_F(PokerGridTest, FullGridIsWonByTheWinTest) {
  for (int p = 0; p < 25; ++p) put(p, p + 1);
  fnPokerTotals(ctx, 0);
  EXPECT_EQ(ctx.Main.GameWon, 1);
  EXPECT_TRUE(view.inverted.empty());  // no placed card: nothing new
}

// Centred under the waste's place (wherever the thickness of its stack
// puts its top card) and on the grid's third row; with cards too small for
// that, clear of the waste above it and of the grid beside it.
TEST_F(PokerGridTest, PanelStandsUnderTheWasteClearOfThePiles) {
  struct Case {
    const char* what;
    int cardW, cardH, wasteX, wasteY, gridX, row3Y;
    const char* at;
  };
  // (150 - 71) / 2 = 39, (96 - 101) / 2 = -2 (truncated); 20 scrolled.
  const Case cases[] = {
      {"big cards", 71, 96, 251, 99, 372, 300, "212,278"},
      {"small cards", 25, 32, 389, 313, 464, 348, "310,329"},
  };
  for (const Case& c : cases) {
    ctx.CardWidth = c.cardW;
    ctx.CardHeight = c.cardH;
    ctx.StockDrawX[1] = static_cast<int16_t>(c.wasteX);
    ctx.StockPileX[1] = static_cast<int16_t>(c.wasteX - 8);
    ctx.StockBaseY[1] = static_cast<int16_t>(c.wasteY);
    for (int p = 0; p < 25; ++p)
      ctx.TableauX[static_cast<std::size_t>(p)] = static_cast<int16_t>(c.gridX + 74 * (p % 5));
    ctx.TableauY[10] = static_cast<int16_t>(c.row3Y);
    ctx.TableState.ScrollY() = 20;
    view.panelW = 150;
    view.panelH = 101;
    fnDrawPokerPanel(ctx);
    EXPECT_EQ(view.panelAt, c.at) << c.what;
    EXPECT_EQ(std::to_string(ctx.TableState.PokerPanelX()) + "," +
                  std::to_string(ctx.TableState.PokerPanelY()),
              c.at)
        << c.what;
    EXPECT_EQ(ctx.TableState.PokerPanelWidth(), 150) << c.what;
    EXPECT_EQ(ctx.TableState.PokerPanelBufferY(), ctx.TableState.PokerPanelY() + 20) << c.what;
  }
}

TEST_F(PokerGridTest, DealCounter) {
  struct Case {
    int waste, drops, value;
    bool boundary;
    std::string text;
  };
  const std::vector<Case> cases = {
      {7, 35, 5, false, "15/20"},
      {7, 0, 7, true, "13/20"},
      {0, 3, 0, true, "20/20"},
      {30, 40, 20, true, "0/20"},
      {30, 41, 19, false, "1/20"},
  };
  for (const Case& c : cases) {
    ctx.StockPiles[1].clear();
    for (int i = 0; i < c.waste; ++i) ctx.StockPiles[1] += fnCardCodeText(i + 1);
    ctx.MoveLog.clear();
    for (int i = 0; i < c.drops; ++i) ctx.MoveLog += "001,003,";
    bool boundary = !c.boundary;
    EXPECT_EQ(fnDealCounter(ctx, boundary), c.value) << c.text;
    EXPECT_EQ(boundary, c.boundary) << c.text;
    EXPECT_EQ(fnDealCounterAtBoundary(ctx), c.boundary);
    EXPECT_EQ(fnDealCounterText(ctx), c.text);
  }
  ctx.StockPileX[0] = 10;
  ctx.StockPileY[0] = 50;
  fnDrawDealCounterBox(ctx);
  EXPECT_EQ(view.labels.back(), "25,150 40x16 1/20");
  // With the board scrolled the box moves up with the stock, once.
  ctx.TableState.ScrollY() = 30;
  fnDrawDealCounterBox(ctx);
  EXPECT_EQ(view.labels.back(), "25,120 40x16 1/20");
}

TEST_F(PokerGridTest, NextRankLabels) {
  ctx.GameRules[FamilyCode] = 10;
  ctx.GameRules[FoundationCapacity] = 13;
  struct Case {
    int foundation;
    std::vector<int> cards;
    std::string text;
  };
  const std::vector<Case> cases = {
      {0, {H(3)}, "4"},
      {1, {H(3)}, "5"},
      {3, {S(12)}, "3"},  // 12 + 4 = 16, less 13
      {2, {C(10)}, "K"},
      {3, {S(9)}, "K"},
      {3, {S(10)}, "A"},
      {0, {}, ""},         // empty
  };
  for (const Case& c : cases) {
    std::string& line = ctx.FoundationPiles[static_cast<std::size_t>(c.foundation)];
    line.clear();
    for (int card : c.cards) line += fnCardCodeText(card);
    std::string text = "stale";
    EXPECT_EQ(fnNextRankLabel(ctx, c.foundation, text), !c.text.empty());
    EXPECT_EQ(text, c.text);
  }
  // A full foundation shows no label.
  ctx.FoundationPiles[0].clear();
  for (int r = 1; r <= 13; ++r) ctx.FoundationPiles[0] += fnCardCodeText(H(r));
  std::string text;
  EXPECT_FALSE(fnNextRankLabel(ctx, 0, text));

  ctx.FoundationPiles[1] = fnCardCodeText(D(5));
  ctx.FoundationX[1] = 200;
  ctx.FoundationY[1] = 40;
  for (int i = 0; i < 4; ++i)
    if (i != 1) ctx.FoundationX[static_cast<std::size_t>(i)] = -10001;
  fnDrawFoundationNextRankLabels(ctx);
  ctx.TableState.ScrollY() = 30;  // scrolled: the label moves up with its foundation, once
  fnDrawFoundationNextRankLabels(ctx);
  EXPECT_EQ(view.labels, (std::vector<std::string>{"225,24 21x14 7", "225,-6 21x14 7"}));
}

TEST_F(PokerGridTest, ClearGridCellFindsTheCardsSlot) {
  ctx.GameRules[TableauFanMode] = 8;
  ctx.TableauX[0] = 15;
  ctx.TableauY[0] = 100;
  ctx.TableauPiles[0] = fnCardCodeText(H(5)) + fnCardCodeText(S(7));
  EXPECT_TRUE(fnClearGridCell(ctx, S(7)));
  EXPECT_EQ(view.cleared, std::vector<std::string>{"98,100,169,196"});
  EXPECT_FALSE(fnClearGridCell(ctx, D(2)));
  EXPECT_EQ(view.cleared.size(), 1u);
}

}  // namespace
}  // namespace pz
