// The mouse pointers dialog: the five pointer sets as large icons.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <map>

namespace pz {

class TfrmPointers : public QDialog {
 public:
  // `cursors`: the pointer pictures by set number (a missing one shows none).
  TfrmPointers(const std::map<int, QCursor>& cursors, QWidget* parent);

  // Selects the item of ChosenSet (0 stands for the large arrow).
  void FormShow();
  void btnOKClick();

  bool Accepted = false;
  int ChosenSet = 0;

  QListWidget* lvCursors;
  QPushButton *btnOK, *btncancel, *btnHelp;

 protected:
  void showEvent(QShowEvent* e) override;
};

// The list item of a pointer set (-1: none) and the set of an item (0: none).
int fnPointerItemOfSet(int set);
int fnPointerSetOfItem(int item);

}  // namespace pz
