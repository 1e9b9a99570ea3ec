// The life of one game: the new deal, the end of a game won or lost with its
// line in the games log, the question before a game is thrown away and the
// game clock.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/context.h"

namespace pz {

// The games log, one line per finished game.
inline constexpr const char* GamesLogFile = "DATA\\STAT_LOG.DAT";
inline constexpr int GamesLogLineLength = 147;
inline constexpr const char* GamesLogVersion = "0360";

// Clears the table and, with deal, deals the game whose rules are loaded
// (setting the table up first when no rules are loaded yet); remembers the
// deal number, starts the game and its clock, and lets auto-play run. The
// demo player, when on, is switched off first: every game starts here. With
// deal false the piles stay as the caller filled them (a loaded game): the
// history counters (MovesMade, RankCounter) then follow the loaded history
// before auto-play runs. keepAppearance keeps the background and cards and
// draws nothing. Returns true; false when the table had to be set up and
// could not be (the user was told, no game is selected, nothing started).
bool fnNewGame(GameContext& ctx, bool deal, bool animateDeal, bool keepAppearance);

// ---- Table set-up of a game -------------------------------------------------

// Why the game `id` cannot be set up (its rules cannot be loaded), as the
// user is told; empty when it can. Leaves the rules on the table untouched.
std::string fnGameSetupFault(GameContext& ctx, int id);

// The table set-up of the current game (fnSetupTable), checked: when the
// game's rules cannot be loaded, the user is told why and the program is
// left with no game selected (the table emptied, the clock stopped, the
// game commands disabled, the bare background shown); nothing is recorded as
// a finished game. True when the table is set up.
bool fnSetupTableChecked(GameContext& ctx);

// Whether Restart has a deal to go back to: a game is selected and either
// one is in progress or the table still holds the deal of one that was quit
// or ended. Nothing dealt yet (the chooser cancelled at start-up) or the
// table emptied (no game): false.
bool fnDealToRestart(const GameContext& ctx);

// Draws a fresh game number (1 to 9,999,999,999,999) for a new deal and
// stores it, zero-padded to 13 digits, as the current deal number.
void fnNewDealNumber(GameContext& ctx);

// Ends the game in progress (nothing when none is): stops the clock, writes
// its games-log line, updates the statistics, hi-scores and overall score,
// and for a won game plays the win sound and animation and shows the
// game-won window. In the poker-grid family the game is won only when the
// grid is full and the score is at least 100.
void fnGameOver(GameContext& ctx);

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
