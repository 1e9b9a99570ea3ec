// One player's best result in every built-in game, with "Play this game".
#pragma once

#include <string>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "foundation/context.h"
#include "stats/overall_view.h"

namespace pz {

class TfrmStatisOverallDetails : public QDialog {
 public:
  TfrmStatisOverallDetails(GameContext& ctx, QWidget* parent, const std::string& player,
                           const std::string& score, const std::string& time);

  QTableWidget* slDetails;
  QLabel *lblScore, *lblTime;
  QPushButton *btnOK, *btnAiuto, *btnPlay;
  std::vector<TOverallDetailRow> rows;
  int playGameId = -1;  // with DlgPlayGame: the game chosen
};

}  // namespace pz
