// The all-games and players statistics windows through their widgets.
#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <cmath>

#include "foundation/catalogue.h"
#include "shell/dlg_statis_giochi.h"
#include "shell/dlg_statis_operat.h"
#include "stats/stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

// Four Klondike games, won, won, lost, won, give 3 wins of 4, shown as 75 % in the Percent column
// of row 2; the series view shows 2 and 1 for the same games, and the session view has one row.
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
  // Bruno has no games, so the row shows 0 wins and an empty percent cell.
  w.cboOperatore->setCurrentText("Bruno");
  EXPECT_EQ(w.stgGiochi->item(0, 1)->text(), "0");
  EXPECT_EQ(w.stgGiochi->item(0, 3)->text(), "");
}

TEST(PlayersStatisticsWindow, BarsPerPlayerInTheirColours) {
  StatsFixture f;
  // Anna wins one game with score 40 and Bruno, selected next, loses two with -8 and -9; the first
  // player's bar is blue and the second's yellow.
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
  // In the average view Anna's single score stays 40 and Bruno's (-8 + -9) / 2 = -8.5 is shown as
  // -8.
  w.rbAverage->click();
  bars = w.grafPlayerSeries1->barSets();
  EXPECT_EQ(bars[0]->at(0), 40.0);
  EXPECT_EQ(bars[1]->label(), "Bruno");
  EXPECT_EQ(bars[1]->at(0), -8.0);  // -17 / 2 truncated toward zero
}

// The value axis reads as the values it stands for: every mark a whole
// number of its own, the bars within the axis, whatever the values.
TEST(PlayersStatisticsWindow, ValueAxisMarksAreWholeNumbers) {
  struct Case {
    const char* what;
    std::vector<std::pair<bool, int>> anna, bruno;  // games: won, score
    bool average;
  };
  const Case cases[] = {
      {"no games", {}, {}, false},
      {"100 % and 0 %", {{true, 40}}, {{false, 3}}, false},
      {"one in three", {{true, 40}, {false, 1}, {false, 1}}, {}, false},
      {"average score", {{true, 1234}}, {{false, -17}}, true},
      {"small averages", {{true, 3}}, {{true, 2}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts a fresh fixture, so games never carry over between cases.
    StatsFixture f;
    f.select(1, "Anna");
    for (auto [won, score] : c.anna) f.finish(won, score, 10);
    f.select(1, "Bruno");
    for (auto [won, score] : c.bruno) f.finish(won, score, 10);
    const GameListChoice games = fnGameListChoice(f.ctx, 1);
    TfrmStatisOperat w(f.ctx, nullptr, {"Anna", "Bruno"}, games.items, games.selected);
    if (c.average) w.rbAverage->click();
    const auto axes = w.grafPlayer->chart()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    const auto* axis = qobject_cast<const QValueAxis*>(axes.first());
    ASSERT_NE(axis, nullptr);
    ASSERT_GE(axis->tickCount(), 2);
    QStringList marks;
    // Marks are rebuilt from the axis range: with min 0, max 100 and 6 ticks the step is 20,
    // giving 0, 20, ..., 100, each of which must be a whole number.
    const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
    for (int i = 0; i < axis->tickCount(); ++i) {
      const double v = axis->min() + i * step;
      EXPECT_DOUBLE_EQ(v, std::round(v)) << i;
      marks << QString::number(std::lround(v));
    }
    // After rounding, duplicates are dropped; keeping one entry per tick shows that no two marks
    // round to the same number.
    marks.removeDuplicates();
    EXPECT_EQ(marks.size(), axis->tickCount()) << marks.join(" ").toStdString();
    // Every bar's value must lie within the axis range.
    for (const QBarSet* bar : w.grafPlayerSeries1->barSets()) {
      EXPECT_GE(bar->at(0), axis->min());
      EXPECT_LE(bar->at(0), axis->max());
    }
  }
}

}  // namespace
}  // namespace pz
