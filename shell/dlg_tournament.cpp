#include "shell/dlg_tournament.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/dlg_common.h"

namespace pz {

namespace {

QLabel* label(const char* text, QWidget* buddy, QWidget* parent) {
  auto* l = new QLabel(QString::fromLatin1(text), parent);
  l->setBuddy(buddy);
  return l;
}

}  // namespace

TfrmTourManager::TfrmTourManager(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Tournament manager");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  lbAll = new QListWidget(this);
  lbSelected = new QListWidget(this);
  ListBox1 = new QListWidget(this);
  cboPlayers = new QComboBox(this);
  auto button = [this](const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setAutoDefault(false);
    return b;
  };
  btnAdd = button(">");
  btnRemove = button("<");
  btnRemoveAll = button("<<");
  btnNewTour = button("&New tour...");
  Button1 = button("&Delete tour...");
  btnPlay = button("&Play the tour");
  btnOK = button("OK");
  btnOK->setDefault(true);
  btnCancel = button("Cancel");
  btnHelp = newHelpButton(this, 1040);
  auto* moves = new QVBoxLayout;
  moves->addStretch();
  for (QPushButton* b : {btnAdd, btnRemove, btnRemoveAll}) moves->addWidget(b);
  moves->addStretch();
  auto* grid = new QGridLayout;
  grid->addWidget(label("&Games list:", lbAll, this), 0, 0);
  grid->addWidget(label("&Selected games:", lbSelected, this), 0, 2);
  grid->addWidget(label("&Tour list:", ListBox1, this), 0, 3);
  grid->addWidget(lbAll, 1, 0);
  grid->addLayout(moves, 1, 1);
  grid->addWidget(lbSelected, 1, 2);
  grid->addWidget(ListBox1, 1, 3);
  auto* player = new QHBoxLayout;
  player->addWidget(label("Pla&yer:", cboPlayers, this));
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
  main->addWidget(label("&Select the tournament you want to play:", lbTour, this));
  main->addWidget(lbTour, 1);
  auto* player = new QHBoxLayout;
  player->addWidget(label("Pla&yer:", cboPlayers, this));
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
