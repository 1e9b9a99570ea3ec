// The all-games statistics window: one player's values in every game.
#pragma once

#include <string>
#include <vector>

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "foundation/context.h"

namespace pz {

class TfrmStatisGiochi : public QDialog {
 public:
  TfrmStatisGiochi(GameContext& ctx, QWidget* parent, const std::vector<std::string>& players,
                   int selected);
  void fnFillAllGamesGrid();

  QComboBox* cboOperatore;
  QRadioButton *rbTotal, *rbSession, *rbSeries;
  QButtonGroup* rgbType;
  QTableWidget* stgGiochi;
  QPushButton *btnOK, *btnAiuto;

 private:
  GameContext& ctx_;
};

void showAllGamesWindow(GameContext& ctx, QWidget* parent, const std::vector<std::string>& players,
                        int selected);
// From the main menu: the stored players, the current one selected.
void showAllGamesWindow(GameContext& ctx, QWidget* parent);

}  // namespace pz
