/*
 * Switches the current game or player, leaves a game, builds the favourites menu and draws a
 * random game. fnSelectGameForUser asks before abandoning the game in progress and then ends it.
 * It updates the player and game state fields and writes the settings. It sets up the table only
 * for a changed game, then deals. fnRandomGame ends in that same call. A failed settings write is
 * reported to the user and the switch goes on.
 */
#include "engine/session.h"

#include <algorithm>

#include "engine/game_flow.h"
#include "engine/new_game.h"
#include "engine/table_setup.h"
#include "engine/undo.h"
#include "foundation/catalogue.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "table/table_state.h"

namespace pz {

namespace {

// An IniFileError is reported and swallowed, so a settings file that cannot be written never stops
// the switch.
void warnIfFails(GameContext& ctx, const auto& write) {
  try {
    write();
  } catch (const IniFileError& e) {
    fnTellSettingsNotSaved(ctx, e);
  }
}

}  // namespace

bool fnSelectGameForUser(GameContext& ctx, int id, const std::string& name,
                         const std::string& player, bool save) {
  EngineServices& svc = engineServices(ctx);
  // The busy state lasts for the whole switch, and the destructor clears it on every return, the
  // early false returns included.
  struct Busy {
    IUiState& ui;
    explicit Busy(IUiState& u) : ui(u) { ui.setBusy(true); }
    ~Busy() { ui.setBusy(false); }
  } busy(*svc.uiState);

  const bool gameChanged = strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1) != id;
  const bool playerChanged = fnGetStateField(ctx, CurrentPlayer) != player;
  // Nothing is done only while the game is in progress. With no game on the table, the same game
  // and player are dealt again.
  if (!gameChanged && !playerChanged && ctx.Main.GameInProgress) return true;
  if (!fnConfirmAbandonGame(ctx, "")) return false;
  fnGameOver(ctx);

  if (gameChanged || playerChanged) fnResetSessionCounters(ctx);
  if (playerChanged) {
    fnSetStateField(ctx, CurrentPlayer, player);
    warnIfFails(ctx, [&] {
      fnOpenSettings(ctx).WriteString(SectionPreference, pref::UserDefault, player);
    });
    svc.flow->updateCaption(ctx);
  }
  // Clearing SmallScreenSet on a game switch, or from its start-up value 2, lets fnSetupTable
  // treat the narrow-screen set as new and possibly announce it.
  if (gameChanged || ctx.TableState.SmallScreenSet() == 2) ctx.TableState.SmallScreenSet() = 0;
  fnSetStateField(ctx, CurrentGameId, std::to_string(id));
  // The name shown and logged is the catalogue's; the caller's name stands
  // only for a game the catalogue does not list.
  const std::string known = fnGameNameFromId(ctx, id);
  fnSetStateField(ctx, CurrentGameName, known.empty() ? name : known);
  if (!svc.uiState->gameButtonsEnabled()) fnRefreshGameButtons(ctx, true);
  // Only a changed game is set up again. A failed set-up has already emptied the table and warned
  // the user, so the switch just stops.
  if (gameChanged && !fnSetupTableChecked(ctx)) return false;
  fnNewDealNumber(ctx);
  if (!fnNewGame(ctx, true, true, false)) return false;
  if (save) {
    warnIfFails(ctx, [&] {
      IniFile ini = fnOpenSettings(ctx);
      fnSaveCurrentGame(ini, id, fnGetStateField(ctx, CurrentGameName), GameTreeNumChosen);
    });
  }
  return true;
}

void fnSaveCurrentGame(IniFile& ini, int id, std::string_view name, int treeNum) {
  ini.WriteInteger(SectionPreference, pref::Game, id);
  ini.WriteString(SectionPreference, pref::Game_name, name);
  ini.WriteInteger(SectionPreference, pref::Game_TreeNum, treeNum);
}

void fnQuitAndOpen(GameContext& ctx) {
  // The game ends (recorded as lost) and leaves the table as every way to
  // an empty table does; the game stays selected for F2.
  fnNoGameState(ctx, GameSelection::Kept);
  engineServices(ctx).flow->openGameChooser(ctx);
}

std::vector<FavouriteGameItem> fnFavouriteGames(const GameContext& ctx) {
  std::vector<FavouriteGameItem> items;
  for (const TFavouriteGame& f : fnReadFavouriteGames(ctx))
    if (f.id >= 0)  // else a game deleted since
      items.push_back({f.name, fnGameCategoryKey(ctx, fnGameCategoryFromId(ctx, f.id))});
  return items;
}

void fnBuildFavoritesMenu(GameContext& ctx) {
  engineServices(ctx).uiState->setFavouritesMenu(fnFavouriteGames(ctx));
}

bool fnRandomGame(GameContext& ctx) {
  const int count = static_cast<int>(ctx.GameCatalogue.size());
  if (count == 0) return false;
  // The clamp keeps the index inside the catalogue whatever next returns.
  const int pick = std::clamp(ctx.svc.random->next(count), 0, count - 1);
  const int id = fnCatalogueEntryId(ctx.GameCatalogue[static_cast<std::size_t>(pick)]);
  // An entry with a negative id is refused rather than selected.
  if (id < 0) return false;
  return fnSelectGameForUser(ctx, id, fnGameNameFromId(ctx, id),
                             fnGetStateField(ctx, CurrentPlayer), true);
}

}  // namespace pz
