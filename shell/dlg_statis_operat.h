// The players statistics window: the five best players of a game by
// percentage of games won or by average score.
#pragma once

#include <string>
#include <vector>

#include <QButtonGroup>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "foundation/context.h"

QT_BEGIN_NAMESPACE
class QChartView;
class QBarSeries;
QT_END_NAMESPACE

namespace pz {

class TfrmStatisOperat : public QDialog {
 public:
  TfrmStatisOperat(GameContext& ctx, QWidget* parent, const std::vector<std::string>& players,
                   const std::vector<std::string>& games, int selectedGame);
  void fnFillPlayersChart();

  QListWidget* lsbGames;
  QRadioButton *rbWon, *rbAverage;
  QButtonGroup* rgbTypeVal;
  QChartView* grafPlayer;
  QBarSeries* grafPlayerSeries1;
  QPushButton *btnOK, *btnAiuto;
  std::vector<std::string> players;

 private:
  GameContext& ctx_;
};

void showPlayersStatisticsWindow(GameContext& ctx, QWidget* parent,
                                 const std::vector<std::string>& players,
                                 const std::vector<std::string>& games, int selectedGame);
// From the main menu: the stored players, every game, the current one selected.
void showPlayersStatisticsWindow(GameContext& ctx, QWidget* parent);

}  // namespace pz
