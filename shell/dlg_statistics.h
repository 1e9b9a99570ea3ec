// The statistics window: for a chosen player and game the recorded totals,
// the current session and the longest series, and the way to the other
// statistics windows.
#pragma once

#include <functional>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "foundation/context.h"
#include "shell/stat_pictures.h"
#include "stats/stat_views.h"

QT_BEGIN_NAMESPACE
class QChartView;
class QBarSeries;
QT_END_NAMESPACE

namespace pz {

class TfrmStatistics : public QDialog {
 public:
  TfrmStatistics(GameContext& ctx, QWidget* parent);
  void fnFillStatistics();

  QComboBox *cboPlayers, *cboGames;
  QGroupBox *GroupBox2, *GroupBox1, *GroupBox3;  // total, session, series
  TotalsPanel *totals, *session;
  QChartView* GraphSer;
  QBarSeries* GraphSerSeries1;
  QLabel *lblGraphSerWon, *lblGraphSerLost, *lblSerCur;
  QLabel *lblGraphSerPercWon, *lblGraphSerPercLost;  // hidden
  QPushButton *btnOK, *btnAiuto, *btnHiScore, *btnOverall, *btnLog, *btnPlayers, *btnAllGames;
  QAction* mnuClearstatistics;
  int gameId = -1;
  int playGameId = -1;  // with DlgPlayGame: the game chosen in a later window
  TStatisticsView shown;
  std::function<void()> openChampions;  // the champions page, for the overall window

 private:
  GameContext& ctx_;
};

// Opens the window for the current player and game. Returns its result
// code (DlgPlayGame with *playGameId set when a game was chosen).
int showStatisticsWindow(GameContext& ctx, QWidget* parent, int* playGameId = nullptr,
                         const std::function<void()>& openChampions = {});

}  // namespace pz
