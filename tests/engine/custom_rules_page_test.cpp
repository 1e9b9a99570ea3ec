// The rules page of a customised game shows the values the game plays with.
#include <gtest/gtest.h>

#include "engine/rules.h"
#include "foundation/catalogue.h"
#include "foundation/custom_game_rules.h"
#include "foundation/state_record.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

TEST(CustomRulesPage, ShowsWhatTheGamePlays) {
  // Klondike (game 1) deals 3, passes unlimited, King only in a space.
  const char* overrides[] = {
      "  2-011",  // leading blanks in the cards field
      "003 022",  // and in the passes field
      " 1   43",
      "0020011",
      "x02-012",  // a bad cards field: cards and passes from the base game
      "002  x3",  // a bad passes field: the passes from the base game
      "0010030",  // "0": the empty rule is not customised
      "",
  };
  for (const char* o : overrides) {
    test::TestContext t;
    test::writeSmallGamesDat(t.dir.path());
    test::writeCustomGamesDat(t.dir.path(), {{8000, "Mine", 1, o}});
    ASSERT_TRUE(fnLoadGameCatalogue(t.ctx));
    fnSetStateField(t.ctx, CurrentGameId, "8000");
    ASSERT_TRUE(fnLoadGameRules(t.ctx)) << o;

    const TRulesHelp help = fnRulesHelpFor(t.ctx, 8000);
    ASSERT_EQ(help.kind, TRulesHelp::Kind::Page) << o;
    const TCustomRulesPage& p = help.page;
    const TGameRules& r = t.ctx.GameRules;
    EXPECT_EQ(p.pnlCardShuffeled1, std::to_string(r[StockDealCount])) << o;
    EXPECT_EQ(p.pnlRedeals1, fnPassesText(r[StockPasses])) << o;
    EXPECT_EQ(p.pnlTableauFirstCard1, fnBaseEmptyRuleText(r[TableauEmptyRule])) << o;
  }
}

}  // namespace
}  // namespace pz
