#include "stats/all_games_view.h"

#include <algorithm>

#include "foundation/catalogue.h"
#include "foundation/file_io.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "stats/player_stats.h"
#include "stats/stat_views.h"
#include "stats/stats_files.h"

namespace pz {

std::vector<TAllGamesRow> fnFillAllGamesGrid(GameContext& ctx, std::string_view player,
                                             AllGamesValues values) {
  std::vector<TAllGamesRow> rows;
  fnCreateStatFile(ctx);
  const auto file = fnStatPath(ctx, StatFileName);
  std::string why;
  const int fd = openForRead(file, &why);
  if (fd < 0) {
    ctx.svc.ui->warning(why.empty() ? "Open error: " + file.string() : why);
    return rows;
  }
  const ClosingFd closer(fd);
  std::vector<std::string> games;
  if (values == AllGamesValues::Session) {
    const int current = static_cast<int>(fnParseField(fnGetStateField(ctx, CurrentGameId)).value_or(-1));
    games.push_back(fnGameNameFromId(ctx, current));
  } else {
    for (const std::string& g : fnBuildGameList(ctx)) games.push_back(trimRight(g));
    std::stable_sort(games.begin(), games.end(),
                     [](const std::string& a, const std::string& b) { return ilessThan(a, b); });
  }
  // One pass through the file for all the games.
  std::vector<int> ids;
  for (const std::string& g : games) ids.push_back(fnGameIdFromName(ctx, g));
  const std::vector<TPlayerStats> stats = fnReadPlayerStatsOfGames(ctx, fd, ids, player);
  for (std::size_t i = 0; i < games.size(); ++i) {
    const std::string& g = games[i];
    const TPlayerStats& s = stats[i];
    const int64_t a = values == AllGamesValues::Total     ? s.won
                      : values == AllGamesValues::Session ? s.sessionWon
                                                          : s.longestWinning;
    const int64_t b = values == AllGamesValues::Total     ? s.lost
                      : values == AllGamesValues::Session ? s.sessionLost
                                                          : s.longestLosing;
    TAllGamesRow r{g, std::to_string(a), std::to_string(b), ""};
    if (a + b > 0) r.percent = std::to_string(fnRoundedPercent(a, b)) + " %";
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<TPlayerBar> fnFillPlayersChart(GameContext& ctx, std::string_view game,
                                           const std::vector<std::string>& players,
                                           bool averageScore) {
  const int id = fnGameIdFromName(ctx, game);
  std::vector<TPlayerBar> all;
  for (const std::string& p : players) {
    const TPlayerStats s = fnReadPlayerStats(ctx, -1, id, p);
    const int64_t games = s.won + s.lost;
    int64_t value = 0;
    if (games > 0) value = averageScore ? s.score / games : fnRoundedPercent(s.won, s.lost);
    all.push_back({p.substr(0, 10), value});
  }
  // Ascending, equal values in list order; the bars are taken from the top.
  std::stable_sort(all.begin(), all.end(),
                   [](const TPlayerBar& a, const TPlayerBar& b) { return a.value < b.value; });
  std::vector<TPlayerBar> bars;
  for (auto it = all.rbegin(); it != all.rend() && bars.size() < 5; ++it) bars.push_back(*it);
  return bars;
}

}  // namespace pz
