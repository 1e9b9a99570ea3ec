// The end of a game: the win test, the game over with its line in the games
// log, the question before a game is thrown away, and the game clock.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/context.h"

namespace pz {

// The games log, one line per finished game.
inline constexpr const char* GamesLogFile = "DATA\\STAT_LOG.DAT";
inline constexpr int GamesLogLineLength = 147;
inline constexpr const char* GamesLogVersion = "0360";

// Whether the cards have left the stock, the waste, the tableau and the
// reserves, as the game's family counts it (family 9: every grid cell is
// filled, the score then decides; 27: one card on every pile and an empty
// stock; 21, 22: an empty stock and at most 4 cards in the row). A tableau
// line of "000" holes counts as empty. Reads the piles and rules only.
bool fnIsGameWon(const GameContext& ctx);

// Ends the game in progress (nothing when none is): stops the clock, writes
// its games-log line, updates the statistics, hi-scores and overall score
// (all of them, or none when the statistics port refuses the game), and for
// a won game plays the win sound and animation and shows the game-won
// window. In the poker-grid family the game is won only when the
// grid is full and the score is at least 100.
void fnGameOver(GameContext& ctx);

// Ends the game in progress on a table that was finished before play
// began on it (a saved game opened won): the clock stops at the time
// played, the table stays shown as it is and nothing is recorded, as the
// player did not finish it now; no game is in progress afterwards, so
// nothing ends it later either.
void fnEndFinishedTable(GameContext& ctx);

// Whether the game in progress may be thrown away: false during the win
// animation, true without asking when ConfirmQuitGame is "N" or no unwon
// game is in progress; otherwise the question (`text`, or program text 9001
// when empty) decides.
bool fnConfirmAbandonGame(GameContext& ctx, const std::string& text);

// The 147-character games-log line (without its CR LF) for a game that
// ended at `end` after gameSeconds on the clock.
std::string fnGamesLogLine(const GameContext& ctx, bool won, int64_t gameSeconds,
                           const DateTime& end);
// Appends that line with CR LF to DATA\STAT_LOG.DAT (created when missing).
// A file that cannot be written is reported by a warning naming it.
void fnWriteGamesLog(GameContext& ctx, bool won, int64_t gameSeconds, const DateTime& end);

// ---- The game clock ---------------------------------------------------------

// The clock tick: while the clock runs, the label shows the time played as
// "h:nn:ss" (hours beyond 23 as they come) and the window repaints it.
void fnRefreshClock(GameContext& ctx);
// Seconds of the clock label ("h:nn:ss" read as hours, minutes, seconds);
// 0 when the text is not such a time.
int64_t fnClockLabelSeconds(const GameContext& ctx);
// Seconds played while the clock runs, else 0.
int64_t fnElapsedSeconds(const GameContext& ctx);
// Seconds played so far whether the clock runs or not.
int64_t fnPlayedSeconds(const GameContext& ctx);
// Starts the clock as if `seconds` had been played already.
void fnStartClockAt(GameContext& ctx, int64_t seconds);
// Stops the clock and shows 0:00:00.
void fnResetClock(GameContext& ctx);
// The pause screen: pause true stops the count, false lets it run on from
// where it stopped.
void fnPauseClock(GameContext& ctx, bool pause);

}  // namespace pz
