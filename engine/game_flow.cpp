#include "engine/game_flow.h"

#include <cstdio>

#include "engine/engine_ports.h"
#include "engine/piles.h"
#include "engine/rules.h"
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

// A line of nothing but "000" holes (or no cards at all) holds no card.
bool holdsNoCard(const std::string& line) {
  for (int k = 0; k < fnPileCount(line); ++k)
    if (fnPileCardAt(line, k) != 0) return false;
  return true;
}

int stateInt(const GameContext& ctx, StateField f, int fallback) {
  return strToIntDef(trim(fnGetStateField(ctx, f)), fallback);
}

// The clock stops and shows the game's final time, and the commands that
// need a game running go; the seconds played.
int64_t stopGameClock(GameContext& ctx) {
  EngineServices& svc = engineServices(ctx);
  stopClock(ctx);
  const int64_t gameSeconds = ctx.Main.ClockPlayedMs / 1000;
  ctx.Main.ClockLabel = fnGameTimeText(gameSeconds);
  svc.flow->showFinalClock(ctx);
  svc.flow->setGameCommandsRunning(ctx, false);
  return gameSeconds;
}

// No game is left in progress: nothing in the hand, and a running
// auto-play stops.
void leaveGame(GameContext& ctx) {
  TTableState& ts = ctx.TableState;
  ts.HeldCard() = 0;
  ts.HeldRunTopCard() = 0;
  fnRefreshClock(ctx);
  ctx.Main.GameWon = 0;
  ctx.Main.GameInProgress = 0;
  ctx.Main.StopRequested = 1;
  ts.ClosingGame() = 0;
}

}  // namespace

// ---- The win test and game over ---------------------------------------------

bool fnIsGameWon(const GameContext& ctx) {
  const TGameRules& r = ctx.GameRules;
  const int nt = numTableaus(r), nr = numReserves(r);
  const bool stockEmpty = ctx.StockPiles[0].empty();
  switch (r[FamilyCode]) {
    case 9:
      for (int i = 0; i < nt; ++i)
        if (ctx.TableauPiles[static_cast<std::size_t>(i)].empty()) return false;
      return true;
    case 27:
      // One card on every pile, and nothing left to deal.
      if (!stockEmpty) return false;
      for (int i = 0; i < nt; ++i)
        if (fnPileCount(ctx.TableauPiles[static_cast<std::size_t>(i)]) != 1) return false;
      return true;
    case 21:
    case 22:
      return stockEmpty && ctx.TableauPiles[0].size() < 13;
    default:
      break;
  }
  if (!stockEmpty || !ctx.StockPiles[1].empty()) return false;
  for (int i = 0; i < nt; ++i)
    if (!holdsNoCard(ctx.TableauPiles[static_cast<std::size_t>(i)])) return false;
  for (int i = 0; i < nr; ++i)
    if (!ctx.ReservePiles[static_cast<std::size_t>(i)].empty()) return false;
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

  // The card whose drop ended the game is on its pile: the hand is empty
  // before any window opens over the table.
  ts.HeldCard() = 0;
  ts.HeldRunTopCard() = 0;
  // The clock shows its final time before anything else: the time recorded
  // and shown in the hi-score and game-won windows is the one behind them.
  const int64_t gameSeconds = stopGameClock(ctx);

  if (svc.stats->mayRecord(ctx)) {
    fnWriteGamesLog(ctx, won, gameSeconds, end);
    svc.stats->updatePlayerStats(ctx, won);
    svc.stats->enterHiScore(ctx, stateInt(ctx, CurrentGameId, -1),
                            fnGetStateField(ctx, CurrentPlayer),
                            trim(fnGetStateField(ctx, ScoringMode)), score, gameSeconds, end);
  }
  leaveGame(ctx);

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

void fnEndFinishedTable(GameContext& ctx) {
  if (!ctx.Main.GameInProgress) return;
  stopGameClock(ctx);
  leaveGame(ctx);
  ctx.Main.FinishedTableShown = 1;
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
    ctx.svc.ui->warning(writeErrorText(file, errno));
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
