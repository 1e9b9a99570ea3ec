/*
 * Derives the working values of one layout pass from the layout input, and gives bounds-checked
 * read and write access to the context's pile coordinate arrays. The constructor fixes the card
 * size, usable width, gap, the six row lines, the bottom, the origins of the two centred sets, the
 * left margin and the occupied-row string. The generic styles and the special arrangements then
 * write piles through the setters and read earlier placements back through the getters, so a pile
 * placed first can anchor the ones placed after it.
 */
#include "table/layout_pass.h"

#include <algorithm>

#include "foundation/text.h"

namespace pz {

namespace {

bool isRowChar(char r) { return r >= '1' && r <= '6'; }

}  // namespace

// A code with no characters gives ' ', which rowLine rejects, so that group gets no row line.
char fnLayoutRowChar(std::string_view code) { return code.empty() ? ' ' : code[0]; }

std::string fnLayoutStyle(std::string_view code) {
  // substr(1, 3) takes at most three characters: "1005" gives "005", "12" gives "2", and a
  // one-character code gives an empty style.
  return code.size() > 1 ? std::string(code.substr(1, 3)) : std::string();
}

// ---- Working values -------------------------------------------------------

TableLayout::TableLayout(GameContext& c, const LayoutInput& i) : ctx(c), in(i) {
  CW = ctx.CardWidth;
  CH = ctx.CardHeight;
  const char stockRow = fnLayoutRowChar(in.stockCode);
  const std::string stockStyle = fnLayoutStyle(in.stockCode);
  // Areas under 500 pixels high lose 10 more pixels of width; e.g. width 800 and height 480 give W
  // = 788.
  W = in.width - 2 - (in.height < 500 ? 10 : 0);
  Gap = in.height >= 500 ? 10 : 5;
  top = in.top;
  // Each row line is the one above it plus Gap and a card height. A stock in row 1, or a stock in
  // row 2 or with style 003, adds 15 more pixels, and the rows below shift down with it.
  rows_[1] = top + Gap + (stockRow == '1' ? 15 : 0);
  rows_[2] = rows_[1] + Gap + CH + (stockRow == '2' || stockStyle == "003" ? 15 : 0);
  rows_[3] = rows_[2] + Gap + CH;
  rows_[4] = rows_[3] + Gap + CH;
  const bool tallWindow = in.windowHeight > 0.8 * in.screenHeight;
  // Row 5 is measured up from the bottom of the window when the window fills more than 80% of the
  // screen, and from the screen otherwise.
  rows_[5] = (tallWindow ? in.windowHeight - 50 : in.screenHeight - 30) - CH;
  rows_[6] = rows_[2] + (rows_[3] - rows_[2]) / 2;
  // Tableau style 015 replaces rows 1-3 with a fixed 15-pixel top and 5-pixel gaps; rows 4-6 keep
  // the values computed from the old rows.
  if (fnLayoutStyle(in.tableauCode) == "015") {
    rows_[1] = top + 15;
    rows_[2] = rows_[1] + 5 + CH;
    rows_[3] = rows_[2] + 5 + CH;
  }
  B = in.bottom + (in.statusBarVisible ? 0 : in.allowance);
  // c3_ centres three cards with two 10-pixel gaps between top and B, and never sits closer than 2
  // pixels below top; e.g. top 0, B 400 and CH 100 give (400 - 320) / 2 = 40.
  c3_ = std::max(top + 2, top + (B - top - (3 * CH + 20)) / 2);
  c4_ = std::max(top + 2, top + (B - top - (4 * CH + 30)) / 2);

  LeftMargin = W >= 650 ? 10 : 3;
  if (in.numStockPiles > 0) {
    LeftMargin += in.shadowOffset;
    static const char* const wide[] = {"003", "004", "005", "016", "019"};
    if (std::find(std::begin(wide), std::end(wide), stockStyle) != std::end(wide) ||
        fnLayoutStyle(in.secondWasteCode) == "004")
      LeftMargin += 15;
  }
  // A group with no piles gets ' ', so its row character does not count as occupied.
  auto occ = [](const std::string& code, int count) {
    return count < 1 ? ' ' : fnLayoutRowChar(code);
  };
  occupiedRows = {occ(in.stockCode, in.numStockPiles), occ(in.foundationCode, in.numFoundations),
                  occ(in.reserveCode, in.numReserves)};
}

bool TableLayout::rowLine(char r, int& y) const {
  if (!isRowChar(r)) return false;
  y = rows_[r - '0'];
  return true;
}

namespace {

template <std::size_t N>
void put(std::array<int16_t, N>& a, int i, int v) {
  // An index outside the array is dropped with no error; the value goes through toInt16 before it
  // is stored.
  if (i >= 0 && i < static_cast<int>(N)) a[static_cast<std::size_t>(i)] = toInt16(v);
}
template <std::size_t N>
int get(const std::array<int16_t, N>& a, int i) {
  // A read outside the array gives 0 instead of failing, so a rule can read a pile the game does
  // not have.
  return i >= 0 && i < static_cast<int>(N) ? a[static_cast<std::size_t>(i)] : 0;
}

}  // namespace

// Each setter writes X and Y of one pile through put. The X-only forms leave Y as it was, so a
// rule can take a pile off the table by its X alone.
void TableLayout::stock(int i, int x, int y) { put(ctx.StockPileX, i, x), put(ctx.StockPileY, i, y); }
void TableLayout::foundation(int i, int x, int y) {
  put(ctx.FoundationX, i, x), put(ctx.FoundationY, i, y);
}
void TableLayout::tableau(int i, int x, int y) { put(ctx.TableauX, i, x), put(ctx.TableauY, i, y); }
void TableLayout::reserve(int i, int x, int y) { put(ctx.ReserveX, i, x), put(ctx.ReserveY, i, y); }
void TableLayout::stockX(int i, int x) { put(ctx.StockPileX, i, x); }
void TableLayout::foundationX(int i, int x) { put(ctx.FoundationX, i, x); }
void TableLayout::tableauX(int i, int x) { put(ctx.TableauX, i, x); }
void TableLayout::reserveX(int i, int x) { put(ctx.ReserveX, i, x); }
int TableLayout::sx(int i) const { return get(ctx.StockPileX, i); }
int TableLayout::sy(int i) const { return get(ctx.StockPileY, i); }
int TableLayout::fx(int i) const { return get(ctx.FoundationX, i); }
int TableLayout::fy(int i) const { return get(ctx.FoundationY, i); }
int TableLayout::tx(int i) const { return get(ctx.TableauX, i); }
int TableLayout::ty(int i) const { return get(ctx.TableauY, i); }
int TableLayout::rx(int i) const { return get(ctx.ReserveX, i); }
int TableLayout::ry(int i) const { return get(ctx.ReserveY, i); }

}  // namespace pz
