#include "stats/log_view.h"

#include "foundation/catalogue.h"
#include "foundation/file_io.h"
#include "foundation/program_texts.h"
#include "foundation/sectioned_store.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "stats/maintenance.h"
#include "stats/stats_files.h"

namespace pz {

namespace {

// 1-based columns of a line, clamped to what the line holds.
std::string_view field(std::string_view line, int from1, int len) {
  const auto at = static_cast<std::size_t>(from1 - 1);
  if (at >= line.size()) return {};
  return line.substr(at, static_cast<std::size_t>(len));
}

std::string_view blankTrimmedRight(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

std::string_view blankTrimmed(std::string_view s) {
  s = blankTrimmedRight(s);
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  return s;
}

int digits(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

DateTime logDate(std::string_view ymd) {
  DateTime d;
  if (ymd.size() != 8 || ymd.find_first_not_of("0123456789") != std::string_view::npos) return d;
  const int y = digits(ymd.substr(0, 4)), m = digits(ymd.substr(4, 2)), day = digits(ymd.substr(6, 2));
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
  const auto file = fnStatPath(ctx, StatLogFileName);
  std::string why;
  const std::optional<std::string> bytes = readFile(file, StatisticsFileKind, &why);
  if (!bytes) {
    if (!why.empty()) throw StoreOpenError(file, why);  // there, but not to be read
    return rows;
  }
  const std::string wantGame = trimRight(game), wantPlayer = trim(player);
  const std::string wonText = fnLoadText(ctx, 2009), lostText = fnLoadText(ctx, 2010);
  // Lines from the last to the first, each read in place.
  const std::string_view text(*bytes);
  std::size_t end = text.size();
  while (end > 0) {
    std::size_t begin = end;
    while (begin > 0 && text[begin - 1] != '\n' && text[begin - 1] != '\r') --begin;
    const std::string_view line = text.substr(begin, end - begin);
    end = begin;
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    if (!fnIsWholeLogRow(line)) continue;
    const std::string_view lineGame = blankTrimmedRight(field(line, 31, 50));
    const std::string linePlayer = fnLogLinePlayer(line);
    if (!wantGame.empty() && lineGame != wantGame) continue;
    if (!wantPlayer.empty() && linePlayer != wantPlayer) continue;
    TLogLine l;
    l.game = lineGame;
    l.player = linePlayer;
    l.date = logDate(field(line, 1, 8));
    l.start = blankTrimmed(field(line, 10, 5));
    if (const auto secs = fnParseField(field(line, 19, 6))) l.time = fnGameTimeText(*secs);
    l.result = field(line, 113, 4) == "Won " ? wonText : lostText;
    l.score = blankTrimmed(field(line, 121, 6));
    l.dealNumber = blankTrimmed(field(line, 128, 15));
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
  if (!fnClearStatistics(ctx, gameId, trim(player), allGames, allPlayers)) return false;
  const int current = static_cast<int>(fnParseField(fnGetStateField(ctx, CurrentGameId)).value_or(-1));
  if (allGames || allPlayers || gameId == current) fnResetSessionCounters(ctx);
  ctx.svc.ui->info("Statistics cleared.");
  return true;
}

}  // namespace pz
