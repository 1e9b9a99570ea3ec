/*
 * Keeps undo and redo as two mirrored histories of whole-table snapshots. Each step is spread over
 * four line lists, one comma-closed move-log group and one stock-pass entry. fnPushUndoState
 * writes every pile as a line through fnPilesToStrings and appends the lines to one side.
 * fnUndoRedo first pushes the current table onto the opposite side, then popStep puts the newest
 * step back through fnPopSnapshotLine and fnStringToPile, and moveLogGroup carries the matching
 * log group across. A side's step count is read from its stock list alone, so its four lists must
 * grow and shrink together, and alignPasses runs before every push, pop or drop.
 */
#include "engine/undo.h"

#include "engine/engine_ports.h"
#include "engine/held_card.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "engine/score.h"
#include "foundation/cards.h"
#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"

namespace pz {

namespace {

// Three stock lines make one step, so 9 lines give 3 steps; an incomplete trailing step is not
// counted.
int stepsOf(const std::vector<std::string>& stockList) {
  return static_cast<int>(stockList.size()) / StockLinesPerStep;
}

// Lines the pass list up with the steps of its history, newest last. Steps
// that left the history without their pass (the lists were cleared or cut
// elsewhere) lose it from the front; steps that came without one (read from
// a saved game) get -1, "not known", at the front.
void alignPasses(std::vector<int16_t>& passes, int steps) {
  const int n = static_cast<int>(passes.size());
  if (n > steps)
    passes.erase(passes.begin(), passes.begin() + (n - steps));
  else if (n < steps)
    passes.insert(passes.begin(), static_cast<std::size_t>(steps - n), int16_t{-1});
}

// True when any slot holds a code above 0, so a pile made only of "000" holes counts as empty.
bool holdsCards(std::string_view pile) {
  for (int k = 0; k < fnPileCount(pile); ++k)
    if (fnPileCardAt(pile, k) > 0) return true;
  return false;
}

// Removes lines from the end until count lines are gone or the list is empty, whichever comes
// first.
void dropLines(std::vector<std::string>& list, int count) {
  for (int i = 0; i < count && !list.empty(); ++i) list.pop_back();
}

// References to the six history members of one side, so popStep and fnPushUndoState serve undo and
// redo alike; it must not outlive the GameContext it came from.
struct Side {
  std::vector<std::string>& stock;
  std::vector<std::string>& foundation;
  std::vector<std::string>& tableau;
  std::vector<std::string>& reserve;
  std::string& log;
  std::vector<int16_t>& passes;
};

Side undoSide(GameContext& ctx) {
  return {ctx.UndoStockList, ctx.UndoFoundationList, ctx.UndoTableauList, ctx.UndoReserveList,
          ctx.MoveLog,       ctx.UndoStockPass};
}

Side redoSide(GameContext& ctx) {
  return {ctx.RedoStockList,   ctx.RedoFoundationList, ctx.RedoTableauList,
          ctx.RedoReserveList, ctx.RedoMoveLog,        ctx.RedoStockPass};
}

// Puts the newest step of the side back on the table, piles in the order
// stock 2..0, foundations 15..0, tableau 25..0, reserves 7..0; returns the
// pass recorded with it (-1 when not known).
int16_t popStep(GameContext& ctx, Side side) {
  alignPasses(side.passes, stepsOf(side.stock));
  int16_t pass = -1;
  if (!side.passes.empty()) {
    pass = side.passes.back();
    side.passes.pop_back();
  }
  // Within each list a step's lines were appended pile 0 first, so popping from the back yields
  // the highest pile first; k counts down to match.
  for (int k = StockLinesPerStep - 1; k >= 0; --k)
    fnPopSnapshotLine(ctx, ctx.StockPiles, side.stock, k);
  for (int k = FoundationLinesPerStep - 1; k >= 0; --k)
    fnPopSnapshotLine(ctx, ctx.FoundationPiles, side.foundation, k);
  for (int k = TableauLinesPerStep - 1; k >= 0; --k)
    fnPopSnapshotLine(ctx, ctx.TableauPiles, side.tableau, k);
  for (int k = ReserveLinesPerStep - 1; k >= 0; --k)
    fnPopSnapshotLine(ctx, ctx.ReservePiles, side.reserve, k);
  return pass;
}

// Moves the newest log group from one side's log to the other's, in place of
// the empty group the step just recorded there.
void moveLogGroup(std::string& from, std::string& to) {
  // Example: from "001,002," and to "005,," (its last group is the empty one just pushed) give to
  // "005,002," and from "001,".
  fnDropLastGroup(to);
  to += fnLastGroup(from);
  to += ',';
  fnDropLastGroup(from);
}

}  // namespace

// ---- Snapshot lines --------------------------------------------------------

std::string fnPileToSnapshotLine(const GameContext& ctx, std::string_view pile) {
  std::string line;
  // Each 3-character code becomes 4 characters, hence the reserve; a trailing fragment shorter
  // than 3 is ignored. Example: "007053" with card 53 face down gives "00710530".
  line.reserve(pile.size() / 3 * 4);
  for (std::size_t i = 0; i + 3 <= pile.size(); i += 3) {
    const std::string_view code = pile.substr(i, 3);
    int card = 0;
    // A group that is not a number is written as the hole "0000", the same as "000".
    if (!tryStrToInt(code, card) || card == 0) {
      line += "0000";
      continue;
    }
    line += code;
    line += fnCardFaceFlag(ctx, card) == '0' ? '0' : '1';
  }
  return line;
}

void fnPilesToStrings(const GameContext& ctx, std::vector<std::string>& list) {
  // Stock, foundations, tableau, reserves is the order in which fnPushUndoState slices the
  // snapshot.
  list.clear();
  list.reserve(SnapshotLineCount);
  for (const auto& p : ctx.StockPiles) list.push_back(fnPileToSnapshotLine(ctx, p));
  for (const auto& p : ctx.FoundationPiles) list.push_back(fnPileToSnapshotLine(ctx, p));
  for (const auto& p : ctx.TableauPiles) list.push_back(fnPileToSnapshotLine(ctx, p));
  for (const auto& p : ctx.ReservePiles) list.push_back(fnPileToSnapshotLine(ctx, p));
}

void fnStringToPile(GameContext& ctx, std::span<std::string> list, int k, std::string_view line) {
  if (k < 0 || k >= static_cast<int>(list.size())) return;
  list[static_cast<std::size_t>(k)].clear();
  // A trailing fragment shorter than 4 characters is ignored; a code above CardCount or below 0 is
  // dropped without leaving a hole.
  for (std::size_t i = 0; i + 4 <= line.size(); i += 4) {
    int card = 0;
    if (!tryStrToInt(line.substr(i, 3), card) || card < 0 || card > CardCount) continue;
    if (card == 0)
      fnPileAppendCard(ctx, list, k, 0);
    else
      fnPileAppendCard(ctx, list, k, card, line.substr(i + 3, 1) == "0" ? "0" : "1");
  }
}

void fnUndoListsToStrings(const GameContext& ctx, std::vector<std::string>& list) {
  list.clear();
  auto section = [&](std::string_view header, const std::vector<std::string>& lines) {
    list.emplace_back(header);
    list.insert(list.end(), lines.begin(), lines.end());
  };
  section(UndoStockHeader, ctx.UndoStockList);
  section(UndoFoundationsHeader, ctx.UndoFoundationList);
  section(UndoPilesHeader, ctx.UndoTableauList);
  section(UndoReservesHeader, ctx.UndoReserveList);
  list.emplace_back(UndoLogHeader);
  list.push_back(ctx.MoveLog);
}

// ---- The histories -------------------------------------------------------------

void fnClearUndoHistory(GameContext& ctx) {
  ctx.UndoStockList.clear();
  ctx.UndoFoundationList.clear();
  ctx.UndoTableauList.clear();
  ctx.UndoReserveList.clear();
  ctx.MoveLog.clear();
  ctx.UndoStockPass.clear();
}

void fnClearRedoHistory(GameContext& ctx) {
  ctx.RedoStockList.clear();
  ctx.RedoFoundationList.clear();
  ctx.RedoTableauList.clear();
  ctx.RedoReserveList.clear();
  ctx.RedoMoveLog.clear();
  ctx.RedoStockPass.clear();
}

int fnUndoStepCount(const GameContext& ctx) { return stepsOf(ctx.UndoStockList); }
int fnRedoStepCount(const GameContext& ctx) { return stepsOf(ctx.RedoStockList); }

void fnPushUndoState(GameContext& ctx, bool toUndo, bool clearRedo) {
  // Reset before anything else, so even the redo-clearing call reopens that side in one-step mode.
  fnSetStateField(ctx, toUndo ? UndoTaken : RedoTaken, "0");
  if (!toUndo && clearRedo) {
    fnClearRedoHistory(ctx);
    return;
  }
  std::vector<std::string> snap;
  fnPilesToStrings(ctx, snap);
  // Index StockLinesPerStep is the first line after the stock group, the first foundation line;
  // stored empty, it leaves that pile empty when the step is popped.
  if (fnHasSelectionLine(ctx)) snap[StockLinesPerStep].clear();

  Side side = toUndo ? undoSide(ctx) : redoSide(ctx);
  // Aligning before the push gives the new pass the same index as the new step.
  alignPasses(side.passes, stepsOf(side.stock));
  auto it = snap.begin();
  side.stock.insert(side.stock.end(), it, it + StockLinesPerStep);
  it += StockLinesPerStep;
  side.foundation.insert(side.foundation.end(), it, it + FoundationLinesPerStep);
  it += FoundationLinesPerStep;
  side.tableau.insert(side.tableau.end(), it, it + TableauLinesPerStep);
  it += TableauLinesPerStep;
  side.reserve.insert(side.reserve.end(), it, it + ReserveLinesPerStep);
  side.passes.push_back(ctx.TableState.StockPass());
  // An empty group keeps the log at one group per step; moveLogGroup later replaces it with the
  // group carried across.
  side.log += ',';
}

void fnPopSnapshotLine(GameContext& ctx, std::span<std::string> pileList,
                       std::vector<std::string>& history, int k) {
  if (history.empty()) return;
  // Moved out before pop_back destroys the element.
  const std::string line = std::move(history.back());
  history.pop_back();
  fnStringToPile(ctx, pileList, k, line);
}

bool fnUndoRedo(GameContext& ctx, bool isUndo, bool silent) {
  const std::vector<std::string>& source = isUndo ? ctx.UndoStockList : ctx.RedoStockList;
  EngineServices& svc = engineServices(ctx);
  if (!silent) {
    const std::string mode = fnGetStateField(ctx, UndoEnabled);
    const bool taken = fnGetStateField(ctx, isUndo ? UndoTaken : RedoTaken) == "1";
    // In mode "1" the taken flag blocks a second step on the same side. fnUndoRedo's own push
    // resets the opposite side's flag, so undo and redo can still alternate.
    if (!ctx.Main.GameInProgress || source.empty() || mode == "2" || (mode == "1" && taken)) {
      fnBeep(ctx, 0);
      return false;
    }
    svc.uiState->setBusy(true);
    fnSetStateField(ctx, isUndo ? UndoTaken : RedoTaken, "1");
    fnCopyPilesToBackup(ctx);
  } else if (source.empty()) {
    return false;
  }
  // The hand lets go first: the release that follows must not play a card
  // from wherever the step puts it, nor deal from the stock the step left.
  fnDropHand(ctx);

  if (!silent) {
    if (isUndo)
      fnPlaySound(ctx, "Undo", fnGetStateField(ctx, SoundUndo) == "Y");
    else
      fnPlaySound(ctx, "Redo", fnGetStateField(ctx, SoundRedo) == "Y");
  }
  // The table as it stands becomes a step of the other side.
  fnPushUndoState(ctx, !isUndo, false);
  // Stock occupancy before and after the pop is used to infer the pass when the step has none
  // recorded. Example: a redeal refilled an empty stock. Undoing it takes the stock from holding
  // cards to empty and lowers the pass by one; redoing it raises it.
  const bool stockHeldCards = holdsCards(ctx.StockPiles[0]);
  const int16_t pass = popStep(ctx, isUndo ? undoSide(ctx) : redoSide(ctx));
  const bool stockHoldsCards = holdsCards(ctx.StockPiles[0]);
  if (pass >= 0)
    ctx.TableState.StockPass() = pass;
  else if (isUndo && stockHeldCards && !stockHoldsCards)
    ctx.TableState.StockPass() = toInt16(ctx.TableState.StockPass() - 1);  // an undone redeal
  else if (!isUndo && !stockHeldCards && stockHoldsCards)
    ctx.TableState.StockPass() = toInt16(ctx.TableState.StockPass() + 1);

  // The group moves only when both logs hold text. RankCounter moves by one when the moving group
  // contains code 2.
  if (!ctx.MoveLog.empty() && !ctx.RedoMoveLog.empty()) {
    if (isUndo) {
      if (fnLastGroupHasCode(ctx.MoveLog, 2)) --ctx.RankCounter;
      moveLogGroup(ctx.MoveLog, ctx.RedoMoveLog);
    } else {
      if (fnLastGroupHasCode(ctx.RedoMoveLog, 2)) ++ctx.RankCounter;
      moveLogGroup(ctx.RedoMoveLog, ctx.MoveLog);
    }
  }

  if (!silent) {
    svc.view->repaintAll();
    fnRecomputeScore(ctx);
    if (svc.cardCounter->isVisible()) svc.cardCounter->cardChanged(-1, 0, false, 0);
    svc.uiState->setBusy(false);
  }
  // At the deal the first-move rules apply again; anywhere else they are past.
  ctx.TableState.MovesMade() = ctx.UndoStockList.empty() ? 0 : 2;
  return true;
}

void fnDropUndoSteps(GameContext& ctx, bool doIt, int n) {
  if (!doIt) return;
  for (int i = 0; i < n; ++i) {
    alignPasses(ctx.UndoStockPass, stepsOf(ctx.UndoStockList));
    dropLines(ctx.UndoStockList, StockLinesPerStep);
    dropLines(ctx.UndoFoundationList, FoundationLinesPerStep);
    dropLines(ctx.UndoTableauList, TableauLinesPerStep);
    dropLines(ctx.UndoReserveList, ReserveLinesPerStep);
    if (!ctx.UndoStockPass.empty()) ctx.UndoStockPass.pop_back();
    // Example: with n 1, log "a,b,c," becomes "a,c,", so the remaining step keeps the newest
    // group.
    fnDropPrevGroup(ctx.MoveLog);
  }
}

void fnRestoreHistoryCounters(GameContext& ctx) {
  ctx.TableState.MovesMade() = ctx.UndoStockList.empty() ? 0 : 2;
  ctx.RankCounter = fnCountCodeInLog(ctx.MoveLog, 2);
}

// ---- Command state ---------------------------------------------------------

void fnSetUndoRedoButtons(GameContext& ctx, bool enabled) {
  engineServices(ctx).uiState->setUndoRedoButtons(enabled);
}

void fnSetAutoPlayButton(GameContext& ctx, bool enabled) {
  // fnAutoPlayActive reads this stored flag together with AutoPlayTicked.
  ctx.Main.AutoPlayEnabled = enabled ? 1 : 0;
  engineServices(ctx).uiState->setAutoPlayButton(enabled);
}

void fnRefreshGameButtons(GameContext& ctx, bool enabled) {
  engineServices(ctx).uiState->refreshGameButtons(enabled);
  fnSetUndoRedoButtons(ctx, enabled);
  fnSetAutoPlayButton(ctx, enabled);
}

}  // namespace pz
