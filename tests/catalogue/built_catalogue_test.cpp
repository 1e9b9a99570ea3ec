// The catalogue built from the tree's sources, read back the way the program
// reads it, and the placement rules of the important games checked against
// their human rules.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "catalogue/demo_script.h"
#include "catalogue/help_pages.h"
#include "catalogue/words.h"
#include "catalogue_games.h"
#include "engine/legality.h"
#include "engine/piles.h"
#include "engine/placement.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "support/test_support.h"

namespace pz {
namespace {

using test::TestContext;

class BuiltCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::builtCatalogue().ok());
    test::installBuiltCatalogue(ctx);
  }
  TestContext t;
  GameContext& ctx = t.ctx;
};

TEST_F(BuiltCatalogueTest, LoadsThroughTheCatalogueAndEveryWordReadsBack) {
  const auto& games = test::builtCatalogue().games;
  ASSERT_TRUE(fnLoadGameCatalogue(ctx));
  std::size_t visible = 0;
  for (const auto& g : games) visible += g.hidden ? 0 : 1;
  EXPECT_EQ(ctx.GameCatalogue.size(), visible);
  EXPECT_EQ(fnGameNameFromId(ctx, 1), "FreeCell");  // the program's default game
  EXPECT_EQ(fnGameIdFromName(ctx, "FreeCell"), 1);

  auto table = fnLoadGameValueTable(ctx);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->rows().size(), 344u);
  for (const auto& g : games) {
    EXPECT_EQ(fnGameNameFromId(ctx, g.id), g.hidden ? "" : g.name);
    if (!g.hidden) {
      EXPECT_EQ(fnGameCategoryFromId(ctx, g.id), g.category);
      EXPECT_EQ(fnGameIdFromName(ctx, g.name), g.id);
    }
    fnSetStateField(ctx, CurrentGameId, std::to_string(g.id));
    ctx.GameRules.clear();
    std::string error;
    ASSERT_TRUE(fnLoadGameRules(ctx, &error)) << g.name << ": " << error;
    for (int w = 1; w <= 344; ++w)
      ASSERT_EQ(ctx.GameRules[w], g.words[static_cast<std::size_t>(w)])
          << g.name << " " << cat::wordLabel(w);
  }
  // The chooser's attribute folders read line 338 (from 0) as word 339.
  auto row = fnReadGameValues(ctx, 1, {339, 340, 341, 342, 343, 344, 264, 13, -1});
  EXPECT_EQ(row[0], games[1].words[339]);
  EXPECT_EQ(row[6], 52);
  EXPECT_EQ(row[8], -99);
}

TEST_F(BuiltCatalogueTest, EveryCategoryHasFourGamesAndTheFeaturedSetIsListed) {
  std::map<int, int> perCategory;
  std::set<std::string> featured;
  for (const auto& g : test::builtCatalogue().games) {
    if (g.hidden) continue;
    ++perCategory[g.category];
    if (g.featured) featured.insert(g.name);
    EXPECT_FALSE(g.rulesText.empty()) << g.name;
  }
  for (int c = 2; c <= 13; ++c) EXPECT_GE(perCategory[c], 4) << cat::categoryName(c);
  for (const char* name : {"Klondike", "FreeCell", "Spider One Suit", "Pyramid", "Golf"})
    EXPECT_TRUE(featured.count(name)) << name;
  // [SectS] as the chooser reads it.
  auto lines = splitLines(test::builtCatalogue().gamesFile);
  auto ids = fnGamesFileSection(lines, "[SectS]");
  EXPECT_EQ(ids.size(), featured.size());
}

// The chance of winning a game's page and the chooser give is the one its
// deals show: Contradance, with 8 winnable deals among its first 5,000, is
// "Very low".
TEST_F(BuiltCatalogueTest, ChanceOfWinningIsTheMeasuredOne) {
  const int id = test::builtGameId("Contradance");
  ASSERT_GE(id, 0);
  ASSERT_TRUE(fnLoadGameCatalogue(ctx));
  // The row the chooser reads for its "Very low" folder.
  EXPECT_EQ(fnReadGameValues(ctx, id, {WinChance, -1, -1, -1, -1, -1, -1, -1, -1})[0], 4);
  for (const auto& g : test::builtCatalogue().games) {
    if (g.id == id) {
      EXPECT_NE(cat::helpPage(g).find("<td>Chance of winning</td><td>Very low</td>"),
                std::string::npos);
    }
  }
}

// ---- Starting cards ----------------------------------------------------------

// The games that set cards out before play deal exactly the cards their
// rules name, on the foundations their rules name: a card written with its
// suit must be that card (either pack), "=n" only a card of rank n.
TEST_F(BuiltCatalogueTest, SetOutCardsAreTheOnesTheRulesName) {
  struct SetOut {
    const char* game;
    std::vector<std::string> foundations;  // bottom card of F1, F2, ...
  };
  const SetOut games[] = {
      {"Grandfather's Clock", {"9C", "10H", "JS", "QD", "KC", "2H", "3S", "4D", "5C", "6H", "7S", "8D"}},
      {"Sultan", {"KS", "KH", "KS", "AH", "KH", "KD", "KC", "KD", "KC"}},
      {"Patriarchs", {"AH", "AD", "AC", "AS", "KH", "KD", "KC", "KS"}},
      {"Calculation", {"=1", "=2", "=3", "=4"}},
      {"Betsy Ross", {"=2", "=4", "=6", "=8", "=1", "=2", "=3", "=4"}},
      {"Windmill", {"", "", "=1", "", ""}},
  };
  demo::ScriptTable table;
  table.attach(ctx);
  for (const auto& g : games) {
    for (const char* number : {"1", "2", "777"}) {
      std::string error;
      ASSERT_TRUE(demo::startScriptedGame(ctx, test::builtGameId(g.game), number, error)) << g.game << ": " << error;
      for (std::size_t f = 0; f < g.foundations.size(); ++f) {
        const std::string& want = g.foundations[f];
        const std::string& pile = ctx.FoundationPiles[f];
        const int bottom = pile.empty() ? 0 : fnPileCardAt(pile, 0);
        const std::string where = std::string(g.game) + " deal " + number + " F" + std::to_string(f + 1);
        if (want.empty()) {
          EXPECT_EQ(bottom, 0) << where;
        } else if (want[0] == '=') {
          EXPECT_EQ(bottom > 0 ? fnCardRank(bottom) : 0, strToInt(want.substr(1))) << where;
        } else {
          const int code = test::cardCode(want);
          EXPECT_TRUE(bottom == code || bottom == code + 52) << where << ": " << bottom << " for " << want;
        }
      }
    }
  }
}

// ---- Placements ---------------------------------------------------------------

// One placement asked of the engine: the cards on the table (face up), the
// card to place and where it comes from, and whether the game's rules allow
// it. Piles: T1.. tableau, F1.. foundations, R1.. reserves, W the waste.
struct Placement {
  const char* game;
  const char* table;   // "T1:10S F1:AH,2H"
  const char* target;  // "T1", "F2", "R1"
  const char* card;
  bool fits;
  const char* from = "W";
  int base = 0;        // the foundations' starting rank as the deal sets it
};

class PlacementTest : public BuiltCatalogueTest {
 protected:
  void put(const std::string& pile, int card) {
    const int n = pile.size() > 1 ? strToInt(pile.substr(1)) - 1 : 0;
    switch (pile[0]) {
      case 'T': fnPileAppendCard(ctx, ctx.TableauPiles, n, card, "1"); break;
      case 'F': fnPileAppendCard(ctx, ctx.FoundationPiles, n, card, "1"); break;
      case 'R': fnPileAppendCard(ctx, ctx.ReservePiles, n, card, "1"); break;
      default: fnPileAppendCard(ctx, ctx.StockPiles, 1, card, "1"); break;
    }
  }
  bool ask(const Placement& p) {
    const int id = test::builtGameId(p.game);
    EXPECT_GE(id, 0) << p.game;
    fnSetStateField(ctx, CurrentGameId, std::to_string(id));
    ctx.GameRules.clear();
    EXPECT_TRUE(fnLoadGameRules(ctx));
    fnGlobalsCreate(ctx);
    fnFillCardList(ctx);
    for (auto* list : {&ctx.StockPiles}) for (auto& l : *list) l.clear();
    for (auto& l : ctx.FoundationPiles) l.clear();
    for (auto& l : ctx.TableauPiles) l.clear();
    for (auto& l : ctx.ReservePiles) l.clear();
    if (p.base)
      for (int i = 0; i < 16; ++i) ctx.GameRules[FoundationBase + i] = static_cast<int16_t>(p.base);
    std::istringstream table(p.table);
    std::string group;
    while (table >> group) {
      auto colon = group.find(':');
      std::string pile = group.substr(0, colon), cards = group.substr(colon + 1), c;
      std::istringstream list(cards);
      while (std::getline(list, c, ',')) put(pile, test::cardCode(c));
    }
    const int card = test::cardCode(p.card);
    put(p.from, card);
    ctx.Main.DragImageHeight = ctx.CardHeight;
    ctx.TableState.HeldCard() = static_cast<int16_t>(card);
    ctx.TableState.HeldRunTopCard() = 0;
    const std::string target = p.target;
    const int n = strToInt(target.substr(1)) - 1;
    if (target[0] == 'T') return fnCanDropOnTableau(ctx, n, card);
    if (target[0] == 'F') return fnCanDropOnFoundation(ctx, n, card);
    return fnCanDropOn(ctx, card, "Appogg" + std::to_string(n + 1));
  }
};

TEST_F(PlacementTest, TheImportantGamesFollowTheirHumanRules) {
  const Placement cases[] = {
      // Klondike: down in alternating colours, Kings into spaces, foundations in suit from the Ace.
      {"Klondike", "T1:10S", "T1", "9H", true},
      {"Klondike", "T1:10S", "T1", "9C", false},
      {"Klondike", "T1:10S", "T1", "8H", false},
      {"Klondike", "", "T1", "KC", true},
      {"Klondike", "", "T1", "QH", false},
      {"Klondike", "T1:AH", "T1", "KS", false},
      {"Klondike", "", "F1", "AD", true},
      {"Klondike", "", "F1", "2D", false},
      {"Klondike", "F1:AD", "F1", "2D", true},
      {"Klondike", "F1:AD", "F1", "2H", false},
      // FreeCell: any card into a space or an empty cell, one card per cell.
      {"FreeCell", "T1:8D", "T1", "7C", true},
      {"FreeCell", "T1:8D", "T1", "7H", false},
      {"FreeCell", "", "T1", "7C", true},
      {"FreeCell", "", "R1", "7C", true},
      {"FreeCell", "R1:3S", "R1", "7C", false},
      // Baker's Game and Eight Off build in suit; Eight Off spaces take Kings.
      {"Baker's Game", "T1:8D", "T1", "7D", true},
      {"Baker's Game", "T1:8D", "T1", "7C", false},
      {"Eight Off", "", "T1", "KH", true},
      {"Eight Off", "", "T1", "QH", false},
      // Spider: any suit one lower, nothing on an Ace, no single cards home.
      {"Spider", "T1:9S", "T1", "8H", true},
      {"Spider", "T1:AC", "T1", "KD", false},
      {"Spider", "", "T1", "5H", true},
      {"Spider", "", "F1", "KS", false},
      {"Spider One Suit", "T1:9S", "T1", "8H", true},
      // Forty Thieves: in suit, any card into a space.
      {"Forty Thieves", "T1:9S", "T1", "8S", true},
      {"Forty Thieves", "T1:9S", "T1", "8C", false},
      {"Forty Thieves", "", "T1", "4D", true},
      // Canfield with the 5 as starting rank: round the corner everywhere.
      {"Canfield", "T1:6S", "T1", "5H", true, "W", 5},
      {"Canfield", "T1:5S", "T1", "4H", true, "W", 5},
      {"Canfield", "T1:AC", "T1", "KH", true, "W", 5},
      {"Canfield", "T1:AC", "T1", "KS", false, "W", 5},
      {"Canfield", "", "F1", "5D", true, "W", 5},
      {"Canfield", "", "F1", "AD", false, "W", 5},
      {"Canfield", "F1:KD", "F1", "AD", true, "W", 5},
      // Yukon and Russian Solitaire.
      {"Yukon", "T1:QS", "T1", "JH", true},
      {"Yukon", "", "T1", "QS", false},
      {"Russian Solitaire", "T1:QS", "T1", "JS", true},
      {"Russian Solitaire", "T1:QS", "T1", "JH", false},
      // Whitehead same colour; Thumb and Pouch any suit but its own.
      {"Whitehead", "T1:9S", "T1", "8C", true},
      {"Whitehead", "T1:9S", "T1", "8H", false},
      {"Thumb and Pouch", "T1:9S", "T1", "8H", true},
      {"Thumb and Pouch", "T1:9S", "T1", "8S", false},
      // Baker's Dozen: any suit, spaces never filled; La Belle Lucie in suit; Fan spaces take Kings.
      {"Baker's Dozen", "T1:9S", "T1", "8H", true},
      {"Baker's Dozen", "", "T1", "KH", false},
      {"La Belle Lucie", "T1:9S", "T1", "8S", true},
      {"La Belle Lucie", "T1:9S", "T1", "8H", false},
      {"La Belle Lucie", "", "T1", "KS", false},
      {"Fan", "", "T1", "KS", true},
      {"Fan", "", "T1", "QS", false},
      // Shamrocks: up or down any suit, but never a fourth card.
      {"Shamrocks", "T1:9S", "T1", "10H", true},
      {"Shamrocks", "T1:9S", "T1", "8D", true},
      {"Shamrocks", "T1:9S,4C,3D", "T1", "2H", false},
      // Scorpion: in suit, nothing on an Ace, Kings into spaces.
      {"Scorpion", "T1:9S", "T1", "8S", true},
      {"Scorpion", "T1:9S", "T1", "8C", false},
      {"Scorpion", "", "T1", "KD", true},
      {"Scorpion", "", "T1", "QD", false},
      // Fortress: up or down in suit, no corner.
      {"Fortress", "T1:5S", "T1", "4S", true},
      {"Fortress", "T1:5S", "T1", "6S", true},
      {"Fortress", "T1:5S", "T1", "4H", false},
      {"Fortress", "T1:AS", "T1", "KS", false},
      {"Fortress", "", "T1", "9D", true},
      // Calculation: foundations by 1, 2 and 4; waste piles take cards from the pack only.
      {"Calculation", "F1:AD,2S,3S,4S,5S,6S,7S,8S,9S,10S,JS,QS", "F1", "KC", true},
      {"Calculation", "F2:2S", "F2", "4H", true},
      {"Calculation", "F2:2S", "F2", "3H", false},
      {"Calculation", "F4:4S", "F4", "8D", true},
      {"Calculation", "", "T1", "9D", true},
      {"Calculation", "T2:5C", "T1", "9D", false, "T2"},
      // Grandfather's Clock with 9 of clubs at twelve o'clock.
      {"Grandfather's Clock", "F1:9C", "F1", "10C", true, "W", 9},
      {"Grandfather's Clock", "F1:9C", "F1", "10H", false, "W", 9},
      {"Grandfather's Clock", "F1:KH", "F1", "AH", true, "W", 10},
      {"Grandfather's Clock", "T1:9C", "T1", "8H", true, "W", 9},
      // Four Seasons with the 7 as starting rank.
      {"Four Seasons", "", "F1", "7H", true, "W", 7},
      {"Four Seasons", "", "F1", "6H", false, "W", 7},
      {"Four Seasons", "T1:7S", "T1", "6H", true, "W", 7},
      {"Four Seasons", "T1:AS", "T1", "KH", true, "W", 7},
      // Osmosis with the 5 as starting rank: a rank must be on the foundation above first.
      {"Osmosis", "F1:5H", "F1", "9H", true, "W", 5},
      {"Osmosis", "F1:5H", "F1", "9S", false, "W", 5},
      {"Osmosis", "F1:5H", "F2", "5S", true, "W", 5},
      {"Osmosis", "F1:5H", "F2", "6S", false, "W", 5},
      {"Osmosis", "F1:5H F2:5S", "F2", "9S", false, "W", 5},
      {"Osmosis", "F1:5H,9H F2:5S", "F2", "9S", true, "W", 5},
      // Duchess: the first foundation card chooses the rank for all four.
      {"Duchess", "", "F1", "8C", true},
      {"Duchess", "F1:7H", "F2", "7C", true},
      {"Duchess", "F1:7H", "F2", "8C", false},
      // Sultan: Kings go round to the Ace; the Sultan takes nothing; the divan is
      // refilled from the pack only.
      {"Sultan", "F1:KS", "F1", "AS", true, "W", 13},
      {"Sultan", "F1:KS", "F1", "AH", false, "W", 13},
      {"Sultan", "F5:KH", "F5", "AH", false, "W", 13},
      {"Sultan", "", "T1", "5C", true},
      {"Sultan", "T2:5C", "T1", "5C", false, "T2"},
      {"Sultan", "T1:4C", "T1", "5C", false},
      {"Carpet", "", "T1", "9H", true},
      {"Carpet", "T2:9H", "T1", "9H", false, "T2"},
      {"Odd and Even", "", "T1", "9H", true},
      // Aces Up: a card is discarded only under a higher card of its suit.
      {"Aces Up", "T2:9S", "F1", "5S", true, "T1"},
      {"Aces Up", "T2:9H", "F1", "5S", false, "T1"},
      // Doublets: each card doubles the rank before it, Kings only at the end.
      {"Doublets", "F1:4C", "F1", "8D", true},
      {"Doublets", "F1:7C", "F1", "AD", true},
      {"Doublets", "F1:6C", "F1", "QD", true},
      {"Doublets", "F1:6C", "F1", "7D", false},
      {"Doublets", "F1:6C", "F1", "KD", false},
      // Odd and Even: Aces and 2s, one of each suit, then up by twos.
      {"Odd and Even", "", "F1", "AH", true},
      {"Odd and Even", "", "F1", "2H", false},
      {"Odd and Even", "", "F5", "2C", true},
      {"Odd and Even", "F1:AH", "F1", "3H", true},
      {"Odd and Even", "F1:AH", "F1", "2H", false},
      {"Odd and Even", "F1:AH,3H,5H,7H,9H,JH,KH", "F1", "2H'", true},
      {"Odd and Even", "F1:AH", "F2", "AH'", false},
      // Colorado: one Ace and one King of each suit, up and down in suit.
      {"Colorado", "", "F1", "AS", true},
      {"Colorado", "", "F1", "2S", false},
      {"Colorado", "F1:AS", "F2", "AS'", false},
      {"Colorado", "", "F5", "KS", true},
      {"Colorado", "F5:KS", "F5", "QS", true},
      {"Colorado", "F5:KS", "F5", "QH", false},
      // Windmill: the middle goes up in any suit and round from King to Ace, the
      // corners take any King and go down in any suit, the sails take nothing.
      {"Windmill", "F3:AS", "F3", "2H", true},
      {"Windmill", "F3:AS", "F3", "3H", false},
      {"Windmill", "F3:AS,2H,3C,4D,5S,6H,7C,8D,9S,10H,JC,QD,KS", "F3", "AH", true},
      {"Windmill", "", "F1", "KH", true},
      {"Windmill", "", "F1", "QH", false},
      {"Windmill", "F1:KH", "F1", "QS", true},
      {"Windmill", "F1:KH", "F1", "JH", false},
      {"Windmill", "", "T1", "9D", true},
      {"Windmill", "T1:4C", "T1", "5C", false},
      // Betsy Ross: from 2, 4, 6 and 8 by ones to fours up to the King; the key cards take nothing.
      {"Betsy Ross", "F1:2S", "F1", "3H", true},
      {"Betsy Ross", "F2:4C", "F2", "6D", true},
      {"Betsy Ross", "F2:4C", "F2", "5D", false},
      {"Betsy Ross", "F4:8C", "F4", "QD", true},
      {"Betsy Ross", "F5:AH", "F5", "2C", false},
      {"Betsy Ross", "F1:2S,3S,4S,5S,6S,7S,8S,9S,10S,JS,QS,KS", "F1", "AH", false},
      // Belvedere: fans down in any suit, nothing on an Ace, cleared fans stay
      // empty; foundations up from the Ace in any suit.
      {"Belvedere", "T1:9S", "T1", "8H", true, "T2"},
      {"Belvedere", "T1:9S", "T1", "8S", true, "R1"},
      {"Belvedere", "T1:9S", "T1", "7S", false, "T2"},
      {"Belvedere", "T1:AS", "T1", "KH", false, "T2"},
      {"Belvedere", "", "T1", "KH", false, "T2"},
      {"Belvedere", "", "T1", "5C", false, "R1"},
      {"Belvedere", "", "F2", "AD", true, "T2"},
      {"Belvedere", "", "F2", "2D", false, "T2"},
      {"Belvedere", "F1:AS", "F1", "2H", true, "T2"},
      {"Belvedere", "F1:AS", "F1", "3S", false, "T2"},
      {"Belvedere", "", "R1", "5C", false, "T2"},
      // Double Canfield with the 5 as starting rank: alternating colours down,
      // King on Ace, foundations in suit round the corner.
      {"Double Canfield", "T1:6S", "T1", "5H", true, "W", 5},
      {"Double Canfield", "T1:6S", "T1", "5C", false, "W", 5},
      {"Double Canfield", "T1:AC", "T1", "KH", true, "W", 5},
      {"Double Canfield", "T1:AC", "T1", "KS", false, "W", 5},
      {"Double Canfield", "", "F8", "5D", true, "W", 5},
      {"Double Canfield", "", "F8", "6D", false, "W", 5},
      {"Double Canfield", "F1:KD", "F1", "AD", true, "W", 5},
      {"Double Canfield", "F1:5D", "F1", "6H", false, "W", 5},
      {"Double Canfield", "", "R1", "7C", false, "W", 5},
      // Bristol: foundations up regardless of suit, a cleared fan stays empty.
      {"Bristol", "F1:AS", "F1", "2H", true, "T2"},
      {"Bristol", "F1:AS", "F1", "3S", false, "T2"},
      {"Bristol", "T1:9S", "T1", "8S", true, "R1"},
      {"Bristol", "", "T1", "KH", false, "T2"},
      // Patriarchs: Aces up and Kings down in suit; a card crosses between the two
      // foundations of its suit; the square takes nothing but a gap takes the waste card.
      {"Patriarchs", "F1:AH", "F1", "2H", true},
      {"Patriarchs", "F1:AH", "F1", "2S", false},
      {"Patriarchs", "F5:KH", "F5", "QH", true},
      {"Patriarchs", "F5:KH", "F5", "JH", false},
      {"Patriarchs", "F1:AH,2H,3H F5:KH,QH,JH,10H,9H,8H,7H,6H,5H", "F1", "4H", true, "F5"},
      {"Patriarchs", "F1:AH,2H,3H,4H F5:KH,QH,JH,10H,9H,8H,7H,6H", "F5", "5H", true, "F1"},
      {"Patriarchs", "T1:5C", "T1", "4C", false},
      {"Patriarchs", "", "T1", "9D", true},
      {"Patriarchs", "", "T1", "9D", false, "T2"},
      // Eagle Wing with 5 as starting rank: up in suit round the corner; the wings and
      // the trunk take nothing, a gap takes the waste card.
      {"Eagle Wing", "", "F2", "5D", true, "W", 5},
      {"Eagle Wing", "", "F2", "6D", false, "W", 5},
      {"Eagle Wing", "F1:KD", "F1", "AD", true, "W", 5},
      {"Eagle Wing", "F1:5D", "F1", "6C", false, "W", 5},
      {"Eagle Wing", "F1:5D", "F1", "6D", true, "T3", 5},
      {"Eagle Wing", "T1:9S", "T1", "8S", false, "W", 5},
      {"Eagle Wing", "", "T1", "8S", true, "W", 5},
      {"Eagle Wing", "", "T1", "8S", false, "T2", 5},
      {"Eagle Wing", "", "R1", "8S", false, "W", 5},
      // Auld Lang Syne: up regardless of suit to the King; the corner piles take nothing.
      {"Auld Lang Syne", "F1:AH", "F1", "2S", true, "T1"},
      {"Auld Lang Syne", "F1:AH", "F1", "3H", false, "T1"},
      {"Auld Lang Syne", "F1:AH,2C,3D,4S,5H,6C,7D,8S,9H,10C,JD,QS,KH", "F1", "AS", false, "T1"},
      {"Auld Lang Syne", "T1:5C", "T1", "4C", false, "T2"},
      {"Auld Lang Syne", "", "T1", "4C", false, "T2"},
      // Sultan, Odd and Even: a gap is refilled from the pack at once, never
      // from a foundation; the Ace of hearts climbs to its Queen.
      {"Sultan", "F1:KS", "T1", "AS", false, "F1", 13},
      {"Sultan", "F4:AH,2H,3H,4H,5H,6H,7H,8H,9H,10H,JH", "F4", "QH", true},
      {"Odd and Even", "F1:AH", "T1", "3H", false, "F1"},
      // American Toad: with the reserve gone a space takes the waste's card,
      // never a card from another tableau pile; building wraps from Ace to King.
      {"American Toad", "", "T1", "9H", true, "W", 5},
      {"American Toad", "T2:10S", "T1", "9H", false, "T2", 5},
      {"American Toad", "T1:AC", "T1", "KC", true, "W", 5},
  };
  for (const auto& p : cases)
    EXPECT_EQ(ask(p), p.fits) << p.game << ": " << p.card << " from " << p.from << " onto " << p.target
                              << " with [" << p.table << "]";
}

}  // namespace
}  // namespace pz
