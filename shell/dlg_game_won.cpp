#include "shell/dlg_common.h"
#include "shell/dlg_game_won.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "shell/dialog_chain.h"

namespace pz {

TfrmGameWon::TfrmGameWon(GameContext& ctx, QWidget* parent,
                         const StatisticsWindowOpener& openStatisticsWindow)
    : QDialog(parent), ctx_(ctx) {
  setWindowTitle("Game won");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  grpTotal = new QGroupBox(this);
  totals = new TotalsPanel(grpTotal);
  auto* g = new QVBoxLayout(grpTotal);
  g->addWidget(totals);
  g->addStretch();

  btnNuova = newPlainButton("New game...", this);
  btnRipeti = newPlainButton("Restart game...", this);
  btnSelPartita = newPlainButton("Select game...", this);
  btnApriPartita = newPlainButton("Open a game...", this);
  btnStatistiche = newPlainButton("Statistics...", this);
  btnAnnulla = newPlainButton("Cancel", this);
  btnAiuto = newHelpButton(this, 1021);
  btnNuova->setDefault(true);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btnNuova, btnRipeti, btnSelPartita, btnApriPartita, btnStatistiche})
    buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(btnAnnulla);
  buttons->addWidget(btnAiuto);
  auto* main = new QHBoxLayout(this);
  main->addWidget(grpTotal, 1);
  main->addLayout(buttons);
  setMinimumWidth(400);

  connect(btnNuova, &QPushButton::clicked, this, [this] { done(DlgNewGame); });
  connect(btnRipeti, &QPushButton::clicked, this, [this] { done(DlgRestartGame); });
  connect(btnSelPartita, &QPushButton::clicked, this, [this] { done(DlgSelectGame); });
  connect(btnApriPartita, &QPushButton::clicked, this, [this] { done(DlgOpenGame); });
  connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  if (openStatisticsWindow)
    openStatistics = [this, openStatisticsWindow](GameContext& c, QWidget* owner, int* id) {
      return openStatisticsWindow(c, owner, id, openChampions);
    };
  connect(btnStatistiche, &QPushButton::clicked, this, [this] {
    const int code = openStatistics ? openStatistics(ctx_, this, &playGameId) : QDialog::Rejected;
    if (code == DlgPlayGame) {
      done(DlgPlayGame);
      return;
    }
    FormShow();
  });
}

void TfrmGameWon::showEvent(QShowEvent* e) {
  FormShow();
  QDialog::showEvent(e);
  if (reopenStatistics_) {
    reopenStatistics_ = false;
    QTimer::singleShot(0, btnStatistiche, &QPushButton::click);
  }
}

void TfrmGameWon::FormShow() {
  const std::string game = trimRight(fnGetStateField(ctx_, CurrentGameName));
  grpTotal->setTitle(fromLatin1("Total [" + game + "]"));
  totals->fill(fnFillTotalsPanel(ctx_, game, trim(fnGetStateField(ctx_, CurrentPlayer))));
}

TfrmGameWon& frmGameWon(GameContext& ctx, QWidget* parent,
                        const StatisticsWindowOpener& openStatistics) {
  static QPointer<TfrmGameWon> window;
  if (window && &window->context() != &ctx) delete window;  // a new program context
  if (!window) window = new TfrmGameWon(ctx, parent, openStatistics);
  return *window;
}

void showGameWonWindow(GameContext& ctx, QWidget* parent, const GameWonActions& actions) {
  TfrmGameWon& w = frmGameWon(ctx, parent, actions.openStatistics);
  w.playGameId = -1;
  w.openChampions = actions.openChampions;
  w.btnSelPartita->setEnabled(bool(actions.selectGame));
  w.btnApriPartita->setEnabled(bool(actions.openGame));
  // The chooser and the deal-number dialog run while the window is hidden;
  // it comes back unless a game is running afterwards.
  auto runThenMaybeAgain = [&](const std::function<void()>& command) {
    if (actions.repaint) actions.repaint();
    if (command) command();
    return ctx.Main.GameInProgress ? ChainStep::Close : ChainStep::ShowAgain;
  };
  const int code = fnRunDialogChain(w, [&](int c) {
    if (c == DlgSelectGame) return runThenMaybeAgain(actions.selectGame);
    if (c == DlgOpenGame) return runThenMaybeAgain(actions.openGame);
    if (c == DlgPlayGame) {
      // A game chosen in the statistics windows that cannot be played
      // brings the windows back: this one and the statistics over it.
      if (actions.repaint) actions.repaint();
      if (!actions.playGame || actions.playGame(w.playGameId)) return ChainStep::Close;
      w.reopenStatisticsWhenShown();
      return ChainStep::ShowAgain;
    }
    return ChainStep::Close;
  });
  if (code == DlgNewGame || code == DlgRestartGame) {
    if (actions.repaint) actions.repaint();
    if (code == DlgNewGame && actions.newGame) actions.newGame();
    if (code == DlgRestartGame && actions.restartGame) actions.restartGame();
  }
  if (!ctx.Main.GameInProgress && actions.repaint) actions.repaint();
}

}  // namespace pz
