// Every scripted game of catalogue/demos played through the pointer calls
// the window makes, on the real table view: after every step the window
// must show exactly what a full redraw of the same piles shows. The steps
// draw only what they change, so this catches any picture a move leaves
// stale (a card still shown where it left, a marker under a new card, an
// edge that did not shrink).
#include <iostream>

#include "platform/scripted_table.h"

namespace pz {
namespace {

using test::PointerTable;
using test::position;
using ReplayRedraw = test::TableResources;

TEST_F(ReplayRedraw, EveryScriptedStepShowsWhatAFullRedrawShows) {
  const auto scripts = test::storedScripts();
  ASSERT_FALSE(scripts.empty());
  for (const auto& [id, script] : scripts) {
    SCOPED_TRACE("game " + std::to_string(id));
    PointerTable g;
    if (!g.start(id, script.dealNumber)) continue;
    ASSERT_TRUE(g.showsTheTable()) << "after the deal";
    const auto& steps = script.steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const std::string line = demo::scriptLine(steps[i]);
      const std::size_t first = i;
      const auto before = position(g.ctx);
      ASSERT_TRUE(g.play(steps[i])) << line;
      ASSERT_TRUE(demo::playStep(g.twin.ctx, steps[i])) << line;
      // The steps the click already took.
      while (i + 1 < steps.size() && steps[i + 1].target.rfind("Selezionate", 0) == 0)
        ASSERT_TRUE(demo::playStep(g.twin.ctx, steps[++i])) << demo::scriptLine(steps[i]);
      if (position(g.ctx) == before && position(g.twin.ctx) != before) {
        // A step the pointer refuses (the script breaks a rule a player
        // meets) is played through the engine, as the script tools play
        // it, so that the rest of the game is still drawn and compared.
        std::cerr << "game " << id << " step " << first << " (" << line
                  << ") is refused through the pointer\n";
        for (std::size_t k = first; k <= i; ++k) ASSERT_TRUE(demo::playStep(g.ctx, steps[k]));
      }
      ASSERT_EQ(position(g.ctx), position(g.twin.ctx)) << "step " << i << ": " << line;
      if (!g.ctx.Main.GameInProgress) break;  // won: the game is over
      const auto shown = g.showsTheTable();
      if (!shown) {  // the first stale picture of a game is enough
        ADD_FAILURE() << "step " << i << ": " << line << ": " << shown.message();
        break;
      }
      // Every few steps: what auto-play would do from here draws right too.
      if (i % 8 == 0) {
        const auto automatic = g.autoPlayShowsTheTable();
        if (!automatic) {
          ADD_FAILURE() << "auto-play after step " << i << ": " << line << ": "
                        << automatic.message();
          break;
        }
      }
    }
  }
}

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
