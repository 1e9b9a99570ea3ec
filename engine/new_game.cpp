#include "engine/new_game.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/autoplay.h"
#include "engine/clear_table.h"
#include "engine/deal.h"
#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "engine/held_card.h"
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "table/table_state.h"

namespace pz {

namespace {

int stateInt(const GameContext& ctx, StateField f, int fallback) {
  return strToIntDef(trim(fnGetStateField(ctx, f)), fallback);
}

// A game whose rules give a card count no deal exists for: they came from
// a damaged games file (the customised games never change the count).
std::string undealableText(const GameContext& ctx, const std::string& game) {
  return std::string(kDealOrderError) + "\rThe game \"" + game +
         "\" cannot be dealt: the game catalogue " +
         ctx.paths.resolve(kGamesFileName).string() + " is damaged.\r" + kGoodCatalogueText;
}

}  // namespace

bool fnDealToRestart(const GameContext& ctx) {
  if (stateInt(ctx, CurrentGameId, -1) < 0) return false;
  // The demo's deal is nobody's game to play again.
  if (ctx.DemoModeActive) return false;
  if (ctx.Main.GameInProgress) return true;
  auto dealt = [](const auto& piles) {
    return std::any_of(piles.begin(), piles.end(), [](const std::string& l) { return !l.empty(); });
  };
  return dealt(ctx.StockPiles) || dealt(ctx.FoundationPiles) || dealt(ctx.TableauPiles) ||
         dealt(ctx.ReservePiles);
}

void fnNewDealNumber(GameContext& ctx) {
  IRandom& random = *ctx.svc.random;
  const long long high = random.next(1000000);    // first six digits
  const long long low = random.next(10000000);    // last seven digits
  long long number = high * 10000000LL + low;
  if (number == 0) number = 1;
  std::string digits = std::to_string(number);
  fnSetStateField(ctx, DealNumber, std::string(13 - digits.size(), '0') + digits);
}

bool fnNewGame(GameContext& ctx, bool deal, bool animateDeal, bool keepAppearance) {
  EngineServices& svc = engineServices(ctx);
  TTableState& ts = ctx.TableState;
  // A press still under way belongs to the table that goes.
  fnDropHand(ctx);
  // Whatever led here (a command, a dialog, a window of the statistics), the
  // demo gives the table back before a game is played on it.
  if (ctx.DemoModeActive) svc.flow->endDemo(ctx);
  svc.uiState->setBusy(true);
  // A fresh appearance draws the whole table below, so the window is only
  // asked to repaint; a table kept as it stands is drawn here.
  if (keepAppearance)
    svc.view->repaintAll();
  else
    svc.flow->repaintWindow(ctx);
  svc.flow->updateCaption(ctx);

  ts.MovesMade() = 0;
  ctx.RankCounter = 0;
  fnClearTable(ctx, false, deal);
  fnRandomCardOffsetsAll(ctx);
  fnSetStateField(ctx, UndoTaken, "0");
  fnSetStateField(ctx, RedoTaken, "0");

  if (deal) {
    if (ctx.GameRules[NumCards] != 0) {
      fnSaveRestorePileRules(ctx, true);
    } else if (!fnSetupTableChecked(ctx)) {
      svc.uiState->setBusy(false);
      return false;
    }
    fnResetClock(ctx);
    ts.StockPass() = 1;
    fnSetStateField(ctx, CurrentScore, "0");
    if (!fnDealGame(ctx)) {
      // Nothing was dealt: no game starts, so none can be recorded.
      const std::string game = trimRight(fnGetStateField(ctx, CurrentGameName));
      fnNoGameState(ctx);
      svc.uiState->setBusy(false);
      ctx.svc.ui->warning(undealableText(ctx, game));
      return false;
    }
  }
  ctx.Main.GameInProgress = 1;
  ctx.Main.GameWon = 0;
  // A table taken as it stands (a loaded or restarted game) keeps the
  // counters its history implies, before auto-play may move anything.
  if (!deal) fnRestoreHistoryCounters(ctx);
  if (svc.cardCounter->isVisible()) svc.cardCounter->cardChanged(-1, 0, true, 0);

  if (!keepAppearance) {
    if (fnGetStateField(ctx, RandomBackground) == "Y" || fnGetStateField(ctx, RandomCard) == "Y" ||
        fnGetStateField(ctx, RandomDeck) == "Y")
      svc.flow->randomizeAppearance(ctx);
    svc.view->paintBackground();
  }
  svc.uiState->showScore(stateInt(ctx, CurrentScore, 0));
  fnRefreshClock(ctx);

  if (!keepAppearance) {
    svc.flow->hideBoardScrollBar(ctx);
    if (fnGetStateField(ctx, DealAnimation) == "N" || !animateDeal) {
      svc.view->redrawTableOnBackground();
    } else {
      svc.uiState->setBusyFilter(true);
      svc.view->animateDeal();
      svc.uiState->setBusyFilter(false);
    }
  }
  // The deal number is remembered once the deal is on screen.
  fnRememberGameNumber(ctx, trim(fnGetStateField(ctx, DealNumber)));
  if (!ctx.Main.ClockRunning) {
    fnStartClockAt(ctx, 0);
  }
  if (svc.cardCounter->isVisible()) svc.cardCounter->refreshIfReady();

  if (fnAutoPlayActive(ctx)) {
    ctx.svc.waiter->busyWait(800);
    fnAutoPlayAndFill(ctx);
  }
  svc.uiState->setBusy(false);
  svc.flow->setGameCommandsRunning(ctx, true);
  return true;
}

void fnRememberGameNumber(GameContext& ctx, std::string_view number) {
  if (number.empty()) return;
  IniFile ini = fnOpenSettings(ctx);
  std::vector<std::string> old;
  for (int n = 1; n <= MaxGameNumbers; ++n)
    old.push_back(ini.ReadString(SectionGameNumbers, fnGameNumberKey(n), ""));

  std::vector<std::string> list;
  list.emplace_back(number);
  for (const std::string& v : old)
    if (v != number) list.push_back(v);
  list.resize(static_cast<std::size_t>(MaxGameNumbers));  // the oldest falls out; gaps at the end

  // The changed keys in one rewrite of the file.
  std::vector<std::pair<std::string, std::string>> changed;
  for (int n = 1; n <= MaxGameNumbers; ++n) {
    const std::string& v = list[static_cast<std::size_t>(n - 1)];
    if (v != old[static_cast<std::size_t>(n - 1)]) changed.emplace_back(fnGameNumberKey(n), v);
  }
  try {
    ini.WriteStrings(SectionGameNumbers, changed);
  } catch (const IniFileError& e) {
    fnTellSettingsNotSaved(ctx, e);
  }
}

}  // namespace pz
