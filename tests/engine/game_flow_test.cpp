#include "engine/game_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/autoplay.h"
#include "engine/engine_ports.h"
#include "engine/legality.h"
#include "engine/moves.h"
#include "engine/new_game.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "engine/score.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

struct StatsCalls : IStats {
  std::vector<std::string> calls;
  void updatePlayerStats(GameContext&, bool won) override {
    calls.push_back(won ? "stats won" : "stats lost");
  }
  void enterHiScore(GameContext&, int id, const std::string&, const std::string& mode, int score,
                    int64_t seconds, const DateTime&) override {
    calls.push_back("hiscore " + std::to_string(id) + " " + mode + " " + std::to_string(score) +
                    " " + std::to_string(seconds));
  }
  void showGameWon(GameContext&) override { calls.push_back("won window"); }
};

struct Flow : test::TestContext {
  StatsCalls stats;
  EngineServices eng;
  Flow() {
    eng.stats = &stats;
    ctx.engineSvc = &eng;
    fnSetStateField(ctx, CurrentGameId, "12");
    fnSetStateField(ctx, CurrentGameName, "Klondike");
    fnSetStateField(ctx, CurrentPlayer, "Anna");
    fnSetStateField(ctx, ScoringMode, "01");
    fnSetStateField(ctx, CurrentScore, "-17");
    fnSetStateField(ctx, DealNumber, "0000000004711");
    ctx.Main.GameInProgress = 1;
  }
  std::string log() { return dir.read("DATA/STAT_LOG.DAT"); }
};

TEST(GamesLog, LineIsByteExact) {
  Flow f;
  const DateTime end{2026, 3, 7, 9, 5, 1};
  const std::string line = fnGamesLogLine(f.ctx, true, 3725, end);
  EXPECT_EQ(line, "20260307 09:05:01 003725 0012 " + padRight("Klondike", 50) + " " +
                      padRight("Anna", 30) + " Won  01 -17    0000000004711   0360");
  EXPECT_EQ(line.size(), 147u);

  // A long player name is cut to 30 characters, a lost game says so, and a
  // game time too big for its column stays a number.
  fnSetStateField(f.ctx, CurrentPlayer, std::string(31, 'p'));
  const std::string lost = fnGamesLogLine(f.ctx, false, 12345678, end);
  EXPECT_EQ(lost.size(), 147u);
  EXPECT_EQ(lost.substr(81, 30), std::string(30, 'p'));
  EXPECT_EQ(lost.substr(112, 5), "Lost ");
  EXPECT_EQ(lost.substr(18, 6), "999999");
}

TEST(GameOver, LogsOnceAndReportsToTheStatistics) {
  Flow f;
  f.clock.tick = 0;
  fnStartClockAt(f.ctx, 0);
  f.clock.tick = 3725 * 1000 + 400;
  fnGameOver(f.ctx);
  fnGameOver(f.ctx);  // no game any more: nothing twice
  const std::string log = f.log();
  ASSERT_EQ(log.size(), 149u);
  EXPECT_EQ(log.substr(0, 24), "20261213 10:20:30 003725");
  EXPECT_EQ(log.substr(112, 5), "Lost ");
  EXPECT_EQ(log.substr(147), "\r\n");
  EXPECT_EQ(f.stats.calls, (std::vector<std::string>{"stats lost", "hiscore 12 01 -17 3725"}));
  EXPECT_EQ(f.ctx.Main.GameInProgress, 0);
  EXPECT_EQ(f.ctx.Main.ClockRunning, 0);
  EXPECT_EQ(f.ctx.Main.StopRequested, 1);
}

TEST(GameOver, WonGameShowsTheWonWindow) {
  Flow f;
  f.ctx.Main.GameWon = 1;
  fnGameOver(f.ctx);
  EXPECT_EQ(f.log().substr(112, 5), "Won  ");
  EXPECT_EQ(f.stats.calls.back(), "won window");
  EXPECT_EQ(f.waiter.pumpedMs, 200);
}

// The poker grid is won only when full with 100 points or more.
TEST(GameOver, PokerGridNeedsAFullGridAndHundredPoints) {
  struct {
    bool full;
    const char* score;
    const char* result;
  } cases[] = {{true, "99", "Lost "}, {true, "100", "Won  "}, {false, "100", "Lost "}};
  for (const auto& c : cases) {
    Flow f;
    f.ctx.GameRules[FamilyCode] = 9;
    f.ctx.GameRules[NumTableaus] = 2;
    f.ctx.TableauPiles[0] = "001";
    f.ctx.TableauPiles[1] = c.full ? "002" : "";
    fnSetStateField(f.ctx, CurrentScore, c.score);
    fnGameOver(f.ctx);
    EXPECT_EQ(f.log().substr(112, 5), c.result) << c.score << c.full;
  }
}

TEST(GameClock, CountsPlayedTimeOnly) {
  Flow f;
  f.clock.tick = 5000;
  fnStartClockAt(f.ctx, 0);
  f.clock.tick += 61000;
  fnRefreshClock(f.ctx);
  EXPECT_EQ(f.ctx.Main.ClockLabel, "0:01:01");
  fnPauseClock(f.ctx, true);
  f.clock.tick += 3600000;  // an hour of pause
  fnPauseClock(f.ctx, false);
  f.clock.tick += 4000;
  fnRefreshClock(f.ctx);
  EXPECT_EQ(f.ctx.Main.ClockLabel, "0:01:05");
  EXPECT_EQ(fnElapsedSeconds(f.ctx), 65);
  // Past midnight and past a day the time just goes on.
  f.clock.tick += int64_t{25} * 3600000;
  fnRefreshClock(f.ctx);
  EXPECT_EQ(f.ctx.Main.ClockLabel, "25:01:05");
  EXPECT_EQ(fnClockLabelSeconds(f.ctx), 25 * 3600 + 65);
  fnResetClock(f.ctx);
  EXPECT_EQ(f.ctx.Main.ClockLabel, "0:00:00");
  EXPECT_EQ(fnElapsedSeconds(f.ctx), 0);

  for (const char* bad : {"", "1:02", "a:00:00", "0:60:00", "0:00:61"}) {
    f.ctx.Main.ClockLabel = bad;
    EXPECT_EQ(fnClockLabelSeconds(f.ctx), 0) << bad;
  }
}

TEST(AbandonQuestion, AsksOnlyAboutAnUnwonGameInProgress) {
  Flow f;
  fnSetStateField(f.ctx, LanguageBase, "020000");
  EXPECT_TRUE(fnConfirmAbandonGame(f.ctx, ""));
  ASSERT_EQ(f.ui.questions.size(), 1u);
  EXPECT_EQ(f.ui.questions[0], "Quit this game?");
  f.ui.answers = {false};
  EXPECT_FALSE(fnConfirmAbandonGame(f.ctx, "Leave?"));
  EXPECT_EQ(f.ui.questions.back(), "Leave?");

  f.ctx.Main.GameInProgress = 0;  // after a win the game is over
  EXPECT_TRUE(fnConfirmAbandonGame(f.ctx, ""));
  f.ctx.Main.GameInProgress = 1;
  fnSetStateField(f.ctx, ConfirmQuitGame, "N");
  EXPECT_TRUE(fnConfirmAbandonGame(f.ctx, ""));
  EXPECT_EQ(f.ui.questions.size(), 2u);
  f.ctx.Main.WinAnimationRunning = 1;
  EXPECT_FALSE(fnConfirmAbandonGame(f.ctx, ""));
}

TEST(Score, ModeOneCountsCardsPlayed) {
  Flow f;
  TGameRules& r = f.ctx.GameRules;
  r[NumCards] = 52;
  r[NumFoundations] = 2;
  r[ScoreBase] = 2;
  fnAddScore(f.ctx, 0, true);
  EXPECT_EQ(fnGetStateField(f.ctx, CurrentScore), "-52");
  fnAddScore(f.ctx, 3, false);
  EXPECT_EQ(fnGetStateField(f.ctx, CurrentScore), "-37");
  f.ctx.FoundationPiles[0] = "001002";
  f.ctx.FoundationPiles[1] = "014";
  f.ctx.FoundationPiles[2] = "027";  // not one of the game's foundations
  f.ctx.StockPiles[2] = "040";
  fnRecomputeScore(f.ctx);
  EXPECT_EQ(fnGetStateField(f.ctx, CurrentScore), std::to_string(10 - 52 + 5 * 4));
  // Selected cards (foundation line 0 of a pairing game) are not scored yet.
  r[PairingSum] = 13;
  fnRecomputeScore(f.ctx);
  EXPECT_EQ(fnGetStateField(f.ctx, CurrentScore), std::to_string(10 - 52 + 5 * 2));
  // Other modes and the poker grid leave the score alone.
  fnSetStateField(f.ctx, ScoringMode, "02");
  fnAddScore(f.ctx, 0, true);
  EXPECT_EQ(fnGetStateField(f.ctx, CurrentScore), std::to_string(10 - 52 + 5 * 2));
}

// A stock-only patience (draw one, endless passes, four Ace foundations):
// dealt by fnNewGame and played to its end through fnExecuteMove.
struct ScriptedGame : test::TestContext {
  StatsCalls stats;
  EngineServices eng;
  ScriptedGame() {
    enum : int { HasStock = 7, HasWaste = 8, StockFaceDown = 6, StockPasses = 13,
                 AutoPlayAvailable = 16, StockDealCount = 18, FoundationCapacity = 24, ScoreBase = 32,
                 FoundationBase = 35, FoundationDirection = 51, NumStockPiles = 259,
                 NumFoundations = 260, NumCards = 264, StockInitialCount = 265 };
    test::FixtureGame g{1, 0, "Stock Patience", false, {}};
    g.set(HasStock, 1).set(HasWaste, 1).set(StockFaceDown, 1).set(NumStockPiles, 2)
        .set(StockPasses, -1).set(StockDealCount, 1).set(StockInitialCount, 52)
        .set(FoundationCapacity, 13).set(ScoreBase, 52).set(NumFoundations, 4)
        .set(NumCards, 52).set(AutoPlayAvailable, 1).group(FoundationBase, 4, 1).group(FoundationDirection, 4, 1);
    test::GamesFileContent content;
    content.games = {g};
    content.selected = {0};
    test::writeGamesDat(dir.path(), content);
    EXPECT_TRUE(fnLoadGameCatalogue(ctx));
    fnGlobalsCreate(ctx);
    fnFillCardList(ctx);
    eng.stats = &stats;
    ctx.engineSvc = &eng;
    fnSetStateField(ctx, CurrentGameId, "0");
    fnSetStateField(ctx, CurrentGameName, "Stock Patience");
    fnSetStateField(ctx, CurrentPlayer, "Anna");
    fnSetStateField(ctx, ScoringMode, "01");
    fnSetStateField(ctx, DealNumber, "0000000031415");
  }
  std::vector<std::string> position() const {
    std::vector<std::string> lines;
    fnPilesToStrings(ctx, lines);
    return lines;
  }
  // One player action: the waste's top card home when it fits, else a
  // click on the stock (press and release).
  bool step() {
    const int top = fnPileTopCard(ctx.StockPiles[1]);
    for (int i = 0; i < 4 && top > 0; ++i)
      if (fnCanDropOnFoundation(ctx, i, top))
        return fnExecuteMove(ctx, top, "Dest" + std::to_string(i + 1));
    ctx.TableState.PendingStockClick() = 1;
    const bool done = fnExecuteMove(ctx, 0, "Mazzo_Vis");
    ctx.TableState.PendingStockClick() = 0;
    return done;
  }
};

TEST(ScriptedGame, PlayedToAWinLoggedOnceAndReplayedByUndoRedo) {
  ScriptedGame g;
  ASSERT_TRUE(fnNewGame(g.ctx, true, true, false));
  EXPECT_EQ(fnPileCount(g.ctx.StockPiles[0]), 52);
  EXPECT_EQ(g.ctx.Main.ClockRunning, 1);
  EXPECT_EQ(fnGetStateField(g.ctx, CurrentScore), std::to_string(5 * 52 - 52));

  std::vector<std::vector<std::string>> positions{g.position()};
  int steps = 0;
  while (!g.ctx.Main.GameWon && steps < 5000) {
    ASSERT_TRUE(g.step()) << steps;
    positions.push_back(g.position());
    ++steps;
  }
  ASSERT_TRUE(g.ctx.Main.GameWon);
  EXPECT_EQ(fnGetStateField(g.ctx, CurrentScore), std::to_string(5 * 52 - 52 + 5 * 52));
  EXPECT_EQ(fnUndoStepCount(g.ctx), steps);
  EXPECT_EQ(static_cast<int>(g.ctx.MoveLog.size()), steps);  // one "," group per step

  // Undo to the deal and redo to the end give every position again.
  for (int i = steps; i > 0; --i) {
    ASSERT_TRUE(fnUndoRedo(g.ctx, true, true));
    ASSERT_EQ(g.position(), positions[static_cast<std::size_t>(i - 1)]) << i;
  }
  EXPECT_EQ(g.ctx.TableState.StockPass(), 1);
  for (int i = 1; i <= steps; ++i) {
    ASSERT_TRUE(fnUndoRedo(g.ctx, false, true));
    ASSERT_EQ(g.position(), positions[static_cast<std::size_t>(i)]) << i;
  }

  g.ctx.Main.GameWon = fnIsGameWon(g.ctx) ? 1 : 0;
  fnGameOver(g.ctx);
  fnGameOver(g.ctx);
  const std::string log = g.dir.read("DATA/STAT_LOG.DAT");
  ASSERT_EQ(log.size(), 149u);
  EXPECT_EQ(log.substr(112, 5), "Won  ");
  EXPECT_EQ(g.stats.calls.front(), "stats won");
  EXPECT_EQ(g.stats.calls.size(), 3u);  // statistics, hi-score, won window
}

// Auto-play after the deal plays the game out by itself once the waste
// shows playable cards; a loaded table keeps its history's counters.
TEST(ScriptedGame, NewGameWithAutoPlayAndLoadedCounters) {
  ScriptedGame g;
  g.ctx.Main.AutoPlayTicked = g.ctx.Main.AutoPlayEnabled = 1;
  ASSERT_TRUE(fnNewGame(g.ctx, true, false, true));
  EXPECT_EQ(g.waiter.busyMs, 800);

  // A table taken as it stands with a history behind it: MovesMade 2.
  fnPushUndoState(g.ctx, true, true);
  g.ctx.MoveLog = "002,";
  ASSERT_TRUE(fnNewGame(g.ctx, false, false, true));
  EXPECT_EQ(g.ctx.TableState.MovesMade(), 2);
  EXPECT_EQ(g.ctx.RankCounter, 1);
  EXPECT_EQ(g.ctx.Main.GameInProgress, 1);
}

// The new deal is the first thing the window shows: the window is only
// asked to repaint before it, the table goes over the background just
// painted, and the deal number is written to the settings file after it. A
// table kept as it stands is drawn whole at once.
TEST(ScriptedGame, NewDealIsDrawnOnceBeforeItsNumberIsRemembered) {
  struct Recorder : IView, IGameFlow {
    ScriptedGame* g = nullptr;
    std::vector<std::string> calls;
    void note(const std::string& what) {
      const bool remembered = g->dir.read("DATA/CFG.DAT").find("0000000031415") != std::string::npos;
      calls.push_back(what + (remembered ? " (number remembered)" : ""));
    }
    void repaintAll() override { note("whole redraw"); }
    void repaintWindow(GameContext&) override { note("window repaint"); }
    void paintBackground() override { note("background"); }
    void redrawTable() override { note("table"); }
    void redrawTableOnBackground() override { note("table on background"); }
  };
  struct Case { bool keepAppearance; std::vector<std::string> want; };
  const Case cases[] = {
      {false, {"window repaint", "background", "table on background"}},
      {true, {"whole redraw"}}};
  for (const Case& c : cases) {
    ScriptedGame g;
    Recorder r;
    r.g = &g;
    g.eng.view = &r;
    g.eng.flow = &r;
    fnSetStateField(g.ctx, DealAnimation, "N");
    ASSERT_TRUE(fnNewGame(g.ctx, true, true, c.keepAppearance));
    EXPECT_EQ(r.calls, c.want) << c.keepAppearance;
    EXPECT_NE(g.dir.read("DATA/CFG.DAT").find("0000000031415"), std::string::npos);
  }
}

}  // namespace
}  // namespace pz

namespace pz {
namespace {

TEST(NewDealNumber, ThirteenDigitsInRangeAndNeverZero) {
  test::TestContext t;
  struct Case { int high, low; const char* want; };
  const Case cases[] = {{123456, 7890123, "1234567890123"},
                        {999999, 9999999, "9999999999999"},
                        {0, 42, "0000000000042"},
                        {0, 0, "0000000000001"}};
  for (const Case& c : cases) {
    t.random.values = {c.high, c.low};
    fnNewDealNumber(t.ctx);
    EXPECT_EQ(fnGetStateField(t.ctx, DealNumber), c.want);
  }
}

}  // namespace
}  // namespace pz
