#include "shell/dlg_common.h"

namespace pz {

QPushButton* newHelpButton(QWidget* parent) {
  auto* b = new QPushButton("&?", parent);
  b->setEnabled(false);  // the help viewer is not part of the program yet
  return b;
}

}  // namespace pz
