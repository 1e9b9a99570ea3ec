// Table state: the card size, every pile at its "not on the table"
// sentinel, the fan steps for the card size and the piles laid out over the
// play area of the main window. The set-up before every deal, and whenever
// the window or the card size changes, runs them after reloading the rules
// record (fnSetupTable, engine/table_setup.h).
//
// The view-state words themselves live in TTableState (foundation/context.h).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/context.h"
#include "table/pile_sentinels.h"

namespace pz {

// Cards are shown on the table while a game is in progress, while the
// demo player shows its game (which is no game of the player's) and while a
// finished game stands there as it was opened; otherwise the table is the
// bare background.
inline bool fnTableShowsCards(const GameContext& ctx) {
  return ctx.Main.GameInProgress || ctx.DemoModeActive || ctx.Main.FinishedTableShown;
}

// The main window and the screen as the table sees them.
struct TableWindowMetrics {
  int screenWidth = 1024;
  int screenHeight = 768;
  int windowWidth = 800;    // outer size of the main window
  int windowHeight = 600;
  int clientWidth = 792;    // the window's client area
  int clientHeight = 540;
  int scrollBarWidth = 16;  // the board's vertical scroll bar
  int scrollPosition = 0;   // and its position
  // Bottom edge of the first visible of the demo panel and the two toolbars;
  // below 0 when none is visible.
  int panelsBottom = -1;
  bool statusBarVisible = false;
};

// What the table set-up asks of the main window.
class ITableWindow {
 public:
  virtual ~ITableWindow() = default;
  virtual TableWindowMetrics metrics() { return {}; }
  // Enables or disables the preferences command (mnuCustomize).
  virtual void setCustomizeEnabled(bool /*enabled*/) {}
  // The card size globals have changed (fnSetCardSizeGlobals ran): the rest
  // of applying a card size, i.e. the card rectangle, the card pictures and
  // the drag image.
  virtual void cardSizeChanged() {}
  // Invalidates a rectangle of the table (window coordinates) and repaints
  // it at once; the whole table when `whole` is set.
  virtual void invalidate(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/,
                          bool /*whole*/) {}
};

// A window that reports the defaults above and does nothing.
ITableWindow& headlessTableWindow();

struct TableServices {
  ITableWindow* window = &headlessTableWindow();
};

// The table services of a context (GameContext::tableSvc), or the headless
// set when none was attached.
TableServices& tableServices(const GameContext& ctx);

// CardHeight x CardWidth from the state field CardSize: "B" 96 x 71,
// "M" 80 x 59, "L" 32 x 25; any other letter leaves both unchanged.
void fnSetCardSizeGlobals(GameContext& ctx);

// Every pile at its sentinel.
void fnResetPilePositions(GameContext& ctx);

// The layout code of a pile group: the first character of the row word in
// decimal followed by the style word as three zero-padded digits
// (row 1, style 5: "1005").
std::string fnLayoutCode(int rowWord, int styleWord);

// Fan steps of TableState for the card size and the fan modes of the rules.
void fnSetFanSteps(GameContext& ctx);

// Lays the piles out over the play area of the main window.
void fnLayoutTableForGame(GameContext& ctx);

}  // namespace pz
