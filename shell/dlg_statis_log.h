// The games-log window: every finished game, newest first, filtered by
// player and game.
#pragma once

#include <string>
#include <vector>

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTableView>

#include "foundation/context.h"

namespace pz {

class LogGridModel;

class TfrmStatisLog : public QDialog {
 public:
  TfrmStatisLog(GameContext& ctx, QWidget* parent, const std::vector<std::string>& players,
                const std::vector<std::string>& games);
  void fillGrid();

  QComboBox *cboPlayers, *cboGames;
  QTableView* stgLog;  // its model holds the rows the filters keep
  QPushButton *btnOK, *btnAiuto;

 private:
  GameContext& ctx_;
  LogGridModel* model_;
};

// Opens the window with these players and games in its filters.
void showLogWindow(GameContext& ctx, QWidget* parent, const std::vector<std::string>& players,
                   const std::vector<std::string>& games);
// From the main menu: the stored players and every game.
void showLogWindow(GameContext& ctx, QWidget* parent);

}  // namespace pz
