#include "shell/dlg_list_picker.h"

#include <QVBoxLayout>

#include "shell/dlg_common.h"

namespace pz {

ListPicker newListPicker(QWidget* parent, const char* allCaption, QListWidget* all,
                         const char* chosenCaption, QListWidget* chosen, int buttonWidth) {
  ListPicker p;
  p.add = newPlainButton(">", parent);
  p.remove = newPlainButton("<", parent);
  p.removeAll = newPlainButton("<<", parent);
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  for (QPushButton* b : {p.add, p.remove, p.removeAll}) {
    if (buttonWidth > 0) b->setFixedWidth(buttonWidth);
    middle->addWidget(b);
  }
  middle->addStretch(1);
  p.grid = new QGridLayout;
  p.grid->addWidget(newBuddyLabel(allCaption, all, parent), 0, 0);
  p.grid->addWidget(newBuddyLabel(chosenCaption, chosen, parent), 0, 2);
  p.grid->addWidget(all, 1, 0);
  p.grid->addLayout(middle, 1, 1);
  p.grid->addWidget(chosen, 1, 2);
  return p;
}

}  // namespace pz
