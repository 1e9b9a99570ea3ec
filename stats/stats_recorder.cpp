#include "stats/stats_recorder.h"

#include <exception>
#include <optional>

#include "stats/hi_scores.h"
#include "stats/maintenance.h"
#include "stats/player_stats.h"

namespace pz {

namespace {

// A failure of the files must not break the end of the game: it is told
// and the game ends normally.
template <class F>
void guarded(GameContext& ctx, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ctx.svc.ui->warning(e.what());
  }
}

}  // namespace

bool StatsRecorder::mayRecord(GameContext& ctx) {
  bool ready = false;
  guarded(ctx, [&] {
    const std::optional<TPendingRename> earlier = fnFinishPendingRename(ctx);
    ready = !earlier || earlier->outcome.ok();
    if (!earlier) return;
    if (!ready) {
      ctx.svc.ui->warning(earlier->outcome.message + "\rThis game is not recorded.");
      return;
    }
    // The player may have taken the new name.
    engineServices(ctx).flow->updateCaption(ctx);
  });
  return ready;
}

void StatsRecorder::updatePlayerStats(GameContext& ctx, bool won) {
  guarded(ctx, [&] { fnUpdatePlayerStats(ctx, won); });
}

void StatsRecorder::enterHiScore(GameContext& ctx, int gameId, const std::string& player,
                                 const std::string& scoringMode, int score, int64_t gameSeconds,
                                 const DateTime& end) {
  guarded(ctx, [&] {
    fnEnterHiScore(ctx, gameId, player, scoringMode, score, gameSeconds, end,
                   [&](int rank, const std::string& caption) {
                     if (showHiScores) showHiScores(ctx, rank, caption);
                   });
  });
}

void StatsRecorder::showGameWon(GameContext& ctx) {
  if (gameWon) gameWon(ctx);
}

}  // namespace pz
