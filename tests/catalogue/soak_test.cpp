// Random play over every game of the built catalogue: presses, drags,
// releases, double-clicks, stock clicks, undos, redos, saves and reloads,
// with a check after every step that each card of the deal lies on exactly
// one pile. Seeds are fixed, so a failure names a reproducible step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue_games.h"
#include "engine/autoplay.h"
#include "engine/drop_targets.h"
#include "engine/engine_ports.h"
#include "engine/legality.h"
#include "engine/new_game.h"
#include "engine/piles.h"
#include "engine/pointer.h"
#include "engine/rules.h"
#include "engine/saved_games.h"
#include "engine/tableau_fill.h"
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

struct GameEnds : IStats {
  int finished = 0;
  void updatePlayerStats(GameContext&, bool) override { ++finished; }
};

struct Point {
  int x = 0, y = 0;
};

class Soak {
 public:
  Soak(int gameId, unsigned seed) : rng_(seed) {
    test::setUpBuiltGame(ctx, services_, ends_, gameId, "", "Soak");
    fnSetStateField(ctx, CurrentGameName, fnGameNameFromId(ctx, gameId));
  }

  // Deals a new game; false when the game cannot be set up.
  bool deal() {
    fnSetStateField(ctx, DealNumber, zeroPad(1 + static_cast<int>(rng_() % 999999), 13));
    if (!fnNewGame(ctx, true, false, true)) return false;
    dealt_ = cards();
    return !dealt_.empty();
  }

  // Every card code on the table, with how often it lies there.
  std::map<int, int> cards() const {
    std::map<int, int> seen;
    auto add = [&](const std::string& line) {
      for (int k = 0; k < fnPileCount(line); ++k) {
        const int c = fnPileCardAt(line, k);
        if (c != 0) ++seen[c];
      }
    };
    for (const auto& l : ctx.StockPiles) add(l);
    // The selection line of the pairing games repeats cards of the table.
    for (std::size_t i = fnHasSelectionLine(ctx) ? 1 : 0; i < ctx.FoundationPiles.size(); ++i)
      add(ctx.FoundationPiles[i]);
    for (const auto& l : ctx.TableauPiles) add(l);
    for (const auto& l : ctx.ReservePiles) add(l);
    return seen;
  }

  // Empty when every card of the deal lies on exactly one pile.
  std::string cardFault() const {
    const auto now = cards();
    std::ostringstream out;
    for (const auto& [card, n] : now)
      if (n != 1 || !dealt_.count(card)) out << " card " << card << " x" << n;
    for (const auto& [card, n] : dealt_)
      if (!now.count(card)) out << " card " << card << " lost";
    return out.str();
  }

  std::vector<std::string> position() const {
    std::vector<std::string> lines;
    fnPilesToStrings(ctx, lines);
    return lines;
  }

  // One random action; its name for the failure message.
  std::string step() {
    const int what = static_cast<int>(rng_() % 100);
    if (what < 12) {
      fnUndoRedo(ctx, true, false);
      return "undo";
    }
    if (what < 18) {
      fnUndoRedo(ctx, false, false);
      return "redo";
    }
    if (what < 30 && onTable(ctx.StockPileX[0])) {
      click(stockPoint());
      return "stock";
    }
    if (what < 36) {
      const Point p = randomCardPoint();
      click(p);
      fnTableDoubleClick(ctx, true, true);
      click(p);  // the press after the double-click is swallowed
      return "double-click";
    }
    if (what < 48) {
      const Point p = randomCardPoint();
      click(p);
      return "click";
    }
    if (pairing() && what < 75) return pair();
    return drag();
  }

  // Saves the game, opens the file again and compares the table (with
  // auto-play held off: after an undo it would move cards at once).
  bool saveAndReload(std::string& why) {
    const auto before = position();
    const std::filesystem::path file = t.dir.path() / "soak.gam";
    if (!fnWriteSavedGame(ctx, file)) return why = "not written", false;
    const uint8_t autoPlay = ctx.Main.AutoPlayTicked;
    ctx.Main.AutoPlayTicked = 0;
    const bool read = fnLoadGameFile(ctx, file, true);
    ctx.Main.AutoPlayTicked = autoPlay;
    if (!read) return why = "not read: " + lastWarning(), false;
    const auto after = position();
    for (std::size_t i = 0; i < before.size(); ++i)
      if (after[i] != before[i])
        return why = "line " + std::to_string(i) + ": " + before[i] + " became " + after[i], false;
    return true;
  }

  bool inProgress() const { return ctx.Main.GameInProgress != 0; }

  test::TestContext t;
  GameContext& ctx = t.ctx;

 private:
  static bool onTable(int x) { return !fnIsOffTable(x); }

  std::string lastWarning() const { return t.ui.warnings.empty() ? "" : t.ui.warnings.back(); }

  Point stockPoint() const {
    return {fnCardXInPile(ctx, "Mazzo", 0, 0, false) + 5, fnCardYInPile(ctx, "Mazzo", 0, 0, false) + 3};
  }

  // The names of the piles on the table.
  std::vector<std::string> piles() const {
    std::vector<std::string> names;
    if (onTable(ctx.StockPileX[1])) names.push_back("Mazzo_Vis");
    if (onTable(ctx.StockPileX[2])) names.push_back("Mazzo_Waste");
    for (int i = 0; i < 16; ++i)
      if (onTable(ctx.FoundationX[static_cast<std::size_t>(i)])) names.push_back("Dest" + std::to_string(i + 1));
    for (int i = 0; i < 26; ++i)
      if (onTable(ctx.TableauX[static_cast<std::size_t>(i)])) names.push_back("Fila" + std::to_string(i + 1));
    for (int i = 0; i < 8; ++i)
      if (onTable(ctx.ReserveX[static_cast<std::size_t>(i)])) names.push_back("Appogg" + std::to_string(i + 1));
    return names;
  }

  // A point on a random card of a random pile (the pile's place when empty).
  Point randomCardPoint() {
    const auto names = piles();
    if (names.empty()) return stockPoint();
    // The waste now and then, so that games played from it move on.
    const bool waste = onTable(ctx.StockPileX[1]) && !ctx.StockPiles[1].empty() && rng_() % 4 == 0;
    const std::string& name = waste ? names.front() : names[rng_() % names.size()];
    const PileRef ref = fnPileFromName(name);
    const std::string* line = fnPileLine(ctx, ref);
    const int n = line ? fnPileCount(*line) : 0;
    // Mostly the top card; sometimes one below it.
    const int k = n == 0 ? 0 : (rng_() % 3 == 0 ? static_cast<int>(rng_() % n) : 0);
    return {fnCardXInPile(ctx, name, ref.index, k, n == 0) + 5,
            fnCardYInPile(ctx, name, 0, k, n == 0) + 3};
  }

  void click(Point p) {
    fnTableMouseDown(ctx, rng_() % 10 == 0 ? MouseButtonRight : MouseButtonLeft, p.x, p.y);
    fnTableMouseUp(ctx);
  }

  bool pairing() const {
    const int fam = ctx.GameRules[FamilyCode];
    return ctx.GameRules[PairingSum] != 0 || fam == 3 || fam == 4;
  }

  // Every card on the table with a point on it.
  std::vector<std::pair<int, Point>> cardPoints() const {
    std::vector<std::pair<int, Point>> out;
    for (const auto& name : piles()) {
      if (name == "Mazzo_Waste") continue;  // cards that have left the game
      const PileRef ref = fnPileFromName(name);
      const std::string* line = fnPileLine(ctx, ref);
      const int n = line ? fnPileCount(*line) : 0;
      for (int k = 0; k < n; ++k) {
        const int card = fnPileCardAt(*line, n - 1 - k);
        if (card > 0)
          out.push_back({card, {fnCardXInPile(ctx, name, ref.index, k, false) + 5,
                                fnCardYInPile(ctx, name, 0, k, false) + 3}});
      }
    }
    if (ctx.GameRules[FamilyCode] == 4 && onTable(ctx.StockPileX[0]) && !ctx.StockPiles[0].empty())
      out.push_back({fnPileTopCard(ctx.StockPiles[0]), stockPoint()});
    return out;
  }

  // Whether the cards make a selection that leaves the table.
  bool completes(const std::vector<int>& cards) const {
    const int fam = ctx.GameRules[FamilyCode];
    int sum = 0;
    for (int c : cards) sum += fnCardRank(c);
    if (fam == 3) return sum == 14;
    if (fam == 4) return sum == 13;
    return fnJudgeSelection(ctx, cards).complete;
  }

  // A pairing game: the selection is cleared by clicks, then one card or a
  // pair that leaves the table together is clicked, when the table has one.
  std::string pair() {
    for (int card : fnSelectedCards(ctx)) {
      for (const auto& [c, p] : cardPoints())
        if (c == card) {
          fnTableMouseDown(ctx, MouseButtonLeft, p.x, p.y);
          fnTableMouseUp(ctx);
          break;
        }
    }
    ctx.FoundationPiles[0].clear();  // a selected card the clicks could not reach
    auto points = cardPoints();
    std::shuffle(points.begin(), points.end(), rng_);
    const int fam = ctx.GameRules[FamilyCode];
    auto free = [&](int card) {
      if (fam == 3) return fnIsExposedCard(ctx, card);
      if (fam == 4)
        return fnIsPyramidCardFree(ctx, card) || fnPileTopCard(ctx.StockPiles[1]) == card ||
               fnPileTopCard(ctx.StockPiles[0]) == card;
      return true;
    };
    auto press = [&](Point p) {
      fnTableMouseDown(ctx, MouseButtonLeft, p.x, p.y);
      fnTableMouseUp(ctx);
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (!free(points[i].first)) continue;
      if (completes({points[i].first})) {
        press(points[i].second);
        return "pair " + std::to_string(points[i].first);
      }
      for (std::size_t j = i + 1; j < points.size(); ++j) {
        if (!free(points[j].first) || !completes({points[i].first, points[j].first})) continue;
        press(points[i].second);
        press(points[j].second);
        return "pair " + std::to_string(points[i].first) + " " + std::to_string(points[j].first);
      }
    }
    return "pair none";
  }

  // Picks a card up and drops it on a pile that accepts it (or, now and
  // then, on any pile).
  std::string drag() {
    const Point from = randomCardPoint();
    fnTableMouseDown(ctx, MouseButtonLeft, from.x, from.y);
    const int card = ctx.TableState.HeldCard();
    if (card == 0) {
      fnTableMouseUp(ctx);
      return "press";
    }
    std::vector<std::string> targets, legal;
    for (const auto& name : piles()) {
      targets.push_back(name);
      if (fnCanDropOn(ctx, card, name)) legal.push_back(name);
    }
    const auto& pool = !legal.empty() && rng_() % 5 != 0 ? legal : targets;
    const std::string target = pool[rng_() % pool.size()];
    const PileRef ref = fnPileFromName(target);
    const std::string* line = fnPileLine(ctx, ref);
    const bool empty = !line || fnPileCount(*line) == 0;
    const int tx = fnCardXInPile(ctx, target, ref.index, 0, empty);
    const int ty = fnCardYInPile(ctx, target, 0, 0, empty);
    fnTableMouseMove(ctx, (from.x + tx) / 2, (from.y + ty) / 2);
    fnTableMouseMove(ctx, tx + ctx.Main.GrabOffsetX, ty + ctx.Main.GrabOffsetY);
    fnTableMouseUp(ctx);
    return "drag " + std::to_string(card) + " to " + target;
  }

  std::mt19937 rng_;
  test::DesktopServices services_;
  GameEnds ends_;
  std::map<int, int> dealt_;
};

TEST(Soak, RandomPlayKeepsEveryCardOnExactlyOnePile) {
  ASSERT_TRUE(test::builtCatalogue().ok());
  constexpr int StepsPerGame = 1500;
  int games = 0;
  for (const auto& g : test::builtCatalogue().games) {
    if (g.hidden) continue;
    ++games;
    Soak s(g.id, 7919u * static_cast<unsigned>(g.id + 1));
    // Half of the games play with auto-play on.
    s.ctx.Main.AutoPlayTicked = s.ctx.Main.AutoPlayEnabled = g.id % 2 == 0 ? 1 : 0;
    ASSERT_TRUE(s.deal()) << g.name;
    ASSERT_EQ(s.cardFault(), "") << g.name << " after the deal";
    ASSERT_EQ(static_cast<int>(s.cards().size()), s.ctx.GameRules[NumCards]) << g.name;
    for (int i = 1; i <= StepsPerGame; ++i) {
      const std::string action = s.step();
      ASSERT_EQ(s.cardFault(), "") << g.name << " step " << i << ": " << action;
      if (i % 500 == 0 && s.inProgress()) {
        std::string why;
        ASSERT_TRUE(s.saveAndReload(why)) << g.name << " step " << i << ": " << why;
      }
      if (!s.inProgress()) {
        ASSERT_TRUE(s.deal()) << g.name;
        ASSERT_EQ(s.cardFault(), "") << g.name << " after a new deal";
      }
    }
  }
  EXPECT_GT(games, 60);
}

}  // namespace
}  // namespace pz
