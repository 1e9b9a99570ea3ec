// The games-log window's rows and the clear-statistics dialog's command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"

namespace pz {

// One games-log line as the log window shows it; empty texts where the line
// holds no readable value.
struct TLogLine {
  DateTime date;       // year 0 when not a valid date
  std::string start;   // "hh:mm"
  std::string time;    // h:mm:ss
  std::string game;
  std::string result;  // "Won" / "Lost"
  std::string score;
  std::string player;
  std::string dealNumber;
};

// The log's whole rows, newest first: with a game (by name) and/or a player
// only the rows of that game and/or player; an empty filter takes every row.
// A missing log gives no rows; one that cannot be read raises
// StoreOpenError.
std::vector<TLogLine> fnFillLogGrid(GameContext& ctx, std::string_view game,
                                    std::string_view player);

// The clear dialog's OK. An index is the item chosen in its box (0: the
// "[All ...]" item, -1: nothing chosen, which is refused with a message,
// never read as "all"). After a Yes the statistics are cleared, the session
// counters reset when they are touched, and "Statistics cleared." said.
// True when cleared (the dialog closes); false when not, the reason shown.
bool fnClearStatisticsChoice(GameContext& ctx, int playerIndex, const std::string& player,
                             int gameIndex, const std::string& game);

}  // namespace pz
