// The name dialog of the players window: one name, checked when OK is
// pressed; a refused name is explained and the dialog stays open.
#pragma once

#include <functional>
#include <string>

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/context.h"

namespace pz {

class TfrmOperatori2 : public QDialog {
 public:
  TfrmOperatori2(GameContext& ctx, QWidget* parent, const std::string& caption,
                 const std::string& name);
  void done(int r) override;

  QGroupBox* grpName;
  QLineEdit* edtOperatore;
  QPushButton *btnOK, *btnAnnulla, *btnAiuto;
  // Takes the typed name (Latin-1): "" accepts it, otherwise the reason.
  std::function<std::string(const std::string&)> acceptName;

 private:
  GameContext& ctx_;
};

}  // namespace pz
