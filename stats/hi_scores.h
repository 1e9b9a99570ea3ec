// The hi-score tables (DATA\STAT_SCR.DAT): per game the twenty best results
// of the scoring mode, keys "01-01" .. "01-20", each an 85-character row:
//
//   cols  1-6  score          8-13  game time (s)   15-22 end date yyyymmdd
//        24-31 end time hh:mm:ss   33-62 player      64-78 deal number
//        80-83 "Won " / "Lost"     85    end marker "x"
//
// An empty row is 84 blanks and "x". A new table is seeded with twenty
// default rows unless the user has cleared the hi-scores ("[Clear scores]"
// "Cleared=Y").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

inline constexpr int HiScoreRows = 20;
inline constexpr int HiScoreRowLength = 85;

// The scoring mode the tables are kept for: "01" is the only mode, so any
// other text (as a hand-edited saved game may carry) is taken as "01" and
// can never address or overwrite rows of another mode.
std::string fnHiScoreMode(std::string_view mode);

// The 20 keys of a mode: mode + "-" + rank as 2 digits.
std::vector<std::string> fnHiScoreKeys(std::string_view mode);
// 84 blanks and "x".
std::string fnEmptyHiScoreRow();
// Cut or padded to 83 characters, then " x".
std::string fnNormaliseHiScoreRow(std::string_view row);
// A row: score and time clamped to their 6 columns, ':' in the time of day.
std::string fnHiScoreRow(int64_t score, int64_t seconds, const DateTime& end,
                         std::string_view player, std::string_view dealNumber, bool won);

// Creates the file with its version header when missing or empty; true
// when the header was written.
bool fnCreateStatScrFile(GameContext& ctx);

// The seeding of an empty table: false when firstRow holds a score or the
// hi-scores were cleared; otherwise rows := the twenty default rows (scores
// from the game's card count, or its base game's) and true.
bool fnInitHiScores(GameContext& ctx, std::string_view firstRow, std::vector<std::string>& rows,
                    int gameId);

// The game's 20 rows of the mode (missing rows empty), seeded and written
// when the table was empty.
void fnLoadHiScores(GameContext& ctx, int gameId, std::string_view mode,
                    std::vector<std::string>& rows);

// Offers a finished game to the table: returns its 0-based rank, or -1 when
// it does not rank or the table could not be read or written (a file that
// cannot be read is told). The row says "Won " when ctx.Main.GameWon is set;
// the deal number comes from DealNumber. The overall score is updated in
// every case. When the result ranked and ConfirmEnterHiScores is not "N", `show`
// (when given) is called with the rank and the congratulation caption.
int fnEnterHiScore(GameContext& ctx, int gameId, std::string_view player, std::string_view mode,
                   int64_t score, int64_t seconds, const DateTime& end,
                   const std::function<void(int rank, const std::string& caption)>& show = {});

// Overwrites the game's 20 rows of the mode with empty rows; false when
// the file could not be written (the reason was shown).
bool fnEmptyHiScores(GameContext& ctx, int gameId, std::string_view mode);

// The user's command: after a Yes, every table is emptied (the file holds
// its header and "[Clear scores]" "Cleared=Y") and the overall score is
// deleted. True when cleared.
bool fnClearHiScoresAndOverall(GameContext& ctx);

}  // namespace pz
