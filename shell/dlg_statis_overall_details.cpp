#include "shell/dlg_statis_overall_details.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/text.h"
#include "platform/latin1.h"
#include "shell/dialog_chain.h"
#include "shell/dlg_common.h"

namespace pz {

TfrmStatisOverallDetails::TfrmStatisOverallDetails(GameContext& ctx, QWidget* parent,
                                                   const std::string& player,
                                                   const std::string& score,
                                                   const std::string& time)
    : QDialog(parent) {
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  WaitCursor busy;
  setWindowTitle(fromLatin1("Overall score details [" + trimRight(player) + "]"));
  bool ok = true;
  rows = fnOverallDetails(ctx, player, ok);

  slDetails = new QTableWidget(std::max<int>(1, static_cast<int>(rows.size())), 4, this);
  slDetails->setHorizontalHeaderLabels({"Game", "Score", "Max", "Time"});
  slDetails->setSelectionMode(QAbstractItemView::SingleSelection);
  slDetails->setMinimumSize(setUpReadOnlyTable(slDetails, {220, 60, 44, 64}) + 24, 320);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    setTableRow(slDetails, r,
                {fromLatin1(rows[r].game), fromLatin1(rows[r].score),
                 fromLatin1(rows[r].maximum), fromLatin1(rows[r].time)},
                {1, 2, 3});
  }
  slDetails->selectRow(0);

  lblScore = new QLabel(fromLatin1(score), this);
  lblTime = new QLabel(fromLatin1(time), this);
  auto* totals = new QGridLayout;
  totals->addWidget(new QLabel("Overall score:", this), 0, 0);
  totals->addWidget(lblScore, 0, 1);
  totals->addWidget(new QLabel("Overall time:", this), 1, 0);
  totals->addWidget(lblTime, 1, 1);
  totals->addWidget(new QLabel("'Max = Yes'  Max score for the Game", this), 2, 0, 1, 2);
  totals->setColumnStretch(1, 1);

  btnOK = new QPushButton("Close", this);
  btnOK->setDefault(true);
  btnPlay = new QPushButton("Play this game", this);
  btnPlay->setEnabled(!rows.empty());
  btnAiuto = newHelpButton(this, 4024);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnOK);
  buttons->addWidget(btnPlay);
  buttons->addStretch();
  buttons->addWidget(btnAiuto);
  auto* left = new QVBoxLayout;
  left->addWidget(slDetails, 1);
  left->addLayout(totals);
  auto* main = new QHBoxLayout(this);
  main->addLayout(left, 1);
  main->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnPlay, &QPushButton::clicked, this, [this] {
    const int r = slDetails->currentRow();
    if (r < 0 || r >= static_cast<int>(rows.size())) return;
    playGameId = rows[r].gameId;
    done(DlgPlayGame);
  });
  if (!ok) QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

}  // namespace pz
