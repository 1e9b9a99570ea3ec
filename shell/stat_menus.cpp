#include "shell/stat_menus.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "engine/table_setup.h"
#include "shell/dlg_game_won.h"
#include "shell/dlg_hi_score.h"
#include "shell/dlg_players.h"
#include "shell/dlg_statis_giochi.h"
#include "shell/dlg_statis_log.h"
#include "shell/dlg_statis_overall.h"
#include "shell/dlg_tournament.h"
#include "shell/dlg_statis_operat.h"
#include "shell/dlg_statistics.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "shell/dialog_chain.h"
#include "shell/failure_guard.h"
#include "stats/overall_view.h"

namespace pz {

void fnConnectStatisticsWindows(TfrmMain& w, StatsRecorder& recorder) {
  GameContext& ctx = w.ctx;
  auto champions = [&w] { w.mnuSeeChampionsClick(); };
  // A game chosen with "Play this game" closed the windows that led to it;
  // when it cannot be played they come back.
  auto untilPlayed = [&ctx](const std::function<int(int*)>& open) {
    int id = -1;
    while (open(&id) == DlgPlayGame && !fnPlayGameFromStatistics(ctx, id)) {
    }
  };
  auto statistics = [&w, &ctx, untilPlayed, champions] {
    untilPlayed([&](int* id) { return showStatisticsWindow(ctx, &w, id, champions); });
  };
  auto overall = [&w, &ctx, untilPlayed, champions] {
    untilPlayed([&](int* id) { return fnShowOverallScore(ctx, &w, id, champions); });
  };
  CommandTable& t = w.commands();
  t.setRun("mnuOverallScore", overall);
  t.setRun("mnuPublishOvrScore", overall);
  t.setRun("mnuGameStatistics", statistics);  // the Statistics buttons too
  t.setRun("mnuHiScores", [&w, &ctx] { fnShowHiScores(ctx, &w, true, 0, "", -1); });
  t.setRun("mnuLogStatistics", [&w, &ctx] { showLogWindow(ctx, &w); });
  t.setRun("mnuAllGamesStatistics", [&w, &ctx] { showAllGamesWindow(ctx, &w); });
  t.setRun("mnuPlayersStatistics", [&w, &ctx] { showPlayersStatisticsWindow(ctx, &w); });
  // Another player: the game of the one before was ended (and recorded) by
  // the change; the table is left without it, and the chooser opens.
  t.setRun("mnuPlayers", [&w, &ctx] {
    showPlayersWindow(ctx, &w, [&w, &ctx] {
      fnNoGameState(ctx, GameSelection::Kept);
      w.openGameChooser(ctx);
    });
  });
  // The hidden Tournament menu: its first two items open the inert dialogs.
  t.setRun("mnuTourManager", [&w] { showTourManager(&w); });
  t.setRun("mnuTourPlay", [&w] { showTourPlay(&w); });

  recorder.gameWon = [&w](GameContext& c) {
    GameWonActions a;
    a.newGame = [&w] { w.mnuNewClick(); };
    a.restartGame = [&w] { w.mnuRestartGameClick(); };
    if (w.mnuSelect->isEnabled()) a.selectGame = [&w] { w.mnuSelect->trigger(); };
    a.openGame = [&w, &c] { w.openGameChooser(c); };
    a.repaint = [&w] { w.fnRepaintAll(); };
    a.playGame = [&c](int id) { return fnPlayGameFromStatistics(c, id); };
    a.openChampions = [&w] { w.mnuSeeChampionsClick(); };
    a.openStatistics = showStatisticsWindow;
    fnRunGuarded([&] { showGameWonWindow(c, &w, a); });
  };
  // After a result that ranked the table takes the input that game over's
  // filter holds back; the filter comes back afterwards. A window of game
  // over that fails is told and game over goes on.
  recorder.showHiScores = [&w](GameContext& c, int rank, const std::string& caption) {
    const EventGate::Mode mode = w.gate.mode();
    w.gate.setMode(EventGate::Mode::Normal);
    fnRunGuarded([&] { fnShowHiScores(c, &w, false, rank, caption, -1); });
    w.gate.setMode(mode);
  };
}

}  // namespace pz
