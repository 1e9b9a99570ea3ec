// The advanced options: the confirmation boxes, the tip at start and the
// undo mode, handed back to the Customize dialog when accepted.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace pz {

class TfrmOptionsAdvanced : public QDialog {
 public:
  explicit TfrmOptionsAdvanced(QWidget* parent);
  void btnOKClick();

  // The radio group's item: 0 unlimited levels, 1 one undo/redo, 2 disabled.
  int undoMode() const;
  void setUndoMode(int mode);

  bool Accepted = false;

  QCheckBox *chkConfirmOnExit, *chkConfirmQuitGame, *chkConfirmEnterHiScores, *chkShowTipsOfTheDay;
  QButtonGroup* rgUndoOptions;
  QPushButton *btnOK, *btncancel, *btnHelp;
};

}  // namespace pz
