/*
 * Checks the fixed arrangements that tableau styles 051 to 110 select, by running the whole layout
 * over the same 800 x 600 frame as the layout tests and comparing stored pile positions with
 * expected numbers. Frame holds the GameContext and LayoutInput. Its set() keeps a rules word and
 * the matching count in the input in step. Its at() turns a short pile name into the stored X and
 * Y. The table-driven test applies each case's rule words and then lays out the table. The later
 * tests cover which codes have an arrangement, that the other groups' styles have no effect, and
 * how the grid, pyramid and seven-column arrangements behave at edge widths or counts.
 */
#include "table/special_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/rules.h"
#include "table/layout.h"
#include "table/table_state.h"

namespace pz {
namespace {

// The frame of layout_test.cpp: usable width 798, top 5, bottom 539, big
// cards, row lines 15, 121, 227, 333, bottom line 642, C3.1 118, C4.1 65.
struct Frame {
  GameContext ctx;
  LayoutInput in;

  // Every group but the tableau gets "0000", so only the tableau code chooses an arrangement.
  // Three fan steps are preset so that any arrangement reading them gets fixed values without
  // calling fnSetFanSteps.
  explicit Frame(const std::string& tableauCode) {
    fnResetPilePositions(ctx);
    in.stockCode = in.foundationCode = in.reserveCode = in.secondWasteCode = "0000";
    in.tableauCode = tableauCode;
    in.width = 800, in.height = 600, in.bottom = 539, in.top = 5;
    in.windowHeight = 600, in.screenWidth = 1024, in.screenHeight = 768;
    ctx.TableState.FanStepFixedH() = 6;
    ctx.TableState.FanStepUpH() = 12;
    ctx.TableState.FanStep6H() = 7;
  }
  // Writes the word into the rules record, and for the five count words also copies the value into
  // LayoutInput, which carries its own counts. Other words, such as HasStock or NumTableauRows,
  // reach only the rules record.
  void set(int word, int value) {
    ctx.GameRules[word] = static_cast<int16_t>(value);
    switch (word) {
      case NumStockPiles: in.numStockPiles = value; break;
      case NumFoundations: in.numFoundations = value; break;
      case NumTableaus: in.numTableaus = value; break;
      case NumReserves: in.numReserves = value; break;
      case NumSecondWaste: in.numSecondWaste = value; break;
      default: break;
    }
  }
  void run() { fnComputeTableLayout(ctx, in); }
  // "T3": tableau pile 3; "F", "R", "S" for foundations, reserves and the
  // stock group.
  std::pair<int, int> at(const std::string& pile) const {
    // The index is every character after the letter, so "T15" gives 15. std::stoi throws if no
    // number follows. The index is not range-checked, so a name must stay inside the arrays.
    const auto i = static_cast<std::size_t>(std::stoi(pile.substr(1)));
    switch (pile[0]) {
      case 'T': return {ctx.TableauX[i], ctx.TableauY[i]};
      case 'F': return {ctx.FoundationX[i], ctx.FoundationY[i]};
      case 'R': return {ctx.ReserveX[i], ctx.ReserveY[i]};
      // Any letter other than T, F or R reads the stock group, so "S" works only by convention.
      // Index 2 there is the pile the case comments call the discard.
      default: return {ctx.StockPileX[i], ctx.StockPileY[i]};
    }
  }
};

// One expected position: a pile name as read by Frame::at and its X and Y.
struct Place {
  const char* pile;
  int x, y;
};
// The style digits without the row character, rule words applied in order before the run, and the
// piles to check. Piles not listed are not checked.
struct Case {
  const char* code;
  std::vector<std::pair<int, int>> words;
  std::vector<Place> places;
};

// Each code gets row character "1", so "051" runs as "1051". For example, 051 puts T0 at X 237 and
// Y 65, the first grid X at width 800 on centred line C4.1.
TEST(SpecialLayouts, EachArrangementPlacesItsPiles) {
  const Case cases[] = {
      {"051", {},
       {{"T0", 237, 65}, {"T15", 480, 383}, {"S0", 96, 224}, {"S2", 621, 224}}},
      {"052", {},
       {{"T1", 290, 206}, {"T0", 396, 75}, {"T3", 502, 206}, {"T4", 396, 337}, {"S0", 114, 75}, {"F3", 495, 330}}},
      {"053", {{NumTableaus, 13}, {NumTableauRows, 2}},
       {{"T0", 20, 57}, {"T5", 905, 57}, {"T6", 20, 163}, {"T12", 20, 269}, {"S2", 20, 390}}},
      {"054", {},
       {{"T0", 363, 15}, {"T6", 135, 327}, {"S0", 40, 15}, {"S1", 40, 131}, {"S2", 689, 15}}},
      {"055", {},
       {{"T0", 65, 57}, {"T3", 65, 375}, {"F2", 215, 269}, {"S0", 510, 158}, {"S1", 510, 274}}},
      {"056", {{NumFoundations, 8}, {NumStockPiles, 2}},
       {{"F0", 36, 50}, {"F7", 673, 50}, {"T5", 673, 211}, {"T0", 218, 211}, {"T11", 673, 347}, {"S0", 81, 211}, {"S1", 81, 347}}},
      {"057", {},
       {{"S0", 320, 60}, {"T0", 161, 166}, {"T11", 566, 272}, {"F0", 40, 15}, {"F3", 687, 333}}},
      {"058", {},
       {{"S0", 10, 35}, {"T0", 217, 65}, {"T19", 541, 383}, {"F0", 116, 171}, {"F3", 642, 277}}},
      {"059", {},
       {{"T0", 242, 35}, {"T3", 242, 359}, {"F1", 353, 143}, {"F7", 436, 359}, {"T6", 547, 251}}},
      {"060", {},
       {{"F3", 10, 338}, {"R0", 111, 20}, {"R7", 678, 20}, {"T7", 678, 126}}},
      {"061", {},
       {{"F0", 512, 20}, {"F3", 699, 184}, {"F6", 512, 358}, {"F9", 325, 184}, {"F11", 436, 35}, {"T4", 10, 285}}},
      {"062", {},
       {{"S1", 116, 15}, {"F0", 237, 15}, {"F11", 480, 126}, {"F4", 237, 237}}},
      {"063", {},
       {{"T0", 201, 146}, {"T9", 525, 252}, {"S2", 363, 20}, {"S0", 363, 378}}},
      {"064", {},
       {{"S1", 121, 15}, {"F3", 505, 15}, {"R3", 121, 227}, {"T0", 262, 121}}},
      {"065", {{NumTableaus, 7}, {NumReserves, 7}},
       {{"T6", 531, 15}, {"F0", 652, 15}, {"F3", 652, 393}, {"R0", 15, 393}}},
      {"066", {},
       {{"T0", 155, 26}, {"T24", 451, 422}, {"S0", 572, 157}, {"S2", 572, 291}}},
      {"067", {},
       {{"T3", 15, 358}, {"F0", 355, 25}, {"T4", 456, 25}}},
      {"068", {},
       {{"T0", 276, 26}, {"S1", 155, 125}, {"S0", 693, 157}}},
      {"069", {},
       {{"S1", 25, 15}, {"F7", 663, 15}, {"R0", 131, 121}, {"T0", 299, 121}}},
      {"070", {},
       {{"S1", 121, 53}, {"T0", 380, 28}, {"T2", 192, 224}, {"T5", 568, 224}, {"T7", 380, 420}, {"F0", 276, 95}, {"F4", 484, 353}}},
      {"071", {},
       {{"T12", 109, 398}, {"T0", 169, 50}, {"T4", 59, 166}, {"T6", 522, 166}, {"T11", 643, 282}, {"S2", 363, 224}}},
      {"072", {},
       {{"F0", 67, 26}, {"F4", 423, 26}, {"T0", 1, 125}, {"T17", 745, 224}, {"T18", 25, 323}, {"R0", 66, 422}}},
      {"073", {},
       {{"T0", 244, 65}, {"T7", 628, 383}, {"F0", 355, 118}, {"F8", 517, 330}, {"S0", 93, 150}, {"S1", 93, 298}}},
      {"074", {},
       {{"S0", 151, 30}, {"T0", 252, 141}, {"T3", 495, 141}, {"F0", 373, 30}}},
      {"075", {},
       {{"F0", 72, 93}, {"F15", 639, 199}, {"S0", 300, 355}, {"S1", 411, 355}}},
      {"076", {},
       {{"F8", 121, 109}, {"T0", 37, 210}, {"S0", 20, 109}}},
      {"077", {},
       {{"T0", 72, 65}, {"T8", 234, 277}, {"T11", 477, 277}, {"S2", 72, 383}}},
      {"078", {{NumTableaus, 18}, {NumStockPiles, 1}},
       {{"S0", 10, 7}, {"F0", 166, 26}, {"T0", 10, 125}, {"T14", 634, 323}, {"T17", 322, 422}}},
      {"079", {},
       {{"T0", 262, 98}, {"T8", 444, 330}, {"S0", 121, 330}, {"S2", 585, 330}}},
      {"080", {},
       {{"S1", 186, 166}, {"F4", 297, 40}, {"F3", 540, 166}}},
      {"081", {{HasStock, 1}},
       {{"S0", 62, 224}, {"T0", 173, 65}, {"T19", 477, 383}, {"F0", 593, 65}, {"F7", 669, 383}}},
      {"082", {{NumTableaus, 13}, {NumFoundations, 4}, {NumStockPiles, 1}},
       {{"S0", 15, 15}, {"T0", 123, 15}, {"T6", 639, 15}, {"F0", 747, 15}, {"F3", 747, 432}, {"T7", 123, 341}}},
      {"083", {},
       {{"T0", 39, 242}, {"F0", 79, 136}, {"S0", 160, 30}, {"S1", 261, 30}, {"R0", 403, 30}}},
      {"084", {},
       {{"S0", 121, 63}, {"T3", 500, 78}, {"T5", 591, 310}, {"T9", 500, 426}, {"T11", 136, 194}, {"F0", 242, 199}, {"F7", 485, 305}}},
      {"085", {},
       {{"F0", 25, 42}, {"F3", 574, 42}, {"T0", 25, 168}, {"T7", 574, 279}, {"S0", 25, 405}, {"R2", 574, 405}}},
      {"086", {{NumReserves, 2}},
       {{"S0", 25, 25}, {"F7", 683, 25}, {"T0", 70, 131}, {"R0", 151, 642}, {"R1", 232, 642}}},
      {"087", {},
       {{"F0", 80, 15}, {"T0", 323, 136}, {"T4", 647, 136}, {"R0", 222, 136}, {"S0", 120, 136}, {"S1", 120, 257}}},
      // The discard lies below the grid, under its last column.
      {"088", {},
       {{"T0", 24, 50}, {"T19", 632, 398}, {"S2", 632, 509}}},
      {"089", {},
       {{"T0", 126, 50}, {"T15", 534, 398}, {"S0", 23, 151}, {"S1", 23, 282}, {"F3", 713, 398}}},
      {"090", {},
       {{"T3", 10, 358}, {"F0", 312, 25}, {"F4", 393, 25}, {"T4", 494, 25}}},
      {"091", {},
       {{"T0", 60, 15}, {"T8", 242, 227}, {"F0", 373, 15}, {"F15", 646, 333}, {"S0", 60, 348}, {"S1", 151, 348}}},
      {"092", {},
       {{"T0", 156, 42}, {"T19", 488, 405}, {"S0", 37, 148}, {"S1", 37, 284}, {"F0", 607, 42}, {"F7", 690, 405}}},
      {"093", {},
       {{"T0", 196, 113}, {"T10", 277, 325}, {"T12", 439, 325}, {"S0", 55, 219}, {"S2", 661, 219}}},
      // The discard stands right of the grid (last column ends at 510).
      {"094", {},
       {{"T0", 277, 113}, {"T8", 439, 325}, {"S0", 136, 219}, {"S2", 580, 219}}},
      {"095", {},
       {{"T0", 237, 113}, {"T11", 480, 325}, {"S0", 96, 219}, {"S2", 621, 219}}},
      {"096", {{NumSecondWaste, 1}},
       {{"S0", 25, 15}, {"T0", 25, 121}, {"S2", 121, 15}}},
      {"097", {},
       {{"F0", 244, 65}, {"F7", 628, 383}, {"T0", 355, 118}, {"T8", 517, 330}, {"S0", 93, 150}, {"S1", 93, 298}}},
      {"098", {},
       {{"S0", 161, 63}, {"S2", 257, 63}, {"T0", 161, 199}, {"T11", 566, 325}}},
      {"099", {},
       {{"T0", 161, 65}, {"S2", 672, 65}, {"T11", 566, 211}, {"T12", 80, 382}}},
      {"100", {},
       {{"S2", 25, 30}, {"T0", 132, 30}, {"T7", 209, 242}, {"T16", 517, 348}}},
      {"101", {},
       {{"F0", 363, 121}, {"S0", 303, 247}, {"S1", 424, 247}}},
      {"103", {},
       {{"F0", 97, 123}, {"S0", 310, 264}, {"S1", 416, 264}}},
      {"104", {},
       {{"T0", 254, 80}, {"T4", 472, 214}, {"T5", 254, 348}, {"F0", 363, 281}, {"S0", 91, 146}, {"S1", 91, 282}}},
      {"105", {},
       {{"S1", 25, 111}, {"F0", 116, 10}, {"F15", 648, 111}, {"T7", 648, 212}}},
      {"106", {},
       {{"F0", 363, 52}, {"F1", 282, 100}, {"F3", 363, 158}, {"T0", 49, 264}, {"T4", 449, 264}, {"R0", 363, 264}, {"S0", 313, 385}}},
      {"107", {},
       {{"F0", 80, 45}, {"T0", 282, 171}, {"T8", 444, 383}, {"S0", 145, 209}, {"S1", 145, 345}}},
      {"108", {},
       {{"S0", 35, 27}, {"S1", 121, 27}, {"F0", 242, 37}, {"F4", 80, 143}, {"F11", 647, 143}, {"T0", 90, 279}, {"T15", 636, 382}}},
      {"109", {},
       {{"F0", 219, 65}, {"F4", 654, 65}, {"T0", 315, 171}, {"T11", 558, 383}, {"R0", 436, 65}, {"S0", 68, 151}, {"S1", 68, 297}}},
      {"110", {},
       {{"S0", 20, 219}, {"T0", 242, 113}, {"T2", 485, 335}, {"F0", 323, 171}, {"F2", 404, 277}}},
  };
  for (const Case& c : cases) {
    Frame f(std::string("1") + c.code);
    // Goes through set() so that a count such as NumTableaus 13 reaches both the rules record and
    // the layout input.
    for (const auto& [word, value] : c.words) f.set(word, value);
    f.run();
    // Comparing a pair checks X and Y at once, and a failure prints both with the code and pile
    // name.
    for (const Place& p : c.places)
      EXPECT_EQ(f.at(p.pile), std::make_pair(p.x, p.y)) << c.code << " " << p.pile;
  }
}

// The lookup takes the three style digits without a row character. Styles below 100 get a leading
// zero, so 51 becomes "051". 102 is the only code in the range without an arrangement.
TEST(SpecialLayouts, EveryStyleFrom051To110But102HasAnArrangement) {
  for (int style = 51; style <= 110; ++style) {
    const std::string code = (style < 100 ? "0" : "") + std::to_string(style);
    EXPECT_EQ(fnFindSpecialLayout(code) != nullptr, style != 102) << code;
  }
  // The values just outside the range, 050 and 111, find nothing.
  EXPECT_EQ(fnFindSpecialLayout("050"), nullptr);
  EXPECT_EQ(fnFindSpecialLayout("111"), nullptr);
}

// The shared styles of the other groups do not run after an arrangement: the
// table is the same whatever styles the other groups name.
TEST(SpecialLayouts, OtherGroupsKeepOnlyWhatTheArrangementPlaces) {
  for (int style = 51; style <= 110; ++style) {
    // 102 has no arrangement, so the general styles would lay it out and the two frames could
    // differ.
    if (style == 102) continue;
    const std::string code = "1" + std::string(style < 100 ? "0" : "") + std::to_string(style);
    Frame bare(code), styled(code);
    for (Frame* f : {&bare, &styled}) {
      // Both frames get the same nonzero counts for every group, so any group an arrangement could
      // place has piles.
      f->set(NumStockPiles, 2), f->set(NumFoundations, 8), f->set(NumTableaus, 12);
      f->set(NumReserves, 4), f->set(NumSecondWaste, 1), f->set(HasStock, 1), f->set(HasWaste, 1);
    }
    // Only the styled frame names row 3 styles for the stock, foundations, reserves and second
    // waste. The bare frame keeps "0000", so equal arrays show those styles changed nothing.
    styled.in.stockCode = "3013", styled.in.foundationCode = "3001";
    styled.in.reserveCode = "3004", styled.in.secondWasteCode = "3006";
    bare.run();
    styled.run();
    EXPECT_EQ(bare.ctx.StockPileX, styled.ctx.StockPileX) << code;
    EXPECT_EQ(bare.ctx.StockPileY, styled.ctx.StockPileY) << code;
    EXPECT_EQ(bare.ctx.FoundationX, styled.ctx.FoundationX) << code;
    EXPECT_EQ(bare.ctx.FoundationY, styled.ctx.FoundationY) << code;
    EXPECT_EQ(bare.ctx.ReserveX, styled.ctx.ReserveX) << code;
    EXPECT_EQ(bare.ctx.TableauX, styled.ctx.TableauX) << code;
  }
}

// Grids with the stock on the left and the discard on the right narrow the
// margin between them from 70 to 35 to 15 pixels, then move the grid right;
// the stock never starts left of the left margin.
TEST(SpecialLayouts, GridMarginNarrowsOnSmallerWindows) {
  struct Width {
    int width, firstX, stockX, discardX;
  };
  // At 800 the margin is 70: the stock is at 237 - 71 - 70 = 96 and the discard at 237 + 3 * 81 +
  // 71 + 70 = 621, as in case 051. At 560 the margin is 35. At 500 it is 15, and the stock would
  // be at 89 - 71 - 15 = 3, the left margin.
  const Width widths[] = {
      {800, 237, 237 - 71 - 70, 237 + 3 * 81 + 71 + 70},
      {560, 117, 117 - 71 - 35, 117 + 3 * 81 + 71 + 35},
      {500, 89, 3, 89 + 3 * 81 + 71 + 15},
  };
  for (const Width& w : widths) {
    Frame f("1051");
    f.in.width = w.width;
    f.run();
    EXPECT_EQ(f.ctx.TableauX[0], w.firstX) << w.width;
    EXPECT_EQ(f.ctx.StockPileX[0], w.stockX) << w.width;
    EXPECT_EQ(f.ctx.StockPileX[2], w.discardX) << w.width;
    // Arrangement 051 gives the stock group's second pile and the fourth foundation no place, so
    // both stay at OffTable at every width.
    EXPECT_EQ(f.ctx.StockPileX[1], OffTable) << w.width;
    EXPECT_EQ(f.ctx.FoundationX[3], OffTable) << w.width;
  }
}

TEST(SpecialLayouts, PyramidKeepsClearOfTheStock) {
  Frame f("1054");
  // At this width pile 0 is at 307 and each later pile is 38 pixels further left, so pile 5 is at
  // 117.
  f.in.width = 400;  // centred, pile 5 would lie under the stock
  f.run();
  EXPECT_EQ(f.ctx.TableauX[0], 307);
  // The stock's right edge, its X plus the card width 71, must end at least 3 pixels left of pile
  // 5.
  EXPECT_GE(f.ctx.TableauX[5] - (f.ctx.StockPileX[0] + 71), 3);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(f.ctx.TableauX[k], 307 - k * 38) << k;
}

// Seven columns; an eighth tableau pile or reserve gets a column of its own
// with the foundations right of it.
TEST(SpecialLayouts, EighthColumnIsNotLeftOffTheTable) {
  Frame f("1065");
  f.set(NumTableaus, 8);
  f.set(NumReserves, 8);
  f.run();
  // The eighth pile and reserve share column 7 at 15 + 7 * 86 = 617. The first foundation follows
  // at 617 + 71 + 50 = 738.
  EXPECT_EQ(f.ctx.TableauX[7], 15 + 7 * 86);
  EXPECT_EQ(f.ctx.ReserveX[7], 15 + 7 * 86);
  EXPECT_EQ(f.ctx.FoundationX[0], 15 + 7 * 86 + 71 + 50);
}

}  // namespace
}  // namespace pz
