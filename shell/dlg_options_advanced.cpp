#include "shell/dlg_options_advanced.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/dlg_common.h"

namespace pz {

TfrmOptionsAdvanced::TfrmOptionsAdvanced(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Advanced options");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* dialogs = new QGroupBox("Dialog box options ", this);
  chkConfirmOnExit = new QCheckBox("Confirm on e&xit", dialogs);
  chkConfirmQuitGame = new QCheckBox("C&onfirm quit game", dialogs);
  chkConfirmEnterHiScores = new QCheckBox("Show dialog box enter &Hi-Scores", dialogs);
  chkShowTipsOfTheDay = new QCheckBox("S&how Tip of the Day at program start", dialogs);
  auto* d = new QVBoxLayout(dialogs);
  for (QCheckBox* c : {chkConfirmOnExit, chkConfirmQuitGame, chkConfirmEnterHiScores,
                       chkShowTipsOfTheDay})
    d->addWidget(c);
  auto* undo = new QGroupBox("Undo/Redo options ", this);
  rgUndoOptions = new QButtonGroup(this);
  auto* u = new QVBoxLayout(undo);
  int id = 0;
  for (const char* text : {"U&nlimited levels", "Only &one undo/redo", "Di&sable"}) {
    auto* b = new QRadioButton(text, undo);
    rgUndoOptions->addButton(b, id++);
    u->addWidget(b);
  }
  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btncancel = new QPushButton("Cancel", this);
  btnHelp = newHelpButton(this, 1019);  // the Customize page tells of it
  auto* buttons = newButtonColumn({btnOK, btncancel}, btnHelp);
  auto* groups = new QVBoxLayout;
  groups->addWidget(dialogs);
  groups->addWidget(undo);
  auto* main = new QHBoxLayout(this);
  main->addLayout(groups, 1);
  main->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &TfrmOptionsAdvanced::btnOKClick);
  connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmOptionsAdvanced::undoMode() const { return std::max(0, rgUndoOptions->checkedId()); }

void TfrmOptionsAdvanced::setUndoMode(int mode) {
  if (QAbstractButton* b = rgUndoOptions->button(mode)) b->setChecked(true);
}

void TfrmOptionsAdvanced::btnOKClick() {
  Accepted = true;
  accept();
}

}  // namespace pz
