// The statistics port of the engine's game over, on the statistics files:
// the player's totals, then the hi-score table and the overall score.
#pragma once

#include <functional>
#include <string>

#include "engine/engine_ports.h"

namespace pz {

class StatsRecorder : public IStats {
 public:
  // A rename cut short is finished first (the records' gate): when it
  // cannot be, the game is not recorded, and the user is told so.
  bool mayRecord(GameContext& ctx) override;
  void updatePlayerStats(GameContext& ctx, bool won) override;
  void enterHiScore(GameContext& ctx, int gameId, const std::string& player,
                    const std::string& scoringMode, int score, int64_t gameSeconds,
                    const DateTime& end) override;
  void showGameWon(GameContext& ctx) override;

  // The hi-score window after a result that ranked (rank 0-based, the
  // congratulation caption); none: the row is entered without showing it.
  std::function<void(GameContext&, int rank, const std::string& caption)> showHiScores;
  // The game-won window; none: nothing is shown.
  std::function<void(GameContext&)> gameWon;
};

}  // namespace pz
