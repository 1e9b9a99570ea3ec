/*
 * Keeps the score of scoring mode "01" in the state field CurrentScore and in the score label.
 * fnAddScore changes the stored value step by step. fnRecomputeScore works it out again from the
 * cards already scored. Both go through showScore, which stores the value passed through
 * fnClampToWidth at width 6 but hands the unclamped score to the label.
 */
#include "engine/score.h"

#include <string>

#include "engine/engine_ports.h"
#include "engine/poker_grid.h"
#include "engine/rules.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"

namespace pz {

namespace {

// Blanks are trimmed, and a field that is not a number gives the fallback.
int stateInt(const GameContext& ctx, StateField f, int fallback) {
  return strToIntDef(trim(fnGetStateField(ctx, f)), fallback);
}

void showScore(GameContext& ctx, int score) {
  fnSetStateField(ctx, CurrentScore, std::to_string(fnClampToWidth(score, 6)));
  engineServices(ctx).uiState->showScore(score);
}

}  // namespace

void fnAddScore(GameContext& ctx, int cards, bool reset) {
  if (ctx.GameRules[FamilyCode] == 9) return;
  int score = stateInt(ctx, CurrentScore, 0);
  // Outside mode "01" the stored score is only shown again. For example, with 104 cards a reset
  // gives -104, and a move of 3 cards then adds 15.
  if (fnGetStateField(ctx, ScoringMode) == "01") {
    if (reset)
      score = -ctx.GameRules[NumCards];
    else
      score += 5 * cards;
  }
  showScore(ctx, score);
}

void fnRecomputeScore(GameContext& ctx) {
  const TGameRules& r = ctx.GameRules;
  if (r[FamilyCode] == 9) {
    fnPokerTotals(ctx, 0);
    return;
  }
  if (fnGetStateField(ctx, ScoringMode) == "01") {
    int cards = fnPileCount(ctx.StockPiles[2]);
    const int nf = numFoundations(r);
    // In games with a card selection, foundation line 0 holds the selected
    // cards, which have not been scored yet.
    for (int i = fnHasSelectionLine(ctx) ? 1 : 0; i < nf; ++i)
      cards += fnPileCount(ctx.FoundationPiles[static_cast<std::size_t>(i)]);
    // For example, ScoreBase 1, NumCards 52 and 10 scored cards give 5 - 52 + 50 = 3.
    showScore(ctx, 5 * r[ScoreBase] - r[NumCards] + 5 * cards);
  }
  if (r[FamilyCode] == 10) fnDrawFoundationNextRankLabels(ctx);
}

}  // namespace pz
