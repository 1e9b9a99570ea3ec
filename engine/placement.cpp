/*
 * Decides whether a card may be laid on a pile, reading only the pile lines, the game rules and a
 * few counters of ctx. fnCardFits turns the 65535 marker into an empty top and then picks a rule
 * by the pile's build code. Codes without a rule of their own fall to the generic test, which
 * genericEmpty handles for empty piles and genericOnCard for card on card. The moving card's
 * source comes from fnPileOfCard's codes. The other checks (suit balance, foundation order, grid
 * neighbours, row selection, completed runs) read the same lines and change nothing; only
 * fnBuildSuitSequence may show a message.
 */
#include "engine/placement.h"

#include <array>
#include <cstdlib>
#include <string>

#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/cards.h"

namespace pz {

namespace {

// Out-of-range indexes read as this empty line, so callers can look past either end (pileIndex -
// 1, + 6, - 8) and get an empty pile.
const std::string& emptyLine() {
  static const std::string e;
  return e;
}

const std::string& tableauLine(const GameContext& ctx, int i) {
  return (i >= 0 && i < TableauPileCount) ? ctx.TableauPiles[static_cast<std::size_t>(i)]
                                          : emptyLine();
}

const std::string& foundationLine(const GameContext& ctx, int i) {
  return (i >= 0 && i < FoundationPileCount) ? ctx.FoundationPiles[static_cast<std::size_t>(i)]
                                             : emptyLine();
}

int cardsIn(const std::string& line) { return fnPileCount(line); }

// These ranges match fnPileOfCard's source codes.
bool onTableau(int source) { return source >= 1 && source <= 26; }
bool onFoundation(int source) { return source <= -1 && source >= -16; }
bool onReserve(int source) { return source <= -21 && source >= -28; }

bool isAceBase(int baseRank) { return baseRank >= 81 && baseRank <= 83; }

// m = t + k, counting round from King to Ace.
bool rankAbove(int t, int m, int k) { return m == ((t + k - 1) % 13 + 13) % 13 + 1; }

bool stockEmpty(const GameContext& ctx) { return cardsIn(ctx.StockPiles[0]) == 0; }
bool wasteEmpty(const GameContext& ctx) { return cardsIn(ctx.StockPiles[1]) == 0; }

// A lone card is recognised by a drag image exactly one card high; a dragged run is taller.
bool singleCardHeld(const GameContext& ctx) { return ctx.Main.DragImageHeight == ctx.CardHeight; }

// The empty-target half of the generic test.
bool genericEmpty(const GameContext& ctx, int card, int m, int emptyRule, int baseRank,
                  bool isFoundation) {
  // Run-target bases never take a single card here. EmptyFromStockGroup rejects the tableau and
  // all of -28..-1, which covers foundations and reserves, so the stock, the waste and source 0
  // pass. EmptyFoundationBase needs every non-empty foundation's bottom card to share the card's
  // rank, and passes when all are empty.
  switch (emptyRule) {
    case EmptySuitSeqAce:
    case EmptySuitSeqKing:
    case EmptySuitSeqAceSuits:
      return fnBuildSuitSequence(ctx, emptyRule, card);
    case EmptyRunTarget:
    case EmptyRunTargetSuit:
      return false;
    case EmptySingleCard:
      return singleCardHeld(ctx);
    case EmptyFromStockGroup: {
      int source = fnPileOfCard(ctx, card);
      return !onTableau(source) && !(source >= -28 && source <= -1);
    }
    case EmptyFoundationBase:
      for (const auto& line : ctx.FoundationPiles) {
        if (cardsIn(line) == 0) continue;
        if (fnCardRank(fnPileCardAt(line, 0)) != m) return false;
      }
      return true;
    default:
      // A base of "any rank" widens foundations only: an empty tableau pile
      // whose own rule is "none" or a rank keeps it.
      return emptyRule == m || emptyRule == EmptyAny || (isFoundation && baseRank == EmptyAny);
  }
}

// The non-empty half of the generic test: a colour or suit filter, then the
// rank step up and/or down.
bool genericOnCard(int top, int card, int emptyRule, int baseRank, int direction, int buildCode,
                   bool isFoundation, bool wrapAllowed) {
  const int t = fnCardRank(top);
  const int m = fnCardRank(card);
  // Codes 0 and 11 need the same suit, 1 the same colour and 3 alternating colours. Code 6 refuses
  // every card, and other codes filter nothing. Then direction 1 builds up and 0 builds down; 2
  // tries up and then down, and any other direction refuses.
  switch (buildCode) {
    case 0:
    case 11:
      if (fnCardSuit(top) != fnCardSuit(card)) return false;
      break;
    case 1:
      if (fnIsFirstColour(top) != fnIsFirstColour(card)) return false;
      break;
    case 3:
      if (fnIsFirstColour(top) == fnIsFirstColour(card)) return false;
      break;
    case 6:
      return false;
    default:
      break;
  }

  if (direction == 1 || direction == 2) {
    if (isFoundation) {
      if (t == 13) return m == 1 && emptyRule != 1;
      if (m == t + 1) return true;
    } else {
      // Building up, the sequence ends on the rank below the base: nothing
      // goes onto it unless the pile may wrap. (For an Ace base that is the
      // King; the base itself takes the next rank.)
      int stop = (baseRank >= 1 && baseRank <= 13) ? fnPrevRank(baseRank)
                 : isAceBase(baseRank)             ? 13
                                                   : 0;
      // Example: with an Ace base the stop rank is 13, so a King takes no Ace unless wrapAllowed
      // is set. A base outside these ranges gives stop 0, which never stops the pile.
      bool stopped = stop != 0 && t == stop && !wrapAllowed;
      if (!stopped) {
        if (t == 13) {
          if (m == 1) return true;
        } else if (m == t + 1) {
          return true;
        }
      }
    }
    if (direction == 1) return false;
  }

  if (direction == 0 || direction == 2) {
    if (isFoundation) {
      // Going down, a foundation has no stop rank: an Ace takes a King unless emptyRule is 13.
      if (t == 1) return m == 13 && emptyRule != 13;
      return m == t - 1;
    }
    // A tableau pile building down stops at its base rank (at an Ace for an Ace base) unless it
    // may wrap.
    if ((t == baseRank || (t == 1 && isAceBase(baseRank))) && !wrapAllowed) return false;
    if (t == 1) return m == 13;
    return m == t - 1;
  }
  return false;
}

int foundationTopRank(const GameContext& ctx, int i) {
  const std::string& line = foundationLine(ctx, i);
  return cardsIn(line) == 0 ? -1 : fnCardRank(fnPileTopCard(line));
}

int foundationBaseOf(const GameContext& ctx, int i) { return foundationBase(ctx.GameRules, i); }

}  // namespace

bool fnCardFits(const GameContext& ctx, int top, int card, int emptyRule, int baseRank,
                int direction, int buildCode, bool isFoundation, bool wrapAllowed, int pileIndex,
                bool fromDrop) {
  // 65535 marks a blanked drop candidate. It becomes -1, so it counts as an empty target, and t is
  // -1 on any empty target. A card is never placed onto itself.
  if (top == 65535) top = -1;
  if (top == card) return false;
  const bool empty = top <= 0;
  const int t = empty ? -1 : fnCardRank(top);
  const int m = fnCardRank(card);
  const bool sameSuit = !empty && fnCardSuit(top) == fnCardSuit(card);

  auto generic = [&] {
    if (empty) return genericEmpty(ctx, card, m, emptyRule, baseRank, isFoundation);
    return genericOnCard(top, card, emptyRule, baseRank, direction, buildCode, isFoundation,
                         wrapAllowed);
  };
  // The tableau line at pileIndex is read whatever the target's kind; codes 26, 30, 33, 38/45/48
  // and 46/49/51 use it.
  const std::string& pile = tableauLine(ctx, pileIndex);
  const int pileCards = cardsIn(pile);

  switch (buildCode) {
    case 4:
      return false;
    case 5:
      return fnFoundationFollowsPrevious(ctx, card, pileIndex);
    case 7:
      // An empty pile is filled only once the stock is empty. On a card, a drop is refused while
      // other calls use the generic test.
      if (empty) return stockEmpty(ctx) && generic();
      return fromDrop ? false : generic();
    case 11:
      // The generic same-suit test is kept, but a Queen never goes on a King or a Jack.
      if (!empty && m == 12 && (t == 13 || t == 11)) return false;
      return generic();
    case 12:
      return true;
    case 14:
    case 15:
    case 16:
      // Any suit goes 2, 3 or 4 ranks above the top, wrapping past the King, so 12 plus 2 is an
      // Ace. With t at -1, code 14 wants an Ace on an empty pile and code 15 a 2.
      return rankAbove(t, m, buildCode - 12);
    case 17:
      // Codes 17 to 19 check only where the card comes from; 19 also refuses reserve cards.
      return !onTableau(fnPileOfCard(ctx, card));
    case 18:
      if (empty) return true;
      return !onTableau(fnPileOfCard(ctx, card));
    case 19: {
      int source = fnPileOfCard(ctx, card);
      return !onTableau(source) && !onReserve(source);
    }
    case 20:
      if (empty) return m == 1;
      return t == 13 ? m == 1 : m == t + 1;
    case 21:
      if (!empty && sameSuit) return false;
      return generic();
    case 23:
      return !empty && sameSuit && m == t + 1 && wasteEmpty(ctx);
    case 24:
      if (empty || !sameSuit) return false;
      if ((m == 12 && t == 13) || (m == 13 && t == 12)) return false;
      return generic();
    case 25:
      if (empty) return true;
      // Same suit, two ranks up when direction is 1 and two down otherwise, with no wrap.
      return sameSuit && m == (direction == 1 ? t + 2 : t - 2);
    case 26:
      return !empty && std::abs(m - t) == 1 && pileCards < 3;
    case 27: {
      if (empty) return generic();
      int source = fnPileOfCard(ctx, card);
      // Cards from foundations and reserves are refused. The rest build in alternating colours,
      // whatever the pile's own build code.
      if (onFoundation(source) || onReserve(source)) return false;
      return genericOnCard(top, card, emptyRule, baseRank, direction, 3, isFoundation, wrapAllowed);
    }
    case 28:
      return empty || (sameSuit && std::abs(m - t) == 1);
    case 29: {
      if (empty) return fnBuildSuitSequence(ctx, emptyRule, card);
      if (!sameSuit) return false;
      // n is the foundation's count before the card. Up to 12 cards it builds up, the 14th card
      // must be a King, and after that the ranks go down.
      int n = cardsIn(foundationLine(ctx, pileIndex));
      if (n <= 12) return m == t + 1;
      if (n == 13) return m == 13;
      return m == t - 1;
    }
    case 30: {
      if (empty || !sameSuit) return false;
      // The second card may go either way; after that the pair below sets the direction. Below 7
      // with top 6 asks for a 5, below 6 with top 7 asks for an 8.
      if (pileCards <= 1) return std::abs(m - t) == 1;
      int below = fnCardRank(fnPileCardAt(pile, pileCards - 2));
      return below > t ? m == t - 1 : m == t + 1;
    }
    case 31:
      return !empty && sameSuit && m == t - 1;
    case 32:
      return !empty && sameSuit && m == t + 1;
    case 33:
      return !onTableau(fnPileOfCard(ctx, card)) && pileCards <= 1;
    case 34:
      if (empty) return generic();
      return fnIsFirstColour(top) != fnIsFirstColour(card) && m == t - 1;
    case 35:
      if (empty) return generic();
      return std::abs(m - t) == 1 || (t == 13 && m == 1) || (t == 1 && m == 13);
    case 36:
      if (empty) {
        if (m != baseRank) return false;
        // The base rank starts a foundation only when the one before it has cards; the first
        // foundation is free.
        return pileIndex <= 0 || cardsIn(foundationLine(ctx, pileIndex - 1)) > 0;
      }
      return m == t - 1 || (t == 1 && m == 13);
    case 37:
      if (empty) return generic();
      // A King waits until foundation 0 holds 48 cards. Any other card doubles the top's rank
      // modulo 13: a 5 takes a 10, a 7 takes an Ace.
      if (m == 13) return cardsIn(ctx.FoundationPiles[0]) >= 48;
      return m == (2 * t) % 13;
    case 38:
    case 45:
    case 48: {
      // The key rank is 13, or 12 for code 48, and fnStackFromOutsideRule decides while the waste
      // holds cards. After that code 45 takes any second card but a King and then builds down.
      // Codes 38 and 48 take one card only, onto a lone key-rank card; 48 refuses a Queen, 38 a
      // Queen or a King.
      const int rank = buildCode == 48 ? 12 : 13;
      if (!wasteEmpty(ctx)) return fnStackFromOutsideRule(ctx, card, pileIndex, rank);
      if (empty) return m == rank;
      if (buildCode == 45) {
        if (m == 13) return false;
        if (pileCards == 1) return true;
        return m == t - 1;
      }
      if (pileCards != 1 || t != rank) return false;
      return buildCode == 48 ? m != 12 : (m != 12 && m != 13);
    }
    case 39:
      if (empty) return m == 1;
      return m == t + 1 && m != 12 && m != 13;
    case 40: {
      int r = ((ctx.RankCounter % 13) + 13) % 13;
      // The wanted rank is RankCounter modulo 13 with 0 read as 13: 14 wants an Ace, 26 a King.
      // Any card goes when the stock and waste together hold one card.
      if (r == 0) r = 13;
      return m == r || cardsIn(ctx.StockPiles[0]) + cardsIn(ctx.StockPiles[1]) == 1;
    }
    case 41:
      if (empty) {
        if (m != foundationBaseOf(ctx, pileIndex)) return false;
        // Foundations 0 to 3 form one group and every later one the other. A base card may start a
        // foundation only if no suit repeats among it and the group's top cards.
        int g = pileIndex <= 3 ? 0 : 4;
        return fnSuitsDistinctInGroup(ctx, g, g + 1, g + 2, card, g + 3);
      }
      return sameSuit && rankAbove(t, m, 2);
    case 42:
      if (empty || !sameSuit || m != t + 1) return false;
      // A King is taken only when the foundation six places on has a King on top.
      if (m == 13) return foundationTopRank(ctx, pileIndex + 6) == 13;
      return true;
    case 43:
      return !empty && sameSuit && m == t + 2;
    case 44:
      if (empty) return m == 1;
      return m == t + 1 && m != 13;
    case 46:
    case 49:
    case 51:
      if (empty) {
        if (m != foundationBaseOf(ctx, pileIndex)) return false;
        // On an empty foundation 49 and 51 also need cards on the tableau pile of the same index,
        // and 51 needs the suit of that pile's bottom card.
        if (buildCode == 46) return true;
        if (pileCards == 0) return false;
        if (buildCode == 49) return true;
        return fnCardSuit(card) == fnCardSuit(fnPileCardAt(pile, 0));
      }
      return m == t + 1 && m != 13;
    case 47:
    case 50:
    case 52:
      if (empty) {
        if (m != foundationBaseOf(ctx, pileIndex)) return false;
        if (buildCode == 47) return true;
        // The pile eight places to the left; none there refuses the card.
        if (pileIndex < 8) return false;
        const std::string& left = tableauLine(ctx, pileIndex - 8);
        if (cardsIn(left) == 0) return false;
        if (buildCode == 50) return true;
        return fnCardSuit(card) == fnCardSuit(fnPileCardAt(left, 0));
      }
      // One down with an Ace taking a King, but never a Queen.
      if (m == 12) return false;
      return m == t - 1 || (t == 1 && m == 13);
    case 53: {
      // A foundation is played only once the one before it holds 13 cards; the first is always
      // open.
      bool previousFull = pileIndex <= 0 || cardsIn(foundationLine(ctx, pileIndex - 1)) == 13;
      if (!previousFull) return false;
      if (empty) return m == foundationBaseOf(ctx, pileIndex);
      return m == t + 1 || (t == 13 && m == 1);
    }
    case 54: {
      if (onReserve(fnPileOfCard(ctx, card))) return false;
      if (empty) {
        int rule = tableauEmptyRule(ctx.GameRules, pileIndex);
        return m == rule || rule == EmptyAny;
      }
      // A King goes on an Ace only when the pile's TableauRuleFlag is 1.
      if (t == 1 && m == 13) return ruleOf(ctx.GameRules, TableauRuleFlag, pileIndex) == 1;
      return m == t - 1;
    }
    default:
      return generic();
  }
}

bool fnBuildSuitSequence(const GameContext& ctx, int rule, int card) {
  const int m = fnCardRank(card);
  // Rules other than the three suit-sequence ones skip this rank check, including the run targets
  // passed by fnCompletedRunTarget.
  if ((rule == EmptySuitSeqAce || rule == EmptySuitSeqAceSuits) && m != 1) return false;
  if (rule == EmptySuitSeqKing && m != 13) return false;

  auto badSuit = [&](int suit) {
    if (suit >= 0 && suit <= 3) return false;
    ctx.svc.ui->info("Error suit - 1");
    return true;
  };
  const bool suitsToo = rule == EmptySuitSeqKing || rule == EmptySuitSeqAceSuits;

  int n = 0;
  int red = 0, black = 0;
  std::array<int, 4> suits{};
  auto count = [&](int code) {
    (fnIsFirstColour(code) ? red : black)++;
    suits[static_cast<std::size_t>(fnCardSuit(code))]++;
  };
  // A suit outside 0..3, on the card or on a foundation's bottom card, shows a message and refuses
  // the card.
  if (badSuit(fnCardSuit(card))) return false;
  count(card);
  const int foundations = numFoundations(ctx.GameRules);
  for (int i = 0; i < foundations; ++i) {
    if (foundationBaseOf(ctx, i) != rule) continue;
    ++n;  // an empty foundation is a free place: it counts, but has no colour
    const std::string& line = ctx.FoundationPiles[static_cast<std::size_t>(i)];
    if (cardsIn(line) == 0) continue;
    int bottom = fnPileCardAt(line, 0);
    if (bottom <= 0) continue;
    if (badSuit(fnCardSuit(bottom))) return false;
    count(bottom);
  }
  // n counts the foundations sharing the rule; the card and their bottom cards may hold at most
  // n/2 of each colour. Example: with 4 such foundations and two first-colour bottoms, a third
  // first-colour card is refused.
  if (red > n / 2 || black > n / 2) return false;
  if (suitsToo) {
    for (int s : suits)
      if (s > 1) return false;
  }
  return true;
}

bool fnSuitsDistinctInGroup(const GameContext& ctx, int a, int b, int c, int card, int d) {
  std::array<int, 4> seen{};
  auto add = [&](int code) {
    int s = fnCardSuit(code);
    // A code with no suit is let through without being counted. Empty foundations are skipped, and
    // any suit met twice refuses the card.
    if (s < 0 || s > 3) return true;
    return ++seen[static_cast<std::size_t>(s)] == 1;
  };
  if (!add(card)) return false;
  for (int f : {a, b, c, d}) {
    const std::string& line = foundationLine(ctx, f);
    if (cardsIn(line) == 0) continue;
    if (!add(fnPileTopCard(line))) return false;
  }
  return true;
}

bool fnStackFromOutsideRule(const GameContext& ctx, int card, int pileIndex, int rank) {
  // A key-rank card goes only to the leftmost empty tableau pile; any other card goes only onto
  // the last filled pile. Example: with piles 0 to 2 filled, the key card may go to pile 3 only,
  // and other cards to pile 2 only.
  if (onTableau(fnPileOfCard(ctx, card))) return false;
  if (pileIndex < 0 || pileIndex >= TableauPileCount) return false;
  const int piles = numTableaus(ctx.GameRules);
  if (fnCardRank(card) == rank) {
    if (cardsIn(tableauLine(ctx, pileIndex)) != 0) return false;
    for (int i = 0; i < piles; ++i) {
      if (cardsIn(tableauLine(ctx, i)) == 0) return i == pileIndex;
    }
    return false;
  }
  if (cardsIn(tableauLine(ctx, pileIndex)) == 0) return false;
  if (pileIndex > 0 && cardsIn(tableauLine(ctx, pileIndex - 1)) == 0) return false;
  // The right neighbour must still be empty; the eighth pile and the last
  // pile of the list have none to wait for.
  if (pileIndex != 7 && cardsIn(tableauLine(ctx, pileIndex + 1)) != 0) return false;
  return true;
}

bool fnFoundationFollowsPrevious(const GameContext& ctx, int card, int i) {
  if (i < 0 || i >= FoundationPileCount) return false;
  const std::string& line = foundationLine(ctx, i);
  const int m = fnCardRank(card);
  // Then, except for foundation 0, the previous foundation must already hold a card of the same
  // rank in any suit.
  if (cardsIn(line) > 0) {
    if (fnCardSuit(card) != fnCardSuit(fnPileCardAt(line, 0))) return false;
  } else if (m != foundationBaseOf(ctx, i)) {
    return false;
  }
  if (i == 0) return true;
  const std::string& previous = foundationLine(ctx, i - 1);
  for (int k = 0; k < cardsIn(previous); ++k) {
    int code = fnPileCardAt(previous, k);
    if (code > 0 && fnCardRank(code) == m) return true;
  }
  return false;
}

bool fnGridCellsAdjacent(int a, int b) {
  if (a == b) return false;
  // Cells are numbered from 0 in rows of five: cell 4 is row 1, column 5 and cell 5 is row 2,
  // column 1, so they are not adjacent. Diagonal cells count as neighbours.
  auto row = [](int cell) { return cell / 5 + 1; };
  auto column = [](int cell) {
    int c = (cell + 1) % 5;
    return c == 0 ? 5 : c;
  };
  return std::abs(column(a) - column(b)) <= 1 && std::abs(row(a) - row(b)) <= 1;
}

namespace {

// Character positions (1-based) in the row of the first selected card and
// of the last selected card met along the row.
struct RowSpan {
  // 1-based character position of the first selected group; 0 when none was found.
  int start = 0;
  int end = 0;
  // Set when an unselected card lies between selected ones before all of them were counted.
  bool interrupted = false;
};

RowSpan selectionSpan(const GameContext& ctx) {
  // FoundationPiles[0] is the selection and TableauPiles[0] the row. Example: selected cards at
  // groups 1 and 3 with a hole at group 2 give start 4 and end 10; a card at group 2 would set
  // interrupted instead.
  const std::string& selection = ctx.FoundationPiles[0];
  const std::string& row = ctx.TableauPiles[0];
  const int wanted = cardsIn(selection);
  RowSpan span;
  int counted = 0;
  for (int k = 0; k < cardsIn(row) && counted < wanted; ++k) {
    int code = fnPileCardAt(row, k);
    bool selected = code > 0 && fnPileFindCard(selection, code) >= 0;
    if (span.start == 0) {
      if (!selected) continue;
      span.start = span.end = 3 * k + 1;
      counted = 1;
      continue;
    }
    if (code <= 0) continue;  // a hole between the selected cards
    if (!selected) {
      span.interrupted = true;
      break;
    }
    span.end = 3 * k + 1;
    ++counted;
  }
  return span;
}

}  // namespace

// An empty selection, or one not found in the row, counts as contiguous.
bool fnRowSelectionContiguous(const GameContext& ctx) { return !selectionSpan(ctx).interrupted; }

bool fnRowNeighboursMatch(const GameContext& ctx) {
  const int family = ctx.GameRules[FamilyCode];
  if (family != 21 && family != 22) return false;
  const std::string& selection = ctx.FoundationPiles[0];
  const std::string& row = ctx.TableauPiles[0];
  if (cardsIn(selection) == 0) return false;
  RowSpan span = selectionSpan(ctx);
  if (span.start == 0) return false;
  // The cards compared lie two places outside the selection. Example: a lone card at group 4
  // (start 13) gives before 7 (group 2) and after 19 (group 6), and both must fall inside the row.
  const int before = span.start - 6;
  const int after = cardsIn(selection) == 1 ? before + 12 : span.end + 6;
  if (before <= 0 || static_cast<int>(row.size()) - 2 < after) return false;
  const int left = fnPileCardAt(row, (before - 1) / 3);
  const int right = fnPileCardAt(row, (after - 1) / 3);
  if (left <= 0 || right <= 0) return false;  // a hole is no card to match
  return fnCardRank(left) == fnCardRank(right) || fnCardSuit(left) == fnCardSuit(right);
}

int fnCompletedRunTarget(const GameContext& ctx, int p) {
  if (p < 0 || p >= TableauPileCount) return -1;
  const std::string& pile = ctx.TableauPiles[static_cast<std::size_t>(p)];
  const int n = cardsIn(pile);
  if (n < 13) return -1;

  // Only the first empty foundation with a run-target base is a candidate.
  int target = -1;
  const int foundations = numFoundations(ctx.GameRules);
  for (int i = 0; i < foundations; ++i) {
    int base = foundationBaseOf(ctx, i);
    if ((base == EmptyRunTarget || base == EmptyRunTargetSuit) &&
        cardsIn(ctx.FoundationPiles[static_cast<std::size_t>(i)]) == 0) {
      target = i;
      break;
    }
  }
  if (target < 0) return -1;
  const int rule = foundationBaseOf(ctx, target);
  const int build = tableauBuildRule(ctx.GameRules, p);

  const int topCard = fnPileCardAt(pile, n - 1);
  int previous = 0;
  // The k-th card from the top must be face up with rank k, so the top is an Ace and the 13th a
  // King. EmptyRunTarget checks colours only for build 3 and suits only for build 0.
  // EmptyRunTargetSuit always asks for the top card's suit.
  for (int k = 1; k <= 13; ++k) {
    int code = fnPileCardAt(pile, n - k);
    if (code <= 0 || !fnIsFaceUp(ctx, code) || fnCardRank(code) != k) return -1;
    if (k >= 2) {
      if (rule == EmptyRunTarget) {
        if (build == 3 && fnIsFirstColour(code) == fnIsFirstColour(previous)) return -1;
        if (build == 0 && fnCardSuit(code) != fnCardSuit(topCard)) return -1;
      } else if (fnCardSuit(code) != fnCardSuit(topCard)) {
        return -1;
      }
    }
    previous = code;
  }
  // The balance is that of the foundations sharing the target's own rule, so
  // that one-suit runs (83) are judged among their own kind.
  if (!fnBuildSuitSequence(ctx, rule, topCard)) return -1;
  return target;
}

}  // namespace pz
