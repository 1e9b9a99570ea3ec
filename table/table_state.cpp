/*
 * Carries out the table set-up steps on a GameContext: the card size, the pile sentinels, the fan
 * steps, and the layout input passed to fnComputeTableLayout. Both fnSetCardSizeGlobals and
 * fnSetFanSteps read the CardSize state field, so they agree on which size is in use. The layout
 * reads the window metrics through tableServices. When the context has no tableSvc, tableServices
 * falls back to a static headless set whose window reports the default metrics.
 */
#include "table/table_state.h"

#include "foundation/rules_words.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "table/layout.h"

namespace pz {

ITableWindow& headlessTableWindow() {
  // A function-local static, so every caller gets the same instance, built on the first call; its
  // methods are the interface's do-nothing defaults.
  static ITableWindow window;
  return window;
}

TableServices& tableServices(const GameContext& ctx) {
  static TableServices headless;
  // Returns a reference to either the context's services or one shared static. A change made to
  // the headless set therefore reaches every context that has no services attached.
  return ctx.tableSvc ? *ctx.tableSvc : headless;
}

void fnSetCardSizeGlobals(GameContext& ctx) {
  const std::string size = fnGetStateField(ctx, CardSize);
  if (size == "B") {
    ctx.CardHeight = 96, ctx.CardWidth = 71;
  } else if (size == "M") {
    ctx.CardHeight = 80, ctx.CardWidth = 59;
  } else if (size == "L") {
    ctx.CardHeight = 32, ctx.CardWidth = 25;
  }
}

void fnResetPilePositions(GameContext& ctx) {
  ctx.StockPileX.fill(StockSentinel), ctx.StockPileY.fill(StockSentinel);
  ctx.FoundationX.fill(FoundationSentinel), ctx.FoundationY.fill(FoundationSentinel);
  ctx.TableauX.fill(TableauSentinel), ctx.TableauY.fill(TableauSentinel);
  ctx.ReserveX.fill(ReserveSentinel), ctx.ReserveY.fill(ReserveSentinel);
}

std::string fnLayoutCode(int rowWord, int styleWord) {
  // std::to_string(rowWord)[0] keeps only the first character. Row 12 gives "1", and a negative
  // row gives "-".
  return std::string(1, std::to_string(rowWord)[0]) + zeroPad(styleWord, 3);
}

void fnSetFanSteps(GameContext& ctx) {
  TTableState& t = ctx.TableState;
  const std::string size = fnGetStateField(ctx, CardSize);
  const int tableauFan = ctx.GameRules[TableauFanMode];
  const int reserveFan = ctx.GameRules[ReserveFanMode];
  // Every step is zeroed first, so a fan mode not handled below inherits nothing from a previous
  // game or size. Example: tableau mode 1 with size "M" ends with FanStepDownV 4, FanStepUpV 14
  // and all horizontal steps 0.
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
    // An unknown size letter gives a step of 0.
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
  // The board's scroll bar is taken off the usable width.
  in.width = m.windowWidth - m.scrollBarWidth;
  in.height = m.windowHeight;
  in.bottom = m.clientHeight - 1;
  in.allowance = 0;
  // A negative panelsBottom means no panel is visible, so the piles start 5 pixels from the top.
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
