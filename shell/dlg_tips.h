// The tip of the day: one tip at a time, Next and Previous going round;
// the tip shown last and the start-up choice are kept in the settings.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <string_view>

#include "foundation/context.h"

namespace pz {

inline constexpr int TipCount = 19;
// The tip texts, in page order ("01".."19").
std::string_view fnTipText(int page);

class TfrmTips : public QDialog {
 public:
  TfrmTips(GameContext& ctx, QWidget* parent);

  QStackedWidget* Notebook1;
  QCheckBox* chkStartup;
  QPushButton *btnClose, *btnNext, *btnPrevious;

  // The page shown, from 0.
  int page() const { return Notebook1->currentIndex(); }
  // Closing stores the page shown and the start-up choice.
  void done(int r) override;

 private:
  GameContext& ctx_;
  bool stored_ = false;
};

}  // namespace pz
