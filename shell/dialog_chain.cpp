#include "shell/dialog_chain.h"

namespace pz {

int fnRunDialogChain(QDialog& dlg, const std::function<ChainStep(int code)>& act) {
  for (;;) {
    const int code = dlg.exec();
    if (code == QDialog::Rejected || code == QDialog::Accepted) return code;
    if (!act || act(code) == ChainStep::Close) return code;
  }
}

}  // namespace pz
