#include "shell/dlg_statis_overall.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "foundation/program_texts.h"
#include "foundation/text.h"
#include "foundation/web_addresses.h"
#include "platform/latin1.h"
#include "shell/dialog_chain.h"
#include "shell/dlg_common.h"
#include "shell/dlg_statis_overall_details.h"
#include "shell/main_window.h"
#include "stats/hi_scores.h"

namespace pz {

using web::ScoreSubmitPage;

TfrmStatisOverall::TfrmStatisOverall(GameContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
  setWindowTitle("Overall score");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  slScores = new QTableWidget(10, 4, this);
  slScores->setHorizontalHeaderLabels({"N.", "Player", "Score", "Time"});
  slScores->setSelectionMode(QAbstractItemView::SingleSelection);
  const int width = setUpReadOnlyTable(slScores, {32, 220, 80, 72});
  slScores->setMinimumSize(width + 24,
                           slScores->horizontalHeader()->sizeHint().height() +
                               10 * slScores->verticalHeader()->defaultSectionSize() + 6);
  slScores->setContextMenuPolicy(Qt::ActionsContextMenu);
  mnuClearScores = new QAction("Clear Hi-Scores and Overall score...", slScores);
  slScores->addAction(mnuClearScores);

  btnOK = new QPushButton("Close", this);
  btnOK->setDefault(true);
  btnDetails = new QPushButton("Details...", this);
  btnInternet = new QPushButton("Publishing on the Internet...", this);
  btnAiuto = newHelpButton(this, 4022);
  lblChampionship = new QLabel(fromLatin1(fnReplaceProgramTitle("[Program_sw] Champions:")), this);
  lblWWWChampion = new QLabel("<a href=\"champions\">See the champions on the Web</a>", this);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btnOK, btnDetails, btnInternet}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(lblChampionship);
  buttons->addWidget(lblWWWChampion);
  buttons->addWidget(btnAiuto);
  auto* main = new QHBoxLayout(this);
  main->addWidget(slScores, 1);
  main->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(slScores, &QTableWidget::currentCellChanged, this, [this] { updateButtons(); });
  connect(lblWWWChampion, &QLabel::linkActivated, this, [this] {
    if (openChampions) openChampions();
  });
  connect(mnuClearScores, &QAction::triggered, this, [this] {
    fnClearHiScoresAndOverall(ctx_);
    fill();
  });
  connect(btnDetails, &QPushButton::clicked, this, [this] {
    const int r = slScores->currentRow();
    if (r < 0 || r >= static_cast<int>(rows.size()) || rows[r].player.empty()) return;
    TfrmStatisOverallDetails d(ctx_, this, rows[r].player, rows[r].score, rows[r].time);
    if (runDialog(d) == DlgPlayGame) {
      playGameId = d.playGameId;
      done(DlgPlayGame);
    }
  });
  connect(btnInternet, &QPushButton::clicked, this, [this] {
    const int r = slScores->currentRow();
    if (r < 0 || r >= static_cast<int>(rows.size()) || rows[r].player.empty()) return;
    TfrmStatisOverallInternet1 d(ctx_, this, rows[r].encoded);
    runDialog(d);
  });
  fill();
}

void TfrmStatisOverall::fill() {
  rows = fnOverallRows(ctx_);
  slScores->clearContents();
  slScores->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    setTableRow(slScores, r,
                {fromLatin1(rows[r].rank), fromLatin1(rows[r].player), fromLatin1(rows[r].score),
                 fromLatin1(rows[r].time)},
                {0, 2, 3});
  }
  slScores->selectRow(0);
  updateButtons();
}

void TfrmStatisOverall::updateButtons() {
  const int r = slScores->currentRow();
  const bool player = r >= 0 && r < static_cast<int>(rows.size()) && !rows[r].player.empty();
  btnDetails->setEnabled(player);
  btnInternet->setEnabled(player);
}

TfrmStatisOverallInternet1::TfrmStatisOverallInternet1(GameContext& ctx, QWidget* parent,
                                                       const std::string& encoded)
    : QDialog(parent) {
  setWindowTitle("Publishing your Overall score on the Internet");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  edtWeb = new QLineEdit(QString::fromLatin1(ScoreSubmitPage), this);
  edtWeb->setReadOnly(true);
  edtWeb->setCursor(Qt::PointingHandCursor);
  edtScore = new QLineEdit(fromLatin1(encoded), this);
  edtScore->setReadOnly(true);
  edtScore->setMinimumWidth(edtScore->fontMetrics().horizontalAdvance(edtScore->text()) + 20);
  btnCancel = new QPushButton("Close", this);
  btnCancel->setDefault(true);
  btnHelp = newHelpButton(this, 4023);
  auto* v = new QVBoxLayout(this);
  auto* row1 = new QHBoxLayout;
  row1->addWidget(new QLabel("1.  Open:", this));
  row1->addWidget(edtWeb, 1);
  row1->addWidget(new QLabel("; then:", this));
  v->addLayout(row1);
  v->addWidget(new QLabel(
      "2.  On the Web page, fill in the \"Score\" field with the following encrypted score.", this));
  v->addWidget(new QLabel("This is your encrypted score:", this));
  v->addWidget(edtScore);
  v->addWidget(new QLabel("(Ctrl+C and Ctr+V to copy and paste)", this));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnHelp);
  v->addLayout(buttons);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::accept);
  edtWeb->installEventFilter(this);
  edtScore->setFocus();
  edtScore->selectAll();
  openWeb = [&ctx] {
    if (const auto address = fnLinkAddress("HTTP", ScoreSubmitPage)) ctx.svc.shell->open(*address);
  };
}

bool TfrmStatisOverallInternet1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == edtWeb && e->type() == QEvent::MouseButtonRelease && openWeb) openWeb();
  return QDialog::eventFilter(watched, e);
}

int fnShowOverallScore(GameContext& ctx, QWidget* parent, int* playGameId,
                       const std::function<void()>& openChampions) {
  const std::unique_ptr<TfrmStatisOverall> w = buildUnderWaitCursor<TfrmStatisOverall>(ctx, parent);
  w->openChampions = openChampions;
  w->lblWWWChampion->setEnabled(bool(openChampions));
  const int code = w->exec();
  if (playGameId && code == DlgPlayGame) *playGameId = w->playGameId;
  return code;
}

}  // namespace pz
