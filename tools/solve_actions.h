// The actions pzsolve searches over: what a player may do in a position of
// any game of the catalogue (card moves the legality tests accept, stock
// presses, complete card selections of the pairing games), each as the
// script steps that play it.
#pragma once

#include <algorithm>
#include <array>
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

// The throw-to-waste games: may the exposed card go onto the second waste?
inline bool fitsSecondWaste(const GameContext& ctx, int card) {
  const int top = fnPileTopCard(ctx.StockPiles[2]);
  if (family(ctx) == 12) {
    if (top <= 0) return false;
    const int a = fnCardRank(card), b = fnCardRank(top);
    return a == b + 1 || a == b - 1 || (a == 1 && b == 13) || (a == 13 && b == 1);
  }
  if (top > 0) {
    const int a = fnCardRank(card), b = fnCardRank(top);
    if ((a == 1 && b == 13) || (a == 13 && b == 1)) return family(ctx) == 15;
  }
  return fnCardFits(ctx, top, card, -1, -1, 1, 2, false, false, 0, false) ||
         (top > 0 && fnCardFits(ctx, card, top, -1, -1, 1, 2, false, false, 0, false));
}

// The stock press of the game (what a left press on "Mazzo" does), or
// nothing when it does nothing here.
inline std::optional<ScriptStep> stockPress(const GameContext& ctx) {
  const TGameRules& r = ctx.GameRules;
  const int nt = std::max(0, numTableaus(r) - 1), nr = std::max(0, numReserves(r) - 1);
  const int top = std::max(0, fnPileTopCard(ctx.StockPiles[0]));
  const bool stockEmpty = ctx.StockPiles[0].empty();
  const int firstT = ruleOf(r, TableauStockDeal, 0), lastT = ruleOf(r, TableauStockDeal, nt);
  const int firstR = ruleOf(r, ReserveStockDeal, 0), lastR = ruleOf(r, ReserveStockDeal, nr);
  if (r[HasWaste] == 1 || r[RedealFromTableau] > 0) return move(top, "Mazzo_Vis");
  if (stockEmpty) return std::nullopt;
  if (firstT == 1 || lastT == 1) return move(top, "Add_Tableaus");
  if (firstT == 2 || lastT == 2) {
    for (int i = 0; i < numTableaus(r); ++i)
      if (ctx.TableauPiles[static_cast<std::size_t>(i)].empty()) return std::nullopt;
    return move(top, "Add_Tableaus");
  }
  if (firstR == 1 || lastR == 1) return move(top, "Add_Reserves");
  if (r[SecondWasteLayoutStyle] != 0) return move(top, "Mazzo_Waste");
  return std::nullopt;
}

// Card moves of the building games: the waste's top card, face-up tableau
// cards (alone or leading a run the game lets move), reserve tops and, where
// the game lets them come back, foundation tops, each to
// every foundation, tableau pile and reserve that accepts it.
inline void cardMoves(GameContext& ctx, Candidates& out) {
  const TGameRules& r = ctx.GameRules;
  const int nt = numTableaus(r), nf = numFoundations(r), nr = numReserves(r);
  struct Source {
    int card;
    PileRef pile;
    bool bottom;    // the lowest card of its pile
    int under = 0;  // the face-up card it lies on in a tableau pile
  };
  // In the games that clear completed runs, cutting a run of one suit in
  // two only moves half of it to a place as good as the one it leaves.
  bool clearsRuns = false;
  for (int f = 0; f < nf; ++f)
    clearsRuns |= foundationBase(r, f) == EmptyRunTarget || foundationBase(r, f) == EmptyRunTargetSuit;
  std::vector<Source> sources;
  const int wasteTop = fnPileTopCard(ctx.StockPiles[1]);
  if (wasteTop > 0 && fnIsFaceUp(ctx, wasteTop))
    sources.push_back({wasteTop, {PileKindWaste, 1}, false});
  for (int i = 0; i < nt; ++i) {
    const std::string& line = ctx.TableauPiles[static_cast<std::size_t>(i)];
    const int n = fnPileCount(line);
    for (int k = 0; k < n; ++k) {
      const int card = fnPileCardAt(line, k);
      if (card <= 0 || !fnIsFaceUp(ctx, card)) continue;
      if (k < n - 1) {
        demo::holdCard(ctx, card);
        const bool ok = fnRunFollowsPileRule(ctx, card, i) && fnMaxMovableRun(ctx, card, false);
        demo::releaseCard(ctx);
        if (!ok) continue;
      }
      const int under = k > 0 ? fnPileCardAt(line, k - 1) : 0;
      sources.push_back({card, {PileKindTableau, i}, k == 0, under > 0 && fnIsFaceUp(ctx, under) ? under : 0});
    }
  }
  for (int j = 0; j < nr; ++j) {
    const int top = fnPileTopCard(ctx.ReservePiles[static_cast<std::size_t>(j)]);
    if (top > 0 && fnIsFaceUp(ctx, top)) sources.push_back({top, {PileKindReserve, j}, false});
  }
  // Foundation cards that a press picks up again (the game's play-back rule).
  for (int f = 0; f < nf && r[FoundationPlayBack] != 0 && !fnHasSelectionLine(ctx); ++f) {
    const std::string& line = ctx.FoundationPiles[static_cast<std::size_t>(f)];
    const int top = fnPileTopCard(line);
    if (top > 0 && (r[FoundationPlayBack] == 1 || fnPileCount(line) > 1))
      sources.push_back({top, {PileKindFoundation, f}, false});
  }

  for (const Source& s : sources) {
    demo::holdCard(ctx, s.card);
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
      const bool empty = ctx.TableauPiles[static_cast<std::size_t>(i)].empty();
      if (empty && s.bottom) continue;  // the whole pile to a space changes nothing
      if (splitsSuitRun) continue;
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
  const int top = std::max(0, fnPileTopCard(ctx.StockPiles[0]));
  if (fam == 8)
    out.add(Stock, {move(top, "Stock_To_Pile_Monte_Carlo")});
  else if (fam >= 20 && fam <= 23 && top > 0)
    out.add(Stock, {move(top, "Add_Tableaus")});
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

// The waste-pile games with foundations built by a fixed interval
// (family 10: foundation i by i + 1; family 11: all by one): how many cards
// must still reach a foundation before the card can follow them there.
inline int needDistance(const GameContext& ctx, int card) {
  const int fam = family(ctx), m = fnCardRank(card);
  int best = 99;
  for (int f = 0; f < numFoundations(ctx.GameRules); ++f) {
    const std::string& line = ctx.FoundationPiles[static_cast<std::size_t>(f)];
    const int n = fnPileCount(line), step = fam == 10 ? f + 1 : 1;
    const int t = n > 0 ? fnCardRank(fnPileTopCard(line)) : 1 - step;
    for (int k = 1; k <= 13 - n && k < best; ++k)
      if (((t - 1 + k * step) % 13 + 13) % 13 + 1 == m) best = k;
  }
  return best;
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
      if (top > 0 && fnIsExposedCard(ctx, top) && fitsSecondWaste(ctx, top))
        out.add(Remove, {move(top, "Waste")});
    }
    if (auto s = stockPress(ctx)) out.add(Stock, {*s});
  } else {
    cardMoves(ctx, out);
    if (fam == 10 || fam == 11) {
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
