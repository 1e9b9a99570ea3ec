#include "engine/table_setup.h"

#include "engine/clear_table.h"
#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "engine/rules.h"
#include "engine/undo.h"
#include "foundation/catalogue.h"
#include "foundation/custom_games.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "table/table_state.h"

namespace pz {

namespace {

int stateInt(const GameContext& ctx, StateField f, int fallback) {
  return strToIntDef(trim(fnGetStateField(ctx, f)), fallback);
}

std::string narrowScreenMessage(const GameContext& ctx) {
  return "Your video card runs at 640x480 pixels.\r"
         "For best graphics display, screen resolution should be set to 800x600 pixels or "
         "higher. However, it's possible to play " +
         trimRight(fnGetStateField(ctx, CurrentGameName).substr(0, 50)) + " " +
         "using a predefined card and deck set.";
}

}  // namespace

bool fnSetupTable(GameContext& ctx) {
  ctx.GameRules.clear();
  const bool loaded = fnLoadGameRules(ctx);
  const std::string sizeBefore = fnGetStateField(ctx, CardSize);
  ITableWindow& window = *tableServices(ctx).window;
  TTableState& ts = ctx.TableState;
  bool announce = false, repaint = false;

  // Games that need room get a smaller card set on a narrow screen; the
  // user's own set is kept aside and comes back on a wide screen or with a
  // game that does not need the room.
  if (window.metrics().screenWidth >= 650 || ctx.GameRules[NeedsLargeScreen] != 1) {
    if (!fnGetStateField(ctx, SavedCardDeck).empty()) {
      fnSetStateField(ctx, CardSize, fnGetStateField(ctx, SavedCardSize));
      fnSetStateField(ctx, CardDeck, fnGetStateField(ctx, SavedCardDeck));
      fnSetStateField(ctx, CardBack, fnGetStateField(ctx, SavedCardBack));
      fnSetStateField(ctx, SavedCardSize, "");
      fnSetStateField(ctx, SavedCardDeck, "");
      fnSetStateField(ctx, SavedCardBack, "");
    }
    window.setCustomizeEnabled(true);
  } else {
    if (fnGetStateField(ctx, CardSize) == "B") {
      fnSetStateField(ctx, SavedCardSize, fnGetStateField(ctx, CardSize));
      fnSetStateField(ctx, SavedCardDeck, fnGetStateField(ctx, CardDeck));
      fnSetStateField(ctx, SavedCardBack, fnGetStateField(ctx, CardBack));
      fnSetStateField(ctx, CardDeck, "003");
      fnSetStateField(ctx, CardBack, "006");
      fnSetStateField(ctx, CardSize, "M");
    } else {
      ts.SmallScreenSet() = 1;
    }
    window.setCustomizeEnabled(false);
    // SmallScreenSet holds 2 from start-up until the first game switch
    // clears it; like 1 it means "nothing to announce".
    if (ts.SmallScreenSet() == 0) {
      ts.SmallScreenSet() = 1;
      if (ts.SmallScreenWarned() != 1) {
        announce = true;
        ts.SmallScreenWarned() = 1;
      }
      repaint = true;
    }
  }
  if (fnGetStateField(ctx, CardSize) != sizeBefore) {
    fnSetCardSizeGlobals(ctx);
    window.cardSizeChanged();
  }
  fnResetPilePositions(ctx);
  fnSetAutoPlayButton(ctx, ctx.GameRules[AutoPlayAvailable] != 0);
  fnSetFanSteps(ctx);
  fnLayoutTableForGame(ctx);

  // The message and the repaint wait until the table is whole again.
  if (announce) ctx.svc.ui->info(narrowScreenMessage(ctx));
  if (repaint) engineServices(ctx).view->repaintAll();
  return loaded;
}

// ---- Checked set-up, no game ----------------------------------------------------

std::string fnGameSetupFault(GameContext& ctx, int id) {
  if (id < 0) return "No game is selected.";
  const std::string name = trimRight(fnGameNameFromId(ctx, id));
  if (name.empty()) return "The game " + std::to_string(id) + " does not exist.";

  // A trial load; the rules of the table are put back afterwards.
  const TGameRules rules = ctx.GameRules;
  const auto backup = ctx.GameRulesBackup;
  const std::string current = fnGetStateField(ctx, CurrentGameId);
  fnSetStateField(ctx, CurrentGameId, std::to_string(id));
  std::string why;
  const bool loaded = fnLoadGameRules(ctx, &why);
  fnSetStateField(ctx, CurrentGameId, current);
  ctx.GameRules = rules;
  ctx.GameRulesBackup = backup;
  if (loaded) return {};

  if (id >= kFirstCustomGameId) {
    int base = -1;
    std::string override;
    fnReadCustomGameRules(ctx, id, base, override);
    if (base < 0 || base >= kFirstCustomGameId || fnGameNameFromId(ctx, base).empty())
      return "The customised game \"" + name +
             "\" cannot be played: the game it is based on no longer exists.";
  }
  return "The game \"" + name + "\" cannot be played: its rules cannot be read.\r" + why;
}

bool fnSetupTableChecked(GameContext& ctx) {
  if (fnSetupTable(ctx)) return true;
  std::string fault = fnGameSetupFault(ctx, stateInt(ctx, CurrentGameId, -1));
  if (fault.empty()) fault = "The game cannot be played: its rules cannot be read.";
  // The game never started: leaving it records nothing.
  fnNoGameState(ctx);
  ctx.svc.ui->warning(fault);
  return false;
}

void fnNoGameState(GameContext& ctx, GameSelection selection) {
  EngineServices& svc = engineServices(ctx);
  if (ctx.DemoModeActive) svc.flow->endDemo(ctx);
  fnGameOver(ctx);
  if (selection == GameSelection::Cleared) {
    fnSetStateField(ctx, CurrentGameId, "-1");
    fnSetStateField(ctx, CurrentGameName, "");
  }
  // Nothing of the last game stays behind: no cards, no deal number, the
  // clock stopped at 0, no score and no card met.
  fnClearTable(ctx, false, true);
  fnSetStateField(ctx, DealNumber, "");
  fnResetClock(ctx);
  fnSetStateField(ctx, CurrentScore, "0");
  svc.uiState->showScore(0);
  svc.cardCounter->cardChanged(-1, 0, false, 0);
  svc.flow->updateCaption(ctx);
  svc.flow->setGameCommandsRunning(ctx, false);
  if (selection == GameSelection::Cleared) fnRefreshGameButtons(ctx, false);
  svc.flow->hideBoardScrollBar(ctx);
  svc.flow->showBareBackground(ctx);
}

}  // namespace pz
