// The game number window: the current game dealt anew from a deal number
// the player types or picks among the recent ones.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <string>

#include "foundation/context.h"

namespace pz {

// Why a typed deal number is refused: the message to show, "" for a text
// refused silently (empty, or zero); nothing for a number that is taken.
// On success `number` is the deal number, 13 digits zero-padded.
struct DealNumberCheck {
  bool ok = false;
  std::string message;
  std::string number;
};
DealNumberCheck fnCheckDealNumber(const std::string& text);

class TfrmSelectGameNumber : public QDialog {
 public:
  TfrmSelectGameNumber(GameContext& ctx, QWidget* parent);

  QComboBox* cboNumber;
  QPushButton *btnOk, *btnAnnulla, *btnAiuto;

  void btnOkClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  GameContext& ctx_;
};

}  // namespace pz
