/*
 * Checks the placement predicate fnCardFits and the rule helpers around it against expected
 * answers. Most tests build a list of Case records and hand it to runCases. For each case,
 * runCases copies the fixture's GameContext, lets an optional setup lambda lay out piles or rules
 * on the copy, and then asks whether a card may go onto a top card or an empty target. The answer
 * depends on a build code, an empty rule, a base rank, a direction, a foundation flag, a wrap
 * flag, a target pile index and whether the move comes from a drop. The later tests call the
 * helpers directly on the fixture's context: the stack-from-outside rule, suit-sequence balance,
 * foundation-follows-previous, grid adjacency, row selection and completed-run targets.
 */
#include "engine/placement.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/rules.h"
#include "foundation/cards.h"
#include "support/card_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using namespace test::cards;

// Top value the cases pass when the target pile is empty. The "empty none" case passes 0 instead,
// together with empty rule 0.
constexpr int Empty = 65535;

// Narrows the bare table to 8 foundations, 10 tableau piles and 4 reserves. It also makes the drag
// image exactly one card high, so every case starts as if a single card were being dragged.
struct PlacementFixture : test::BareTable {
  void SetUp() override {
    BareTable::SetUp();
    ctx.GameRules[NumFoundations] = 8;
    ctx.GameRules[NumTableaus] = 10;
    ctx.GameRules[NumReserves] = 4;
    // Empty rule 86 reads this height. At one card height the "86 a single card" case passes, and
    // adding 18 to it makes the same case fail.
    ctx.Main.DragImageHeight = ctx.CardHeight;
  }
};

// One question to the predicate, with the table state it needs.
struct Case {
  // Label printed with the code when a case fails.
  const char* what;
  // Build code passed to fnCardFits as its code argument.
  int code;
  // Card code on the target pile, or Empty.
  int top;
  // Code of the card being placed.
  int card;
  bool expected;
  // The "empty any" case shows that -1 lets an empty target take any rank. Rank values such as 13
  // accept only that rank, and 0 accepts nothing.
  int emptyRule = -1;
  // Base rank, defaulting to the Ace. The value -1 widens an empty foundation but never an empty
  // tableau pile, as the "base 'any'" cases show.
  int base = 1;
  // The cases use 0 for building down, 1 for up and 2 for either way. Direction 3 is refused.
  int direction = 0;
  bool foundation = false;
  // Lets a sequence turn between King and Ace. Without it, "no Ace onto a King" is refused.
  bool wrap = false;
  // Index of the target pile. Codes such as 36, 42, 49, 50 and 51 read neighbouring foundations or
  // tableau piles relative to it.
  int pileIndex = 0;
  // Code 7 tells a drop from a deal by this flag: the same move is refused from a drop and allowed
  // from the deal.
  bool fromDrop = true;
  // Runs on the per-case copy before the question is asked, so table changes stay inside one case.
  std::function<void(GameContext&)> setup = {};
};

// Runs every case even after a failure, because EXPECT_EQ does not abort the loop.
void runCases(GameContext& base, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one case's setup from changing the next case's table.
    GameContext ctx = base;
    if (c.setup) c.setup(ctx);
    // The argument order here must match the Case field order used in the initialiser lists below.
    // A swapped field would silently ask a different question.
    EXPECT_EQ(fnCardFits(ctx, c.top, c.card, c.emptyRule, c.base, c.direction, c.code, c.foundation,
                         c.wrap, c.pileIndex, c.fromDrop),
              c.expected)
        << c.what << " (code " << c.code << ")";
  }
}

// Covers rank steps, wrap, base and direction, the suit and colour filters, and empty targets for
// generic codes. Whether a card may pass the Ace depends on the base. With base 5, an Ace takes a
// King going down. With base 82, the same move is refused.
TEST_F(PlacementFixture, GenericRankAndDirection) {
  // Codes 82 and 83, used here as empty rules, mark completed-run foundations that take no card by
  // hand.
  runCases(ctx,
           {
               // A card never goes onto itself, whatever the code.
               {"top equals card", 12, C(5), C(5), false},
               {"top equals card, generic", 2, C(5), C(5), false},
               // Tableau, direction either, base Ace, no wrap.
               {"up phase takes a 2 on an Ace", 2, H(1), C(2), true, -1, 1, 2},
               {"nothing onto an Ace going down", 2, H(1), C(13), false, -1, 1, 2},
               {"with wrap an Ace takes a King", 2, H(1), C(13), true, -1, 1, 2, false, true},
               {"King takes a Queen going down", 2, H(13), C(12), true, -1, 1, 2},
               {"no Ace onto a King without wrap", 2, H(13), C(1), false, -1, 1, 2},
               {"Ace onto a King with wrap", 2, H(13), C(1), true, -1, 1, 1, false, true},
               // Tableau building down from a base other than the Ace.
               {"nothing below the base without wrap", 2, H(5), C(4), false, -1, 5, 0},
               {"below the base with wrap", 2, H(5), C(4), true, -1, 5, 0, false, true},
               {"Ace takes a King building down past it", 2, H(1), C(13), true, -1, 5, 0},
               {"Ace-type base stops at the Ace", 2, H(1), C(13), false, -1, 82, 0},
               {"unknown direction", 2, H(5), C(4), false, -1, 1, 3},
               // Filters.
               {"alternating colour", 3, C(6), H(5), true},
               {"alternating colour refuses same colour", 3, C(6), S(5), false},
               {"same colour", 1, C(6), S(5), true},
               {"same colour refuses the other", 1, C(6), H(5), false},
               {"same suit", 0, C(6), C(5), true},
               {"same suit refuses another suit", 0, C(6), S(5), false},
               {"different suit", 21, C(6), S(5), true},
               {"different suit refuses the same", 21, C(6), C(5), false},
               // Foundations.
               {"foundation up", 0, H(5), H(6), true, 1, 1, 1, true},
               {"foundation King final on Ace base", 0, H(13), H(1), false, 1, 1, 1, true},
               {"foundation King to Ace on other base", 0, H(13), H(1), true, 5, 5, 1, true},
               {"foundation down from an Ace", 0, H(1), H(13), true, 1, 1, 0, true},
               {"foundation down, King base refuses wrap", 0, H(1), H(13), false, 13, 13, 0, true},
               // Empty targets.
               {"empty takes its rank", 2, Empty, S(13), true, 13},
               {"empty refuses another rank", 2, Empty, S(12), false, 13},
               {"empty any", 2, Empty, S(7), true, -1},
               {"empty none", 2, 0, S(7), false, 0},
               {"base 'any' does not widen a tableau rule of none", 2, Empty, S(7), false, 0, -1},
               {"base 'any' does not widen a tableau rank rule", 2, Empty, S(7), false, 5, -1},
               {"base 'any' widens a foundation", 2, Empty, S(7), true, 0, -1, 1, true},
               {"completed-run foundations take nothing", 2, Empty, S(1), false, 82},
               {"one-suit run foundations take nothing", 2, Empty, S(1), false, 83},
           });
}

// Codes whose answer depends only on the two cards and the case fields. The wrap cases show the
// arithmetic. Under code 14 a Queen (12) plus two gives 14, which wraps to an Ace. Under code 16 a
// Jack (11) plus four gives 15, which wraps to a 2.
TEST_F(PlacementFixture, BuildCodesWithoutTableState) {
  // All cases here use the fixture's untouched context, so no setup lambdas are needed.
  runCases(ctx, {
                    {"4 never", 4, C(6), H(5), false},
                    {"4 never on empty", 4, Empty, H(5), false},
                    {"6 nothing onto a card", 6, C(6), H(5), false},
                    {"6 empty is generic", 6, Empty, H(5), true},
                    {"11 Queen never onto a King", 11, H(13), H(12), false},
                    {"11 Queen never onto a Jack", 11, H(11), H(12), false, -1, 1, 1},
                    {"11 same suit down", 11, H(11), H(10), true},
                    {"12 always", 12, C(1), H(9), true},
                    {"12 always on empty", 12, Empty, H(9), true, 0},
                    {"14 two up", 14, C(1), H(3), true},
                    {"14 two up round the King", 14, C(12), H(1), true},
                    {"14 refuses one up", 14, C(1), H(2), false},
                    {"14 empty takes an Ace", 14, Empty, H(1), true},
                    {"15 empty takes a 2", 15, Empty, H(2), true},
                    {"16 empty takes a 3", 16, Empty, H(3), true},
                    {"16 four up", 16, C(11), H(2), true},
                    {"20 up any suit", 20, C(4), H(5), true},
                    {"20 King takes an Ace", 20, C(13), H(1), true},
                    {"20 empty takes an Ace", 20, Empty, H(1), true},
                    {"20 empty refuses a 2", 20, Empty, H(2), false},
                    {"24 King never onto a Queen", 24, H(12), H(13), false, -1, 1, 1},
                    {"24 Queen never onto a King", 24, H(13), H(12), false},
                    {"24 empty never", 24, Empty, H(12), false},
                    {"25 two up", 25, H(5), H(7), true, -1, 1, 1},
                    {"25 two down", 25, H(5), H(3), true, -1, 1, 0},
                    {"25 other suit", 25, H(5), D(7), false, -1, 1, 1},
                    {"25 empty always", 25, Empty, D(7), true, 0},
                    {"28 same suit either way", 28, H(5), H(6), true},
                    {"28 no wrap on a King", 28, H(13), H(1), false},
                    {"28 empty always", 28, Empty, D(7), true, 0},
                    {"31 down in suit", 31, H(5), H(4), true},
                    {"31 nothing on an Ace", 31, H(1), H(13), false},
                    {"32 up in suit", 32, H(5), H(6), true},
                    {"32 nothing on a King", 32, H(13), H(1), false},
                    {"32 empty never", 32, Empty, H(1), false},
                    {"34 alternating down", 34, C(6), H(5), true},
                    {"34 refuses up", 34, C(6), H(7), false},
                    {"35 either way any suit", 35, C(6), H(7), true},
                    {"35 King to Ace", 35, C(13), H(1), true},
                    {"35 Ace to King", 35, C(1), H(13), true},
                    {"39 up", 39, C(10), H(11), true},
                    {"39 never a Queen", 39, C(11), H(12), false},
                    {"39 empty takes an Ace", 39, Empty, H(1), true},
                    {"43 two up in suit", 43, H(5), H(7), true},
                    {"43 no wrap", 43, H(12), H(1), false},
                    {"44 up any suit", 44, C(5), H(6), true},
                    {"44 never a King", 44, C(12), H(13), false},
                    {"47 down any suit", 47, C(5), H(4), true},
                    {"47 King onto an Ace", 47, C(1), H(13), true},
                    {"47 never a Queen", 47, C(13), H(12), false},
                });
}

// Codes whose answer reads the table: the stock and the waste, a pile's length, foundation
// contents, reserves, the rank counter and foundation bases.
TEST_F(PlacementFixture, BuildCodesReadingTheTable) {
  // Builds a setup that puts the given cards on StockPiles[1], the pile these cases treat as the
  // waste.
  auto waste = [](std::initializer_list<int> c) {
    // The pile text is built once, outside the returned lambda. The lambda captures it by value,
    // so the setup stays valid after this helper returns.
    std::string line = pile(c);
    return [line](GameContext& g) { g.StockPiles[1] = line; };
  };
  // Same pattern for one tableau pile, chosen by index.
  auto tableau = [](int i, std::initializer_list<int> c) {
    std::string line = pile(c);
    return [i, line](GameContext& g) { g.TableauPiles[static_cast<std::size_t>(i)] = line; };
  };
  // Same pattern for one foundation.
  auto foundation = [](int i, std::initializer_list<int> c) {
    std::string line = pile(c);
    return [i, line](GameContext& g) { g.FoundationPiles[static_cast<std::size_t>(i)] = line; };
  };
  // Same pattern for one reserve.
  auto reserve = [](int i, std::initializer_list<int> c) {
    std::string line = pile(c);
    return [i, line](GameContext& g) { g.ReservePiles[static_cast<std::size_t>(i)] = line; };
  };
  // Writes consecutive FoundationBase slots starting at foundation 0. For example, bases({0, 4})
  // gives foundation 1 a base of 4.
  auto bases = [](std::initializer_list<int> b) {
    return [b](GameContext& g) {
      int i = 0;
      // The rules table stores int16_t values, hence the cast.
      for (int v : b) g.GameRules[FoundationBase + i++] = static_cast<int16_t>(v);
    };
  };
  // Chains two setups. Order matters only when both write the same field.
  auto both = [](std::function<void(GameContext&)> a, std::function<void(GameContext&)> b) {
    return [a, b](GameContext& g) {
      a(g);
      b(g);
    };
  };

  // Adding 52 to a card code gives another copy of the same rank and suit, so one pile can hold
  // both. Code 29 uses this for a foundation that climbs Ace to King and then comes back down.
  runCases(
      ctx,
      {
          {"7 from a drop never onto a card", 7, C(6), H(5), false, -1, 1, 0, false, false, 0,
           true},
          {"7 from the deal is generic", 7, C(6), H(5), true, -1, 1, 0, false, false, 0, false},
          {"7 empty while the stock holds cards", 7, Empty, H(5), false, -1, 1, 0, false, false, 0,
           true, [](GameContext& g) { g.StockPiles[0] = pile({S(2)}); }},
          {"7 empty once the stock is empty", 7, Empty, H(5), true},
          {"17 not from a tableau pile", 17, C(6), H(5), false, -1, 1, 0, false, false, 1, true,
           tableau(3, {H(5)})},
          {"17 from the waste", 17, C(6), H(5), true, -1, 1, 0, false, false, 1, true,
           waste({H(5)})},
          {"18 tableau card onto a card", 18, C(6), H(5), false, -1, 1, 0, false, false, 1, true,
           tableau(3, {H(5)})},
          {"18 tableau card onto an empty pile", 18, Empty, H(5), true, 0, 1, 0, false, false, 1,
           true, tableau(3, {H(5)})},
          {"19 not from a reserve", 19, C(6), H(5), false, -1, 1, 0, false, false, 1, true,
           reserve(2, {H(5)})},
          {"19 from the waste", 19, Empty, H(5), true, 0, 1, 0, false, false, 1, true,
           waste({H(5)})},
          {"23 while the waste is empty", 23, H(5), H(6), true},
          {"23 refused while the waste holds a card", 23, H(5), H(6), false, -1, 1, 0, false, false,
           0, true, waste({S(9)})},
          {"26 onto a short pile", 26, C(6), H(5), true, -1, 1, 0, false, false, 0, true,
           tableau(0, {S(9), C(6)})},
          {"26 not onto three cards", 26, C(6), H(7), false, -1, 1, 0, false, false, 0, true,
           tableau(0, {S(9), D(2), C(6)})},
          {"27 never from a foundation", 27, C(6), H(5), false, -1, 1, 0, false, false, 0, true,
           foundation(1, {H(5)})},
          {"27 never from a reserve", 27, C(6), H(5), false, -1, 1, 0, false, false, 0, true,
           reserve(1, {H(5)})},
          {"27 alternating from the waste", 27, C(6), H(5), true, -1, 1, 0, false, false, 0, true,
           waste({H(5)})},
          {"29 up to twelve cards builds up", 29, H(5), H(6), true, 81, 1, 1, true, false, 0, true,
           foundation(0, {H(1), H(2), H(3), H(4), H(5)})},
          {"29 thirteen cards take only a King", 29, H(13), H(13) + 52, true, 81, 1, 1, true, false,
           0, true,
           foundation(0, {H(1), H(2), H(3), H(4), H(5), H(6), H(7), H(8), H(9), H(10), H(11), H(12),
                          H(13)})},
          {"29 thirteen cards refuse an Ace", 29, H(13), H(1) + 52, false, 81, 1, 1, true, false, 0,
           true,
           foundation(0, {H(1), H(2), H(3), H(4), H(5), H(6), H(7), H(8), H(9), H(10), H(11), H(12),
                          H(13)})},
          {"29 fourteen cards build down", 29, H(13) + 52, H(12) + 52, true, 81, 1, 1, true, false,
           0, true,
           foundation(0, {H(1), H(2), H(3), H(4), H(5), H(6), H(7), H(8), H(9), H(10), H(11), H(12),
                          H(13), H(13) + 52})},
          {"30 one card either way", 30, H(6), H(7), true, -1, 1, 0, false, false, 0, true,
           tableau(0, {H(6)})},
          {"30 longer pile keeps its direction", 30, H(6), H(5), true, -1, 1, 0, false, false, 0,
           true, tableau(0, {H(7), H(6)})},
          {"30 longer pile refuses the turn", 30, H(6), H(7) + 52, false, -1, 1, 0, false, false, 0,
           true, tableau(0, {H(7), H(6)})},
          {"33 onto at most one card", 33, C(6), H(9), true, -1, 1, 0, false, false, 0, true,
           tableau(0, {C(6)})},
          {"33 not onto two cards", 33, C(6), H(9), false, -1, 1, 0, false, false, 0, true,
           tableau(0, {S(1), C(6)})},
          {"36 empty takes the base on foundation 1", 36, Empty, H(3), true, 3, 3, 0, true},
          {"36 empty waits for the previous foundation", 36, Empty, H(3), false, 3, 3, 0, true,
           false, 1},
          {"36 empty once the previous holds a card", 36, Empty, H(3), true, 3, 3, 0, true, false,
           1, true, foundation(0, {S(3)})},
          {"36 King onto an Ace", 36, H(1), C(13), true, 3, 3, 0, true},
          {"40 the counter's rank", 40, C(2), H(4), true, -1, 1, 0, false, false, 0, true,
           [](GameContext& g) { g.RankCounter = 17; }},
          {"40 counter at 13 asks a King", 40, C(2), H(13), true, -1, 1, 0, false, false, 0, true,
           [](GameContext& g) { g.RankCounter = 26; }},
          {"40 other ranks refused", 40, C(2), H(5), false, -1, 1, 0, false, false, 0, true,
           [](GameContext& g) {
             // With the counter at 17 a 4 fits, and with 26 a King fits. A 5 is not the counter's
             // rank.
             g.RankCounter = 17;
             // Two cards still in the stock, so the 5 stays refused.
             g.StockPiles[0] = pile({S(2), S(3)});
           }},
          {"40 last card of stock and waste", 40, C(2), H(5), true, -1, 1, 0, false, false, 0, true,
           [](GameContext& g) {
             g.RankCounter = 17;
             // With one card left in the stock, the same 5 is accepted. This is the "last card"
             // exception.
             g.StockPiles[0] = pile({S(2)});
           }},
          {"41 two up round the King", 41, H(12), H(1), true, -1, 1, 1, true},
          {"41 empty base with distinct suits", 41, Empty, S(2), true, 2, 2, 1, true, false, 2,
           true, both(bases({2, 2, 2, 2}), foundation(0, {H(2)}))},
          {"41 empty base with a suit already there", 41, Empty, H(2) + 52, false, 2, 2, 1, true,
           false, 2, true, both(bases({2, 2, 2, 2}), foundation(0, {H(2)}))},
          {"42 King needs a King six places on", 42, H(12), H(13), true, -1, 1, 1, true, false, 1,
           true, foundation(7, {S(13)})},
          {"42 King refused without it", 42, H(12), H(13), false, -1, 1, 1, true, false, 1},
          {"42 no foundation six places on", 42, H(12), H(13), false, -1, 1, 1, true, false, 12},
          {"46 empty takes the foundation's base", 46, Empty, D(4), true, 4, 4, 1, true, false, 1,
           true, bases({0, 4})},
          {"49 empty needs its tableau pile", 49, Empty, D(4), false, 4, 4, 1, true, false, 1, true,
           bases({0, 4})},
          {"49 empty with its tableau pile", 49, Empty, D(4), true, 4, 4, 1, true, false, 1, true,
           both(bases({0, 4}), tableau(1, {S(9)}))},
          {"51 empty with the suit of the pile's bottom", 51, Empty, D(4), true, 4, 4, 1, true,
           false, 1, true, both(bases({0, 4}), tableau(1, {D(9), S(9)}))},
          {"51 empty refuses another suit", 51, Empty, D(4), false, 4, 4, 1, true, false, 1, true,
           both(bases({0, 4}), tableau(1, {S(9)}))},
          {"50 empty without a pile eight places back", 50, Empty, D(4), false, 4, 4, 0, true,
           false, 1, true, bases({0, 4})},
          {"50 empty with the pile eight places back", 50, Empty, D(4), true, 4, 4, 0, true, false,
           9, true, both(bases({0, 0, 0, 0, 0, 0, 0, 0, 0, 4}), tableau(1, {S(9)}))},
          {"52 empty needs that pile's suit", 52, Empty, D(4), false, 4, 4, 0, true, false, 9, true,
           both(bases({0, 0, 0, 0, 0, 0, 0, 0, 0, 4}), tableau(1, {S(9)}))},
          {"53 waits for a full previous foundation", 53, H(3), D(4), false, -1, 1, 1, true, false,
           1, true, foundation(0, {H(1), H(2)})},
          {"53 Ace onto a King", 53, H(13), D(1), true, -1, 1, 1, true, false, 0},
          {"54 refuses a card of the eighth reserve", 54, C(6), H(5), false, -1, 1, 0, false, false,
           0, true, both(reserve(7, {H(5)}), [](GameContext& g) { g.GameRules[NumReserves] = 8; })},
          {"54 down any suit", 54, C(6), S(5), true},
          {"54 King onto an Ace only with flag 1", 54, C(1), S(13), true, -1, 1, 0, false, false, 0,
           true, [](GameContext& g) { g.GameRules[TableauRuleFlag] = 1; }},
          {"54 King onto an Ace refused otherwise", 54, C(1), S(13), false},
          {"54 empty by the pile's own rule", 54, Empty, S(13), true, -1, 1, 0, false, false, 0,
           true, [](GameContext& g) { g.GameRules[TableauEmptyRule] = 13; }},
          {"54 empty refuses other ranks", 54, Empty, S(12), false, -1, 1, 0, false, false, 0, true,
           [](GameContext& g) { g.GameRules[TableauEmptyRule] = 13; }},
      });
}

// Empty rules that read the table. Rule 86 reads the drag height, 87 reads where the card comes
// from, and 92 reads the ranks at the bottom of started foundations.
TEST_F(PlacementFixture, EmptyRulesReadingTheTable) {
  auto foundation = [](int i, std::initializer_list<int> c) {
    std::string line = pile(c);
    return [i, line](GameContext& g) { g.FoundationPiles[static_cast<std::size_t>(i)] = line; };
  };
  // Every case uses generic code 2, so only the empty rule decides.
  runCases(ctx, {
                    {"86 a single card", 2, Empty, H(5), true, 86},
                    {"86 not a run", 2, Empty, H(5), false, 86, 1, 0, false, false, 0, true,
                     [](GameContext& g) { g.Main.DragImageHeight = g.CardHeight + 18; }},
                    {"87 from the waste", 2, Empty, H(5), true, 87, 1, 0, false, false, 0, true,
                     [](GameContext& g) { g.StockPiles[1] = pile({H(5)}); }},
                    {"87 not from a foundation", 2, Empty, H(5), false, 87, 1, 0, false, false, 0,
                     true, foundation(3, {H(5)})},
                    {"92 with every foundation empty", 2, Empty, H(5), true, 92},
                    {"92 the base rank of the started foundations", 2, Empty, D(5), true, 92, 1, 0,
                     false, false, 0, true, foundation(2, {H(5), H(6)})},
                    {"92 refuses other ranks", 2, Empty, D(6), false, 92, 1, 0, false, false, 0,
                     true, foundation(2, {H(5), H(6)})},
                });
}

// Under code 37, each card's rank is double the rank of the card below it, taken past 13.
TEST_F(PlacementFixture, Code37DoublesTheRank) {
  // Starting from an Ace: 2, 4, 8, then 16 - 13 = 3, 6, 12, 24 - 13 = 11, 18 - 13 = 5 via 9, and
  // so on back to 14 - 13 = 1.
  const int order[] = {2, 4, 8, 3, 6, 12, 11, 9, 5, 10, 7, 1};
  int top = H(1);
  for (int rank : order) {
    int card = C(rank);
    EXPECT_TRUE(fnCardFits(ctx, top, card, -1, 1, 1, 37, true, true, 0, true)) << rank;
    // A King never fits while the doubling sequence runs.
    EXPECT_FALSE(fnCardFits(ctx, top, S(13), -1, 1, 1, 37, true, true, 0, true)) << rank;
    top = card;
  }
  std::string full;
  // Fills foundation 0 with 48 cards, codes 1 to 48.
  for (int k = 0; k < 48; ++k) full += fnCardCodeText(1 + k % 52);
  ctx.FoundationPiles[0] = full;
  // Once foundation 0 holds those 48 cards, a King fits on a 5. The same move is refused on every
  // step of the loop above.
  EXPECT_TRUE(fnCardFits(ctx, H(5), S(13), -1, 1, 1, 37, true, true, 0, true));
}

// Code 38 stacks cards from outside the tableau, filling the piles in order from the left.
TEST_F(PlacementFixture, StackFromOutsideFillsLeftToRight) {
  ctx.GameRules[NumTableaus] = 8;
  // The waste's top card is the 5 of diamonds, the last code in the list.
  ctx.StockPiles[1] = pile({S(4), H(13), D(5)});
  // A King starts only the first empty pile.
  ctx.TableauPiles[0] = pile({C(13)});
  // Pile 0 already holds a King, so empty pile 1 is the first empty pile and takes a King. Pile 2
  // does not.
  EXPECT_TRUE(fnCardFits(ctx, Empty, H(13), -1, 1, 0, 38, false, false, 1, true));
  EXPECT_FALSE(fnCardFits(ctx, Empty, H(13), -1, 1, 0, 38, false, false, 2, true));
  // Another card needs a filled left neighbour and an empty right one.
  EXPECT_TRUE(fnCardFits(ctx, C(13), D(5), -1, 1, 0, 38, false, false, 0, true));
  // Once pile 1 is filled, pile 0 has a filled right neighbour and refuses the 5. Pile 1 then
  // accepts it.
  ctx.TableauPiles[1] = pile({S(13)});
  EXPECT_FALSE(fnCardFits(ctx, C(13), D(5), -1, 1, 0, 38, false, false, 0, true));
  EXPECT_TRUE(fnCardFits(ctx, S(13), D(5), -1, 1, 0, 38, false, false, 1, true));
  // A tableau card never moves under this rule.
  EXPECT_FALSE(fnStackFromOutsideRule(ctx, S(13), 2, 13));
  // The last pile of the list has no right neighbour to read.
  ctx.TableauPiles[24] = pile({S(1)});
  // Pile 25 is the last index the rule reads. A card there still passes, since no right neighbour
  // is checked.
  ctx.TableauPiles[25] = pile({S(2)});
  EXPECT_TRUE(fnStackFromOutsideRule(ctx, D(5), 25, 13));

  // With the waste empty the codes take their own rules.
  ctx.StockPiles[1].clear();
  ctx.TableauPiles[3] = pile({C(12)});
  EXPECT_TRUE(fnCardFits(ctx, Empty, H(13), -1, 1, 0, 38, false, false, 5, true));
  EXPECT_TRUE(fnCardFits(ctx, S(13), D(5), -1, 1, 0, 38, false, false, 1, true));
  EXPECT_FALSE(fnCardFits(ctx, S(13), D(12), -1, 1, 0, 38, false, false, 1, true));
  EXPECT_TRUE(fnCardFits(ctx, C(12), D(5), -1, 1, 0, 48, false, false, 3, true));
  EXPECT_FALSE(fnCardFits(ctx, C(12), D(12), -1, 1, 0, 48, false, false, 3, true));
  EXPECT_TRUE(fnCardFits(ctx, Empty, D(12), -1, 1, 0, 48, false, false, 5, true));
  // Code 45 then accepts a 7 on the 8 of pile 4 and refuses a King there. On pile 3's Queen it
  // accepts a 2.
  ctx.TableauPiles[4] = pile({C(9), C(8)});
  EXPECT_TRUE(fnCardFits(ctx, C(8), D(7), -1, 1, 0, 45, false, false, 4, true));
  EXPECT_FALSE(fnCardFits(ctx, C(8), D(13), -1, 1, 0, 45, false, false, 4, true));
  EXPECT_TRUE(fnCardFits(ctx, C(12), D(2), -1, 1, 0, 45, false, false, 3, true));
}

// Rule 85 asks that the foundations sharing it start from an Ace and balance suits and colours.
TEST_F(PlacementFixture, SuitSequenceBalancesColoursAndSuits) {
  // Gives all four foundations rule 85, so they count together.
  for (int i = 0; i < 4; ++i) ctx.GameRules[FoundationBase + i] = 85;
  // An Ace is needed; empty foundations are free places with no colour.
  EXPECT_TRUE(fnBuildSuitSequence(ctx, 85, H(1)));
  EXPECT_FALSE(fnBuildSuitSequence(ctx, 85, H(2)));
  ctx.FoundationPiles[0] = pile({H(1)});
  ctx.FoundationPiles[1] = pile({D(1)});
  EXPECT_FALSE(fnBuildSuitSequence(ctx, 85, H(1) + 52));  // a third red base of four
  EXPECT_TRUE(fnBuildSuitSequence(ctx, 85, S(1)));
  ctx.FoundationPiles[1] = pile({S(1)});
  EXPECT_FALSE(fnBuildSuitSequence(ctx, 85, S(1) + 52));  // the suit is there already
  // No foundation here carries rule 81, so there is nothing to balance against and the Ace is
  // refused.
  EXPECT_FALSE(fnBuildSuitSequence(ctx, 81, S(1) + 52));  // no foundation shares rule 81
  // Through the empty rule of a tableau pile.
  EXPECT_TRUE(fnCardFits(ctx, Empty, C(1), 85, 1, 0, 2, false, false, 0, true));
  // A code outside the deck is reported, not counted.
  EXPECT_FALSE(fnBuildSuitSequence(ctx, 82, 105));
  ASSERT_EQ(t.ui.infos.size(), 1u);
  EXPECT_EQ(t.ui.infos[0], "Error suit - 1");
}

// Bases of 7 on four foundations. Foundation 0 starts at the base rank, and each later foundation
// takes only ranks its predecessor already holds.
TEST_F(PlacementFixture, FoundationFollowsPrevious) {
  for (int i = 0; i < 4; ++i) ctx.GameRules[FoundationBase + i] = 7;
  EXPECT_TRUE(fnFoundationFollowsPrevious(ctx, C(7), 0));
  EXPECT_FALSE(fnFoundationFollowsPrevious(ctx, C(8), 0));
  // With a foundation holding 7, 2 and Jack, code 5 takes a club 5 onto the Jack but refuses a
  // heart 5.
  ctx.FoundationPiles[0] = pile({C(7), C(2), C(11)});
  EXPECT_TRUE(fnCardFits(ctx, C(11), C(5), -1, 7, 1, 5, true, true, 0, true));
  EXPECT_FALSE(fnCardFits(ctx, C(11), H(5), -1, 7, 1, 5, true, true, 0, true));
  // Foundation 2 takes only ranks foundation 1 already holds.
  EXPECT_TRUE(fnFoundationFollowsPrevious(ctx, H(7), 1));
  ctx.FoundationPiles[1] = pile({H(7)});
  // Foundation 0 holds 7, 2 and Jack, so a 2 fits on foundation 1 and a 3 does not.
  EXPECT_TRUE(fnFoundationFollowsPrevious(ctx, H(2), 1));
  EXPECT_FALSE(fnFoundationFollowsPrevious(ctx, H(3), 1));
  // Foundation index 16 is past the eight foundations and gives false.
  EXPECT_FALSE(fnFoundationFollowsPrevious(ctx, C(3), 16));
}

// Cells are numbered row by row in five columns, so cell n sits in row n / 5 and column n % 5.
TEST(GridAndRow, CellsAdjacentInFiveColumns) {
  struct {
    int a, b;
    bool adjacent;
  } cases[] = {{0, 0, false}, {0, 1, true}, {0, 5, true},   {0, 6, true},    {0, 2, false},
               {4, 5, false}, {4, 9, true}, {12, 18, true}, {12, 24, false}, {24, 18, true}};
  for (auto c : cases) EXPECT_EQ(fnGridCellsAdjacent(c.a, c.b), c.adjacent) << c.a << "," << c.b;
}

// Family 21 games lay a row on tableau 0 and keep the selection on foundation 0.
TEST_F(PlacementFixture, RowSelectionAndNeighbours) {
  ctx.GameRules[FamilyCode] = 21;
  // Row: S2 H5 D9 C5 H9 S7 (each card after a "000" slot marker).
  ctx.TableauPiles[0] = pile({0, S(2), 0, H(5), 0, D(9), 0, C(5), 0, H(9), 0, S(7)});
  // The selected diamond 9 and club 5 sit side by side in the row.
  ctx.FoundationPiles[0] = pile({D(9), C(5)});
  EXPECT_TRUE(fnRowSelectionContiguous(ctx));
  // Two places either side: H5 and H9 share a suit.
  EXPECT_TRUE(fnRowNeighboursMatch(ctx));
  ctx.FoundationPiles[0] = pile({H(5), C(5)});
  EXPECT_FALSE(fnRowSelectionContiguous(ctx));  // D9 lies between
  // A single card: the cards two places left and right of it.
  ctx.FoundationPiles[0] = pile({C(5)});
  EXPECT_TRUE(fnRowNeighboursMatch(ctx));  // D9 and H9
  ctx.FoundationPiles[0] = pile({H(9)});
  EXPECT_FALSE(fnRowNeighboursMatch(ctx));  // C5 and S7
  ctx.FoundationPiles[0] = pile({S(2)});
  EXPECT_FALSE(fnRowNeighboursMatch(ctx));  // nothing to the left
  // Family 8 refuses the same neighbours that family 21 accepts.
  ctx.GameRules[FamilyCode] = 8;
  ctx.FoundationPiles[0] = pile({D(9), C(5)});
  EXPECT_FALSE(fnRowNeighboursMatch(ctx));
}

// The top 13 cards of pile 0 as a King-to-Ace run of the given suits
// (index 0 = the King), over one face-down card.
void layRun(GameContext& ctx, std::initializer_list<int> suitOffsets) {
  std::string line = fnCardCodeText(S(9) + 52);
  int rank = 13;
  // Each suit offset plus the falling rank gives a card code. Offset 39 with rank 13 gives 52.
  for (int offset : suitOffsets) line += fnCardCodeText(offset + rank--);
  ctx.TableauPiles[0] = line;
  // Character 19 of a card's CardList entry holds its face flag, and '0' means face down.
  ctx.CardList[static_cast<std::size_t>(S(9) + 52 - 1)][19] = '0';
}

// A King-to-Ace run on pile 0 goes to the first empty foundation (index 0) or gets -1. The outcome
// depends on the foundations' base rule and the tableau build rule.
TEST_F(PlacementFixture, CompletedRunLeavesForTheFirstEmptyTarget) {
  struct {
    const char* what;
    int base;
    int build;
    std::initializer_list<int> suits;
    int expected;
  } cases[] = {
      {"one suit, same-suit target",
       83,
       10,
       {39, 39, 39, 39, 39, 39, 39, 39, 39, 39, 39, 39, 39},
       0},
      {"mixed suits, same-suit target",
       83,
       10,
       {39, 39, 39, 39, 39, 39, 26, 39, 39, 39, 39, 39, 39},
       -1},
      {"one suit on the suit-building pile",
       82,
       0,
       {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13},
       0},
      {"alternating colours", 82, 3, {0, 26, 13, 39, 0, 26, 13, 39, 0, 26, 13, 39, 0}, 0},
      {"broken colours", 82, 3, {0, 26, 13, 13, 0, 26, 13, 39, 0, 26, 13, 39, 0}, -1},
  };
  for (const auto& c : cases) {
    GameContext g = ctx;
    // Every foundation gets the same base rule, so the target search sees eight alike.
    for (int i = 0; i < 8; ++i) g.GameRules[FoundationBase + i] = static_cast<int16_t>(c.base);
    // Build rules 10, 0 and 3 are paired with suit and colour checks: one suit, one suit, and
    // alternating colours.
    g.GameRules[TableauBuildRule] = static_cast<int16_t>(c.build);
    layRun(g, c.suits);
    // Returns a foundation index, or -1 when the run does not qualify.
    EXPECT_EQ(fnCompletedRunTarget(g, 0), c.expected) << c.what;
  }
}

// Starts from a qualifying one-suit run on pile 0 with base 83 on all foundations.
TEST_F(PlacementFixture, CompletedRunNeedsFaceUpCardsAndAFreeTarget) {
  for (int i = 0; i < 8; ++i) ctx.GameRules[FoundationBase + i] = 83;
  layRun(ctx, {39, 39, 39, 39, 39, 39, 39, 39, 39, 39, 39, 39, 39});
  // Earlier runs already cleared go to the next free foundation.
  ctx.FoundationPiles[0] = pile({H(13), H(12)});
  EXPECT_EQ(fnCompletedRunTarget(ctx, 0), 1);
  ctx.CardList[static_cast<std::size_t>(S(7) - 1)][19] = '0';
  EXPECT_EQ(fnCompletedRunTarget(ctx, 0), -1);
  ctx.CardList[static_cast<std::size_t>(S(7) - 1)][19] = '1';
  // With every foundation holding a card, no target is free.
  for (int i = 0; i < 8; ++i) ctx.FoundationPiles[static_cast<std::size_t>(i)] = pile({H(13)});
  EXPECT_EQ(fnCompletedRunTarget(ctx, 0), -1);
  // Pile 26 holds no run, so there is no target.
  EXPECT_EQ(fnCompletedRunTarget(ctx, 26), -1);
}

}  // namespace
}  // namespace pz
