// Changes to the recorded statistics after the fact: clearing totals (with
// the matching games-log lines), renaming a player in every statistics
// file, and deleting a customised game with everything recorded for it.
#pragma once

#include <filesystem>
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
// read and replaced; otherwise the message naming the first one that cannot
// and why ("Cannot open file ..." or the file layer's "Write error on file
// ..."). A missing file passes: the operations that span files skip it.
std::string fnFilesUsable(const std::vector<std::filesystem::path>& files);

// Clears STAT.DAT records and the matching games-log lines:
//   one game, one player    the player's line of the game := zeros;
//   all games, one player   the player's line of every game := zeros;
//   one game, all players   every line of the game := zeros;
//   all games, all players  STAT.DAT holds its version header only.
// A log row matches on its game id (-1 when unreadable) and its player;
// "all" leaves that comparison out. A line that is no whole row matches
// only when everything is cleared. Both files are checked before the first
// change: when one cannot be read or written nothing changes. False when
// not cleared (the reason was shown).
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
// section), the games log and the hi-score rows (whole fixed fields), and
// the overall score (the player's section). A deleted player's zeroed lines
// and kept overall score under the new name are removed, so the new name
// holds the renamed player's records only. A name that holds recorded games
// is refused ("This player name already exists."), so that no player takes
// over another one's records.
//
// Every file is checked before the first change. Each file is replaced
// whole, one after another, STAT.DAT first; a rename cut short (a crash, a
// full disk) is completed by running it again: when the new name holds the
// totals, the old name has no line in STAT.DAT but still stands in the
// games log, a hi-score row or the overall score, the totals moved already
// and the remaining files follow.
TRenameOutcome fnRenamePlayer(GameContext& ctx, std::string_view oldName,
                              std::string_view newName);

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
