// Tools > Customize rules...: the dialog over the main window; a customised
// game made in it may replace the game in progress.
#include <memory>
#include <stdexcept>

#include "engine/game_flow.h"
#include "engine/new_game.h"
#include "engine/table_setup.h"
#include "foundation/custom_rules_model.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "shell/dialog_chain.h"
#include "shell/dlg_common.h"
#include "shell/dlg_customize_rules.h"
#include "shell/main_window.h"

namespace pz {

namespace {

// The new game replaces the one in progress: that one ends as any game
// given up does, and the new one is set up and dealt.
void startCustomGame(GameContext& ctx, int id, const std::string& name) {
  fnGameOver(ctx);
  fnResetSessionCounters(ctx);
  fnSetStateField(ctx, CurrentGameId, zeroPad(id, 4));
  fnSetStateField(ctx, CurrentGameName, name);
  if (!fnSetupTableChecked(ctx)) return;
  fnNewDealNumber(ctx);
  fnNewGame(ctx, true, true, false);
}

}  // namespace

void fnConnectCustomizeRules(TfrmMain& w) {
  w.commands().setRun("mnuCustomizeRules", [&w] {
    GameContext& ctx = w.ctx;
    std::unique_ptr<TfrmCustomizeRules> dlg;
    try {
      dlg = buildUnderWaitCursor<TfrmCustomizeRules>(ctx, &w);
    } catch (const std::runtime_error& e) {
      ctx.svc.ui->warning(e.what());
      return;
    }
    const int code = dlg->exec();
    w.fnRepaintAll();
    // The chooser's folders follow before it can show them: the customised
    // games always, the favourites too after a deletion (the game may have
    // been one of them).
    if (w.refreshCustomGamesFolder) w.refreshCustomGamesFolder();
    if (code == DlgOpenGame && w.refreshFavouritesFolder) w.refreshFavouritesFolder();
    if (code == QDialog::Accepted && ctx.Main.GameInProgress && !ctx.Main.GameWon &&
        ctx.svc.ui->confirm(fnStartCustomGameQuestion(dlg->addedName)))
      startCustomGame(ctx, dlg->addedId, dlg->addedName);
    else if (code == DlgOpenGame)
      w.openGameChooser(ctx);
  });
}

}  // namespace pz
