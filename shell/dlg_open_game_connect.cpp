// File > Open a game: the game chooser over the main window, made on first
// use, with the main window's repaint, favourites and champions as its hooks.
#include <QAction>
#include <QPointer>
#include <memory>

#include "shell/dlg_common.h"
#include "shell/dlg_open_game.h"
#include "shell/main_window.h"

namespace pz {

void fnConnectGameChooser(TfrmMain& w) {
  auto chooser = std::make_shared<QPointer<TfrmOpenGame>>();
  auto make = [&w, chooser]() -> TfrmOpenGame& {
    if (!*chooser) {
      TfrmOpenGame::Hooks hooks;
      hooks.repaintAll = [&w] { w.fnRepaintAll(); };
      hooks.favouriteGames = [&w] {
        if (QAction* a = w.commands().action("mnuFavoriteGames"); a && a->isEnabled())
          a->trigger();
      };
      hooks.openChampions = [&w] { w.mnuSeeChampionsClick(); };
      WaitCursor busy;
      *chooser = new TfrmOpenGame(w.ctx, std::move(hooks), &w);
    }
    return **chooser;
  };
  w.gameChooser = [make, chooser] {
    if (*chooser && (*chooser)->isVisible()) return;  // already up
    make().run();
  };
  // A chooser not made yet reads the folders afresh when it is.
  w.refreshFavouritesFolder = [chooser] {
    if (*chooser) (*chooser)->fnRefreshFavouritesFolder();
  };
  w.refreshCustomGamesFolder = [chooser] {
    if (*chooser) (*chooser)->fnRefreshCustomGamesFolder();
  };
  w.commands().refresh();  // File > Open a game and its button now have a handler
}

}  // namespace pz
