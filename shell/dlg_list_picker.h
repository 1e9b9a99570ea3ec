// The two lists of a picker window: the names to choose from on the left,
// the chosen ones on the right, and between them the buttons that move the
// selected names across.
#pragma once

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

namespace pz {

struct ListPicker {
  QPushButton *add, *remove, *removeAll;  // ">", "<" and "<<"
  // Row 0 the lists' captions, row 1 the lists in columns 0 and 2 with the
  // buttons between them, centred upright. A window may add more columns.
  QGridLayout* grid;
};

// `buttonWidth` 0 leaves the buttons as wide as their captions need.
ListPicker newListPicker(QWidget* parent, const char* allCaption, QListWidget* all,
                         const char* chosenCaption, QListWidget* chosen, int buttonWidth = 0);

}  // namespace pz
