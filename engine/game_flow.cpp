#include "engine/game_flow.h"

#include <algorithm>
#include <cstdio>

#include "engine/autoplay.h"
#include "engine/clear_table.h"
#include "engine/deal.h"
#include "engine/engine_ports.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "engine/session.h"
#include "engine/table_setup.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/custom_games.h"
#include "foundation/file_io.h"
#include "foundation/program_texts.h"
#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "table/table_state.h"

namespace pz {

namespace {

constexpr const char* StoppedClock = "0:00:00";

int64_t playedMs(const GameContext& ctx) {
  int64_t ms = ctx.Main.ClockPlayedMs;
  if (ctx.Main.ClockRunning) ms += ctx.svc.clock->ticks() - ctx.Main.ClockStartTick;
  return ms < 0 ? 0 : ms;
}

void stopClock(GameContext& ctx) {
  ctx.Main.ClockPlayedMs = playedMs(ctx);
  ctx.Main.ClockRunning = 0;
}

void startClock(GameContext& ctx) {
  ctx.Main.ClockStartTick = ctx.svc.clock->ticks();
  ctx.Main.ClockRunning = 1;
}

// Text for a fixed column: control characters (a line break would split the
// log line) become blanks, then the text is cut or padded to the width.
std::string field(std::string_view s, std::size_t width) {
  std::string out(s);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return padRight(out, width);
}

std::string two(int v) { return zeroPad(v, 2); }

int stateInt(const GameContext& ctx, StateField f, int fallback) {
  return strToIntDef(trim(fnGetStateField(ctx, f)), fallback);
}

}  // namespace

// ---- Table set-up of a game -------------------------------------------------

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

// ---- New game and game over -------------------------------------------------

bool fnDealToRestart(const GameContext& ctx) {
  if (stateInt(ctx, CurrentGameId, -1) < 0) return false;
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
  ts.PendingStockClick() = 0;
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
    fnDealGame(ctx);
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

void fnGameOver(GameContext& ctx) {
  if (!ctx.Main.GameInProgress) return;
  EngineServices& svc = engineServices(ctx);
  TTableState& ts = ctx.TableState;
  svc.uiState->setBusy(true);
  svc.uiState->hidePileSizeHint();

  const int score = stateInt(ctx, CurrentScore, 0);
  // A poker grid is won only when it is full and scores 100 or more; a grid
  // left unfinished is lost whatever its score.
  if (ctx.GameRules[FamilyCode] == 9) ctx.Main.GameWon = fnIsGameWon(ctx) && score >= 100 ? 1 : 0;
  const bool won = ctx.Main.GameWon != 0;
  const DateTime end = ctx.svc.clock->now();

  stopClock(ctx);
  const int64_t gameSeconds = ctx.Main.ClockPlayedMs / 1000;
  ctx.Main.ClockLabel = fnGameTimeText(gameSeconds);
  svc.flow->setGameCommandsRunning(ctx, false);

  fnWriteGamesLog(ctx, won, gameSeconds, end);
  svc.stats->updatePlayerStats(ctx, won);
  svc.stats->enterHiScore(ctx, stateInt(ctx, CurrentGameId, -1), fnGetStateField(ctx, CurrentPlayer),
                          trim(fnGetStateField(ctx, ScoringMode)), score, gameSeconds, end);

  ts.HeldCard() = 0;
  ts.HeldRunTopCard() = 0;
  fnRefreshClock(ctx);

  ctx.Main.GameWon = 0;
  ctx.Main.GameInProgress = 0;
  ctx.Main.StopRequested = 1;
  ts.ClosingGame() = 0;

  if (won) {
    svc.uiState->setBusy(false);
    ctx.svc.waiter->waitWithMessages(200);
    svc.flow->setWinAnimationFilter(ctx, true);
    fnPlaySound(ctx, "Won", fnGetStateField(ctx, SoundGameWon) == "Y");
    ctx.Main.WinAnimationRunning = 1;
    svc.view->winAnimation(1 + ctx.svc.random->next(2));
    ctx.Main.WinAnimationRunning = 0;
  }
  svc.uiState->setBusy(false);
  if (ts.ClosingGame() == 1) {
    svc.flow->closeMainWindow(ctx);
    return;
  }
  if (won && !ctx.Main.GameInProgress) {
    svc.flow->setWinAnimationFilter(ctx, false);
    svc.stats->showGameWon(ctx);
  }
  svc.flow->setWinAnimationFilter(ctx, false);
}

bool fnConfirmAbandonGame(GameContext& ctx, const std::string& text) {
  if (ctx.Main.WinAnimationRunning) return false;
  if (fnGetStateField(ctx, ConfirmQuitGame) == "N") return true;
  const std::string question = text.empty() ? fnLoadText(ctx, 9001) : text;
  bool answer = true;
  if (ctx.Main.GameInProgress && !ctx.Main.GameWon) answer = ctx.svc.ui->confirm(question);
  engineServices(ctx).view->repaintAll();
  return answer;
}

// ---- The games log ------------------------------------------------------------

std::string fnGamesLogLine(const GameContext& ctx, bool won, int64_t gameSeconds,
                           const DateTime& end) {
  std::string line;
  line.reserve(GamesLogLineLength);
  line += zeroPad(end.year, 4) + two(end.month) + two(end.day);
  line += ' ';
  line += two(end.hour) + ':' + two(end.minute) + ':' + two(end.second);
  line += ' ';
  line += zeroPad(static_cast<long>(fnClampToWidth(gameSeconds, 6)), 6);
  line += ' ';
  line += zeroPad(static_cast<long>(fnClampToWidth(stateInt(ctx, CurrentGameId, -1), 4)), 4);
  line += ' ';
  line += field(trimRight(fnGetStateField(ctx, CurrentGameName)), 50);
  line += ' ';
  line += field(fnGetStateField(ctx, CurrentPlayer), 30);
  line += ' ';
  line += won ? "Won  " : "Lost ";
  line += field(trim(fnGetStateField(ctx, ScoringMode)), 2);
  line += ' ';
  line += field(std::to_string(fnClampToWidth(stateInt(ctx, CurrentScore, 0), 6)), 6);
  line += ' ';
  line += field(trim(fnGetStateField(ctx, DealNumber)), 15);
  line += ' ';
  line += GamesLogVersion;
  return line;
}

void fnWriteGamesLog(GameContext& ctx, bool won, int64_t gameSeconds, const DateTime& end) {
  const auto file = ctx.paths.resolve(GamesLogFile);
  // On a line of its own even after a line torn by a crash; a failed append
  // is taken back, so that it tears nothing itself.
  if (!appendOnFreshLine(file, fnGamesLogLine(ctx, won, gameSeconds, end) + "\r\n"))
    ctx.svc.ui->warning("Cannot write file: " + file.string());
}

// ---- The game clock -------------------------------------------------------------

void fnRefreshClock(GameContext& ctx) {
  if (ctx.Main.ClockRunning) ctx.Main.ClockLabel = fnGameTimeText(playedMs(ctx) / 1000);
  engineServices(ctx).flow->showClock(ctx);
}

int64_t fnClockLabelSeconds(const GameContext& ctx) {
  const std::string& t = ctx.Main.ClockLabel;
  const auto a = t.find(':');
  const auto b = a == std::string::npos ? a : t.find(':', a + 1);
  if (b == std::string::npos) return 0;
  int h = 0, m = 0, s = 0;
  if (!tryStrToInt(t.substr(0, a), h) || !tryStrToInt(t.substr(a + 1, b - a - 1), m) ||
      !tryStrToInt(t.substr(b + 1), s))
    return 0;
  if (h < 0 || m < 0 || m > 59 || s < 0 || s > 59) return 0;
  return int64_t{h} * 3600 + m * 60 + s;
}

int64_t fnElapsedSeconds(const GameContext& ctx) {
  return ctx.Main.ClockRunning ? playedMs(ctx) / 1000 : 0;
}

int64_t fnPlayedSeconds(const GameContext& ctx) { return playedMs(ctx) / 1000; }

void fnStartClockAt(GameContext& ctx, int64_t seconds) {
  ctx.Main.ClockPlayedMs = seconds < 0 ? 0 : seconds * 1000;
  startClock(ctx);
  fnRefreshClock(ctx);
}

void fnResetClock(GameContext& ctx) {
  ctx.Main.ClockRunning = 0;
  ctx.Main.ClockPlayedMs = 0;
  ctx.Main.ClockLabel = StoppedClock;
  engineServices(ctx).flow->showClock(ctx);
}

void fnPauseClock(GameContext& ctx, bool pause) {
  if (pause) {
    if (ctx.Main.ClockRunning) stopClock(ctx);
  } else if (!ctx.Main.ClockRunning && ctx.Main.GameInProgress) {
    startClock(ctx);
  }
  fnRefreshClock(ctx);
}

}  // namespace pz
