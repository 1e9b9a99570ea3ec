#include "table/layout.h"

#include <gtest/gtest.h>

#include "engine/rules.h"
#include "table/table_state.h"

namespace pz {
namespace {

// An 800 x 600 window on a 1024 x 768 screen with the table from Y 5 to 539
// and big cards: usable width 798, row lines 15, 121, 227, 333.
struct LayoutTest : ::testing::Test {
  GameContext ctx;
  LayoutInput in;

  LayoutTest() {
    fnResetPilePositions(ctx);
    in.stockCode = in.foundationCode = in.tableauCode = in.reserveCode = in.secondWasteCode =
        "0000";
    in.width = 800, in.height = 600, in.bottom = 539, in.top = 5;
    in.windowHeight = 600, in.screenWidth = 1024, in.screenHeight = 768;
  }
  void tableau(const char* code, int n, int rows = 1) {
    in.tableauCode = code, in.numTableaus = n;
    ctx.GameRules[NumTableaus] = static_cast<int16_t>(n);
    ctx.GameRules[NumTableauRows] = static_cast<int16_t>(rows);
  }
  void run() { fnComputeTableLayout(ctx, in); }
  void expectTableau(int i, int x, int y) {
    EXPECT_EQ(ctx.TableauX[i], x) << "tableau " << i;
    EXPECT_EQ(ctx.TableauY[i], y) << "tableau " << i;
  }
};

TEST_F(LayoutTest, CentredRowOfSevenBigCards) {
  tableau("1001", 7);
  run();
  // Spacing (798 - 497) / 8 = 37, held to 20; first X (798 - 617) / 2.
  for (int k = 0; k < 7; ++k) expectTableau(k, 90 + k * 91, 15);
  EXPECT_EQ(ctx.TableauX[7], TableauSentinel);
}

TEST_F(LayoutTest, SpreadGridOfTwoRows) {
  tableau("1018", 8, 2);
  run();
  // Four a row; spacing (798 - 284 - 2) / 5 = 102, raised to 106; C4 lines 65, 171.
  expectTableau(0, 20, 65);
  expectTableau(3, 20 + 3 * 177, 65);
  expectTableau(4, 20, 171);
  expectTableau(7, 20 + 3 * 177, 171);
}

TEST_F(LayoutTest, LowPlayAreaNarrowsGapAndWidth) {
  in.height = in.windowHeight = 480;
  tableau("1001", 7);
  run();
  // Gap 5 and a usable width of 800 - 12 = 788.
  for (int k = 0; k < 7; ++k) expectTableau(k, 85 + k * 91, 10);
}

TEST_F(LayoutTest, RowLinesFollowTheStockRowAndStyle) {
  struct Case {
    const char* stock;
    const char* tableauCode;
    int windowHeight;
    int rows[6];  // lines 1 to 6
  };
  const Case cases[] = {
      {"0000", "0000", 600, {15, 121, 227, 333, 642, 174}},
      {"1000", "0000", 600, {30, 136, 242, 348, 642, 189}},  // stock on row 1
      {"2000", "0000", 600, {15, 136, 242, 348, 642, 189}},  // stock on row 2
      {"0003", "0000", 600, {15, 136, 242, 348, 642, 189}},  // stock style 003
      {"0000", "0015", 600, {20, 121, 222, 333, 642, 174}},  // tight tableau rows
      {"0000", "0000", 700, {15, 121, 227, 333, 554, 174}},  // a tall window
  };
  for (const Case& c : cases) {
    in.stockCode = c.stock, in.tableauCode = c.tableauCode, in.windowHeight = c.windowHeight;
    TableLayout L(ctx, in);
    SCOPED_TRACE(std::string(c.stock) + " " + c.tableauCode);
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(L.row(r), c.rows[r - 1]) << "row " << r;
    // The centred sets do not move with the stock.
    EXPECT_EQ(L.c3(1), 118);
    EXPECT_EQ(L.c4(1), 65);
    EXPECT_EQ(L.c4(3), 277);
  }
}

TEST_F(LayoutTest, LeftMarginWidensForTheStock) {
  struct Case {
    int width, stockPiles, shadow;
    const char *stock, *secondWaste;
    int margin;
  };
  const Case cases[] = {
      {800, 0, 9, "1005", "0000", 10}, {600, 0, 0, "1000", "0000", 3},
      {800, 2, 9, "1000", "0000", 19}, {800, 2, 9, "1005", "0000", 34},
      {800, 1, 0, "1019", "0000", 25}, {800, 1, 0, "1013", "1004", 25},
      {800, 1, 0, "1013", "0000", 10},
  };
  for (const Case& c : cases) {
    in.width = c.width, in.numStockPiles = c.stockPiles, in.shadowOffset = c.shadow;
    in.stockCode = c.stock, in.secondWasteCode = c.secondWaste;
    EXPECT_EQ(TableLayout(ctx, in).LeftMargin, c.margin) << c.stock << " " << c.stockPiles;
  }
}

TEST_F(LayoutTest, RowTableWithStockAndTableWithCells) {
  LayoutInput f = in;
  // Stock and waste top left, foundations over the last four columns.
  in.shadowOffset = 9;
  in.stockCode = "1005", in.numStockPiles = 2;
  in.foundationCode = "1007", in.numFoundations = 4;
  ctx.GameRules[HasStock] = ctx.GameRules[HasWaste] = 1;
  ctx.GameRules[TableauFanMode] = 1;
  tableau("2001", 7);
  run();
  EXPECT_EQ(ctx.StockPileX[0], 34);
  EXPECT_EQ(ctx.StockPileY[0], 30);
  EXPECT_EQ(ctx.StockPileX[1], 139);
  EXPECT_EQ(ctx.StockPileY[1], 30);
  expectTableau(0, 90, 136);
  expectTableau(6, 636, 136);
  EXPECT_EQ(ctx.FoundationX[0], 363);
  EXPECT_EQ(ctx.FoundationX[3], 636);
  EXPECT_EQ(ctx.FoundationY[3], 30);
  EXPECT_EQ(ctx.FoundationX[4], FoundationSentinel);
  EXPECT_EQ(ctx.TableState.FanRoomV(), 600 - 136);

  // Cells from the first column, foundations right-aligned.
  GameContext fc;
  fnResetPilePositions(fc);
  f.reserveCode = "1006", f.numReserves = 4;
  f.foundationCode = "1008", f.numFoundations = 4;
  f.tableauCode = "2002", f.numTableaus = 8;
  fc.GameRules[NumTableaus] = 8;
  fnComputeTableLayout(fc, f);
  EXPECT_EQ(fc.TableauX[0], 80);
  EXPECT_EQ(fc.TableauX[7], 80 + 7 * 81);
  EXPECT_EQ(fc.TableauY[7], 121);
  const int foundations[] = {469, 550, 631, 712};
  const int reserves[] = {80, 154, 228, 302};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(fc.FoundationX[k], foundations[k]) << k;
    EXPECT_EQ(fc.ReserveX[k], reserves[k]) << k;
    EXPECT_EQ(fc.ReserveY[k], 15) << k;
  }
}

TEST_F(LayoutTest, TableauStylesWithoutARuleLeaveTheTableauOff) {
  for (const char* code : {"1102", "1017", "1004", "1000"}) {
    fnResetPilePositions(ctx);
    tableau(code, 7);
    in.foundationCode = "1001", in.numFoundations = 4;
    run();
    for (int k = 0; k < 26; ++k) EXPECT_EQ(ctx.TableauX[k], TableauSentinel) << code << " " << k;
    EXPECT_EQ(ctx.FoundationX[0], 102) << code;  // (798 - 284 - 2) / 5
    EXPECT_EQ(ctx.FoundationX[1], 275) << code;
  }
}

TEST_F(LayoutTest, RowLeavingRoomForTheStockClampsAWideSpacingTo15) {
  tableau("1003", 4);
  run();
  // (798 - 355 - 32) / 6 = 68 is above 20, so 15; first X 179 + 22 + 71.
  expectTableau(0, 272, 15);
  expectTableau(1, 358, 15);
}

TEST_F(LayoutTest, SecondWasteUnderTheStock) {
  in.stockCode = "1005", in.numStockPiles = 1;
  in.secondWasteCode = "2016", in.numSecondWaste = 1;
  run();
  EXPECT_EQ(ctx.StockPileX[0], 25);
  EXPECT_EQ(ctx.StockPileX[2], 25);
  EXPECT_EQ(ctx.StockPileY[2], 30 + 96 + 20);  // below row line 1
}

// Grids that divide by the row count or the pile count survive data that
// would divide by zero, and still put every pile on the table.
TEST_F(LayoutTest, GridsSurviveDegenerateRowAndPileCounts) {
  struct Case {
    const char* code;
    int piles, rows, width;
  };
  const Case cases[] = {
      {"1010", 4, 0, 800}, {"1010", 3, 5, 800}, {"1018", 4, 0, 800}, {"1018", 2, 3, 800},
      {"1053", 4, 0, 800}, {"1053", 2, 6, 800}, {"1014", 1, 1, 60},  {"1015", 1, 1, 60},
  };
  for (const Case& c : cases) {
    fnResetPilePositions(ctx);
    in.width = c.width;
    tableau(c.code, c.piles, c.rows);
    run();
    for (int k = 0; k < c.piles; ++k)
      EXPECT_FALSE(fnIsOffTable(ctx.TableauX[k])) << c.code << " pile " << k;
  }
  EXPECT_EQ(ctx.TableauX[0], 3);  // the single pile starts at the left margin
}

// Counts from a damaged rules record never divide by zero or run past a list.
TEST_F(LayoutTest, CountsOutsideTheListsAreHeldToThem) {
  for (const char* code : {"1001", "1002", "1003", "1010"}) {
    fnResetPilePositions(ctx);
    tableau(code, -1);
    in.foundationCode = "1001", in.numFoundations = -1;
    in.reserveCode = "1005", in.numReserves = 40;
    run();
    EXPECT_EQ(ctx.TableauX[0], TableauSentinel) << code;
    EXPECT_EQ(ctx.FoundationX[0], FoundationSentinel) << code;
    EXPECT_EQ(ctx.ReserveX[7], 10 + 7 * 81) << code;  // eight cells, no more
  }
  fnResetPilePositions(ctx);
  tableau("1056", 12);  // spreads the foundations over F + 1 gaps
  in.numFoundations = -1;
  run();
  EXPECT_FALSE(fnIsOffTable(ctx.TableauX[11]));
}

// Cells of reserve style "005" that run into the tableau move a "002"
// row right of them once; any other row cannot move, and the layout ends.
TEST_F(LayoutTest, CellsOnTheLeftMoveTheRowOnce) {
  struct Case {
    const char* code;
    int piles, firstX;
  };
  const Case cases[] = {{"1002", 8, 253 + 71 + 86}, {"1001", 7, 90}};
  for (const Case& c : cases) {
    fnResetPilePositions(ctx);
    tableau(c.code, c.piles);
    in.reserveCode = "1005", in.numReserves = 4;
    run();
    EXPECT_EQ(ctx.ReserveX[3], 253) << c.code;
    EXPECT_EQ(ctx.TableauX[0], c.firstX) << c.code;
  }
}

TEST_F(LayoutTest, WasteTakesTheStocksRowWhenNoStyleGaveItOne) {
  ctx.GameRules[HasStock] = 1;
  in.stockCode = "2016", in.numStockPiles = 1;
  tableau("2001", 7);
  run();
  EXPECT_EQ(ctx.StockPileX[0], 90 - 71 - 30);
  EXPECT_EQ(ctx.StockPileY[1], ctx.StockPileY[0]);
  EXPECT_EQ(ctx.StockPileX[1], StockSentinel);
}

TEST_F(LayoutTest, GroupsOnUnsupportedRowsStayOffTheTable) {
  tableau("7001", 7);
  in.foundationCode = "0001", in.numFoundations = 4;
  in.reserveCode = "9004", in.numReserves = 2;
  in.stockCode = "0005", in.numStockPiles = 2;
  run();
  EXPECT_EQ(ctx.TableauX[0], TableauSentinel);
  EXPECT_EQ(ctx.FoundationX[0], FoundationSentinel);
  EXPECT_EQ(ctx.ReserveX[0], ReserveSentinel);
  EXPECT_EQ(ctx.StockPileX[0], StockSentinel);
}

TEST_F(LayoutTest, FanRoomReachesTheNextOccupiedRow) {
  struct Case {
    int fan;
    const char* tableauCode;
    const char* foundationCode;
    int foundations;
    const char* reserveCode;
    int room;
  };
  const Case cases[] = {
      {1, "1001", "3001", 4, "0000", 227 - 15},
      {1, "1001", "2001", 4, "3001", 121 - 15},
      {1, "1001", "0000", 0, "4001", 333 - 15},
      {1, "1001", "2001", 0, "0000", 600 - 15},  // an empty group occupies no row
      {1, "2001", "1001", 4, "0000", 600 - 121},
      {1, "4001", "0000", 0, "0000", 96},
      {3, "1001", "3001", 4, "0000", 96},
  };
  for (const Case& c : cases) {
    ctx.GameRules[TableauFanMode] = static_cast<int16_t>(c.fan);
    tableau(c.tableauCode, 7);
    in.foundationCode = c.foundationCode, in.numFoundations = c.foundations;
    in.reserveCode = c.reserveCode, in.numReserves = 1;
    run();
    EXPECT_EQ(ctx.TableState.FanRoomV(), c.room) << c.tableauCode << " " << c.foundationCode;
    EXPECT_EQ(ctx.TableState.FanRoomH(), 71);
  }
}

TEST_F(LayoutTest, TailKeepsTheScrollAndCopiesTheStockGroup) {
  in.scrollPosition = 40;
  in.stockCode = "1005", in.numStockPiles = 2;
  ctx.TableState.ScrollY() = 7;
  run();
  EXPECT_EQ(ctx.TableState.ScrollY(), 40);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ctx.StockDrawX[i], ctx.StockPileX[i]) << i;
    EXPECT_EQ(ctx.StockBaseY[i], ctx.StockPileY[i]) << i;
    EXPECT_EQ(ctx.StockDrawY[i], ctx.StockPileY[i] - 40) << i;
  }
  EXPECT_EQ(ctx.StockDrawY[2], -10040);
}

TEST_F(LayoutTest, RightwardFanRoomIsTheColumnStep) {
  ctx.GameRules[TableauFanMode] = 2;
  tableau("1001", 7);
  run();
  EXPECT_EQ(ctx.TableState.FanRoomH(), 91);
  // A single pile measures against the first foundation, here off the table;
  // the result stays a 16-bit value.
  fnResetPilePositions(ctx);
  tableau("1001", 1);
  run();
  EXPECT_EQ(ctx.TableState.FanRoomH(), -10001 - ctx.TableauX[0]);
}

}  // namespace
}  // namespace pz
