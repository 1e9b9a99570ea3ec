// Scripted games: a move list played through the engine the way a player's
// presses and releases play it. The demo files are made from such scripts,
// the tests replay them, and the search tool writes them.
//
// A script is text, one line each (blank lines and lines starting with '#'
// are skipped): first the game number to deal,
//   deal NUMBER        1 to 13 digits
// then one step a line:
//   move CARD TARGET   the action fnExecuteMove carries out for a target
//                      name ("Dest1", "Fila3", "Appogg2", "Waste",
//                      "Mazzo_Vis", "Add_Tableaus", "Selezionate_Dest", ...);
//                      CARD is a card code (three digits; 000 for none)
//   select CARD        the card is added to the card selection of a pairing
//                      game, or taken out of it when already selected
// Every step must be one a player can make: before it is played, the rules
// the pointer's press and drop follow are asked (what a press on the card
// picks up, throws or selects; whether the named pile takes it; what a press
// on the stock does; whether the selection is complete), and a step they
// refuse is not played. A stock target is one press and release: when the
// press only shows the pressed stock (a waste turned over), the release
// carries it out. A complete selection goes with the press that completed
// it, with the refill of the tableau where the game has one; the
// "Selezionate_Fila" step written after it finds that done. After every
// step, as after every release, empty tableau piles fill themselves where
// the game says so. Auto-play stays off: every move is in the script.
//
// Header-only so that the command-line tools and the tests share it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/deal.h"
#include "engine/drop_targets.h"
#include "engine/engine_ports.h"
#include "engine/moves.h"
#include "engine/piles.h"
#include "engine/pointer.h"
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "engine/tableau_fill.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/context.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "table/geometry.h"
#include "table/table_state.h"

namespace pz::demo {

struct ScriptStep {
  bool select = false;  // a "select" line; otherwise a "move" line
  int card = 0;
  std::string target;  // move lines only

  bool operator==(const ScriptStep&) const = default;
};

// The script line of a step (without a line end).
inline std::string scriptLine(const ScriptStep& s) {
  const std::string code = zeroPad(s.card, 3);
  return s.select ? "select " + code : "move " + code + " " + s.target;
}

struct Script {
  std::string dealNumber;  // 13 digits
  std::vector<ScriptStep> steps;
};

// A game number of 1 to 13 digits, not all zeros, as 13 digits.
inline std::optional<std::string> dealNumberText(std::string_view s) {
  if (s.empty() || s.size() > 13) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  if (s.find_first_not_of('0') == std::string_view::npos) return std::nullopt;
  return std::string(13 - s.size(), '0') + std::string(s);
}

// One line of a script: nothing to play (blank or a comment), the deal, or
// a step.
struct ScriptLine {
  enum Kind { Nothing, Deal, Step } kind = Nothing;
  std::string dealNumber;  // Deal: 13 digits
  ScriptStep step;         // Step
};

// Reads one line. False with `error` for an unknown word, a bad game number,
// a card that is not a number 0..104 (1..104 to select), a move without a
// target or words left over.
inline bool parseScriptLine(std::string_view raw, ScriptLine& out, std::string& error) {
  out = ScriptLine{};
  const std::string line = trim(std::string(raw));
  if (line.empty() || line[0] == '#') return true;
  std::istringstream in(line);
  std::string verb, card, target, extra;
  in >> verb >> card >> target >> extra;
  int code = -1;
  const bool cardOk = tryStrToInt(card, code) && code >= 0 && code <= 104;
  if (verb == "deal" && target.empty()) {
    if (auto n = dealNumberText(card)) {
      out.kind = ScriptLine::Deal;
      out.dealNumber = *n;
      return true;
    }
    error = "not a game number: " + card;
    return false;
  }
  if (verb == "move" && cardOk && !target.empty() && extra.empty()) {
    out.kind = ScriptLine::Step;
    out.step = {false, code, target};
    return true;
  }
  if (verb == "select" && cardOk && code > 0 && target.empty()) {
    out.kind = ScriptLine::Step;
    out.step = {true, code, {}};
    return true;
  }
  error = "not a script step: " + line;
  return false;
}

// Reads a script: its deal first, then its steps. Nothing (and `error`
// naming the line) for a line parseScriptLine refuses, or a missing or
// repeated game number.
inline std::optional<Script> parseScript(std::string_view text, std::string& error) {
  Script script;
  int lineNo = 0;
  for (const std::string& raw : splitLines(text)) {
    ++lineNo;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    ScriptLine line;
    if (!parseScriptLine(raw, line, error)) {
      error = where + error;
      return std::nullopt;
    }
    if (line.kind == ScriptLine::Nothing) continue;
    if (line.kind == ScriptLine::Deal) {
      if (!script.dealNumber.empty()) {
        error = where + "a second game number";
        return std::nullopt;
      }
      script.dealNumber = line.dealNumber;
      continue;
    }
    if (script.dealNumber.empty()) {
      error = where + "the script does not start with its deal";
      return std::nullopt;
    }
    script.steps.push_back(std::move(line.step));
  }
  if (script.dealNumber.empty()) {
    error = "the script names no deal";
    return std::nullopt;
  }
  return script;
}

inline std::string scriptText(const Script& script) {
  std::string t = "deal " + script.dealNumber.substr(script.dealNumber.find_first_not_of('0')) + "\n";
  for (const ScriptStep& s : script.steps) t += scriptLine(s) + "\n";
  return t;
}

// Ports that neither draw nor wait nor ask: a table without a window.
class QuietWaiter : public IWaiter {
 public:
  void busyWait(int) override {}
  void waitWithMessages(int) override {}
};

class QuietUi : public IUi {
 public:
  std::vector<std::string> messages;
  void info(const std::string& t) override { messages.push_back(t); }
  void warning(const std::string& t) override { messages.push_back(t); }
  bool confirm(const std::string&) override { return true; }
  [[noreturn]] void fatal(const std::string& caption, const std::string& text) override {
    throw std::runtime_error(caption + ": " + text);
  }
  void beep() override {}
};

// A main window of a fixed size on a 1024 x 768 screen.
class FixedTableWindow : public ITableWindow {
 public:
  TableWindowMetrics metrics() override {
    TableWindowMetrics m;
    m.windowWidth = 1024;
    m.windowHeight = 768;
    m.clientWidth = 1016;
    m.clientHeight = 708;
    m.screenWidth = 1024;
    m.screenHeight = 768;
    return m;
  }
};

// The services a scripted game runs with; keep it alive as long as the
// context that points at it.
struct ScriptTable {
  QuietWaiter waiter;
  QuietUi ui;
  FixedTableWindow window;
  TableServices table;

  void attach(GameContext& ctx) {
    ctx.svc.waiter = &waiter;
    ctx.svc.ui = &ui;
    table.window = &window;
    ctx.tableSvc = &table;
  }
};

// Deals game `gameId` from `dealNumber` (13 digits) on a table laid out for
// card size B, as a new game does but without touching any file: rules,
// table set-up, deal, first stock pass, game in progress, auto-play off.
// False with `error` when the rules cannot be loaded or the deal fails.
inline bool startScriptedGame(GameContext& ctx, int gameId, const std::string& dealNumber,
                              std::string& error) {
  fnGlobalsCreate(ctx);
  fnFillCardList(ctx);
  fnSetStateField(ctx, CurrentGameId, zeroPad(gameId, 4));
  fnSetStateField(ctx, DealNumber, dealNumber);
  fnSetStateField(ctx, ScoringMode, "01");
  fnSetStateField(ctx, CurrentScore, "0");
  fnSetStateField(ctx, CardSize, "B");
  ctx.GameRules.clear();
  if (!fnLoadGameRules(ctx, &error)) return false;
  fnSetCardSizeGlobals(ctx);
  if (!fnSetupTable(ctx)) {
    error = "the table cannot be set up";
    return false;
  }
  fnSaveRestorePileRules(ctx, true);
  if (!fnDealGame(ctx)) {
    error = "the deal failed";
    return false;
  }
  ctx.TableState.StockPass() = 1;
  ctx.TableState.MovesMade() = 0;
  ctx.TableState.PendingStockClick() = 0;
  ctx.RankCounter = 0;
  ctx.Main.AutoPlayTicked = 0;
  ctx.Main.GameInProgress = 1;
  ctx.Main.GameWon = 0;
  return true;
}

// Holds the card as a press on it would: one card, or the run from it up
// when the press takes the run.
inline void holdCard(GameContext& ctx, int card, bool run) {
  ctx.TableState.HeldCard() = static_cast<int16_t>(card);
  ctx.TableState.HeldRunTopCard() = static_cast<int16_t>(card);
  ctx.Main.DragImageHeight = ctx.CardHeight;
  if (!run) return;
  const PileRef pile = fnLocateCard(ctx, card);
  const std::string* line = fnPileLine(ctx, pile);
  if (!line || fnPileTopCard(*line) == card) return;
  const int above = fnPileCount(*line) - 1 - fnPileFindCard(*line, card);
  ctx.Main.DragImageHeight = ctx.CardHeight + above * std::max(1, static_cast<int>(ctx.TableState.FanStepUpV()));
  ctx.TableState.HeldRunTopCard() = static_cast<int16_t>(fnPileTopCard(*line));
}

// Holds what a press on the card takes; false when it takes nothing.
inline bool holdCard(GameContext& ctx, int card) {
  const PressHold hold = fnPressHold(ctx, card, fnLocateCard(ctx, card));
  holdCard(ctx, card, hold == PressHold::Run);
  return hold != PressHold::Nothing;
}

inline void releaseCard(GameContext& ctx) {
  ctx.TableState.HeldCard() = 0;
  ctx.TableState.HeldRunTopCard() = 0;
  ctx.Main.DragImageHeight = ctx.CardHeight;
}

inline bool isStockTarget(const std::string& target) {
  return target.rfind("Mazzo", 0) == 0 || target.rfind("Add_", 0) == 0 ||
         target == "Stock_To_Pile_Monte_Carlo";
}

// The drop candidate a drag step names: "Dest"n, "Fila"n, "Appogg"n, or
// "Stock02" for the waste. False for any other name.
inline bool dropTarget(const std::string& target, int& kind, int& index) {
  if (target == "Stock02") {
    kind = DropKindWaste, index = 0;
    return true;
  }
  const PileRef pile = fnPileFromName(target);
  if (pile.kind == PileKindFoundation) kind = DropKindFoundation;
  else if (pile.kind == PileKindTableau) kind = DropKindTableau;
  else if (pile.kind == PileKindReserve) kind = DropKindReserve;
  else return false;
  index = pile.index;
  return fnPileName(pile) == target;
}

// Plays one step as the player's press and release would, asking the
// press and drop rules of the pointer first. True when it was carried out;
// false, with the reason in `refusal` and the table as it was, for a step
// a player could not make here. `previous` is the step played before it
// (none at the start): a "Selezionate_Fila" step only follows a removal.
inline bool playStep(GameContext& ctx, const ScriptStep& s, std::string* refusal = nullptr,
                     const ScriptStep* previous = nullptr) {
  auto refuse = [&](const std::string& why) {
    if (refusal) *refusal = why;
    return false;
  };
  if (!ctx.Main.GameInProgress) return refuse("the game is over");
  // The press that completed a selection removed it: nothing comes between.
  if (fnHasSelectionLine(ctx) && fnSelectionComplete(ctx) && (s.select || s.target != "Selezionate_Dest"))
    return refuse("the complete selection is removed first");
  bool done = false;
  if (s.select) {
    if (!fnPressSelects(ctx, s.card)) return refuse("a press does not select this card");
    std::string& line = ctx.FoundationPiles[0];
    if (fnPileFindCard(line, s.card) >= 0)
      fnPileLineHasCard(line, s.card, PileDelete);
    else
      line += fnCardCodeText(s.card);
    done = true;
  } else if (s.target == "Selezionate_Dest") {
    if (!fnSelectionComplete(ctx)) return refuse("the selection is not complete");
    done = fnRemoveSelection(ctx);
  } else if (s.target == "Selezionate_Fila") {
    // Written after the removal, whose press refilled the tableau already.
    const bool afterRemoval = previous && !previous->select && previous->target == "Selezionate_Dest";
    if (!afterRemoval || !fnSelectionRefills(ctx)) return refuse("no selection was just removed");
    done = true;
  } else if (isStockTarget(s.target)) {
    if (fnStockPressAction(ctx).action != s.target)
      return refuse("a press on the stock does something else");
    done = fnPlayStockPress(ctx);
    // The release completes a redeal the press only showed.
    if (!done && ctx.TableState.PendingStockClick() == 1)
      done = fnExecuteMove(ctx, s.card, "Mazzo_Vis");
    ctx.TableState.PendingStockClick() = 0;
  } else if (s.target == "Waste") {
    if (!fnPressThrowsToWaste(ctx, s.card)) return refuse("a press does not throw this card");
    holdCard(ctx, s.card, false);
    done = fnExecuteMove(ctx, s.card, s.target);
    releaseCard(ctx);
  } else {
    int kind = 0, index = 0;
    if (!dropTarget(s.target, kind, index)) return refuse("no pile is named " + s.target);
    int x = 0, y = 0;
    fnDropTargetPlace(ctx, kind, index, false, x, y);
    if (fnIsOffTable(x)) return refuse(s.target + " is not on the table");
    if (!holdCard(ctx, s.card)) {
      releaseCard(ctx);
      return refuse("a press does not pick this card up");
    }
    // Dropped squarely on the target: the pointer's drop, with its tests.
    done = fnTryMove(ctx, s.card, x, y, x + ctx.CardWidth, y + ctx.CardHeight, false, false,
                     false, kind, index);
    releaseCard(ctx);
    if (!done) return refuse(s.target + " does not take it");
  }
  if (!done) return refuse("nothing happens");
  if (ctx.Main.GameInProgress) fnAutoFillEmptyTableaus(ctx);
  return true;
}

// Plays the steps in turn; the number played, stopping at the first step
// a player could not make.
inline std::size_t playScript(GameContext& ctx, const std::vector<ScriptStep>& steps,
                              std::string* refusal = nullptr) {
  std::size_t n = 0;
  for (const ScriptStep& s : steps) {
    if (!playStep(ctx, s, refusal, n > 0 ? &steps[n - 1] : nullptr)) break;
    ++n;
  }
  return n;
}

}  // namespace pz::demo
