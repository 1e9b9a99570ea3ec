// The clear-statistics dialog: one player or all, one game or all.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include "foundation/context.h"

namespace pz {

class TfrmStatisCanc : public QDialog {
 public:
  TfrmStatisCanc(GameContext& ctx, QWidget* parent);
  void btnOKClick();

  QComboBox *cboPlayers, *cboGames;
  QPushButton *btnOK, *btnAnnulla, *btnAiuto;

 private:
  GameContext& ctx_;
};

// Opens the dialog; true when statistics were cleared.
bool fnShowClearStatistics(GameContext& ctx, QWidget* parent);

}  // namespace pz
