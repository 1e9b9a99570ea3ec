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
#include "shell/dlg_statis_overall.h"
#include "shell/dlg_statis_overall_details.h"
#include "shell/when_modal.h"
#include "stats/overall_score.h"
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

}  // namespace
}  // namespace pz
