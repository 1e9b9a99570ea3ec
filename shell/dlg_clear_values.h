// Clear values: the statistics and the hi-scores with the overall score,
// cleared at once through the statistics' own dialogs and questions.
#pragma once

#include <QDialog>
#include <QPushButton>

#include "foundation/context.h"

namespace pz {

class TfrmClearValues : public QDialog {
 public:
  TfrmClearValues(GameContext& ctx, QWidget* parent);
  void btnClearStatisticsClick();
  void btnClearScoresClick();

  QPushButton *btnClearStatistics, *btnClearScores, *btncancel, *btnHelp;

 private:
  GameContext& ctx_;
};

}  // namespace pz
