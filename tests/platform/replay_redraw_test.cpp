// Every scripted game of catalogue/demos played through the pointer calls
// the window makes, on the real table view: after every step the window
// must show exactly what a full redraw of the same piles shows. The steps
// draw only what they change, so this catches any picture a move leaves
// stale (a card still shown where it left, a marker under a new card, an
// edge that did not shrink).
#include "platform/scripted_table.h"

namespace pz {
namespace {

using test::PointerTable;
using test::position;
using ReplayRedraw = test::TableResources;

// One test per scripted game, so that the games replay side by side.
class ScriptedReplay : public test::TableResources, public ::testing::WithParamInterface<int> {};

std::vector<int> storedScriptIds() {
  std::vector<int> ids;
  for (const auto& [id, script] : test::storedScripts()) ids.push_back(id);
  return ids;
}

TEST_P(ScriptedReplay, EveryStepShowsWhatAFullRedrawShows) {
  const int id = GetParam();
  const auto scripts = test::storedScripts();
  ASSERT_TRUE(scripts.count(id));
  const demo::Script& script = scripts.at(id);
  {
    PointerTable g;
    ASSERT_TRUE(g.start(id, script.dealNumber));
    ASSERT_TRUE(g.showsTheTable()) << "after the deal";
    const auto& steps = script.steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const std::string line = demo::scriptLine(steps[i]);
      const auto before = position(g.ctx);
      ASSERT_TRUE(g.play(steps[i])) << line;
      ASSERT_TRUE(demo::playStep(g.twin.ctx, steps[i], nullptr, i > 0 ? &steps[i - 1] : nullptr)) << line;
      // The steps the click already took.
      while (i + 1 < steps.size() && steps[i + 1].target.rfind("Selezionate", 0) == 0) {
        ++i;
        ASSERT_TRUE(demo::playStep(g.twin.ctx, steps[i], nullptr, &steps[i - 1])) << demo::scriptLine(steps[i]);
      }
      // Every step is one a player can make with the pointer.
      ASSERT_FALSE(position(g.ctx) == before && position(g.twin.ctx) != before)
          << "step " << i << " (" << line << ") is refused through the pointer";
      ASSERT_EQ(position(g.ctx), position(g.twin.ctx)) << "step " << i << ": " << line;
      if (!g.ctx.Main.GameInProgress) break;  // won: the game is over
      const auto shown = g.showsTheTable();
      ASSERT_TRUE(shown) << "step " << i << ": " << line << ": " << shown.message();
      // Every few steps: what auto-play would do from here draws right too.
      if (i % 8 == 0) {
        const auto automatic = g.autoPlayShowsTheTable();
        ASSERT_TRUE(automatic) << "auto-play after step " << i << ": " << line << ": "
                               << automatic.message();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Games, ScriptedReplay, ::testing::ValuesIn(storedScriptIds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "game" + std::to_string(info.param);
                         });

// A run of thirteen completed by a drop leaves the table on its own; the
// window shows the emptied pile and the run's new place as a full redraw
// does.
TEST_F(ReplayRedraw, ACompletedRunLeavesNothingBehind) {
  PointerTable g;
  ASSERT_TRUE(g.start(3, "0000000000001"));  // Spider, one suit
  GameContext& ctx = g.ctx;
  ctx.StockPiles = {};
  ctx.FoundationPiles = {};
  ctx.TableauPiles = {};
  auto lay = [&](std::string& line, int from, int to, bool up) {
    for (int c = from; c >= to; --c) {
      line += fnCardCodeText(c);
      fnSetCardFaceFlag(ctx.CardList, c, up ? "1" : "0");
    }
  };
  lay(ctx.TableauPiles[0], 52, 41, true);  // spades King to 2
  lay(ctx.TableauPiles[1], 40, 40, true);  // the Ace of spades
  lay(ctx.TableauPiles[2], 13, 1, false);  // a face-down pile, then the stock
  lay(ctx.StockPiles[0], 39, 14, false);
  fnClearUndoHistory(ctx);
  g.view.repaintAll();
  ASSERT_TRUE(g.showsTheTable());

  int x = 0, y = 0;
  ASSERT_TRUE(g.pointOn(40, x, y));
  g.drag(x, y, "Fila1");
  EXPECT_EQ(ctx.TableauPiles[0], "");
  EXPECT_EQ(ctx.TableauPiles[1], "");
  EXPECT_EQ(fnPileCount(ctx.FoundationPiles[0]) + fnPileCount(ctx.StockPiles[2]), 13);
  EXPECT_TRUE(g.showsTheTable());
}

}  // namespace
}  // namespace pz
