// The demo player: the current game's demo loaded and taken back to the
// deal, then walked through with the demo bar.
//
// Positions: 1 is the deal and position k the table after k - 1 moves, so a
// demo of n moves runs from 1 to n + 1; the bar's last position shows the
// demo's end, and a demo without moves still has a valid range (1 to 1).
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/game_flow.h"
#include "engine/saved_games.h"
#include "foundation/state_record.h"
#include "shell/board_commands.h"
#include "shell/main_window.h"
#include "tableview/draw/table_view.h"

namespace pz {

void BoardCommands::fnToggleDemo() {
  if (!main_ || paused_) return;
  TfrmMain& w = *main_;
  GameContext& ctx = w.ctx;
  const bool on = !ctx.DemoModeActive;
  if (on) {
    if (!fnConfirmAbandonGame(ctx, "")) return;
    // A game without a demo: the loader says so, and nothing changes.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fnDemoFileName(ctx), ec)) {
      fnLoadGame(ctx, true, true);
      return;
    }
  }

  if (on) loadDemoGlyphs();
  w.setBusy(true);
  const uint8_t inProgress = ctx.Main.GameInProgress, won = ctx.Main.GameWon;
  // The game on the table is given up without being counted.
  ctx.Main.GameInProgress = 0;
  ctx.Main.GameWon = 0;
  auto setMode = [&](bool demo) {
    ctx.DemoModeActive = demo ? 1 : 0;
    w.mnuDemo->setChecked(demo);
    view_.fnPaintBackgroundFromOptions({&view_.BackgroundCopy, 0});
    view_.fnPaintBackgroundFromOptions(view_.bufferSurface());
    w.fnArrangeTopBar();
    fnPlaceBoardScrollBar();
    view_.fnBlitBufferScrolled();
  };
  setMode(on);

  // The demo is played under the name its file carries; the player of the
  // program comes back when it ends (the next games are theirs).
  if (on) playerBeforeDemo_ = fnGetStateField(ctx, CurrentPlayer);
  if (on && !fnLoadGame(ctx, true, true)) {
    // A demo file that cannot be read leaves the game that was on the table.
    ctx.Main.GameInProgress = inProgress;
    ctx.Main.GameWon = won;
    setMode(false);
    w.fnFullRepaint();
    w.setBusy(false);
    return;
  }

  // Back to the deal (switching off too: the table shows the start of the
  // game that was shown).
  const int n = fnDemoRewind(ctx);
  // The score shown is the table's, not the one of the demo's end.
  if (on) fnRecomputeScore(ctx);
  if (!on) {
    // No game is left in progress: its clock stops with it.
    fnResetClock(ctx);
    ctx.Main.GameInProgress = 0;
    if (!playerBeforeDemo_.empty()) fnSetStateField(ctx, CurrentPlayer, playerBeforeDemo_);
    w.fnUpdateCaption();
    // Without a game the window shows the bare table: a long tableau of the
    // demo leaves no scroll bar behind.
    fnHideBoardScrollBar();
  }
  {
    const QSignalBlocker quiet(scbDemoMove);
    scbDemoMove->setRange(1, n + 1);
    scbDemoMove->setValue(1);
  }
  ctx.TableState.DemoScroll() = 0;
  showDemoCount(1);
  w.fnFullRepaint();
  w.setBusy(false);
}

void BoardCommands::endDemo() {
  if (main_ && main_->ctx.DemoModeActive) fnToggleDemo();
}

void BoardCommands::showDemoCount(int position) {
  pnlDemoCount->setText(QString("%1/%2").arg(position).arg(scbDemoMove->maximum()));
  pnlDemoCount->repaint();
}

void BoardCommands::fnDemoGoTo(int from, int to) {
  if (!main_) return;
  fnDemoStep(main_->ctx, from, to);
  // A single step brings its score up to date itself; a jump does not.
  if (std::abs(from - to) >= 2) fnRecomputeScore(main_->ctx);
  showDemoCount(to);
}

void BoardCommands::demoStep(int direction) {
  scbDemoMove->triggerAction(direction < 0 ? QAbstractSlider::SliderSingleStepSub
                                           : QAbstractSlider::SliderSingleStepAdd);
}

void BoardCommands::fnReleaseDemoPlayButtons() {
  for (QToolButton* b : {btnDemoPlay, btnDemoStop}) b->setChecked(false);
}

void BoardCommands::btnDemoFirstClick() {
  fnReleaseDemoPlayButtons();
  const int to = scbDemoMove->minimum();
  fnDemoGoTo(scbDemoMove->value(), to);
  scbDemoMove->setValue(to);
}

void BoardCommands::btnDemoLastClick() {
  fnReleaseDemoPlayButtons();
  const int to = scbDemoMove->maximum();
  fnDemoGoTo(scbDemoMove->value(), to);
  scbDemoMove->setValue(to);
}

void BoardCommands::btnDemoNextClick() {
  fnReleaseDemoPlayButtons();
  const int to = std::min(scbDemoMove->value() + 3, scbDemoMove->maximum());
  fnDemoGoTo(scbDemoMove->value(), to);
  scbDemoMove->setValue(to);
}

void BoardCommands::btnDemoPriorClick() {
  fnReleaseDemoPlayButtons();
  const int to = std::max(scbDemoMove->value() - 3, scbDemoMove->minimum());
  fnDemoGoTo(scbDemoMove->value(), to);
  scbDemoMove->setValue(to);
}

void BoardCommands::scbDemoMoveScroll(int action) {
  if (!main_) return;
  fnReleaseDemoPlayButtons();
  int16_t& dragStart = main_->ctx.TableState.DemoScroll();
  // While the thumb is dragged only its starting position is kept; the
  // table follows when it is let go (the bar reports one more move then).
  if (action == QAbstractSlider::SliderMove && scbDemoMove->isSliderDown()) {
    if (dragStart == 0) dragStart = static_cast<int16_t>(scbDemoMove->value());
    return;
  }
  // The slider's new position is set; its value still is the old one.
  const int from = dragStart != 0 ? dragStart : scbDemoMove->value();
  const int to = scbDemoMove->sliderPosition();
  dragStart = 0;
  if (from != to) fnDemoGoTo(from, to);
}

}  // namespace pz
