/*
 * Decides whether a held card or run may be dropped on a pile given by its on-screen name, and how
 * many cards may move as one run. fnCanDropOn parses the name and passes the card to the
 * foundation, tableau or reserve test. The tableau test calls fnRunFollowsPileRule and
 * fnMaxMovableRun only when a run is held. A run is told from a single card by the drag image's
 * height against CardHeight, so that height must be set before any test runs. fnMaxMovableRun
 * stores the run's top card in TableState.HeldRunTopCard, and the tableau test refuses any pile
 * whose top card equals that value.
 */
#include "engine/legality.h"

#include <algorithm>
#include <vector>

#include "engine/piles.h"
#include "engine/placement.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/text.h"

namespace pz {

namespace {

bool singleHeld(const GameContext& ctx) { return ctx.Main.DragImageHeight == ctx.CardHeight; }
bool runHeld(const GameContext& ctx) { return ctx.Main.DragImageHeight > ctx.CardHeight; }

// The pile number of a name: the two characters from position `from1`.
int pileNumber(const std::string& name, int from1) {
  int n = 0;
  // col takes two characters from the 1-based position, so "Fila07" read from 5 gives 7. A blank
  // or non-numeric part gives -1, which every caller rejects as out of range.
  if (!tryStrToInt(trim(col(name, from1, 2)), n)) return -1;
  return n;
}

// rfind anchored at position 0 matches only a prefix, never a later occurrence of it.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The run from `card` upward as codes; just the card when it lies on no
// tableau pile or reserve (a waste or stock card moves alone).
std::vector<int> runFrom(GameContext& ctx, int card) {
  std::vector<std::string> groups;
  std::vector<int> run;
  if (fnCopyRun(ctx, groups, card)) {
    // A group that does not parse becomes code 0 rather than being skipped, so the run keeps its
    // length.
    for (const auto& g : groups) run.push_back(strToIntDef(g, 0));
  }
  if (run.empty()) run.push_back(card);
  return run;
}

bool reserveRuleAllows(GameContext& ctx, int n, int card) {
  const int rule = ruleOf(ctx.GameRules, ReserveRule, n - 1);
  const int firstReserve = fnPileCount(ctx.ReservePiles[0]);
  // Rules 8 and 13 count the cards on reserve 0 whatever reserve n is named; every other rule
  // looks at reserve n itself.
  switch (rule) {
    case 4:
      return false;
    case 8:
      return singleHeld(ctx) && fnCardRank(card) == 13 && firstReserve < 3;
    case 13:
      return singleHeld(ctx) && firstReserve < 5;
    default: {
      if (!singleHeld(ctx)) return false;
      // Any rule not listed takes one card, and only onto an empty reserve.
      if (fnPileCount(ctx.ReservePiles[static_cast<std::size_t>(n - 1)]) != 0) return false;
      if (rule == 9) {
        int m = fnCardRank(card);
        return m >= 11 && m <= 13;
      }
      return true;
    }
  }
}

}  // namespace

bool fnCanDropOn(GameContext& ctx, int card, const std::string& name) {
  if (startsWith(name, "Dest")) {
    int n = pileNumber(name, 5);
    if (n < 1 || n > FoundationPileCount) return false;
    return fnCanDropOnFoundation(ctx, n - 1, card);
  }
  if (startsWith(name, "Fila")) {
    int n = pileNumber(name, 5);
    if (n < 1 || n > TableauPileCount) return false;
    return fnCanDropOnTableau(ctx, n - 1, card);
  }
  if (startsWith(name, "Appogg")) {
    int n = pileNumber(name, 7);
    if (n < 1 || n > ReservePileCount) return false;
    return reserveRuleAllows(ctx, n, card);
  }
  return false;
}

bool fnCanDropOnFoundation(GameContext& ctx, int i, int card) {
  if (i < 0 || i >= FoundationPileCount) return false;
  const TGameRules& r = ctx.GameRules;
  const std::string& line = ctx.FoundationPiles[static_cast<std::size_t>(i)];
  const int source = fnPileOfCard(ctx, card);

  // Family 23 only, for cards from piles 1 to 26: while the waste holds cards, the count of code 1
  // in the move log must be a multiple of 20. For example, 40 passes and 41 refuses.
  if (r[FamilyCode] == 23 && source >= 1 && source <= 26) {
    const bool wasteEmpty = fnPileCount(ctx.StockPiles[1]) == 0;
    if (!wasteEmpty && fnCountCodeInLog(ctx.MoveLog, 1) % 20 != 0) return false;
  }
  if (runHeld(ctx)) return false;

  const int build = foundationBuildRule(r, i);
  const int count = fnPileCount(line);
  const int m = fnCardRank(card);
  // Build 10 takes only a rank 12 card, and only as the first card of the foundation.
  if (build == 10) return count == 0 && m == 12;
  if (build == 22) {
    if (m == 1) return true;
    const int piles = numTableaus(r);
    for (int p = 0; p < piles; ++p) {
      const std::string& pile = ctx.TableauPiles[static_cast<std::size_t>(p)];
      if (fnPileCount(pile) == 0) continue;
      int top = fnPileTopCard(pile);
      if (fnCardSuit(top) != fnCardSuit(card)) continue;
      int t = fnCardRank(top);
      // Under build 22 a non-ace goes up only while some tableau pile shows a card of its suit
      // that is of higher rank or is an ace.
      if (t > m || t == 1) return true;
    }
    return false;
  }

  // 65535 marks an empty foundation for fnCardFits.
  const int top = count == 0 ? 65535 : fnPileTopCard(line);
  // The capacity limit is skipped for builds 20 and 29; build 20 has a fixed limit of 52 cards
  // instead.
  if (count >= r[FoundationCapacity] && build != 20 && build != 29) return false;
  if (build == 20 && count >= 52) return false;
  const int base = foundationBase(r, i);
  return fnCardFits(ctx, top, card, base, base, ruleOf(r, FoundationDirection, i), build, true,
                    true, i, true);
}

bool fnCanDropOnTableau(GameContext& ctx, int i, int card) {
  if (i < 0 || i >= TableauPileCount) return false;
  const TGameRules& r = ctx.GameRules;
  const std::string& line = ctx.TableauPiles[static_cast<std::size_t>(i)];
  const bool empty = fnPileCount(line) == 0;
  int top = 65535;
  if (!empty) {
    top = fnPileTopCard(line);
    if (fnCardFaceFlag(ctx, top) == '0') return false;
  }
  const int build = tableauBuildRule(r, i);
  bool fits =
      fnCardFits(ctx, top, card, tableauEmptyRule(r, i), foundationBase(r, 0),
                 tableauDirection(r, i), build, false, ruleOf(r, TableauRuleFlag, i) > 0, i, true);
  const bool run = runHeld(ctx);
  // Build 34 lets a held run go only onto an empty pile. A single card is judged by fnCardFits
  // alone.
  if (build == 34 && run && !empty) fits = false;
  if (fits && r[GroupSequenceRule] != 0 && run) fits = fnRunFollowsPileRule(ctx, card, i);
  // The run's size onto an empty pile is judged with that pile taken; the
  // pile's own rule still has to take the run's bottom card.
  if (fits && r[GroupMoveLimit] == -5 && run && empty) fits = fnMaxMovableRun(ctx, card, true);
  // A non-empty target whose top card is the held run's top card is refused.
  if (!empty && top == ctx.TableState.HeldRunTopCard()) fits = false;
  return fits;
}

bool fnRunFollowsPileRule(GameContext& ctx, int card, int i) {
  const TGameRules& r = ctx.GameRules;
  const int rule = r[GroupSequenceRule];
  if (rule != 1 && rule != 10) return true;
  const std::vector<int> run = runFrom(ctx, card);
  // Rule 10 checks pairs with build code 0 in place of the pile's own build rule.
  const int build = rule == 10 ? 0 : tableauBuildRule(r, i);
  // Starts at k = 1 so each card is checked against the one below it. A one-card run has no pairs
  // and passes.
  for (std::size_t k = 1; k < run.size(); ++k) {
    if (!fnCardFits(ctx, run[k - 1], run[k], tableauEmptyRule(r, i), foundationBase(r, 0),
                    tableauDirection(r, i), build, false, ruleOf(r, TableauRuleFlag, i) > 0, i,
                    false))
      return false;
  }
  return true;
}

bool fnMaxMovableRun(GameContext& ctx, int card, bool targetEmpty) {
  const std::vector<int> run = runFrom(ctx, card);
  // Stored before any early return, so every call records the run's top card.
  ctx.TableState.HeldRunTopCard() = static_cast<int16_t>(run.back());
  const int size = static_cast<int>(run.size());
  const int limit = ctx.GameRules[GroupMoveLimit];
  if (limit == -1) return true;
  // Limit -12: a run must start with a rank 13 card, and a lone card always moves.
  if (limit == -12) return fnCardRank(run.front()) == 13 || size == 1;
  if (limit >= 0) return size <= limit;

  int emptyPiles = 0, emptyReserves = 0;
  const int piles = numTableaus(ctx.GameRules);
  for (int p = 0; p < piles; ++p)
    if (fnPileCount(ctx.TableauPiles[static_cast<std::size_t>(p)]) == 0) ++emptyPiles;
  const int reserves = numReserves(ctx.GameRules);
  for (int p = 0; p < reserves; ++p)
    if (fnPileCount(ctx.ReservePiles[static_cast<std::size_t>(p)]) == 0) ++emptyReserves;

  int most = 0;
  if (limit == -5) {
    // Limit -5, for example with 2 empty reserves and 1 empty pile: onto an empty target 2 + 1 + 0
    // = 3 cards may move; onto a non-empty target 2 + 1 + 1 = 4. With no empty pile, 2 + 1 = 3.
    if (emptyPiles == 0)
      most = emptyReserves + 1;
    else
      most = emptyReserves + emptyPiles + (targetEmpty ? 0 : 1);
  } else if (limit == -6) {
    most = emptyPiles > 0 ? emptyReserves + emptyPiles : emptyReserves + 1;
  } else {
    // Any other negative limit allows as many cards as there are empty piles, and at least 1.
    most = std::max(emptyPiles, 1);
  }
  return size <= most;
}

}  // namespace pz
