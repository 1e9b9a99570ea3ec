// Games of the built catalogue played through the pointer calls the window
// makes (press, move, release at points taken from the table geometry):
// stock passes, refused drops, run limits, automatic filling, the first-move
// rule, pairing and pyramid selections and the poker grid, each checked
// against undo to the deal, redo to the end and a save that is reopened.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue_games.h"
#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "engine/new_game.h"
#include "engine/piles.h"
#include "engine/placement.h"
#include "engine/pointer.h"
#include "engine/rules.h"
#include "engine/saved_games.h"
#include "engine/score.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "support/test_support.h"
#include "table/geometry.h"
#include "table/table_state.h"

namespace pz {
namespace {

struct Results : IStats {
  std::vector<bool> games;  // one entry per finished game: won?
  void updatePlayerStats(GameContext&, bool won) override { games.push_back(won); }
};

struct Point {
  int x = 0, y = 0;
};

std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b);

// A game of the catalogue dealt on a desktop-sized table.
class Played {
 public:
  explicit Played(const std::string& game, const std::string& number = "0000000004711") {
    const int id = test::builtGameId(game);
    EXPECT_GE(id, 0) << game;
    EXPECT_TRUE(test::setUpBuiltGame(ctx, services_, results, id, game, "Anna"));
    fnSetStateField(ctx, DealNumber, number);
    EXPECT_TRUE(fnNewGame(ctx, true, false, true));
  }

  // Lays cards on piles by hand ("Fila1", "Dest2", "Appogg1", "Mazzo_Vis"):
  // every pile emptied first, the first `down` cards of a pile face down.
  struct Lay {
    std::string pile;
    std::vector<int> cards;
    int down = 0;
  };
  void lay(std::initializer_list<Lay> piles) {
    for (auto& l : ctx.StockPiles) l.clear();
    for (auto& l : ctx.FoundationPiles) l.clear();
    for (auto& l : ctx.TableauPiles) l.clear();
    for (auto& l : ctx.ReservePiles) l.clear();
    for (const Lay& p : piles) {
      std::string* line = fnPileLine(ctx, fnPileFromName(p.pile));
      ASSERT_TRUE(line) << p.pile;
      int k = 0;
      for (int c : p.cards) {
        *line += fnCardCodeText(c);
        fnSetCardFaceFlag(ctx.CardList, c, k++ < p.down ? "0" : "1");
      }
    }
    fnClearUndoHistory(ctx);
    fnClearRedoHistory(ctx);
    ctx.TableState.MovesMade() = 0;
    fnRecomputeScore(ctx);
  }

  // A point on card g (0-based from the bottom) of a pile.
  Point at(const std::string& name, int g) const {
    const PileRef ref = fnPileFromName(name);
    const int k = fnPileCount(*fnPileLine(ctx, ref)) - g - 1;
    return {fnCardXInPile(ctx, name, ref.index, k, false) + 5,
            fnCardYInPile(ctx, name, 0, k, false) + 3};
  }
  // A point on the top card, or on the place of an empty pile.
  Point top(const std::string& name) const {
    const PileRef ref = fnPileFromName(name);
    const int n = fnPileCount(*fnPileLine(ctx, ref));
    if (n > 0) return at(name, n - 1);
    return {fnCardXInPile(ctx, name, ref.index, 0, true) + 5,
            fnCardYInPile(ctx, name, 0, 0, true) + 3};
  }
  void click(Point p) {
    fnTableMouseDown(ctx, MouseButtonLeft, p.x, p.y);
    fnTableMouseUp(ctx);
  }
  // Press on `from`, drag the held image over the top card (or the place)
  // of `target`, release.
  void drag(Point from, const std::string& target) {
    fnTableMouseDown(ctx, MouseButtonLeft, from.x, from.y);
    const PileRef ref = fnPileFromName(target);
    const int n = fnPileCount(*fnPileLine(ctx, ref));
    const int tx = fnCardXInPile(ctx, target, ref.index, 0, n == 0);
    const int ty = fnCardYInPile(ctx, target, 0, 0, n == 0);
    fnTableMouseMove(ctx, (from.x + tx) / 2 + 1, (from.y + ty) / 2 + 1);
    fnTableMouseMove(ctx, tx + ctx.Main.GrabOffsetX, ty + ctx.Main.GrabOffsetY);
    fnTableMouseUp(ctx);
  }

  // The whole position: the 53 pile lines, the stock pass and the score.
  std::vector<std::string> position() const {
    std::vector<std::string> lines;
    fnPilesToStrings(ctx, lines);
    lines.push_back(std::to_string(ctx.TableState.StockPass()));
    lines.push_back(trim(fnGetStateField(ctx, CurrentScore)));
    return lines;
  }
  void record() { positions.push_back(position()); }

  // Undo back to the first recorded position and redo to the last, every
  // step giving a recorded position again byte for byte.
  void undoToTheDealAndRedo() {
    const std::size_t steps = positions.size() - 1;
    ASSERT_EQ(fnUndoStepCount(ctx), static_cast<int>(steps));
    for (std::size_t i = steps; i > 0; --i) {
      ASSERT_TRUE(fnUndoRedo(ctx, true, false)) << i;
      ASSERT_EQ(firstDifference(position(), positions[i - 1]), "") << "undo to " << i - 1;
    }
    EXPECT_FALSE(fnUndoRedo(ctx, true, false));
    EXPECT_EQ(ctx.TableState.MovesMade(), 0);
    for (std::size_t i = 1; i <= steps; ++i) {
      ASSERT_TRUE(fnUndoRedo(ctx, false, false)) << i;
      ASSERT_EQ(firstDifference(position(), positions[i]), "") << "redo to " << i;
    }
    EXPECT_EQ(ctx.TableState.MovesMade(), 2);
  }

  std::string log() const { return t.dir.read("DATA/STAT_LOG.DAT"); }

  test::TestContext t;
  GameContext& ctx = t.ctx;
  Results results;
  std::vector<std::vector<std::string>> positions;

 private:
  test::DesktopServices services_;
};

int card(const char* text) { return test::cardCode(text); }

// The first line where two positions differ ("" when they are the same).
std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
    if (x != y) return "line " + std::to_string(i) + ": " + x + " / " + y;
  }
  return "";
}

// Klondike Draw Three: the stock clicked through three passes, each turn of
// the waste and each deal one step; undo and redo walk the whole way; a
// saved game reopened goes on exactly as the original did.
TEST(ScriptedGames, StockPassesUndoRedoAndSaveReloadContinue) {
  Played g("Klondike Draw Three");
  g.record();
  const Point stock = g.top("Mazzo");
  int turns = 0;
  for (int i = 0; i < 30; ++i) {
    const bool turn = g.ctx.StockPiles[0].empty();
    g.click(stock);
    turns += turn ? 1 : 0;
    g.record();
  }
  ASSERT_GE(turns, 2);
  EXPECT_EQ(g.ctx.TableState.StockPass(), 1 + turns);
  g.undoToTheDealAndRedo();
  EXPECT_EQ(g.ctx.TableState.StockPass(), 1 + turns);

  // Save, play on, reopen, play the same again.
  const auto file = g.t.dir.path() / "klondike.gam";
  ASSERT_TRUE(fnWriteSavedGame(g.ctx, file));
  const auto saved = g.position();
  std::vector<std::vector<std::string>> onwards;
  for (int i = 0; i < 12; ++i) {
    g.click(stock);
    onwards.push_back(g.position());
  }
  ASSERT_TRUE(fnLoadGameFile(g.ctx, file, false));
  EXPECT_EQ(g.position(), saved);
  EXPECT_EQ(g.ctx.TableState.MovesMade(), 2);
  for (int i = 0; i < 12; ++i) {
    g.click(stock);
    ASSERT_EQ(g.position(), onwards[static_cast<std::size_t>(i)]) << i;
  }
}

// Klondike: a refused drop flies back and records nothing; the last King
// dropped home wins, writes one games-log line and one statistics call.
TEST(ScriptedGames, RefusedDropFliesBackAndTheWinIsLoggedOnce) {
  Played g("Klondike");
  std::vector<int> hearts, diamonds, clubs, spades;
  for (int r = 1; r <= 13; ++r) {
    hearts.push_back(r);
    diamonds.push_back(13 + r);
    clubs.push_back(26 + r);
    if (r < 12) spades.push_back(39 + r);
  }
  g.lay({{"Dest1", hearts}, {"Dest2", diamonds}, {"Dest3", clubs}, {"Dest4", spades},
         {"Fila1", {card("KS")}}, {"Fila2", {card("QS")}}});
  g.record();
  g.drag(g.top("Fila2"), "Dest1");  // the Queen of spades on the hearts: refused
  EXPECT_EQ(g.position(), g.positions.back());
  EXPECT_EQ(fnUndoStepCount(g.ctx), 0);
  EXPECT_EQ(g.ctx.TableState.HeldCard(), 0);

  g.drag(g.top("Fila2"), "Dest4");
  g.record();
  EXPECT_TRUE(g.log().empty());
  g.drag(g.top("Fila1"), "Dest4");
  EXPECT_EQ(g.ctx.Main.GameInProgress, 0);
  ASSERT_EQ(g.results.games, std::vector<bool>{true});
  const std::string log = g.log();
  ASSERT_EQ(log.size(), static_cast<std::size_t>(GamesLogLineLength + 2));
  EXPECT_EQ(log.substr(112, 3), "Won");
  // Presses and releases after the end change nothing and log nothing more.
  g.click(g.top("Dest4"));
  fnGameOver(g.ctx);
  EXPECT_EQ(g.log(), log);
  EXPECT_EQ(g.results.games.size(), 1u);
}

// FreeCell: a run moves only while the free cells and empty piles allow it.
TEST(ScriptedGames, RunLimitFollowsTheFreeCells) {
  Played g("FreeCell");
  g.lay({{"Fila1", {card("9S"), card("8H"), card("7C")}},
         {"Fila2", {card("10D")}},
         {"Fila3", {card("2C")}}, {"Fila4", {card("3C")}}, {"Fila5", {card("4C")}},
         {"Fila6", {card("5C")}}, {"Fila7", {card("6C")}}, {"Fila8", {card("7D")}},
         {"Appogg1", {card("2D")}}, {"Appogg2", {card("3D")}}, {"Appogg3", {card("4D")}}});
  g.record();
  g.drag(g.at("Fila1", 0), "Fila2");  // three cards, one free cell: refused
  EXPECT_EQ(g.position(), g.positions.back());
  g.drag(g.top("Appogg3"), "Fila1");  // 4D cannot go on 7C either: flies back
  EXPECT_EQ(g.position(), g.positions.back());

  g.drag(g.top("Fila8"), "Dest1");  // the 7D cannot go home: refused
  EXPECT_EQ(g.position(), g.positions.back());
  g.drag(g.top("Fila3"), "Fila2");  // 2C refused on the 10D
  EXPECT_EQ(g.position(), g.positions.back());
  // Free a cell: the 4D onto the black 5.
  g.drag(g.top("Appogg3"), "Fila6");
  g.record();
  g.drag(g.at("Fila1", 0), "Fila2");  // now three cards may go
  g.record();
  EXPECT_EQ(g.ctx.TableauPiles[1], fnCardCodeText(card("10D")) + fnCardCodeText(card("9S")) +
                                       fnCardCodeText(card("8H")) + fnCardCodeText(card("7C")));
  EXPECT_EQ(g.ctx.TableauPiles[0], "");
  g.undoToTheDealAndRedo();
}

// Canfield: a tableau pile emptied by a drop is filled from the reserve at
// once, in the same undo step.
TEST(ScriptedGames, AutomaticFillIsUndoneWithTheMove) {
  Played g("Canfield");
  g.lay({{"Fila1", {card("9H")}}, {"Fila2", {card("10S")}}, {"Fila3", {card("2C")}},
         {"Fila4", {card("3C")}}, {"Appogg1", {card("KD"), card("4D")}}});
  g.record();
  g.drag(g.top("Fila1"), "Fila2");
  g.record();
  EXPECT_EQ(g.ctx.TableauPiles[0], fnCardCodeText(card("4D")));
  EXPECT_EQ(g.ctx.ReservePiles[0], fnCardCodeText(card("KD")));
  g.undoToTheDealAndRedo();
}

// A game whose first move must take a tableau card home: stock clicks and
// other drops wait until that move has been made.
TEST(ScriptedGames, FirstMoveMustGoToAFoundation) {
  Played g("Klondike");
  g.ctx.GameRules[FirstMoveToFoundation] = 1;
  g.lay({{"Mazzo", {card("5C"), card("6C")}, 2}, {"Fila1", {card("AH")}},
         {"Fila2", {card("10S")}}, {"Fila3", {card("9H")}}});
  g.record();
  g.click(g.top("Mazzo"));
  g.drag(g.top("Fila3"), "Fila2");
  EXPECT_EQ(g.position(), g.positions.back());
  g.drag(g.top("Fila1"), "Dest1");
  g.record();
  g.click(g.top("Mazzo"));
  g.record();
  g.drag(g.top("Fila3"), "Fila2");
  g.record();
  EXPECT_EQ(fnPileCount(g.ctx.TableauPiles[1]), 2);
  g.undoToTheDealAndRedo();
}

// Pyramid: a King leaves alone, two free cards summing 13 leave together
// (from the last row and the waste), a covered card only beeps.
TEST(ScriptedGames, PyramidSelections) {
  Played g("Pyramid");
  g.lay({{"Fila7", {card("KH"), card("5C"), card("8D"), card("JC")}},
         {"Mazzo_Vis", {card("AC"), card("2H")}},
         {"Mazzo", {card("3S"), card("4S")}, 2}});
  const std::string hole = "000";
  g.ctx.TableauPiles[5] = hole + hole + fnCardCodeText(card("QS")) + fnCardCodeText(card("2D"));
  fnSetCardFaceFlag(g.ctx.CardList, card("QS"), "1");
  fnSetCardFaceFlag(g.ctx.CardList, card("2D"), "1");
  g.record();
  g.click(g.at("Fila6", 2));  // the Queen lies under the 8 and the Jack
  EXPECT_EQ(g.t.ui.beeps, 1);
  EXPECT_EQ(g.position(), g.positions.back());
  g.click(g.at("Fila7", 0));  // the King alone
  g.record();
  g.click(g.at("Fila7", 1));
  g.click(g.at("Fila7", 2));  // 5 + 8
  g.record();
  g.click(g.at("Fila7", 3));
  g.click(g.top("Mazzo_Vis"));  // Jack + 2 from the waste
  g.record();
  g.click(g.at("Fila6", 2));
  g.click(g.top("Mazzo_Vis"));  // the Queen is free now: Queen + Ace
  g.record();
  EXPECT_EQ(fnPileCount(g.ctx.StockPiles[2]), 7);
  EXPECT_EQ(g.ctx.FoundationPiles[0], "");
  g.undoToTheDealAndRedo();
}

// Poker Square: 25 cards dragged from the pack into the grid; the full grid
// ends the game, won by a score of 100 or more.
TEST(ScriptedGames, PokerGridFilledByDragging) {
  Played g("Poker Square");
  g.record();
  for (int i = 1; i <= 24; ++i) {
    g.drag(g.top("Mazzo_Vis"), "Fila" + std::to_string(i));
    ASSERT_EQ(fnPileCount(g.ctx.TableauPiles[static_cast<std::size_t>(i - 1)]), 1) << i;
    g.record();
  }
  g.drag(g.top("Mazzo_Vis"), "Fila1");  // a filled cell takes nothing
  EXPECT_EQ(g.position(), g.positions.back());
  g.undoToTheDealAndRedo();

  g.drag(g.top("Mazzo_Vis"), "Fila25");
  EXPECT_EQ(g.ctx.Main.GameInProgress, 0);
  const int score = strToIntDef(trim(fnGetStateField(g.ctx, CurrentScore)), -1);
  ASSERT_EQ(g.results.games, std::vector<bool>{score >= 100});
  EXPECT_EQ(g.log().size(), static_cast<std::size_t>(GamesLogLineLength + 2));
}

// Every game whose foundations take completed runs: the Ace dragged onto a
// King-to-2 run of its suit sends the thirteen cards off the table (to the
// run's foundation, or to the discard where the foundations have no place on
// the table) in the one undo step of the drop; a run broken in suit leaves
// only in the game whose runs may mix suits.
TEST(ScriptedGames, CompletedRunsLeaveTheTableInEveryGameThatClearsThem) {
  const std::map<std::string, bool> mixedRunLeaves = {
      {"Spider One Suit", true}, {"Spider", false},      {"Scorpion", false},
      {"Spiderette", false},     {"Will o' the Wisp", false}, {"Simple Simon", false},
      {"Mrs Mop", false},        {"Wasp", false}};
  std::set<std::string> covered;
  for (const auto& info : test::builtCatalogue().games) {
    bool clearsRuns = false;
    for (int i = 0; i < 16; ++i)
      clearsRuns |= info[FoundationBase + i] == EmptyRunTarget || info[FoundationBase + i] == EmptyRunTargetSuit;
    if (info.hidden || !clearsRuns) continue;
    ASSERT_TRUE(mixedRunLeaves.count(info.name)) << info.name << " clears runs: add it here";
    covered.insert(info.name);
    for (const bool mixed : {false, true}) {
      const std::string what = info.name + (mixed ? ", run broken by the 8 of hearts" : ", run of spades");
      Played g(info.name);
      std::vector<int> run;
      for (int rank = 13; rank >= 2; --rank) run.push_back(mixed && rank == 8 ? card("8H") : 39 + rank);
      g.lay({{"Fila1", run}, {"Fila2", {card("AS")}}, {"Fila3", {card("5D")}}});
      g.drag(g.top("Fila2"), "Fila1");
      const bool leaves = !mixed || mixedRunLeaves.at(info.name);
      EXPECT_EQ(fnUndoStepCount(g.ctx), 1) << what;
      EXPECT_TRUE(g.ctx.TableauPiles[1].empty()) << what;
      EXPECT_EQ(fnPileCount(g.ctx.TableauPiles[0]), leaves ? 0 : 13) << what;
      const int cleared = fnPileCount(g.ctx.FoundationPiles[0]) + fnPileCount(g.ctx.StockPiles[2]);
      EXPECT_EQ(cleared, leaves ? 13 : 0) << what;
      EXPECT_EQ(g.ctx.Main.GameInProgress, 1) << what;  // the 5 of diamonds is still out
    }
  }
  EXPECT_EQ(covered.size(), mixedRunLeaves.size());
}

}  // namespace
}  // namespace pz
