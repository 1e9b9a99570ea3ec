// The hi-score window: the twenty best results of a game, shown from the
// menu or after a result that ranked (with its row selected).
#pragma once

#include <string>

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "foundation/context.h"

namespace pz {

class TfrmHiScore : public QDialog {
 public:
  TfrmHiScore(GameContext& ctx, QWidget* parent);
  // Fills the games list with the form's game selected, then the grid.
  void FormShow();
  void fillGrid();

  QTableWidget* slScores;
  QListWidget* lsbGames;
  QLabel *imgScore, *imgNewScore;
  QPushButton *btnOK, *btnAiuto;
  QAction* mnuClearScores;
  int gameId;             // the form's game
  std::string caption;    // shown once instead of "Hi-Scores [game]"

 private:
  GameContext& ctx_;
};

// Shows the table of gameId (-1: the current game). From the menu row 0 is
// selected; after a new entry `row` is the new row's rank (0-based) and
// `caption` the congratulation.
void fnShowHiScores(GameContext& ctx, QWidget* parent, bool fromMenu, int row,
                    const std::string& caption, int gameId);

}  // namespace pz
