// Dialogs that hide themselves to run a command and come back, or that
// close a whole chain of windows, end their exec() with a result code; the
// caller runs the command and opens the dialog again when it should stay.
#pragma once

#include <functional>

#include <QDialog>

namespace pz {

// Result codes beyond QDialog's Rejected (0) and Accepted (1).
enum DialogCode : int {
  DlgNewGame = 2,
  DlgRestartGame,
  DlgSelectGame,
  DlgOpenGame,
  DlgPlayGame,  // close every window of the chain and play a game
};

enum class ChainStep { ShowAgain, Close };

// Runs the dialog until it ends with Rejected or Accepted, or `act`
// answers Close for the code it ended with. Returns the last code. An
// action that fails is told (shell/failure_guard.h) and the dialog is shown
// again.
int fnRunDialogChain(QDialog& dlg, const std::function<ChainStep(int code)>& act);

}  // namespace pz
