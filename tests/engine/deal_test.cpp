/*
 * Tests the deal in three layers. fnGameNumberCardsArray turns a game number into a card order.
 * Helpers place cards on piles and set face flags. fnDealGame lays out a whole table under
 * foundation deal codes, family codes, post-deal arrangements, reserves, a second waste and
 * scoring. Table prepares a context the way the loader does: it sets the rules and backs up the
 * pile rules once, then before every deal it recreates globals and cards, sets the state fields
 * and restores that backup. A rule rewritten by one deal therefore does not carry into the next.
 * everyCardOnce is the shared proof that a deal neither loses nor repeats a card, and golden
 * strings pin orders and pile contents for fixed numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <unistd.h>

#include "engine/deal.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using test::TestContext;

// Cuts text into three-digit codes, so "040004" gives {40, 4}. A tail shorter than three
// characters is dropped, and std::stoi throws on a non-digit chunk.
std::vector<int> codes(std::string_view text) {
  std::vector<int> v;
  for (std::size_t i = 0; i + 3 <= text.size(); i += 3) v.push_back(std::stoi(std::string(text.substr(i, 3))));
  return v;
}

// A false return is only recorded as a test failure; the deal vector is still returned so that
// callers can go on comparing.
std::vector<int> order(std::string_view number, int numCards) {
  std::vector<int> deal;
  EXPECT_TRUE(fnGameNumberCardsArray(number, numCards, deal));
  return deal;
}

// Every code of the table, in pile order.
std::vector<int> cardsOnTable(const GameContext& ctx) {
  std::vector<int> all;
  // Reads every position with fnPileCardAt, so an empty "000" slot left in a pile comes back as 0,
  // which everyCardOnce rejects as below 1.
  auto add = [&](const std::string& l) {
    for (int k = 0; k < fnPileCount(l); ++k) all.push_back(fnPileCardAt(l, k));
  };
  for (const auto& l : ctx.StockPiles) add(l);
  for (const auto& l : ctx.FoundationPiles) add(l);
  for (const auto& l : ctx.TableauPiles) add(l);
  for (const auto& l : ctx.ReservePiles) add(l);
  return all;
}

// Every card 1..numCards lies on the table exactly once, and nothing else.
::testing::AssertionResult everyCardOnce(const GameContext& ctx, const std::string& what) {
  // Packs under 52 cards still use codes from the full 1..52 range; the 32-card golden order, for
  // example, contains 049 and 051. The upper bound is therefore 52 for them, and only range and
  // uniqueness are checked.
  const int n = ctx.GameRules[NumCards];
  std::map<int, int> seen;
  for (int c : cardsOnTable(ctx)) ++seen[c];
  for (auto [c, k] : seen)
    if (c < 1 || c > (n < 52 ? 52 : n) || k != 1)
      return ::testing::AssertionFailure() << what << ": card " << c << " seen " << k << " times";
  // The full-count check applies only from 52 cards up, because a smaller pack may be any n codes
  // out of 52.
  if (n >= 52 && static_cast<int>(seen.size()) != n)
    return ::testing::AssertionFailure() << what << ": " << seen.size() << " cards of " << n;
  return ::testing::AssertionSuccess();
}

// A table set up for a deal: fresh piles and cards, the rules given, the
// backup taken as the loader does.
struct Table {
  TestContext t;
  GameContext& ctx = t.ctx;
  // fnSaveRestorePileRules with false takes the backup of the pile rules that deal() later
  // restores with true.
  explicit Table(const std::function<void(TGameRules&)>& rules) {
    rules(ctx.GameRules);
    fnSaveRestorePileRules(ctx, false);
  }
  // Every call rebuilds globals and the card list, sets scoring mode "01" and the deal number,
  // then restores the backed-up rules. Repeated deals on one Table therefore start from identical
  // rules and fresh cards.
  bool deal(std::string_view number) {
    fnGlobalsCreate(ctx);
    fnFillCardList(ctx);
    fnSetStateField(ctx, ScoringMode, "01");
    fnSetStateField(ctx, DealNumber, std::string(number));
    fnSaveRestorePileRules(ctx, true);
    return fnDealGame(ctx);
  }
  // Writes each card as its code text followed by its face flag. In the Klondike golden deal,
  // "01100521" reads as 011 face down under 052 face up.
  std::string snapshot(const std::string& line) const {
    std::string s;
    for (int k = 0; k < fnPileCount(line); ++k) {
      const int c = fnPileCardAt(line, k);
      s += fnCardCodeText(c) + (c > 0 ? std::string(1, fnCardFaceFlag(ctx, c)) : "0");
    }
    return s;
  }
  int score() const { return strToInt(fnGetStateField(ctx, CurrentScore)); }
};

// Klondike-like rules: 7 piles dealt 1..7 cards (28 in all) plus 24 stock cards face down, which
// together make 52. Face mode 1 turns up only each pile's top card, and an empty pile takes rank
// 13.
void klondike(TGameRules& r) {
  r[NumCards] = 52;
  r[NumFoundations] = 4;
  r[NumTableaus] = 7;
  r[HasStock] = 1;
  r[HasWaste] = 1;
  r[StockFaceDown] = 1;
  r[StockInitialCount] = 24;
  for (int p = 0; p < 7; ++p) {
    r[TableauDealCount + p] = static_cast<int16_t>(p + 1);
    r[TableauFaceMode + p] = 1;
    r[TableauEmptyRule + p] = 13;
  }
  for (int i = 0; i < 4; ++i) {
    r[FoundationBase + i] = 1;
    r[FoundationDirection + i] = 1;
  }
}

// ---- Card order ---------------------------------------------------------------

TEST(DealOrder, FreeSlotProbes) {
  // From the cases: fnFindFreeSlot looks for a 0 entry starting at pos itself, moving in the given
  // direction. If that direction has none, it scans from index 0 upward, and it returns -1 when
  // the array has no 0 at all. A pos outside the array also falls back to the scan from 0.
  struct Case {
    std::vector<int> deal;
    int pos;
    bool forward;
    int slot;
  };
  const Case cases[] = {
      {{1, 0, 2, 0, 3}, 2, true, 3},
      {{1, 0, 2, 0, 3}, 2, false, 1},
      {{0, 1, 2, 3, 4}, 2, true, 0},   // none above: from index 0 upward
      {{1, 2, 3, 4, 0}, 2, false, 4},  // none below: from index 0 upward
      {{1, 2, 0, 3, 4}, 2, true, 2},
      {{1, 2, 3, 4, 5}, 2, true, -1},
      {{1, 0, 3}, 7, true, 1},         // a position outside the array
  };
  for (const auto& c : cases) EXPECT_EQ(fnFindFreeSlot(c.deal, c.pos, c.forward), c.slot);
}

// Orders worked out independently from the algorithm's description; they
// must never change, or every saved game number would deal differently.
TEST(DealOrder, GoldenOrders) {
  struct Case {
    int numCards;
    const char* number;
    const char* order;
  };
  // The 32-card case returns 32 codes, each within 1..52.
  const Case cases[] = {
      {52, "1",
       "040004043039015006016045018035034007049011025024026027046030048010012032021002041003042005"
       "014044017013033009019023052022037038051028008029047031020050036001"},
      {52, "1234567890123",
       "005014028037035006002043003040023034022018020046045015012038001044042017021011052026033049"
       "050009019013039041030051027016031036008048029032047007010024004025"},
      {52, "9999999999999",
       "048007004016026030041051027024001050020049008045034031017005009014035042052028038002012021"
       "018010046036032022006043015025037040029039003013023019011047044033"},
      {52, "3141592653589",
       "045035031027029033008012024049004001019050011051005015003047048010007046016006038036017043"
       "028040022032018002034021044020042037052039025009013026023030041014"},
      {104, "9999999999999",
       "076089098032044049009051060091039041085081029071019053056102063010099026061005033016012095"
       "092078002011072068045086100020050062057052082079027042034064030024087054101073096006046014"
       "037021017103013069093066003088035083074047007058031090038040043080028022075065036097018055"
       "023025008070059015048084104077001004094067"},
      {104, "2718281828459",
       "098050051071007031001052081103093009047029006084033056005027089025036101048091049017045046"
       "055067040008042083063069062035012019015065023099096085004054094079032077095016088100076010"
       "060057080002059024078030053026097102074086070090018075003061021011041104058038043072013020"
       "066073044037068064087014034082039028022092"},
      {32, "1234567890123",
       "040036004025028018038014042049027029031041017002019032015030012051023001005044016003010045"
       "043006"},
  };
  for (const auto& c : cases) EXPECT_EQ(order(c.number, c.numCards), codes(c.order)) << c.number;
}

// Numbers shorter than 13 digits are zero-filled on the left and surrounding blanks are ignored,
// so "1", " 1 " and "0000000000001" all deal alike.
TEST(DealOrder, ShortNumbersAreZeroFilled) {
  EXPECT_EQ(order("1", 52), order("0000000000001", 52));
  EXPECT_EQ(order("42", 104), order("0000000000042", 104));
  EXPECT_EQ(order(" 42 ", 52), order("42", 52));
}

TEST(DealOrder, EveryCardExactlyOnce) {
  for (int numCards : {52, 104, 40, 13}) {
    // The numbers 1, 20, 153, ... (n * 7 + 13) cover every length up to 13 digits for each pack
    // size.
    for (long n = 1; n < 9999999999999L; n = n * 7 + 13) {
      const std::string number = std::to_string(n);
      std::vector<int> deal = order(number, numCards);
      ASSERT_EQ(static_cast<int>(deal.size()), numCards);
      std::map<int, int> seen;
      for (int c : deal) ++seen[c];
      for (auto [c, k] : seen) {
        ASSERT_GE(c, 1) << number << " " << numCards;
        ASSERT_LE(c, numCards < 52 ? 52 : numCards);
        ASSERT_EQ(k, 1) << number << " card " << c;
      }
    }
  }
}

// Second-deck codes come from suits 5-8 of each turn.
TEST(DealOrder, TwoDecksUseTheSecondDeckCodes) {
  std::vector<int> deal = order("5555555555555", 104);
  int second = 0;
  // Counts codes above 52; exactly half of a 104-card order must come from the second deck.
  for (int c : deal) second += c > 52;
  EXPECT_EQ(second, 52);
}

TEST(DealOrder, ImpossibleCardCountsGiveNoOrder) {
  // Counts of 0, below 0, and between or above the valid sizes (53, 103, 105) are rejected. The
  // vector is pre-filled so the test can show that a failure clears it.
  for (int n : {0, -4, 53, 103, 105}) {
    std::vector<int> deal{1, 2};
    EXPECT_FALSE(fnGameNumberCardsArray("1", n, deal)) << n;
    EXPECT_TRUE(deal.empty()) << n;
  }
  // With NumCards 0 the whole deal fails, posts no info message and leaves every pile empty.
  Table table([](TGameRules& r) { r[NumCards] = 0; });
  EXPECT_FALSE(table.deal("0000000000001"));
  // The deal says nothing itself: the new game tells the user.
  EXPECT_TRUE(table.t.ui.infos.empty());
  EXPECT_TRUE(cardsOnTable(table.ctx).empty());
}

// ---- Dealing helpers ------------------------------------------------------------

TEST(DealHelpers, FaceModes) {
  struct Case {
    int mode;
    const char* flags;  // bottom card first
  };
  // Per the cases: a positive mode turns up that many top cards (9 on a 5-card pile turns them
  // all). Mode -1 turns up every other card from the bottom, -2 every other card from the second,
  // and -3 only the bottom card. Modes 0 and -4 leave every card face down.
  const Case cases[] = {
      {1, "00001"}, {3, "00111"}, {9, "11111"}, {-1, "10101"},
      {-2, "01010"}, {-3, "10000"}, {0, "00000"}, {-4, "00000"},
  };
  for (const auto& c : cases) {
    GameContext ctx;
    fnFillCardList(ctx);
    for (int card = 1; card <= 5; ++card) fnSetCardFaceFlag(ctx.CardList, card, "0");
    fnSetPileFaceFlags(ctx, "001002003004005", c.mode, "1");
    std::string flags;
    for (int card = 1; card <= 5; ++card) flags += fnCardFaceFlag(ctx, card);
    EXPECT_EQ(flags, c.flags) << c.mode;
  }
}

TEST(DealHelpers, DealCardsToPile) {
  GameContext ctx;
  fnFillCardList(ctx);
  std::vector<int> deal{5, 13, 40, 26};
  // A count of 1000 plus a rank takes the first card of that rank from the array, here 13. It
  // removes the card, so the array becomes {5, 40, 26}.
  fnDealCardsToPile(ctx, 1013, deal, ctx.TableauPiles, 0);  // the first King
  EXPECT_EQ(ctx.TableauPiles[0], "013");
  // A plain count takes cards from the array's front, here 5 and then 40, since 13 has already
  // gone.
  fnDealCardsToPile(ctx, 2, deal, ctx.TableauPiles, 1);
  EXPECT_EQ(ctx.TableauPiles[1], "005040");
  EXPECT_EQ(fnCardFaceFlag(ctx, 40), '0');
  // 1001 asks for an Ace and the array holds none, so the pile stays empty. Count 5 then finds one
  // card left, takes 26 and stops without error.
  fnDealCardsToPile(ctx, 1001, deal, ctx.TableauPiles, 2);  // no Ace left: nothing
  fnDealCardsToPile(ctx, 5, deal, ctx.TableauPiles, 2);     // runs out quietly
  EXPECT_EQ(ctx.TableauPiles[2], "026");
  EXPECT_TRUE(deal.empty());
}

TEST(DealHelpers, PlaceWithoutRankRepeat) {
  GameContext ctx;
  // An Ace followed by two empty "000" slots. Card 14 has rank 1 and is refused as a repeat; 15
  // has rank 2 and fills the first empty slot.
  ctx.TableauPiles[0] = "001000000";
  EXPECT_FALSE(fnPlaceCardWithoutRankRepeat(ctx, ctx.TableauPiles, 0, 14));  // another Ace
  EXPECT_TRUE(fnPlaceCardWithoutRankRepeat(ctx, ctx.TableauPiles, 0, 15));
  EXPECT_EQ(ctx.TableauPiles[0], "001015000");
  ctx.TableauPiles[1] = "001";
  EXPECT_FALSE(fnPlaceCardWithoutRankRepeat(ctx, ctx.TableauPiles, 1, 3));  // no free slot
}

// ---- The deal ---------------------------------------------------------------------

TEST(DealGame, KlondikeGolden) {
  Table table(klondike);
  ASSERT_TRUE(table.deal("1234567890123"));
  const GameContext& ctx = table.ctx;
  // The deal array's front goes to the stock, then pile by pile.
  EXPECT_EQ(ctx.StockPiles[0], "005014028037035006002043003040023034022018020046045015012038001044042017");
  EXPECT_EQ(ctx.StockPiles[1], "");
  // In the golden order the 24 stock codes are followed by 021 | 011 052 | ..., so pile 0 is 021
  // face up and pile 1 is 011 face down under 052 face up. Pile 6 gets the 22nd to 28th codes
  // after the stock, 032 through 025, with only the top card up.
  EXPECT_EQ(table.snapshot(ctx.TableauPiles[0]), "0211");
  EXPECT_EQ(table.snapshot(ctx.TableauPiles[1]), "01100521");
  EXPECT_EQ(table.snapshot(ctx.TableauPiles[6]), "0320047000700100024000400251");
  EXPECT_EQ(table.snapshot(ctx.StockPiles[0]).substr(0, 8), "00500140");
  EXPECT_TRUE(everyCardOnce(ctx, "klondike"));
  // No card reached a foundation, so the score stays at its -52 start; later tests expect 5 more
  // for each foundation card.
  EXPECT_EQ(table.score(), -52);
}

TEST(DealGame, TableauCountAbove1000DealsThatRankBeforeTheStock) {
  Table table([](TGameRules& r) {
    klondike(r);
    // Pile 3 gets no count but the first King of the deal array, taken before the stock draws its
    // 28 cards.
    r[TableauDealCount + 3] = 1013;
    r[StockInitialCount] = 28;
  });
  ASSERT_TRUE(table.deal("3141592653589"));
  ASSERT_EQ(fnPileCount(table.ctx.TableauPiles[3]), 1);
  EXPECT_EQ(fnCardRank(fnPileTopCard(table.ctx.TableauPiles[3])), 13);
  EXPECT_EQ(fnIsFaceUp(table.ctx, fnPileTopCard(table.ctx.TableauPiles[3])), true);
  // The King left the deal array before the stock took its 28 cards.
  EXPECT_EQ(fnPileCount(table.ctx.StockPiles[0]), 28);
  EXPECT_TRUE(everyCardOnce(table.ctx, "1013"));
}

TEST(DealGame, FoundationCode95PutsKingsThenAcesFirst) {
  Table table([](TGameRules& r) {
    r[NumCards] = 52;
    r[NumFoundations] = 8;
    r[NumTableaus] = 4;
    // Code 95 on all eight foundations puts the Kings (13, 26, 39, 52) on foundations 0-3 and the
    // Aces (1, 14, 27, 40) on 4-7, and sets each base to that rank. The 4 × 11 tableau cards make
    // up the other 44.
    for (int i = 0; i < 8; ++i) r[FoundationDealSpec + i] = 95;
    for (int p = 0; p < 4; ++p) r[TableauDealCount + p] = 11;
  });
  ASSERT_TRUE(table.deal("77"));
  const GameContext& ctx = table.ctx;
  // The Kings and Aces went up first; the automatic foundations then built on
  // them from the tableau.
  int up = 0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fnPileCardAt(ctx.FoundationPiles[static_cast<std::size_t>(i)], 0), (i + 1) * 13);
    EXPECT_EQ(fnPileCardAt(ctx.FoundationPiles[static_cast<std::size_t>(i + 4)], 0), i * 13 + 1);
    EXPECT_EQ(ctx.GameRules[FoundationBase + i], 13);
    EXPECT_EQ(ctx.GameRules[FoundationBase + i + 4], 1);
  }
  for (const auto& f : ctx.FoundationPiles) up += fnPileCount(f);
  for (const auto& l : ctx.TableauPiles) EXPECT_LE(fnPileCount(l), 11);
  EXPECT_TRUE(everyCardOnce(ctx, "95"));
  EXPECT_EQ(table.score(), -52 + 5 * up);
}

// Foundation code 91: the first card plus 13 per foundation, wrapped into
// 1..NumCards; a sum of exactly twice the card count gives a card, not "000".
TEST(DealGame, FoundationCode91NeverDealsCardZero) {
  std::string number;
  // Searches numbers below 100000 for one whose order starts with code 52, the case where the wrap
  // reaches exactly 104.
  for (long n = 1; number.empty() && n < 100000; ++n)
    if (order(std::to_string(n), 52).front() == 52) number = std::to_string(n);
  ASSERT_FALSE(number.empty());
  Table table([](TGameRules& r) {
    r[NumCards] = 52;
    r[NumFoundations] = 4;
    r[StockInitialCount] = 48;
    for (int i = 0; i < 4; ++i) r[FoundationDealSpec + i] = 91;
  });
  ASSERT_TRUE(table.deal(number));
  // 52 + 13, 52 + 26, 52 + 39, 52 + 52 wrap to 13, 26, 39, 52.
  EXPECT_EQ(table.ctx.FoundationPiles[0], "013");
  EXPECT_EQ(table.ctx.FoundationPiles[3], "052");
  EXPECT_EQ(table.ctx.GameRules[FoundationBase + 3], 13);
  EXPECT_TRUE(everyCardOnce(table.ctx, "91"));
}

TEST(DealGame, OtherFoundationCodes) {
  struct Case {
    int dealCode;
    std::function<void(const GameContext&)> check;
  };
  const Case cases[] = {
      {1, [](const GameContext& c) {  // code + 13 per foundation: the four Aces
         // Code 1 on foundation 3 gives 1 + 3 × 13 = 40.
         EXPECT_EQ(c.FoundationPiles[3], "040");
       }},
      {105, [](const GameContext& c) {  // one fixed card; the others find it gone
         EXPECT_EQ(c.FoundationPiles[0], "005");
         EXPECT_EQ(c.FoundationPiles[1], "");
       }},
      {57, [](const GameContext& c) {  // the first Seven of the deal array each
         for (int i = 0; i < 4; ++i) EXPECT_EQ(fnCardRank(fnPileTopCard(c.FoundationPiles[static_cast<std::size_t>(i)])), 7);
       }},
      {21, [](const GameContext& c) {  // four different suits
         std::set<int> suits;
         for (int i = 0; i < 4; ++i) suits.insert(fnCardSuit(fnPileTopCard(c.FoundationPiles[static_cast<std::size_t>(i)])));
         EXPECT_EQ(suits.size(), 4u);
       }},
      {92, [](const GameContext& c) {  // no card, foundation 1's base
         EXPECT_EQ(c.FoundationPiles[1], "");
         EXPECT_EQ(c.GameRules[FoundationBase + 1], 11);
       }},
  };
  // Every case uses the same number. Only foundation 0's base is set to 11, so the code 92 case
  // shows foundation 1 ending with no card and that same base.
  for (const auto& c : cases) {
    Table table([&](TGameRules& r) {
      r[NumCards] = 52;
      r[NumFoundations] = 4;
      r[StockInitialCount] = 52;
      r[FoundationBase] = 11;
      for (int i = 0; i < 4; ++i) r[FoundationDealSpec + i] = static_cast<int16_t>(c.dealCode);
    });
    ASSERT_TRUE(table.deal("987654321")) << c.dealCode;
    c.check(table.ctx);
    EXPECT_TRUE(everyCardOnce(table.ctx, "code " + std::to_string(c.dealCode)));
  }
}

TEST(DealGame, FirstFoundationSetsEveryBaseAndEmptyRule91) {
  Table table([](TGameRules& r) {
    klondike(r);
    r[StockInitialCount] = 23;
    r[FirstFoundationSetsBase] = 1;
    for (int p = 0; p < 7; ++p) r[TableauEmptyRule + p] = 91;
  });
  ASSERT_TRUE(table.deal("1234567890123"));
  const GameContext& ctx = table.ctx;
  const int card = fnPileTopCard(ctx.FoundationPiles[0]);
  const int rank = fnCardRank(card);
  // Card 25 has rank 12 (25 = 13 + 12). All 16 foundation bases become 12, and the empty rule 91
  // becomes the rank below 12.
  EXPECT_EQ(card, 25);  // the card after the stock's 23
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ctx.GameRules[FoundationBase + i], rank);
  for (int p = 0; p < 7; ++p) EXPECT_EQ(ctx.GameRules[TableauEmptyRule + p], fnPrevRank(rank));
  EXPECT_TRUE(everyCardOnce(ctx, "base"));
  // A new deal starts again from the loaded words.
  ASSERT_TRUE(table.deal("9999999999999"));
  EXPECT_EQ(ctx.GameRules[TableauEmptyRule], fnPrevRank(fnCardRank(fnPileTopCard(ctx.FoundationPiles[0]))));
}

TEST(DealGame, AutomaticFoundationsTakeEveryFittingCard) {
  // Runs the same rules dealing row by row (0) and pile by pile (1); the foundations must come out
  // built the same way in both.
  for (int byPile : {0, 1}) {
    Table table([&](TGameRules& r) {
      r[NumCards] = 52;
      r[NumFoundations] = 4;
      r[NumTableaus] = 4;
      r[DealByPile] = static_cast<int16_t>(byPile);
      for (int i = 0; i < 4; ++i) {
        r[FoundationDealSpec + i] = 93;
        r[FoundationBase + i] = 1;
        r[FoundationDirection + i] = 1;
      }
      for (int p = 0; p < 4; ++p) r[TableauDealCount + p] = 13;
    });
    ASSERT_TRUE(table.deal("31415"));
    const GameContext& ctx = table.ctx;
    // Each foundation runs up from an Ace in one suit; all four Aces are up.
    for (int i = 0; i < 4; ++i) {
      const std::string& f = ctx.FoundationPiles[static_cast<std::size_t>(i)];
      ASSERT_FALSE(f.empty());
      for (int k = 0; k < fnPileCount(f); ++k) {
        EXPECT_EQ(fnCardRank(fnPileCardAt(f, k)), k + 1);
        EXPECT_EQ(fnCardSuit(fnPileCardAt(f, k)), fnCardSuit(fnPileCardAt(f, 0)));
      }
    }
    EXPECT_TRUE(everyCardOnce(ctx, "93"));
  }
}

TEST(DealGame, Code96ReplacesTableauAcesFromTheStock) {
  Table table([](TGameRules& r) {
    r[NumCards] = 52;
    r[NumFoundations] = 4;
    r[NumTableaus] = 8;
    r[StockInitialCount] = 20;
    for (int i = 0; i < 4; ++i) {
      r[FoundationDealSpec + i] = 96;
      r[FoundationBase + i] = 1;
      r[FoundationDirection + i] = 1;
    }
    for (int p = 0; p < 8; ++p) r[TableauDealCount + p] = 4;
  });
  ASSERT_TRUE(table.deal("2718281828459"));
  const GameContext& ctx = table.ctx;
  int aces = 0;
  for (const auto& f : ctx.FoundationPiles) aces += fnPileCount(f) > 0;
  for (const auto& l : ctx.TableauPiles)
    for (int k = 0; k < fnPileCount(l); ++k) EXPECT_NE(fnCardRank(fnPileCardAt(l, k)), 1);
  // Each Ace that left a tableau pile was replaced from the stock. The stock therefore holds 20
  // cards minus one for each foundation that ended with a card; 20 stock cards plus 8 × 4 tableau
  // cards make 52.
  EXPECT_EQ(fnPileCount(ctx.StockPiles[0]), 20 - aces);
  EXPECT_TRUE(everyCardOnce(ctx, "96"));
}

// Family 11: the Aces of reserve 1 go to foundations 2, 3, ...; the waste
// gives foundation 1 its Ace and reserve 1 its replacements. No card is lost
// and no second Ace lands on foundation 1.
TEST(DealGame, Family11MovesAcesAndReplacesThem) {
  for (long n = 1; n < 400; n += 7) {
    Table table([](TGameRules& r) {
      r[NumCards] = 52;
      r[NumFoundations] = 8;
      r[NumReserves] = 1;
      r[FamilyCode] = 11;
      r[ReserveDealCount] = 13;
      r[ReserveFaceMode] = 1;
      r[WasteInitialCount] = 20;
      r[StockInitialCount] = 18;
      // Code 105 puts one fixed card on foundation 2. The 18 stock, 20 waste and 13 reserve cards
      // plus that one make 52.
      r[FoundationDealSpec + 1] = 105;  // a card already on foundation 2
    });
    ASSERT_TRUE(table.deal(std::to_string(n)));
    const GameContext& ctx = table.ctx;
    ASSERT_TRUE(everyCardOnce(ctx, "family 11 #" + std::to_string(n)));
    EXPECT_EQ(ctx.FoundationPiles[1], "005") << n;  // kept, not overwritten
    const std::string& f1 = ctx.FoundationPiles[0];
    EXPECT_LE(fnPileCount(f1), 1) << n;
    if (!f1.empty()) {
      EXPECT_EQ(fnCardRank(fnPileTopCard(f1)), 1) << n;
    }
    for (int i = 2; i < 8; ++i) {
      const std::string& f = ctx.FoundationPiles[static_cast<std::size_t>(i)];
      if (!f.empty()) {
        EXPECT_EQ(fnPileCount(f), 1) << n;
        EXPECT_EQ(fnCardRank(fnPileTopCard(f)), 1) << n;
      }
    }
    // One reserve card came from the waste for each Ace that left it.
    int moved = 0;
    for (int i = 2; i < 8; ++i) moved += fnPileCount(ctx.FoundationPiles[static_cast<std::size_t>(i)]);
    // The waste started with 20 cards. What left it, minus the Ace now on foundation 1, is the
    // number of replacements that went to reserve 1.
    const int fromWaste = 20 - fnPileCount(ctx.StockPiles[1]) - fnPileCount(f1);
    EXPECT_EQ(fnPileCount(ctx.ReservePiles[0]), 13 - moved + fromWaste) << n;
    EXPECT_LE(fromWaste, moved) << n;
  }
}

TEST(DealGame, PostDealEditRunsAtTheEnd) {
  Table table([](TGameRules& r) {
    klondike(r);
    r[PostDealEdit] = 1;
  });
  ASSERT_TRUE(table.deal("1234567890123"));
  // Every King of a pile now lies below the pile's other cards.
  for (const auto& l : table.ctx.TableauPiles) {
    bool other = false;
    for (int k = 0; k < fnPileCount(l); ++k) {
      const bool king = fnCardRank(fnPileCardAt(l, k)) == 13;
      EXPECT_FALSE(king && other) << l;
      other = other || !king;
    }
  }
  // In the Klondike golden deal pile 1 is 011 under King 052; the edit sinks the King to the
  // bottom.
  EXPECT_EQ(table.ctx.TableauPiles[1], "052011");  // was 011 052
  EXPECT_TRUE(everyCardOnce(table.ctx, "edit"));
}

TEST(DealGame, Family22PutsTheKingUnderTheStockAndTheQueenOnPile1) {
  Table table([](TGameRules& r) {
    klondike(r);
    r[FamilyCode] = 22;
  });
  ASSERT_TRUE(table.deal("8"));
  const GameContext& ctx = table.ctx;
  // The stock's first three characters are its bottom card, the King 013; pile 0 must end with
  // card 12 on top, face up.
  EXPECT_EQ(ctx.StockPiles[0].substr(0, 3), "013");
  EXPECT_EQ(fnPileTopCard(ctx.TableauPiles[0]), 12);
  EXPECT_TRUE(fnIsFaceUp(ctx, 12));
  EXPECT_TRUE(everyCardOnce(ctx, "22"));
}

// Kings at the bottom of a pile go under the stock; the pile keeps its other
// cards and gets the first stock card that is not a King.
TEST(DealGame, KingsToStockKeepThePilesOtherCards) {
  for (long n = 1; n < 300; n += 11) {
    Table table([](TGameRules& r) {
      r[NumCards] = 52;
      r[NumTableaus] = 13;
      r[StockInitialCount] = 13;
      r[PostDealArrangement] = 1;
      // 13 piles of 3 plus 13 stock cards make 52. After the arrangement each pile still holds 3
      // cards and no pile has a King at the bottom.
      for (int p = 0; p < 13; ++p) r[TableauDealCount + p] = 3;
    });
    ASSERT_TRUE(table.deal(std::to_string(n)));
    const GameContext& ctx = table.ctx;
    ASSERT_TRUE(everyCardOnce(ctx, "kings #" + std::to_string(n)));
    for (int p = 0; p < 13; ++p) {
      const std::string& l = ctx.TableauPiles[static_cast<std::size_t>(p)];
      EXPECT_EQ(fnPileCount(l), 3) << n;
      EXPECT_NE(fnCardRank(fnPileCardAt(l, 0)), 13) << n;
    }
  }
}

TEST(DealGame, RowsStartedByKingsOrQueens) {
  for (int arrangement : {2, 4}) {
    const int rank = arrangement == 2 ? 13 : 12;
    Table table([&](TGameRules& r) {
      r[NumCards] = 52;
      r[NumTableaus] = 3;  // fewer piles than Kings: the last pile takes the rest
      r[PostDealArrangement] = static_cast<int16_t>(arrangement);
    });
    ASSERT_TRUE(table.deal("4444"));
    const GameContext& ctx = table.ctx;
    EXPECT_EQ(fnCardRank(fnPileCardAt(ctx.TableauPiles[0], 0)), rank);
    EXPECT_EQ(fnCardRank(fnPileCardAt(ctx.TableauPiles[1], 0)), rank);
    EXPECT_EQ(fnCardRank(fnPileCardAt(ctx.TableauPiles[2], 0)), rank);
    // Index 3 is past the three tableaus in play, so nothing may be dealt to a fourth pile.
    EXPECT_TRUE(ctx.TableauPiles[3].empty());
    EXPECT_TRUE(fnIsFaceUp(ctx, fnPileTopCard(ctx.TableauPiles[2])));
    EXPECT_TRUE(everyCardOnce(ctx, "rows"));
  }
}

TEST(DealGame, RefillAvoidsRepeatedRanksAndLeavesNoHoles) {
  for (long n = 1; n < 200; n += 13) {
    Table table([](TGameRules& r) {
      r[NumCards] = 52;
      r[NumTableaus] = 4;
      r[PostDealArrangement] = 3;
      for (int p = 0; p < 4; ++p) r[TableauDealCount + p] = 13;
    });
    ASSERT_TRUE(table.deal(std::to_string(n)));
    const GameContext& ctx = table.ctx;
    ASSERT_TRUE(everyCardOnce(ctx, "refill #" + std::to_string(n)));
    for (int p = 0; p < 4; ++p) {
      const std::string& l = ctx.TableauPiles[static_cast<std::size_t>(p)];
      EXPECT_EQ(fnPileCount(l), 13);
      // No "000" hole remains after the refill, and every pile is back to 13 cards.
      EXPECT_EQ(fnPileFindCard(l, 0), -1);
    }
    // The first pile can always be filled without a repeat.
    EXPECT_TRUE(fnNoDuplicateRanks(ctx.TableauPiles[0]));
  }
}

TEST(DealGame, SecondWasteAndReserves) {
  Table table([](TGameRules& r) {
    r[NumCards] = 52;
    r[NumReserves] = 2;
    r[SecondWasteStartCard] = 113;  // the King of hearts
    r[SecondWasteInitialCount] = 2;
    r[ReserveDealCount] = 4;
    r[ReserveFaceMode] = -3;
    r[ReserveDealCount + 1] = 1;
    r[ReserveFaceMode + 1] = 1;
    r[StockInitialCount] = 44;
  });
  ASSERT_TRUE(table.deal("5"));
  const GameContext& ctx = table.ctx;
  EXPECT_EQ(ctx.StockPiles[2].substr(0, 3), "013");
  // The second waste holds its start card plus SecondWasteInitialCount, so 3 cards. With 44 stock
  // and 4 + 1 reserve cards that accounts for all 52.
  EXPECT_EQ(fnPileCount(ctx.StockPiles[2]), 3);
  // Reserve 0 uses mode -3, so its bottom card's flag (character 3) is up and the next card's
  // (character 7) is down.
  EXPECT_EQ(table.snapshot(ctx.ReservePiles[0]).substr(3, 1), "1");
  EXPECT_EQ(table.snapshot(ctx.ReservePiles[0]).substr(7, 1), "0");
  EXPECT_TRUE(fnIsFaceUp(ctx, fnPileTopCard(ctx.ReservePiles[1])));
  EXPECT_TRUE(everyCardOnce(ctx, "second waste"));
  EXPECT_EQ(table.score(), -52 + 5 * 3);
}

// The score factor counts in full: a ScoreBase above 255 is not cut to its
// low byte (the later recount uses the full word as well).
TEST(DealGame, ScoreBaseCountsInFull) {
  for (int base : {0, 3, 300, -1}) {
    Table table([&](TGameRules& r) {
      klondike(r);
      r[ScoreBase] = static_cast<int16_t>(base);
      r[FirstCardToFoundation] = 1;
      r[StockInitialCount] = 23;
    });
    ASSERT_TRUE(table.deal("1"));
    // One card reaches the foundation, so the score is -52 + 5 + 5 × base. For base 300 that is
    // 1453, and for base -1 it is -52.
    EXPECT_EQ(table.score(), -52 + 5 + 5 * base) << base;
  }
}

// Every game of the fixture catalogue, many numbers: every card once.
TEST(DealGame, EveryFixtureGameDealsEveryCardOnce) {
  TestContext t;
  test::writeSmallGamesDat(t.dir.path());
  const auto table = fnLoadGameValueTable(t.ctx);
  for (int game : {0, 1, 2, 3}) {
    GameContext& ctx = t.ctx;
    ctx.GameRules.clear();
    fnLoadGameRulesFrom(ctx.GameRules, *table, game);
    fnSaveRestorePileRules(ctx, false);
    // The numbers run 1, 4, 13, 40, ... (n * 3 + 1), up to 13 digits.
    for (long n = 1; n < 9999999999999L; n = n * 3 + 1) {
      fnGlobalsCreate(ctx);
      fnFillCardList(ctx);
      fnSetStateField(ctx, DealNumber, zeroPad(n, 13));
      fnSaveRestorePileRules(ctx, true);
      ASSERT_TRUE(fnDealGame(ctx));
      // A game that deals nothing to the stock or to the first tableau pile is only required to
      // deal successfully.
      if (ctx.GameRules[StockInitialCount] + ctx.GameRules[TableauDealCount] == 0) continue;
      ASSERT_TRUE(everyCardOnce(ctx, "game " + std::to_string(game) + " #" + std::to_string(n)));
    }
  }
}

// The program's own catalogue, which the build makes before these tests.
TEST(DealGame, EveryCatalogueGameDealsEveryCardOnce) {
  // PZ_PROGRAM_DIR is supplied by the build; the test fails at once if GAMES.DAT is not there.
  const std::filesystem::path programDir(PZ_PROGRAM_DIR);
  ASSERT_TRUE(std::filesystem::exists(programDir / "GAMES.DAT")) << programDir;
  GameContext ctx{Paths(programDir)};
  ASSERT_TRUE(fnLoadGameCatalogue(ctx));
  const auto table = fnLoadGameValueTable(ctx);
  const std::vector<std::string> catalogue = ctx.GameCatalogue;
  for (const auto& entry : catalogue) {
    const int game = fnCatalogueEntryId(entry);
    ctx.GameRules.clear();
    fnLoadGameRulesFrom(ctx.GameRules, *table, game);
    fnSaveRestorePileRules(ctx, false);
    // Every catalogue game is dealt with the numbers 1, 8, 43, ... (n * 5 + 3), each with fresh
    // cards and restored rules.
    for (long n = 1; n < 9999999999999L; n = n * 5 + 3) {
      fnGlobalsCreate(ctx);
      fnFillCardList(ctx);
      fnSetStateField(ctx, DealNumber, zeroPad(n, 13));
      fnSaveRestorePileRules(ctx, true);
      ASSERT_TRUE(fnDealGame(ctx)) << entry;
      ASSERT_TRUE(everyCardOnce(ctx, entry + " #" + std::to_string(n)));
    }
  }
}

}  // namespace
}  // namespace pz
