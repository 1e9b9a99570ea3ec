// The all-games and players statistics windows through their widgets.
#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>

#include "foundation/catalogue.h"
#include "shell/dlg_statis_giochi.h"
#include "shell/dlg_statis_operat.h"
#include "stats/stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

TEST(AllGamesWindow, ThreeViews) {
  StatsFixture f;
  for (bool w : {true, true, false, true}) f.finish(w, 40, 10);
  TfrmStatisGiochi w(f.ctx, nullptr, {"Anna", "Bruno"}, 0);
  EXPECT_EQ(w.windowTitle(), "All games statistics");
  EXPECT_EQ(w.stgGiochi->horizontalHeaderItem(3)->text(), "Percent");
  ASSERT_EQ(w.stgGiochi->rowCount(), 3);
  EXPECT_EQ(w.stgGiochi->item(2, 0)->text(), "Klondike");
  EXPECT_EQ(w.stgGiochi->item(2, 1)->text(), "3");
  EXPECT_EQ(w.stgGiochi->item(2, 3)->text(), "75 %");
  w.rbSeries->click();
  EXPECT_EQ(w.stgGiochi->item(2, 1)->text(), "2");
  EXPECT_EQ(w.stgGiochi->item(2, 2)->text(), "1");
  w.rbSession->click();
  ASSERT_EQ(w.stgGiochi->rowCount(), 1);
  EXPECT_EQ(w.stgGiochi->item(0, 1)->text(), "3");
  w.cboOperatore->setCurrentText("Bruno");
  EXPECT_EQ(w.stgGiochi->item(0, 1)->text(), "0");
  EXPECT_EQ(w.stgGiochi->item(0, 3)->text(), "");
}

TEST(PlayersStatisticsWindow, BarsPerPlayerInTheirColours) {
  StatsFixture f;
  f.finish(true, 40, 10);
  f.select(1, "Bruno");
  f.finish(false, -8, 10);
  f.finish(false, -9, 10);
  const GameListChoice games = fnGameListChoice(f.ctx, 1);
  TfrmStatisOperat w(f.ctx, nullptr, {"Anna", "Bruno"}, games.items, games.selected);
  QList<QBarSet*> bars = w.grafPlayerSeries1->barSets();
  ASSERT_EQ(bars.size(), 2);
  EXPECT_EQ(bars[0]->label(), "Anna");
  EXPECT_EQ(bars[0]->at(0), 100.0);
  EXPECT_EQ(bars[0]->color(), QColor(Qt::blue));
  EXPECT_EQ(bars[1]->color(), QColor(Qt::yellow));
  EXPECT_TRUE(w.grafPlayerSeries1->isLabelsVisible());
  w.rbAverage->click();
  bars = w.grafPlayerSeries1->barSets();
  EXPECT_EQ(bars[0]->at(0), 40.0);
  EXPECT_EQ(bars[1]->label(), "Bruno");
  EXPECT_EQ(bars[1]->at(0), -8.0);  // -17 / 2 truncated toward zero
}

}  // namespace
}  // namespace pz
