// Changes to the recorded statistics after the fact: clearing totals (with
// the matching games-log lines), renaming a player in every statistics
// file, and deleting a customised game with everything recorded for it.
#pragma once

#include <string>
#include <string_view>

#include "foundation/context.h"

namespace pz {

// Clears STAT.DAT records and the matching games-log lines:
//   one game, one player    the player's line of the game := zeros;
//   all games, one player   the player's line of every game := zeros;
//   one game, all players   every line of the game := zeros;
//   all games, all players  STAT.DAT holds its version header only.
// A log line matches on its game id (-1 when unreadable) and its player
// (trailing blanks off); "all" leaves that comparison out.
void fnClearStatistics(GameContext& ctx, int gameId, std::string_view player, bool allGames,
                       bool allPlayers);

// Carries a player's new name into STAT.DAT (keys; never the Version
// section), the games log and the hi-score rows (whole fixed fields), and
// the overall score (the player's section). Lines or a section already held
// under the new name (a deleted player's zeroed lines, its kept overall
// score) are removed first, so no name appears twice; a name that still
// holds recorded games is refused, so no totals are lost. Returns "" when
// done, otherwise the message why the new name is refused.
std::string fnRenamePlayer(GameContext& ctx, std::string_view oldName, std::string_view newName);

// Deletes a customised game after asking: messageForm 1 words the question
// for the game being played. Ends the game when it is the current one,
// removes its block from GAM_CUST.DAT and its favourites entry (later ones
// move down), clears its statistics and hi-scores, resets the session
// counters and rebuilds the favourites menu. True when deleted.
bool fnDeleteGame(GameContext& ctx, int gameId, int messageForm, std::string_view name);

}  // namespace pz
