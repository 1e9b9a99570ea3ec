/*
 * Builds a card order from a deal number and lays it out on the table as the rules words ask. The
 * deal number's 13 digits choose, one turn at a time, a rank from a shrinking pool, a suit order
 * from SuitOrderTable and the position steps from IncrementTable, which fill a zero-initialised
 * array of card codes. fnDealGame then takes cards from that vector: cards picked by kind or rank
 * are removed wherever they are, and the rest come off the front. Foundations, the second waste's
 * start card, rank-picked tableau piles, stock, waste, tableau, second waste and reserves are
 * filled in that order, followed by the face flags, foundation moves and rearrangements. Pile
 * lines are strings of three-character card codes, where a code of zero marks an empty slot.
 */
#include "engine/deal.h"

#include <algorithm>

#include "engine/engine_ports.h"
#include "engine/piles.h"
#include "engine/placement.h"
#include "engine/rules.h"
#include "engine/score.h"
#include "engine/tableau_fill.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "foundation/text.h"

namespace pz {

// Row suitRowNumber(D, k) % 13 gives, for each copy j of the turn's rank, the suit in column j -
// 1. Columns 5..8 are read only for a 104-card deal.
const std::array<std::array<int, 8>, 13> SuitOrderTable{{
    {4, 2, 3, 1, 4, 2, 1, 3},
    {1, 3, 2, 4, 4, 3, 2, 1},
    {2, 4, 3, 1, 3, 4, 1, 2},
    {3, 4, 2, 1, 2, 3, 1, 4},
    {4, 2, 3, 1, 1, 3, 4, 2},
    {1, 4, 2, 3, 4, 1, 2, 3},
    {2, 1, 3, 4, 3, 1, 2, 4},
    {3, 2, 1, 4, 2, 4, 1, 3},
    {4, 3, 1, 2, 1, 2, 3, 4},
    {2, 1, 4, 3, 4, 2, 1, 3},
    {3, 1, 4, 2, 1, 2, 4, 3},
    {3, 2, 4, 1, 1, 4, 3, 2},
    {2, 3, 4, 1, 4, 1, 3, 2},
}};

// Row d, the turn's digit (0..9), gives the step added to the position S before copy j is placed,
// in column j - 1.
const std::array<std::array<int, 8>, 10> IncrementTable{{
    {25, 18, 13, 22, 21, 20, 15, 15},
    {20, 19, 12, 13, 18, 18, 23, 17},
    {30, 21, 19, 19, 13, 22, 20, 18},
    {51, 16, 14, 18, 21, 21, 17, 19},
    {18, 19, 19, 23, 13, 16, 15, 20},
    {17, 21, 14, 19, 19, 16, 18, 17},
    {48, 16, 13, 14, 19, 20, 20, 16},
    {11, 21, 21, 23, 17, 18, 22, 20},
    {22, 16, 13, 13, 19, 17, 22, 13},
    {24, 13, 20, 21, 21, 14, 15, 22},
}};

namespace {

constexpr int kKing = 13;
constexpr int kQueen = 12;

// ---- Small helpers over the deal array and the piles ------------------------

// Removes the first occurrence of the card; true when it was there.
bool takeFromDeal(std::vector<int>& deal, int card) {
  auto it = std::find(deal.begin(), deal.end(), card);
  if (it == deal.end()) return false;
  deal.erase(it);
  return true;
}

// First card of the deal array with the given rank, or 0.
int firstOfRank(const std::vector<int>& deal, int rank) {
  for (int c : deal)
    if (c > 0 && fnCardRank(c) == rank) return c;
  return 0;
}

bool lineHolds(const std::string& line, int card) { return fnPileFindCard(line, card) >= 0; }

// True when the card lies on any pile line (used to keep a card from being
// dealt twice).
bool onTable(const GameContext& ctx, int card) {
  for (const auto& l : ctx.StockPiles)
    if (lineHolds(l, card)) return true;
  for (const auto& l : ctx.FoundationPiles)
    if (lineHolds(l, card)) return true;
  for (const auto& l : ctx.TableauPiles)
    if (lineHolds(l, card)) return true;
  for (const auto& l : ctx.ReservePiles)
    if (lineHolds(l, card)) return true;
  return false;
}

std::string& stock(GameContext& ctx) { return ctx.StockPiles[0]; }
std::string& waste(GameContext& ctx) { return ctx.StockPiles[1]; }


// Digit i (1-based) of the 13-digit number.
struct Digits {
  // d[0] stays zero so that at(i) can use the 1-based digit positions directly.
  std::array<int, 14> d{};  // d[1..13]
  int at(int i) const { return d[static_cast<std::size_t>(i)]; }
  // The number formed by digits from..to (1-based, inclusive).
  long number(int from, int to) const {
    long v = 0;
    // With digits 1, 2, 3 at positions 3..5, number(3, 5) gives 123.
    for (int i = from; i <= to; ++i) v = v * 10 + at(i);
    return v;
  }
};

Digits digitsOf(std::string_view dealNumber) {
  std::string s = trim(dealNumber);
  // "42" becomes "0000000000042". A longer text keeps only its last 13 characters, and any
  // character that is not a digit counts as 0.
  std::string padded = std::string(13, '0') + s;
  padded = padded.substr(padded.size() - 13);
  Digits D;
  for (int i = 1; i <= 13; ++i) {
    const char c = padded[static_cast<std::size_t>(i - 1)];
    D.d[static_cast<std::size_t>(i)] = (c >= '0' && c <= '9') ? c - '0' : 0;
  }
  return D;
}

// The 9-digit number that picks the suit row of turn k.
long suitRowNumber(const Digits& D, int k) {
  // For turns 1..10 the four digits k..k+3 are left out, so turn 1 reads digits 5..13. Turns
  // 11..13 read a sliding run of nine digits.
  if (k <= 10) {
    long v = 0;
    for (int i = 1; i <= 13; ++i)
      if (i < k || i > k + 3) v = v * 10 + D.at(i);
    return v;
  }
  if (k == 11) return D.number(3, 11);
  if (k == 12) return D.number(4, 12);
  return D.number(5, 13);
}

}  // namespace

// ---- Card order --------------------------------------------------------------

int fnFindFreeSlot(const std::vector<int>& deal, int position, bool forward) {
  // The search runs from position in the given direction, then falls back to the first zero from
  // the start. For example, with [5,0,7,0] and position 2 it finds 1 going backward and 3 going
  // forward, and it gives -1 when no slot is free.
  const int n = static_cast<int>(deal.size());
  if (position >= 0 && position < n) {
    if (forward) {
      for (int i = position; i < n; ++i)
        if (deal[static_cast<std::size_t>(i)] == 0) return i;
    } else {
      for (int i = position; i >= 0; --i)
        if (deal[static_cast<std::size_t>(i)] == 0) return i;
    }
  }
  for (int i = 0; i < n; ++i)
    if (deal[static_cast<std::size_t>(i)] == 0) return i;
  return -1;
}

bool fnGameNumberCardsArray(std::string_view dealNumber, int numCards, std::vector<int>& deal) {
  deal.clear();
  int suitsPerRank = 0;
  // Only counts 1..52 (one copy of each suit per rank) and 104 (eight copies) can be built; any
  // other count returns false with an empty array.
  if (numCards >= 1 && numCards <= 52)
    suitsPerRank = 4;
  else if (numCards == 104)
    suitsPerRank = 8;
  else
    return false;
  deal.assign(static_cast<std::size_t>(numCards), 0);

  const Digits D = digitsOf(dealNumber);
  // S is where the next copy lands. For "1234567890123", digits 2, 6 and 12 give 262.
  int S = D.at(2) * 100 + D.at(6) * 10 + D.at(12);
  // Three digit positions, six apart, move one step per turn and wrap from 13 back to 1. The three
  // digits they point at choose the rank.
  int p1 = 1, p2 = 7, p3 = 13;
  std::vector<int> rankPool;
  for (int r = 1; r <= 13; ++r) rankPool.push_back(r);

  auto advance = [](int p) { return p == 13 ? 1 : p + 1; };

  for (int k = 1; k <= 13; ++k) {
    const int d = D.at(k);
    // Digit 0 makes collisions search forward and sends an index past the pool to the last entry;
    // any other digit searches backward and uses entry 0.
    const bool dealForward = d == 0;
    const auto& suits = SuitOrderTable[static_cast<std::size_t>(suitRowNumber(D, k) % 13)];
    // For "1234567890123", turn 1 reads digits 1, 7 and 3: 173 % 13 = 4, so rank 5 is taken from
    // the full pool.
    int q = (D.at(p1) * 100 + D.at(p2) * 10 + D.at(p3)) % 13;
    const int poolCount = static_cast<int>(rankPool.size());
    if (q > poolCount - 1) q = dealForward ? poolCount - 1 : 0;
    const int rank = rankPool[static_cast<std::size_t>(q)];
    rankPool.erase(rankPool.begin() + q);
    p1 = advance(p1);
    p2 = advance(p2);
    p3 = advance(p3);
    // In the same example, turn 1 has digit 1: S = 262 - 1 = 261, plus step 20 gives 281, which
    // wraps to 281 % 52 = 21 for the first copy.
    S -= d;
    const auto& inc = IncrementTable[static_cast<std::size_t>(d)];
    for (int j = 1; j <= suitsPerRank; ++j) {
      S += inc[static_cast<std::size_t>(j - 1)];
      const int suit = suits[static_cast<std::size_t>(j - 1)];
      if (S >= numCards)
        S %= numCards;
      else if (S < 0)
        S = 0;
      // Each suit takes a block of 13 codes, and copies 5..8 lie 52 higher. Suit 2 at rank 5 gives
      // 18, or 70 for copy 6.
      const int card = (suit - 1) * 13 + rank + (j > 4 ? 52 : 0);
      if (deal[static_cast<std::size_t>(S)] == 0) {
        deal[static_cast<std::size_t>(S)] = card;
      } else {
        // After a collision, S moves to the slot actually used, so the next step counts from
        // there. When no slot is free the copy is dropped and a negative S is reset to 0 on the
        // next copy.
        S = fnFindFreeSlot(deal, S, dealForward);
        if (S >= 0) deal[static_cast<std::size_t>(S)] = card;
      }
    }
  }
  return true;
}

bool fnGameNumberCardsArray(GameContext& ctx, std::vector<int>& deal) {
  return fnGameNumberCardsArray(fnGetStateField(ctx, DealNumber), ctx.GameRules[NumCards], deal);
}

std::string fnDealArrayText(const std::vector<int>& deal) {
  std::string s;
  s.reserve(deal.size() * 3);
  for (int c : deal) s += fnCardCodeText(c);
  return s;
}

// ---- Dealing and face flags --------------------------------------------------

void fnDealCardsToPile(GameContext& ctx, int count, std::vector<int>& deal,
                       std::span<std::string> list, int index) {
  // A count above 1000 asks for one card of rank count - 1000, for example 1013 for the first
  // rank-13 card left. When none is left nothing is dealt.
  if (count > 1000) {
    const int card = firstOfRank(deal, count - 1000);
    if (card == 0) return;
    takeFromDeal(deal, card);
    fnPileAppendCard(ctx, list, index, card, "0");
    return;
  }
  // Cards are all appended with flag "0"; the callers set the faces afterwards. An exhausted array
  // ends the pile short.
  for (int n = 0; n < count && !deal.empty(); ++n) {
    const int card = deal.front();
    deal.erase(deal.begin());
    fnPileAppendCard(ctx, list, index, card, "0");
  }
}

// With a positive mode m, only the top m cards get the flag: 5 cards with mode 2 set positions 4
// and 5. Modes -1, -2 and -3 write their own alternating or bottom-only flags and ignore the flag
// argument. Mode 0 changes nothing.
void fnSetPileFaceFlags(GameContext& ctx, std::string_view line, int mode, std::string_view flag) {
  const int n = fnPileCount(line);
  for (int k = 0; k < n; ++k) {
    const int card = fnPileCardAt(line, k);
    if (card <= 0) continue;
    const int pos = k + 1;  // 1-based from the bottom
    if (mode >= 1) {
      if (pos > n - mode) fnSetCardFaceFlag(ctx.CardList, card, flag);
    } else if (mode == -1) {
      fnSetCardFaceFlag(ctx.CardList, card, pos % 2 == 1 ? "1" : "0");
    } else if (mode == -2) {
      fnSetCardFaceFlag(ctx.CardList, card, pos % 2 == 1 ? "0" : "1");
    } else if (mode == -3) {
      fnSetCardFaceFlag(ctx.CardList, card, pos == 1 ? "1" : "0");
    }
  }
}

// ---- Foundations at the deal -------------------------------------------------

bool fnDealCardToFoundation(GameContext& ctx, int card, int index) {
  const TGameRules& r = ctx.GameRules;
  const int nf = numFoundations(r);
  // A negative index tries every foundation in order and uses the first that accepts the card. An
  // index at or beyond the foundation count fails.
  int from = 0, to = nf - 1;
  if (index >= 0) {
    if (index >= nf) return false;
    from = to = index;
  }
  for (int i = from; i <= to; ++i) {
    const int top = fnPileTopCard(ctx.FoundationPiles[static_cast<std::size_t>(i)]);
    if (!fnCardFits(ctx, top, card, foundationBase(r, i), r[FoundationBase],
                    ruleOf(r, FoundationDirection, i), foundationBuildRule(r, i), true, false, i,
                    false))
      continue;
    // The card is first taken from wherever it lies, so it never sits on two piles.
    fnRemoveCard(ctx, card);
    fnPileAppendCard(ctx, ctx.FoundationPiles, i, card, "1");
    fnAddScore(ctx, 1, false);
    return true;
  }
  return false;
}

bool fnDealCardToFoundationGroup(GameContext& ctx, int card, int k) {
  // Tableau piles 0..3 feed foundations 0..3, piles 6..9 feed 4..7, and any other pile tries 0..7.
  // The range is cut to the foundations in play: pile 7 with 6 foundations tries 4..5.
  int from = 0, to = 7;
  if (k >= 0 && k <= 3) {
    to = 3;
  } else if (k >= 6 && k <= 9) {
    from = 4;
  }
  to = std::min(to, numFoundations(ctx.GameRules) - 1);
  for (int i = from; i <= to; ++i)
    if (fnDealCardToFoundation(ctx, card, i)) return true;
  return false;
}

void fnDealAutoFoundations(GameContext& ctx) {
  const int dealCode = ctx.GameRules[FoundationDealSpec];
  const int nt = numTableaus(ctx.GameRules);
  // Tries the card at (pile, row) until no card there moves any more.
  auto tryPlace = [&](int pile, int row) {
    // When a card leaves, the card above it drops into the same row, so the same slot is tried
    // again until it holds nothing or its card stays.
    for (;;) {
      const int card = fnPileCardAt(ctx.TableauPiles[static_cast<std::size_t>(pile)], row);
      if (card <= 0) return;
      bool moved = false;
      // Code 94 pairs tableau pile p with foundation p, 93 allows any foundation, and 95 allows
      // the pile's group of foundations.
      if (dealCode == 94)
        moved = fnDealCardToFoundation(ctx, card, pile);
      else if (dealCode == 93)
        moved = fnDealCardToFoundation(ctx, card, -1);
      else if (dealCode == 95)
        moved = fnDealCardToFoundationGroup(ctx, card, pile);
      if (!moved) return;
    }
  };
  // A nonzero DealByPile works through each pile from bottom to top in turn; otherwise rows are
  // taken across all piles, lowest row first.
  if (ctx.GameRules[DealByPile] != 0) {
    for (int p = 0; p < nt; ++p)
      for (int row = 0; row < fnPileCount(ctx.TableauPiles[static_cast<std::size_t>(p)]); ++row)
        tryPlace(p, row);
  } else {
    for (int row = 0; row < fnLongestPileLength(ctx); ++row)
      for (int p = 0; p < nt; ++p) tryPlace(p, row);
  }
}

// ---- Post-deal arrangements -------------------------------------------------

void fnMoveKingsToStock(GameContext& ctx, std::span<std::string> list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string& line = list[i];
    // Each pass takes one King off the bottom and adds a card that is not a
    // King, so a pile that held several Kings is settled in as many passes.
    for (int bottom = fnPileCardAt(line, 0); bottom > 0 && fnCardRank(bottom) == kKing;
         bottom = fnPileCardAt(line, 0)) {
      // The bottom card's three characters are cut off and put at the front of the stock line.
      line.erase(0, 3);
      stock(ctx).insert(0, fnCardCodeText(bottom));
      fnSetCardFaceFlag(ctx.CardList, fnPileTopCard(stock(ctx)), "0");
      const int n = fnPileCount(stock(ctx));
      // The first card in the stock, from the bottom, that is not rank 13 goes face up onto the
      // pile. When the stock holds none, the pile just loses its bottom card.
      for (int k = 0; k < n; ++k) {
        const int c = fnPileCardAt(stock(ctx), k);
        if (c <= 0 || fnCardRank(c) == kKing) continue;
        stock(ctx).erase(static_cast<std::size_t>(k) * 3, 3);
        fnPileAppendCard(ctx, list, static_cast<int>(i), c, "1");
        break;
      }
    }
  }
}

bool fnPlaceCardWithoutRankRepeat(GameContext& ctx, std::span<std::string> list, int index,
                                  int card) {
  if (index < 0 || index >= static_cast<int>(list.size())) return false;
  std::string& line = list[static_cast<std::size_t>(index)];
  const int rank = fnCardRank(card);
  int slot = -1;
  const int n = fnPileCount(line);
  for (int k = 0; k < n; ++k) {
    const int c = fnPileCardAt(line, k);
    // The card goes into the first empty slot, and only when no card of the same rank is on the
    // line. A line without a free slot also refuses it.
    if (c == 0) {
      if (slot < 0) slot = k;
    } else if (c > 0 && fnCardRank(c) == rank) {
      return false;
    }
  }
  if (slot < 0) return false;
  (void)ctx;
  line.replace(static_cast<std::size_t>(slot) * 3, 3, fnCardCodeText(card));
  return true;
}

namespace {

// Arrangement 2 (Kings) or 4 (Queens): the remaining deal array, face up,
// each King (Queen) starting the next tableau pile.
void dealRowsByRank(GameContext& ctx, std::vector<int>& deal, int rank) {
  // last is the highest pile index and never below 0, so at least one pile is used.
  const int last = std::max(1, numTableaus(ctx.GameRules)) - 1;
  int pile = 0;
  if (int first = firstOfRank(deal, rank)) {
    takeFromDeal(deal, first);
    fnPileAppendCard(ctx, ctx.TableauPiles, pile, first, "1");
  }
  while (!deal.empty()) {
    const int card = deal.front();
    deal.erase(deal.begin());
    // Each further card of that rank opens the next pile until the last pile is reached; from then
    // on everything stays there.
    if (fnCardRank(card) == rank && pile < last) ++pile;
    fnPileAppendCard(ctx, ctx.TableauPiles, pile, card, "1");
  }
  fnDealAutoFoundations(ctx);
}

// Arrangement 3: every pile keeps its length, refilled so that no rank repeats
// within a pile where the pooled cards allow it.
void refillWithoutRankRepeat(GameContext& ctx) {
  std::vector<int> pool;
  std::array<int, MaxTableaus> lengths{};
  for (int p = 0; p < MaxTableaus; ++p) {
    std::string& line = ctx.TableauPiles[static_cast<std::size_t>(p)];
    const int n = fnPileCount(line);
    for (int k = 0; k < n; ++k) {
      const int c = fnPileCardAt(line, k);
      if (c > 0) pool.push_back(c);
    }
    lengths[static_cast<std::size_t>(p)] = n;
    // The pile keeps its length as a row of empty slots, which the second loop fills in order.
    line.assign(static_cast<std::size_t>(n) * 3, '0');
  }
  for (int p = 0; p < MaxTableaus; ++p) {
    for (int slot = 0; slot < lengths[static_cast<std::size_t>(p)] && !pool.empty(); ++slot) {
      auto it = std::find_if(pool.begin(), pool.end(), [&](int c) {
        return fnPlaceCardWithoutRankRepeat(ctx, ctx.TableauPiles, p, c);
      });
      if (it == pool.end()) {
        // No pooled card avoids a repeat: the slot takes the first one anyway.
        std::string& line = ctx.TableauPiles[static_cast<std::size_t>(p)];
        // Slots fill in order, so slot is the first empty one, the same slot
        // fnPlaceCardWithoutRankRepeat would have used.
        line.replace(static_cast<std::size_t>(slot) * 3, 3, fnCardCodeText(pool.front()));
        it = pool.begin();
      }
      pool.erase(it);
    }
  }
  // Slots of piles that were "000" holes before stay out of the line.
  for (auto& line : ctx.TableauPiles) {
    std::string kept;
    // Slots left empty because the pool ran out are removed from the line here.
    for (int k = 0; k < fnPileCount(line); ++k)
      if (fnPileCardAt(line, k) != 0) kept += line.substr(static_cast<std::size_t>(k) * 3, 3);
    line = kept;
  }
}

// The card a foundation deal code asks for, or 0.
int foundationDealCard(GameContext& ctx, const std::vector<int>& deal, int dealCode, int i) {
  const FoundationDeal rule = fnFoundationDeal(dealCode, i);
  // A fixed card is returned as it is; only a picked card is worked out from the deal array below.
  if (rule.kind == FoundationDealKind::FixedCard) return rule.card;
  if (rule.kind != FoundationDealKind::PickedCard) return 0;
  const int numCards = ctx.GameRules[NumCards];
  switch (dealCode) {
    case 91: {
      if (deal.empty() || numCards <= 0) return 0;
      // Code 91 moves the front card 13 codes per foundation and wraps inside 1..numCards. With 52
      // cards and front 5, foundation index 1 gets 31; with front 45 it gets 71, which wraps to
      // 19.
      int card = deal.front() + (i + 1) * 13;
      if (card > numCards) card = (card - 1) % numCards + 1;
      return card;
    }
    case 20:
      return deal.empty() ? 0 : deal.front();
    case 21:
      // Code 21 takes the first card whose suit is not at the bottom of any earlier foundation.
      for (int c : deal) {
        if (c <= 0) continue;
        bool differs = true;
        for (int f = 0; f < i && differs; ++f) {
          const int b = fnPileCardAt(ctx.FoundationPiles[static_cast<std::size_t>(f)], 0);
          if (b > 0 && fnCardSuit(b) == fnCardSuit(c)) differs = false;
        }
        if (differs) return c;
      }
      return 0;
    default:
      // For example, 51 picks the first card of rank 1 and 63 the first of rank 13.
      return firstOfRank(deal, dealCode - 50);  // 51..63
  }
}

// A chosen card is dealt unless it is already on the table.
bool dealable(const GameContext& ctx, const std::vector<int>& deal, int card) {
  if (card < 1 || card > CardCount) return false;
  // A card counts as free when it is still in the deal array or lies on no pile.
  return std::find(deal.begin(), deal.end(), card) != deal.end() || !onTable(ctx, card);
}

// One card from the front of the deal array to foundation 1, face up.
int firstCardToFoundation1(GameContext& ctx, std::vector<int>& deal) {
  if (deal.empty()) return 0;
  const int card = deal.front();
  deal.erase(deal.begin());
  fnPileAppendCard(ctx, ctx.FoundationPiles, 0, card, "1");
  fnAddScore(ctx, 1, false);
  return card;
}

// Family 11: the Aces of reserve 1 go to foundations 2, 3, ...; then the waste
// gives an Ace to foundation 1 and replacements for the Aces to reserve 1.
void reserveAcesToFoundations(GameContext& ctx) {
  const int nf = numFoundations(ctx.GameRules);
  std::string& reserve = ctx.ReservePiles[0];
  int owed = 0;
  int nextFoundation = 1;
  for (int k = 0; k < fnPileCount(reserve);) {
    const int c = fnPileCardAt(reserve, k);
    if (c <= 0 || fnCardRank(c) != 1) {
      ++k;
      continue;
    }
    // The Ace goes to the next empty foundation from foundation 2 on.
    while (nextFoundation < nf &&
           !ctx.FoundationPiles[static_cast<std::size_t>(nextFoundation)].empty())
      ++nextFoundation;
    // With no empty foundation left, the remaining Aces stay on the reserve.
    if (nextFoundation >= nf) break;
    reserve.erase(static_cast<std::size_t>(k) * 3, 3);
    fnPileAppendCard(ctx, ctx.FoundationPiles, nextFoundation, c, "1");
    ++owed;
    // The scan starts again at the bottom, because the erase moved the later cards down.
    k = 0;
  }

  bool aceMoved = false;
  std::string& w = waste(ctx);
  for (int k = 0; k < fnPileCount(w);) {
    // The waste is scanned until one Ace has gone to foundation 1 and each Ace taken from the
    // reserve has been replaced.
    if (aceMoved && owed == 0) break;
    const int c = fnPileCardAt(w, k);
    if (c > 0 && fnCardRank(c) == 1 && !aceMoved) {
      w.erase(static_cast<std::size_t>(k) * 3, 3);
      fnPileAppendCard(ctx, ctx.FoundationPiles, 0, c, "1");
      aceMoved = true;
    } else if (c > 0 && owed > 0) {
      w.erase(static_cast<std::size_t>(k) * 3, 3);
      fnPileAppendCard(ctx, ctx.ReservePiles, 0, c, "1");
      fnSetPileFaceFlags(ctx, ctx.ReservePiles[0], fnPileCount(ctx.ReservePiles[0]), "1");
      --owed;
    } else {
      ++k;
    }
  }
}

// Foundation deal code 96: tableau Aces that go to a foundation are
// replaced from the stock.
void replaceAcesFromStock(GameContext& ctx) {
  const int nt = numTableaus(ctx.GameRules);
  for (int row = 0; row <= fnLongestPileLength(ctx); ++row) {
    for (int p = 0; p < nt; ++p) {
      for (;;) {
        const int card = fnPileCardAt(ctx.TableauPiles[static_cast<std::size_t>(p)], row);
        if (card <= 0 || fnCardRank(card) != 1) break;
        if (!fnDealCardToFoundation(ctx, card, -1)) break;
        // Each Ace that moves is replaced by the stock's top card, face up. The same row is then
        // tried again with the card now there.
        const int top = fnPileTopCard(stock(ctx));
        if (top > 0) {
          stock(ctx).resize(stock(ctx).size() - 3);
          fnPileAppendCard(ctx, ctx.TableauPiles, p, top, "1");
        }
      }
    }
  }
}

}  // namespace

// ---- The deal ----------------------------------------------------------------

bool fnDealGame(GameContext& ctx) {
  TGameRules& r = ctx.GameRules;
  std::vector<int> deal;
  // The deal number and card count fail only for an unsupported card count.
  if (!fnGameNumberCardsArray(ctx, deal)) return false;
  fnAddScore(ctx, 0, true);

  // Foundations.
  const int nf = numFoundations(r);
  for (int i = 0; i < nf; ++i) {
    const int dealCode = r[FoundationDealSpec + i];
    // Code 96 deals nothing here and is handled after the piles. Code 92 only copies the first
    // foundation's base to this one.
    if (dealCode == 0 || dealCode == 96) continue;
    if (dealCode == 92) {
      r[FoundationBase + i] = r[FoundationBase];
      continue;
    }
    const int card = foundationDealCard(ctx, deal, dealCode, i);
    if (!dealable(ctx, deal, card)) continue;
    fnPileAppendCard(ctx, ctx.FoundationPiles, i, card, "1");
    // The foundation's base becomes the rank of the card dealt to it.
    r[FoundationBase + i] = toInt16(fnCardRank(card));
    fnAddScore(ctx, 1, false);
    takeFromDeal(deal, card);
  }

  // The second waste's start card.
  if (int v = r[SecondWasteStartCard]) {
    // A value above 100 names card v - 100, so 113 and 13 both name card 13.
    const int card = v > 100 ? v - 100 : v;
    if (dealable(ctx, deal, card)) {
      fnPileAppendCard(ctx, ctx.StockPiles, 2, card, "1");
      fnAddScore(ctx, 1, false);
      takeFromDeal(deal, card);
    }
  }

  // Tableau piles that start with one card of a given rank.
  for (int p = 0; p < MaxTableaus; ++p) {
    const int count = r[TableauDealCount + p];
    if (count <= 1000) continue;
    fnDealCardsToPile(ctx, count, deal, ctx.TableauPiles, p);
    fnSetPileFaceFlags(ctx, ctx.TableauPiles[static_cast<std::size_t>(p)], r[TableauFaceMode + p], "1");
  }

  // Stock and waste.
  const int stockCount = r[StockInitialCount];
  fnDealCardsToPile(ctx, stockCount, deal, ctx.StockPiles, 0);
  // With StockFaceDown 0, every card dealt to the stock is turned face up.
  if (r[StockFaceDown] == 0) fnSetPileFaceFlags(ctx, stock(ctx), stockCount, "1");
  if (const int wasteCount = r[WasteInitialCount]; wasteCount > 0) {
    fnDealCardsToPile(ctx, wasteCount, deal, ctx.StockPiles, 1);
    fnSetPileFaceFlags(ctx, waste(ctx), wasteCount, "1");
  }

  // Tableau piles.
  for (int p = 0; p < MaxTableaus; ++p) {
    const int count = r[TableauDealCount + p];
    // Counts above 1000 were dealt earlier, so this loop handles only ordinary counts.
    if (count < 1 || count > 1000) continue;
    fnDealCardsToPile(ctx, count, deal, ctx.TableauPiles, p);
    fnSetPileFaceFlags(ctx, ctx.TableauPiles[static_cast<std::size_t>(p)], r[TableauFaceMode + p], "1");
  }

  // Second waste.
  if (const int count = r[SecondWasteInitialCount]; count > 0) {
    const int before = fnPileCount(ctx.StockPiles[2]);
    fnDealCardsToPile(ctx, count, deal, ctx.StockPiles, 2);
    fnSetPileFaceFlags(ctx, ctx.StockPiles[2], count, "1");
    // Only the cards actually added score, which may be fewer than count when the array runs out.
    fnAddScore(ctx, fnPileCount(ctx.StockPiles[2]) - before, false);
  }

  // Reserves.
  for (int p = 0; p < MaxReserves; ++p) {
    const int count = r[ReserveDealCount + p];
    if (count <= 0) continue;
    fnDealCardsToPile(ctx, count, deal, ctx.ReservePiles, p);
    fnSetPileFaceFlags(ctx, ctx.ReservePiles[static_cast<std::size_t>(p)], r[ReserveFaceMode + p], "1");
  }

  if (r[FirstFoundationSetsBase] == 1) {
    if (const int card = firstCardToFoundation1(ctx, deal)) {
      const auto rank = toInt16(fnCardRank(card));
      // Every foundation's base becomes the rank of the card dealt to foundation 1.
      for (int i = 0; i < MaxFoundations; ++i) r[FoundationBase + i] = rank;
    }
  }

  // This needs the base settled above: an empty-pile rule of 91 becomes the rank before foundation
  // 1's base.
  for (int p = 0; p < MaxTableaus; ++p)
    if (r[TableauEmptyRule + p] == 91) r[TableauEmptyRule + p] = toInt16(fnPrevRank(r[FoundationBase]));

  if (r[FirstCardToFoundation] == 1) firstCardToFoundation1(ctx, deal);

  if (r[FamilyCode] == 11) reserveAcesToFoundations(ctx);

  const int firstCode = r[FoundationDealSpec];
  // Only the first foundation's deal code turns on these automatic moves.
  if (firstCode == 93 || firstCode == 94 || firstCode == 95) fnDealAutoFoundations(ctx);
  if (firstCode == 96) replaceAcesFromStock(ctx);

  if (r[PostDealEdit] == 1) fnPostDealEdit(ctx);

  if (r[FamilyCode] == 22) {
    // By the code formula, card 13 is rank 13 of suit 1; it goes to the bottom of the stock. Card
    // 12 goes onto tableau pile 1.
    if (fnRemoveCard(ctx, 13) != PileKindNone) stock(ctx).insert(0, fnCardCodeText(13));
    if (fnRemoveCard(ctx, 12) != PileKindNone) fnPileAppendCard(ctx, ctx.TableauPiles, 0, 12, "1");
  }

  switch (r[PostDealArrangement]) {
    case 1:
      fnMoveKingsToStock(ctx, ctx.TableauPiles);
      fnMoveKingsToStock(ctx, ctx.FoundationPiles);
      break;
    case 2:
      // Arrangements 2 and 4 deal what is left of the array, so they depend on nothing having
      // taken those cards before.
      dealRowsByRank(ctx, deal, kKing);
      break;
    case 4:
      dealRowsByRank(ctx, deal, kQueen);
      break;
    case 3:
      refillWithoutRankRepeat(ctx);
      break;
    default:
      break;
  }

  // The game's base score is added last, after every card scored during the deal.
  fnAddScore(ctx, r[ScoreBase], false);
  return true;
}

}  // namespace pz
