// Undo and redo on whole-table snapshots, the pile snapshot line shared with
// the saved games, and the state of the undo, redo and auto-play commands
// (enabled; auto-play also ticked).
//
// A snapshot line holds one pile: 4 characters per card, its 3-digit code and
// its face flag ("1" up, "0" down); a "000" hole is written "0000"; an empty
// pile is an empty line. A snapshot is 53 lines: the stock group (3), the
// foundations (16), the tableau piles (26) and the reserves (8), whatever the
// game uses.
//
// Each step of a history adds 3, 16, 26 and 8 lines to the four lists of its
// side (UndoStockList .. UndoReserveList, RedoStockList .. RedoReserveList),
// one "," group to the side's move log (MoveLog, RedoMoveLog) and the stock
// pass of the moment to UndoStockPass / RedoStockPass, so that an undo or a
// redo gives the pass back exactly.
//
// The undo mode is the state field UndoEnabled: "0" unlimited, "1" one step
// at a time (UndoTaken / RedoTaken), "2" no undo or redo.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

inline constexpr int SnapshotLineCount = 53;
inline constexpr int StockLinesPerStep = 3;
inline constexpr int FoundationLinesPerStep = 16;
inline constexpr int TableauLinesPerStep = 26;
inline constexpr int ReserveLinesPerStep = 8;

// Headers of the history sections of a saved game, in file order.
inline constexpr std::string_view UndoStockHeader = "[UNDO - Stock]";
inline constexpr std::string_view UndoFoundationsHeader = "[UNDO - Foundations]";
inline constexpr std::string_view UndoPilesHeader = "[UNDO - Piles]";
inline constexpr std::string_view UndoReservesHeader = "[UNDO - Reserves]";
inline constexpr std::string_view UndoLogHeader = "[UNDO - Log]";

// ---- Snapshot lines --------------------------------------------------------

// The snapshot line of one pile line (face flags from the card list).
std::string fnPileToSnapshotLine(const GameContext& ctx, std::string_view pile);
// Clears the list and appends the 53 snapshot lines of the current piles.
void fnPilesToStrings(const GameContext& ctx, std::vector<std::string>& list);
// Sets pile k of the list from a snapshot line: the pile is emptied, then
// each 4-character group appends its code with its face flag; "0000" appends
// a "000" hole. A group that is not a code is skipped; a k outside the list
// changes nothing.
void fnStringToPile(GameContext& ctx, std::span<std::string> list, int k, std::string_view line);
// Clears the list and appends the five history sections of a saved game:
// each header followed by every line of its undo list, the log section by
// one line holding MoveLog. The redo side is not written.
void fnUndoListsToStrings(const GameContext& ctx, std::vector<std::string>& list);

// ---- The histories -------------------------------------------------------------

// toUndo false and clearRedo true: empties the redo side (lists, log, passes).
// Otherwise records the current table as one step of the undo side (toUndo)
// or of the redo side, with an empty log group and the current StockPass; in
// selection games the selection line is recorded empty. The taken flag of
// that side (UndoTaken / RedoTaken) becomes "0" in every case.
void fnPushUndoState(GameContext& ctx, bool toUndo, bool clearRedo);

// One undo (isUndo) or redo step. Unless silent, the step is refused with a
// beep (nothing changed) when no game is in progress, the side's history is
// empty, undo is off ("2"), or in one-step mode ("1") that side was just
// used; it plays the Undo/Redo sound, repaints, recomputes the score and
// refreshes the card counter. Silent steps (the demo player) skip the checks,
// the taken flags, the sound and the repaint. The table moved to the other
// side, the popped step is put back with its StockPass, the move-log group
// moves across (RankCounter follows the code 2 of that group), and MovesMade
// becomes 0 at the deal and 2 anywhere else. True when a step was made; an
// empty history is never popped, silent or not.
bool fnUndoRedo(GameContext& ctx, bool isUndo, bool silent);

// Takes the last line of the history list off and sets pile k from it.
// Nothing when the history is empty.
void fnPopSnapshotLine(GameContext& ctx, std::span<std::string> pileList,
                       std::vector<std::string>& history, int k);

// doIt and n >= 1: merges the newest n + 1 undo steps into one (the oldest of
// them stays): the n newest steps are deleted from the four lists and their
// passes, and n log groups before the newest one are removed, so the log
// keeps one group per step and the merged step keeps the newest group.
void fnDropUndoSteps(GameContext& ctx, bool doIt, int n);

// Empties one side: its four lists, its move log and its passes.
void fnClearUndoHistory(GameContext& ctx);
void fnClearRedoHistory(GameContext& ctx);

// Number of steps on each side (the stock list's lines / 3).
int fnUndoStepCount(const GameContext& ctx);
int fnRedoStepCount(const GameContext& ctx);

// The counters that follow the history: MovesMade 0 with an empty undo
// history (the table is at the deal), else 2; RankCounter the number of
// code-2 groups in MoveLog. Used after a load and by the start of play on a
// loaded table.
void fnRestoreHistoryCounters(GameContext& ctx);

// ---- Command state ---------------------------------------------------------

void fnSetUndoRedoButtons(GameContext& ctx, bool enabled);
void fnSetAutoPlayButton(GameContext& ctx, bool enabled);
// Every game command: new, restart, save, rules and the menu items, then
// undo, redo and auto-play.
void fnRefreshGameButtons(GameContext& ctx, bool enabled);

// Whether auto-play may run: the command ticked and enabled.
inline bool fnAutoPlayActive(const GameContext& ctx) {
  // The demo plays its own moves: a card played for it would cut its history.
  return ctx.Main.AutoPlayTicked && ctx.Main.AutoPlayEnabled && !ctx.DemoModeActive;
}

}  // namespace pz
