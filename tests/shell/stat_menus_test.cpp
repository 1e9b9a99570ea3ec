// Every statistics command of the main window is reachable.
#include <gtest/gtest.h>

#include <QMenu>
#include <QToolButton>

#include "foundation/state_record.h"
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
