#include "shell/dlg_statistics.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QAction>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QValueAxis>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "foundation/program_texts.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "shell/dialog_chain.h"
#include "shell/dlg_common.h"
#include "shell/game_lists.h"
#include "shell/dlg_game_won.h"
#include "shell/dlg_hi_score.h"
#include "shell/dlg_statis_canc.h"
#include "shell/dlg_statis_log.h"
#include "shell/dlg_statis_overall.h"
#include "shell/dlg_statis_giochi.h"
#include "shell/dlg_statis_operat.h"

namespace pz {

namespace {

std::string comboText(const QComboBox* box) {
  return toLatin1Strict(box->currentText()).value_or(std::string());
}

std::vector<std::string> items(const QComboBox* box) {
  std::vector<std::string> out;
  for (int i = 0; i < box->count(); ++i)
    out.push_back(toLatin1Strict(box->itemText(i)).value_or(""));
  return out;
}

}  // namespace

TfrmStatistics::TfrmStatistics(GameContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  cboPlayers = new QComboBox(this);
  cboGames = new QComboBox(this);
  cboPlayers->setMinimumWidth(160);
  cboGames->setMinimumWidth(220);
  auto* lblPlayers = new QLabel("&Player:", this);
  auto* lblGames = new QLabel("&Game:", this);
  lblPlayers->setBuddy(cboPlayers);
  lblGames->setBuddy(cboGames);

  GroupBox2 = new QGroupBox(fromLatin1(fnLoadText(ctx, 1902)), this);
  totals = new TotalsPanel(GroupBox2);
  (new QVBoxLayout(GroupBox2))->addWidget(totals);
  GroupBox1 = new QGroupBox(fromLatin1(fnLoadText(ctx, 1903)), this);
  session = new TotalsPanel(GroupBox1);
  (new QVBoxLayout(GroupBox1))->addWidget(session);

  GroupBox3 = new QGroupBox(fromLatin1(fnLoadText(ctx, 1904)), this);
  GraphSerSeries1 = new QBarSeries;
  GraphSerSeries1->setBarWidth(1.0);
  auto* chart = new QChart;
  chart->addSeries(GraphSerSeries1);
  chart->legend()->hide();
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->setBackgroundRoundness(0);
  // One category holds both bars; the bottom axis is not shown.
  auto* axisX = new QBarCategoryAxis;
  axisX->append(QStringLiteral(" "));
  chart->addAxis(axisX, Qt::AlignBottom);
  GraphSerSeries1->attachAxis(axisX);
  axisX->setVisible(false);
  auto* axisY = new QValueAxis;
  axisY->setLabelFormat("%d");
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  axisY->setLabelsFont(small);
  chart->addAxis(axisY, Qt::AlignLeft);
  GraphSerSeries1->attachAxis(axisY);
  GraphSer = new QChartView(chart, GroupBox3);
  GraphSer->setMinimumSize(150, 130);
  lblGraphSerWon = new QLabel(GroupBox3);
  lblGraphSerLost = new QLabel(GroupBox3);
  lblGraphSerPercWon = new QLabel(GroupBox3);
  lblGraphSerPercLost = new QLabel(GroupBox3);
  lblGraphSerPercWon->hide();
  lblGraphSerPercLost->hide();
  lblSerCur = new QLabel(GroupBox3);
  auto* ser = new QGridLayout(GroupBox3);
  ser->addWidget(GraphSer, 0, 0, 4, 1);
  ser->addWidget(lblGraphSerWon, 0, 1);
  ser->addWidget(lblGraphSerLost, 1, 1);
  ser->addWidget(lblSerCur, 2, 1);
  ser->setRowStretch(3, 1);
  ser->setColumnStretch(0, 1);

  btnOK = newPlainButton("OK", this);
  btnOK->setDefault(true);
  btnHiScore = newPlainButton("&Hi-Scores...", this);
  btnOverall = newPlainButton("Overall score...", this);
  btnLog = newPlainButton("Log s&tatistics", this);
  btnPlayers = newPlainButton("Pla&yers statistics...", this);
  btnAllGames = newPlainButton("A&ll games...", this);
  btnAiuto = newHelpButton(this, 4008);
  // Windows that are not part of the program yet.

  auto* top = new QHBoxLayout;
  top->addWidget(lblPlayers);
  top->addWidget(cboPlayers);
  top->addSpacing(12);
  top->addWidget(lblGames);
  top->addWidget(cboGames, 1);
  auto* groups = new QGridLayout;
  groups->addWidget(GroupBox2, 0, 0);
  groups->addWidget(GroupBox1, 0, 1);
  groups->addWidget(GroupBox3, 1, 0, 1, 2);
  auto* left = new QVBoxLayout;
  left->addLayout(top);
  left->addLayout(groups, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnOK);
  buttons->addSpacing(10);
  for (QPushButton* b : {btnHiScore, btnOverall, btnLog, btnPlayers, btnAllGames})
    buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(btnAiuto);
  auto* main = new QHBoxLayout(this);
  main->addLayout(left, 1);
  main->addLayout(buttons);

  // The game-won window holds the pictures; it exists from here on.
  frmGameWon(ctx, parent, showStatisticsWindow);
  fnFillGameCombo(ctx, cboGames, strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1));
  const TPlayerChoice players = fnLoadStatisticsPlayers(ctx);
  for (const std::string& p : players.names) cboPlayers->addItem(fromLatin1(p));
  cboPlayers->setCurrentIndex(players.selected);

  connect(cboGames, &QComboBox::currentIndexChanged, this, [this] { fnFillStatistics(); });
  connect(cboPlayers, &QComboBox::currentIndexChanged, this, [this] { fnFillStatistics(); });
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnHiScore, &QPushButton::clicked, this, [this] {
    fnShowHiScores(ctx_, this, true, 0, "", gameId);
  });
  connect(btnLog, &QPushButton::clicked, this,
          [this] { showLogWindow(ctx_, this, items(cboPlayers), items(cboGames)); });
  connect(btnOverall, &QPushButton::clicked, this, [this] {
    if (fnShowOverallScore(ctx_, this, &playGameId, openChampions) == DlgPlayGame)
      done(DlgPlayGame);
  });
  connect(btnAllGames, &QPushButton::clicked, this, [this] {
    showAllGamesWindow(ctx_, this, items(cboPlayers), cboPlayers->currentIndex());
  });
  connect(btnPlayers, &QPushButton::clicked, this, [this] {
    showPlayersStatisticsWindow(ctx_, this, items(cboPlayers), items(cboGames),
                                cboGames->currentIndex());
  });
  setContextMenuPolicy(Qt::ActionsContextMenu);
  mnuClearstatistics = new QAction("Clear statistics", this);
  addAction(mnuClearstatistics);
  connect(mnuClearstatistics, &QAction::triggered, this, [this] {
    if (fnShowClearStatistics(ctx_, this)) fnFillStatistics();
  });
  fnFillStatistics();
}

void TfrmStatistics::fnFillStatistics() {
  WaitCursor busy;
  const std::string game = comboText(cboGames);
  setWindowTitle(fromLatin1(fnSetStatisticsCaption(game)));
  shown = pz::fnFillStatistics(ctx_, game, comboText(cboPlayers));
  gameId = shown.gameId;
  totals->fill(shown.total);
  session->fill(shown.session);
  GraphSerSeries1->clear();
  const std::pair<int64_t, const char*> bars[] = {{shown.longestWon, "Won"},
                                                  {shown.longestLost, "Lost"}};
  const QColor colours[] = {QColor(0, 255, 0), QColor(255, 0, 0)};
  for (int i = 0; i < 2; ++i) {
    auto* set = new QBarSet(fromLatin1(fnLoadText(ctx_, 1905 + i)));
    set->append(static_cast<qreal>(bars[i].first));
    set->setColor(colours[i]);
    set->setBorderColor(Qt::black);
    GraphSerSeries1->append(set);
  }
  if (auto axes = GraphSer->chart()->axes(Qt::Vertical); !axes.isEmpty()) {
    auto* axis = static_cast<QValueAxis*>(axes.first());
    const qreal top = static_cast<qreal>(std::max<int64_t>({shown.longestWon, shown.longestLost, 1}));
    axis->setRange(0, top);
    axis->setTickCount(top <= 5 ? static_cast<int>(top) + 1 : 6);
    if (top > 5) axis->applyNiceNumbers();
  }
  lblGraphSerWon->setText(fromLatin1(shown.seriesWonText));
  lblGraphSerLost->setText(fromLatin1(shown.seriesLostText));
  lblGraphSerPercWon->setText(fromLatin1(shown.seriesPercentWon));
  lblGraphSerPercLost->setText(fromLatin1(shown.seriesPercentLost));
  lblSerCur->setText(fromLatin1(shown.currentSeries));
}

int showStatisticsWindow(GameContext& ctx, QWidget* parent, int* playGameId,
                         const std::function<void()>& openChampions) {
  const std::unique_ptr<TfrmStatistics> w = buildUnderWaitCursor<TfrmStatistics>(ctx, parent);
  w->openChampions = openChampions;
  const int code = w->exec();
  if (playGameId && code == DlgPlayGame) *playGameId = w->playGameId;
  return code;
}

}  // namespace pz
