#include "shell/stat_menus.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "shell/dlg_game_won.h"
#include "shell/dlg_hi_score.h"
#include "shell/dlg_players.h"
#include "shell/dlg_statis_giochi.h"
#include "shell/dlg_statis_log.h"
#include "shell/dlg_statis_overall.h"
#include "shell/dlg_tournament.h"
#include "shell/dlg_statis_operat.h"
#include "shell/dlg_statistics.h"
#include "shell/main_window.h"
#include "shell/dialog_chain.h"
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
  for (QAction* a : {w.mnuOverallScore, w.mnuPublishOvrScore}) {
    a->setEnabled(true);
    QObject::connect(a, &QAction::triggered, &w, overall);
  }
  w.mnuGameStatistics->setEnabled(true);
  QObject::connect(w.mnuGameStatistics, &QAction::triggered, &w, statistics);
  for (QToolButton* b : {w.tbStat, w.tbStat1}) {
    b->setEnabled(true);
    QObject::connect(b, &QToolButton::clicked, &w, statistics);
  }
  w.mnuHiScores->setEnabled(true);
  QObject::connect(w.mnuHiScores, &QAction::triggered, &w,
                   [&w, &ctx] { fnShowHiScores(ctx, &w, true, 0, "", -1); });

  w.mnuLogStatistics->setEnabled(true);
  QObject::connect(w.mnuLogStatistics, &QAction::triggered, &w, [&w, &ctx] { showLogWindow(ctx, &w); });
  w.mnuAllGamesStatistics->setEnabled(true);
  QObject::connect(w.mnuAllGamesStatistics, &QAction::triggered, &w,
                   [&w, &ctx] { showAllGamesWindow(ctx, &w); });
  w.mnuPlayersStatistics->setEnabled(true);
  QObject::connect(w.mnuPlayersStatistics, &QAction::triggered, &w,
                   [&w, &ctx] { showPlayersStatisticsWindow(ctx, &w); });
  w.mnuPlayers->setEnabled(true);
  QObject::connect(w.mnuPlayers, &QAction::triggered, &w, [&w, &ctx] {
    showPlayersWindow(ctx, &w, [&w, &ctx] {
      w.fnRedrawTable();
      w.openGameChooser(ctx);
    });
  });

  // The hidden Tournament menu: its first two items open the inert dialogs.
  const QList<QAction*> tour = w.mnuTournament->actions();
  if (tour.size() >= 2) {
    for (QAction* a : {tour[0], tour[1]}) a->setEnabled(true);
    QObject::connect(tour[0], &QAction::triggered, &w, [&w] { showTourManager(&w); });
    QObject::connect(tour[1], &QAction::triggered, &w, [&w] { showTourPlay(&w); });
  }

  recorder.gameWon = [&w](GameContext& c) {
    GameWonActions a;
    a.newGame = [&w] { w.mnuNewClick(); };
    a.restartGame = [&w] { w.mnuRestartGameClick(); };
    if (w.mnuSelect->isEnabled()) a.selectGame = [&w] { w.mnuSelect->trigger(); };
    a.openGame = [&w, &c] { w.openGameChooser(c); };
    a.repaint = [&w] { w.fnRepaintAll(); };
    a.playGame = [&c](int id) { fnPlayGameFromStatistics(c, id); };
    a.openChampions = [&w] { w.mnuSeeChampionsClick(); };
    showGameWonWindow(c, &w, a);
  };
  // After a result that ranked the table takes the input that game over's
  // filter holds back; the filter comes back afterwards.
  recorder.showHiScores = [&w](GameContext& c, int rank, const std::string& caption) {
    const EventGate::Mode mode = w.gate.mode();
    w.gate.setMode(EventGate::Mode::Normal);
    fnShowHiScores(c, &w, false, rank, caption, -1);
    w.gate.setMode(mode);
  };
}

}  // namespace pz
