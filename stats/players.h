// The players: up to 20 names in the settings file ([Users] User001 ..
// User020, sorted), the current one in CurrentPlayer and [Preference]
// UserDefault. The players dialog works on a TPlayerList and calls these;
// a rename or a deletion reaches the statistics files at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

inline constexpr int MaxPlayers = 20;

// The stored names: the non-empty values of the 20 keys that pass the name
// rule, trimmed, sorted without regard to case.
std::vector<std::string> fnReadUsers(const GameContext& ctx);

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

// Renames oldName to the typed name in the list and in the statistics
// files. An unchanged name is accepted as it is. "" or the refusal message.
std::string fnEditPlayer(GameContext& ctx, TPlayerList& list, std::string_view oldName,
                         std::string_view typed);

// Why the current player is not deleted, and what to do instead.
inline constexpr const char* CurrentPlayerNotDeletedText =
    "It is impossible to delete the selected player.\rIt is the player playing now: select "
    "another player first, then delete this one.";

// Deletes a player after asking (never the current player, which is
// refused with a message): the player's totals are cleared in every game and
// the games log; hi-score rows and the overall score stay. True when deleted.
bool fnDeletePlayer(GameContext& ctx, TPlayerList& list, std::string_view name);

// Makes `name` the current player and stores it as UserDefault; when the
// list was modified the 20 keys are written from it (empty beyond its end).
void fnSaveUsers(GameContext& ctx, const TPlayerList& list, std::string_view name);

}  // namespace pz
