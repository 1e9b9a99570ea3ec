#include "stats/players_view.h"

#include "engine/game_flow.h"
#include "foundation/program_texts.h"
#include "foundation/state_record.h"
#include "foundation/text.h"

namespace pz {

PlayerChoice fnSelectPlayer(GameContext& ctx, const TPlayerList& list, const std::string& name) {
  if (name.empty()) {
    ctx.svc.ui->info(fnLoadText(ctx, 1807));
    return PlayerChoice::Stay;
  }
  const std::string who = trimRight(name);
  PlayerChoice result = PlayerChoice::Same;
  // The current player as the dialog knows it: renamed there, it is still
  // the same player.
  if (who != trim(list.current)) {
    if (!fnConfirmAbandonGame(ctx, "Start new game for player " + who + "?"))
      return PlayerChoice::Stay;
    fnGameOver(ctx);
    fnResetSessionCounters(ctx);
    fnSetStateField(ctx, CurrentPlayer, who);
    result = PlayerChoice::Changed;
  }
  fnSaveUsers(ctx, list, who);
  return result;
}

}  // namespace pz
