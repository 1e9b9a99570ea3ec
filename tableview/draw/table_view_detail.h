// Short readers shared by the files that draw the table.
#pragma once

#include <string>

#include "foundation/context.h"
#include "foundation/state_record.h"

namespace pz::table_view_detail {

inline std::string field(const GameContext& ctx, StateField f) { return fnGetStateField(ctx, f); }

inline int rule(const GameContext& ctx, int word) { return ctx.GameRules[word]; }

}  // namespace pz::table_view_detail
