// The actions pzsolve searches over: what a player may do in a position of
// any game of the catalogue (card moves the legality tests accept, stock
// presses, complete card selections of the pairing games), each as the
// script steps that play it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "catalogue/demo_script.h"
#include "engine/legality.h"
#include "engine/placement.h"
#include "engine/pointer.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/text.h"

namespace pz::solve {

using demo::ScriptStep;
using Action = std::vector<ScriptStep>;

inline int family(const GameContext& ctx) { return ctx.GameRules[FamilyCode]; }

inline ScriptStep move(int card, const std::string& target) { return {false, card, target}; }
inline ScriptStep select(int card) { return {true, card, {}}; }

// ---- The actions of a position -------------------------------------------

// Where a card may be dropped, in the order the search tries them.
enum Rank { ToFoundation, Remove, ToTableau, ToReserve, Stock, RankCount };

// Set on the second and later tries of a deal: the actions of each kind
// are then tried in a shuffled order, so that a try does not repeat the
// first choices of the one before.
inline std::mt19937* shuffler = nullptr;

struct Candidates {
  std::array<std::vector<Action>, RankCount> byRank;
  void add(Rank r, Action a) { byRank[r].push_back(std::move(a)); }
  std::vector<Action> all() {
    std::vector<Action> out;
    for (auto& v : byRank) {
      if (shuffler) std::shuffle(v.begin(), v.end(), *shuffler);
      for (auto& a : v) out.push_back(std::move(a));
    }
    return out;
  }
};

// The stock press of the game (what a left press on "Mazzo" does), or
// nothing when it deals nothing here.
inline std::optional<ScriptStep> stockPress(const GameContext& ctx) {
  const StockPress press = fnStockPressAction(ctx);
  if (press.action.empty()) return std::nullopt;
  const bool emptyStock = ctx.StockPiles[0].empty();
  // Only a stock that turns the waste over or redeals acts while empty.
  if (emptyStock && press.action != "Mazzo_Vis" && press.action != "Stock_To_Pile_Monte_Carlo")
    return std::nullopt;
  return move(std::max(0, fnPileTopCard(ctx.StockPiles[0])), press.action);
}

// A card lying face up on `under` in tableau pile i, in sequence by the
// pile's own rule.
inline bool inSequence(const GameContext& ctx, int under, int card, int i) {
  const TGameRules& r = ctx.GameRules;
  return under > 0 && fnIsFaceUp(ctx, under) &&
         fnCardFits(ctx, under, card, tableauEmptyRule(r, i), foundationBase(r, 0),
                    tableauDirection(r, i), tableauBuildRule(r, i), false,
                    ruleOf(r, TableauRuleFlag, i) > 0, i, false);
}

// Whether a card could go to some foundation (the card held alone).
inline bool goesHome(GameContext& ctx, int card) {
  demo::holdCard(ctx, card, false);
  bool fits = false;
  for (int f = 0; f < numFoundations(ctx.GameRules) && !fits; ++f)
    fits = fnCanDropOn(ctx, card, "Dest" + std::to_string(f + 1));
  demo::releaseCard(ctx);
  return fits;
}

// Card moves of the building games: every card a press picks up (the
// waste's top card, tableau cards alone or leading a run, reserve cards and,
// where the game lets them come back, foundation tops), each to every
// foundation, tableau pile and reserve that accepts it.
inline void cardMoves(GameContext& ctx, Candidates& out) {
  const TGameRules& r = ctx.GameRules;
  const int nt = numTableaus(r), nf = numFoundations(r), nr = numReserves(r);
  struct Source {
    int card;
    PileRef pile;
    PressHold hold;
    bool bottom;    // the lowest card of its pile
    int under = 0;  // the card it lies on in sequence in a tableau pile
  };
  // In the games that clear completed runs, cutting a run of one suit in
  // two only moves half of it to a place as good as the one it leaves.
  bool clearsRuns = false;
  for (int f = 0; f < nf; ++f)
    clearsRuns |= foundationBase(r, f) == EmptyRunTarget || foundationBase(r, f) == EmptyRunTargetSuit;
  std::vector<Source> sources;
  auto addPile = [&](const PileRef& pile) {
    const std::string* line = fnPileLine(ctx, pile);
    if (!line) return;
    const int n = fnPileCount(*line);
    for (int k = 0; k < n; ++k) {
      const int card = fnPileCardAt(*line, k);
      if (card <= 0) continue;
      const PressHold hold = fnPressHold(ctx, card, pile);
      if (hold == PressHold::Nothing) continue;
      const int under = k > 0 ? fnPileCardAt(*line, k - 1) : 0;
      const bool sequence = pile.kind == PileKindTableau && inSequence(ctx, under, card, pile.index);
      sources.push_back({card, pile, hold, k == 0, sequence ? under : 0});
    }
  };
  addPile({PileKindWaste, 1});
  for (int i = 0; i < nt; ++i) addPile({PileKindTableau, i});
  for (int j = 0; j < nr; ++j) addPile({PileKindReserve, j});
  for (int f = 0; f < nf && !fnHasSelectionLine(ctx); ++f) addPile({PileKindFoundation, f});

  for (const Source& s : sources) {
    // A card in sequence on a card whose twin (same rank, same colour: the
    // same place for it) tops another pile only changes places with it,
    // unless the card it leaves can go home then.
    const bool mayShuttle = s.under > 0 && !goesHome(ctx, s.under);
    demo::holdCard(ctx, s.card, s.hold == PressHold::Run);
    const bool single = ctx.Main.DragImageHeight == ctx.CardHeight;
    const bool splitsSuitRun = clearsRuns && s.under > 0 && fnCardRank(s.under) == fnCardRank(s.card) + 1 &&
                               fnCardSuit(s.under) == fnCardSuit(s.card);
    for (int f = 0; f < nf && single; ++f) {
      if (s.pile.kind == PileKindFoundation && s.pile.index == f) continue;
      const std::string name = "Dest" + std::to_string(f + 1);
      if (fnCanDropOn(ctx, s.card, name)) out.add(ToFoundation, {move(s.card, name)});
    }
    for (int i = 0; i < nt; ++i) {
      if (s.pile.kind == PileKindTableau && s.pile.index == i) continue;
      const int top = fnPileTopCard(ctx.TableauPiles[static_cast<std::size_t>(i)]);
      if (top <= 0 && s.bottom && s.pile.kind == PileKindTableau) continue;  // the whole pile to a space changes nothing
      if (splitsSuitRun) continue;
      if (mayShuttle && top > 0 && fnCardRank(top) == fnCardRank(s.under) &&
          fnIsFirstColour(top) == fnIsFirstColour(s.under))
        continue;
      const std::string name = "Fila" + std::to_string(i + 1);
      if (fnCanDropOn(ctx, s.card, name)) out.add(ToTableau, {move(s.card, name)});
    }
    for (int j = 0; j < nr && single && s.pile.kind != PileKindReserve; ++j) {
      if (fnIsOffTable(ctx.ReserveX[static_cast<std::size_t>(j)])) continue;
      const std::string name = "Appogg" + std::to_string(j + 1);
      if (fnCanDropOn(ctx, s.card, name)) {
        out.add(ToReserve, {move(s.card, name)});
        if (ctx.ReservePiles[static_cast<std::size_t>(j)].empty()) break;  // one empty cell will do
      }
    }
    demo::releaseCard(ctx);
  }
}

// The cards a press can select in a pairing game.
inline std::vector<int> selectableCards(const GameContext& ctx) {
  std::vector<int> cards;
  const TGameRules& r = ctx.GameRules;
  if (r[TableauFanMode] == 8) {
    const std::string& row = ctx.TableauPiles[0];
    for (int k = 0; k < fnPileCount(row); ++k)
      if (fnPileCardAt(row, k) > 0) cards.push_back(fnPileCardAt(row, k));
    return cards;
  }
  // A press on a face-down top card turns it up instead of selecting it.
  const bool turnsUp = family(ctx) == 25 || family(ctx) == 26;
  for (int i = 0; i < numTableaus(r); ++i) {
    const int top = fnPileTopCard(ctx.TableauPiles[static_cast<std::size_t>(i)]);
    if (top > 0 && !(turnsUp && !fnIsFaceUp(ctx, top))) cards.push_back(top);
  }
  return cards;
}

// Complete selections of the pairing games: every card added must leave a
// valid selection, and only the last may complete it (a complete selection
// is removed at once).
inline void selections(GameContext& ctx, Candidates& out) {
  const int fam = family(ctx);
  const std::vector<int> cards = selectableCards(ctx);
  const std::size_t maxSize = fam == 1 || fam == 18 || fam == 24 ? 4 : fam == 17 || fam == 26 ? 3 : 2;
  std::string& line = ctx.FoundationPiles[0];
  const std::string saved = line;
  auto finish = [&](const std::vector<int>& chosen) {
    Action a;
    for (int c : chosen) a.push_back(select(c));
    a.push_back(move(0, "Selezionate_Dest"));
    if (fam != 8) a.push_back(move(0, "Selezionate_Fila"));
    out.add(Remove, std::move(a));
  };
  auto judge = [&](const std::vector<int>& chosen) {
    line.clear();
    for (int c : chosen) line += fnCardCodeText(c);
    return fnJudgeSelection(ctx, chosen);
  };
  if (fam == 20) {
    // Runs of neighbouring cards along the row.
    for (std::size_t a = 0; a < cards.size(); ++a) {
      std::vector<int> chosen;
      for (std::size_t b = a; b < cards.size(); ++b) {
        chosen.push_back(cards[b]);
        const SelectionVerdict v = judge(chosen);
        if (!v.valid) break;
        if (v.complete) {
          finish(chosen);
          break;
        }
      }
    }
  } else {
    std::vector<int> chosen;
    auto grow = [&](auto&& self, std::size_t from) -> void {
      for (std::size_t k = 0; k < cards.size(); ++k) {
        if (chosen.size() >= 2 && k < from) continue;  // larger sets in one order only
        if (std::find(chosen.begin(), chosen.end(), cards[k]) != chosen.end()) continue;
        chosen.push_back(cards[k]);
        const SelectionVerdict v = judge(chosen);
        if (v.valid && v.complete)
          finish(chosen);
        else if (v.valid && chosen.size() < maxSize)
          self(self, k + 1);
        chosen.pop_back();
      }
    };
    grow(grow, 0);
  }
  line = saved;
  if (auto s = stockPress(ctx)) out.add(Stock, {*s});
}

// Families 3 and 4: two free cards summing 14 (3) or 13 (4; a King alone),
// in family 4 also the waste's top card and the stock's top card.
inline void pairSelections(GameContext& ctx, Candidates& out) {
  const int fam = family(ctx);
  const int sum = fam == 3 ? 14 : 13;
  std::vector<int> free;
  const std::string& lastLine = ctx.TableauPiles[0];
  (void)lastLine;
  for (int i = 0; i < numTableaus(ctx.GameRules); ++i) {
    const std::string& line = ctx.TableauPiles[static_cast<std::size_t>(i)];
    for (int k = 0; k < fnPileCount(line); ++k) {
      const int c = fnPileCardAt(line, k);
      if (c <= 0) continue;
      if (fam == 3 ? fnIsExposedCard(ctx, c) : fnIsPyramidCardFree(ctx, c)) free.push_back(c);
    }
  }
  const int wasteTop = fnPileTopCard(ctx.StockPiles[1]);
  if (fam == 4 && wasteTop > 0) free.push_back(wasteTop);
  const int stockTop = fnPileTopCard(ctx.StockPiles[0]);
  auto removal = [](std::initializer_list<int> cards) {
    Action a;
    for (int c : cards) a.push_back(select(c));
    a.push_back(move(0, "Selezionate_Dest"));
    return a;
  };
  for (std::size_t a = 0; a < free.size(); ++a) {
    const int ra = fnCardRank(free[a]);
    if (ra == sum) {
      out.add(Remove, removal({free[a]}));
      continue;
    }
    for (std::size_t b = a + 1; b < free.size(); ++b)
      if (ra + fnCardRank(free[b]) == sum) out.add(Remove, removal({free[a], free[b]}));
    if (fam == 4 && stockTop > 0 && ra + fnCardRank(stockTop) == sum)
      out.add(Remove, removal({free[a], stockTop}));
  }
  if (fam == 4)
    if (auto s = stockPress(ctx)) out.add(Stock, {*s});
}

// The poker grid: the waste's top card to every cell that takes it, the
// cells of its suit's row first (rows of one suit score flushes), then the
// last row.
inline void gridMoves(GameContext& ctx, Candidates& out) {
  const int card = fnPileTopCard(ctx.StockPiles[1]);
  if (card <= 0) return;
  std::vector<int> cells;
  const int own = std::clamp(fnCardSuit(card) - 1, 0, 3);
  for (int c = 0; c < 5; ++c) cells.push_back(5 * own + c);
  for (int c = 0; c < 5; ++c) cells.push_back(20 + c);
  for (int i = 0; i < numTableaus(ctx.GameRules); ++i)
    if (std::find(cells.begin(), cells.end(), i) == cells.end()) cells.push_back(i);
  demo::holdCard(ctx, card);
  for (int i : cells) {
    if (i >= numTableaus(ctx.GameRules)) continue;
    const std::string name = "Fila" + std::to_string(i + 1);
    if (fnCanDropOn(ctx, card, name)) out.add(ToTableau, {move(card, name)});
  }
  demo::releaseCard(ctx);
}

// The games whose tableau piles are waste piles: they take cards only from
// outside the tableau, and nothing moves between them.
inline bool hasWastePiles(const TGameRules& r) {
  if (numTableaus(r) == 0) return false;
  for (int i = 0; i < numTableaus(r); ++i) {
    const int code = tableauBuildRule(r, i);
    if (code != 17 && code != 19 && code != 33) return false;
  }
  return true;
}

// How many cards must still reach a foundation before the card can follow
// them there (99: never), read from each foundation's rule words: its base,
// direction, the step of its build code (1, or 2, 3 and 4 for the codes
// that build by an interval), the suit or colour it keeps, its capacity.
inline int needDistance(const GameContext& ctx, int card) {
  const TGameRules& r = ctx.GameRules;
  const int m = fnCardRank(card);
  const int capacity = r[FoundationCapacity] > 0 ? r[FoundationCapacity] : 13;
  int best = 99;
  for (int f = 0; f < numFoundations(r); ++f) {
    if (f == 0 && fnHasSelectionLine(ctx)) continue;
    const std::string& line = ctx.FoundationPiles[static_cast<std::size_t>(f)];
    const int code = foundationBuildRule(r, f), n = fnPileCount(line);
    if (code == 4 || n >= capacity) continue;
    const int top = n > 0 ? fnPileTopCard(line) : 0;
    if (top > 0 && (code == 0 || code == 11 || code == 24) && fnCardSuit(top) != fnCardSuit(card)) continue;
    if (top > 0 && code == 1 && fnIsFirstColour(top) != fnIsFirstColour(card)) continue;
    const int step = code == 14 ? 2 : code == 15 ? 3 : code == 16 ? 4 : 1;
    int base = foundationBase(r, f);
    if (base == EmptySuitSeqAce || base == EmptySuitSeqAceSuits) base = 1;
    if (base == EmptySuitSeqKing) base = 13;
    if (n == 0 && (base < 1 || base > 13)) {
      best = 1;  // an empty foundation that takes any card
      continue;
    }
    const int dir = ruleOf(r, FoundationDirection, f);
    for (int sign : {1, -1}) {
      if ((sign == 1 && dir == 0) || (sign == -1 && dir == 1)) continue;
      // The rank needed k cards from now.
      for (int k = 1; k <= capacity - n && k < best; ++k) {
        const int from = n > 0 ? fnCardRank(top) + sign * k * step : base + sign * (k - 1) * step;
        if (((from - 1) % 13 + 13) % 13 + 1 == m) best = k;
      }
    }
  }
  return best;
}

// A waste-pile game that can no longer be won: for some rank, no card of it
// still to go home can be the first of them to go. A card is held back by
// a card of the same foundations above it on its pile that is needed later
// (a higher place in the build order): that one can only go home on a
// foundation between the two places, and a foundation gets there only
// through a card of the lower rank, so none may stand there yet. Cards of
// the stock and the pack count as free. Foundations must all build one way
// from one base rank, in suit, in colour or in any suit, one rank at a
// time; else nothing is judged lost.
inline bool lostForSure(const GameContext& ctx) {
  const TGameRules& r = ctx.GameRules;
  const int nf = numFoundations(r);
  if (!hasWastePiles(r) || nf == 0 || fnHasSelectionLine(ctx)) return false;
  const int code = foundationBuildRule(r, 0), dir = ruleOf(r, FoundationDirection, 0);
  int base = foundationBase(r, 0);
  if (base == EmptySuitSeqAce || base == EmptySuitSeqAceSuits) base = 1;
  if ((code != 0 && code != 1 && code != 2) || (dir != 0 && dir != 1) || base < 1 || base > 13)
    return false;
  for (int f = 1; f < nf; ++f)
    if (foundationBuildRule(r, f) != code || ruleOf(r, FoundationDirection, f) != dir ||
        foundationBase(r, f) != foundationBase(r, 0))
      return false;
  // The class a foundation keeps (suit, colour or none) and a card's place
  // in the build order, 1 for the base rank.
  auto classOf = [&](int card) {
    return code == 0 ? fnCardSuit(card) : code == 1 ? (fnIsFirstColour(card) ? 0 : 1) : 0;
  };
  auto place = [&](int card) {
    const int m = fnCardRank(card);
    return ((dir == 1 ? m - base : base - m) % 13 + 13) % 13 + 1;
  };
  // reached[c] has bit n set when a foundation of class c stands at place
  // n; an empty foundation may become any class.
  unsigned reached[4] = {0, 0, 0, 0}, empty = 0;
  for (int f = 0; f < nf; ++f) {
    const std::string& line = ctx.FoundationPiles[static_cast<std::size_t>(f)];
    const int n = fnPileCount(line);
    if (n == 0)
      empty = 1;
    else
      reached[classOf(fnPileCardAt(line, 0))] |= 1u << n;
  }
  for (unsigned& bits : reached) bits |= empty;
  int waiting[4][14] = {}, held[4][14] = {};
  for (std::size_t p = 0; p < 2; ++p)
    for (int k = 0; k < fnPileCount(ctx.StockPiles[p]); ++k) {
      const int card = fnPileCardAt(ctx.StockPiles[p], k);
      if (card > 0) ++waiting[classOf(card)][place(card)];
    }
  for (int i = 0; i < numTableaus(r); ++i) {
    const std::string& line = ctx.TableauPiles[static_cast<std::size_t>(i)];
    unsigned above[4] = {0, 0, 0, 0};  // the places of each class above
    for (int k = fnPileCount(line) - 1; k >= 0; --k) {
      const int card = fnPileCardAt(line, k);
      if (card <= 0) continue;
      const int c = classOf(card), at = place(card);
      ++waiting[c][at];
      // The lowest place above that is higher than the card's.
      const unsigned higher = above[c] & ~((2u << at) - 1);
      if (higher != 0) {
        const int next = std::countr_zero(higher);
        const unsigned between = ((1u << next) - 1) & ~((1u << at) - 1);  // places at .. next - 1
        if ((reached[c] & between) == 0) ++held[c][at];
      }
      above[c] |= 1u << at;
    }
  }
  for (int c = 0; c < 4; ++c)
    for (int at = 1; at <= 13; ++at)
      if (waiting[c][at] > 0 && held[c][at] == waiting[c][at]) return true;
  return false;
}

// A card laid on a waste pile should cover a card needed later than
// itself: such piles first, the closest fit first, then the empty piles,
// then the piles where it would bury a card needed sooner.
inline void orderWastePileMoves(GameContext& ctx, std::vector<Action>& moves) {
  auto key = [&](const Action& a) {
    const int i = strToIntDef(a.front().target.substr(4), 1) - 1;
    const int top = fnPileTopCard(ctx.TableauPiles[static_cast<std::size_t>(i)]);
    if (top <= 0) return 200;
    const int own = needDistance(ctx, a.front().card), under = needDistance(ctx, top);
    return under >= own ? under - own : 400 - under;
  };
  std::stable_sort(moves.begin(), moves.end(),
                   [&](const Action& a, const Action& b) { return key(a) < key(b); });
}

// A press on the stock or a deal from it.
inline bool isStockAction(const Action& a) {
  if (a.size() != 1 || a[0].select) return false;
  const std::string& t = a[0].target;
  return t.rfind("Mazzo", 0) == 0 || t.rfind("Add_", 0) == 0 || t == "Stock_To_Pile_Monte_Carlo";
}

inline std::vector<Action> actions(GameContext& ctx) {
  Candidates out;
  const int fam = family(ctx);
  if (fam == 9) {
    gridMoves(ctx, out);
  } else if (ctx.GameRules[PairingSum] != 0) {
    selections(ctx, out);
  } else if (fam == 3 || fam == 4) {
    pairSelections(ctx, out);
  } else if (fam == 2 || fam == 12 || fam == 15) {
    for (int i = 0; i < numTableaus(ctx.GameRules); ++i) {
      const int top = fnPileTopCard(ctx.TableauPiles[static_cast<std::size_t>(i)]);
      if (fnPressThrowsToWaste(ctx, top))
        out.add(Remove, {move(top, "Waste")});
    }
    if (auto s = stockPress(ctx)) out.add(Stock, {*s});
  } else {
    cardMoves(ctx, out);
    if (hasWastePiles(ctx.GameRules)) {
      if (shuffler) std::shuffle(out.byRank[ToTableau].begin(), out.byRank[ToTableau].end(), *shuffler);
      orderWastePileMoves(ctx, out.byRank[ToTableau]);
      std::vector<Action> all;
      for (auto& v : out.byRank)
        for (auto& a : v) all.push_back(std::move(a));
      if (auto s = stockPress(ctx)) all.push_back({*s});
      return all;
    }
    // Family 28 calls a rank with every card turned: a card that matches
    // is always worth playing, so nothing else is searched then.
    if (fam == 28 && !out.byRank[ToFoundation].empty()) return out.all();
    if (auto s = stockPress(ctx)) out.add(Stock, {*s});
  }
  return out.all();
}

}  // namespace pz::solve
