// A new deal: the deal number drawn, the table cleared and dealt, the game and
// its clock started and auto-play let run; the list of recent deal numbers;
// whether Restart has a deal to go back to.
#pragma once

#include <string_view>

#include "foundation/context.h"

namespace pz {

// Clears the table and, with deal, deals the game whose rules are loaded
// (setting the table up first when no rules are loaded yet); remembers the
// deal number, starts the game and its clock, and lets auto-play run. The
// demo player, when on, is switched off first: every game starts here. With
// deal false the piles stay as the caller filled them (a loaded game): the
// history counters (MovesMade, RankCounter) then follow the loaded history
// before auto-play runs. keepAppearance keeps the background and cards and
// draws nothing. Returns true; false when the table had to be set up and
// could not be, or the deal could not be made (its rules came from a
// damaged games file): the user was told, no game is selected, nothing
// started and nothing is recorded.
bool fnNewGame(GameContext& ctx, bool deal, bool animateDeal, bool keepAppearance);

// Whether Restart has a deal to go back to: a game is selected and either
// one is in progress or the table still holds the deal of one that was quit
// or ended. Nothing dealt yet (the chooser cancelled at start-up), the
// table emptied (no game) or the demo on the table: false.
bool fnDealToRestart(const GameContext& ctx);

// Draws a fresh game number (1 to 9,999,999,999,999) for a new deal and
// stores it, zero-padded to 13 digits, as the current deal number.
void fnNewDealNumber(GameContext& ctx);

// Puts a deal number at the head of [Game_Numbers] Game001..Game020: copies
// of it further down are removed (the list closes up), the oldest number
// falls out. An empty number changes nothing.
void fnRememberGameNumber(GameContext& ctx, std::string_view number);

}  // namespace pz
