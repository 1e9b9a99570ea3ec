#include "stats/players.h"

#include <algorithm>
#include <optional>

#include "engine/engine_ports.h"
#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "stats/maintenance.h"
#include "stats/stats_files.h"

namespace pz {

namespace {

// The name rule, plus the empty-name wording of the players dialog.
std::string refusal(const NameCheck& check) {
  if (check.fault == NameFault::Empty) return "Please enter at least 1 character.";
  return fnNameFaultMessage(check.fault, MaxPlayerNameLength);
}

}  // namespace

bool fnPlayerNameTaken(const std::vector<std::string>& names, std::string_view name) {
  const std::string wanted = fnTrimRightSpaces(name);
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return fnTrimRightSpaces(n) == wanted; });
}

TPlayerList fnOpenPlayerList(const GameContext& ctx) {
  TPlayerList list;
  list.names = fnReadUsers(ctx);
  list.current = trim(fnGetStateField(ctx, CurrentPlayer));
  return list;
}

std::string fnAddPlayer(TPlayerList& list, std::string_view typed) {
  const NameCheck c = fnCheckUserName(typed, MaxPlayerNameLength);
  if (!c.ok()) return refusal(c);
  if (fnPlayerNameTaken(list.names, c.name)) return "This player name already exists.";
  if (list.names.size() >= static_cast<std::size_t>(MaxPlayers))
    return "There can be at most " + std::to_string(MaxPlayers) +
           " players. Delete a player before adding another.";
  list.names.push_back(c.name);
  fnSortPlayerNames(list.names);
  list.modified = true;
  return {};
}

TRenameOutcome fnEditPlayer(GameContext& ctx, TPlayerList& list, std::string_view oldName,
                            std::string_view typed) {
  const NameCheck c = fnCheckUserName(typed, MaxPlayerNameLength);
  if (!c.ok()) return {refusal(c)};
  const std::string from = trim(oldName);
  if (c.name == from) return {};
  // A rename cut short is finished first, this one or another; the list
  // follows it.
  if (const std::optional<TPendingRename> earlier = fnFinishPendingRename(ctx)) {
    if (!earlier->outcome.ok()) return earlier->outcome;
    fnFollowRename(list, earlier->from, earlier->to);
    if (earlier->from == from && earlier->to == c.name) return {};
  }
  if (fnPlayerNameTaken(list.names, c.name)) return {"This player name already exists."};
  TRenameOutcome outcome = fnRenamePlayer(ctx, from, c.name);
  if (!outcome.ok()) return outcome;
  fnFollowRename(list, from, c.name);
  return {};
}

void fnFollowRename(TPlayerList& list, std::string_view from, std::string_view to) {
  for (std::string& n : list.names)
    if (n == from) {
      n = to;
      list.modified = true;
    }
  fnSortPlayerNames(list.names);
  if (trim(list.current) == from) list.current = to;
}

bool fnDeletePlayer(GameContext& ctx, TPlayerList& list, std::string_view name) {
  std::string who = trim(name);
  // A rename cut short is finished first, and the list follows it: the
  // player chosen may be the one it renamed.
  if (const std::optional<TPendingRename> earlier = fnFinishPendingRename(ctx)) {
    if (!earlier->outcome.ok()) {
      ctx.svc.ui->info(earlier->outcome.message + "\rThe player was not deleted.");
      return false;
    }
    fnFollowRename(list, earlier->from, earlier->to);
    if (who == earlier->from) who = earlier->to;
  }
  // The current player may have been renamed in the same dialog session.
  if (who == trim(fnGetStateField(ctx, CurrentPlayer)) || who == trim(list.current)) {
    ctx.svc.ui->info(CurrentPlayerNotDeletedText);
    return false;
  }
  if (!ctx.svc.ui->confirm(
          "Are you sure you want to delete the selected player?\rNote: also statistics of this "
          "player will be deleted."))
    return false;
  if (!fnClearStatistics(ctx, -1, who, true, false)) return false;
  list.modified = true;
  std::erase(list.names, who);
  return true;
}

bool fnWriteUsers(GameContext& ctx, const TPlayerList& list, std::string_view current) {
  std::vector<IniFile::Entry> entries;
  if (list.modified) entries = fnUserEntries(list.names);
  // The next start begins with a player of the list, never with a name
  // outside it (a current player the list no longer holds leaves the stored
  // one as it is).
  if (const std::string listed = fnListedPlayer(list.names, trim(current)); !listed.empty())
    entries.push_back({std::string(SectionPreference), std::string(pref::UserDefault), listed});
  if (entries.empty()) {
    // Nothing to store. The list came from the settings file: one that
    // cannot be read is told all the same.
    if (const std::string why = fnOpenSettings(ctx).fault(); !why.empty()) {
      ctx.svc.ui->warning(why);
      return false;
    }
    return true;
  }
  try {
    fnOpenSettings(ctx).WriteStrings(entries);
    return true;
  } catch (const IniFileError& e) {
    ctx.svc.ui->warning(e.what());
    return false;
  }
}

void fnSaveUsers(GameContext& ctx, const TPlayerList& list, std::string_view name) {
  IUiState& ui = *engineServices(ctx).uiState;
  ui.setBusy(true);
  ctx.svc.waiter->waitWithMessages(100);
  fnSetStateField(ctx, CurrentPlayer, name);
  fnWriteUsers(ctx, list, name);
  engineServices(ctx).flow->updateCaption(ctx);
  ui.setBusy(false);
}

}  // namespace pz
