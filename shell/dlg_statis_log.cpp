#include "shell/dlg_statis_log.h"

#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "foundation/program_texts.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "stats/log_view.h"
#include "stats/stat_views.h"

namespace pz {

TfrmStatisLog::TfrmStatisLog(GameContext& ctx, QWidget* parent,
                             const std::vector<std::string>& players,
                             const std::vector<std::string>& games)
    : QDialog(parent), ctx_(ctx) {
  setWindowTitle("Log statistics");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  cboPlayers = new QComboBox(this);
  cboGames = new QComboBox(this);
  cboPlayers->setMinimumWidth(160);
  cboGames->setMinimumWidth(220);
  cboPlayers->addItem("[All players]");
  for (const std::string& p : players) cboPlayers->addItem(fromLatin1(p));
  cboGames->addItem("[All games]");
  for (const std::string& g : games) cboGames->addItem(fromLatin1(trimRight(g)));

  stgLog = new QTableWidget(1, 8, this);
  QStringList headers;
  for (int k : {2001, 2002, 2003, 2004, 2005, 2007, 2008}) headers << fromLatin1(fnLoadText(ctx, k));
  headers << "Game number";
  stgLog->setHorizontalHeaderLabels(headers);
  stgLog->setSelectionBehavior(QAbstractItemView::SelectRows);
  stgLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
  stgLog->verticalHeader()->hide();
  stgLog->verticalHeader()->setDefaultSectionSize(stgLog->fontMetrics().height() + 4);
  const int widths[] = {84, 48, 60, 160, 44, 50, 150, 130};
  int total = 0;
  for (int c = 0; c < 8; ++c) {
    stgLog->setColumnWidth(c, widths[c]);
    total += widths[c];
  }
  stgLog->setMinimumSize(total + 24, 360);

  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btnAiuto = new QPushButton("&?", this);
  btnAiuto->setEnabled(false);  // the help viewer is not part of the program yet
  auto* top = new QHBoxLayout;
  auto* lblPlayers = new QLabel("&Player:", this);
  auto* lblGames = new QLabel("&Game:", this);
  lblPlayers->setBuddy(cboPlayers);
  lblGames->setBuddy(cboGames);
  top->addWidget(lblPlayers);
  top->addWidget(cboPlayers);
  top->addSpacing(12);
  top->addWidget(lblGames);
  top->addWidget(cboGames, 1);
  top->addSpacing(12);
  top->addWidget(btnOK);
  top->addWidget(btnAiuto);
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(stgLog, 1);

  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cboPlayers, &QComboBox::currentIndexChanged, this, [this] { fillGrid(); });
  connect(cboGames, &QComboBox::currentIndexChanged, this, [this] { fillGrid(); });
  fillGrid();
}

void TfrmStatisLog::fillGrid() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  auto filter = [](const QComboBox* b) {
    return b->currentIndex() <= 0 ? std::string() : toLatin1Strict(b->currentText()).value_or("");
  };
  const std::vector<TLogLine> rows = fnFillLogGrid(ctx_, filter(cboGames), filter(cboPlayers));
  stgLog->setUpdatesEnabled(false);
  stgLog->clearContents();
  stgLog->setRowCount(std::max<int>(1, static_cast<int>(rows.size())));
  const QLocale locale;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const TLogLine& l = rows[r];
    const QDate date(l.date.year, l.date.month, l.date.day);
    const QString cells[] = {date.isValid() ? locale.toString(date, QLocale::ShortFormat) : QString(),
                             fromLatin1(l.start),  fromLatin1(l.time),
                             fromLatin1(l.game),   fromLatin1(l.result),
                             fromLatin1(l.score),  fromLatin1(l.player),
                             fromLatin1(l.dealNumber)};
    for (int c = 0; c < 8; ++c) {
      auto* cell = new QTableWidgetItem(cells[c]);
      if (c == 2 || c == 5) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      stgLog->setItem(r, c, cell);
    }
  }
  stgLog->setUpdatesEnabled(true);
  QGuiApplication::restoreOverrideCursor();
}

void showLogWindow(GameContext& ctx, QWidget* parent, const std::vector<std::string>& players,
                   const std::vector<std::string>& games) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  TfrmStatisLog w(ctx, parent, players, games);
  QGuiApplication::restoreOverrideCursor();
  w.exec();
}

void showLogWindow(GameContext& ctx, QWidget* parent) {
  showLogWindow(ctx, parent, fnLoadStatisticsPlayers(ctx).names, fnBuildGameList(ctx));
}

}  // namespace pz
