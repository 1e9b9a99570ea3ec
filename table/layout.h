// Table layout: places every pile of the current game on the table. Each pile
// group is described by a layout code: its first character picks a row line,
// the three digits after it a placement style. Styles "001"-"021" are shared
// rules; tableau styles "051"-"110" are arrangements of one game or a small
// family that place every group themselves (special_layouts.h).
//
// Positions are written in table coordinates (before scrolling) into the
// pile coordinate arrays of the context.
#pragma once

#include "foundation/context.h"
#include "table/layout_pass.h"

namespace pz {

// Places every pile; expects every pile at its sentinel. Also sets FanRoomV
// and FanRoomH, the stock-group drawing copies (StockDrawX, StockDrawY,
// StockBaseY) and ScrollY (the scroll bar's position). Counts are held to
// the sizes of the pile lists; a group whose row character is not 1-6, or
// whose style no rule names, stays off the table.
void fnComputeTableLayout(GameContext& ctx, const LayoutInput& in);

}  // namespace pz
