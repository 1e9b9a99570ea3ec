// The window shown after a won game: the player's totals in the game with
// their pie, and the next step (new game, restart, another game, the
// statistics). Created on first use and kept while its owner lives.
#pragma once

#include <functional>

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>

#include "foundation/context.h"
#include "shell/stat_pictures.h"

namespace pz {

// The statistics window over `owner`, with the champions page for its
// overall window's link; returns its result code (DlgPlayGame with
// *playGameId set when a game was chosen there).
using StatisticsWindowOpener = std::function<int(GameContext&, QWidget* owner, int* playGameId,
                                                 const std::function<void()>& openChampions)>;

// The main window's commands the window's buttons run.
struct GameWonActions {
  std::function<void()> newGame, restartGame;
  std::function<void()> selectGame, openGame;  // none: the button is disabled
  // A game chosen in a later window; false when it could not be played.
  std::function<bool(int gameId)> playGame;
  std::function<void()> repaint;               // the main window, once hidden
  std::function<void()> openChampions;         // for the overall window's link
  StatisticsWindowOpener openStatistics;       // taken when the window is made
};

class TfrmGameWon : public QDialog {
 public:
  // The Statistics button opens the window of `openStatistics` (none: the
  // button only refreshes the totals).
  TfrmGameWon(GameContext& ctx, QWidget* parent, const StatisticsWindowOpener& openStatistics = {});
  // Fills the totals for CurrentPlayer and CurrentGameName.
  void FormShow();
  GameContext& context() const { return ctx_; }

  QGroupBox* grpTotal;
  TotalsPanel* totals;
  QPushButton *btnNuova, *btnRipeti, *btnSelPartita, *btnApriPartita, *btnStatistiche,
      *btnAnnulla, *btnAiuto;
  int playGameId = -1;  // with DlgPlayGame: the game chosen
  std::function<void()> openChampions;
  // The statistics window; replaceable for tests. Returns its result code.
  std::function<int(GameContext&, QWidget*, int* playGameId)> openStatistics;
  // The next showing of the window opens the statistics window over it
  // again (the game chosen there could not be played).
  void reopenStatisticsWhenShown() { reopenStatistics_ = true; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  GameContext& ctx_;
  bool reopenStatistics_ = false;
};

// The window, created on first use with `parent` as its owner and
// `openStatistics` for its Statistics button.
TfrmGameWon& frmGameWon(GameContext& ctx, QWidget* parent,
                        const StatisticsWindowOpener& openStatistics = {});

// Shows the window after a win and runs the button the user chose.
void showGameWonWindow(GameContext& ctx, QWidget* parent, const GameWonActions& actions);

}  // namespace pz
