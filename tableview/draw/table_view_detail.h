// Short readers shared by the files that draw the table.
#pragma once

#include <string>

#include "engine/rules.h"
#include "foundation/context.h"
#include "foundation/state_record.h"

namespace pz::table_view_detail {

inline std::string field(const GameContext& ctx, StateField f) { return fnGetStateField(ctx, f); }

inline int rule(const GameContext& ctx, int word) { return ctx.GameRules[word]; }

// Calls draw(pile, k) for card k (0..longest) of each of the `piles` tableau
// piles in the order the whole table is drawn: pile by pile when the game
// deals by pile, else row by row, so that repairs overlap as a redraw does.
template <class Draw>
void forEachTableauCardInDrawOrder(const GameContext& ctx, int piles, int longest, Draw draw) {
  if (rule(ctx, DealByPile) != 0) {
    for (int p = 0; p < piles; ++p)
      for (int k = 0; k <= longest; ++k) draw(p, k);
  } else {
    for (int k = 0; k <= longest; ++k)
      for (int p = 0; p < piles; ++p) draw(p, k);
  }
}

}  // namespace pz::table_view_detail
