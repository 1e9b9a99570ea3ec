#include "shell/dialog_chain.h"

#include "shell/failure_guard.h"

namespace pz {

int fnRunDialogChain(QDialog& dlg, const std::function<ChainStep(int code)>& act) {
  for (;;) {
    const int code = dlg.exec();
    if (code == QDialog::Rejected || code == QDialog::Accepted) return code;
    if (!act) return code;
    // A command that failed has been told; its window comes back.
    ChainStep step = ChainStep::ShowAgain;
    fnRunGuarded([&] { step = act(code); });
    if (step == ChainStep::Close) return code;
  }
}

}  // namespace pz
