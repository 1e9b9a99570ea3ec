/*
 * Turns the stored move speed (0..99, 10 when unreadable) into 250 + 25 × step milliseconds.
 */
#include "engine/demo_player.h"

#include <algorithm>

#include "foundation/state_record.h"
#include "foundation/text.h"

namespace pz {

int fnDemoPlayInterval(const GameContext& ctx) {
  const int step = std::clamp(strToIntDef(trim(fnGetStateField(ctx, MoveSpeed)), 10), 0, 99);
  return 250 + 25 * step;
}

}  // namespace pz
