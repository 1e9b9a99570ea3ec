/*
 * Exercises the drop-legality checks: whether a held card or run may land on a foundation, tableau
 * pile or reserve, how pile names are parsed and dispatched, and how the group-move limit caps run
 * size. Each test starts from LegalityFixture's small game and overrides single rule words or pile
 * lines, so only the rule under test changes. The size of the held run is never passed as an
 * argument; the checks read it from ctx.Main.DragImageHeight, which the fixture helpers set.
 * fnMaxMovableRun also records the run's top card in TableState, and the tableau checks read that
 * record.
 */
#include "engine/legality.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/rules.h"
#include "foundation/cards.h"
#include "support/card_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using namespace test::cards;

// A small game: 4 foundations building up in suit from the Ace, 6 tableau
// piles building down in alternating colours, 4 reserves.
struct LegalityFixture : test::BareTable {
  void SetUp() override {
    BareTable::SetUp();
    TGameRules& r = ctx.GameRules;
    r[NumFoundations] = 4;
    r[NumTableaus] = 6;
    r[NumReserves] = 4;
    r[FoundationCapacity] = 13;
    // -1 puts no cap on run size, as the first RunSizeLimits case shows.
    r[GroupMoveLimit] = -1;
    for (int i = 0; i < 4; ++i) {
      r[FoundationBase + i] = 1;
      r[FoundationDirection + i] = 1;
      r[FoundationBuildRule + i] = 0;
    }
    for (int i = 0; i < 6; ++i) {
      // Rule -1 lets an empty pile take a non-King, which TableauRules relies on when a D7 run
      // lands on empty pile 2. Build rule 3 is what accepts H7 on C8 and refuses C7.
      r[TableauEmptyRule + i] = -1;
      r[TableauDirection + i] = 0;
      r[TableauBuildRule + i] = 3;
    }
    // Every test starts out holding a single card.
    holdOne();
  }
  void holdOne() { ctx.Main.DragImageHeight = ctx.CardHeight; }
  // Each card beyond the first adds 18 to the drag height, so holdRun(3) sets CardHeight + 36,
  // which the checks read back as three held cards.
  void holdRun(int cards) { ctx.Main.DragImageHeight = ctx.CardHeight + 18 * (cards - 1); }
  // Card codes start at 1 while CardList is indexed from 0. Character 19 of a card's entry is its
  // face flag, which TableauRules sets back to '1' to turn the card up.
  void faceDown(int card) { ctx.CardList[static_cast<std::size_t>(card - 1)][19] = '0'; }
};

TEST_F(LegalityFixture, DispatchByPileName) {
  // Pile names count from 1, so Fila3 is TableauPiles[2], and its C8 is what the Fila cases build
  // on.
  ctx.TableauPiles[2] = pile({C(8)});
  ctx.StockPiles[1] = pile({H(7), H(1)});
  struct {
    const char* name;
    int card;
    bool expected;
  } cases[] = {
      {"Dest1", H(1), true},   {"Dest01", H(1), true},   {"Dest2", H(2), false},
      {"Fila3", H(7), true},   {"Fila03", H(7), true},   {"Fila3", C(7), false},
      {"Appogg2", H(7), true}, {"Dest", H(1), false},    {"Dest0", H(1), false},
      {"Dest17", H(1), false}, {"Fila27", H(7), false},  {"Appogg9", H(7), false},
      {"Mazzo", H(7), false},  {"Stock02", H(7), false}, {"Dest_Autoplay1", H(1), false},
  };
  // Numbers may carry a leading zero. A name with no number, number 0 or an out-of-range number is
  // refused, as are the stock names and Dest_Autoplay. Dest2 with a Two fails because an empty
  // foundation needs an Ace.
  for (const auto& c : cases)
    EXPECT_EQ(fnCanDropOn(ctx, c.card, c.name), c.expected) << c.name << " " << c.card;
}

TEST_F(LegalityFixture, FoundationRules) {
  // A run of two cards never goes to a foundation.
  ctx.FoundationPiles[0] = pile({H(1)});
  // The 18-pixel step makes this a two-card run, which is refused. Holding one card again lets H2
  // onto H1.
  holdRun(2);
  EXPECT_FALSE(fnCanDropOnFoundation(ctx, 0, H(2)));
  holdOne();
  EXPECT_TRUE(fnCanDropOnFoundation(ctx, 0, H(2)));

  // Capacity; code 20 is exempt but stops at 52 cards.
  ctx.GameRules[FoundationCapacity] = 1;
  EXPECT_FALSE(fnCanDropOnFoundation(ctx, 0, H(2)));
  // Under code 20, D2 goes on H1, so neither the capacity nor the suit stops it.
  ctx.GameRules[FoundationBuildRule] = 20;
  EXPECT_TRUE(fnCanDropOnFoundation(ctx, 0, D(2)));
  std::string full;
  // Builds 52 groups from codes 53 to 65, repeated four times. Only the count matters here: at 52
  // even an Ace is refused.
  for (int k = 0; k < 52; ++k) full += fnCardCodeText(53 + k % 13);
  ctx.FoundationPiles[0] = full;
  EXPECT_FALSE(fnCanDropOnFoundation(ctx, 0, D(1)));

  // Code 10: only a Queen, only onto an empty foundation.
  ctx.GameRules[FoundationBuildRule + 1] = 10;
  EXPECT_TRUE(fnCanDropOnFoundation(ctx, 1, S(12)));
  EXPECT_FALSE(fnCanDropOnFoundation(ctx, 1, S(11)));
  // Once the foundation holds a card, even a Queen is refused.
  ctx.FoundationPiles[1] = pile({H(12)});
  EXPECT_FALSE(fnCanDropOnFoundation(ctx, 1, S(12)));
}

TEST_F(LegalityFixture, DiscardFoundationNeedsAHigherCardOfTheSuit) {
  // Under code 22, S5 is refused while only S3 lies on the tableau. S9 or S1 elsewhere lets it go,
  // so the Ace counts as higher than the Five here.
  ctx.GameRules[FoundationBuildRule + 2] = 22;
  ctx.TableauPiles[0] = pile({S(5)});
  ctx.TableauPiles[1] = pile({H(10), S(3)});
  EXPECT_FALSE(fnCanDropOnFoundation(ctx, 2, S(5)));
  ctx.TableauPiles[3] = pile({S(9)});
  EXPECT_TRUE(fnCanDropOnFoundation(ctx, 2, S(5)));
  ctx.TableauPiles[3] = pile({S(1)});
  EXPECT_TRUE(fnCanDropOnFoundation(ctx, 2, S(5)));
  EXPECT_TRUE(fnCanDropOnFoundation(ctx, 2, D(1)));  // an Ace always
}

TEST_F(LegalityFixture, FamilyCountingDealsGatesTableauCards) {
  // Under family code 23, with a card on the waste, a tableau card is refused after two logged
  // groups and accepted after twenty. With the waste emptied, one group is enough.
  ctx.GameRules[FamilyCode] = 23;
  ctx.TableauPiles[0] = pile({H(1)});
  ctx.StockPiles[1] = pile({S(9)});
  ctx.MoveLog = "001,001,";
  EXPECT_FALSE(fnCanDropOnFoundation(ctx, 0, H(1)));
  ctx.MoveLog.clear();
  for (int k = 0; k < 20; ++k) ctx.MoveLog += "001,";
  EXPECT_TRUE(fnCanDropOnFoundation(ctx, 0, H(1)));
  ctx.MoveLog = "001,";
  ctx.StockPiles[1].clear();
  EXPECT_TRUE(fnCanDropOnFoundation(ctx, 0, H(1)));
}

TEST_F(LegalityFixture, TableauRules) {
  ctx.TableauPiles[0] = pile({S(9), C(8)});
  ctx.TableauPiles[1] = pile({D(7), S(6)});
  // A face-down top card refuses even a fitting card.
  faceDown(C(8));
  EXPECT_FALSE(fnCanDropOnTableau(ctx, 0, H(7)));
  ctx.CardList[static_cast<std::size_t>(C(8) - 1)][19] = '1';
  EXPECT_TRUE(fnCanDropOnTableau(ctx, 0, H(7)));

  // Never back onto the run's own pile.
  ctx.TableState.HeldRunTopCard() = static_cast<int16_t>(C(8));
  EXPECT_FALSE(fnCanDropOnTableau(ctx, 0, H(7)));
  ctx.TableState.HeldRunTopCard() = 0;

  // Code 34: a run only onto an empty pile.
  ctx.GameRules[TableauBuildRule] = 34;
  ctx.GameRules[TableauBuildRule + 2] = 34;
  holdRun(2);
  EXPECT_FALSE(fnCanDropOnTableau(ctx, 0, D(7)));
  EXPECT_TRUE(fnCanDropOnTableau(ctx, 2, D(7)));
  holdOne();
  EXPECT_TRUE(fnCanDropOnTableau(ctx, 0, H(7)));
}

TEST_F(LegalityFixture, RunSequenceRule) {
  ctx.TableauPiles[1] = pile({S(10), H(9), C(8), C(7)});
  ctx.TableauPiles[2] = pile({S(11)});
  holdRun(3);
  // Three cards are held from H9: H9, C8 and C7. Rule 0 leaves their inner order unchecked.
  ctx.GameRules[GroupSequenceRule] = 0;
  EXPECT_FALSE(fnCanDropOnTableau(ctx, 2, H(9)));  // H9 does not go on S11 anyway
  ctx.TableauPiles[2] = pile({C(10)});
  EXPECT_TRUE(fnCanDropOnTableau(ctx, 2, H(9)));
  ctx.GameRules[GroupSequenceRule] = 1;  // C8 on C7 breaks alternating colours
  EXPECT_FALSE(fnRunFollowsPileRule(ctx, H(9), 2));
  EXPECT_FALSE(fnCanDropOnTableau(ctx, 2, H(9)));
  EXPECT_TRUE(fnRunFollowsPileRule(ctx, C(7), 2));  // a single card
  ctx.TableauPiles[1] = pile({S(10), S(9), S(8), S(7)});
  ctx.GameRules[GroupSequenceRule] = 10;  // same suit, whatever the pile's code
  EXPECT_TRUE(fnRunFollowsPileRule(ctx, S(9), 2));
  ctx.TableauPiles[1] = pile({S(10), S(9), H(8), S(7)});
  // H8 inside the run breaks the suit.
  EXPECT_FALSE(fnRunFollowsPileRule(ctx, S(9), 2));
}

TEST_F(LegalityFixture, RunSizeLimits) {
  // Piles 0-3 hold cards; pile 4 and 5 empty unless filled; reserves by case.
  struct {
    // E counts empty tableau piles besides pile 0, and R counts empty reserves. For -5 with R = 2
    // and E = 1, a run onto a card may be 4 long but not 5.
    const char* what;
    int limit;
    int emptyPiles;
    int emptyReserves;
    int run;
    bool targetEmpty;
    bool expected;
  } cases[] = {
      {"unlimited", -1, 0, 0, 9, false, true},
      {"at most 3", 3, 0, 0, 3, false, true},
      {"at most 3, four refused", 3, 0, 0, 4, false, false},
      {"0 moves nothing", 0, 0, 0, 1, false, false},
      {"-5: R+E+1 onto a card", -5, 1, 2, 4, false, true},
      {"-5: one more refused", -5, 1, 2, 5, false, false},
      {"-5: R+E onto an empty pile", -5, 1, 2, 3, true, true},
      {"-5: R+E+1 onto an empty pile refused", -5, 1, 2, 4, true, false},
      {"-5: R+1 without empty piles", -5, 0, 2, 3, false, true},
      {"-5: R+2 without empty piles refused", -5, 0, 2, 4, false, false},
      {"-6: R+E", -6, 2, 1, 3, false, true},
      {"-6: R+E+1 refused", -6, 2, 1, 4, false, false},
      {"-6: R+1 without empty piles", -6, 0, 1, 2, false, true},
      {"other negative: E", -3, 2, 4, 2, false, true},
      {"other negative: E+1 refused", -3, 2, 4, 3, false, false},
      {"other negative: at least one", -3, 0, 0, 1, false, true},
  };
  for (const auto& c : cases) {
    // Each case works on a copy, so its piles and rules never reach the next case.
    GameContext g = ctx;
    g.GameRules[GroupMoveLimit] = static_cast<int16_t>(c.limit);
    // Pile 0 holds the run; piles 1..5 are full unless counted empty.
    std::string run;
    // The run counts down from C13, so a run of 4 is C13, C12, C11, C10, with C10 on top.
    for (int k = 0; k < c.run; ++k) run += fnCardCodeText(C(13 - k));
    g.TableauPiles[0] = run;
    for (int p = 1; p < 6; ++p)
      g.TableauPiles[static_cast<std::size_t>(p)] = p <= 5 - c.emptyPiles ? pile({H(p)}) : "";
    for (int q = 0; q < 4; ++q)
      g.ReservePiles[static_cast<std::size_t>(q)] = q < 4 - c.emptyReserves ? pile({D(q + 1)}) : "";
    // Unused lines beyond the piles in play never count as free.
    g.TableauPiles[20].clear();
    g.ReservePiles[7].clear();
    EXPECT_EQ(fnMaxMovableRun(g, C(13), c.targetEmpty), c.expected) << c.what;
    // Accepted or refused, the call records the run's top card, C(14 - run): C10 for a run of
    // four.
    EXPECT_EQ(g.TableState.HeldRunTopCard(), C(13 - c.run + 1)) << c.what;
  }
}

TEST_F(LegalityFixture, KingLedRunsMoveWhole) {
  // Under -12, a run led by S13 passes and the lone top card D10 passes, but a run taken from H12
  // is refused.
  ctx.GameRules[GroupMoveLimit] = -12;
  ctx.TableauPiles[0] = pile({S(13), H(12), C(11)});
  ctx.TableauPiles[1] = pile({H(12), C(11), D(10)});
  EXPECT_TRUE(fnMaxMovableRun(ctx, S(13), false));
  EXPECT_FALSE(fnMaxMovableRun(ctx, H(12), false));
  EXPECT_TRUE(fnMaxMovableRun(ctx, D(10), false));
  // A card lying on no tableau pile moves alone and is its own run.
  ctx.StockPiles[1] = pile({S(2)});
  EXPECT_TRUE(fnMaxMovableRun(ctx, S(2), false));
  EXPECT_EQ(ctx.TableState.HeldRunTopCard(), S(2));
}

TEST_F(LegalityFixture, EmptyPileRuleHoldsForRunsUnderTheFreeCellLimit) {
  // Piles 1 to 4 are filled and all four reserves are empty, so pile 5 is the only empty pile and
  // the target.
  ctx.GameRules[GroupMoveLimit] = -5;
  ctx.GameRules[TableauEmptyRule + 5] = 13;  // Kings only
  ctx.TableauPiles[0] = pile({S(13), H(12), C(11)});
  for (int p = 1; p < 5; ++p) ctx.TableauPiles[static_cast<std::size_t>(p)] = pile({D(p)});
  // Small enough a run, but the empty pile takes Kings only.
  holdRun(2);
  EXPECT_FALSE(fnCanDropOnTableau(ctx, 5, H(12)));
  holdRun(3);
  EXPECT_TRUE(fnCanDropOnTableau(ctx, 5, S(13)));
  // A King-led run larger than the free places allow.
  ctx.ReservePiles[0] = pile({D(9)});
  ctx.ReservePiles[1] = pile({D(8)});
  ctx.ReservePiles[2] = pile({D(7)});
  EXPECT_FALSE(fnCanDropOnTableau(ctx, 5, S(13)));  // R+E = 2: three refused
  ctx.ReservePiles[2].clear();
  // With reserve 2 free again, R + E rises to 3, room for the three-card run.
  EXPECT_TRUE(fnCanDropOnTableau(ctx, 5, S(13)));
}

TEST_F(LegalityFixture, ReserveRules) {
  struct {
    const char* what;
    int rule;
    const char* name;
    int card;
    int firstReserveCards;
    int targetCards;
    bool run;
    bool expected;
  } cases[] = {
      {"4 never", 4, "Appogg2", S(5), 0, 0, false, false},
      {"8 a King while reserve 1 is short", 8, "Appogg2", S(13), 2, 1, false, true},
      {"8 not a Queen", 8, "Appogg2", S(12), 0, 0, false, false},
      {"8 reserve 1 full", 8, "Appogg2", S(13), 3, 0, false, false},
      {"13 on reserve 3 governed by reserve 1", 13, "Appogg3", S(5), 4, 6, false, true},
      {"13 reserve 1 full", 13, "Appogg3", S(5), 5, 0, false, false},
      {"13 not a run", 13, "Appogg3", S(5), 0, 0, true, false},
      {"9 a face card onto an empty reserve", 9, "Appogg2", S(11), 0, 0, false, true},
      {"9 not a number card", 9, "Appogg2", S(10), 0, 0, false, false},
      {"other: one card onto an empty reserve", 0, "Appogg2", S(3), 0, 0, false, true},
      {"other: not onto a card", 0, "Appogg2", S(3), 0, 1, false, false},
      {"other: not a run", 0, "Appogg2", S(3), 0, 0, true, false},
  };
  for (const auto& c : cases) {
    GameContext g = ctx;
    // The digit after Appogg, less '1', gives the 0-based reserve: Appogg3 gives 2.
    const int target = c.name[6] - '1';
    for (int i = 0; i < 4; ++i) g.GameRules[ReserveRule + i] = static_cast<int16_t>(c.rule);
    std::string first, other;
    // Reserve 0 gets firstReserveCards hearts and the target gets targetCards diamonds. When the
    // target is reserve 0, the hearts stay.
    for (int k = 0; k < c.firstReserveCards; ++k) first += fnCardCodeText(H(k + 1));
    for (int k = 0; k < c.targetCards; ++k) other += fnCardCodeText(D(k + 1));
    g.ReservePiles[0] = first;
    if (target != 0) g.ReservePiles[static_cast<std::size_t>(target)] = other;
    // A run adds one 18-pixel step, so the check sees two cards held.
    g.Main.DragImageHeight = c.run ? g.CardHeight + 18 : g.CardHeight;
    EXPECT_EQ(fnCanDropOn(g, c.card, c.name), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace pz
