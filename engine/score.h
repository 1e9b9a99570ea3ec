// The score of scoring mode "01", 5 points a card: kept in the state field
// CurrentScore and shown in the score label.
#pragma once

#include "foundation/context.h"

namespace pz {

// reset: the score becomes minus NumCards; otherwise it grows by 5 per card
// (in mode "01" only). The score is shown and stored in CurrentScore.
// Nothing at all in the poker-grid family.
void fnAddScore(GameContext& ctx, int cards, bool reset);
// Mode "01": 5 x ScoreBase - NumCards + 5 x (cards on the second waste and
// on foundations 1..NumFoundations). The poker-grid family redraws its
// totals instead; family 10 redraws its foundation labels afterwards.
void fnRecomputeScore(GameContext& ctx);

}  // namespace pz
