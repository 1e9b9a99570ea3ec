// Table set-up: before every deal, and whenever the window or the card size
// changes, the rules record is reloaded, the card size chosen (a forced
// small set on narrow screens for games that need room), every pile put at
// its "not on the table" sentinel, the fan steps chosen for the card size and
// the piles laid out over the play area of the main window (table/table_state.h).
// Checked, a set-up that fails tells the user why and leaves the program with
// no game selected.
#pragma once

#include <string>

#include "foundation/context.h"

namespace pz {

// The table set-up of the current game (CurrentGameId). Returns whether the
// rules were loaded; without rules every pile stays off the table.
bool fnSetupTable(GameContext& ctx);

// Why the game `id` cannot be set up (its rules cannot be loaded), as the
// user is told; empty when it can. Leaves the rules on the table untouched.
std::string fnGameSetupFault(GameContext& ctx, int id);

// The table set-up of the current game (fnSetupTable), checked: when the
// game's rules cannot be loaded, the user is told why and the program is
// left with no game selected (the table emptied, the clock stopped, the
// game commands disabled, the bare background shown); nothing is recorded as
// a finished game. True when the table is set up.
bool fnSetupTableChecked(GameContext& ctx);

// What stays of the game when the table is emptied: the game selected
// (F2 deals it again) or nothing (the game was deleted, or cannot be played).
enum class GameSelection { Kept, Cleared };

// The table without a game, the one state every way to an empty table ends
// in: the demo player goes, a game in progress ends (recorded as any game
// left unfinished), the table and its history are emptied, the deal number,
// clock and score are cleared, the card counter shows no card as met, the
// caption is refreshed, the commands that need a game on the table are
// disabled and the bare background is shown. With the selection cleared
// CurrentGameId becomes "-1", the name empty and the commands that need a
// selected game are disabled too.
void fnNoGameState(GameContext& ctx, GameSelection selection = GameSelection::Cleared);

}  // namespace pz
