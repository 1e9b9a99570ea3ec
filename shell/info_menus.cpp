/*
 * Hooks the main window's information commands into its command table and runs the start-up
 * newsletter offer and tip of the day. Each command opens a modal window and repaints the main
 * window once it closes. fnConnectInfoWindows needs the command table to exist already. It also
 * points the dialogs' help at the context's viewer until the main window is destroyed.
 */
#include "shell/info_menus.h"

#include <QAction>

#include "engine/session.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "shell/commands.h"
#include "shell/dlg_about.h"
#include "shell/dlg_common.h"
#include "shell/dlg_favorite.h"
#include "shell/dlg_news.h"
#include "shell/dlg_select_number.h"
#include "shell/dlg_tips.h"
#include "shell/main_window.h"

namespace pz {

namespace {

LinkOpener linkOpener(TfrmMain& w) {
  // The window is captured by reference, so the opener must not outlive the main window.
  return [&w](const std::string& kind, const std::string& target) {
    return w.fnOpenLink(kind, target);
  };
}

void showTips(TfrmMain& w) {
  std::unique_ptr<TfrmTips> tips = buildUnderWaitCursor<TfrmTips>(w.ctx, &w);
  tips->exec();
  w.fnRepaintAll();
}

}  // namespace

void fnConnectInfoWindows(TfrmMain& w) {
  GameContext& ctx = w.ctx;
  setDialogHelp(ctx.svc.help);
  // The help pointer is cleared when the main window goes away, so no dialog keeps a viewer that
  // is gone.
  QObject::connect(&w, &QObject::destroyed, [] { setDialogHelp(nullptr); });

  CommandTable& t = w.commands();
  t.setRun("mnuSelect", [&w, &ctx] {
    TfrmSelectGameNumber(ctx, &w).exec();
    w.fnRepaintAll();
  });
  t.setRun("mnuFavoriteGames", [&w, &ctx] {
    buildUnderWaitCursor<TfrmFavorite>(ctx, &w, [&w, &ctx] {
      // The folder refresh is an optional callback and is checked before it is called. The
      // favourites menu is rebuilt either way.
      if (w.refreshFavouritesFolder) w.refreshFavouritesFolder();
      fnBuildFavoritesMenu(ctx);
    })->exec();
    w.fnRepaintAll();
  });
  t.setRun("mnuTips", [&w] { showTips(w); });
  t.setRun("mnuNews", [&w, &ctx] {
    fnShowNewsletter(ctx, &w, linkOpener(w), false);
    w.fnRepaintAll();
  });
  t.setRun("Informazionisu1", [&w, &ctx] {
    execBuiltUnderWaitCursor<TfrmAbout>(ctx, &w, linkOpener(w));
    w.fnRepaintAll();
  });
}

void fnStartupInfoWindows(TfrmMain& w) {
  GameContext& ctx = w.ctx;
  IniFile ini = fnOpenSettings(ctx);
  // A missing News_Question reads as "Y". Only a stored "N" stops the offer for good.
  if (fnReadRunExe(ctx) >= 5 && ini.ReadString(SectionPreference, pref::News_Question, "Y") != "N") {
    const bool firstTime = ini.ReadString(SectionPreference, pref::News_First_Display, "Y") == "Y";
    // Every display after the first passes true, and the result tells whether the user asked not
    // to see it again.
    const bool notAgain = fnShowNewsletter(ctx, &w, linkOpener(w), !firstTime);
    // A failed settings write is told, but the window is still updated and the tip check still
    // runs.
    try {
      if (notAgain) ini.WriteString(SectionPreference, pref::News_Question, "N");
      ini.WriteString(SectionPreference, pref::News_First_Display, "N");
    } catch (const std::exception& e) {
      fnTellSettingsNotSaved(ctx, e);
    }
    w.update();
  }
  // Tips_StartUp defaults to "N", so tips show only when the setting holds some other value.
  if (ini.ReadString(SectionPreference, pref::Tips_StartUp, "N") != "N") showTips(w);
}

}  // namespace pz
