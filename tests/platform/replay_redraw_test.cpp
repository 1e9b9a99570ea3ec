// Every scripted game of catalogue/demos played through the pointer calls
// the window makes, on the real table view: after every step the window
// must show exactly what a full redraw of the same piles shows, up to the
// won table the script ends with, in a window of the script tools' size and
// in a short one scrolled down. The steps draw only what they change, so
// this catches any picture a move leaves stale (a card still shown where it
// left, a marker under a new card, an edge that did not shrink, a piece of
// background from the wrong row).
#include "platform/scripted_table.h"

namespace pz {
namespace {

using test::PointerTable;
using test::position;
using ReplayRedraw = test::TableResources;

// One test per scripted game and window, so that the games replay side by
// side: the script tools' window, and a short one scrolled down. The tests
// are named Games/ScriptedReplay.<test>/game<id>[_scrolled]: ctest finds
// each one's script by that name, and starts the longest first
// (tests/replay_costs.cmake).
class ScriptedReplay : public test::TableResources,
                       public ::testing::WithParamInterface<std::tuple<int, bool>> {};

std::vector<int> storedScriptIds() {
  std::vector<int> ids;
  for (const auto& [id, script] : test::storedScripts()) ids.push_back(id);
  return ids;
}

TEST_P(ScriptedReplay, EveryStepShowsWhatAFullRedrawShows) {
  const auto [id, scrolled] = GetParam();
  const auto scripts = test::storedScripts();
  ASSERT_TRUE(scripts.count(id));
  const demo::Script& script = scripts.at(id);
  {
    PointerTable g(scrolled ? test::ShortScrolledWindow : test::TableWindowChoice{});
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
      if (!g.ctx.Main.GameInProgress) {
        // Won: the game is over and the last table stays on the window.
        ASSERT_EQ(i + 1, steps.size()) << "over before the script's end";
        GameContext won = g.ctx;
        won.Main.GameInProgress = 1;
        const auto shown = g.showsTheTable(won, g.view);
        ASSERT_TRUE(shown) << "the won table: " << shown.message();
        break;
      }
      const auto shown = g.showsTheTable();
      ASSERT_TRUE(shown) << "step " << i << ": " << line << ": " << shown.message();
      // Every few steps: what auto-play would do from here draws right too.
      if (i % 8 == 0) {
        const auto automatic = g.autoPlayShowsTheTable();
        ASSERT_TRUE(automatic) << "auto-play after step " << i << ": " << line << ": "
                               << automatic.message();
      }
    }
    EXPECT_FALSE(g.ctx.Main.GameInProgress) << "the script ends before the game is won";
  }
}

INSTANTIATE_TEST_SUITE_P(Games, ScriptedReplay,
                         ::testing::Combine(::testing::ValuesIn(storedScriptIds()),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                           return "game" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_scrolled" : "");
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

// The top card of a downward pile that reached over the pile below it (a
// second row of the tableau, a reserve under the column) goes elsewhere: the
// band it leaves is cleared and the pile below shows whole again, as a full
// redraw shows it.
TEST_F(ReplayRedraw, ACardLeavingAPileThatReachedThePileBelowGivesItBack) {
  const struct {
    const char* game;
    int id;
    PileRef below;
  } cases[] = {{"Baker's Dozen", 10, {PileKindTableau, 7}},
               {"Flower Garden", 83, {PileKindReserve, 0}}};
  for (const auto& c : cases) {
    PointerTable g;
    ASSERT_TRUE(g.start(c.id, "0000000000001")) << c.game;
    GameContext& ctx = g.ctx;
    ctx.StockPiles = {};
    ctx.FoundationPiles = {};
    ctx.TableauPiles = {};
    ctx.ReservePiles = {};
    auto lay = [&](std::string& line, int card) {
      line += fnCardCodeText(card);
      fnSetCardFaceFlag(ctx.CardList, card, "1");
    };
    lay(*fnPileLine(ctx, c.below), 13);  // a King
    lay(ctx.TableauPiles[1], 16);        // a three, for the two
    const std::string name = fnPileName(c.below);
    const int belowY = fnCardYInPile(ctx, name, c.below.index, 0, false);
    // Pile 1 grows until its top card, a two, reaches over the pile below:
    // the card under it does not.
    int filler = 30;
    while (fnPileExtent(ctx, "Fila1") + ctx.TableState.FanStepUpV() <= belowY)
      lay(ctx.TableauPiles[0], filler++);
    lay(ctx.TableauPiles[0], 2);
    ASSERT_GT(fnPileExtent(ctx, "Fila1"), belowY) << c.game;
    fnClearUndoHistory(ctx);
    g.view.repaintAll();
    ASSERT_TRUE(g.showsTheTable()) << c.game;

    int x = 0, y = 0;
    ASSERT_TRUE(g.pointOn(2, x, y)) << c.game;
    g.drag(x, y, "Fila2");
    EXPECT_EQ(fnPileTopCard(ctx.TableauPiles[1]), 2) << c.game;
    EXPECT_TRUE(g.showsTheTable()) << c.game;
  }
}

}  // namespace
}  // namespace pz
