#include "stats/overall_view.h"

#include <algorithm>

#include "engine/session.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "stats/overall_score.h"
#include "stats/stats_files.h"

namespace pz {

std::vector<TOverallRow> fnOverallRows(GameContext& ctx) {
  const TOverallRanking r = fnReadOverallScore(ctx);
  std::vector<TOverallRow> rows;
  for (std::size_t i = 0; i < r.players.size(); ++i)
    rows.push_back({std::to_string(i + 1), r.players[i], std::to_string(r.scores[i]),
                    fnGameTimeText(r.times[i]), r.encoded[i]});
  while (rows.size() < 10) rows.push_back({});
  return rows;
}

std::vector<TOverallDetailRow> fnOverallDetails(GameContext& ctx, std::string_view player,
                                                bool& ok) {
  ok = true;
  std::vector<TOverallDetailRow> rows;
  std::vector<std::string> maxima;
  try {
    maxima = fnListGameValuePairs(ctx, 33, 264);
  } catch (const std::exception&) {
    // Without the rules table no maximum is known.
  }
  for (std::size_t i = 0; i < ctx.GameCatalogue.size(); ++i) {
    const std::string& entry = ctx.GameCatalogue[i];
    const int id = fnCatalogueEntryId(entry);
    if (id < 0 || id >= FirstCustomisedGameId) continue;
    const std::optional<TOverallValues> v = fnReadOverallValues(ctx, player, id);
    if (!v) {
      ok = false;
      fnCheckOverallScore(ctx);
      return {};
    }
    TOverallDetailRow row;
    row.gameId = id;
    row.game = fnCatalogueEntryName(entry);
    if (v->bestScore != 0) row.score = std::to_string(v->bestScore);
    if (v->bestTime != 0) row.time = fnGameTimeText(v->bestTime);
    if (i < maxima.size() && v->bestScore != 0) {
      const int64_t a = fnParseField(col(maxima[i], 1, 10)).value_or(0);
      const int64_t cards = fnParseField(col(maxima[i], 11, 10)).value_or(0);
      const int64_t maximum = a == -1 ? 4 * cards : a;
      if (maximum > 0 && v->bestScore >= maximum) row.maximum = "Yes";
    }
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return ilessThan(a.game, b.game);
  });
  return rows;
}

bool fnPlayGameFromStatistics(GameContext& ctx, int gameId) {
  return fnSelectGameForUser(ctx, gameId, fnGameNameFromId(ctx, gameId),
                             trim(fnGetStateField(ctx, CurrentPlayer)), true);
}

}  // namespace pz
