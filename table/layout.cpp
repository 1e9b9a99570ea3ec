/*
 * Computes where every pile of the table goes from the layout codes of LayoutInput, writing places
 * into the context through TableLayout. The counts are clamped first, then the fan room and
 * tableau row Y are set. A special layout named by the tableau style takes over the whole table;
 * otherwise the generic steps run in a fixed order: tableau, stock group, foundations (which read
 * tableau X and spacing), tableau under foundations for style "020", reserves (which take the
 * foundations' small gap), and second waste. A second pass runs when the last free cell of reserve
 * style "005" meets the tableau. layoutTail then copies stock places into drawing places and sets
 * the scroll.
 */
#include "table/layout.h"

#include <algorithm>
#include <climits>

#include "foundation/cards.h"
#include "foundation/rules_words.h"
#include "foundation/text.h"
#include "table/pile_sentinels.h"
#include "table/special_layouts.h"

namespace pz {

namespace {

// When lo exceeds hi, lo wins.
int clampInt(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

bool isRowChar(char r) { return r >= '1' && r <= '6'; }

// Real factors of the layout (0.85, 1.5, +0.99) truncate toward zero.
int truncD(double v) { return static_cast<int>(v); }

}  // namespace

// ---- Generic styles -------------------------------------------------------

namespace {

// Marks that the tableau of style "002" takes its own centred first X.
constexpr int NoRetry = INT_MIN;

// The counts as the pile lists can hold them: never negative, never more
// piles than a group has.
LayoutInput withSaneCounts(const LayoutInput& given) {
  LayoutInput in = given;
  // At most three stock-group piles and one second waste; a negative count becomes 0.
  in.numStockPiles = std::clamp(in.numStockPiles, 0, 3);
  in.numFoundations = std::clamp(in.numFoundations, 0, MaxFoundations);
  in.numTableaus = std::clamp(in.numTableaus, 0, MaxTableaus);
  in.numReserves = std::clamp(in.numReserves, 0, MaxReserves);
  in.numSecondWaste = std::clamp(in.numSecondWaste, 0, 1);
  return in;
}

// Piles 1.. of a row: each CW + gap(k) right of the one before, on pile 0's Y.
template <typename Gap>
void tableauRow(TableLayout& L, int n, int firstX, int y, Gap gap) {
  // gap(k) is the gap before pile k. Example: CardWidth 71 and gap 10 put piles at firstX, firstX
  // + 81 and firstX + 162.
  int x = firstX;
  for (int k = 0; k < n; ++k) {
    if (k > 0) x += L.CW + gap(k);
    L.tableau(k, x, y);
  }
}

// The rows of a grid with `rows` rows of a tableau of n piles: piles per row,
// never 0 (a row count of 0 or more rows than piles is data the layout
// survives).
int pilesPerRow(int n, int rows) { return std::max(1, n / std::max(1, rows)); }

// Lays out the generic tableau styles; returns the spacing the foundation and
// reserve styles take as the tableau spacing.
int layoutGenericTableau(TableLayout& L, const std::string& style, int n, int retryX) {
  const LayoutInput& in = L.in;
  const int CW = L.CW;
  const std::string stockStyle = fnLayoutStyle(in.stockCode);
  const std::string swStyle = fnLayoutStyle(in.secondWasteCode);
  const bool stock004 = stockStyle == "004" || swStyle == "004";
  int y0 = 0;
  // When the row character names no row, piles are not placed but the spacing is still answered
  // for the other groups.
  const bool rowOk = L.rowLine(fnLayoutRowChar(in.tableauCode), y0);

  if (style == "001" || style == "014" || style == "015") {
    // Example: width 800, CardWidth 71 and 10 piles give sp = 90 / 11 = 8 and firstX = (800 - 782)
    // / 2 = 9. Were LeftMargin 15, style "014" would squeeze sp by trunc(6 / 9 + 0.99) = 1 to 7
    // and start at the margin.
    int sp = clampInt((L.W - CW * n) / (n + 1), 4, 20);
    if (style == "001" && stock004) sp = std::max(sp, 15);
    int firstX = (L.W - (CW * n + (n - 1) * sp)) / 2;
    if (firstX < L.LeftMargin) {
      if (style != "001") {
        // Squeeze the row rather than let it run off the right edge; a single
        // pile has no gap to squeeze.
        if (n > 1) sp = clampInt(sp - truncD((L.LeftMargin - firstX) / double(n - 1) + 0.99), 4, 20);
        firstX = in.screenWidth < 650 ? L.LeftMargin - 2 : L.LeftMargin;
      } else {
        firstX = L.LeftMargin;
      }
    }
    // Stock style "004" sits over tableau columns, so the first numStockPiles - 1 gaps keep 15
    // pixels; with one stock pile or none, no gap does.
    const int wideGaps = (style != "001" && stock004 && sp < 15) ? in.numStockPiles - 1 : 0;
    if (rowOk) tableauRow(L, n, firstX, y0, [&](int k) { return k <= wideGaps ? 15 : sp; });
    return sp;
  }
  if (style == "002") {
    const int sp = L.W >= 650 ? 10 : 5;
    const int firstX = retryX != NoRetry ? retryX : (L.W - CW * n - (n - 1) * sp) / 2;
    if (rowOk) tableauRow(L, n, firstX, y0, [&](int) { return sp; });
    return sp;
  }
  if (style == "003" || style == "011" || style == "012" || style == "021") {
    const int extra = (style == "003" || style == "012") ? 1 : 2;
    // extra card columns (1 or 2) are kept left of the first pile; a gap above 20 falls to 15, not
    // to 20.
    int sp = (L.W - (extra + n) * CW - 2 - 30) / (n + 1 + extra);
    if (sp < 4) sp = 4;
    if (sp > 20) sp = 15;
    if (style == "021") sp = 2;
    int firstX = (L.W - 40 + sp - ((extra + n) * CW + (n - 1 + extra) * sp)) / 2;
    // The first pile moves right by 22 + CardWidth per kept column.
    firstX = std::max(firstX, L.LeftMargin) + (22 + CW) * extra;
    if (style == "011" || style == "012") firstX += 15;
    if (rowOk) tableauRow(L, n, firstX, y0, [&](int) { return sp; });
    return sp;
  }
  if (style == "010") {
    const int rows = L.rule(NumTableauRows);
    const int per = pilesPerRow(n, rows);
    // Example: CardWidth 71 gives 60.
    const int sp = truncD(0.85 * CW);
    // Row r of a grid: row line 1 for the first row, then 2, 3, 4 and on.
    auto rowY = [&](int r) {
      return r <= 3 ? L.row(r + 1) : L.row(4) + (r - 3) * (L.Gap + L.CH);
    };
    int x = 15;
    for (int k = 0; k < n; ++k) {
      if (k == 0) {
        L.tableau(0, 15, L.c3(1));
        continue;
      }
      if (rows <= 1) {
        x += CW + sp;
        L.tableau(k, x, L.c3(1));
      } else {
        // Each pile whose number is a multiple of the row length starts a new row at X 15.
        x = (k % per == 0) ? 15 : x + CW + sp;
        L.tableau(k, x, rowY(k / per));
      }
    }
    return sp;
  }
  if (style == "013") {
    int s = in.shadowOffset;
    // A shadow offset below 1 becomes 9, so the row starts at 48; screens under 500 high use -11,
    // so it starts at 8.
    if (s < 1) s = 9;
    if (in.screenHeight < 500) s = -11;
    if (rowOk) tableauRow(L, n, 2 * s + 30, y0, [](int) { return 4; });
    return 4;
  }
  if (style == "018") {
    const int rows = L.rule(NumTableauRows);
    const int per = pilesPerRow(n, rows);
    int sp = (L.W - CW * per - 2) / (per + 1);
    // Never less than 1.5 card widths: CardWidth 71 gives at least 106.
    sp = std::max(sp, truncD(1.5 * CW));
    const char r = fnLayoutRowChar(in.tableauCode);
    if (!isRowChar(r)) return sp;
    const int x0 = in.screenHeight < 500 ? 15 : L.LeftMargin + 10;
    int line = r - '0';
    int x = x0;
    for (int k = 0; k < n; ++k) {
      if (k > 0) {
        if (rows > 1 && k % per == 0) {
          x = x0;
          ++line;
        } else {
          x += CW + sp;
        }
      }
      // Each new row goes one row line further down, read through c4.
      L.tableau(k, x, L.c4(line));
    }
    return sp;
  }
  if (style == "020") return 10;  // placed under the foundations, after them
  return 0;                       // not a generic style: the tableau stays off the table
}

void layoutGenericStock(TableLayout& L, int count) {
  const LayoutInput& in = L.in;
  int y = 0;
  if (count < 1 || !L.rowLine(fnLayoutRowChar(in.stockCode), y)) return;
  const std::string style = fnLayoutStyle(in.stockCode);
  const int CW = L.CW;
  const bool hasStock = L.rule(HasStock) == 1;
  const bool hasWaste = L.rule(HasWaste) == 1;
  // StockPileY[0] takes the row's Y even when the style places no pile.
  L.ctx.StockPileY[0] = toInt16(y);
  if (style == "004") {
    // Style "004" puts stock and waste over tableau columns 0 and 1; a waste alone takes column 0.
    if (hasStock && hasWaste) {
      L.stock(0, L.tx(0), y);
      L.stock(1, L.tx(1), y);
    } else if (hasWaste) {
      L.stock(1, L.tx(0), y);
    } else if (hasStock) {
      L.stock(0, L.tx(0), y);
    }
  } else if (style == "005") {
    int x = L.LeftMargin;
    for (int k = 0; k < count; ++k) {
      if (k > 0) x += L.LeftMargin + CW;
      L.stock(k, x, y);
    }
  } else if (style == "003") {
    const int x = L.tx(0) - CW - 22;
    L.stock(0, x, y);
    if (hasWaste) L.stock(1, x, L.row(2));
  } else if (style == "011") {
    const int wx = L.tx(0) - CW - 45;
    L.stock(1, wx, y);
    L.stock(0, wx - CW - 15, y);
  } else if (style == "013") {
    int s = in.shadowOffset;
    if (s > 1) s /= 2;
    if (in.screenHeight < 500) s = 0;
    L.stock(0, s + 15, y);
    if (count > 1) L.stock(1, s + 15 + CW + 15, y);
  } else if (style == "016" || style == "019") {
    const int x = L.tx(0) - CW - (style == "016" ? 30 : 60);
    // A single pile: the stock when there is one, else the waste.
    L.stock(hasStock ? 0 : 1, x, y);
  } else if (style == "021") {
    const int wx = L.tx(0) - CW - 15;
    L.stock(1, wx, y);
    L.stock(0, wx - CW - 20, y);
  }
}

// Returns the gap reserve style "006" takes from the foundations.
int layoutGenericFoundations(TableLayout& L, int f, int n, int spacing) {
  const LayoutInput& in = L.in;
  const std::string style = fnLayoutStyle(in.foundationCode);
  const int CW = L.CW;
  // Example: tableau spacing 8 gives 2; never below 1.
  const int small = std::max(1, spacing / 3);
  int y = 0;
  if (f < 1 || !L.rowLine(fnLayoutRowChar(in.foundationCode), y)) return small;
  // A row from foundation 0 at x0, each `step` right of the one before.
  auto row = [&](int x0, int step, int rowY) {
    for (int k = 0; k < f; ++k) L.foundation(k, x0 + k * step, rowY);
  };
  // A row ending with the last foundation at xLast, each `step` left of the next.
  auto rowFromRight = [&](int xLast, int step) {
    for (int k = f - 1, x = xLast; k >= 0; --k, x -= step) L.foundation(k, x, y);
  };
  // Over the last f tableau columns (foundations without a column stay off).
  auto overColumns = [&] {
    for (int k = 0; k < f; ++k) {
      // Example: 10 columns and 4 foundations use columns 6 to 9; with more foundations than
      // columns the first ones stay off the table.
      const int t = n - f + k;
      if (t >= 0 && t < MaxTableaus) L.foundation(k, L.tx(t), y);
    }
  };
  if (style == "007") {
    overColumns();
  } else if (style == "009") {
    if (n >= 1) rowFromRight(L.tx(n - 1), small + CW);
  } else if (style == "001") {
    // Example: width 800, CardWidth 71 and 8 foundations give g = 230 / 9 = 25, so the foundations
    // start at 25 and are 96 apart.
    const int g = std::max(1, (L.W - CW * f - 2) / (f + 1));
    row(g, CW + g, y);
    return g;
  } else if (style == "002") {
    const int g = std::max(1, spacing / 2);
    row((L.W - CW * f - (f - 1) * g) / 2, CW + g, y);
    return g;
  } else if (style == "008") {
    rowFromRight(L.W - CW - L.LeftMargin - 5, L.LeftMargin + CW);
  } else if (style == "013") {
    if (in.screenHeight < 500) {
      if (n >= 1) rowFromRight(L.tx(n - 1), CW + 1);
    } else {
      overColumns();
    }
  } else if (style == "017") {
    const bool high = in.screenHeight >= 500;
    const int d = high ? 20 : 10, step = high ? 3 : 1;
    const int from = L.rule(HasWaste) == 1 ? 1 : 0;
    // A row right of the waste (when there is one) or of the stock, on its Y: a 20-pixel gap and
    // 3-pixel steps on screens at least 500 high, else 10 and 1.
    row(L.sx(from) + CW + d, step + CW, L.sy(from));
  }
  return small;
}

void layoutTableauUnderFoundations(TableLayout& L, int f, int n) {
  if (f < 1) return;
  int y = 0;
  if (!L.rowLine(fnLayoutRowChar(L.in.tableauCode), y)) return;
  // Centres the tableau under the foundations' span. Example: foundations at 100 and 400,
  // CardWidth 71, 4 piles: (371 - 284 - 30) / 2 = 28, so the first pile goes at 128.
  const int offset = (L.fx(f - 1) + L.CW - L.fx(0) - L.CW * n - (n - 1) * 10) / 2;
  tableauRow(L, n, L.fx(0) + offset, y, [](int) { return 10; });
}

void layoutGenericReserves(TableLayout& L, int r, int n, int small) {
  const LayoutInput& in = L.in;
  int y = 0;
  if (r < 1 || !L.rowLine(fnLayoutRowChar(in.reserveCode), y)) return;
  const std::string style = fnLayoutStyle(in.reserveCode);
  const int CW = L.CW;
  // ReserveY[0] takes the row's Y before any style is checked.
  L.ctx.ReserveY[0] = toInt16(y);
  if (style == "006") {
    for (int k = 0; k < r; ++k) L.reserve(k, L.tx(0) + k * (small + CW), y);
  } else if (style == "004") {
    for (int k = 0; k < r; ++k) L.reserve(k, L.tx(k), y);
  } else if (style == "005") {
    for (int k = 0; k < r; ++k) L.reserve(k, L.LeftMargin + k * (L.LeftMargin + CW), y);
  } else if (style == "007") {
    for (int k = 0; k < r; ++k)
      if (n - r + k >= 0) L.reserve(k, L.tx(n - r + k), y);
  } else if (style == "011") {
    L.reserve(0, L.sx(1), y);
  } else if (style == "012") {
    // Left of the tableau: 45 pixels before it when the game has fewer than 8 tableau piles, else
    // 22.
    L.reserve(0, L.tx(0) - CW - (L.rule(NumTableaus) < 8 ? 45 : 22), y);
  }
}

void layoutGenericSecondWaste(TableLayout& L, int count, int n) {
  const LayoutInput& in = L.in;
  if (count < 1) return;
  const std::string style = fnLayoutStyle(in.secondWasteCode);
  const char r = fnLayoutRowChar(in.secondWasteCode);
  int y = 0;
  if (style == "016") {
    // The second waste goes under the row before its own row character, CardHeight + 20 below that
    // row's line.
    if (L.rowLine(static_cast<char>(r - 1), y)) L.stock(2, L.sx(0), y + L.CH + 20);
  } else if (style == "006") {
    if (L.rowLine(r, y)) L.stock(2, L.tx(1), y);
  } else if (style == "007") {
    if (n >= 1 && L.rowLine(r, y)) L.stock(2, L.tx(n - 1), y);
  }
}

// The last free cell of reserve style "005" must keep clear of the tableau:
// returns the X the tableau should start at, or NoRetry.
int reserveRetryX(TableLayout& L, int r) {
  if (fnLayoutStyle(L.in.reserveCode) != "005" || r < 1) return NoRetry;
  const int lx = L.rx(r - 1), ly = L.ry(r - 1);
  if (fnIsOffTable(lx)) return NoRetry;
  for (int i = 0; i < MaxTableaus; ++i) {
    const int x = L.tx(i), y = L.ty(i);
    if (fnIsOffTable(x)) continue;
    // Each tableau pile's rectangle is widened by 85 pixels on either side before the overlap
    // test.
    if (fnRectsOverlap(toInt16(lx), toInt16(ly), toInt16(lx + L.CW), toInt16(ly + L.CH),
                       toInt16(x - 85), toInt16(y), toInt16(x + L.CW + 85), toInt16(y + L.CH))) {
      // The tableau then starts 86 pixels right of the last free cell; a result of 0 or less falls
      // back to the margin.
      const int rx = lx + L.CW + 86;
      return rx > 0 ? rx : L.LeftMargin;
    }
  }
  return NoRetry;
}

void setFanRoom(TableLayout& L) {
  TTableState& ts = L.ctx.TableState;
  // By default the fan room is one card in each direction.
  ts.FanRoomV() = toInt16(L.CH);
  ts.FanRoomH() = toInt16(L.CW);
  if (L.rule(TableauFanMode) != 1) return;
  const char r = fnLayoutRowChar(L.in.tableauCode);
  if (r < '1' || r > '3') return;
  auto occupied = [&](char c) { return L.occupiedRows.find(c) != std::string::npos; };
  // For a downward tableau fan on rows 1 to 3, the room reaches the next occupied row up to row 4,
  // else the table's height. Example: tableau on row 2 with row 4 occupied and row 3 free gives
  // row(4) - row(2).
  int reach = L.in.height;
  for (char next = static_cast<char>(r + 1); next <= '4'; ++next) {
    if (occupied(next)) {
      reach = L.row(next - '0');
      break;
    }
  }
  ts.FanRoomV() = toInt16(reach - L.row(r - '0'));
}

void layoutTail(GameContext& ctx, const LayoutInput& in) {
  TTableState& ts = ctx.TableState;
  if (ctx.GameRules[TableauFanMode] == 2) {
    // A rightward tableau fan may reach the next tableau pile when piles 0 and 1 share a row, else
    // the first foundation.
    const int room = ctx.TableauY[0] == ctx.TableauY[1] ? ctx.TableauX[1] - ctx.TableauX[0]
                                                       : ctx.FoundationX[0] - ctx.TableauX[0];
    ts.FanRoomH() = toInt16(room);
  }
  for (int i = 0; i < 3; ++i) {
    ctx.StockDrawX[i] = ctx.StockPileX[i];
    ctx.StockBaseY[i] = ctx.StockPileY[i];
    // The drawing Y of each stock pile is its table Y less the scroll.
    ctx.StockDrawY[i] = toInt16(ctx.StockPileY[i] - in.scrollPosition);
  }
  ts.ScrollY() = toInt16(in.scrollPosition);
}

}  // namespace

void fnComputeTableLayout(GameContext& ctx, const LayoutInput& given) {
  ctx.TableState.ScrollY() = 0;
  const LayoutInput in = withSaneCounts(given);
  const std::string tableauStyle = fnLayoutStyle(in.tableauCode);
  int retryX = NoRetry;
  // One pass, and one more when the free cells of reserve style "005" would
  // run into the tableau; a second overlap is left as it is.
  for (int pass = 0; pass < 2; ++pass) {
    // Each pass builds a new TableLayout, so the second pass lays out from scratch with retryX.
    TableLayout L(ctx, in);
    setFanRoom(L);
    int y = 0;
    if (L.rowLine(fnLayoutRowChar(in.tableauCode), y)) ctx.TableauY[0] = toInt16(y);

    if (SpecialLayout special = fnFindSpecialLayout(tableauStyle)) {
      special(L);
      // A special layout ends the loop at once: it gets no second pass and no waste Y fallback.
      break;
    }
    const int spacing = layoutGenericTableau(L, tableauStyle, in.numTableaus, retryX);
    layoutGenericStock(L, in.numStockPiles);
    const int small = layoutGenericFoundations(L, in.numFoundations, in.numTableaus, spacing);
    if (tableauStyle == "020") layoutTableauUnderFoundations(L, in.numFoundations, in.numTableaus);
    layoutGenericReserves(L, in.numReserves, in.numTableaus, small);
    layoutGenericSecondWaste(L, in.numSecondWaste, in.numTableaus);

    if (pass == 0) {
      retryX = reserveRetryX(L, in.numReserves);
      if (retryX != NoRetry) continue;
    }
    // A waste Y still at the sentinel takes the stock's Y.
    if (ctx.StockPileY[1] == StockSentinel) ctx.StockPileY[1] = ctx.StockPileY[0];
    break;
  }
  layoutTail(ctx, in);
}

}  // namespace pz
