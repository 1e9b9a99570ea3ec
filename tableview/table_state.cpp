/*
 * Sets up the table view for the current game. fnSetupTable loads the game's rules, then handles
 * the card set: on a narrow screen a game that needs room gets a smaller set, and otherwise the
 * user's own set comes back. It then resets pile positions, sets fan steps and lays out the table,
 * in that order. The state record's CardSize field drives both the pixel size globals and the fan
 * steps. Window access goes through tableServices, which falls back to a shared static instance
 * when the context supplies none.
 */
#include "tableview/table_state.h"

#include "engine/engine_ports.h"
#include "engine/rules.h"
#include "engine/undo.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "tableview/layout.h"

namespace pz {

// A function-local static, so every caller gets the same instance for the life of the program.
ITableWindow& headlessTableWindow() {
  static ITableWindow window;
  return window;
}

TableServices& tableServices(const GameContext& ctx) {
  static TableServices headless;
  // When ctx.tableSvc is null, all such callers share one default TableServices object.
  return ctx.tableSvc ? *ctx.tableSvc : headless;
}

void fnSetCardSizeGlobals(GameContext& ctx) {
  const std::string size = fnGetStateField(ctx, CardSize);
  // Any CardSize other than "B", "M" or "L" leaves CardHeight and CardWidth unchanged.
  if (size == "B") {
    ctx.CardHeight = 96, ctx.CardWidth = 71;
  } else if (size == "M") {
    ctx.CardHeight = 80, ctx.CardWidth = 59;
  } else if (size == "L") {
    ctx.CardHeight = 32, ctx.CardWidth = 25;
  }
}

void fnResetPilePositions(GameContext& ctx) {
  // Every slot is set to its pile kind's sentinel so no position from the previous game survives;
  // the layout step fills them in afterwards.
  ctx.StockPileX.fill(StockSentinel), ctx.StockPileY.fill(StockSentinel);
  ctx.FoundationX.fill(FoundationSentinel), ctx.FoundationY.fill(FoundationSentinel);
  ctx.TableauX.fill(TableauSentinel), ctx.TableauY.fill(TableauSentinel);
  ctx.ReserveX.fill(ReserveSentinel), ctx.ReserveY.fill(ReserveSentinel);
}

// Only the first character of rowWord's decimal text is kept, so rowWord 12 contributes just "1"
// and a negative rowWord just "-". It is followed by styleWord passed through zeroPad with width
// 3.
std::string fnLayoutCode(int rowWord, int styleWord) {
  return std::string(1, std::to_string(rowWord)[0]) + zeroPad(styleWord, 3);
}

namespace {

std::string narrowScreenMessage(const GameContext& ctx) {
  return "Your video card runs at 640x480 pixels.\r"
         "For best graphics display, screen resolution should be set to 800x600 pixels or "
         "higher. However, it's possible to play " +
         trimRight(fnGetStateField(ctx, CurrentGameName).substr(0, 50)) + " " +
         "using a predefined card and deck set.";
}

}  // namespace

bool fnSetupTable(GameContext& ctx) {
  ctx.GameRules.clear();
  const bool loaded = fnLoadGameRules(ctx);
  // Recorded so that any size change made by the swap below can be detected afterwards.
  const std::string sizeBefore = fnGetStateField(ctx, CardSize);
  ITableWindow& window = *tableServices(ctx).window;
  TTableState& ts = ctx.TableState;
  bool announce = false, repaint = false;

  // Games that need room get a smaller card set on a narrow screen; the
  // user's own set is kept aside and comes back on a wide screen or with a
  // game that does not need the room.
  if (window.metrics().screenWidth >= 650 || ctx.GameRules[NeedsLargeScreen] != 1) {
    // A non-empty SavedCardDeck marks a set put aside. Clearing the three saved fields after
    // restoring keeps it from being restored twice.
    if (!fnGetStateField(ctx, SavedCardDeck).empty()) {
      fnSetStateField(ctx, CardSize, fnGetStateField(ctx, SavedCardSize));
      fnSetStateField(ctx, CardDeck, fnGetStateField(ctx, SavedCardDeck));
      fnSetStateField(ctx, CardBack, fnGetStateField(ctx, SavedCardBack));
      fnSetStateField(ctx, SavedCardSize, "");
      fnSetStateField(ctx, SavedCardDeck, "");
      fnSetStateField(ctx, SavedCardBack, "");
    }
    window.setCustomizeEnabled(true);
  } else {
    // Only size "B" is swapped down, to "M" with deck "003" and back "006". For other sizes
    // nothing is saved, and SmallScreenSet becomes 1, which also skips the announcement below.
    if (fnGetStateField(ctx, CardSize) == "B") {
      fnSetStateField(ctx, SavedCardSize, fnGetStateField(ctx, CardSize));
      fnSetStateField(ctx, SavedCardDeck, fnGetStateField(ctx, CardDeck));
      fnSetStateField(ctx, SavedCardBack, fnGetStateField(ctx, CardBack));
      fnSetStateField(ctx, CardDeck, "003");
      fnSetStateField(ctx, CardBack, "006");
      fnSetStateField(ctx, CardSize, "M");
    } else {
      ts.SmallScreenSet() = 1;
    }
    window.setCustomizeEnabled(false);
    // SmallScreenSet holds 2 from start-up until the first game switch
    // clears it; like 1 it means "nothing to announce".
    if (ts.SmallScreenSet() == 0) {
      ts.SmallScreenSet() = 1;
      // SmallScreenWarned limits the message to once, but a repaint follows every time
      // SmallScreenSet goes from 0 to 1.
      if (ts.SmallScreenWarned() != 1) {
        announce = true;
        ts.SmallScreenWarned() = 1;
      }
      repaint = true;
    }
  }
  // The globals and window are updated only on a real change, such as B swapped to M or M restored
  // to B.
  if (fnGetStateField(ctx, CardSize) != sizeBefore) {
    fnSetCardSizeGlobals(ctx);
    window.cardSizeChanged();
  }
  // Fan steps read CardSize and GameRules, and the layout runs last, after the positions have been
  // reset.
  fnResetPilePositions(ctx);
  fnSetAutoPlayButton(ctx, ctx.GameRules[AutoPlayAvailable] != 0);
  fnSetFanSteps(ctx);
  fnLayoutTableForGame(ctx);

  // The message and the repaint wait until the table is whole again.
  if (announce) ctx.svc.ui->info(narrowScreenMessage(ctx));
  if (repaint) engineServices(ctx).view->repaintAll();
  // The result only reports whether the rules loaded; the layout runs even when loading failed.
  return loaded;
}

void fnSetFanSteps(GameContext& ctx) {
  TTableState& t = ctx.TableState;
  const std::string size = fnGetStateField(ctx, CardSize);
  const int tableauFan = ctx.GameRules[TableauFanMode];
  const int reserveFan = ctx.GameRules[ReserveFanMode];
  // Everything is zeroed first, so an unmatched fan mode leaves only the fixed steps 3 and 6 set.
  t.FanStepUpV() = t.FanStepUpH() = t.FanStepDownV() = t.FanStepDownH() = 0;
  t.FanStep6H() = t.FanStep6V() = 0;
  t.FanStepFixedV() = 3;
  t.FanStepFixedH() = 6;
  if (tableauFan == 1) {
    t.FanStepDownV() = 4;
    if (size == "B") t.FanStepUpV() = 18;
    if (size == "M") t.FanStepUpV() = 14;
    if (size == "L") t.FanStepUpV() = 3, t.FanStepDownV() = 3;
  }
  // Horizontal steps are set when either the tableau or the reserve fans in mode 2.
  if (tableauFan == 2 || reserveFan == 2) {
    t.FanStepDownH() = 4;
    if (size == "B") t.FanStepUpH() = 12;
    if (size == "M") t.FanStepUpH() = 10;
    if (size == "L") t.FanStepUpH() = 3, t.FanStepDownH() = 3;
  }
  if (tableauFan == 6) {
    // An unrecognised size gives step 0.
    const int16_t step = size == "B" ? 7 : size == "M" ? 5 : size == "L" ? 3 : 0;
    t.FanStep6H() = t.FanStep6V() = step;
  }
}

void fnLayoutTableForGame(GameContext& ctx) {
  const TableWindowMetrics m = tableServices(ctx).window->metrics();
  const TGameRules& r = ctx.GameRules;
  LayoutInput in;
  in.stockCode = fnLayoutCode(r[StockLayoutRow], r[StockLayoutStyle]);
  in.numStockPiles = r[NumStockPiles];
  in.foundationCode = fnLayoutCode(r[FoundationLayoutRow], r[FoundationLayoutStyle]);
  in.numFoundations = r[NumFoundations];
  in.tableauCode = fnLayoutCode(r[TableauLayoutRow], r[TableauLayoutStyle]);
  in.numTableaus = r[NumTableaus];
  in.reserveCode = fnLayoutCode(r[ReserveLayoutRow], r[ReserveLayoutStyle]);
  in.numReserves = r[NumReserves];
  in.secondWasteCode = fnLayoutCode(r[SecondWasteLayoutRow], r[SecondWasteLayoutStyle]);
  in.numSecondWaste = r[NumSecondWaste];
  // The usable width excludes the scroll bar, and bottom is the last client row.
  in.width = m.windowWidth - m.scrollBarWidth;
  in.height = m.windowHeight;
  in.bottom = m.clientHeight - 1;
  in.allowance = 0;
  // A negative panelsBottom falls back to a top of 5.
  in.top = m.panelsBottom >= 0 ? m.panelsBottom : 5;
  in.windowHeight = m.windowHeight;
  in.screenWidth = m.screenWidth;
  in.screenHeight = m.screenHeight;
  in.shadowOffset = ctx.Main.ShadowOffset;
  in.statusBarVisible = m.statusBarVisible;
  in.scrollPosition = m.scrollPosition;
  fnComputeTableLayout(ctx, in);
}

}  // namespace pz
