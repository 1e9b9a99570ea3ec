#include "shell/dlg_tournament.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/dlg_common.h"
#include "shell/dlg_list_picker.h"

namespace pz {

TfrmTourManager::TfrmTourManager(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Tournament manager");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  lbAll = new QListWidget(this);
  lbSelected = new QListWidget(this);
  ListBox1 = new QListWidget(this);
  cboPlayers = new QComboBox(this);
  const ListPicker picker = newListPicker(this, "&Games list:", lbAll, "&Selected games:",
                                          lbSelected);
  btnAdd = picker.add;
  btnRemove = picker.remove;
  btnRemoveAll = picker.removeAll;
  btnNewTour = newPlainButton("&New tour...", this);
  Button1 = newPlainButton("&Delete tour...", this);
  btnPlay = newPlainButton("&Play the tour", this);
  btnOK = newPlainButton("OK", this);
  btnOK->setDefault(true);
  btnCancel = newPlainButton("Cancel", this);
  btnHelp = newHelpButton(this, 1040);
  QGridLayout* grid = picker.grid;
  grid->addWidget(newBuddyLabel("&Tour list:", ListBox1, this), 0, 3);
  grid->addWidget(ListBox1, 1, 3);
  auto* player = new QHBoxLayout;
  player->addWidget(newBuddyLabel("Pla&yer:", cboPlayers, this));
  player->addWidget(cboPlayers, 1);
  player->addWidget(btnNewTour);
  player->addWidget(Button1);
  player->addWidget(btnPlay);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {btnOK, btnCancel, btnHelp}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid, 1);
  main->addLayout(player);
  main->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmTourPlay::TfrmTourPlay(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Play tournament");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  lbTour = new QListWidget(this);
  cboPlayers = new QComboBox(this);
  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btnCancel = new QPushButton("Cancel", this);
  btnAiuto = newHelpButton(this, 1042);
  auto* main = new QVBoxLayout(this);
  main->addWidget(newBuddyLabel("&Select the tournament you want to play:", lbTour, this));
  main->addWidget(lbTour, 1);
  auto* player = new QHBoxLayout;
  player->addWidget(newBuddyLabel("Pla&yer:", cboPlayers, this));
  player->addWidget(cboPlayers, 1);
  main->addLayout(player);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {btnOK, btnCancel, btnAiuto}) buttons->addWidget(b);
  main->addLayout(buttons);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void showTourManager(QWidget* parent) { execBuiltUnderWaitCursor<TfrmTourManager>(parent); }
void showTourPlay(QWidget* parent) { execBuiltUnderWaitCursor<TfrmTourPlay>(parent); }

}  // namespace pz
