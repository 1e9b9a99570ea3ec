// The players dialog's choice of a player: a different player ends the
// game in progress (after asking) and starts a new session.
#pragma once

#include <string>

#include "foundation/context.h"
#include "stats/players.h"

namespace pz {

enum class PlayerChoice {
  Stay,     // nothing selected, or the user kept the game: the dialog stays
  Same,     // the current player again: saved, nothing else changes
  Changed,  // a new current player: the game was ended, the session reset
};

// Selects `name` (empty: nothing selected, which is told) and, unless the
// dialog stays, saves the players with it as the current one. The list's
// current player (renames followed) is the one compared with.
PlayerChoice fnSelectPlayer(GameContext& ctx, const TPlayerList& list, const std::string& name);

}  // namespace pz
