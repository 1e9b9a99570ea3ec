// Every game of the built catalogue deals each card exactly once, and its
// table fits a 1024 x 768 window at both large card sizes without piles
// lying on one another; the pairing games remove the sets their rules name.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "catalogue/words.h"
#include "catalogue_games.h"
#include "engine/deal.h"
#include "engine/legality.h"
#include "engine/piles.h"
#include "engine/pointer.h"
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "support/test_support.h"
#include "table/table_state.h"

namespace pz {
namespace {

using test::TestContext;

struct Window1024 : ITableWindow {
  TableWindowMetrics metrics() override {
    TableWindowMetrics m;
    m.screenWidth = 1024, m.screenHeight = 768;
    m.windowWidth = 1024, m.windowHeight = 768;
    m.clientWidth = 1016, m.clientHeight = 720;
    m.scrollBarWidth = 16;
    m.panelsBottom = 30;  // below the toolbar
    m.statusBarVisible = true;
    return m;
  }
};

class GamesTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::builtCatalogue().ok());
    test::installBuiltCatalogue(ctx);
    services.window = &window;
    ctx.tableSvc = &services;
    ctx.Main.ShadowOffset = 9;
  }
  void select(int id, const char* size) {
    fnSetStateField(ctx, CurrentGameId, std::to_string(id));
    fnSetStateField(ctx, CardSize, size);
    fnSetCardSizeGlobals(ctx);
  }
  TestContext t;
  GameContext& ctx = t.ctx;
  Window1024 window;
  TableServices services;
};

std::vector<int> cardsOf(const std::string& line) {
  std::vector<int> v;
  for (int k = 0; k < fnPileCount(line); ++k) v.push_back(fnPileCardAt(line, k));
  return v;
}

TEST_F(GamesTableTest, EveryGameDealsEveryCardExactlyOnce) {
  const char* numbers[] = {"1", "2", "7", "42", "1000", "31337", "123456", "2718281",
                           "98765432", "314159265", "1000000007", "55555555555", "9999999999999",
                           "1234567890123", "8000000000001", "4444444444444", "10101010101"};
  for (const auto& g : test::builtCatalogue().games) {
    select(g.id, "B");
    ASSERT_TRUE(fnSetupTable(ctx)) << g.name;
    const int n = ctx.GameRules[NumCards];
    for (const char* number : numbers) {
      fnGlobalsCreate(ctx);
      fnFillCardList(ctx);
      fnSetStateField(ctx, ScoringMode, "01");
      fnSetStateField(ctx, DealNumber, number);
      fnSaveRestorePileRules(ctx, true);
      ASSERT_TRUE(fnDealGame(ctx)) << g.name;
      std::map<int, int> seen;
      auto count = [&](const std::string& line) {
        for (int c : cardsOf(line)) ++seen[c];
      };
      for (const auto& l : ctx.StockPiles) count(l);
      for (const auto& l : ctx.FoundationPiles) count(l);
      for (const auto& l : ctx.TableauPiles) count(l);
      for (const auto& l : ctx.ReservePiles) count(l);
      const int gridHoles = ctx.GameRules[TableauFanMode] == 8 ? seen[0] : 0;
      seen.erase(0);
      EXPECT_EQ(static_cast<int>(seen.size()), n) << g.name << " deal " << number;
      for (auto [c, k] : seen)
        EXPECT_TRUE(c >= 1 && c <= n && k == 1)
            << g.name << " deal " << number << ": card " << c << " " << k << " times";
      EXPECT_EQ(gridHoles, 0) << g.name;
      // Every pile a player can use shows its top card.
      for (int p = 0; p < ctx.GameRules[NumTableaus]; ++p) {
        const auto& line = ctx.TableauPiles[static_cast<std::size_t>(p)];
        if (!line.empty()) {
          EXPECT_TRUE(fnIsFaceUp(ctx, fnPileTopCard(line)))
              << g.name << " deal " << number << " pile " << p + 1;
        }
      }
      for (int r = 0; r < ctx.GameRules[NumReserves]; ++r) {
        const auto& line = ctx.ReservePiles[static_cast<std::size_t>(r)];
        for (int c : cardsOf(line))
          EXPECT_TRUE(fnIsFaceUp(ctx, c)) << g.name << " reserve " << r + 1;
      }
    }
  }
}

struct PileBox {
  std::string name;
  int x, y;
};

std::vector<PileBox> pilesInPlay(const GameContext& ctx) {
  const TGameRules& r = ctx.GameRules;
  std::vector<PileBox> piles;
  if (r[HasStock] == 1) piles.push_back({"stock", ctx.StockPileX[0], ctx.StockPileY[0]});
  if (r[HasWaste] == 1) piles.push_back({"waste", ctx.StockPileX[1], ctx.StockPileY[1]});
  if (r[NumSecondWaste] == 1) piles.push_back({"second waste", ctx.StockPileX[2], ctx.StockPileY[2]});
  for (int i = 0; i < r[NumFoundations]; ++i)
    piles.push_back({"foundation " + std::to_string(i + 1), ctx.FoundationX[static_cast<std::size_t>(i)],
                     ctx.FoundationY[static_cast<std::size_t>(i)]});
  for (int i = 0; i < r[NumTableaus]; ++i)
    piles.push_back({"tableau " + std::to_string(i + 1), ctx.TableauX[static_cast<std::size_t>(i)],
                     ctx.TableauY[static_cast<std::size_t>(i)]});
  for (int i = 0; i < r[NumReserves]; ++i)
    piles.push_back({"reserve " + std::to_string(i + 1), ctx.ReserveX[static_cast<std::size_t>(i)],
                     ctx.ReserveY[static_cast<std::size_t>(i)]});
  return piles;
}

TEST_F(GamesTableTest, EveryTableFitsTheWindowWithoutPilesOverlapping) {
  const TableWindowMetrics m = window.metrics();
  const int width = m.windowWidth - m.scrollBarWidth;
  for (const auto& g : test::builtCatalogue().games) {
    for (const char* size : {"B", "M"}) {
      select(g.id, size);
      ASSERT_TRUE(fnSetupTable(ctx)) << g.name;
      const int cw = ctx.CardWidth, ch = ctx.CardHeight;
      auto piles = pilesInPlay(ctx);
      const bool pyramid = ctx.GameRules[FamilyCode] == 4;
      std::ostringstream where;
      where << g.name << " (" << size << ")";
      for (const auto& p : piles) {
        EXPECT_FALSE(fnIsOffTable(p.x)) << where.str() << ": " << p.name << " is off the table";
        if (fnIsOffTable(p.x)) continue;
        EXPECT_TRUE(p.x >= 0 && p.x + cw <= width && p.y >= m.panelsBottom && p.y + ch <= m.clientHeight)
            << where.str() << ": " << p.name << " at " << p.x << "," << p.y << " leaves the window";
      }
      for (std::size_t a = 0; a < piles.size(); ++a)
        for (std::size_t b = a + 1; b < piles.size(); ++b) {
          const auto &p = piles[a], &q = piles[b];
          if (fnIsOffTable(p.x) || fnIsOffTable(q.x)) continue;
          // The rows of a pyramid overlap one another on purpose.
          if (pyramid && p.name.rfind("tableau", 0) == 0 && q.name.rfind("tableau", 0) == 0) continue;
          const bool overlap = p.x < q.x + cw && q.x < p.x + cw && p.y < q.y + ch && q.y < p.y + ch;
          EXPECT_FALSE(overlap) << where.str() << ": " << p.name << " (" << p.x << "," << p.y
                                << ") lies on " << q.name << " (" << q.x << "," << q.y << ")";
        }
    }
  }
}

// Selections judged as a player reads the rules of the game: which cards
// may be picked together, and which sets are removed.
TEST_F(GamesTableTest, PairingGamesRemoveTheSetsTheirRulesName) {
  struct Case {
    const char* game;
    const char* cards;
    bool valid, complete;
  };
  const Case cases[] = {
      // Nines: two number cards adding up to nine, a nine alone, or a ten,
      // Jack, Queen and King together.
      {"Nines", "4S 5H", true, true},
      {"Nines", "AC 8D", true, true},
      {"Nines", "9S", true, true},
      {"Nines", "3S 5H", true, false},
      {"Nines", "2S 3H 4D", false, false},
      {"Nines", "10S JH QD", true, false},
      {"Nines", "10S JH QD KC", true, true},
      {"Nines", "JH JS", false, false},
      {"Nines", "4S JH", false, false},
      // The Wish: two cards of the same rank.
      {"The Wish", "9S 9H", true, true},
      {"The Wish", "QH QS", true, true},
      {"The Wish", "9S", true, false},
      {"The Wish", "9S 8S", false, false},
  };
  for (const Case& c : cases) {
    const int id = test::builtGameId(c.game);
    ASSERT_GE(id, 0) << c.game;
    select(id, "B");
    ASSERT_TRUE(fnSetupTable(ctx)) << c.game;
    std::vector<int> cards;
    std::istringstream list(c.cards);
    for (std::string code; list >> code;) cards.push_back(test::cardCode(code));
    const SelectionVerdict v = fnJudgeSelection(ctx, cards);
    EXPECT_EQ(v.valid, c.valid) << c.game << ": " << c.cards;
    EXPECT_EQ(v.complete, c.complete) << c.game << ": " << c.cards;
  }
}

// Frog's waste piles take the pack's top card only: neither a frog card
// nor a card of another waste pile.
TEST_F(GamesTableTest, FrogWastePilesTakeOnlyThePacksCard) {
  select(test::builtGameId("Frog"), "B");
  ASSERT_TRUE(fnSetupTable(ctx));
  fnGlobalsCreate(ctx);
  fnFillCardList(ctx);
  struct Case {
    const char* from;  // W the pack, R the frog, T the second waste pile
    bool fits;
  };
  for (const Case& c : {Case{"W", true}, Case{"R", false}, Case{"T", false}}) {
    for (auto& l : ctx.StockPiles) l.clear();
    for (auto& l : ctx.ReservePiles) l.clear();
    for (auto& l : ctx.TableauPiles) l.clear();
    const int card = test::cardCode("7S");
    if (c.from[0] == 'W') fnPileAppendCard(ctx, ctx.StockPiles, 1, card, "1");
    if (c.from[0] == 'R') fnPileAppendCard(ctx, ctx.ReservePiles, 0, card, "1");
    if (c.from[0] == 'T') fnPileAppendCard(ctx, ctx.TableauPiles, 1, card, "1");
    ctx.Main.DragImageHeight = ctx.CardHeight;
    ctx.TableState.HeldCard() = static_cast<int16_t>(card);
    EXPECT_EQ(fnCanDropOnTableau(ctx, 0, card), c.fits) << "from " << c.from;
  }
}

// Placements judged as a player reads the rules of the game.  A pile is
// written as a letter and a number (T tableau, F foundation, R reserve; W is
// the pack), cards as "9S".  The held card is put on its source pile unless
// the table already lists that pile (then it is one of the cards there).
TEST_F(GamesTableTest, LaterGamesFollowTheirHumanRules) {
  struct Case {
    const char* game;
    const char* table;  // "T1:9S,8H F1:AD"
    const char* from;
    const char* target;
    const char* card;
    bool fits;
  };
  const Case cases[] = {
      // Flower Garden: beds down in any suit, any card into an empty bed;
      // every bouquet card is free, and the bouquet takes nothing back.
      {"Flower Garden", "T1:9S", "T2", "T1", "8H", true},
      {"Flower Garden", "T1:9S", "T2", "T1", "10H", false},
      {"Flower Garden", "T1:AS", "T2", "T1", "KH", false},
      {"Flower Garden", "", "R1", "T1", "7D", true},
      {"Flower Garden", "R1:AD,5C", "R1", "F1", "AD", true},
      {"Flower Garden", "F1:AD", "T2", "F1", "2D", true},
      {"Flower Garden", "F1:AD", "T2", "F1", "2H", false},
      {"Flower Garden", "", "T1", "R1", "5C", false},
      // Puss in the Corner: foundations up in colour; the waste piles take
      // cards from the pack only.
      {"Puss in the Corner", "F1:AH", "W", "F1", "2D", true},
      {"Puss in the Corner", "F1:AH", "W", "F1", "2S", false},
      {"Puss in the Corner", "F1:AH", "W", "F1", "3H", false},
      {"Puss in the Corner", "F3:AC", "T1", "F3", "2S", true},
      {"Puss in the Corner", "", "W", "T1", "9D", true},
      {"Puss in the Corner", "T2:4C", "W", "T1", "9D", true},
      {"Puss in the Corner", "", "T2", "T1", "9D", false},
      // Contradance: 6s up in suit to the Queen, 5s down in suit through the
      // Ace to the King.
      {"Contradance", "F1:6H", "W", "F1", "7H", true},
      {"Contradance", "F1:6H", "W", "F1", "7D", false},
      {"Contradance", "F1:6H", "W", "F1", "5H", false},
      {"Contradance", "F1:6H,7H,8H,9H,10H,JH,QH", "W", "F1", "KH", false},
      {"Contradance", "F9:5H", "W", "F9", "4H'", true},
      {"Contradance", "F9:5H", "W", "F9", "6H", false},
      {"Contradance", "F9:5H,4H,3H,2H,AH", "W", "F9", "KH", true},
      {"Contradance", "F9:5H,4H,3H,2H,AH,KH", "W", "F9", "QH", false},
  };
  auto put = [&](const std::string& pile, int card) {
    const int n = pile.size() > 1 ? strToInt(pile.substr(1)) - 1 : 0;
    switch (pile[0]) {
      case 'T': fnPileAppendCard(ctx, ctx.TableauPiles, n, card, "1"); break;
      case 'F': fnPileAppendCard(ctx, ctx.FoundationPiles, n, card, "1"); break;
      case 'R': fnPileAppendCard(ctx, ctx.ReservePiles, n, card, "1"); break;
      default: fnPileAppendCard(ctx, ctx.StockPiles, 1, card, "1"); break;
    }
  };
  for (const Case& c : cases) {
    const int id = test::builtGameId(c.game);
    ASSERT_GE(id, 0) << c.game;
    select(id, "B");
    ASSERT_TRUE(fnSetupTable(ctx)) << c.game;
    fnGlobalsCreate(ctx);
    fnFillCardList(ctx);
    for (auto& l : ctx.StockPiles) l.clear();
    for (auto& l : ctx.FoundationPiles) l.clear();
    for (auto& l : ctx.TableauPiles) l.clear();
    for (auto& l : ctx.ReservePiles) l.clear();
    std::istringstream table(c.table);
    for (std::string group; table >> group;) {
      const auto colon = group.find(':');
      std::istringstream list(group.substr(colon + 1));
      for (std::string code; std::getline(list, code, ',');) put(group.substr(0, colon), test::cardCode(code));
    }
    const int card = test::cardCode(c.card);
    const std::string from = c.from;
    if (std::string(c.table).find(from + ":") == std::string::npos) put(from, card);
    ctx.Main.DragImageHeight = ctx.CardHeight;
    ctx.TableState.HeldCard() = static_cast<int16_t>(card);
    ctx.TableState.HeldRunTopCard() = 0;
    const std::string target = c.target;
    const int n = strToInt(target.substr(1)) - 1;
    bool fits = false;
    if (target[0] == 'T') fits = fnCanDropOnTableau(ctx, n, card);
    else if (target[0] == 'F') fits = fnCanDropOnFoundation(ctx, n, card);
    else fits = fnCanDropOn(ctx, card, "Appogg" + std::to_string(n + 1));
    EXPECT_EQ(fits, c.fits) << c.game << ": " << c.card << " from " << c.from << " onto " << c.target
                            << " with [" << c.table << "]";
  }
}

}  // namespace
}  // namespace pz
