#include "engine/demo_player.h"

#include <algorithm>

#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "foundation/state_record.h"
#include "foundation/text.h"

namespace pz {

namespace {

const StateField GameFields[] = {CurrentGameId, CurrentGameName, DealNumber, CurrentScore,
                                 ScoringMode,   UndoTaken,       RedoTaken};

}  // namespace

TSetAsideGame fnSetGameAside(const GameContext& ctx) {
  TSetAsideGame g;
  g.stock = ctx.StockPiles;
  g.foundations = ctx.FoundationPiles;
  g.tableau = ctx.TableauPiles;
  g.reserves = ctx.ReservePiles;
  g.pileBackup = ctx.PileBackup;
  g.undoStock = ctx.UndoStockList;
  g.undoFoundation = ctx.UndoFoundationList;
  g.undoTableau = ctx.UndoTableauList;
  g.undoReserve = ctx.UndoReserveList;
  g.redoStock = ctx.RedoStockList;
  g.redoFoundation = ctx.RedoFoundationList;
  g.redoTableau = ctx.RedoTableauList;
  g.redoReserve = ctx.RedoReserveList;
  g.undoPass = ctx.UndoStockPass;
  g.redoPass = ctx.RedoStockPass;
  g.moveLog = ctx.MoveLog;
  g.redoMoveLog = ctx.RedoMoveLog;
  g.rules = ctx.GameRules;
  g.rulesBackup = ctx.GameRulesBackup;
  g.table = ctx.TableState;
  g.rankCounter = ctx.RankCounter;
  for (const StateField& f : GameFields) g.fields.push_back(fnGetStateField(ctx, f));
  g.clockLabel = ctx.Main.ClockLabel;
  g.clockPlayedMs = ctx.Main.ClockPlayedMs;
  g.autoPlayEnabled = ctx.Main.AutoPlayEnabled;
  return g;
}

void fnBringGameBack(GameContext& ctx, const TSetAsideGame& g) {
  EngineServices& svc = engineServices(ctx);
  ctx.StockPiles = g.stock;
  ctx.FoundationPiles = g.foundations;
  ctx.TableauPiles = g.tableau;
  ctx.ReservePiles = g.reserves;
  ctx.PileBackup = g.pileBackup;
  ctx.UndoStockList = g.undoStock;
  ctx.UndoFoundationList = g.undoFoundation;
  ctx.UndoTableauList = g.undoTableau;
  ctx.UndoReserveList = g.undoReserve;
  ctx.RedoStockList = g.redoStock;
  ctx.RedoFoundationList = g.redoFoundation;
  ctx.RedoTableauList = g.redoTableau;
  ctx.RedoReserveList = g.redoReserve;
  ctx.UndoStockPass = g.undoPass;
  ctx.RedoStockPass = g.redoPass;
  ctx.MoveLog = g.moveLog;
  ctx.RedoMoveLog = g.redoMoveLog;
  ctx.GameRules = g.rules;
  ctx.GameRulesBackup = g.rulesBackup;
  ctx.TableState = g.table;
  // The board is shown from its top again.
  ctx.TableState.ScrollY() = 0;
  ctx.TableState.DemoScroll() = 0;
  ctx.RankCounter = g.rankCounter;
  for (std::size_t i = 0; i < g.fields.size(); ++i) fnSetStateField(ctx, GameFields[i], g.fields[i]);

  ctx.Main.GameInProgress = 0;
  ctx.Main.GameWon = 0;
  ctx.Main.ClockRunning = 0;
  ctx.Main.ClockPlayedMs = g.clockPlayedMs;
  ctx.Main.ClockLabel = g.clockLabel;
  svc.flow->showClock(ctx);
  svc.uiState->showScore(strToIntDef(trim(fnGetStateField(ctx, CurrentScore)), 0));
  ctx.Main.AutoPlayEnabled = g.autoPlayEnabled;
  svc.flow->setGameCommandsRunning(ctx, false);
  svc.flow->updateCaption(ctx);
  if (svc.cardCounter->isVisible()) svc.cardCounter->cardChanged(-1, 0, false, 0);
}

int fnDemoPlayInterval(const GameContext& ctx) {
  const int step = std::clamp(strToIntDef(trim(fnGetStateField(ctx, MoveSpeed)), 10), 0, 99);
  return 250 + 25 * step;
}

}  // namespace pz
