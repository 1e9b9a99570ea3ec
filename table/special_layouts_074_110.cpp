// The arrangements of tableau styles 074 to 110 (but 097).
#include <algorithm>

#include "foundation/rules_words.h"
#include "foundation/text.h"
#include "table/special_layouts_detail.h"

namespace pz::layouts {

void l074(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  // The centred block is 6*CW + 70 wide, and the stock never starts left of x = 20 however narrow
  // the table.
  const int sx = std::max(centredX(L, 6 * CW + 70), 20), sy = L.top + 25;
  L.stock(0, sx, sy);
  // The four tableaus begin CW + 30 right of the stock, CW + 10 apart, and sit CH + 15 below the
  // stock's row.
  for (int k = 0; k < 4; ++k) L.tableau(k, sx + CW + 30 + k * (CW + 10), sy + CH + 15);
  L.foundation(0, L.tx(1) + (CW + 10) / 2, sy);
}

void l075(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int x = std::max(centredX(L, 8 * CW + 85), 5);
  // The height 3*CH + 70 is exactly what is placed: two foundation rows CH + 10 apart, then CH +
  // 60 down to the stock row, whose card ends the block.
  const int y = std::max(centredY(L, 3 * CH + 70), L.top + 5);
  for (int k = 0; k < 8; ++k) {
    // Foundations k and k + 8 share a column, so the sixteen fill two rows of eight.
    L.foundation(k, x + k * (CW + 10), y);
    L.foundation(k + 8, x + k * (CW + 10), y + CH + 10);
  }
  const int sy = y + CH + 10 + CH + 60;
  L.stock(0, L.fx(3) - 15, sy);
  L.stock(1, L.fx(4) + 15, sy);
}

void l076(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int y0 = L.top + 5, y1 = y0 + CH + 3;
  for (int k = 0; k < 8; ++k) {
    // The foundation rows start at a fixed x of CW + 50 with a tight step of CW + 3, leaving the
    // left strip for the stock at x = 20.
    L.foundation(k, CW + 50 + k * (CW + 3), y0);
    L.foundation(k + 8, CW + 50 + k * (CW + 3), y1);
  }
  const int tx = std::max(centredX(L, 9 * CW + 85), 5);
  for (int k = 0; k < 9; ++k) L.tableau(k, tx + k * (CW + 10), y1 + CH + 5);
  L.stock(0, 20, y1);
}

void l077(TableLayout& L) {
  const int CW = L.CW, g = L.highScreen() ? 10 : 3;
  const int x0 = std::max(centredX(L, 8 * CW + 8 * g + 5), 16);
  for (int k = 0; k < 8; ++k) L.tableau(k, x0 + k * (CW + g), L.c4(1));
  for (int k = 0; k < 4; ++k) L.tableau(8 + k, L.tx(2 + k), L.c4(3));
  L.stock(2, L.tx(0), L.c4(4));
}

void l078(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  // With CW = 71 the column step is truncD(156.2) = 156, so column k starts at 10 + 156k.
  const int s = truncD(2.2 * CW), g = L.highScreen() ? 3 : 1;
  auto colX = [&](int k) { return 10 + k * s; };
  const int y1 = std::max(centredY(L, 5 * CH + 4 * g), L.top + 2);
  if (L.in.numStockPiles > 0) L.stock(0, 10, L.top + 2);
  // Foundations take columns 1 to 4 of the first row; column 0 of that row is the stock's only
  // when the game has one.
  for (int k = 0; k < 4; ++k) L.foundation(k, colX(k + 1), y1);
  // Three rows of five, then up to three more piles as the game has them.
  const int n = std::max(15, std::min<int>(L.in.numTableaus, 18));
  // n is clamped to 15..18: 12 tableaus still give 15 placed piles, and 20 give 18. Pile k goes to
  // column k % 5 and row k / 5 + 1, so pile 16 lands in column 1, four rows down.
  for (int k = 0; k < n; ++k) L.tableau(k, colX(k % 5), y1 + (k / 5 + 1) * (CH + g));
}

void l079(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, step = CW + 20;
  // x0 stays mutable because sideMargin may move it: with CW = 70 and a gap of 10, x0 = 120 fails
  // the 70-pixel test (120 - 150 < 0) but passes the 35-pixel one, so the margin is 35.
  int x0 = centredX(L, 3 * step);
  const int m = sideMargin(L, x0, 10);
  const int y0 = std::max(centredY(L, 3 * CH + 60), L.row(1));
  grid(L, 0, 9, 3, x0, y0, step, CH + 20);
  // The discard's edge, x0 + 2*step + CW, is the right side of the third column's card.
  stockAndDiscard(L, x0, m, x0 + 2 * step + CW, L.ty(6));
}

void l080(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int sx = std::max(centredX(L, 5 * CW + 70), 25), sy = L.top + 35;
  L.stock(0, sx, sy);
  L.stock(1, sx, sy + CH + 30);
  for (int k = 0; k < 4; ++k) {
    L.foundation(k + 4, sx + CW + 40 + k * (CW + 10), sy);
    // Foundations 4 to 7 take the top row beside stock 0, and 0 to 3 the lower row beside stock 1.
    L.foundation(k, sx + CW + 40 + k * (CW + 10), sy + CH + 30);
  }
}

// Four rows of five with the stock (or waste) at the left and two foundation
// columns at the right.
void twentyGrid(TableLayout& L, int pileX, int tableauX, int step, int y0, int dy, int pileY,
                int foundationX, int foundationStep, bool waste) {
  // Twenty piles in five columns give four rows.
  grid(L, 0, 20, 5, tableauX, y0, step, dy);
  // A true waste flag sends the left pile to slot 1 instead of slot 0.
  const int side = waste ? 1 : 0;
  L.stock(side, pileX, pileY);
  for (int k = 0; k < 4; ++k) {
    L.foundation(k, foundationX, L.ty(5 * k));
    L.foundation(k + 4, foundationX + foundationStep, L.ty(5 * k));
  }
}

void l081(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int x = std::max(centredX(L, 8 * CW + 25 + 80), 25);
  const int y0 = std::max(centredY(L, 4 * CH + 30), L.top + 2);
  const int tx = x + CW + 40, step = CW + 5;
  // fx sits 45 pixels right of the fifth column's card: tx + 4*step is that column's left edge.
  const int fx = tx + 4 * step + CW + 45;
  // The left pile stands a row and a half below y0, and it is the waste slot unless the HasStock
  // rule equals 1.
  twentyGrid(L, x, tx, step, y0, CH + 10, y0 + (CH + 10) + (CH + 10) / 2, fx, CW + 5,
             L.rule(HasStock) != 1);
}

void l092(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highArea();
  const int g = high ? 12 : 8, b = high ? 25 : 15;
  const int sx = std::max(centredX(L, 8 * CW + 13 * g), 20);
  const int y0 = std::max(centredY(L, 4 * CH + 3 * b), L.top + 10);
  // Tableaus start CW + 4g right of the stock; with g = 12 that gutter is 48 pixels.
  const int tx = sx + CW + 4 * g, step = CW + g;
  twentyGrid(L, sx, tx, step, y0, CH + b, y0 + CH + b - 15, tx + 4 * step + CW + 4 * g, CW + g,
             false);
  // twentyGrid already used slot 0, so slot 1 goes under it, a row step plus 15 lower.
  L.stock(1, sx, L.sy(0) + CH + b + 15);
}

void l082(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int nt = L.in.numTableaus, f = L.in.numFoundations, ns = L.in.numStockPiles;
  // n is the last top-row index: 13 tableaus give a seven-pile top row and any other count a
  // six-pile one, with six more piles below.
  const int n = nt == 13 ? 6 : 5;
  int b = 15, a = 60, e = 2;
  // b is the top-row gap, a the gap before the foundations and e extra card widths in the width
  // sum; eight foundations with a stock tighten them, to a = 12 when there are 13 tableaus.
  if (f == 8 && ns > 0) {
    e = 3, b = 7, a = 30;
    if (nt == 13) a = b + 5;
  } else if (f != 8 && ns <= 0) {
    e = 1;
  }
  const int y = L.row(1);
  // For n = 5, e = 2, b = 15, a = 60 the row needs 8*CW + 165 pixels; x is half of what remains of
  // L.W, at least 10.
  int x = std::max((L.W - (n + 1 + e) * CW - 6 * b - a - (e - 1) * b) / 2, 10);
  if (ns > 0) {
    // If the stock would start under 15, both it and the row shift right by the shortfall: sx = 9
    // moves everything 6 pixels.
    int sx = x - b / 2;
    if (sx < 15) {
      x += 15 - sx;
      sx = 15;
    }
    L.stock(0, sx, y);
    if (ns == 2) L.stock(1, sx, y + CH + 15 + 2 * e);
    // Advancing x by CW + a / 2 starts the tableau row after the stock column.
    x += CW + a / 2;
  }
  for (int k = 0; k <= n; ++k) L.tableau(k, x + k * (CW + b), y);
  int f0x = L.tx(n) + CW + a;
  // With one stock the foundation column moves left by a / 2 - b / 2, 30 - 7 = 23 pixels when a =
  // 60 and b = 15.
  if (ns == 1) f0x += -(a / 2) + b / 2;
  // d splits the height left below y, after four cards and a band of L.row(1) - L.top, into three
  // gaps; a leftover of 90 gives d = 30.
  const int d = (L.B - y - CH - 3 * CH - (L.row(1) - L.top)) / 3;
  for (int k = 0; k < 4; ++k) {
    L.foundation(k, f0x, y + k * (CH + d));
    if (f == 8) L.foundation(k + 4, f0x + CW + b, y + k * (CH + d));
  }
  // The six extra tableaus take indices n + 1 to n + 6.
  for (int k = 0; k < 6; ++k) L.tableau(n + 1 + k, L.tx(k), L.fy(2) + CH / 2);
}

void l083(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int ly = L.top + 25, fy = ly + CH + 10, ty = fy + CH + 10;
  const int tx = std::max(centredX(L, 9 * CW + 80), 10);
  for (int k = 0; k < 9; ++k) L.tableau(k, tx + k * (CW + 10), ty);
  // Foundations start half a step right of the first tableau, so each sits over a gap between two
  // of the nine tableaus.
  for (int k = 0; k < 8; ++k) L.foundation(k, tx + (CW + 10) / 2 + k * (CW + 10), fy);
  L.stock(0, L.fx(1), ly);
  L.stock(1, L.fx(1) + CW + 30, ly);
  L.reserve(0, L.fx(4), ly);
}

void l084(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highArea();
  // a is the tableau gap and b the foundation gap: 20 and 10 in a large area, 8 and 4 otherwise.
  const int a = high ? 20 : 8, b = high ? 10 : 4;
  const int sx = std::max(centredX(L, 6 * CW + 5 * a) - 15, 10);
  // This centring uses L.in.height instead of centredY, then lifts by 15, but never above L.top +
  // 3.
  const int sy = std::max((L.in.height - 4 * CH - 3 * a) / 2 - 15, L.top + 3);
  L.stock(0, sx, sy);
  const int x0 = sx + CW + a + 15, y0 = sy + 15;
  for (int k = 0; k < 4; ++k) L.tableau(k, x0 + k * (CW + a), y0);
  // Pile 4 lands one step (CW + a) right of pile 3 and CH + a lower; pile 10 below sits one step
  // left of pile 0.
  L.tableau(4, x0 + 4 * CW + 4 * a, y0 + CH + a);
  L.tableau(5, L.tx(4), L.ty(4) + CH + a);
  for (int k = 0; k < 4; ++k) L.tableau(6 + k, L.tx(k), L.ty(5) + CH + a);
  L.tableau(10, x0 - a - CW, L.ty(5));
  L.tableau(11, L.tx(10), L.ty(4));
  // The extra 3*(a - b)/2 is 15 pixels in a large area and 6 otherwise; the two foundation rows
  // are nudged by (a - b) / 2, down for the first and up for the second.
  const int fx = L.tx(11) + CW + a + 3 * (a - b) / 2;
  for (int k = 0; k < 4; ++k) {
    L.foundation(k, fx + k * (CW + b), L.ty(11) + (a - b) / 2);
    L.foundation(k + 4, fx + k * (CW + b), L.ty(10) - (a - b) / 2);
  }
}

void l085(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, g = L.highArea() ? 15 : 7;
  const int fy = std::max(L.top + (L.B - L.top - (4 * CH + 3 * g) - 30) / 2, L.top + 3);
  // The spacing s shares the width left after four cards but never drops below 1.5 card widths,
  // 105 when CW = 70.
  const int s = std::max((L.W - 4 * CW - 25) / 4 - 10, truncD(1.5 * CW));
  for (int k = 0; k < 4; ++k) {
    const int x = 25 + k * (CW + s);
    L.foundation(k, x, fy);
    // Under each foundation come two tableaus; the first is 15 pixels lower than the row gap g
    // alone.
    L.tableau(k, x, fy + CH + g + 15);
    L.tableau(k + 4, x, fy + CH + g + 15 + CH + g);
  }
  const int sy = L.ty(4) + CH + g + 15;
  L.stock(0, 25, sy);
  for (int k = 0; k < 3; ++k) L.reserve(k, L.fx(k + 1), sy);
}

void l086(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, g = L.highArea() ? 10 : 8;
  const int sx = std::max(centredX(L, 9 * CW + 9 * g + 15) - 10, 25), sy = L.top + 20;
  L.stock(0, sx, sy);
  for (int k = 0; k < 8; ++k) L.foundation(k, sx + CW + 2 * g + k * (CW + g), sy);
  // tx centres the 8*CW + 7g tableau row in the span from sx to L.fx(7) + CW by halving the
  // surplus.
  const int tx = sx + (L.fx(7) + CW - sx - 8 * CW - 7 * g) / 2;
  for (int k = 0; k < 8; ++k) L.tableau(k, tx + k * (CW + g), sy + CH + 10);
  const int r = L.in.numReserves;
  for (int k = 0; k < r; ++k) L.reserve(k, L.tx(k + 1), L.row(5));
}

void l087(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int fx = std::max(centredX(L, 8 * CW + 70), 10), fy = L.row(1);
  for (int k = 0; k < 8; ++k) L.foundation(k, fx + k * (CW + 10), fy);
  const int ty = fy + CH + 25;
  for (int k = 0; k < 5; ++k) L.tableau(k, L.fx(k + 3), ty);
  L.reserve(0, L.fx(2) - 20, ty);
  L.stock(0, L.fx(0) + (CW + 10) / 2, ty);
  L.stock(1, L.sx(0), ty + CH + 25);
}

void l088(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int x0 = std::max(centredX(L, 10 * CW + 40), 10);
  const int y0 = std::max(centredY(L, 4 * CH + 60), L.top + 10);
  // Columns are 2*CW + 10 apart, leaving CW + 10 between neighbouring cards.
  grid(L, 0, 20, 5, x0, y0, 2 * CW + 10, CH + 20);
  // The discard lies below the fourth row, under its last pile.
  L.stock(2, L.tx(4), L.ty(15) + CH + 15);
}

void l089(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highArea();
  const int a = high ? 65 : 48, b = high ? 20 : 10;
  const int sx = std::max(centredX(L, 6 * CW + 5 * a), 20);
  const int y0 = std::max(centredY(L, 4 * CH + 3 * b), L.top + 10);
  grid(L, 0, 16, 4, sx + CW + a / 2, y0, CW + a, CH + b);
  L.stock(0, sx, y0 + CH + b - 15);
  L.stock(1, sx, L.sy(0) + CH + b + 15);
  // The column starts 5a/3 beyond L.tx(3) + CW: 108 pixels when a = 65, 80 when a = 48.
  for (int k = 0; k < 4; ++k) L.foundation(k, L.tx(3) + CW + 5 * a / 3, L.ty(4 * k));
}

void l090(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highScreen();
  const int x = high ? 10 : 5, y0 = L.top + (high ? 20 : 10), dy = CH + (high ? 15 : 5);
  const int fx = high ? 312 : 240;
  for (int k = 0; k < 4; ++k) {
    const int y = y0 + k * dy;
    L.tableau(k, x, y);
    L.foundation(k, fx, y);
    L.foundation(k + 4, fx + CW + 10, y);
    // Each row reads left to right: tableau k, foundations k and k + 4, then tableau k + 4 after a
    // 30-pixel gap.
    L.tableau(k + 4, fx + CW + 10 + CW + 30, y);
  }
}

void l091(TableLayout& L) {
  const int CW = L.CW, g = L.highScreen() ? 20 : 5;
  const int x0 = std::max(centredX(L, 7 * CW + 9 * g), 20);
  // Pile k goes to column k % 3 on L.row(k / 3 + 1); pile 7 is column 1 on row 3.
  for (int k = 0; k < 9; ++k) L.tableau(k, x0 + (k % 3) * (CW + g), L.row(k / 3 + 1));
  const int fx = L.tx(2) + CW + 3 * g;
  for (int k = 0; k < 16; ++k) L.foundation(k, fx + (k % 4) * (CW + g), L.row(k / 4 + 1));
  L.stock(0, x0, L.row(4) + 15);
  L.stock(1, x0 + CW + 20, L.row(4) + 15);
}

void l093(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, g = L.highArea() ? 10 : 6, step = CW + g;
  int x0 = centredX(L, 5 * step);
  const int m = sideMargin(L, x0, g);
  const int y0 = std::max(centredY(L, 3 * (CH + g)), L.row(1));
  grid(L, 0, 10, 5, x0, y0, step, CH + g);
  // Three more piles fill columns 1 to 3 of the third row, leaving its first and last columns
  // empty.
  for (int k = 0; k < 3; ++k) L.tableau(10 + k, x0 + (k + 1) * step, y0 + 2 * (CH + g));
  stockAndDiscard(L, x0, m, L.tx(4) + CW, L.ty(5));
  // stockAndDiscard already took waste slot 1 off the table; this does the same for four
  // foundations.
  offTable(L, false, 4);
}

// "094": 3 columns; "095": 4 columns; 3 rows each.
void pairingGrid(TableLayout& L, int cols) {
  const int CW = L.CW, CH = L.CH, step = CW + 10;
  // Three columns place nine piles and four place twelve, always in three rows.
  int x0 = centredX(L, cols * step);
  const int m = sideMargin(L, x0, 10);
  const int y0 = std::max(centredY(L, 3 * CH + 30), L.row(1));
  grid(L, 0, 3 * cols, cols, x0, y0, step, CH + 10);
  // The discard stands right of the grid's last column.
  stockAndDiscard(L, x0, m, L.tx(cols - 1) + CW, L.ty(cols));
  offTable(L, false, 4);
}
void l094(TableLayout& L) { pairingGrid(L, 3); }
void l095(TableLayout& L) { pairingGrid(L, 4); }

void l096(TableLayout& L) {
  L.stock(0, 25, L.row(1));
  L.tableau(0, 25, L.row(2));
  // Slot 2 appears only when numSecondWaste is exactly 1.
  if (L.in.numSecondWaste == 1) L.stock(2, 25 + L.CW + 25, L.row(1));
}

void l098(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, a = 30, b = 40, c = 10;
  const int x0 = std::max(centredX(L, 6 * CW + 50), 10);
  // The height covers the stock row, a 40-pixel gap, two tableau rows 30 apart, and 60 spare
  // pixels.
  const int sy = std::max(centredY(L, 3 * CH + 130), L.top + 15);
  L.stock(0, x0, sy);
  L.stock(2, x0 + CW + 25, sy);
  for (int k = 0; k < 6; ++k) {
    L.tableau(k, x0 + k * (CW + c), sy + CH + b);
    L.tableau(k + 6, x0 + k * (CW + c), sy + CH + b + CH + a);
  }
}

void l099(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int x0 = std::max(centredX(L, 8 * CW + 70), 10);
  const int wy = std::max(L.top + (L.B - L.top - 3 * CH - 125) / 2, L.top + 5);
  for (int k = 0; k < 6; ++k) {
    // The upper six start one step right of x0, so they stand over columns 1 to 6 of the
    // eight-pile bottom row.
    L.tableau(k, x0 + CW + 10 + k * (CW + 10), wy);
    L.tableau(k + 6, L.tx(k), wy + CH + 50);
  }
  L.stock(2, L.tx(5) + CW + CW / 2, wy);
  for (int k = 0; k < 8; ++k) L.tableau(12 + k, x0 + k * (CW + 10), L.ty(6) + CH + 75);
}

void l100(TableLayout& L) {
  const int CW = L.CW, g = L.highScreen() ? 6 : 3;
  const int wy = L.row(1) + 15;
  L.stock(2, 25, wy);
  // The lower bound keeps the seven-pile row 30 pixels clear of slot 2's card at x = 25.
  const int x0 = std::max(centredX(L, 7 * CW + 6 * g), 25 + CW + 30);
  for (int k = 0; k < 7; ++k) L.tableau(k, x0 + k * (CW + g), wy);
  for (int k = 0; k < 5; ++k) {
    L.tableau(7 + k, L.tx(k + 1), L.row(3) + 15);
    L.tableau(12 + k, L.tx(k + 1), L.row(4) + 15);
  }
}

void l101(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int x = std::max(centredX(L, 2 * CW + 50), 25);
  const int fy = std::max(centredY(L, 2 * CH + 110), L.top + 25);
  L.stock(0, x, fy + CH + 30);
  // (CW + 50) / 2 is half the distance between the stocks' left edges, so the foundation stands
  // midway above them.
  L.foundation(0, x + (CW + 50) / 2, fy);
  L.stock(1, x + CW + 50, fy + CH + 30);
}

void l103(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int x = std::max(centredX(L, 8 * CW + 35), 25);
  const int y = std::max(L.top + (L.B - L.top - (2 * CH + 45) - 60) / 2, L.top + 2);
  for (int k = 0; k < 8; ++k) L.foundation(k, x + k * (CW + 5), y);
  L.stock(0, L.fx(3) - 15, y + CH + 45);
  L.stock(1, L.fx(4) + 15, y + CH + 45);
}

void l104(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  // With CH = 96 a high screen gives truncD(38.4) = 38, otherwise 96 / 3 = 32.
  const int g = L.highScreen() ? truncD(CH / 2.5) : CH / 3;
  const int y0 = std::max(L.top + (L.B - L.top - (3 * CH + 2 * g) - 20) / 2, L.top + 10);
  const int x0 = std::max(centredX(L, 3 * CW + 2 * g), 3 * g + 25 + CW);
  for (int k = 0; k < 3; ++k) L.tableau(k, x0 + k * (CW + g), y0);
  L.tableau(3, x0, y0 + CH + g);
  L.tableau(4, L.tx(2), y0 + CH + g);
  L.tableau(5, x0, y0 + 2 * (CH + g));
  L.tableau(6, L.tx(2), y0 + 2 * (CH + g));
  L.foundation(0, L.tx(1), L.ty(5) - (CH + g) / 2);
  // sx leaves equal space on both sides of the stock card between x = 0 and x0.
  const int sx = (x0 - CW) / 2;
  // The two stocks are centred as a pair on the middle tableau row, one 20 pixels above it and one
  // 20 below.
  L.stock(0, sx, y0 + CH - CH / 2 + g - 20);
  L.stock(1, sx, y0 + CH + CH / 2 + g + 20);
}

void l105(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int wx = std::max(centredX(L, 10 * CW + 55), 25);
  // Slot 1 shares the second foundation row's y, top + 10 + CH.
  L.stock(1, wx, L.top + 10 + CH);
  const int fy = L.top + 5;
  for (int k = 0; k < 8; ++k) {
    const int x = wx + CW + 20 + k * (CW + 5);
    L.foundation(k, x, fy);
    L.foundation(k + 8, x, fy + CH + 5);
    L.tableau(k, x, fy + 2 * (CH + 5));
  }
}

void l106(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, g = 5, c = 10;
  const int x0 = std::max(centredX(L, 9 * CW + 6 * g + 30), 25);
  // cx is the centre column, 15 pixels right of four tableaus and their gaps.
  const int cx = x0 + 4 * CW + 3 * g + 15;
  const int fy = std::max(centredY(L, 4 * CH + 55), L.top + 10);
  L.foundation(0, cx, fy);
  // Foundations form a diamond around column cx: top, left and right half a card lower, bottom CH
  // + c below the top.
  L.foundation(1, cx - (CW + c), fy + CH / 2);
  L.foundation(2, cx + CW + c, fy + CH / 2);
  L.foundation(3, cx, fy + CH + c);
  const int ty = L.fy(3) + CH + c;
  for (int k = 0; k < 4; ++k) {
    L.tableau(k, x0 + k * (CW + g), ty);
    L.tableau(k + 4, cx + CW + 15 + k * (CW + g), ty);
  }
  L.reserve(0, cx, ty);
  const int sy = ty + CH + c + 15;
  // The stocks are 30 pixels apart and, as a pair, centred on column cx.
  L.stock(0, cx - 15 - CW / 2, sy);
  L.stock(1, cx + 15 + CW / 2, sy);
}

void l107(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, a = 10, b = 10;
  const int fx = std::max(centredX(L, 8 * CW + 70), 10);
  const int fy = std::max(centredY(L, 4 * CH + 70), L.top + 10);
  for (int k = 0; k < 8; ++k) L.foundation(k, fx + k * (CW + a), fy);
  const int tx = L.fx(2) + (CW + a) / 2;
  // Pile k takes column k % 3 and row k / 3, starting CH + 3b below the foundations; pile 5 is
  // column 2, row 1.
  for (int k = 0; k < 9; ++k)
    L.tableau(k, tx + (k % 3) * (CW + a), fy + CH + 3 * b + (k / 3) * (CH + b));
  const int sx = L.fx(0) + (L.tx(0) - L.fx(0) - CW) / 2;
  L.stock(0, sx, L.ty(3) - CH / 2 - 20);
  L.stock(1, sx, L.ty(3) + CH / 2 + 20);
}

void l108(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, a = 10, b = 10, c = 7;
  const int y0 = std::max(L.top + (L.B - L.top - (4 * CH + 7 * a + 15) - 20) / 2, L.top + 15);
  L.stock(0, CW / 2, y0);
  L.stock(1, CW / 2 + CW + 15, y0);
  const int fx = std::max(centredX(L, 4 * CW + 3 * b), L.sx(1) + CW + 2 * b);
  for (int k = 0; k < 4; ++k) L.foundation(k, fx + k * (CW + 10), y0 + a);
  // Starting two steps left of fx gives both foundation rows the same centre, fx + 2*CW + 1.5b.
  const int f4x = fx - 2 * b - 2 * CW;
  for (int k = 0; k < 8; ++k) L.foundation(4 + k, f4x + k * (CW + b), y0 + a + CH + a);
  // Tableau steps are 3 pixels narrower, so tx moves 7*3/2 = 10 right (integer division) to centre
  // them under the foundations.
  const int tx = f4x + 7 * (b - c) / 2, ty = L.fy(4) + CH + 4 * a;
  for (int k = 0; k < 8; ++k) {
    L.tableau(k, tx + k * (CW + c), ty);
    L.tableau(k + 8, tx + k * (CW + c), ty + CH + c);
  }
}

void l109(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, a = 25, c = 10, g = L.highScreen() ? 10 : 5;
  const int sx = std::max(centredX(L, 7 * CW + 2 * a + 3 * c + 85), 25);
  const int y0 = std::max(centredY(L, 4 * CH + 3 * g), L.top + 5);
  const int fx = sx + CW + 80;
  for (int k = 0; k < 4; ++k) {
    L.foundation(k, fx, y0 + k * (CH + g));
    // The gap is a, four tableau columns with three c gaps, then a again.
    L.foundation(k + 4, fx + 5 * CW + 2 * a + 3 * c, y0 + k * (CH + g));
  }
  for (int k = 0; k < 12; ++k) L.tableau(k, fx + CW + a + (k % 4) * (CW + c), L.fy(k / 4 + 1));
  L.reserve(0, L.tx(1) + (CW + c) / 2, L.fy(0));
  L.stock(0, sx, L.fy(1) - 20);
  L.stock(1, sx, L.fy(2) + 20);
}

void l110(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, g = 10, v = 10;
  const int y0 = std::max(centredY(L, 3 * CH + 3 * v), L.top + 2);
  const int sx = L.LeftMargin + 10;
  L.stock(0, sx, y0 + CH + v);
  int x0 = centredX(L, 4 * CW + 3 * g);
  // x0 is pushed right to leave 2g, 20 pixels, after the stock card.
  if (x0 < sx + CW + 2 * g) x0 = sx + CW + 2 * g;
  L.tableau(0, x0, y0);
  L.tableau(1, x0 + 3 * CW + 3 * g, y0);
  L.tableau(2, L.tx(1), y0 + 2 * CH + 3 * v);
  L.tableau(3, x0, y0 + 2 * CH + 3 * v);
  const int fx = x0 + CW + g, fy = y0 + CH / 2 + v;
  // Foundations run clockwise from top left: 0 and 1 across the top, 2 under 1, 3 under 0.
  L.foundation(0, fx, fy);
  L.foundation(1, fx + CW + g, fy);
  L.foundation(2, fx + CW + g, fy + CH + v);
  L.foundation(3, fx, fy + CH + v);
}

}  // namespace pz::layouts
