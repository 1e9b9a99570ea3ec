// One layout pass: what the table layout is given, and the working values
// and pile writes shared by the generic styles and the game-specific
// arrangements (table/layout.h, table/special_layouts.h).
#pragma once

#include <string>
#include <string_view>

#include "foundation/context.h"

namespace pz {

struct LayoutInput {
  // Layout code and pile count of each group.
  std::string stockCode;
  int numStockPiles = 0;
  std::string foundationCode;
  int numFoundations = 0;
  std::string tableauCode;
  int numTableaus = 0;
  std::string reserveCode;
  int numReserves = 0;
  std::string secondWasteCode;
  int numSecondWaste = 0;
  // The play area.
  int width = 0;
  int height = 0;
  int bottom = 0;
  int allowance = 0;  // added to the bottom while the status bar is hidden
  int top = 0;
  // The main window and the screen.
  int windowHeight = 0;  // outer height of the main window
  int screenWidth = 0;
  int screenHeight = 0;
  int shadowOffset = 0;
  bool statusBarVisible = false;
  int scrollPosition = 0;  // the board scroll bar's position
};

// The working values of one layout pass and write access to the piles, shared
// by the generic styles and the game-specific arrangements.
class TableLayout {
 public:
  TableLayout(GameContext& ctx, const LayoutInput& in);

  GameContext& ctx;
  const LayoutInput& in;
  int CW = 0;  // card width
  int CH = 0;  // card height
  int W = 0;   // usable width
  int Gap = 0;
  int top = 0;
  int B = 0;   // bottom, with the status-bar allowance
  int LeftMargin = 0;
  std::string occupiedRows;  // row characters of stock, foundations, reserves

  // Y of row line r ('1'-'6'); false for any other character.
  bool rowLine(char r, int& y) const;
  int row(int r) const { return rows_[r]; }  // r in 1..6
  // Centred sets: C3.n and C4.n for n >= 1 (each CH + 10 below the last).
  int c3(int n) const { return c3_ + (n - 1) * (CH + 10); }
  int c4(int n) const { return c4_ + (n - 1) * (CH + 10); }

  // "High" area or screen: at least 500 pixels.
  bool highArea() const { return in.height >= 500; }
  bool highScreen() const { return in.screenHeight >= 500; }

  // Writing a pile (table coordinates, kept to 16 bits); indexes outside the
  // arrays are ignored.
  void stock(int i, int x, int y);
  void foundation(int i, int x, int y);
  void tableau(int i, int x, int y);
  void reserve(int i, int x, int y);
  void stockX(int i, int x);
  void foundationX(int i, int x);
  void tableauX(int i, int x);
  void reserveX(int i, int x);

  // Reading back (table coordinates); 0 outside the arrays.
  int sx(int i) const;
  int sy(int i) const;
  int fx(int i) const;
  int fy(int i) const;
  int tx(int i) const;
  int ty(int i) const;
  int rx(int i) const;
  int ry(int i) const;

  int rule(int word) const { return ctx.GameRules[word]; }

 private:
  int rows_[7] = {};
  int c3_ = 0;
  int c4_ = 0;
};

// Row character and style of a layout code ("1005" -> '1', "005").
char fnLayoutRowChar(std::string_view code);
std::string fnLayoutStyle(std::string_view code);

}  // namespace pz
