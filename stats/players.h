// The players: up to 20 names in the settings file ([Users] User001 ..
// User020, sorted), the current one in CurrentPlayer and [Preference]
// UserDefault. The players dialog works on a TPlayerList and calls these;
// a rename or a deletion reaches the statistics files at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"
#include "foundation/settings.h"  // fnReadUsers
#include "stats/maintenance.h"

namespace pz {

inline constexpr int MaxPlayers = 20;

// Whether the list holds the name (trailing blanks off, case-sensitive).
bool fnPlayerNameTaken(const std::vector<std::string>& names, std::string_view name);

// The players dialog's working list.
struct TPlayerList {
  std::vector<std::string> names;  // sorted
  bool modified = false;
  std::string current;  // the current player's name, following renames
};
TPlayerList fnOpenPlayerList(const GameContext& ctx);

// Adds a name typed by the user. Returns "" when added, otherwise the
// message why not (the name rule, a taken name, a full list of 20).
std::string fnAddPlayer(TPlayerList& list, std::string_view typed);

// Renames oldName to the typed name in the statistics files, the stored
// players list and then in this list (kept sorted, the current player
// following). An unchanged name is accepted as it is. A rename cut short
// earlier is finished first (and followed by the list); when it is this
// one, that is all. The outcome's message is "" or why not.
TRenameOutcome fnEditPlayer(GameContext& ctx, TPlayerList& list, std::string_view oldName,
                            std::string_view typed);

// The list after a rename: the name replaced (the list kept sorted and
// marked modified), the current player following.
void fnFollowRename(TPlayerList& list, std::string_view from, std::string_view to);

// Why the current player is not deleted, and what to do instead.
inline constexpr const char* CurrentPlayerNotDeletedText =
    "It is impossible to delete the selected player.\rIt is the player playing now: select "
    "another player first, then delete this one.";

// Deletes a player after asking (never the current player, which is
// refused with a message): the player's totals are cleared in every game and
// the games log; hi-score rows and the overall score stay. True when deleted;
// when the statistics cannot be cleared the player stays in the list. A
// rename cut short is finished first (the list follows it); when it cannot
// be, nothing is deleted.
bool fnDeletePlayer(GameContext& ctx, TPlayerList& list, std::string_view name);

// Stores the list in the settings file in one rewrite: when it was
// modified, the 20 [Users] keys (empty beyond its end), and UserDefault :=
// current when the list holds it (as the list spells it); a name outside
// the list is never stored there. False when the file cannot be written,
// or with nothing to store cannot be read (the reason was shown).
bool fnWriteUsers(GameContext& ctx, const TPlayerList& list, std::string_view current);

// Makes `name` the current player and stores the list with it as the
// current one (fnWriteUsers).
void fnSaveUsers(GameContext& ctx, const TPlayerList& list, std::string_view name);

}  // namespace pz
