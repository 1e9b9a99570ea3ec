// Every statistics command of the main window is reachable.
#include <gtest/gtest.h>

#include <QMenu>
#include <QToolButton>

#include "foundation/state_record.h"
#include "foundation/text.h"
#include "shell/dlg_tournament.h"
#include "shell/main_window.h"
#include "support/test_support.h"

namespace pz {
namespace {

TEST(StatisticsMenus, EveryItemAndThePlayersCommandAreEnabled) {
  test::TestContext t;
  fnSetStateField(t.ctx, CfgFileName, "DATA\\CFG.DAT");
  TfrmMain w(t.ctx, ScreenInfo{});
  for (QAction* a : w.mnuStatistics->actions())
    if (!a->isSeparator()) {
      EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    }
  for (QAction* a : {w.mnuPlayers, w.mnuPublishOvrScore}) EXPECT_TRUE(a->isEnabled());
  EXPECT_TRUE(w.tbStat->isEnabled());
  EXPECT_TRUE(w.tbStat1->isEnabled());
}

TEST(TournamentDialogs, OnlyClosingActs) {
  TfrmTourManager m(nullptr);
  EXPECT_EQ(m.lbAll->count(), 0);
  m.btnNewTour->click();
  m.btnAdd->click();
  EXPECT_EQ(m.result(), 0);
  m.btnOK->click();
  EXPECT_EQ(m.result(), QDialog::Accepted);
  TfrmTourPlay p(nullptr);
  p.btnOK->click();  // does nothing
  EXPECT_EQ(p.result(), 0);
  p.show();
  p.btnCancel->click();
  EXPECT_FALSE(p.isVisible());
}

}  // namespace
}  // namespace pz

#include <QApplication>

#include "foundation/catalogue.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "shell/dialog_chain.h"
#include "shell/dlg_game_won.h"
#include "shell/dlg_statis_overall.h"
#include "shell/dlg_statis_overall_details.h"
#include "shell/stat_menus.h"
#include "shell/when_modal.h"
#include "stats/overall_score.h"
#include "stats/stats_recorder.h"
#include "support/games_fixture.h"

namespace pz {
namespace {

using test::whenModal;

TEST(StatisticsMenus, PlayThisGameFromTheOverallScoreDealsIt) {
  test::TestContext t;
  test::writeSmallGamesDat(t.dir.path());
  fnLoadGameCatalogue(t.ctx);
  fnSetStateField(t.ctx, CfgFileName, "DATA\\CFG.DAT");
  fnSetStateField(t.ctx, CurrentPlayer, "Anna");
  TfrmMain w(t.ctx, ScreenInfo{});
  fnUpdateOverallScore(t.ctx, 1, "Anna", 100, 200);
  whenModal<TfrmStatisOverall>([](TfrmStatisOverall& o) { o.btnDetails->click(); });
  whenModal<TfrmStatisOverallDetails>([](TfrmStatisOverallDetails& d) {
    d.slDetails->selectRow(2);  // Klondike
    d.btnPlay->click();
  });
  w.mnuOverallScore->trigger();
  EXPECT_EQ(strToIntDef(trim(fnGetStateField(t.ctx, CurrentGameId)), -1), 1);
  EXPECT_EQ(t.ctx.Main.GameInProgress, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Won, then Statistics > ... > "Play this game" on a game that cannot be set
// up (its rules are damaged): the user is told why and the windows come back,
// as from the menu: the game-won window, and the statistics window over it
// again. Nothing is started.
TEST(StatisticsMenus, GameWonWindowComesBackWhenTheChosenGameCannotBePlayed) {
  test::TestContext t;
  test::writeSmallGamesDat(t.dir.path());
  {
    // Klondike's first rules value is scrambled into letters.
    std::string bytes = t.dir.read("GAMES.DAT");
    const auto lineStart = bytes.find("\r\n", bytes.find("[Sect2]")) + 2;
    bytes.replace(lineStart + 16 + 11, 10, fnRotateChars("abc       "));
    t.dir.write("GAMES.DAT", bytes);
  }
  ASSERT_TRUE(fnLoadGameCatalogue(t.ctx));
  fnSetStateField(t.ctx, CfgFileName, "DATA\\CFG.DAT");
  fnSetStateField(t.ctx, CurrentPlayer, "Anna");
  fnSetStateField(t.ctx, CurrentGameId, "0000");
  fnSetStateField(t.ctx, CurrentGameName, "FreeCell");
  TfrmMain w(t.ctx, ScreenInfo{});
  StatsRecorder recorder;
  fnConnectStatisticsWindows(w, recorder);

  TfrmGameWon& won = frmGameWon(t.ctx, &w);
  std::vector<bool> overTheWindow;  // each opening of the statistics window
  won.openStatistics = [&](GameContext&, QWidget* owner, int* id) {
    overTheWindow.push_back(owner == &won && won.isVisible());
    if (overTheWindow.size() > 1) return int(QDialog::Rejected);
    *id = 1;  // Klondike
    return int(DlgPlayGame);
  };
  int shown = 0;
  std::function<void(TfrmGameWon&)> step = [&](TfrmGameWon& d) {
    if (shown == 0) {
      ++shown;
      whenModal<TfrmGameWon>(step);
      d.btnStatistiche->click();
    } else if (overTheWindow.size() < 2) {
      whenModal<TfrmGameWon>(step);  // the statistics window is on its way
    } else {
      ++shown;
      d.reject();
    }
  };
  whenModal<TfrmGameWon>(step);
  recorder.gameWon(t.ctx);

  EXPECT_EQ(shown, 2);
  EXPECT_EQ(overTheWindow, (std::vector<bool>{true, true}));
  ASSERT_EQ(t.ui.warnings.size(), 1u);
  EXPECT_NE(t.ui.warnings[0].find("cannot be played"), std::string::npos);
  EXPECT_FALSE(t.ctx.Main.GameInProgress);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace pz
