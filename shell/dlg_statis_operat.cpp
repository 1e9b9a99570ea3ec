#include "shell/dlg_statis_operat.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cstdint>

#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "shell/dlg_common.h"
#include "stats/all_games_view.h"
#include "stats/stat_views.h"

namespace pz {

namespace {

// The chart's value axis from `low` to `high` (low <= high), in steps that
// are whole numbers, so that every mark reads as the value it stands at.
struct ValueScale {
  int64_t low, high, step;
};

ValueScale fnWholeNumberScale(int64_t low, int64_t high) {
  // The values are whole numbers: so is every mark, a handful of them at a
  // step of 1, 2 or 5 times a power of ten.
  const int64_t span = std::max<int64_t>(1, high - low);
  int64_t step = 1;
  for (int64_t decade = 1; 5 * step < span; decade *= 10)
    for (int64_t m : {1, 2, 5}) {
      step = m * decade;
      if (5 * step >= span) break;
    }
  auto floorTo = [step](int64_t v) { return (v >= 0 ? v : v - step + 1) / step * step; };
  const int64_t from = floorTo(low);
  const int64_t to = -floorTo(-high);
  return {from, std::max(to, from + step), step};
}

}  // namespace

TfrmStatisOperat::TfrmStatisOperat(GameContext& ctx, QWidget* parent,
                                   const std::vector<std::string>& players_,
                                   const std::vector<std::string>& games, int selectedGame)
    : QDialog(parent), players(players_), ctx_(ctx) {
  setWindowTitle("Players statistics");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  lsbGames = new QListWidget(this);
  lsbGames->setMinimumWidth(200);
  for (const std::string& g : games) lsbGames->addItem(fromLatin1(trimRight(g)));
  lsbGames->setCurrentRow(selectedGame);
  auto* lbl = new QLabel("&Game:", this);
  lbl->setBuddy(lsbGames);

  auto* group = new QGroupBox("Series values ", this);
  rbWon = new QRadioButton("% Games &won", group);
  rbAverage = new QRadioButton("&Average score", group);
  rbWon->setChecked(true);
  rgbTypeVal = new QButtonGroup(this);
  rgbTypeVal->addButton(rbWon, 0);
  rgbTypeVal->addButton(rbAverage, 1);
  auto* g = new QHBoxLayout(group);
  g->addWidget(rbWon);
  g->addWidget(rbAverage);
  g->addStretch();

  grafPlayerSeries1 = new QBarSeries;
  grafPlayerSeries1->setBarWidth(0.8);
  grafPlayerSeries1->setLabelsVisible(true);
  grafPlayerSeries1->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
  auto* chart = new QChart;
  chart->addSeries(grafPlayerSeries1);
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->setBackgroundRoundness(0);
  auto* axisX = new QBarCategoryAxis;
  axisX->append(QStringLiteral(" "));
  chart->addAxis(axisX, Qt::AlignBottom);
  grafPlayerSeries1->attachAxis(axisX);
  axisX->setVisible(false);
  auto* axisY = new QValueAxis;
  axisY->setLabelFormat("%d");
  chart->addAxis(axisY, Qt::AlignLeft);
  grafPlayerSeries1->attachAxis(axisY);
  grafPlayer = new QChartView(chart, this);
  grafPlayer->setMinimumSize(420, 300);

  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btnAiuto = newHelpButton(this, 1007);
  auto* side = new QVBoxLayout;
  side->addWidget(lbl);
  side->addWidget(lsbGames, 1);
  side->addWidget(btnOK);
  side->addWidget(btnAiuto);
  auto* left = new QVBoxLayout;
  left->addWidget(group);
  left->addWidget(grafPlayer, 1);
  auto* main = new QHBoxLayout(this);
  main->addLayout(left, 1);
  main->addLayout(side);

  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(lsbGames, &QListWidget::currentRowChanged, this, [this] { fnFillPlayersChart(); });
  connect(rgbTypeVal, &QButtonGroup::idClicked, this, [this] { fnFillPlayersChart(); });
  fnFillPlayersChart();
}

void TfrmStatisOperat::fnFillPlayersChart() {
  WaitCursor busy;
  const QListWidgetItem* item = lsbGames->currentItem();
  const std::string game = item ? toLatin1Strict(item->text()).value_or("") : std::string();
  const std::vector<TPlayerBar> bars =
      pz::fnFillPlayersChart(ctx_, game, players, rgbTypeVal->checkedId() == 1);
  grafPlayerSeries1->clear();
  const QColor colours[] = {Qt::blue, Qt::yellow, Qt::red, QColor(0, 255, 0), Qt::white};
  int64_t low = 0, high = 1;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    auto* set = new QBarSet(fromLatin1(bars[i].label));
    set->append(static_cast<qreal>(bars[i].value));
    set->setColor(colours[i]);
    set->setBorderColor(Qt::black);
    set->setLabelColor(Qt::black);
    grafPlayerSeries1->append(set);
    low = std::min(low, bars[i].value);
    high = std::max(high, bars[i].value);
  }
  if (auto axes = grafPlayer->chart()->axes(Qt::Vertical); !axes.isEmpty()) {
    const ValueScale scale = fnWholeNumberScale(low, high);
    auto* axis = static_cast<QValueAxis*>(axes.first());
    axis->setRange(static_cast<qreal>(scale.low), static_cast<qreal>(scale.high));
    axis->setTickCount(static_cast<int>((scale.high - scale.low) / scale.step) + 1);
  }
}

void showPlayersStatisticsWindow(GameContext& ctx, QWidget* parent,
                                 const std::vector<std::string>& players,
                                 const std::vector<std::string>& games, int selectedGame) {
  execBuiltUnderWaitCursor<TfrmStatisOperat>(ctx, parent, players, games, selectedGame);
}

void showPlayersStatisticsWindow(GameContext& ctx, QWidget* parent) {
  const GameListChoice games =
      fnGameListChoice(ctx, strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1));
  showPlayersStatisticsWindow(ctx, parent, fnLoadStatisticsPlayers(ctx).names, games.items,
                              games.selected);
}

}  // namespace pz
