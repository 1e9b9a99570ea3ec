// Switching from one game or player to another, leaving a game, the
// favourite-games menu and the random game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_ports.h"
#include "foundation/context.h"
#include "foundation/ini_file.h"

namespace pz {

// The game chooser's value of Game_TreeNum saved with a chosen game.
inline constexpr int GameTreeNumChosen = -30;

// Makes game `id` (named `name`) the current game of `player` and deals it.
// The same game and player while that game is in progress: nothing. A
// refused abandon question: nothing, false. Otherwise the game in progress
// ends, the session counters restart when the game or the player changed, a
// new player becomes UserDefault, a new game has its table set up, a new deal
// is made, and with `save` the game is remembered in the settings file.
bool fnSelectGameForUser(GameContext& ctx, int id, const std::string& name,
                         const std::string& player, bool save);

// [Preference] Game := id, Game_name := name, Game_TreeNum := treeNum.
// Throws IniFileError when the file cannot be written.
void fnSaveCurrentGame(IniFile& ini, int id, std::string_view name, int treeNum);

// The quit-game command: ends the game, leaves the table without a game
// (fnNoGameState, the game kept selected) and opens the game chooser.
void fnQuitAndOpen(GameContext& ctx);

// The favourite games ([Favourite Games] Game000, Game001, ... up to the
// first empty value) that still exist, with their category pictures.
std::vector<FavouriteGameItem> fnFavouriteGames(const GameContext& ctx);
// Hands them to the game menu (no favourites: no sub-menu).
void fnBuildFavoritesMenu(GameContext& ctx);

// The random-game command: one catalogue entry drawn at random (every entry
// of the catalogue alike; hidden and customised games are never drawn) is
// selected for the current player and saved. False when the catalogue is
// empty or the selection was refused.
bool fnRandomGame(GameContext& ctx);

}  // namespace pz
