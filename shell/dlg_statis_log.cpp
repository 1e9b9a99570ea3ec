#include "shell/dlg_statis_log.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "foundation/program_texts.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "shell/dlg_common.h"
#include "stats/log_view.h"
#include "stats/stat_views.h"

namespace pz {

// The log's rows as the grid shows them; one empty row when none is kept.
class LogGridModel : public QAbstractTableModel {
 public:
  LogGridModel(QObject* parent, QStringList headers)
      : QAbstractTableModel(parent), headers_(std::move(headers)) {}
  void setRows(std::vector<TLogLine> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(rows_.size()));
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 8; }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 8)
      return headers_[section];
    return {};
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const int r = index.row(), c = index.column();
    if (role == Qt::TextAlignmentRole)
      return (c == 2 || c == 5) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole || r < 0 || r >= static_cast<int>(rows_.size())) return {};
    const TLogLine& l = rows_[r];
    switch (c) {
      case 0: {
        const QDate date(l.date.year, l.date.month, l.date.day);
        return date.isValid() ? locale_.toString(date, QLocale::ShortFormat) : QString();
      }
      case 1: return fromLatin1(l.start);
      case 2: return fromLatin1(l.time);
      case 3: return fromLatin1(l.game);
      case 4: return fromLatin1(l.result);
      case 5: return fromLatin1(l.score);
      case 6: return fromLatin1(l.player);
      case 7: return fromLatin1(l.dealNumber);
    }
    return {};
  }

 private:
  QStringList headers_;
  std::vector<TLogLine> rows_;
  QLocale locale_;
};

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

  QStringList headers;
  for (int k : {2001, 2002, 2003, 2004, 2005, 2007, 2008}) headers << fromLatin1(fnLoadText(ctx, k));
  headers << "Game number";
  model_ = new LogGridModel(this, headers);
  stgLog = new QTableView(this);
  stgLog->setModel(model_);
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
  btnAiuto = newHelpButton(this, 1009);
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
  WaitCursor busy;
  auto filter = [](const QComboBox* b) {
    return b->currentIndex() <= 0 ? std::string() : toLatin1Strict(b->currentText()).value_or("");
  };
  model_->setRows(fnFillLogGrid(ctx_, filter(cboGames), filter(cboPlayers)));
}

void showLogWindow(GameContext& ctx, QWidget* parent, const std::vector<std::string>& players,
                   const std::vector<std::string>& games) {
  execBuiltUnderWaitCursor<TfrmStatisLog>(ctx, parent, players, games);
}

void showLogWindow(GameContext& ctx, QWidget* parent) {
  showLogWindow(ctx, parent, fnLoadStatisticsPlayers(ctx).names, fnBuildGameList(ctx));
}

}  // namespace pz
