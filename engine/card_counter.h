// The card counter: one cell per card of the game telling whether the
// player has seen the card face up, knows it only face down, or has not met
// it. This is the window's content without the window: the cell states from
// the piles and the options, and the grid's geometry. The window draws
// what this model holds (shell/dlg_card_counter.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/context.h"

namespace pz {

enum class CounterCell : uint8_t {
  Blank,  // not part of the grid (above the game's card count): nothing drawn
  None,   // not met: "Card_None"
  Up,     // seen face up
  Down,   // known face down
};

// What a change asks the window to draw again.
enum class CounterRedraw : uint8_t { Nothing, Cell, All };

class CardCounterModel {
 public:
  static constexpr int RowCount = 16;   // room for four decks
  static constexpr int CellWidth = 14;  // the pictures are at most 14 x 18
  static constexpr int CellHeight = 18;
  // The grid: the King's column ends at 198.
  static constexpr int GridWidth = 13 * 14 + 2 + CellWidth + 2;

  // Top of row r (0..15): 3, 21, .., 273. Row 4d + s holds suit s (hearts,
  // diamonds, clubs, spades) of deck d.
  static int rowTop(int row) { return 3 + CellHeight * row; }
  // The row of a card code (1..104); -1 for any other code.
  static int rowOf(int card);
  // Left of a card's cell: rank x 14 + 2 (Ace at 16, King at 184); the
  // suit icon of the row is at 0.
  static int columnX(int card);
  // The picture of a cell as it shows: "Card_<rank>_Up", "Card_<rank>_Down",
  // "Card_None"; empty for a blank cell.
  static std::string pictureName(int card, CounterCell shown);
  // The suit icon of row r: "card_hearts" .. "card_spades".
  static const char* suitIconName(int row);

  // ---- Options: "Tableau only" and "Stock only" exclude each other ----
  bool tableauOnly() const { return tableauOnly_; }
  bool stockOnly() const { return stockOnly_; }
  bool inverted() const { return inverted_; }
  // Setting one of the two filters clears the other.
  void setTableauOnly(bool on);
  void setStockOnly(bool on);
  void setInverted(bool on) { inverted_ = on; }

  // ---- The grid ----
  // The game's card count (rules word NumCards) the grid was prepared for.
  int numCards() const { return numCards_; }
  // Rows the window shows: 8 for two decks, else 4.
  int rowsShown() const { return numCards_ == 104 ? 8 : 4; }
  // Height of the drawing: the top margin and the rows shown.
  int gridHeight() const { return rowTop(rowsShown()); }

  // The state recorded for a card (Blank outside 1..104).
  CounterCell seen(int card) const;
  // The state drawn: "Inverted" swaps Up and Down.
  CounterCell shown(int card) const;

  // Empties the grid: cards 1..numCards not met, the others blank.
  void prepareGrid(int numCards);
  // Rebuilds every cell from the piles of the table, as the filters allow:
  // stock and waste unless "Tableau only", the rest unless "Stock only".
  void refreshCounts(const GameContext& ctx);
  // A card changed place or face: mode 2 for the place it left (the cell
  // goes back to not met), any other mode for the place it reached. card -1
  // asks for a full refresh. A cell changes when no filter is set, or when
  // the kind (1 stock, 2 waste, 3..6 the others) is the filter's.
  CounterRedraw cardChanged(const GameContext& ctx, int card, int pileKind, bool faceUp, int mode);
  // After a stock-to-waste deal (step 2): with a waste and no stock the
  // waste's top card shows face up. The card whose cell changed, or 0.
  int stockTopChanged(const GameContext& ctx, int step);

 private:
  void set(int card, CounterCell c);

  std::array<CounterCell, 105> cells_{};  // by card code; [0] unused
  int numCards_ = 52;
  bool tableauOnly_ = false, stockOnly_ = false, inverted_ = false;
};

}  // namespace pz
