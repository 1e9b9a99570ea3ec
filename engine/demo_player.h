// What the demo player keeps of the game it replaces on the table, and the
// pace at which it plays by itself.
//
// The demo is no game of the player's: it is loaded over the table, walked
// through with the demo bar and closed again. Whatever was on the table
// before (a game that was ended when the demo started, or nothing) is set
// aside first and comes back when the demo closes, so that the caption, the
// panels, the commands and Restart are those of that game again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/context.h"

namespace pz {

struct TSetAsideGame {
  std::array<std::string, 3> stock;
  std::array<std::string, 16> foundations;
  std::array<std::string, 26> tableau;
  std::array<std::string, 8> reserves;
  TPileSet pileBackup;
  std::vector<std::string> undoStock, undoFoundation, undoTableau, undoReserve;
  std::vector<std::string> redoStock, redoFoundation, redoTableau, redoReserve;
  std::vector<int16_t> undoPass, redoPass;
  std::string moveLog, redoMoveLog;
  TGameRules rules;
  std::array<int16_t, 42> rulesBackup{};
  TTableState table;
  int32_t rankCounter = 0;
  // The game's state fields: id, name, deal number, score, scoring mode and
  // the undo and redo flags.
  std::vector<std::string> fields;
  std::string clockLabel;
  int64_t clockPlayedMs = 0;
  uint8_t autoPlayEnabled = 0;
};

// The game on the table as it stands (no game in progress: the caller ends
// it first).
TSetAsideGame fnSetGameAside(const GameContext& ctx);

// Puts that game back: its piles, history, rules, fields, clock and score,
// with no game in progress. The caption, the panels, an open card counter
// and the commands that need a game in progress follow (the Autoplay button
// is the caller's). The player is not part of it.
void fnBringGameBack(GameContext& ctx, const TSetAsideGame& game);

// Milliseconds between two moves of the demo playing by itself: 250 plus 25
// times the delay of a card flight's step (the animation speed of the
// preferences), from a quarter of a second (fast) to a second and a half
// (slow).
int fnDemoPlayInterval(const GameContext& ctx);

}  // namespace pz
