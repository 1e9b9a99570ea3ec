// pzsolve: searches for a winning move list of one deal of a game.
//
//   pzsolve [--dir DIR] [--seconds S] [--nodes N] [--tries T] [--ordered | --lds |
//           --best | --staged W] [--verbose] GAMEID NUMBER [LAST]
//
// Reads GAMES.DAT from the program directory (the folder of this executable,
// or --dir), deals game GAMEID from game number NUMBER (and, with LAST, from
// each number up to LAST in turn until one is won) and searches depth first
// over the actions a player may take in the position: card moves the
// pointer's press and drop rules allow, stock presses, and complete card
// selections in the pairing games. Each action is played step by step as
// the scripted games are (every step checked by those rules), the engine's
// undo takes it back, and positions already seen are not searched again;
// positions that differ only in where piles with the same rules lie (the
// waste piles of Sir Tommy, the tableau of a two-pack game) count as one.
// Moves that only shift a card from a card to its twin on another pile are
// not tried. In the games whose tableau piles are waste piles, a card goes
// first where it covers a card needed later than itself, and a position in
// which no card of some rank can be the first to go home is given up.
// Each game number gets at most S seconds (default 20) and N positions
// (default 2000000), shared out among T tries (default 1): every try after
// the first searches afresh with the actions of each kind in a shuffled
// order, which gets a deep game such as a waste-pile game out of an early
// bad choice that one long search would never revisit. With --ordered the
// positions one action away are scored (cards off the table, face-down
// cards, empty piles, cards lying in sequence) and the most promising is
// searched first, which the building games with long games need (Spider and
// its kin, the two-pack games); --lds searches in rounds that let a line of
// play turn from the first action once more each round; --best keeps every
// position reached and always expands the most promising one, and --staged
// W searches best first between two stock actions and goes on from the W
// best positions of each stage (Spider with four suits). --verbose tells on
// stderr how many actions each position offers and which steps were
// refused.
//
// A win is checked by replaying it on a fresh deal, then printed as a script
// (catalogue/demo_script.h): "deal N", then one "move CARD TARGET" or
// "select CARD" line per step. Exit status 0 when a win was printed, 1
// when none was found, 2 for bad arguments.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <unistd.h>

#include "catalogue/demo_script.h"
#include "engine/game_flow.h"
#include "engine/legality.h"
#include "engine/placement.h"
#include "engine/pointer.h"
#include "engine/rules.h"
#include "engine/tableau_fill.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "command_line.h"
#include "solve_actions.h"

namespace fs = std::filesystem;
using namespace pz;
using demo::ScriptStep;
using tools::Arg;
using namespace pz::solve;

namespace {

using Clock = std::chrono::steady_clock;

int usage() {
  std::cerr << "usage: pzsolve [--dir DIR] [--seconds S] [--nodes N] [--tries T]"
               " [--ordered | --lds | --best | --staged W] [--verbose] GAMEID NUMBER [LAST]\n";
  return 2;
}

// ---- The search --------------------------------------------------------------

// One pile packed small: the cards as bytes (the code, 128 added when face
// up; 0 for a "000" hole), 255 closing the pile.
void packPile(const GameContext& ctx, const std::string& line, std::string& out) {
  for (int k = 0; k < fnPileCount(line); ++k) {
    const int c = fnPileCardAt(line, k);
    out += static_cast<char>(c <= 0 ? 0 : c + (fnIsFaceUp(ctx, c) ? 128 : 0));
  }
  out += static_cast<char>(255);
}

// What a step changes besides the piles: the stock pass (where passes are
// limited), the moves made and the rank counter.
void packCounters(const GameContext& ctx, std::string& out) {
  // With passes without limit the pass number changes nothing in play.
  const int pass = ctx.GameRules[StockPasses] == -1 ? 1 : ctx.TableState.StockPass();
  out += static_cast<char>(pass & 255);
  out += static_cast<char>((pass >> 8) & 255);
  out += static_cast<char>(ctx.TableState.MovesMade());
  for (int b = 0; b < 4; ++b) out += static_cast<char>((ctx.RankCounter >> (8 * b)) & 255);
}

// A position packed small: every pile, then the counters. It is all a step
// can change.
std::string packPosition(const GameContext& ctx) {
  std::string out;
  out.reserve(200);
  auto pack = [&](const auto& lines) {
    for (const std::string& line : lines) packPile(ctx, line, out);
  };
  pack(ctx.StockPiles);
  pack(ctx.FoundationPiles);
  pack(ctx.TableauPiles);
  pack(ctx.ReservePiles);
  packCounters(ctx, out);
  return out;
}

// Piles that may change places without changing the game: piles of one
// kind with the same rule words, in a game whose rules never name a pile by
// its place (no family with a grid, a row or a selection, no build code
// that looks at a neighbouring or numbered pile, no reserve rule or deal
// that picks one reserve). Each group lists 0-based pile indexes.
struct PileGroups {
  std::vector<std::vector<int>> tableau, foundations, reserves;
};

PileGroups interchangeablePiles(const TGameRules& r) {
  PileGroups g;
  const int fam = r[FamilyCode];
  if (fam != 0 && fam != 10 && fam != 11) return g;
  if (r[TableauFanMode] == 8 || fnHasSelectionLine(r)) return g;
  const int nt = numTableaus(r), nf = numFoundations(r), nr = numReserves(r);
  for (int i = 0; i < nt; ++i)
    for (int code : {38, 45, 48})
      if (tableauBuildRule(r, i) == code) return g;
  bool foundationsByPlace = false;
  for (int f = 0; f < nf; ++f)
    for (int code : {5, 36, 37, 41, 42, 49, 50, 51, 52, 53})
      if (foundationBuildRule(r, f) == code) foundationsByPlace = true;
  bool reservesByPlace = false;
  for (int j = 0; j < nr; ++j) {
    const int rule = ruleOf(r, ReserveRule, j), deal = ruleOf(r, ReserveStockDeal, j);
    if (rule == 8 || rule == 13 || deal == 3 || deal == 4) reservesByPlace = true;
  }
  // Piles with equal words for every group given go together.
  auto group = [&](int count, std::initializer_list<RuleWord> words) {
    std::vector<std::vector<int>> out;
    std::vector<std::vector<int16_t>> keys;
    for (int i = 0; i < count; ++i) {
      std::vector<int16_t> key;
      for (RuleWord w : words) key.push_back(ruleOf(r, w, i));
      const auto at = std::find(keys.begin(), keys.end(), key);
      if (at == keys.end()) {
        keys.push_back(key);
        out.push_back({i});
      } else {
        out[static_cast<std::size_t>(at - keys.begin())].push_back(i);
      }
    }
    std::erase_if(out, [](const std::vector<int>& v) { return v.size() < 2; });
    return out;
  };
  // Build codes 49 to 52 read the tableau pile of a foundation's place.
  if (!foundationsByPlace) {
    g.tableau = group(nt, {TableauEmptyRule, TableauDirection, TableauBuildRule, TableauRuleFlag,
                           TableauStockDeal});
    g.foundations = group(nf, {FoundationBase, FoundationDirection, FoundationBuildRule});
  }
  if (!reservesByPlace) g.reserves = group(nr, {ReserveRule, ReserveStockDeal});
  return g;
}

// The position with the piles of each group sorted, so that positions that
// differ only in where interchangeable piles lie are one.
std::string canonicalPosition(const GameContext& ctx, const PileGroups& groups) {
  auto packAll = [&](const auto& lines, const std::vector<std::vector<int>>& gs) {
    std::vector<std::string> piles;
    for (const std::string& line : lines) {
      piles.emplace_back();
      packPile(ctx, line, piles.back());
    }
    for (const std::vector<int>& g : gs) {
      std::vector<std::string> members;
      for (int i : g) members.push_back(std::move(piles[static_cast<std::size_t>(i)]));
      std::sort(members.begin(), members.end());
      for (std::size_t k = 0; k < g.size(); ++k) piles[static_cast<std::size_t>(g[k])] = std::move(members[k]);
    }
    std::string out;
    for (const std::string& p : piles) out += p;
    return out;
  };
  std::string out;
  for (const std::string& line : ctx.StockPiles) packPile(ctx, line, out);
  out += packAll(ctx.FoundationPiles, groups.foundations);
  out += packAll(ctx.TableauPiles, groups.tableau);
  out += packAll(ctx.ReservePiles, groups.reserves);
  packCounters(ctx, out);
  return out;
}

// Puts a packed position back on the table, with an empty history.
void unpackPosition(GameContext& ctx, const std::string& packed) {
  std::size_t at = 0;
  auto unpack = [&](auto& lines) {
    for (std::string& line : lines) {
      line.clear();
      for (; static_cast<unsigned char>(packed[at]) != 255; ++at) {
        const int b = static_cast<unsigned char>(packed[at]);
        const int c = b & 127;
        line += fnCardCodeText(c);
        if (c > 0) fnSetCardFaceFlag(ctx.CardList, c, b & 128 ? "1" : "0");
      }
      ++at;
    }
  };
  unpack(ctx.StockPiles);
  unpack(ctx.FoundationPiles);
  unpack(ctx.TableauPiles);
  unpack(ctx.ReservePiles);
  auto byte = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(packed[i])); };
  ctx.TableState.StockPass() = static_cast<int16_t>(byte(at) | byte(at + 1) << 8);
  ctx.TableState.MovesMade() = static_cast<int16_t>(byte(at + 2));
  int counter = 0;
  for (int b = 0; b < 4; ++b) counter |= byte(at + 3 + static_cast<std::size_t>(b)) << (8 * b);
  ctx.RankCounter = counter;
  ctx.TableState.PendingStockClick() = 0;
  ctx.Main.GameWon = 0;
  ctx.Main.GameInProgress = 1;
  fnClearUndoHistory(ctx);
  fnClearRedoHistory(ctx);
}

// A position as a 64-bit hash of its canonical form: the seen set stays
// small in a long search, and a collision can only hide a position, never
// make a false win (every win is replayed on a fresh deal).
std::uint64_t positionKey(const GameContext& ctx, const PileGroups& groups) {
  return std::hash<std::string>{}(canonicalPosition(ctx, groups));
}

// How promising a position looks to the ordered search (--ordered): cards
// off the table count most, then face-down cards, empty piles, and tableau
// cards lying on a card one rank away (more when in suit).
long positionScore(const GameContext& ctx) {
  const TGameRules& r = ctx.GameRules;
  long score = 0;
  auto weigh = [&](const std::string& line, bool tableau) {
    const int n = fnPileCount(line);
    int below = 0;
    for (int k = 0; k < n; ++k) {
      const int c = fnPileCardAt(line, k);
      if (c <= 0) {
        below = 0;
        continue;
      }
      score -= 100;
      if (!fnIsFaceUp(ctx, c)) {
        score -= 25;
        below = 0;
        continue;
      }
      if (tableau && below > 0 && std::abs(fnCardRank(c) - fnCardRank(below)) == 1)
        score += fnCardSuit(c) == fnCardSuit(below) ? 6 : 3;
      below = c;
    }
  };
  weigh(ctx.StockPiles[0], false);
  weigh(ctx.StockPiles[1], false);
  for (int i = 0; i < numTableaus(r); ++i) {
    const std::string& line = ctx.TableauPiles[static_cast<std::size_t>(i)];
    weigh(line, true);
    if (line.empty()) score += 15;
  }
  for (int j = 0; j < numReserves(r); ++j) {
    const std::string& line = ctx.ReservePiles[static_cast<std::size_t>(j)];
    weigh(line, false);
    if (line.empty()) score += 5;
  }
  return score;
}

// Won as the game ends it: a full poker grid must also score 100.
bool wonAsTheGameEnds(const GameContext& ctx) {
  if (!fnIsGameWon(ctx)) return false;
  return family(ctx) != 9 || strToIntDef(fnGetStateField(ctx, CurrentScore), 0) >= 100;
}

struct Search {
  GameContext& ctx;
  Clock::time_point deadline;
  long maxNodes;
  long nodes = 0;
  std::unordered_set<std::uint64_t> seen;
  std::vector<ScriptStep> path;
  bool verbose = false;
  bool ordered = false;
  PileGroups groups = interchangeablePiles(ctx.GameRules);
  std::uint64_t key() const { return positionKey(ctx, groups); }

  bool outOfTime() const {
    return nodes >= maxNodes || (nodes % 256 == 0 && Clock::now() > deadline);
  }

  // Takes the table back to the undo depth `steps` with what else a step
  // changes outside the piles.
  void restore(int steps, const std::string& selection, int rankCounter, int16_t pass,
               int16_t movesMade) {
    while (fnUndoStepCount(ctx) > steps && fnUndoRedo(ctx, true, true)) {
    }
    ctx.FoundationPiles[0] = selection;
    ctx.RankCounter = rankCounter;
    ctx.TableState.StockPass() = pass;
    ctx.TableState.MovesMade() = movesMade;
    ctx.Main.GameWon = 0;
  }

  bool won() const { return wonAsTheGameEnds(ctx); }

  // Plays an action; false (the table untouched) when a step is refused.
  bool play(const Action& a) {
    const Mark m = mark();
    for (std::size_t k = 0; k < a.size(); ++k)
      if (!demo::playStep(ctx, a[k], nullptr, k > 0 ? &a[k - 1] : nullptr)) {
        if (verbose) std::cerr << "refused: " << demo::scriptLine(a[k]) << "\n";
        restore(m);
        return false;
      }
    return true;
  }

  struct Mark {
    int steps;
    std::string selection;
    int rankCounter;
    int16_t pass, movesMade;
  };
  Mark mark() const {
    return {fnUndoStepCount(ctx), ctx.FoundationPiles[0], ctx.RankCounter,
            ctx.TableState.StockPass(), ctx.TableState.MovesMade()};
  }
  void restore(const Mark& m) { restore(m.steps, m.selection, m.rankCounter, m.pass, m.movesMade); }

  bool descend(const Action& a, int depth) {
    path.insert(path.end(), a.begin(), a.end());
    if (run(depth - 1)) return true;
    path.resize(path.size() - a.size());
    return false;
  }

  bool over() const { return lostForSure(ctx) || (family(ctx) == 9 && fnIsGameWon(ctx)); }

  // Limited discrepancy (--lds): the actions are taken in their order, and a
  // line of play may turn from the first one at most `budget` times; each
  // round allows one turn more. A position is searched again only with a
  // larger budget left than before.
  std::unordered_map<std::uint64_t, int> budgetLeft{};
  bool cutOff = false;  // a round left an action out for want of budget

  bool runLimited(int depth, int budget) {
    if (won()) return true;
    if (over() || depth <= 0 || outOfTime()) return false;
    ++nodes;
    const std::vector<Action> all = actions(ctx);
    const Mark here = mark();
    int played = 0;
    for (const Action& a : all) {
      if (!play(a)) continue;
      const int left = budget - (played++ > 0 ? 1 : 0);
      if (left < 0) {
        cutOff = true;
        restore(here);
        break;
      }
      auto [at, fresh] = budgetLeft.try_emplace(key(), left);
      if (fresh || at->second < left) {
        at->second = left;
        path.insert(path.end(), a.begin(), a.end());
        if (runLimited(depth - 1, left)) return true;
        path.resize(path.size() - a.size());
      }
      restore(here);
      if (outOfTime()) return false;
    }
    return false;
  }

  bool runRounds(int depth) {
    budgetLeft.try_emplace(key(), 0);
    for (int budget = 0;; ++budget) {
      budgetLeft.clear();
      cutOff = false;
      if (runLimited(depth, budget)) return true;
      if (!cutOff || outOfTime()) return false;
      if (verbose) std::cerr << "round " << budget << ": " << nodes << " positions\n";
    }
  }

  bool run(int depth) {
    if (won()) return true;
    if (over() || depth <= 0 || outOfTime()) return false;
    ++nodes;
    const std::vector<Action> all = actions(ctx);
    if (verbose) std::cerr << "position " << nodes << ": " << all.size() << " actions\n";
    const Mark here = mark();
    if (!ordered) {
      for (const Action& a : all) {
        if (play(a) && seen.insert(key()).second && descend(a, depth)) return true;
        restore(here);
        if (outOfTime()) return false;
      }
      return false;
    }
    // Ordered: every new position one action away is scored first, and the
    // best is searched first (ties keep the order of the actions).
    std::vector<std::pair<long, std::size_t>> next;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (!play(all[i])) continue;
      if (seen.insert(key()).second) next.push_back({-positionScore(ctx), i});
      restore(here);
    }
    std::stable_sort(next.begin(), next.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [score, i] : next) {
      if (play(all[i]) && descend(all[i], depth)) return true;
      restore(here);
      if (outOfTime()) return false;
    }
    return false;
  }
};

// Best first (--best): every position reached is kept packed with the
// action that reached it, and the most promising one not yet expanded is
// expanded next, wherever it lies in the tree (on equal scores the newest).
// Memory grows with the positions kept, which --nodes bounds.
struct BestFirst {
  BestFirst(GameContext& c, Clock::time_point d, long n, bool v)
      : ctx(c), deadline(d), maxNodes(n), verbose(v) {}
  GameContext& ctx;
  Clock::time_point deadline;
  long maxNodes;
  bool verbose = false;
  long expanded = 0;
  bool holdStock = false;                   // stock actions are not played
  std::vector<std::pair<long, int>> scored;  // every position kept, by score

  struct Node {
    std::string packed;
    int parent;
    int action;
  };
  std::vector<Node> nodes;
  std::vector<Action> actionById;
  std::unordered_map<std::string, int> actionIds;
  std::unordered_set<std::uint64_t> seen;
  PileGroups groups = interchangeablePiles(ctx.GameRules);

  int actionId(const Action& a) {
    std::string text;
    for (const ScriptStep& s : a) text += demo::scriptLine(s) + "\n";
    auto [it, fresh] = actionIds.try_emplace(text, static_cast<int>(actionById.size()));
    if (fresh) actionById.push_back(a);
    return it->second;
  }

  std::vector<ScriptStep> pathTo(int node) const {
    std::vector<int> chain;
    for (int n = node; nodes[static_cast<std::size_t>(n)].parent >= 0; n = nodes[static_cast<std::size_t>(n)].parent)
      chain.push_back(nodes[static_cast<std::size_t>(n)].action);
    std::vector<ScriptStep> path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const Action& a = actionById[static_cast<std::size_t>(*it)];
      path.insert(path.end(), a.begin(), a.end());
    }
    return path;
  }

  bool run(std::vector<ScriptStep>& path) {
    using Entry = std::pair<long, int>;  // score, node
    std::priority_queue<Entry> open;
    nodes.push_back({packPosition(ctx), -1, -1});
    seen.insert(positionKey(ctx, groups));
    open.push({positionScore(ctx), 0});
    scored.push_back(open.top());
    while (!open.empty()) {
      if (static_cast<long>(nodes.size()) >= maxNodes || (expanded % 64 == 0 && Clock::now() > deadline))
        return false;
      const int at = open.top().second;
      open.pop();
      ++expanded;
      const std::string packed = nodes[static_cast<std::size_t>(at)].packed;
      unpackPosition(ctx, packed);
      const std::vector<Action> all = actions(ctx);
      if (verbose) std::cerr << "position " << expanded << ": " << all.size() << " actions\n";
      for (const Action& a : all) {
        if (holdStock && isStockAction(a)) continue;
        unpackPosition(ctx, packed);
        bool played = true;
        for (std::size_t k = 0; k < a.size() && played; ++k)
          played = demo::playStep(ctx, a[k], nullptr, k > 0 ? &a[k - 1] : nullptr);
        if (!played) continue;
        if (!seen.insert(positionKey(ctx, groups)).second) continue;
        nodes.push_back({packPosition(ctx), at, actionId(a)});
        const int id = static_cast<int>(nodes.size()) - 1;
        if (wonAsTheGameEnds(ctx)) {
          path = pathTo(id);
          return true;
        }
        if ((family(ctx) == 9 && fnIsGameWon(ctx)) || lostForSure(ctx)) continue;
        const long score = positionScore(ctx);
        open.push({score, id});
        scored.push_back({score, id});
      }
    }
    return false;
  }
};

// Stage by stage (--staged W): between two stock actions a bounded best-first
// search (--nodes positions) plays the table out without touching the
// stock; then the stock action is played from each of the W best positions
// it reached in turn, and the next stage searches on from there. A game
// whose stock deals onto the tableau (Spider and its kin) is thus never
// lost in the many ways to arrange one stage.
struct Staged {
  GameContext& ctx;
  Clock::time_point deadline;
  long perStage;
  int width;
  long positions = 0;

  bool run(const std::string& start, std::vector<ScriptStep>& path) {
    if (Clock::now() > deadline) return false;
    struct Candidate {
      std::string packed;  // after the stock action
      std::vector<ScriptStep> steps;
    };
    std::vector<Candidate> next;
    {
      unpackPosition(ctx, start);
      BestFirst stage(ctx, deadline, perStage, false);
      stage.holdStock = true;
      std::vector<ScriptStep> found;
      const bool won = stage.run(found);
      positions += stage.expanded;
      if (won) {
        path.insert(path.end(), found.begin(), found.end());
        return true;
      }
      std::stable_sort(stage.scored.begin(), stage.scored.end(),
                       [](const auto& a, const auto& b) { return a.first > b.first; });
      for (const auto& [score, id] : stage.scored) {
        if (static_cast<int>(next.size()) >= width) break;
        unpackPosition(ctx, stage.nodes[static_cast<std::size_t>(id)].packed);
        const auto press = stockPress(ctx);
        if (!press || !demo::playStep(ctx, *press)) continue;
        std::vector<ScriptStep> steps = stage.pathTo(id);
        steps.push_back(*press);
        if (wonAsTheGameEnds(ctx)) {
          path.insert(path.end(), steps.begin(), steps.end());
          return true;
        }
        next.push_back({packPosition(ctx), std::move(steps)});
      }
    }
    for (const Candidate& c : next) {
      const std::size_t mark = path.size();
      path.insert(path.end(), c.steps.begin(), c.steps.end());
      if (run(c.packed, path)) return true;
      path.resize(mark);
    }
    return false;
  }
};

struct Options {
  fs::path dir;
  double seconds = 20;
  long nodes = 2000000;
  int tries = 1;
  bool verbose = false;
  bool ordered = false;
  bool lds = false;
  bool best = false;
  int staged = 0;
  std::vector<std::string> args;
};

std::optional<std::string> gameNumber(long n) {
  if (n < 1 || n > 9999999999999L) return std::nullopt;
  return zeroPad(n, 13);
}

// Replays the script on a fresh deal: won at its end?
bool confirmWin(const Options& o, int gameId, const std::string& number,
                const std::vector<ScriptStep>& steps) {
  GameContext ctx{Paths(o.dir)};
  demo::ScriptTable table;
  table.attach(ctx);
  std::string error;
  if (!demo::startScriptedGame(ctx, gameId, number, error)) return false;
  if (demo::playScript(ctx, steps) != steps.size() || !fnIsGameWon(ctx)) return false;
  return family(ctx) != 9 || strToIntDef(fnGetStateField(ctx, CurrentScore), 0) >= 100;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  o.dir = tools::exeDir();
  // A count of at least 1 after the option.
  auto count = [](auto& value, auto& out) {
    std::string v;
    int n = 0;
    if (!value(v) || !tryStrToInt(v, n) || n < 1) return Arg::Bad;
    out = n;
    return Arg::Taken;
  };
  const bool read = tools::readArgs(argc, argv, o.dir, o.args, [&](const std::string& a, auto& value) {
    if (a == "--seconds") return count(value, o.seconds);
    if (a == "--nodes") return count(value, o.nodes);
    if (a == "--tries") return count(value, o.tries);
    if (a == "--verbose") return o.verbose = true, Arg::Taken;
    if (a == "--ordered") return o.ordered = true, Arg::Taken;
    if (a == "--lds") return o.lds = true, Arg::Taken;
    if (a == "--best") return o.best = true, Arg::Taken;
    if (a == "--staged") return count(value, o.staged);
    return Arg::NotAnOption;
  });
  if (!read) return usage();
  if (o.args.size() < 2 || o.args.size() > 3) return usage();
  int gameId = 0, first = 0, last = 0;
  if (!tryStrToInt(o.args[0], gameId) || gameId < 0 || !tryStrToInt(o.args[1], first) ||
      first < 1)
    return usage();
  last = first;
  if (o.args.size() == 3 && (!tryStrToInt(o.args[2], last) || last < first)) return usage();

  for (long n = first; n <= last; ++n) {
    const std::string number = *gameNumber(n);
    for (int attempt = 0; attempt < o.tries; ++attempt) {
      std::mt19937 rng(static_cast<unsigned>(attempt));
      shuffler = attempt > 0 ? &rng : nullptr;
      GameContext ctx{Paths(o.dir)};
      demo::ScriptTable table;
      table.attach(ctx);
      std::string error;
      if (!demo::startScriptedGame(ctx, gameId, number, error)) {
        std::cerr << "pzsolve: game " << gameId << ": " << error << "\n";
        return 1;
      }
      const auto budget = std::chrono::milliseconds(static_cast<long>(o.seconds * 1000 / o.tries));
      bool won = false;
      long positions = 0;
      std::vector<ScriptStep> path;
      if (o.staged > 0) {
        Staged search{ctx, Clock::now() + budget, std::max(1L, o.nodes / o.tries), o.staged};
        won = search.run(packPosition(ctx), path);
        positions = search.positions;
      } else if (o.best) {
        BestFirst search(ctx, Clock::now() + budget, std::max(1L, o.nodes / o.tries), o.verbose);
        won = search.run(path);
        positions = search.expanded;
      } else {
        Search search{ctx, Clock::now() + budget, std::max(1L, o.nodes / o.tries), 0, {}, {}, o.verbose, o.ordered};
        search.seen.insert(search.key());
        won = o.lds ? search.runRounds(2000) : search.run(2000);
        positions = search.nodes;
        path = search.path;
      }
      std::cerr << "pzsolve: game " << gameId << " number " << n << " try " << attempt + 1 << ": "
                << (won ? "won" : "no win found") << " after " << positions << " positions\n";
      if (!won) continue;
      if (!confirmWin(o, gameId, number, path)) {
        std::cerr << "pzsolve: the win does not replay on a fresh deal\n";
        continue;
      }
      std::cout << demo::scriptText({number, path});
      return 0;
    }
  }
  return 1;
}
