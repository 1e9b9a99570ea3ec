// The two tournament dialogs behind the hidden Tournament menu. Tournaments
// are not part of the program: only closing acts.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "foundation/context.h"

namespace pz {

class TfrmTourManager : public QDialog {
 public:
  explicit TfrmTourManager(QWidget* parent);
  QListWidget *lbAll, *lbSelected, *ListBox1;
  QComboBox* cboPlayers;
  QPushButton *btnAdd, *btnRemove, *btnRemoveAll, *btnNewTour, *Button1, *btnPlay, *btnOK,
      *btnCancel, *btnHelp;
};

class TfrmTourPlay : public QDialog {
 public:
  explicit TfrmTourPlay(QWidget* parent);
  QListWidget* lbTour;
  QComboBox* cboPlayers;
  QPushButton *btnOK, *btnCancel, *btnAiuto;
};

void showTourManager(QWidget* parent);
void showTourPlay(QWidget* parent);

}  // namespace pz
