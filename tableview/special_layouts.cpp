/*
 * Places the piles of a table (tableau, foundations, reserves, stock, waste and discard) in pixel
 * positions for a fixed set of arrangements, each keyed by a three-character style string.
 * fnFindSpecialLayout looks the style up in a static map and hands back the matching arrangement
 * function, or nullptr. Each function writes positions through the TableLayout's setters and then
 * builds later piles from positions it set earlier, so inside one function a pile must be placed
 * before anything is measured from it. Small helpers share the recurring patterns: centring a
 * block, the narrowing side margin, row-major grids and sending piles off the table.
 */
#include "tableview/special_layouts.h"

#include <algorithm>
#include <map>

#include "engine/rules.h"
#include "foundation/text.h"
#include "tableview/table_state.h"

namespace pz {

namespace {

// Real factors truncate toward zero.
int truncD(double v) { return static_cast<int>(v); }

// First Y of r rows of total height `used` centred between top and bottom.
int centredY(const TableLayout& L, int used) { return L.top + (L.B - L.top - used) / 2; }
// First X of a block `used` pixels wide centred in the usable width.
int centredX(const TableLayout& L, int used) { return (L.W - used) / 2; }

void offTable(TableLayout& L, bool waste, int foundations) {
  // Stock index 1 is the waste here. Passing 0 foundations leaves every foundation where it is.
  if (waste) L.stockX(1, OffTable);
  for (int k = 0; k < foundations; ++k) L.foundationX(k, OffTable);
}

// Grids with the stock on the left and the discard on the right: the margin
// between them and the grid narrows from 70 to 35 to 15 pixels, and at 15 the
// grid moves right so that the stock starts at the left margin.
int sideMargin(const TableLayout& L, int& x0, int gap) {
  // Worked example with CW 71 and gap 10. For x0 200, 200-71-70-10 = 49 ≥ 0, so the margin is 70.
  // For x0 150 that gives -1, but 150-71-35-10 = 34, so the margin is 35. For x0 100 both tests
  // fail and x0 is reset.
  if (x0 - L.CW - 70 - gap >= 0) return 70;
  if (x0 - L.CW - 35 - gap >= 0) return 35;
  // x0 is an in/out parameter and only this branch changes it. Callers must place the grid with x0
  // as it stands after the call.
  x0 = L.CW + 15 + L.LeftMargin;
  return 15;
}

// A grid of `cols` columns; pile k of `count` on row k / cols.
void grid(TableLayout& L, int first, int count, int cols, int x0, int y0, int dx, int dy) {
  // Piles are laid row-major. With 4 columns, pile first+6 goes to column 2, row 1.
  for (int k = 0; k < count; ++k) L.tableau(first + k, x0 + (k % cols) * dx, y0 + (k / cols) * dy);
}

// Stock left of a side-margin grid, discard right of its right edge, both on
// y; the waste is off the table.
void stockAndDiscard(TableLayout& L, int x0, int m, int rightEdge, int y) {
  // The stock's right edge lies m pixels left of the grid. The discard (index 2) starts m pixels
  // right of rightEdge.
  L.stock(0, x0 - L.CW - m, y);
  L.stock(2, rightEdge + m, y);
  offTable(L, true, 0);
}

// ---- The arrangements -------------------------------------------------------

void l051(TableLayout& L) {
  // Sixteen tableau piles form a 4 by 4 grid with a 10 pixel gap both ways.
  const int CW = L.CW, CH = L.CH, step = CW + 10;
  int x0 = centredX(L, 4 * step);
  const int m = sideMargin(L, x0, 10);
  // The height centred is four cards plus 30 pixels of gaps (three of 10), but the grid never
  // starts above row 1.
  const int y0 = std::max(centredY(L, 4 * CH + 30), L.row(1));
  grid(L, 0, 16, 4, x0, y0, step, CH + 10);
  // Pile 4 opens the second grid row. Adding half a row step puts the stock and discard level with
  // the gap between the second and third rows.
  stockAndDiscard(L, x0, m, x0 + 3 * step + CW, L.ty(4) + (CH + 10) / 2);
  offTable(L, false, 4);
}

void l052(TableLayout& L) {
  // g is both the horizontal and the vertical gap of the cross.
  const int CW = L.CW, CH = L.CH, g = L.highArea() ? 35 : 25;
  // x1 is pile 1's x: a block of four cards and three gaps is centred, then shifted right by
  // CW+15.
  int x1 = centredX(L, 4 * CW + 3 * g) + CW + 15;
  // The stock column at x1-CW-3g keeps at least 25 pixels from the left. With CW 71 and g 25, x1
  // is never below 71+75+25 = 171.
  if (x1 - CW - 3 * g - 25 < 0) x1 = CW + 3 * g + 25;
  const int y0 = std::max(L.top + (L.B - L.top - 3 * (CH + g)) / 2, L.row(1));
  const int y1 = y0 + g + CH, y2 = y1 + g + CH;
  // The piles form a cross: pile 0 on top, piles 1, 2 and 3 across the middle row, and pile 4
  // below pile 0, which stands over pile 2.
  L.tableau(1, x1, y1);
  L.tableau(0, x1 + CW + g, y0);
  L.tableau(2, x1 + CW + g, y1);
  L.tableau(3, L.tx(2) + CW + g, y1);
  L.tableau(4, L.tx(0), y2);
  // This arrangement uses only five tableau piles, so piles 5 to 7 go off the table.
  for (int k = 5; k <= 7; ++k) L.tableauX(k, OffTable);
  L.stock(0, x1 - CW - 3 * g, y0);
  L.stock(1, x1 - CW - 3 * g, y1);
  // The four foundations sit in the corners of the cross. Each is inset 7 pixels sideways and 7
  // vertically toward pile 2 in the centre.
  L.foundation(0, L.tx(1) + 7, y0 + 7);
  L.foundation(1, L.tx(3) - 7, y0 + 7);
  L.foundation(2, L.tx(1) + 7, y2 - 7);
  L.foundation(3, L.tx(3) - 7, y2 - 7);
}

void l053(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int n = L.in.numTableaus;
  const int rows = L.rule(NumTableauRows);
  // per is never below 1, and the division by rows is guarded against zero rows.
  const int per = std::max(1, n / std::max(1, rows));
  // This spreads per cards evenly across the width. Only the high-screen branch below keeps it,
  // and there only as a lower bound.
  int s = (L.W - CW * per - 2) / (per + 1);
  const bool high = L.highScreen();
  // r1 centres four rows with 45 pixels of total gap.
  const int r1 = centredY(L, 4 * CH + 45);
  // Row i (0-based) of the grid.
  auto rowY = [&](int i) {
    if (high) {
      // The gaps are 10, 10 and then 25 before row 3. Rows past the fourth continue in steps of
      // CH+10. With CH 96 and r1 100, the rows start at 100, 206, 312, 433 and 539.
      const int r[4] = {r1, r1 + CH + 10, r1 + 2 * (CH + 10), r1 + 2 * (CH + 10) + CH + 25};
      return i < 4 ? r[i] : r[3] + (i - 3) * (CH + 10);
    }
    return L.c3(i + 1);
  };
  int x0 = 15;
  if (high) {
    // On high screens the spread spacing is kept, but never less than 1.5 CW truncated (106 for CW
    // 71).
    s = std::max(s, truncD(1.5 * CW));
    x0 = L.LeftMargin + 10;
  } else {
    // Otherwise the spacing is a fixed 0.85 CW truncated (60 for CW 71).
    s = truncD(0.85 * CW);
  }
  int x = x0, row = 0;
  for (int k = 0; k < n; ++k) {
    if (k > 0) {
      // A new row starts every per piles only when rows is above 1. With one row, all n piles run
      // on to the right.
      if (rows > 1 && k % per == 0) {
        x = x0;
        ++row;
      } else {
        x += CW + s;
      }
    }
    L.tableau(k, x, rowY(row));
  }
  // On high screens the discard takes the grid's left x on the fourth row position. Otherwise it
  // sits one step right of the last pile; with n at 0, the expression reduces to x0.
  if (high)
    L.stock(2, x0, rowY(3));
  else
    L.stock(2, (n > 0 ? L.tx(n - 1) : x0 - CW - s) + CW + s, L.c3(3));
}

void l054(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, fixedH = L.ctx.TableState.FanStepFixedH();
  const int sx = L.highScreen() ? 40 : 15;
  L.stock(0, sx, L.row(1));
  L.stock(1, sx, L.row(2) + 10);
  // s is the horizontal step of the staircase: half a card plus half the fixed fan step.
  const int s = CW / 2 + fixedH / 2;
  int x0 = (L.W - CW) / 2;
  // The whole staircase moves right in steps of 3 until pile 5 keeps clear
  // of the stock by more than 3 pixels.
  const int need = sx + CW + 3 + 1 + 5 * s;
  // The shortfall is rounded up to a multiple of 3. For need 300 and x0 290, (10+2)/3*3 = 12, so
  // x0 becomes 302.
  if (x0 < need) x0 += ((need - x0 + 2) / 3) * 3;
  // Each row steps down CH/2+4 on high screens, otherwise CH/2-8.
  const int d = L.highScreen() ? -4 : 8;
  int y = L.row(1);
  for (int k = 0; k <= 7; ++k) {
    if (k > 0) y += CH / 2 - d;
    // Piles 0 to 6 step left by s as they go down. Slot 7 gets only its y, written straight into
    // TableauY through toInt16, and no x.
    if (k <= 6)
      L.tableau(k, x0 - k * s, y);
    else
      L.ctx.TableauY[7] = toInt16(y);
  }
  // The discard goes s plus a card from the right, but never left of a point six cards and five
  // fixed fan steps past pile 5.
  const int x2 = std::max(L.W - s - CW, L.tx(5) + 6 * CW + 5 * fixedH + 3);
  L.stock(2, x2, L.row(1));
}

void l055(TableLayout& L) {
  const int CH = L.CH;
  int y[4];
  // High screens use 10 pixel gaps and never start above row 1. Other screens use 2 pixel gaps
  // starting at least 3 below the top.
  if (L.highScreen()) {
    y[0] = std::max(centredY(L, 4 * CH + 45), L.row(1));
    for (int i = 1; i < 4; ++i) y[i] = y[i - 1] + CH + 10;
  } else {
    y[0] = std::max(centredY(L, 4 * CH + 6), L.top + 3);
    for (int i = 1; i < 4; ++i) y[i] = y[i - 1] + CH + 2;
  }
  for (int i = 0; i < 4; ++i) {
    // The columns stand at fixed pixel x values (65, 215 and 510), whatever the card size.
    L.tableau(i, 65, y[i]);
    L.foundation(i, 215, y[i]);
  }
  // The stock sits 5 pixels above the second row and the waste 5 below the third, so together they
  // straddle the middle.
  L.stock(0, 510, y[1] - 5);
  L.stock(1, 510, y[2] + 5);
}

void l056(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highScreen();
  const int a = L.top + (high ? 45 : 25);
  const int b = a + CH + (high ? 65 : 35);
  const int c = b + CH + (high ? 40 : 20);
  const int p = L.LeftMargin + 8 + (high ? 0 : 3);
  const int f = L.in.numFoundations;
  // s is the gap that spreads f foundations across the width, clamped to 4–20. With width 800, CW
  // 71, f 8 and p 19, (800-568-19)/9 = 23, which clamps to 20.
  const int s = std::clamp((L.W - CW * f - p) / (f + 1), 4, 20);
  // The row is centred as if eight cards and seven gaps wide. With four foundations it starts four
  // cards and three gaps later, so the four take the right half of that span.
  int fx0 = std::max((L.W - p - (8 * CW + 7 * s)) / 2, p);
  if (f == 4) fx0 += 4 * CW + 3 * s;
  for (int k = 0; k < f; ++k) L.foundation(k, fx0 + k * (CW + s), a);
  // This is the x of the last foundation. With f at 0 the max keeps it at fx0.
  const int lastF = fx0 + std::max(0, f - 1) * (CW + s);
  // With two reserves the tableau gap shrinks to s/1.5 truncated (20 gives 13).
  const int t = L.in.numReserves == 2 ? truncD(s / 1.5) : s;
  // Piles 5 down to 0 run leftward from the last foundation's x on row b, so pile 5 lines up under
  // it.
  for (int k = 5; k >= 0; --k) L.tableau(k, lastF - (5 - k) * (CW + t), b);
  for (int k = 6; k <= 11; ++k) L.tableau(k, L.tx(k - 6), c);
  // Starting from foundation 2 (eight foundations) or pile 0, the stock moves two cards and two
  // gaps left, then half a step back right.
  const int sx = (f == 8 ? L.fx(2) : L.tx(0)) - 2 * CW - 2 * s + (CW + s) / 2;
  L.stock(0, sx, b);
  // Index 1 is placed only when the game has two stock piles.
  if (L.in.numStockPiles == 2) L.stock(1, sx, c);
  if (L.in.numReserves == 2) {
    // The two reserves sit under foundations 0 and 1 on the third row.
    L.reserve(0, L.fx(0), c);
    L.reserve(1, L.fx(1), c);
  }
}

void l057(TableLayout& L) {
  const int CW = L.CW;
  const bool high = L.highScreen();
  const int g = high ? 10 : 3, d = high ? 45 : 20, f = high ? 50 : 15;
  // The stock and waste are centred as a pair 15 pixels apart.
  const int sx = (L.W - 2 * CW - 15) / 2;
  L.stock(0, sx, L.row(1) + d);
  L.stock(1, sx + CW + 15, L.row(1) + d);
  // The first pile moves right when the foundations left of it would leave
  // the area.
  const int x0 = std::max((L.W - 6 * CW - 5 * g) / 2, CW + 5 * g + 25);
  for (int k = 0; k < 6; ++k) {
    L.tableau(k, x0 + k * (CW + g), L.row(2) + d);
    L.tableau(k + 6, x0 + k * (CW + g), L.row(3) + d);
  }
  // The lower foundations go on row 4 on high screens, otherwise 50 pixels below row 3.
  const int lowY = high ? L.row(4) : L.row(3) + 50;
  // Foundations 0 and 2 stand f pixels left of pile 0; 1 and 3 stand f pixels right of pile 5.
  L.foundation(0, x0 - CW - f, L.row(1));
  L.foundation(2, x0 - CW - f, lowY);
  L.foundation(1, L.tx(5) + CW + f, L.row(1));
  L.foundation(3, L.tx(5) + CW + f, lowY);
}

void l058(TableLayout& L) {
  const int CW = L.CW;
  const bool high = L.highArea();
  const int a = high ? 30 : 10, b = high ? 50 : 30;
  // The stock and waste sit a pixels above the grid's first row.
  L.stock(0, L.LeftMargin, L.c4(1) - a);
  L.stock(1, L.LeftMargin + CW + 15, L.c4(1) - a);
  const int x0 = L.sx(1) + CW + b;
  // Twenty piles form five columns by four rows. The grid starts b pixels right of the waste.
  for (int k = 0; k < 20; ++k) L.tableau(k, x0 + (k % 5) * (CW + 10), L.c4(k / 5 + 1));
  // The foundation columns lie 30 pixels outside the grid on each side, level with its second and
  // third rows.
  const int left = x0 - 30 - CW, right = L.tx(4) + 30 + CW;
  L.foundation(0, left, L.c4(2));
  L.foundation(1, right, L.c4(2));
  L.foundation(2, left, L.c4(3));
  L.foundation(3, right, L.c4(3));
}

void l059(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, g = L.highArea() ? 12 : 5;
  const int y0 = L.top + 30;
  L.stock(0, 30, y0);
  L.stock(1, 30 + CW + 15, y0);
  const int tx = L.sx(1) + CW + 55;
  // The four columns are: tableau, two foundation columns 12 apart, and tableau again, with 40
  // pixels between groups.
  const int fx = tx + CW + 40, fx2 = fx + CW + 12, tx2 = fx2 + CW + 40;
  for (int k = 0; k < 4; ++k) {
    const int y = y0 + k * (CH + g);
    L.tableau(k, tx, y);
    L.foundation(k, fx, y);
    L.foundation(k + 4, fx2, y);
    L.tableau(k + 4, tx2, y);
  }
}

void l060(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  // Foundations stack down a column at the left margin with 10 pixel gaps.
  for (int k = 0; k < 4; ++k) L.foundation(k, L.LeftMargin, L.top + 15 + k * (CH + 10));
  for (int k = 0; k < 8; ++k) {
    const int x = L.LeftMargin + CW + 30 + k * (CW + 10);
    // Each column right of the foundations holds a reserve level with foundation 0 and a tableau
    // pile level with foundation 1.
    L.reserve(k, x, L.fy(0));
    L.tableau(k, x, L.fy(1));
  }
}

void l061(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highArea();
  const int g = high ? 5 : 2, v = high ? 15 : 0;
  const int ty = L.top + 15;
  // Four tableau piles start at a fixed x of 10 across the top.
  for (int k = 0; k < 4; ++k) L.tableau(k, 10 + k * (CW + g), ty);
  int x[12], y[12];
  // Twelve foundations form a ring. Entries 0 to 2 run right and down along the top, 3 and 4 stand
  // out by CW/2 on the right, 5 to 8 run back along the bottom, and 9 to 11 mirror the right side
  // on the left. The left column is two steps left of entry 0, and the right column two steps
  // right.
  x[0] = L.tx(3) + 4 * CW - 10, y[0] = ty;
  x[1] = x[0] + CW + g, y[1] = y[0] + v;
  x[2] = x[1] + CW + g, y[2] = y[1] + CH / 2;
  x[3] = x[2] + CW / 2, y[3] = y[2] + CH + g;
  x[4] = x[2], y[4] = y[3] + CH + g;
  x[5] = x[1], y[5] = y[4] + CH / 2 + 10;
  x[6] = x[5] - (CW + g), y[6] = y[5] + v;
  x[7] = x[6] - (CW + g), y[7] = y[5];
  x[8] = x[7] - (CW + g), y[8] = y[4];
  x[9] = x[8] - CW / 2, y[9] = y[3];
  x[10] = x[8], y[10] = y[2];
  x[11] = x[7], y[11] = y[1];
  for (int k = 0; k < 12; ++k) L.foundation(k, x[k], y[k]);
  // Piles 4 to 7 repeat the top row's x values, level with foundation 4.
  for (int k = 0; k < 4; ++k) L.tableau(k + 4, 10 + k * (CW + g), y[4]);
}

void l062(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int y = L.row(1);
  L.stock(0, L.LeftMargin + 20, y);
  L.stock(1, L.LeftMargin + 20 + CW + 15, y);
  const int fx = L.sx(1) + CW + 50;
  // The block is three rows of four. Foundations 0–3 go on top, 8–11 in the middle and 4–7 at the
  // bottom.
  for (int k = 0; k < 4; ++k) {
    const int x = fx + k * (CW + 10);
    L.foundation(k, x, y);
    L.foundation(k + 8, x, y + CH + 15);
    L.foundation(k + 4, x, y + 2 * (CH + 15));
  }
}

void l063(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highArea();
  const int a = high ? 30 : 15, b = high ? 10 : 2;
  // The discard is at the top, placed over pile 2 once the rows exist.
  const int wy = L.top + 15;
  const int x0 = std::max(centredX(L, 5 * CW + 40), 10);
  for (int k = 0; k < 5; ++k) {
    // Two rows of five piles, the first 3b below the discard's card and the second b below the
    // first.
    L.tableau(k, x0 + k * (CW + 10), wy + CH + 3 * b);
    L.tableau(k + 5, x0 + k * (CW + 10), wy + CH + 3 * b + CH + b);
  }
  L.stock(2, L.tx(2), wy);
  // Pile 9 ends the second row, and the stock goes a pixels below it.
  L.stock(0, L.tx(2), L.ty(9) + CH + a);
}

void l064(TableLayout& L) {
  const int CW = L.CW;
  // There are two left columns: the stock's, and the waste's 40 pixels past a card.
  const int x = L.LeftMargin, wx = x + CW + 40;
  L.stock(0, x, L.row(1));
  L.stock(1, wx, L.row(1));
  // The foundations start 70 pixels right of the waste column, each with a tableau pile on the row
  // below.
  const int fx = wx + CW + 70;
  for (int k = 0; k < 4; ++k) {
    L.foundation(k, fx + k * (CW + 10), L.row(1));
    L.tableau(k, fx + k * (CW + 10), L.row(2));
  }
  // Four reserves form a 2 by 2 block under the stock and waste.
  L.reserve(0, x, L.row(2));
  L.reserve(1, wx, L.row(2));
  L.reserve(2, x, L.row(3));
  L.reserve(3, wx, L.row(3));
}

void l065(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int d = L.highScreen() ? 30 : 20;
  const int y = L.top + 10;
  // Seven columns; an eighth tableau pile or reserve gets a column of its own
  // (the foundations then stand right of it) so that none is left off the
  // table.
  const int cols = std::clamp(std::max<int>(L.in.numTableaus, L.in.numReserves), 7, 8);
  auto colX = [&](int k) { return 15 + k * (CW + 15); };
  // Seven piles are always placed. An eighth is placed only when cols is 8 and the game has eight
  // tableau piles.
  for (int k = 0; k < 7 || (k < cols && k < L.in.numTableaus); ++k) L.tableau(k, colX(k), y);
  // The foundation column stands 50 pixels right of the last column, so an eighth column pushes it
  // right.
  const int fx = colX(cols - 1) + CW + 50;
  for (int k = 0; k < 4; ++k) L.foundation(k, fx, y + k * (CH + d));
  // Reserves go one to a column on foundation 3's row.
  for (int k = 0; k < 8; ++k) L.reserve(k, k < cols ? colX(k) : L.tx(k), L.fy(3));
}

// 25 piles in rows of 5 from x0, with the stock and second waste at the right.
void gridOf25(TableLayout& L, int x0, int b) {
  const int CW = L.CW, CH = L.CH;
  // Five rows with gaps of b are centred, but never above top+2.
  const int y0 = std::max(centredY(L, 5 * CH + 4 * b), L.top + 2);
  // The 5 by 5 grid steps CW+3 across and CH+b down.
  grid(L, 0, 25, 5, x0, y0, CW + 3, CH + b);
  // The right column stands 50 pixels past the grid. The stock drops a third of a card below the
  // second row's top, and index 2 rises a third above the fourth row's top.
  const int sx = L.tx(4) + CW + 50;
  L.stock(0, sx, L.ty(5) + CH / 3);
  L.stock(2, sx, L.ty(15) - CH / 3);
}

void l066(TableLayout& L) {
  // The centred width covers the grid plus the right column. Row gaps are 3 on high screens,
  // otherwise 1.
  gridOf25(L, std::max(centredX(L, 6 * L.CW + 62), 15), L.highScreen() ? 3 : 1);
}

void l068(TableLayout& L) {
  // The grid moves right by CW+50 to make room for the waste on the left, level with the second
  // row.
  const int x0 = std::max(centredX(L, 6 * L.CW + 62) + 50 + L.CW, 15);
  gridOf25(L, x0, 3);
  L.stock(1, x0 - L.CW - 50, L.ty(5));
}

void l067(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highScreen();
  const int x = high ? 15 : 5, y0 = L.top + (high ? 20 : 5), dy = CH + (high ? 15 : 1);
  // The foundation column stands at a fixed x of 355 on high screens, otherwise 270. The right
  // tableau column is 30 pixels past it.
  const int fx = high ? 355 : 270;
  for (int k = 0; k < 4; ++k) {
    const int y = y0 + k * dy;
    L.tableau(k, x, y);
    L.foundation(k, fx, y);
    L.tableau(k + 4, fx + CW + 30, y);
  }
}

void l069(TableLayout& L) {
  const int CW = L.CW;
  L.stock(1, 25, L.row(1));
  // Eight foundations run right of the waste in steps of CW+5, starting CW+35 past it.
  for (int k = 0; k < 8; ++k) L.foundation(k, 25 + CW + 35 + k * (CW + 5), L.row(1));
  L.reserve(0, L.fx(0), L.row(2));
  // Pile 4 lines up under foundation 7, and piles 3 down to 0 step left by CW+20. The reserve sits
  // under foundation 0.
  for (int k = 4; k >= 0; --k) L.tableau(k, L.fx(7) - (4 - k) * (CW + 20), L.row(2));
}

void l070(TableLayout& L) {
  // a is the horizontal gap of the cross and b the vertical one.
  const int CW = L.CW, CH = L.CH, a = 23, b = 2;
  const int y0 = std::max(centredY(L, 5 * CH + 4 * b), L.top + 2);
  const int sx = L.LeftMargin + 10, wx = sx + CW + 30;
  L.stock(0, sx, y0 + 25);
  L.stock(1, wx, y0 + 25);
  int x = (L.W - CW) / 2;
  // If the left arm (two cards and two gaps left of x) would overlap the waste, x moves so that
  // the arm starts at the waste's right edge.
  if (x - 2 * CW - 2 * a < wx + CW) x = wx + CW + 2 * CW + 2 * a;
  const int y1 = y0 + CH + b, y2 = y1 + CH + b, y3 = y2 + CH + b;
  // The vertical arm holds piles 0, 1, 6 and 7. The middle row reads 2, 3, foundation 2, 4, 5,
  // with foundation 2 at the centre.
  L.tableau(0, x, y0);
  L.tableau(1, x, y1);
  L.tableau(2, x - 2 * CW - 2 * a, y2);
  L.tableau(3, L.tx(2) + CW + a, y2);
  L.tableau(4, x + CW + a, y2);
  L.tableau(5, L.tx(4) + CW + a, y2);
  L.tableau(6, x, y3);
  L.tableau(7, x, y3 + CH + b);
  // Foundations 0 and 1 sit beside pile 1, 10 pixels out sideways and raised by 10+(a-b), which is
  // 31. Foundations 3 and 4 mirror them below pile 6.
  L.foundation(0, L.tx(3) - 10, y1 - 10 - (a - b));
  L.foundation(1, L.tx(4) + 10, y1 - 10 - (a - b));
  L.foundation(2, x, y2);
  L.foundation(3, L.fx(0), y3 + 10 + (a - b));
  L.foundation(4, L.fx(1), y3 + 10 + (a - b));
}

void l071(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, a = 50, b = L.highScreen() ? 20 : 10;
  const int upH = L.ctx.TableState.FanStepUpH();
  const int y0 = std::max(centredY(L, 4 * CH + 3 * b), L.top + 2);
  auto rowY = [&](int r) { return y0 + r * (CH + b); };
  // The bottom row of five is centred with four gaps of a plus two fan steps, but never starts
  // left of 55.
  const int x12 = std::max(centredX(L, 5 * CW + 4 * a + 2 * upH), 55);
  for (int k = 0; k < 5; ++k) L.tableau(12 + k, x12 + k * (CW + a), rowY(3));
  // The top row's four piles start half a step right of the bottom row, so they sit over its gaps.
  for (int k = 0; k < 4; ++k) L.tableau(k, x12 + (CW + a) / 2 + k * (CW + a), rowY(0));
  // Row 1 runs 4, 5, 6, 7. Pile 4 is a left of the bottom row, and pile 6 is a right of pile 15's
  // x.
  L.tableau(4, x12 - a, rowY(1));
  L.tableau(5, L.tx(4) + CW + a, rowY(1));
  L.tableau(6, L.tx(15) + a, rowY(1));
  L.tableau(7, L.tx(6) + CW + a, rowY(1));
  // Piles 8 to 11 sit under piles 4 to 7 on row 2.
  for (int k = 8; k < 12; ++k) L.tableau(k, L.tx(k - 4), rowY(2));
  // The discard stands one fan step right of pile 14, halfway between rows 1 and 2.
  L.stock(2, L.tx(14) + upH, L.ty(5) + (CH + b) / 2);
}

void l072(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highScreen();
  const int t = high ? 22 : 15, r = high ? 3 : 1;
  const int fan6 = L.ctx.TableState.FanStep6H();
  const int fy = std::max(centredY(L, 5 * CH + 4 * r), L.top + 2);
  // Two groups of four foundations, 8 apart within a group and 48 between groups. The 96 in the
  // centring is 6×8 plus 48.
  const int fx = std::max(centredX(L, 8 * CW + 96), 15);
  for (int k = 0; k < 4; ++k) L.foundation(k, fx + k * (CW + 8), fy);
  for (int k = 4; k < 8; ++k) L.foundation(k, L.fx(3) + CW + 48 + (k - 4) * (CW + 8), fy);
  // x9 centres nine piles and x8 centres eight. Each also makes room for three sixth-fan steps and
  // 5 pixels.
  const int x9 = std::max(centredX(L, 9 * CW + 8 * t + 3 * fan6 + 5), 1);
  const int x8 = std::max(centredX(L, 8 * CW + 7 * t + 3 * fan6 + 5), 1);
  const int y1 = fy + CH + r, y2 = y1 + CH + r, y3 = y2 + CH + r;
  for (int k = 0; k < 9; ++k) {
    L.tableau(k, x9 + k * (CW + t), y1);
    L.tableau(k + 9, x9 + k * (CW + t), y2);
  }
  for (int k = 0; k < 8; ++k) L.tableau(k + 18, x8 + k * (CW + t), y3);
  const int rx = std::max(centredX(L, 8 * CW + 98), 15);
  // The reserves step CW+14, and 98 is their seven gaps of 14.
  for (int k = 0; k < 8; ++k) L.reserve(k, rx + k * (CW + 14), y3 + CH + r);
}

// Columns of four around a block of three columns of three.
struct Flanked {
  // a is the gap between a flank column and the block, c the gap between block columns. g is set
  // by flankedFrame.
  int a = 40, c = 10, g = 0;
  int stockX = 0, y0 = 0;
};

Flanked flankedFrame(const TableLayout& L) {
  Flanked s;
  s.g = L.highScreen() ? 10 : 5;
  // The frame's width is six cards, two a gaps, two c gaps and 85 more pixels, with the stock at
  // least 25 from the left.
  s.stockX = std::max(centredX(L, 6 * L.CW + 2 * s.a + 2 * s.c + 85), 25);
  s.y0 = std::max(centredY(L, 4 * L.CH + 3 * s.g), L.top + 5);
  return s;
}

void l073(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const Flanked s = flankedFrame(L);
  // The left column stands 80 past the stock. The right column is four cards, two a and two c
  // further, mirroring it across the block.
  const int tx = s.stockX + CW + 80;
  for (int k = 0; k < 4; ++k) {
    L.tableau(k, tx, s.y0 + k * (CH + s.g));
    L.tableau(k + 4, tx + 4 * CW + 2 * s.a + 2 * s.c, s.y0 + k * (CH + s.g));
  }
  // The 3 by 3 block starts half a row lower, so its three rows sit centred against the four flank
  // rows.
  const int fy = s.y0 + (CH + s.g) / 2;
  for (int col = 0; col < 3; ++col)
    for (int k = 0; k < 3; ++k)
      L.foundation(col * 3 + k, tx + CW + s.a + col * (CW + s.c), fy + k * (CH + s.g));
  // The stock sits a third of a card below foundation 0's top, and the waste a third above
  // foundation 2's top.
  L.stock(0, s.stockX, L.fy(0) + CH / 3);
  L.stock(1, s.stockX, L.fy(2) - CH / 3);
}

void l097(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const Flanked s = flankedFrame(L);
  // Same frame as l073, with the roles swapped: foundations in the flank columns and tableau piles
  // in the central block.
  const int fx = s.stockX + CW + 80;
  for (int k = 0; k < 4; ++k) {
    L.foundation(k, fx, s.y0 + k * (CH + s.g));
    L.foundation(k + 4, fx + 4 * CW + 2 * s.a + 2 * s.c, s.y0 + k * (CH + s.g));
  }
  const int ty = L.fy(0) + (CH + s.g) / 2;
  for (int col = 0; col < 3; ++col)
    for (int k = 0; k < 3; ++k)
      L.tableau(col * 3 + k, fx + CW + s.a + col * (CW + s.c), ty + k * (CH + s.g));
  L.stock(0, s.stockX, L.ty(0) + CH / 3);
  L.stock(1, s.stockX, L.ty(2) - CH / 3);
}

void l074(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int sx = std::max(centredX(L, 6 * CW + 70), 20), sy = L.top + 25;
  L.stock(0, sx, sy);
  // Four piles one row below the stock, starting CW+30 right of it. The foundation is centred
  // between piles 1 and 2.
  for (int k = 0; k < 4; ++k) L.tableau(k, sx + CW + 30 + k * (CW + 10), sy + CH + 15);
  L.foundation(0, L.tx(1) + (CW + 10) / 2, sy);
}

void l075(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int x = std::max(centredX(L, 8 * CW + 85), 5);
  const int y = std::max(centredY(L, 3 * CH + 70), L.top + 5);
  for (int k = 0; k < 8; ++k) {
    L.foundation(k, x + k * (CW + 10), y);
    L.foundation(k + 8, x + k * (CW + 10), y + CH + 10);
  }
  // Stock and waste go 60 pixels below the second foundation row. They stand 15 outside
  // foundations 3 and 4, leaving a 30 pixel gap between them.
  const int sy = y + CH + 10 + CH + 60;
  L.stock(0, L.fx(3) - 15, sy);
  L.stock(1, L.fx(4) + 15, sy);
}

void l076(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int y0 = L.top + 5, y1 = y0 + CH + 3;
  for (int k = 0; k < 8; ++k) {
    // The foundations start at a fixed CW+50 and step CW+3. That leaves room for the stock at x
    // 20, level with the second row.
    L.foundation(k, CW + 50 + k * (CW + 3), y0);
    L.foundation(k + 8, CW + 50 + k * (CW + 3), y1);
  }
  const int tx = std::max(centredX(L, 9 * CW + 85), 5);
  // Nine piles are centred one row below the foundations.
  for (int k = 0; k < 9; ++k) L.tableau(k, tx + k * (CW + 10), y1 + CH + 5);
  L.stock(0, 20, y1);
}

void l077(TableLayout& L) {
  const int CW = L.CW, g = L.highScreen() ? 10 : 3;
  const int x0 = std::max(centredX(L, 8 * CW + 8 * g + 5), 16);
  // Eight piles go on the first c4 row. Piles 8 to 11 sit under piles 2 to 5 on the third, and the
  // discard under pile 0 on the fourth.
  for (int k = 0; k < 8; ++k) L.tableau(k, x0 + k * (CW + g), L.c4(1));
  for (int k = 0; k < 4; ++k) L.tableau(8 + k, L.tx(2 + k), L.c4(3));
  L.stock(2, L.tx(0), L.c4(4));
}

void l078(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  // Columns step 2.2 CW truncated (156 for CW 71), leaving wide gaps for fanned cards.
  const int s = truncD(2.2 * CW), g = L.highScreen() ? 3 : 1;
  auto colX = [&](int k) { return 10 + k * s; };
  const int y1 = std::max(centredY(L, 5 * CH + 4 * g), L.top + 2);
  // The stock is placed only when the game has a stock pile.
  if (L.in.numStockPiles > 0) L.stock(0, 10, L.top + 2);
  for (int k = 0; k < 4; ++k) L.foundation(k, colX(k + 1), y1);
  // Three rows of five, then up to three more piles as the game has them.
  const int n = std::max(15, std::min<int>(L.in.numTableaus, 18));
  for (int k = 0; k < n; ++k) L.tableau(k, colX(k % 5), y1 + (k / 5 + 1) * (CH + g));
}

void l079(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, step = CW + 20;
  int x0 = centredX(L, 3 * step);
  const int m = sideMargin(L, x0, 10);
  const int y0 = std::max(centredY(L, 3 * CH + 60), L.row(1));
  grid(L, 0, 9, 3, x0, y0, step, CH + 20);
  // Pile 6 opens the third row, so the stock and discard stand level with it.
  stockAndDiscard(L, x0, m, x0 + 2 * step + CW, L.ty(6));
}

void l080(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int sx = std::max(centredX(L, 5 * CW + 70), 25), sy = L.top + 35;
  L.stock(0, sx, sy);
  L.stock(1, sx, sy + CH + 30);
  for (int k = 0; k < 4; ++k) {
    // The top row holds foundations 4–7 and the row below 0–3, both one card and 40 pixels right
    // of the stock column.
    L.foundation(k + 4, sx + CW + 40 + k * (CW + 10), sy);
    L.foundation(k, sx + CW + 40 + k * (CW + 10), sy + CH + 30);
  }
}

// Four rows of five with the stock (or waste) at the left and two foundation
// columns at the right.
void twentyGrid(TableLayout& L, int pileX, int tableauX, int step, int y0, int dy, int pileY,
                int foundationX, int foundationStep, bool waste) {
  grid(L, 0, 20, 5, tableauX, y0, step, dy);
  // Index 1 (the waste) is placed instead of the stock when waste is true.
  const int side = waste ? 1 : 0;
  L.stock(side, pileX, pileY);
  for (int k = 0; k < 4; ++k) {
    // Pile 5k opens row k, so each pair of foundations stands level with one grid row.
    L.foundation(k, foundationX, L.ty(5 * k));
    L.foundation(k + 4, foundationX + foundationStep, L.ty(5 * k));
  }
}

void l081(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int x = std::max(centredX(L, 8 * CW + 25 + 80), 25);
  const int y0 = std::max(centredY(L, 4 * CH + 30), L.top + 2);
  const int tx = x + CW + 40, step = CW + 5;
  const int fx = tx + 4 * step + CW + 45;
  // The side pile is the waste whenever the HasStock rule is not 1. It sits halfway between the
  // second and third rows.
  twentyGrid(L, x, tx, step, y0, CH + 10, y0 + (CH + 10) + (CH + 10) / 2, fx, CW + 5,
             L.rule(HasStock) != 1);
}

void l092(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highArea();
  const int g = high ? 12 : 8, b = high ? 25 : 15;
  const int sx = std::max(centredX(L, 8 * CW + 13 * g), 20);
  const int y0 = std::max(centredY(L, 4 * CH + 3 * b), L.top + 10);
  const int tx = sx + CW + 4 * g, step = CW + g;
  twentyGrid(L, sx, tx, step, y0, CH + b, y0 + CH + b - 15, tx + 4 * step + CW + 4 * g, CW + g,
             false);
  // The stock is 15 pixels above the second row, so this lands the waste exactly on the third
  // row's top.
  L.stock(1, sx, L.sy(0) + CH + b + 15);
}

void l082(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int nt = L.in.numTableaus, f = L.in.numFoundations, ns = L.in.numStockPiles;
  // n is the last index of the first row: 6 for a 13-pile game, otherwise 5.
  const int n = nt == 13 ? 6 : 5;
  int b = 15, a = 60, e = 2;
  // With eight foundations and a stock, spacing tightens to b 7 and a 30, or a 12 for 13 piles.
  // With neither, e drops to 1.
  if (f == 8 && ns > 0) {
    e = 3, b = 7, a = 30;
    if (nt == 13) a = b + 5;
  } else if (f != 8 && ns <= 0) {
    e = 1;
  }
  const int y = L.row(1);
  // Centres n+1+e cards, six b gaps, one a gap and e-1 further b gaps, with x at least 10.
  int x = std::max((L.W - (n + 1 + e) * CW - 6 * b - a - (e - 1) * b) / 2, 10);
  if (ns > 0) {
    // The stock sits b/2 left of x. If that falls under 15, x and the stock both move right by the
    // shortfall.
    int sx = x - b / 2;
    if (sx < 15) {
      x += 15 - sx;
      sx = 15;
    }
    L.stock(0, sx, y);
    if (ns == 2) L.stock(1, sx, y + CH + 15 + 2 * e);
    // The tableau row then starts one card and a/2 past the stock.
    x += CW + a / 2;
  }
  for (int k = 0; k <= n; ++k) L.tableau(k, x + k * (CW + b), y);
  int f0x = L.tx(n) + CW + a;
  // With a single stock pile, the foundations pull back by a/2-b/2.
  if (ns == 1) f0x += -(a / 2) + b / 2;
  // d spreads four foundation rows from y down to the bottom. It keeps back the same distance row
  // 1 stands below the top.
  const int d = (L.B - y - CH - 3 * CH - (L.row(1) - L.top)) / 3;
  for (int k = 0; k < 4; ++k) {
    L.foundation(k, f0x, y + k * (CH + d));
    if (f == 8) L.foundation(k + 4, f0x + CW + b, y + k * (CH + d));
  }
  // Six more piles sit under piles 0 to 5, half a card below foundation 2's top.
  for (int k = 0; k < 6; ++k) L.tableau(n + 1 + k, L.tx(k), L.fy(2) + CH / 2);
}

void l083(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int ly = L.top + 25, fy = ly + CH + 10, ty = fy + CH + 10;
  const int tx = std::max(centredX(L, 9 * CW + 80), 10);
  for (int k = 0; k < 9; ++k) L.tableau(k, tx + k * (CW + 10), ty);
  // Eight foundations are offset half a step so they sit over the gaps of the nine-pile row.
  for (int k = 0; k < 8; ++k) L.foundation(k, tx + (CW + 10) / 2 + k * (CW + 10), fy);
  // The stock goes over foundation 1, the waste 30 pixels right of it, and the reserve over
  // foundation 4.
  L.stock(0, L.fx(1), ly);
  L.stock(1, L.fx(1) + CW + 30, ly);
  L.reserve(0, L.fx(4), ly);
}

void l084(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highArea();
  const int a = high ? 20 : 8, b = high ? 10 : 4;
  const int sx = std::max(centredX(L, 6 * CW + 5 * a) - 15, 10);
  // Centres in the layout's full height rather than between the top and bottom measures, then
  // shifts 15 up.
  const int sy = std::max((L.in.height - 4 * CH - 3 * a) / 2 - 15, L.top + 3);
  L.stock(0, sx, sy);
  const int x0 = sx + CW + a + 15, y0 = sy + 15;
  // A frame of piles: 0–3 across the top, 4 and 5 down the right, 6–9 along the bottom, and 10
  // (lower) and 11 (upper) down the left.
  for (int k = 0; k < 4; ++k) L.tableau(k, x0 + k * (CW + a), y0);
  L.tableau(4, x0 + 4 * CW + 4 * a, y0 + CH + a);
  L.tableau(5, L.tx(4), L.ty(4) + CH + a);
  for (int k = 0; k < 4; ++k) L.tableau(6 + k, L.tx(k), L.ty(5) + CH + a);
  L.tableau(10, x0 - a - CW, L.ty(5));
  L.tableau(11, L.tx(10), L.ty(4));
  // With a 20 and b 10, the foundations begin one card, a and 15 pixels right of pile 11.
  const int fx = L.tx(11) + CW + a + 3 * (a - b) / 2;
  for (int k = 0; k < 4; ++k) {
    // Foundations 0–3 sit (a-b)/2 below pile 11's row and 4–7 the same amount above pile 10's,
    // drawing the two rows together.
    L.foundation(k, fx + k * (CW + b), L.ty(11) + (a - b) / 2);
    L.foundation(k + 4, fx + k * (CW + b), L.ty(10) - (a - b) / 2);
  }
}

void l085(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, g = L.highArea() ? 15 : 7;
  const int fy = std::max(L.top + (L.B - L.top - (4 * CH + 3 * g) - 30) / 2, L.top + 3);
  // The column gap spreads four columns across the width, but is never less than 1.5 CW truncated.
  const int s = std::max((L.W - 4 * CW - 25) / 4 - 10, truncD(1.5 * CW));
  for (int k = 0; k < 4; ++k) {
    const int x = 25 + k * (CW + s);
    L.foundation(k, x, fy);
    L.tableau(k, x, fy + CH + g + 15);
    L.tableau(k + 4, x, fy + CH + g + 15 + CH + g);
  }
  const int sy = L.ty(4) + CH + g + 15;
  L.stock(0, 25, sy);
  // Reserves stand under foundations 1 to 3 on the stock's row.
  for (int k = 0; k < 3; ++k) L.reserve(k, L.fx(k + 1), sy);
}

void l086(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, g = L.highArea() ? 10 : 8;
  const int sx = std::max(centredX(L, 9 * CW + 9 * g + 15) - 10, 25), sy = L.top + 20;
  L.stock(0, sx, sy);
  for (int k = 0; k < 8; ++k) L.foundation(k, sx + CW + 2 * g + k * (CW + g), sy);
  // Eight piles are centred under the span from the stock's left edge to foundation 7's right
  // edge.
  const int tx = sx + (L.fx(7) + CW - sx - 8 * CW - 7 * g) / 2;
  for (int k = 0; k < 8; ++k) L.tableau(k, tx + k * (CW + g), sy + CH + 10);
  const int r = L.in.numReserves;
  // As many reserves as the game has sit on row 5 under piles 1 onward.
  for (int k = 0; k < r; ++k) L.reserve(k, L.tx(k + 1), L.row(5));
}

void l087(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int fx = std::max(centredX(L, 8 * CW + 70), 10), fy = L.row(1);
  for (int k = 0; k < 8; ++k) L.foundation(k, fx + k * (CW + 10), fy);
  const int ty = fy + CH + 25;
  // Piles 0 to 4 sit under foundations 3 to 7. The reserve goes 20 left of foundation 2.
  for (int k = 0; k < 5; ++k) L.tableau(k, L.fx(k + 3), ty);
  L.reserve(0, L.fx(2) - 20, ty);
  // The stock is halfway between foundations 0 and 1, and the waste 25 pixels below it.
  L.stock(0, L.fx(0) + (CW + 10) / 2, ty);
  L.stock(1, L.sx(0), ty + CH + 25);
}

void l088(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int x0 = std::max(centredX(L, 10 * CW + 40), 10);
  const int y0 = std::max(centredY(L, 4 * CH + 60), L.top + 10);
  // Steps of 2CW+10 leave a card's width plus 10 between columns.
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
  // The 4 by 4 grid starts half a gap right of the stock column and steps CW+a.
  grid(L, 0, 16, 4, sx + CW + a / 2, y0, CW + a, CH + b);
  L.stock(0, sx, y0 + CH + b - 15);
  L.stock(1, sx, L.sy(0) + CH + b + 15);
  // Each foundation stands 5a/3 past the grid, level with one row. With a 48 the distance is 80.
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
    L.tableau(k + 4, fx + CW + 10 + CW + 30, y);
  }
}

void l091(TableLayout& L) {
  const int CW = L.CW, g = L.highScreen() ? 20 : 5;
  const int x0 = std::max(centredX(L, 7 * CW + 9 * g), 20);
  // The nine piles form a 3 by 3 block on rows 1 to 3.
  for (int k = 0; k < 9; ++k) L.tableau(k, x0 + (k % 3) * (CW + g), L.row(k / 3 + 1));
  const int fx = L.tx(2) + CW + 3 * g;
  // Sixteen foundations form a 4 by 4 block on rows 1 to 4, three gaps right of the piles. Stock
  // and waste go 15 below row 4.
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
  // Piles 10 to 12 sit on a third row under columns 1 to 3, leaving columns 0 and 4 of that row
  // empty.
  for (int k = 0; k < 3; ++k) L.tableau(10 + k, x0 + (k + 1) * step, y0 + 2 * (CH + g));
  // Pile 5 opens the second row, so the stock and discard stand level with it.
  stockAndDiscard(L, x0, m, L.tx(4) + CW, L.ty(5));
  offTable(L, false, 4);
}

// "094": 3 columns; "095": 4 columns; 3 rows each.
void pairingGrid(TableLayout& L, int cols) {
  const int CW = L.CW, CH = L.CH, step = CW + 10;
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
  // The discard is placed beside the stock only when the game has one second waste.
  if (L.in.numSecondWaste == 1) L.stock(2, 25 + L.CW + 25, L.row(1));
}

void l098(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, a = 30, b = 40, c = 10;
  const int x0 = std::max(centredX(L, 6 * CW + 50), 10);
  const int sy = std::max(centredY(L, 3 * CH + 130), L.top + 15);
  L.stock(0, x0, sy);
  // The discard sits beside the stock. The two rows of six go b below the stock and a apart.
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
    // The top row starts one step right of x0 and the second row sits 50 pixels below it.
    L.tableau(k, x0 + CW + 10 + k * (CW + 10), wy);
    L.tableau(k + 6, L.tx(k), wy + CH + 50);
  }
  // The discard stands half a card right of pile 5.
  L.stock(2, L.tx(5) + CW + CW / 2, wy);
  // Eight piles begin at x0, one step left of pile 0, 75 pixels below the second row.
  for (int k = 0; k < 8; ++k) L.tableau(12 + k, x0 + k * (CW + 10), L.ty(6) + CH + 75);
}

void l100(TableLayout& L) {
  const int CW = L.CW, g = L.highScreen() ? 6 : 3;
  const int wy = L.row(1) + 15;
  L.stock(2, 25, wy);
  // x0 keeps the first row at least 30 pixels clear of the discard at x 25.
  const int x0 = std::max(centredX(L, 7 * CW + 6 * g), 25 + CW + 30);
  for (int k = 0; k < 7; ++k) L.tableau(k, x0 + k * (CW + g), wy);
  for (int k = 0; k < 5; ++k) {
    // Piles 7–11 and 12–16 sit under piles 1 to 5 on rows 3 and 4.
    L.tableau(7 + k, L.tx(k + 1), L.row(3) + 15);
    L.tableau(12 + k, L.tx(k + 1), L.row(4) + 15);
  }
}

void l101(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int x = std::max(centredX(L, 2 * CW + 50), 25);
  const int fy = std::max(centredY(L, 2 * CH + 110), L.top + 25);
  L.stock(0, x, fy + CH + 30);
  // The foundation is centred above the stock and waste, which stand 50 apart.
  L.foundation(0, x + (CW + 50) / 2, fy);
  L.stock(1, x + CW + 50, fy + CH + 30);
}

void l103(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int x = std::max(centredX(L, 8 * CW + 35), 25);
  // Centres two cards and 45 pixels of gap, plus 60 more left for the piles below.
  const int y = std::max(L.top + (L.B - L.top - (2 * CH + 45) - 60) / 2, L.top + 2);
  for (int k = 0; k < 8; ++k) L.foundation(k, x + k * (CW + 5), y);
  L.stock(0, L.fx(3) - 15, y + CH + 45);
  L.stock(1, L.fx(4) + 15, y + CH + 45);
}

void l104(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  // The gap is CH/2.5 truncated on high screens (38 for CH 96), otherwise CH/3 (32).
  const int g = L.highScreen() ? truncD(CH / 2.5) : CH / 3;
  const int y0 = std::max(L.top + (L.B - L.top - (3 * CH + 2 * g) - 20) / 2, L.top + 10);
  // x0 leaves room for a stock column, a card plus 3g+25, to the left.
  const int x0 = std::max(centredX(L, 3 * CW + 2 * g), 3 * g + 25 + CW);
  // Seven piles form a U: three across the top, then 3/4 and 5/6 down the sides.
  for (int k = 0; k < 3; ++k) L.tableau(k, x0 + k * (CW + g), y0);
  L.tableau(3, x0, y0 + CH + g);
  L.tableau(4, L.tx(2), y0 + CH + g);
  L.tableau(5, x0, y0 + 2 * (CH + g));
  L.tableau(6, L.tx(2), y0 + 2 * (CH + g));
  // The foundation sits under pile 1, halfway between the middle and bottom rows.
  L.foundation(0, L.tx(1), L.ty(5) - (CH + g) / 2);
  // The stock column is centred in the room left of x0. The stock and waste straddle the middle
  // row, 20 pixels beyond half a card each way.
  const int sx = (x0 - CW) / 2;
  L.stock(0, sx, y0 + CH - CH / 2 + g - 20);
  L.stock(1, sx, y0 + CH + CH / 2 + g + 20);
}

void l105(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int wx = std::max(centredX(L, 10 * CW + 55), 25);
  L.stock(1, wx, L.top + 10 + CH);
  const int fy = L.top + 5;
  for (int k = 0; k < 8; ++k) {
    // Two foundation rows and one tableau row share the same eight columns, one card and 20 pixels
    // right of the waste.
    const int x = wx + CW + 20 + k * (CW + 5);
    L.foundation(k, x, fy);
    L.foundation(k + 8, x, fy + CH + 5);
    L.tableau(k, x, fy + 2 * (CH + 5));
  }
}

void l106(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, g = 5, c = 10;
  const int x0 = std::max(centredX(L, 9 * CW + 6 * g + 30), 25);
  // cx is the centre column, four cards, three gaps and 15 pixels past x0.
  const int cx = x0 + 4 * CW + 3 * g + 15;
  const int fy = std::max(centredY(L, 4 * CH + 55), L.top + 10);
  // Four foundations form a diamond around cx: top, left and right half a card lower, and bottom.
  L.foundation(0, cx, fy);
  L.foundation(1, cx - (CW + c), fy + CH / 2);
  L.foundation(2, cx + CW + c, fy + CH / 2);
  L.foundation(3, cx, fy + CH + c);
  const int ty = L.fy(3) + CH + c;
  for (int k = 0; k < 4; ++k) {
    L.tableau(k, x0 + k * (CW + g), ty);
    // Piles 0–3 stand left of the centre column and 4–7 start 15 past its card. The reserve takes
    // the centre on the same row.
    L.tableau(k + 4, cx + CW + 15 + k * (CW + g), ty);
  }
  L.reserve(0, cx, ty);
  const int sy = ty + CH + c + 15;
  // Stock and waste are centred on cx, 30 pixels apart.
  L.stock(0, cx - 15 - CW / 2, sy);
  L.stock(1, cx + 15 + CW / 2, sy);
}

void l107(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, a = 10, b = 10;
  const int fx = std::max(centredX(L, 8 * CW + 70), 10);
  const int fy = std::max(centredY(L, 4 * CH + 70), L.top + 10);
  for (int k = 0; k < 8; ++k) L.foundation(k, fx + k * (CW + a), fy);
  // The 3 by 3 block starts half a step right of foundation 2.
  const int tx = L.fx(2) + (CW + a) / 2;
  for (int k = 0; k < 9; ++k)
    L.tableau(k, tx + (k % 3) * (CW + a), fy + CH + 3 * b + (k / 3) * (CH + b));
  // The stock column is centred between foundation 0 and pile 0. Stock and waste straddle pile 3's
  // row.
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
  // The second foundation row of eight starts two cards and two gaps left of the first row of
  // four.
  const int f4x = fx - 2 * b - 2 * CW;
  for (int k = 0; k < 8; ++k) L.foundation(4 + k, f4x + k * (CW + b), y0 + a + CH + a);
  // The offset 7(b-c)/2 centres eight piles at step CW+7 under a row stepping CW+10. With b 10 and
  // c 7 it truncates to 10.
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
    // The right foundation column stands past four tableau columns, with an a gap on each side.
    L.foundation(k + 4, fx + 5 * CW + 2 * a + 3 * c, y0 + k * (CH + g));
  }
  // Tableau rows sit level with foundations 1 to 3. The reserve goes on foundation 0's row,
  // centred between piles 1 and 2.
  for (int k = 0; k < 12; ++k) L.tableau(k, fx + CW + a + (k % 4) * (CW + c), L.fy(k / 4 + 1));
  L.reserve(0, L.tx(1) + (CW + c) / 2, L.fy(0));
  // The stock is 20 pixels above foundation 1's row and the waste 20 below foundation 2's.
  L.stock(0, sx, L.fy(1) - 20);
  L.stock(1, sx, L.fy(2) + 20);
}

void l110(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, g = 10, v = 10;
  const int y0 = std::max(centredY(L, 3 * CH + 3 * v), L.top + 2);
  const int sx = L.LeftMargin + 10;
  L.stock(0, sx, y0 + CH + v);
  int x0 = centredX(L, 4 * CW + 3 * g);
  // x0 keeps at least 2g clear of the stock.
  if (x0 < sx + CW + 2 * g) x0 = sx + CW + 2 * g;
  // Piles take the four corners (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left). The 2 by
  // 2 foundation block inside follows the same turn.
  L.tableau(0, x0, y0);
  L.tableau(1, x0 + 3 * CW + 3 * g, y0);
  L.tableau(2, L.tx(1), y0 + 2 * CH + 3 * v);
  L.tableau(3, x0, y0 + 2 * CH + 3 * v);
  const int fx = x0 + CW + g, fy = y0 + CH / 2 + v;
  L.foundation(0, fx, fy);
  L.foundation(1, fx + CW + g, fy);
  L.foundation(2, fx + CW + g, fy + CH + v);
  L.foundation(3, fx, fy + CH + v);
}

const std::map<std::string_view, SpecialLayout>& layouts() {
  // The static map is built on the first call, and later calls return the same map. There is no
  // entry for "102".
  static const std::map<std::string_view, SpecialLayout> table = {
      {"051", l051}, {"052", l052}, {"053", l053}, {"054", l054}, {"055", l055},
      {"056", l056}, {"057", l057}, {"058", l058}, {"059", l059}, {"060", l060},
      {"061", l061}, {"062", l062}, {"063", l063}, {"064", l064}, {"065", l065},
      {"066", l066}, {"067", l067}, {"068", l068}, {"069", l069}, {"070", l070},
      {"071", l071}, {"072", l072}, {"073", l073}, {"074", l074}, {"075", l075},
      {"076", l076}, {"077", l077}, {"078", l078}, {"079", l079}, {"080", l080},
      {"081", l081}, {"082", l082}, {"083", l083}, {"084", l084}, {"085", l085},
      {"086", l086}, {"087", l087}, {"088", l088}, {"089", l089}, {"090", l090},
      {"091", l091}, {"092", l092}, {"093", l093}, {"094", l094}, {"095", l095},
      {"096", l096}, {"097", l097}, {"098", l098}, {"099", l099}, {"100", l100},
      {"101", l101}, {"103", l103}, {"104", l104}, {"105", l105}, {"106", l106},
      {"107", l107}, {"108", l108}, {"109", l109}, {"110", l110},
  };
  return table;
}

}  // namespace

SpecialLayout fnFindSpecialLayout(std::string_view style) {
  const auto& t = layouts();
  const auto it = t.find(style);
  // Styles not in the map give nullptr, so callers must test the result before calling it.
  return it == t.end() ? nullptr : it->second;
}

}  // namespace pz
