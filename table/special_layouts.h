// Game-specific table arrangements: pyramids, clocks, crosses, grids and
// columns, named by tableau styles "051" to "110" ("102" is not one). Each
// places the tableau and, as it needs, the stock group, the foundations and
// the reserves; the shared styles of the other groups are then not applied.
// Entries a rule does not write keep their sentinels; X = -10000 puts a pile
// off the table.
#pragma once

#include <string_view>

#include "table/layout_pass.h"

namespace pz {

using SpecialLayout = void (*)(TableLayout&);

// The arrangement of a tableau style, or null when the style has none.
SpecialLayout fnFindSpecialLayout(std::string_view style);

}  // namespace pz
