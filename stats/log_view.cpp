#include "stats/log_view.h"

#include "foundation/catalogue.h"
#include "foundation/file_io.h"
#include "foundation/program_texts.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "stats/maintenance.h"
#include "stats/stats_files.h"

namespace pz {

namespace {

DateTime logDate(const std::string& ymd) {
  DateTime d;
  if (ymd.size() != 8 || ymd.find_first_not_of("0123456789") != std::string::npos) return d;
  const int y = std::stoi(ymd.substr(0, 4)), m = std::stoi(ymd.substr(4, 2)),
            day = std::stoi(ymd.substr(6, 2));
  if (m < 1 || m > 12 || day < 1 || day > 31) return d;
  d.year = y;
  d.month = m;
  d.day = day;
  return d;
}

}  // namespace

std::vector<TLogLine> fnFillLogGrid(GameContext& ctx, std::string_view game,
                                    std::string_view player) {
  std::vector<TLogLine> rows;
  const std::optional<std::string> bytes = readFile(fnStatPath(ctx, StatLogFileName));
  if (!bytes) return rows;
  const std::vector<std::string> lines = splitLines(*bytes);
  const std::string wantGame = trimRight(game), wantPlayer = trim(player);
  const std::string wonText = fnLoadText(ctx, 2009), lostText = fnLoadText(ctx, 2010);
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const std::string& line = *it;
    if (trim(line).empty()) continue;
    TLogLine l;
    l.game = trimRight(col(line, 31, 50));
    l.player = trim(col(line, 82, 30));
    if (!wantGame.empty() && l.game != wantGame) continue;
    if (!wantPlayer.empty() && l.player != wantPlayer) continue;
    l.date = logDate(col(line, 1, 8));
    l.start = trim(col(line, 10, 5));
    if (const auto secs = fnParseField(col(line, 19, 6))) l.time = fnSecondsToHMS(*secs, 1);
    l.result = col(line, 113, 4) == "Won " ? wonText : lostText;
    l.score = trim(col(line, 121, 6));
    l.dealNumber = trim(col(line, 128, 15));
    rows.push_back(std::move(l));
  }
  return rows;
}

bool fnClearStatisticsChoice(GameContext& ctx, int playerIndex, const std::string& player,
                             int gameIndex, const std::string& game) {
  if (playerIndex < 0 || gameIndex < 0) {
    ctx.svc.ui->info("Select a player and a game.");
    return false;
  }
  if (!ctx.svc.ui->confirm("Are you sure you want to clear statistics for player: " + player +
                           "\rfor game: " + trimRight(game) + "?"))
    return false;
  const bool allPlayers = playerIndex == 0, allGames = gameIndex == 0;
  const int gameId = allGames ? -1 : fnGameIdFromName(ctx, game);
  fnClearStatistics(ctx, gameId, trim(player), allGames, allPlayers);
  const int current = static_cast<int>(fnParseField(fnGetStateField(ctx, CurrentGameId)).value_or(-1));
  if (allGames || allPlayers || gameId == current) fnResetSessionCounters(ctx);
  ctx.svc.ui->info("Statistics cleared.");
  return true;
}

}  // namespace pz
