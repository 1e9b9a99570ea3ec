// The arrangements of tableau styles 051 to 073, and 097, which shares
// the flanked frame of 073.
#include <algorithm>

#include "foundation/rules_words.h"
#include "foundation/text.h"
#include "table/pile_sentinels.h"
#include "table/special_layouts_detail.h"

namespace pz::layouts {

void l051(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, step = CW + 10;
  int x0 = centredX(L, 4 * step);
  const int m = sideMargin(L, x0, 10);
  // y0 centres four rows with three 10-pixel gaps, but is never placed above row 1.
  const int y0 = std::max(centredY(L, 4 * CH + 30), L.row(1));
  grid(L, 0, 16, 4, x0, y0, step, CH + 10);
  // The arguments are the grid's left edge, the side margin, the grid's right edge (three steps
  // plus a card from x0) and a Y half a row step below the top of pile 4's row.
  stockAndDiscard(L, x0, m, x0 + 3 * step + CW, L.ty(4) + (CH + 10) / 2);
  offTable(L, false, 4);
}

void l052(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, g = L.highArea() ? 35 : 25;
  int x1 = centredX(L, 4 * CW + 3 * g) + CW + 15;
  // If the stock column at x1 - CW - 3g would start less than 25 pixels from the left, x1 moves so
  // the stock starts at exactly 25; e.g. CW 70 and g 25 give x1 = 170.
  if (x1 - CW - 3 * g - 25 < 0) x1 = CW + 3 * g + 25;
  const int y0 = std::max(L.top + (L.B - L.top - 3 * (CH + g)) / 2, L.row(1));
  const int y1 = y0 + g + CH, y2 = y1 + g + CH;
  // The tableau forms a cross: piles 1, 2 and 3 across the middle row, pile 0 above pile 2 and
  // pile 4 below it. Piles 5-7 go off the table by their X alone.
  L.tableau(1, x1, y1);
  L.tableau(0, x1 + CW + g, y0);
  L.tableau(2, x1 + CW + g, y1);
  L.tableau(3, L.tx(2) + CW + g, y1);
  L.tableau(4, L.tx(0), y2);
  for (int k = 5; k <= 7; ++k) L.tableauX(k, OffTable);
  L.stock(0, x1 - CW - 3 * g, y0);
  L.stock(1, x1 - CW - 3 * g, y1);
  // The foundations sit at the four corners of the cross, each pulled 7 pixels towards its centre.
  L.foundation(0, L.tx(1) + 7, y0 + 7);
  L.foundation(1, L.tx(3) - 7, y0 + 7);
  L.foundation(2, L.tx(1) + 7, y2 - 7);
  L.foundation(3, L.tx(3) - 7, y2 - 7);
}

void l053(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int n = L.in.numTableaus;
  const int rows = L.rule(NumTableauRows);
  // per is the number of piles in each row, with rows 0 treated as 1 and per at least 1; e.g. 12
  // tableau piles in 3 rows give 4.
  const int per = std::max(1, n / std::max(1, rows));
  int s = (L.W - CW * per - 2) / (per + 1);
  const bool high = L.highScreen();
  const int r1 = centredY(L, 4 * CH + 45);
  // Row i (0-based) of the grid.
  auto rowY = [&](int i) {
    if (high) {
      // On a high screen the fourth row gets 15 more pixels above it (CH + 25 instead of CH + 10);
      // rows after it continue at CH + 10.
      const int r[4] = {r1, r1 + CH + 10, r1 + 2 * (CH + 10), r1 + 2 * (CH + 10) + CH + 25};
      return i < 4 ? r[i] : r[3] + (i - 3) * (CH + 10);
    }
    return L.c3(i + 1);
  };
  int x0 = 15;
  if (high) {
    s = std::max(s, truncD(1.5 * CW));
    x0 = L.LeftMargin + 10;
  } else {
    s = truncD(0.85 * CW);
  }
  int x = x0, row = 0;
  for (int k = 0; k < n; ++k) {
    if (k > 0) {
      // A new row starts every per piles only when the rules ask for more than one row; otherwise
      // all piles stay on one line.
      if (rows > 1 && k % per == 0) {
        x = x0;
        ++row;
      } else {
        x += CW + s;
      }
    }
    L.tableau(k, x, rowY(row));
  }
  // The second waste goes at the left of the fourth row on a high screen. Otherwise it goes one
  // step past the last tableau pile, in centred row 3.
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
  // s is the step between piles. The staircase runs leftwards from x0, so pile k stands k steps
  // left of pile 0.
  const int s = CW / 2 + fixedH / 2;
  int x0 = (L.W - CW) / 2;
  // The whole staircase moves right in steps of 3 until pile 5 keeps clear
  // of the stock by more than 3 pixels.
  const int need = sx + CW + 3 + 1 + 5 * s;
  // e.g. x0 100 and need 110 give 100 + ((10 + 2) / 3) * 3 = 112.
  if (x0 < need) x0 += ((need - x0 + 2) / 3) * 3;
  // Each pile is CH / 2 - d below the one before: 4 pixels more than half a card on a high screen,
  // 8 pixels less on a low one.
  const int d = L.highScreen() ? -4 : 8;
  int y = L.row(1);
  for (int k = 0; k <= 7; ++k) {
    if (k > 0) y += CH / 2 - d;
    if (k <= 6)
      L.tableau(k, x0 - k * s, y);
    else
      L.ctx.TableauY[7] = toInt16(y);
  }
  // The second waste goes one step and a card in from the right edge, but never closer to pile 5
  // than six cards, five fixed fan steps and 3 pixels.
  const int x2 = std::max(L.W - s - CW, L.tx(5) + 6 * CW + 5 * fixedH + 3);
  L.stock(2, x2, L.row(1));
}

void l055(TableLayout& L) {
  const int CH = L.CH;
  int y[4];
  if (L.highScreen()) {
    y[0] = std::max(centredY(L, 4 * CH + 45), L.row(1));
    for (int i = 1; i < 4; ++i) y[i] = y[i - 1] + CH + 10;
  } else {
    // On a low screen the rows are packed 2 pixels apart and may start 3 pixels below the top.
    y[0] = std::max(centredY(L, 4 * CH + 6), L.top + 3);
    for (int i = 1; i < 4; ++i) y[i] = y[i - 1] + CH + 2;
  }
  for (int i = 0; i < 4; ++i) {
    // Positions are fixed: tableau piles at X 65 beside foundations at X 215 in four rows, with
    // stock and waste at X 510 beside the middle two rows.
    L.tableau(i, 65, y[i]);
    L.foundation(i, 215, y[i]);
  }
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
  // s spreads the foundations across W and is held to 4..20 pixels; e.g. W 800, CW 70, f 8 and p
  // 21 give (800 - 560 - 21) / 9 = 24, clamped to 20.
  const int s = std::clamp((L.W - CW * f - p) / (f + 1), 4, 20);
  int fx0 = std::max((L.W - p - (8 * CW + 7 * s)) / 2, p);
  // fx0 centres a row of eight foundations; with only four, they start where the right half of
  // that row would begin.
  if (f == 4) fx0 += 4 * CW + 3 * s;
  for (int k = 0; k < f; ++k) L.foundation(k, fx0 + k * (CW + s), a);
  const int lastF = fx0 + std::max(0, f - 1) * (CW + s);
  const int t = L.in.numReserves == 2 ? truncD(s / 1.5) : s;
  // Piles 0-5 are laid right to left, so that pile 5 lines up with the last foundation; piles 6-11
  // repeat their X one row lower. With two reserves the gap narrows to s / 1.5.
  for (int k = 5; k >= 0; --k) L.tableau(k, lastF - (5 - k) * (CW + t), b);
  for (int k = 6; k <= 11; ++k) L.tableau(k, L.tx(k - 6), c);
  // The stock column sits two steps left of foundation 2 when there are eight foundations, and
  // otherwise two steps left of tableau pile 0, then moves half a step right.
  const int sx = (f == 8 ? L.fx(2) : L.tx(0)) - 2 * CW - 2 * s + (CW + s) / 2;
  L.stock(0, sx, b);
  if (L.in.numStockPiles == 2) L.stock(1, sx, c);
  if (L.in.numReserves == 2) {
    L.reserve(0, L.fx(0), c);
    L.reserve(1, L.fx(1), c);
  }
}

void l057(TableLayout& L) {
  const int CW = L.CW;
  const bool high = L.highScreen();
  const int g = high ? 10 : 3, d = high ? 45 : 20, f = high ? 50 : 15;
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
  // The lower foundations sit on row 4 on a high screen, and 50 pixels below row 3 otherwise.
  const int lowY = high ? L.row(4) : L.row(3) + 50;
  // Foundations 0 and 2 flank the tableau on the left and 1 and 3 on the right, each f pixels from
  // it.
  L.foundation(0, x0 - CW - f, L.row(1));
  L.foundation(2, x0 - CW - f, lowY);
  L.foundation(1, L.tx(5) + CW + f, L.row(1));
  L.foundation(3, L.tx(5) + CW + f, lowY);
}

void l058(TableLayout& L) {
  const int CW = L.CW;
  const bool high = L.highArea();
  const int a = high ? 30 : 10, b = high ? 50 : 30;
  L.stock(0, L.LeftMargin, L.c4(1) - a);
  L.stock(1, L.LeftMargin + CW + 15, L.c4(1) - a);
  const int x0 = L.sx(1) + CW + b;
  // k / 5 picks the row and k % 5 the column of a 5-by-4 grid set on the centred rows C4.1-C4.4.
  for (int k = 0; k < 20; ++k) L.tableau(k, x0 + (k % 5) * (CW + 10), L.c4(k / 5 + 1));
  // The foundations sit 30 pixels outside each side of the grid, beside its middle two rows.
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
  // The columns run left to right as tableau 0-3, foundations 0-3, foundations 4-7 and tableau
  // 4-7, each four rows high with g between the rows.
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
  for (int k = 0; k < 4; ++k) L.foundation(k, L.LeftMargin, L.top + 15 + k * (CH + 10));
  for (int k = 0; k < 8; ++k) {
    const int x = L.LeftMargin + CW + 30 + k * (CW + 10);
    // The reserves share the row of foundation 0 and the tableau piles the row of foundation 1, in
    // eight columns to the right of the foundation column.
    L.reserve(k, x, L.fy(0));
    L.tableau(k, x, L.fy(1));
  }
}

void l061(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highArea();
  const int g = high ? 5 : 2, v = high ? 15 : 0;
  const int ty = L.top + 15;
  for (int k = 0; k < 4; ++k) L.tableau(k, 10 + k * (CW + g), ty);
  int x[12], y[12];
  // Foundations 0-11 run clockwise round a ring to the right of the first tableau row. Each place
  // is derived from the one before it, and piles 7-11 reuse the heights of the right side, so the
  // two sides match.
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
  // Tableau piles 4-7 form a second row, level with foundation 4.
  for (int k = 0; k < 4; ++k) L.tableau(k + 4, 10 + k * (CW + g), y[4]);
}

void l062(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const int y = L.row(1);
  L.stock(0, L.LeftMargin + 20, y);
  L.stock(1, L.LeftMargin + 20 + CW + 15, y);
  const int fx = L.sx(1) + CW + 50;
  for (int k = 0; k < 4; ++k) {
    const int x = fx + k * (CW + 10);
    L.foundation(k, x, y);
    // The foundations form three rows of four: 0-3 on top, 8-11 in the middle and 4-7 at the
    // bottom.
    L.foundation(k + 8, x, y + CH + 15);
    L.foundation(k + 4, x, y + 2 * (CH + 15));
  }
}

void l063(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highArea();
  const int a = high ? 30 : 15, b = high ? 10 : 2;
  const int wy = L.top + 15;
  const int x0 = std::max(centredX(L, 5 * CW + 40), 10);
  for (int k = 0; k < 5; ++k) {
    // There are two rows of five tableau piles: the first CH + 3b below the second waste's line,
    // and the second one card and b pixels lower.
    L.tableau(k, x0 + k * (CW + 10), wy + CH + 3 * b);
    L.tableau(k + 5, x0 + k * (CW + 10), wy + CH + 3 * b + CH + b);
  }
  // The second waste sits above the middle column, and the stock sits below it, a pixels under the
  // bottom of pile 9.
  L.stock(2, L.tx(2), wy);
  L.stock(0, L.tx(2), L.ty(9) + CH + a);
}

void l064(TableLayout& L) {
  const int CW = L.CW;
  const int x = L.LeftMargin, wx = x + CW + 40;
  L.stock(0, x, L.row(1));
  L.stock(1, wx, L.row(1));
  const int fx = wx + CW + 70;
  for (int k = 0; k < 4; ++k) {
    L.foundation(k, fx + k * (CW + 10), L.row(1));
    L.tableau(k, fx + k * (CW + 10), L.row(2));
  }
  // The reserves fill a 2-by-2 block on rows 2 and 3, under the stock and waste columns.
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
  // Piles 0-6 are always placed; pile 7 is placed only when cols is 8 and the game has more than
  // seven tableau piles.
  for (int k = 0; k < 7 || (k < cols && k < L.in.numTableaus); ++k) L.tableau(k, colX(k), y);
  const int fx = colX(cols - 1) + CW + 50;
  for (int k = 0; k < 4; ++k) L.foundation(k, fx, y + k * (CH + d));
  // The reserves go under the columns on the row of foundation 3; a reserve past the last column
  // takes the X of the tableau pile with the same number.
  for (int k = 0; k < 8; ++k) L.reserve(k, k < cols ? colX(k) : L.tx(k), L.fy(3));
}

// 25 piles in rows of 5 from x0, with the stock and second waste at the right.
void gridOf25(TableLayout& L, int x0, int b) {
  const int CW = L.CW, CH = L.CH;
  const int y0 = std::max(centredY(L, 5 * CH + 4 * b), L.top + 2);
  // Rows of five piles 3 pixels apart, b pixels apart vertically, centred vertically and at least
  // 2 pixels below the top.
  grid(L, 0, 25, 5, x0, y0, CW + 3, CH + b);
  const int sx = L.tx(4) + CW + 50;
  // The stock and second waste sit 50 pixels right of the grid: the stock a third of a card below
  // the top of row 2, the second waste a third of a card above the top of row 4.
  L.stock(0, sx, L.ty(5) + CH / 3);
  L.stock(2, sx, L.ty(15) - CH / 3);
}

void l066(TableLayout& L) {
  gridOf25(L, std::max(centredX(L, 6 * L.CW + 62), 15), L.highScreen() ? 3 : 1);
}

void l068(TableLayout& L) {
  // Compared with l066, the grid moves right by a card and 50 pixels to make room for the waste on
  // its left, level with row 2.
  const int x0 = std::max(centredX(L, 6 * L.CW + 62) + 50 + L.CW, 15);
  gridOf25(L, x0, 3);
  L.stock(1, x0 - L.CW - 50, L.ty(5));
}

void l067(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highScreen();
  const int x = high ? 15 : 5, y0 = L.top + (high ? 20 : 5), dy = CH + (high ? 15 : 1);
  // The foundations stand at a fixed X between the two tableau columns: 355 on a high screen, 270
  // on a low one.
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
  for (int k = 0; k < 8; ++k) L.foundation(k, 25 + CW + 35 + k * (CW + 5), L.row(1));
  L.reserve(0, L.fx(0), L.row(2));
  // Tableau piles 4 down to 0 go right to left from under the last foundation, CW + 20 apart; the
  // reserve sits under the first foundation.
  for (int k = 4; k >= 0; --k) L.tableau(k, L.fx(7) - (4 - k) * (CW + 20), L.row(2));
}

void l070(TableLayout& L) {
  const int CW = L.CW, CH = L.CH, a = 23, b = 2;
  const int y0 = std::max(centredY(L, 5 * CH + 4 * b), L.top + 2);
  const int sx = L.LeftMargin + 10, wx = sx + CW + 30;
  L.stock(0, sx, y0 + 25);
  L.stock(1, wx, y0 + 25);
  int x = (L.W - CW) / 2;
  // If piles 2 and 3, left of the centre column, would reach the waste, the centre moves right so
  // that pile 2 starts exactly at the waste's right edge.
  if (x - 2 * CW - 2 * a < wx + CW) x = wx + CW + 2 * CW + 2 * a;
  const int y1 = y0 + CH + b, y2 = y1 + CH + b, y3 = y2 + CH + b;
  // The tableau forms a cross: piles 0 and 1 above the centre, 6 and 7 below it, 2-3 to its left
  // and 4-5 to its right. Foundation 2 takes the centre.
  L.tableau(0, x, y0);
  L.tableau(1, x, y1);
  L.tableau(2, x - 2 * CW - 2 * a, y2);
  L.tableau(3, L.tx(2) + CW + a, y2);
  L.tableau(4, x + CW + a, y2);
  L.tableau(5, L.tx(4) + CW + a, y2);
  L.tableau(6, x, y3);
  L.tableau(7, x, y3 + CH + b);
  // Foundations 0, 1, 3 and 4 sit in the corners of the cross, 10 pixels outside the inner piles,
  // and 10 + (a - b) = 31 pixels above pile 1's row or below pile 6's row.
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
  const int x12 = std::max(centredX(L, 5 * CW + 4 * a + 2 * upH), 55);
  // Piles 12-16 form the bottom row of five. Piles 0-3 form the top row of four, shifted half a
  // step so that each sits between two piles of the bottom row.
  for (int k = 0; k < 5; ++k) L.tableau(12 + k, x12 + k * (CW + a), rowY(3));
  for (int k = 0; k < 4; ++k) L.tableau(k, x12 + (CW + a) / 2 + k * (CW + a), rowY(0));
  // Rows 1 and 2 have four piles each. Piles 4 and 5 start a pixels left of pile 12, and piles 6
  // and 7 start a pixels right of pile 15. Piles 8-11 repeat the X of piles 4-7 one row lower.
  L.tableau(4, x12 - a, rowY(1));
  L.tableau(5, L.tx(4) + CW + a, rowY(1));
  L.tableau(6, L.tx(15) + a, rowY(1));
  L.tableau(7, L.tx(6) + CW + a, rowY(1));
  for (int k = 8; k < 12; ++k) L.tableau(k, L.tx(k - 4), rowY(2));
  // The second waste sits FanStepUpH pixels right of pile 14, half a row step below the top of
  // pile 5.
  L.stock(2, L.tx(14) + upH, L.ty(5) + (CH + b) / 2);
}

void l072(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const bool high = L.highScreen();
  const int t = high ? 22 : 15, r = high ? 3 : 1;
  const int fan6 = L.ctx.TableState.FanStep6H();
  const int fy = std::max(centredY(L, 5 * CH + 4 * r), L.top + 2);
  const int fx = std::max(centredX(L, 8 * CW + 96), 15);
  for (int k = 0; k < 4; ++k) L.foundation(k, fx + k * (CW + 8), fy);
  // Foundations 4-7 follow foundations 0-3 after a 48-pixel gap instead of 8.
  for (int k = 4; k < 8; ++k) L.foundation(k, L.fx(3) + CW + 48 + (k - 4) * (CW + 8), fy);
  // The two rows of nine use x9 and the row of eight uses x8; each is centred over its own width
  // plus 3 * fan6 + 5.
  const int x9 = std::max(centredX(L, 9 * CW + 8 * t + 3 * fan6 + 5), 1);
  const int x8 = std::max(centredX(L, 8 * CW + 7 * t + 3 * fan6 + 5), 1);
  const int y1 = fy + CH + r, y2 = y1 + CH + r, y3 = y2 + CH + r;
  for (int k = 0; k < 9; ++k) {
    L.tableau(k, x9 + k * (CW + t), y1);
    L.tableau(k + 9, x9 + k * (CW + t), y2);
  }
  for (int k = 0; k < 8; ++k) L.tableau(k + 18, x8 + k * (CW + t), y3);
  const int rx = std::max(centredX(L, 8 * CW + 98), 15);
  // Eight reserves form a fifth row under the last tableau row, centred on their own 14-pixel
  // spacing.
  for (int k = 0; k < 8; ++k) L.reserve(k, rx + k * (CW + 14), y3 + CH + r);
}

// Columns of four around a block of three columns of three.
struct Flanked {
  // a is the gap between each flanking column and the centre block, c the gap between the block's
  // columns, and g the row gap that flankedFrame sets.
  int a = 40, c = 10, g = 0;
  int stockX = 0, y0 = 0;
};

Flanked flankedFrame(const TableLayout& L) {
  Flanked s;
  s.g = L.highScreen() ? 10 : 5;
  // stockX centres the whole frame (stock column, both flanking columns, the three-column block
  // and their gaps) and keeps it at least 25 pixels from the left.
  s.stockX = std::max(centredX(L, 6 * L.CW + 2 * s.a + 2 * s.c + 85), 25);
  s.y0 = std::max(centredY(L, 4 * L.CH + 3 * s.g), L.top + 5);
  return s;
}

void l073(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const Flanked s = flankedFrame(L);
  const int tx = s.stockX + CW + 80;
  for (int k = 0; k < 4; ++k) {
    L.tableau(k, tx, s.y0 + k * (CH + s.g));
    L.tableau(k + 4, tx + 4 * CW + 2 * s.a + 2 * s.c, s.y0 + k * (CH + s.g));
  }
  // The centre block starts half a row lower than the flanking columns, so its three rows sit
  // between their four.
  const int fy = s.y0 + (CH + s.g) / 2;
  for (int col = 0; col < 3; ++col)
    for (int k = 0; k < 3; ++k)
      L.foundation(col * 3 + k, tx + CW + s.a + col * (CW + s.c), fy + k * (CH + s.g));
  // The stock and waste sit left of the frame, a third of a card inside the block's first and last
  // rows.
  L.stock(0, s.stockX, L.fy(0) + CH / 3);
  L.stock(1, s.stockX, L.fy(2) - CH / 3);
}

void l097(TableLayout& L) {
  const int CW = L.CW, CH = L.CH;
  const Flanked s = flankedFrame(L);
  // l097 uses the same frame as l073 with the roles swapped: foundations in the flanking columns
  // and tableau piles in the centre block.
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

}  // namespace pz::layouts
