// What the special arrangements share: the small placing helpers and the
// arrangements themselves, one function per tableau style.
#pragma once

#include "table/layout_pass.h"
#include "table/pile_sentinels.h"

namespace pz::layouts {

// Real factors truncate toward zero.
inline int truncD(double v) { return static_cast<int>(v); }

// First Y of r rows of total height `used` centred between top and bottom.
inline int centredY(const TableLayout& L, int used) { return L.top + (L.B - L.top - used) / 2; }
// First X of a block `used` pixels wide centred in the usable width.
inline int centredX(const TableLayout& L, int used) { return (L.W - used) / 2; }

inline void offTable(TableLayout& L, bool waste, int foundations) {
  if (waste) L.stockX(1, OffTable);
  for (int k = 0; k < foundations; ++k) L.foundationX(k, OffTable);
}

// Grids with the stock on the left and the discard on the right: the margin
// between them and the grid narrows from 70 to 35 to 15 pixels, and at 15 the
// grid moves right so that the stock starts at the left margin.
inline int sideMargin(const TableLayout& L, int& x0, int gap) {
  if (x0 - L.CW - 70 - gap >= 0) return 70;
  if (x0 - L.CW - 35 - gap >= 0) return 35;
  x0 = L.CW + 15 + L.LeftMargin;
  return 15;
}

// A grid of `cols` columns; pile k of `count` on row k / cols.
inline void grid(TableLayout& L, int first, int count, int cols, int x0, int y0, int dx, int dy) {
  for (int k = 0; k < count; ++k) L.tableau(first + k, x0 + (k % cols) * dx, y0 + (k / cols) * dy);
}

// Stock left of a side-margin grid, discard right of its right edge, both on
// y; the waste is off the table.
inline void stockAndDiscard(TableLayout& L, int x0, int m, int rightEdge, int y) {
  L.stock(0, x0 - L.CW - m, y);
  L.stock(2, rightEdge + m, y);
  offTable(L, true, 0);
}

void l051(TableLayout& L);
void l052(TableLayout& L);
void l053(TableLayout& L);
void l054(TableLayout& L);
void l055(TableLayout& L);
void l056(TableLayout& L);
void l057(TableLayout& L);
void l058(TableLayout& L);
void l059(TableLayout& L);
void l060(TableLayout& L);
void l061(TableLayout& L);
void l062(TableLayout& L);
void l063(TableLayout& L);
void l064(TableLayout& L);
void l065(TableLayout& L);
void l066(TableLayout& L);
void l067(TableLayout& L);
void l068(TableLayout& L);
void l069(TableLayout& L);
void l070(TableLayout& L);
void l071(TableLayout& L);
void l072(TableLayout& L);
void l073(TableLayout& L);
void l074(TableLayout& L);
void l075(TableLayout& L);
void l076(TableLayout& L);
void l077(TableLayout& L);
void l078(TableLayout& L);
void l079(TableLayout& L);
void l080(TableLayout& L);
void l081(TableLayout& L);
void l082(TableLayout& L);
void l083(TableLayout& L);
void l084(TableLayout& L);
void l085(TableLayout& L);
void l086(TableLayout& L);
void l087(TableLayout& L);
void l088(TableLayout& L);
void l089(TableLayout& L);
void l090(TableLayout& L);
void l091(TableLayout& L);
void l092(TableLayout& L);
void l093(TableLayout& L);
void l094(TableLayout& L);
void l095(TableLayout& L);
void l096(TableLayout& L);
void l097(TableLayout& L);
void l098(TableLayout& L);
void l099(TableLayout& L);
void l100(TableLayout& L);
void l101(TableLayout& L);
void l103(TableLayout& L);
void l104(TableLayout& L);
void l105(TableLayout& L);
void l106(TableLayout& L);
void l107(TableLayout& L);
void l108(TableLayout& L);
void l109(TableLayout& L);
void l110(TableLayout& L);

}  // namespace pz::layouts
