#include "foundation/custom_games.h"

#include <gtest/gtest.h>

#include "foundation/catalogue.h"
#include "foundation/custom_game_rules.h"
#include "foundation/state_record.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using test::FixtureCustomGame;

class CustomGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeSmallGamesDat(t.dir.path());
    ASSERT_TRUE(fnLoadGameCatalogue(t.ctx));
  }
  void writeCustom(const std::vector<FixtureCustomGame>& games) {
    test::writeCustomGamesDat(t.dir.path(), games);
  }
  test::TestContext t;
  GameContext& ctx = t.ctx;
};

TEST_F(CustomGamesTest, MissingFileMeansNoCustomisedGames) {
  TCustomGameList list;
  list.Names = {"stale"};
  EXPECT_FALSE(fnLoadCustomGameList(ctx, list));
  EXPECT_TRUE(list.Names.empty());
  EXPECT_EQ(fnNextFreeCustomGameId(ctx), 8000);
  EXPECT_EQ(fnCustomGameIdFromName(ctx, "Any"), -1);
  EXPECT_EQ(fnCustomGameNameFromId(ctx, 8000), "");
  int base = 7;
  std::string ovr = "keep";
  fnReadCustomGameRules(ctx, 8000, base, ovr);
  EXPECT_EQ(base, -1);
  EXPECT_EQ(ovr, "keep");
}

TEST_F(CustomGamesTest, ListIsSortedByNameWithoutRegardToCase) {
  writeCustom({{8000, "beta", 1, "0030011"}, {8001, "Beta", 3, "001-012"}, {8002, "alpha", 1, "0010023"}});
  TCustomGameList list;
  ASSERT_TRUE(fnLoadCustomGameList(ctx, list));
  ASSERT_EQ(list.Names.size(), 3u);
  EXPECT_EQ(list.Names[0], std::string("alpha") + std::string(45, ' '));
  EXPECT_EQ(list.Names[1].substr(0, 4), "beta");  // equal names: the number decides
  EXPECT_EQ(list.Numbers, (std::vector<std::string>{"8002", "8000", "8001"}));
  EXPECT_EQ(list.BaseGames, (std::vector<std::string>{"0001", "0001", "0003"}));
  EXPECT_EQ(list.Overrides, (std::vector<std::string>{"0010023", "0030011", "001-012"}));
}

TEST_F(CustomGamesTest, NextFreeId) {
  struct Case { std::vector<int> ids; int want; };
  std::vector<int> all;
  for (int id = 8000; id < 10000; ++id) all.push_back(id);
  for (const auto& c : std::vector<Case>{{{}, 8000},
                                         {{8000}, 8001},
                                         {{8001}, 8000},
                                         {{8000, 8001, 8003}, 8002},
                                         {{9999, 8000}, 8001},
                                         {all, 10000}}) {
    std::vector<FixtureCustomGame> games;
    for (int id : c.ids) games.push_back({id, "g" + std::to_string(id), 1, "0030011"});
    writeCustom(games);
    EXPECT_EQ(fnNextFreeCustomGameId(ctx), c.want) << c.ids.size();
  }
  // A head whose number is not a number takes no id.
  t.dir.write("DATA/GAM_CUST.DAT", "[R-0301]\r\nabcdName\r\n0030011\r\n");
  EXPECT_EQ(fnNextFreeCustomGameId(ctx), 8000);
  EXPECT_EQ(fnCustomGameIdFromName(ctx, "Name"), 0);
}

TEST_F(CustomGamesTest, RecordAndNameLookups) {
  writeCustom({{8000, "Easy Klondike", 1, "001-012"}, {8001, "Quick Thieves", 3, "0030020"}});
  int base = 0;
  std::string ovr;
  fnReadCustomGameRules(ctx, 8001, base, ovr);
  EXPECT_EQ(base, 3);
  EXPECT_EQ(ovr, "0030020");
  ovr = "keep";
  fnReadCustomGameRules(ctx, 8002, base, ovr);
  EXPECT_EQ(base, -1);
  EXPECT_EQ(ovr, "keep");

  struct Case { const char* name; int id; };
  for (auto c : std::vector<Case>{{"Easy Klondike", 8000}, {"Quick Thieves   ", 8001},
                                  {"easy klondike", -1}, {"Klondike", -1}})
    EXPECT_EQ(fnCustomGameIdFromName(ctx, c.name), c.id) << c.name;
  EXPECT_EQ(fnCustomGameNameFromId(ctx, 8001), "Quick Thieves");
  EXPECT_EQ(fnCustomGameNameFromId(ctx, 8002), "");
}

TEST_F(CustomGamesTest, HeadWithoutOverrideLineReadsAsEmptyOverride) {
  std::string head = "8000" + std::string("Cut Short") + std::string(41, ' ') + "0001";
  t.dir.write("DATA/GAM_CUST.DAT", "[R-0301]\r\n" + head);
  int base = 0;
  std::string ovr = "old";
  fnReadCustomGameRules(ctx, 8000, base, ovr);
  EXPECT_EQ(base, 1);
  EXPECT_EQ(ovr, "");
  TCustomGameList list;
  ASSERT_TRUE(fnLoadCustomGameList(ctx, list));
  EXPECT_EQ(list.Overrides, (std::vector<std::string>{"       "}));
  // The rules page falls back to the base game's values.
  auto help = fnRulesHelpFor(ctx, 8000);
  ASSERT_EQ(help.kind, TRulesHelp::Kind::Page);
  EXPECT_EQ(help.page.pnlCardShuffeled1, "3");
  EXPECT_EQ(help.page.pnlRedeals1, "Unlimited");
  EXPECT_EQ(help.page.pnlTableauFirstCard1, "King only");
}

TEST_F(CustomGamesTest, CustomizableRulesDeriveFromTheStock) {
  enum { HasStock = 7, HasWaste = 8, PairingSum = 29, TableauBuildRule = 151,
         TableauStockDeal = 203, NumStockPiles = 259, NumSecondWaste = 263,
         CustomDeal = 336, CustomPasses = 337, CustomEmpty = 338 };
  auto game = [](int id, int deal, int passes, int empty) {
    test::FixtureGame g{5, id, "G" + std::to_string(id), false, {}};
    g.set(HasStock, 1).set(HasWaste, 1).set(NumStockPiles, 2).set(TableauBuildRule, 1)
        .set(CustomDeal, deal).set(CustomPasses, passes).set(CustomEmpty, empty);
    return g;
  };
  test::GamesFileContent s;
  s.games = {game(0, 2, 2, 2).set(HasStock, 0),                       // no stock
             game(1, 2, 2, 2).set(HasWaste, 0).set(NumSecondWaste, 1).set(TableauBuildRule, 4),
             game(2, 2, 1, 2).set(TableauStockDeal + 1, 1).set(PairingSum, 10),
             game(3, 1, 1, 1).set(HasStock, 0),                       // forced on
             game(4, 0, 0, 0),                                        // forced off
             game(5, 2, 2, 2).set(NumStockPiles, 0),
             game(6, 2, 2, 2).set(HasWaste, 0)};
  test::writeGamesDat(t.dir.path(), s);
  writeCustom({{8000, "Custom One", 1, "0030011"}});

  struct Case { int id; bool deal, passes, empty; };
  for (auto c : std::vector<Case>{{0, false, false, true},
                                  {1, true, true, false},
                                  {2, false, true, false},
                                  {3, true, true, true},
                                  {4, false, false, false},
                                  {5, false, false, true},
                                  {6, false, false, true},
                                  {8000, true, true, false}}) {  // judged by its base game 1
    bool d = false, p = false, e = false;
    fnCustomizableRules(ctx, c.id, d, p, e);
    EXPECT_EQ(d, c.deal) << c.id;
    EXPECT_EQ(p, c.passes) << c.id;
    EXPECT_EQ(e, c.empty) << c.id;
  }
}

TEST_F(CustomGamesTest, RulesHelpTopicForBuiltInGames) {
  auto h = fnRulesHelpFor(ctx, 3);
  EXPECT_EQ(h.kind, TRulesHelp::Kind::Topic);
  EXPECT_EQ(h.topic, 3003);
  fnSetStateField(ctx, CurrentGameId, "1");
  h = fnRulesHelpFor(ctx, -1);  // negative: the current game
  EXPECT_EQ(h.topic, 3001);
  fnSetStateField(ctx, CurrentGameId, "-1");
  EXPECT_EQ(fnRulesHelpFor(ctx, -1).kind, TRulesHelp::Kind::None);
  EXPECT_EQ(fnRulesHelpFor(ctx, 8000).kind, TRulesHelp::Kind::None);  // no such record
}

TEST_F(CustomGamesTest, RulesPageIsBuiltForTheGameAskedFor) {
  writeCustom({{8000, "Easy Klondike", 1, "001-011"},
               {8001, "Quick Thieves", 3, "0030040"},
               {8002, "Odd Klondike", 1, "xx00022"}});
  fnSetStateField(ctx, CurrentGameId, "8001");  // another customised game is on the table

  auto h = fnRulesHelpFor(ctx, 8000);
  ASSERT_EQ(h.kind, TRulesHelp::Kind::Page);
  const auto& p = h.page;
  EXPECT_EQ(p.GameId, 8000);
  EXPECT_EQ(p.BaseGameId, 1);
  EXPECT_EQ(p.Caption, "Help [Easy Klondike]");
  EXPECT_EQ(p.lblName1, "Easy Klondike");
  EXPECT_EQ(p.lblName2, "Klondike");
  EXPECT_EQ(p.lblGameFrom, "Klondike");
  EXPECT_EQ(p.lblGameFrom2, "Klondike rules");
  EXPECT_EQ(p.btnHelpStandard, "&Rules");

  struct Cells { int id; const char* deal1; const char* deal2; const char* redeals1;
                 const char* redeals2; const char* empty1; const char* empty2; };
  for (auto c : std::vector<Cells>{
           {8000, "1", "3", "Unlimited", "Unlimited", "King only", "King only"},
           // base game allows no empty-rule change; passes 4 are 3 redeals, base 1 pass is "0"
           {8001, "3", "1", "3", "0", "-", "-"},
           {-1, "3", "1", "3", "0", "-", "-"},  // the current game
           // an unreadable cards field keeps cards and passes as the base game has them
           {8002, "3", "3", "Unlimited", "Unlimited", "Any card", "King only"}}) {
    auto page = fnRulesHelpFor(ctx, c.id).page;
    EXPECT_EQ(page.pnlCardShuffeled1, c.deal1) << c.id;
    EXPECT_EQ(page.pnlCardShuffeled2, c.deal2) << c.id;
    EXPECT_EQ(page.pnlRedeals1, c.redeals1) << c.id;
    EXPECT_EQ(page.pnlRedeals2, c.redeals2) << c.id;
    EXPECT_EQ(page.pnlTableauFirstCard1, c.empty1) << c.id;
    EXPECT_EQ(page.pnlTableauFirstCard2, c.empty2) << c.id;
  }
}

TEST(RulesPageTexts, ValuesShownToTheUser) {
  struct P { int passes; const char* text; };
  for (auto c : std::vector<P>{{-1, "Unlimited"}, {0, "0"}, {1, "0"}, {3, "2"}})
    EXPECT_EQ(fnPassesText(c.passes), c.text) << c.passes;
  EXPECT_EQ(fnEmptyRuleText('1'), "King only");
  EXPECT_EQ(fnEmptyRuleText('2'), "Any card");
  EXPECT_EQ(fnEmptyRuleText('3'), "None");
  EXPECT_EQ(fnEmptyRuleText('0'), "");
  struct B { int word; const char* text; };
  for (auto c : std::vector<B>{{13, "King only"}, {91, "King only"}, {-1, "Any card"},
                               {0, "None"}, {5, "5"}})
    EXPECT_EQ(fnBaseEmptyRuleText(c.word), c.text) << c.word;
}

}  // namespace
}  // namespace pz
