#include "shell/dlg_hi_score.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QDate>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "shell/dlg_common.h"
#include "shell/game_lists.h"
#include "stats/hi_scores.h"
#include "stats/stat_views.h"

namespace pz {

namespace {

// The cup of the table, gold after a new entry.
QPixmap cupPicture(bool newEntry) {
  QPixmap pm(48, 48);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor metal = newEntry ? QColor(230, 180, 20) : QColor(160, 160, 170);
  p.setPen(QPen(metal.darker(150), 1.5));
  p.setBrush(metal);
  p.drawChord(QRectF(10, 2, 28, 30), 180 * 16, 180 * 16);
  p.drawRect(QRectF(10, 2, 28, 15));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(3, 6, 10, 12), 90 * 16, 180 * 16);
  p.drawArc(QRectF(35, 6, 10, 12), -90 * 16, 180 * 16);
  p.setBrush(metal);
  p.drawRect(QRectF(21, 31, 6, 8));
  p.drawRect(QRectF(14, 39, 20, 6));
  return pm;
}

QString shortDate(const DateTime& d) {
  const QDate date(d.year, d.month, d.day);
  if (!date.isValid()) return {};
  return QLocale().toString(date, QLocale::ShortFormat);
}

}  // namespace

TfrmHiScore::TfrmHiScore(GameContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setWindowTitle("Hi-Scores");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  gameId = strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1);

  slScores = new QTableWidget(HiScoreRows, 7, this);
  slScores->setHorizontalHeaderLabels(
      {"N.", "Player", "Score", "Time", "W/L", "Date", "Game number"});
  slScores->setSelectionMode(QAbstractItemView::SingleSelection);
  const int total = setUpReadOnlyTable(slScores, {28, 150, 56, 60, 40, 84, 130});
  slScores->horizontalHeader()->setStretchLastSection(true);
  slScores->setMinimumWidth(total + 4 + slScores->frameWidth() * 2);
  slScores->setMinimumHeight(slScores->horizontalHeader()->sizeHint().height() +
                             HiScoreRows * slScores->verticalHeader()->defaultSectionSize() +
                             slScores->frameWidth() * 2);
  slScores->setContextMenuPolicy(Qt::ActionsContextMenu);
  mnuClearScores = new QAction("Clear Hi-Scores...", slScores);
  slScores->addAction(mnuClearScores);

  lsbGames = new QListWidget(this);
  lsbGames->setMinimumWidth(200);
  auto* lblGames = new QLabel("&Game:", this);
  lblGames->setBuddy(lsbGames);
  imgScore = new QLabel(this);
  imgNewScore = new QLabel(this);
  imgScore->setPixmap(cupPicture(false));
  imgNewScore->setPixmap(cupPicture(true));
  imgNewScore->hide();
  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btnAiuto = newHelpButton(this, 1020);

  auto* side = new QVBoxLayout;
  side->addWidget(lblGames);
  side->addWidget(lsbGames, 1);
  auto* pictures = new QHBoxLayout;
  pictures->addWidget(imgScore);
  pictures->addWidget(imgNewScore);
  pictures->addStretch();
  side->addLayout(pictures);
  side->addWidget(btnOK);
  side->addWidget(btnAiuto);
  auto* main = new QHBoxLayout(this);
  main->addWidget(slScores, 1);
  main->addLayout(side);

  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(lsbGames, &QListWidget::currentRowChanged, this, [this] { fillGrid(); });
  connect(mnuClearScores, &QAction::triggered, this, [this] {
    fnClearHiScoresAndOverall(ctx_);
    fillGrid();
  });
}

void TfrmHiScore::FormShow() {
  const QSignalBlocker block(lsbGames);
  fnFillGameListBox(ctx_, lsbGames, gameId);
  fillGrid();
}

void TfrmHiScore::fillGrid() {
  QListWidgetItem* item = lsbGames->currentItem();
  if (!item) return;
  WaitCursor busy;
  const std::string name = toLatin1Strict(item->text()).value_or(std::string());
  if (!caption.empty()) {
    setWindowTitle(fromLatin1(caption));
    caption.clear();
  } else {
    setWindowTitle(fromLatin1("Hi-Scores [" + name + "]"));
    slScores->selectRow(0);
  }
  const int id = fnGameIdFromName(ctx_, name);
  if (id >= 0) {
    const std::vector<THiScoreLine> lines = fnHiScoreGrid(ctx_, id);
    for (int r = 0; r < HiScoreRows; ++r) {
      const THiScoreLine& l = lines[r];
      setTableRow(slScores, r,
                  {fromLatin1(l.rank), fromLatin1(l.player), fromLatin1(l.score),
                   fromLatin1(l.time), fromLatin1(l.result), shortDate(l.date),
                   fromLatin1(l.dealNumber)},
                  {0, 2, 3});
    }
  }
}

void fnShowHiScores(GameContext& ctx, QWidget* parent, bool fromMenu, int row,
                    const std::string& caption, int gameId) {
  TfrmHiScore w(ctx, parent);
  if (gameId >= 0) w.gameId = gameId;
  w.caption = caption;
  if (!fromMenu) {
    fnPlaySound(ctx, "Scores.wav", fnGetStateField(ctx, SoundNewHiScores) == "Y");
    w.imgNewScore->show();
    w.imgScore->hide();
  } else {
    fnPlaySound(ctx, "Hi-Scor", fnGetStateField(ctx, SoundHiScores) == "Y");
  }
  w.FormShow();
  w.slScores->selectRow(std::clamp(row, 0, HiScoreRows - 1));
  // After a game the hourglass of game over is still up: the table takes the
  // normal pointer.
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  w.exec();
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace pz
