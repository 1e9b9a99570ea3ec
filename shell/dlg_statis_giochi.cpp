#include "shell/dlg_statis_giochi.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/program_texts.h"
#include "platform/latin1.h"
#include "shell/dlg_common.h"
#include "stats/all_games_view.h"
#include "stats/stat_views.h"

namespace pz {

TfrmStatisGiochi::TfrmStatisGiochi(GameContext& ctx, QWidget* parent,
                                   const std::vector<std::string>& players, int selected)
    : QDialog(parent), ctx_(ctx) {
  setWindowTitle("All games statistics");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  cboOperatore = new QComboBox(this);
  cboOperatore->setMinimumWidth(180);
  for (const std::string& p : players) cboOperatore->addItem(fromLatin1(p));
  cboOperatore->setCurrentIndex(selected);
  auto* lbl = new QLabel("&Player:", this);
  lbl->setBuddy(cboOperatore);

  auto* group = new QGroupBox("Statistics values: ", this);
  rbTotal = new QRadioButton("&Total", group);
  rbSession = new QRadioButton("&Current session", group);
  rbSeries = new QRadioButton("&Series", group);
  rbTotal->setChecked(true);
  rgbType = new QButtonGroup(this);
  rgbType->addButton(rbTotal, 0);
  rgbType->addButton(rbSession, 1);
  rgbType->addButton(rbSeries, 2);
  auto* g = new QVBoxLayout(group);
  for (QRadioButton* b : {rbTotal, rbSession, rbSeries}) g->addWidget(b);

  stgGiochi = new QTableWidget(1, 4, this);
  stgGiochi->setHorizontalHeaderLabels({fromLatin1(fnLoadText(ctx, 1919)),
                                        fromLatin1(fnLoadText(ctx, 1905)),
                                        fromLatin1(fnLoadText(ctx, 1906)),
                                        fromLatin1(fnLoadText(ctx, 1908))});
  stgGiochi->setMinimumSize(setUpReadOnlyTable(stgGiochi, {220, 56, 56, 64}) + 24, 380);

  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btnAiuto = newHelpButton(this, 1008);
  auto* side = new QVBoxLayout;
  side->addWidget(lbl);
  side->addWidget(cboOperatore);
  side->addSpacing(8);
  side->addWidget(group);
  side->addStretch();
  side->addWidget(btnOK);
  side->addWidget(btnAiuto);
  auto* main = new QHBoxLayout(this);
  main->addWidget(stgGiochi, 1);
  main->addLayout(side);

  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cboOperatore, &QComboBox::currentIndexChanged, this, [this] { fnFillAllGamesGrid(); });
  connect(rgbType, &QButtonGroup::idClicked, this, [this] { fnFillAllGamesGrid(); });
  fnFillAllGamesGrid();
}

void TfrmStatisGiochi::fnFillAllGamesGrid() {
  WaitCursor busy;
  const std::string player = toLatin1Strict(cboOperatore->currentText()).value_or("");
  const auto values = static_cast<AllGamesValues>(std::max(0, rgbType->checkedId()));
  const std::vector<TAllGamesRow> rows = pz::fnFillAllGamesGrid(ctx_, player, values);
  stgGiochi->setUpdatesEnabled(false);
  stgGiochi->clearContents();
  stgGiochi->setRowCount(std::max<int>(1, static_cast<int>(rows.size())));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    setTableRow(stgGiochi, r,
                {fromLatin1(rows[r].game), fromLatin1(rows[r].first),
                 fromLatin1(rows[r].second), fromLatin1(rows[r].percent)},
                {1, 2, 3});
  }
  stgGiochi->setUpdatesEnabled(true);
}

void showAllGamesWindow(GameContext& ctx, QWidget* parent, const std::vector<std::string>& players,
                        int selected) {
  execBuiltUnderWaitCursor<TfrmStatisGiochi>(ctx, parent, players, selected);
}

void showAllGamesWindow(GameContext& ctx, QWidget* parent) {
  const TPlayerChoice c = fnLoadStatisticsPlayers(ctx);
  showAllGamesWindow(ctx, parent, c.names, c.selected);
}

}  // namespace pz
