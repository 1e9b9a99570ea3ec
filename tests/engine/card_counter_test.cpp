#include "engine/card_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/piles.h"
#include "engine/rules.h"
#include "support/card_fixture.h"

namespace pz {
namespace {

using namespace test::cards;

// One table for every case: stock H1 H2, waste H3 H4 (H4 on top), second
// waste H5 face up, tableau 1 D1 face down under D2, foundation 1 C1,
// reserve 1 S1 face down, reserve 2 S2 face up, and S13 on a tableau pile
// that is not in play. Two-deck games add D5 of the second deck face down
// on tableau 2.
struct CounterTable : test::BareTable {
  CardCounterModel model;
  void lay(int numCards, int hasStock, int hasWaste) {
    TGameRules& r = ctx.GameRules;
    r[NumCards] = static_cast<int16_t>(numCards);
    r[HasStock] = static_cast<int16_t>(hasStock);
    r[HasWaste] = static_cast<int16_t>(hasWaste);
    r[NumTableaus] = 7;
    r[NumFoundations] = 4;
    r[NumReserves] = 2;
    ctx.StockPiles = {pile({H(1), H(2)}), pile({H(3), H(4)}), pile({H(5)})};
    ctx.TableauPiles[0] = pile({D(1), D(2)});
    ctx.TableauPiles[7] = pile({S(13)});
    ctx.FoundationPiles[0] = pile({C(1)});
    ctx.ReservePiles[0] = pile({S(1)});
    ctx.ReservePiles[1] = pile({S(2)});
    for (int down : {D(1), S(1), H(1)}) fnSetCardFaceFlag(ctx.CardList, down, "0");
    if (numCards == 104) {
      ctx.TableauPiles[1] = pile({Deck2(D(5))});
      fnSetCardFaceFlag(ctx.CardList, Deck2(D(5)), "0");
    }
  }
  // The cells of `cards` as shown: U up, D down, . not met, blank not drawn.
  std::string shown(const std::vector<int>& cards) const {
    std::string s;
    for (int card : cards) {
      switch (model.shown(card)) {
        case CounterCell::Up: s += 'U'; break;
        case CounterCell::Down: s += 'D'; break;
        case CounterCell::None: s += '.'; break;
        case CounterCell::Blank: s += ' '; break;
      }
    }
    return s;
  }
};

const std::vector<int> probes{H(1), H(2), H(3), H(4), H(5), D(1), D(2),
                              C(1), S(1), S(2), S(13), Deck2(D(5))};

TEST_F(CounterTable, FullRefreshByOptionsPacksAndStock) {
  struct Case {
    const char* what;
    int numCards, hasStock, hasWaste;
    bool tableauOnly, stockOnly, inverted;
    const char* expected;  // the probes: H1 H2 H3 H4 H5 D1 D2 C1 S1 S2 S13 D5'
  };
  const Case cases[] = {
      {"stock and waste", 52, 1, 1, false, false, false, "DDUUUDUUDU. "},
      {"waste without stock: only its top seen", 52, 0, 1, false, false, false, "DDDUUDUUDU. "},
      {"stock without waste: the waste is not looked at", 52, 1, 0, false, false, false,
       "DD..UDUUDU. "},
      {"tableau only", 52, 1, 1, true, false, false, "....UDUUDU. "},
      {"stock only", 52, 1, 1, false, true, false, "DDUU....... "},
      {"inverted", 52, 1, 1, false, false, true, "UUDDDUDDUD. "},
      {"inverted stock only", 52, 1, 1, false, true, true, "UUDD....... "},
      {"two packs", 104, 1, 1, false, false, false, "DDUUUDUUDU.D"},
      {"two packs, waste without stock, inverted", 104, 0, 1, false, false, true, "UUUDDUDDUD.U"},
      {"two packs, tableau only", 104, 1, 1, true, false, false, "....UDUUDU.D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lay(c.numCards, c.hasStock, c.hasWaste);
    model = {};
    model.setTableauOnly(c.tableauOnly);
    model.setStockOnly(c.stockOnly);
    model.setInverted(c.inverted);
    model.refreshCounts(ctx);
    EXPECT_EQ(shown(probes), c.expected);
    EXPECT_EQ(model.rowsShown(), c.numCards == 104 ? 8 : 4);
    // Every card of the game has a cell; the cells past it are not drawn.
    EXPECT_EQ(model.shown(c.numCards == 104 ? Deck2(S(13)) : S(12)), CounterCell::None);
    EXPECT_EQ(model.shown(c.numCards + 1 <= CardCount ? c.numCards + 1 : 0), CounterCell::Blank);
  }
}

TEST(CardCounterGrid, GeometryAndPictures) {
  EXPECT_EQ(CardCounterModel::rowTop(0), 3);
  EXPECT_EQ(CardCounterModel::rowTop(15), 273);
  struct Cell {
    int card, row, x;
  };
  for (const Cell& c : {Cell{H(1), 0, 16}, Cell{H(13), 0, 184}, Cell{D(1), 1, 16},
                        Cell{S(13), 3, 184}, Cell{Deck2(H(1)), 4, 16}, Cell{104, 7, 184}}) {
    EXPECT_EQ(CardCounterModel::rowOf(c.card), c.row) << c.card;
    EXPECT_EQ(CardCounterModel::columnX(c.card), c.x) << c.card;
  }
  EXPECT_EQ(CardCounterModel::rowOf(0), -1);
  EXPECT_EQ(CardCounterModel::rowOf(105), -1);
  EXPECT_STREQ(CardCounterModel::suitIconName(5), "card_diamonds");
  EXPECT_EQ(CardCounterModel::pictureName(Deck2(C(12)), CounterCell::Up), "Card_12_Up");
  EXPECT_EQ(CardCounterModel::pictureName(S(1), CounterCell::Down), "Card_1_Down");
  EXPECT_EQ(CardCounterModel::pictureName(S(1), CounterCell::None), "Card_None");
  EXPECT_EQ(CardCounterModel::pictureName(S(1), CounterCell::Blank), "");
  CardCounterModel m;
  m.prepareGrid(52);
  EXPECT_EQ(m.gridHeight(), 75);
  m.prepareGrid(104);
  EXPECT_EQ(m.gridHeight(), 147);
}

// The hook changes a cell only for the kinds of pile the filter shows:
// 1 and 2 (stock, waste) under "Stock only", any other under "Tableau only".
TEST_F(CounterTable, CardChangeFollowsTheFilter) {
  struct Case {
    bool tableauOnly, stockOnly;
    int kind;
    bool drawn;
  };
  const Case cases[] = {
      {false, false, PileKindStock, true},      {false, false, PileKindReserve, true},
      {false, true, PileKindStock, true},       {false, true, PileKindWaste, true},
      {false, true, PileKindSecondWaste, false}, {false, true, PileKindTableau, false},
      {true, false, PileKindWaste, false},      {true, false, PileKindSecondWaste, true},
      {true, false, PileKindFoundation, true},  {true, false, PileKindReserve, true},
  };
  lay(52, 1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tableau only " << c.tableauOnly << ", stock only "
                                    << c.stockOnly << ", kind " << c.kind);
    model = {};
    model.setTableauOnly(c.tableauOnly);
    model.setStockOnly(c.stockOnly);
    model.prepareGrid(52);
    EXPECT_EQ(model.cardChanged(ctx, C(7), c.kind, true, 1),
              c.drawn ? CounterRedraw::Cell : CounterRedraw::Nothing);
    EXPECT_EQ(model.seen(C(7)), c.drawn ? CounterCell::Up : CounterCell::None);
    if (!c.drawn) continue;
    model.cardChanged(ctx, C(7), c.kind, false, 1);
    EXPECT_EQ(model.seen(C(7)), CounterCell::Down);
    model.cardChanged(ctx, C(7), c.kind, true, 2);  // the place it left
    EXPECT_EQ(model.seen(C(7)), CounterCell::None);
  }
  EXPECT_EQ(model.cardChanged(ctx, 0, PileKindTableau, true, 1), CounterRedraw::Nothing);
  EXPECT_EQ(model.cardChanged(ctx, 105, PileKindTableau, true, 1), CounterRedraw::Nothing);
}

// Undo, redo and a loaded game only ask for a full refresh. Under "Tableau
// only" that refresh rebuilds the tableau cells too (the stock's stay
// unmet), so a card turned back face down by an undo does not stay shown
// face up.
TEST_F(CounterTable, FullRefreshRequestServesEveryFilter) {
  lay(52, 1, 1);
  for (int filter = 0; filter < 3; ++filter) {
    SCOPED_TRACE(filter);
    model = {};
    model.setTableauOnly(filter == 1);
    model.setStockOnly(filter == 2);
    fnSetCardFaceFlag(ctx.CardList, D(1), "1");
    model.refreshCounts(ctx);
    fnSetCardFaceFlag(ctx.CardList, D(1), "0");  // the undo turned it back
    ctx.StockPiles[0] = pile({H(1)});
    ctx.StockPiles[1] = pile({H(3), H(4), H(2)});
    EXPECT_EQ(model.cardChanged(ctx, -1, 0, false, 0), CounterRedraw::All);
    EXPECT_EQ(shown({D(1), H(2)}), filter == 1 ? "D." : filter == 2 ? ".U" : "DU");
    ctx.StockPiles = {pile({H(1), H(2)}), pile({H(3), H(4)}), pile({H(5)})};
  }
}

// With a waste and no stock, a deal's step 2 shows the waste's new top face
// up; other steps, other tables and "Tableau only" leave the grid alone.
TEST_F(CounterTable, StockTopShownAfterTheDeal) {
  struct Case {
    int hasStock, hasWaste, step;
    bool tableauOnly;
    int drawn;
  };
  const Case cases[] = {
      {0, 1, 2, false, H(4)}, {0, 1, 1, false, 0}, {1, 1, 2, false, 0},
      {0, 1, 2, true, 0},
  };
  for (const Case& c : cases) {
    lay(52, c.hasStock, c.hasWaste);
    model = {};
    model.setTableauOnly(c.tableauOnly);
    model.prepareGrid(52);
    EXPECT_EQ(model.stockTopChanged(ctx, c.step), c.drawn);
    EXPECT_EQ(model.seen(H(4)), c.drawn ? CounterCell::Up : CounterCell::None);
  }
  lay(52, 0, 1);
  ctx.StockPiles[1].clear();
  EXPECT_EQ(model.stockTopChanged(ctx, 2), 0);
}

// Checking one filter clears the other.
TEST(CardCounterOptions, FiltersExcludeEachOther) {
  CardCounterModel m;
  m.setTableauOnly(true);
  m.setStockOnly(true);
  EXPECT_FALSE(m.tableauOnly());
  m.setTableauOnly(true);
  EXPECT_FALSE(m.stockOnly());
  m.setTableauOnly(false);
  EXPECT_FALSE(m.tableauOnly() || m.stockOnly());
}

}  // namespace
}  // namespace pz
