// Changes to the recorded statistics after the fact: clearing totals (with
// the matching games-log lines), renaming a player in every statistics
// file, and deleting a customised game with everything recorded for it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

// Whether a games-log line is a whole row, as game over writes it: its
// full width (blanks after it aside), no NUL byte, and the format's version
// at its end. What a power loss leaves of a line being appended (its first
// part, or zeros) is none. The log window, clearing and renaming read whole
// rows only.
bool fnIsWholeLogRow(std::string_view line);

// The player column of a games-log line (columns 82-111) with the blanks
// at both ends removed: the one reading of it for the log window, clearing
// and renaming.
std::string fnLogLinePlayer(std::string_view line);

// "" when every file of the list that exists is a regular file that can be
// read whole (no larger than its kind, fnDataFileKind, allows) and
// replaced; otherwise the message naming the first one that cannot and why
// ("Cannot open file ..." or the file layer's "Write error on file ...").
// A missing file passes: the operations that span files skip it.
std::string fnFilesUsable(const std::vector<std::filesystem::path>& files);

// Clears STAT.DAT records and the matching games-log lines:
//   one game, one player    the player's line of the game := zeros;
//   all games, one player   the player's line of every game := zeros;
//   one game, all players   every line of the game := zeros;
//   all games, all players  STAT.DAT holds its version header only.
// A log row matches on its game id (-1 when unreadable) and its player;
// "all" leaves that comparison out. A line that is no whole row matches
// only when everything is cleared. Both files are checked before the first
// change: when one cannot be read or written nothing changes. A rename cut
// short is finished first (fnFinishPendingRename): when it cannot be,
// nothing is cleared; once it is, the player named by its old name is
// cleared under the new one. False when not cleared (the reason was shown).
bool fnClearStatistics(GameContext& ctx, int gameId, std::string_view player, bool allGames,
                       bool allPlayers);

// What became of a rename: message "" when done; otherwise the refusal or
// the failure to show (fileFault: a statistics file could not be read or
// written).
struct TRenameOutcome {
  std::string message;
  bool fileFault = false;
  bool ok() const { return message.empty(); }
};

// Carries a player's new name into STAT.DAT (keys; never the Version
// section), the games log and the hi-score rows (whole fixed fields), the
// overall score (the player's section), and last into the settings file:
// the players list, the default player (and the current player). A deleted
// player's zeroed lines under the new name are removed. A new name that
// holds any record (games in STAT.DAT, a games-log row, a hi-score row, an
// overall score) is another player's: the rename is refused and nothing
// changes ("This player name already exists." for a listed player; for a
// name no list holds, that it still holds a former player's records).
//
// Every file is checked before the first change. Then the rename's intent
// (the two names) is written to the settings file's [Users] section, each
// file is replaced whole, one after another, and the last rewrite of the
// settings file takes the intent out with the players list. A write that
// fails has what changed put back (the last file first) before the outcome
// tells it. A rename cut short (a crash, the power gone, a put-back that
// failed) is known by its intent: running the same rename again finishes
// it, and so does fnFinishPendingRename; a rename onto another name
// finishes it first.
TRenameOutcome fnRenamePlayer(GameContext& ctx, std::string_view oldName,
                              std::string_view newName);

// A rename cut short, finished.
struct TPendingRename {
  std::string from, to;
  TRenameOutcome outcome;
};

// The gate every change of the records passes first: finishes the rename
// whose intent stands in the settings file, and gives what it was, with
// the outcome; nothing when no rename was pending. When the outcome is a
// failure (its message says that the rename could not be finished, naming
// the file and why) the records may not change: the caller records, clears
// or renames nothing and tells the message with what it did not do, so
// that nothing is ever recorded or cleared under a name half renamed.
// Asked by game over, clearing statistics, deleting and renaming a player
// and the command-line tool; also at start-up and when the players window
// opens, which tell RenamePendingText after the message.
std::optional<TPendingRename> fnFinishPendingRename(GameContext& ctx);

// What waits while a rename cannot be finished.
inline constexpr const char* RenamePendingText =
    "Until it is finished, no game is recorded and no statistics are cleared.";

// Deletes a customised game after asking: messageForm 1 words the question
// for the game being played. Clears its statistics (its games-log rows
// go), empties its hi-scores, removes its favourites entry (later ones move
// down) and its block from GAM_CUST.DAT; then leaves the game when it is
// the current one (recording nothing: its records are gone), resets the
// session counters and rebuilds the favourites menu. True when deleted.
//
// All or nothing: every file is checked before the first change, and when
// a write fails the files changed before it are put back, so that the game
// stays with all it had recorded; then one message names the file (so no
// message box stands between the failure and the put-back). A put-back
// that fails is told as well, naming its file. The block goes last, and
// the files are put back the last one first, stopping at one that cannot
// be: even a crash or a failed put-back never leaves an id free whose old
// statistics a new customised game would take over, and deleting again
// completes the work.
bool fnDeleteGame(GameContext& ctx, int gameId, int messageForm, std::string_view name);

}  // namespace pz
