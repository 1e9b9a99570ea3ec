// Tools > Customize...: the dialog over the main window, with the main
// window's redraw and options as its hooks.
#include <algorithm>

#include "shell/dlg_common.h"
#include "shell/dlg_customize.h"
#include "shell/main_window.h"
#include "tableview/draw/table_view.h"

namespace pz {

// The hooks capture the main window by reference, so the window must outlive the dialog that holds
// them.
CustomizeHooks fnCustomizeHooks(TfrmMain& w) {
  CustomizeHooks h;
  h.applyLook = [&w] {
    w.fnApplyCardSize();
    w.fnFullRepaint();
  };
  h.applyWindowOptions = [&w](const PreferencesModel& m) {
    // The shadow offset is 9 pixels when shadows are on and 0 when they are off.
    w.ctx.Main.ShadowOffset = m.shadowed ? 9 : 0;
    w.fnSetToolbarLarge(m.toolBarLarge, false);
    w.fnSetToolbarFlat(m.toolBarFlat, false);
    w.fnShowTimePanel(m.showTime, false);
    w.fnShowScorePanel(m.showScore, false);
    w.setCursorSet(m.pointerSet);
  };
  h.repaintAll = [&w] { w.fnRepaintAll(); };
  // The pointer map is copied into the hooks, so the dialog works on its own copy.
  h.cursors = w.cursors;
  h.screenWidth = w.screen.width;
  // The height below the toolbar panel's bottom row is kept at least 1, so the large background
  // buffer is never empty; a 768-high screen with a toolbar bottom of 40 gives 768 - 40 - 1 = 727.
  h.screenHeight = std::max(1, w.screen.height - w.pnlTB->geometry().bottom() - 1);
  return h;
}

void showCustomizeDialog(GameContext& ctx, TfrmMain& w) {
  // exec runs the dialog modally, so the call returns only when the dialog closes.
  buildUnderWaitCursor<TfrmCustomize>(ctx, fnCustomizeHooks(w), &w)->exec();
}

void fnConnectCustomize(TfrmMain& w) {
  w.commands().setRun("mnuCustomize", [&w] { showCustomizeDialog(w.ctx, w); });
}

}  // namespace pz
