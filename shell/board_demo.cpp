// The demo player: the current game's demo loaded and taken back to the
// deal, then walked through with the demo bar, by hand or playing by itself.
//
// Positions: 1 is the deal and position k the table after k - 1 moves, so a
// demo of n moves runs from 1 to n + 1; the bar's last position shows the
// demo's end, and a demo without moves still has a valid range (1 to 1).
//
// The demo is no game of the player's: while it shows, no game is in
// progress, no clock runs and nothing can be recorded; the player stays the
// program's (the caption shows the name in the demo's file). A game in
// progress when it starts is ended first (recorded as lost); closing the
// demo leaves the table without a game, the game still selected. A game
// that starts meanwhile (from any command or window: every game starts in
// the new-game routine, which switches the demo off) takes its place.
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/demo_player.h"
#include "engine/game_flow.h"
#include "engine/saved_games.h"
#include "engine/score.h"
#include "engine/table_setup.h"
#include "foundation/file_io.h"
#include "foundation/state_record.h"
#include "shell/board_commands.h"
#include "tableview/draw/table_view.h"

namespace pz {

namespace {

// The player named in the current game's demo file; nothing when the file
// is missing or does not read as a saved game.
std::optional<std::string> demoFilePlayer(const GameContext& ctx) {
  std::string error;
  const auto text = fnReadSavedGameText(fnDemoFileName(ctx), error);
  TSavedGameFile file;
  if (!text || !fnParseSavedGame(ctx, *text, file, error)) return std::nullopt;
  return file.player;
}

}  // namespace

void BoardCommands::fnToggleDemo() {
  if (!host_ || paused_) return;
  if (host_->context().DemoModeActive)
    closeDemo();
  else
    openDemo();
}

void BoardCommands::setDemoMode(bool on) {
  BoardHost& w = *host_;
  w.context().DemoModeActive = on ? 1 : 0;
  w.setDemoChecked(on);
  view_.fnPaintBackgroundFromOptions({&view_.BackgroundCopy, 0});
  view_.fnPaintBackgroundFromOptions(view_.bufferSurface());
  w.fnArrangeTopBar();
  fnPlaceBoardScrollBar();
  view_.fnBlitBufferScrolled();
}

void BoardCommands::openDemo() {
  BoardHost& w = *host_;
  GameContext& ctx = w.context();
  if (!fnConfirmAbandonGame(ctx, "")) return;
  // A demo missing or unreadable: the loader says why, before anything
  // changes.
  const std::optional<std::string> namedInFile = demoFilePlayer(ctx);
  if (!namedInFile) {
    fnLoadGame(ctx, true, true);
    return;
  }
  w.setBusy(true);
  // The game in progress is left as every other command leaves one: it is
  // recorded as lost.
  fnGameOver(ctx);
  autoPlayBefore_ = w.autoPlayOffered();

  loadDemoGlyphs();
  setDemoMode(true);
  loadingDemo_ = true;
  const bool loaded = fnLoadGame(ctx, true, true);
  loadingDemo_ = false;
  if (!loaded) {
    closeDemo();
    w.setBusy(false);
    return;
  }
  // The loader leaves the player as it is; the caption names the demo's.
  demoPlayer_ = *namedInFile;
  ctx.Main.GameInProgress = 0;
  fnResetClock(ctx);
  w.setGameCommandsRunning(ctx, false);

  // Back to the deal; the score shown is the table's, not the demo's end.
  const int n = fnDemoRewind(ctx);
  fnRecomputeScore(ctx);
  {
    const QSignalBlocker quiet(scbDemoMove);
    scbDemoMove->setRange(1, n + 1);
    scbDemoMove->setValue(1);
  }
  ctx.TableState.DemoScroll() = 0;
  showDemoCount(1);
  // The demo's table starts at the top of the board.
  fnHideBoardScrollBar();
  w.fnUpdateCaption();
  w.fnFullRepaint();
  w.setBusy(false);
}

void BoardCommands::closeDemo() {
  BoardHost& w = *host_;
  GameContext& ctx = w.context();
  fnReleaseDemoPlayButtons();
  w.setBusy(true);
  setDemoMode(false);
  demoPlayer_.clear();
  // The game it replaced was recorded when the demo began: no game is left,
  // the selected one waits to be dealt.
  fnNoGameState(ctx, GameSelection::Kept);
  w.setAutoPlayButton(autoPlayBefore_);
  {
    const QSignalBlocker quiet(scbDemoMove);
    scbDemoMove->setRange(1, 1);
    scbDemoMove->setValue(1);
  }
  ctx.TableState.DemoScroll() = 0;
  fnHideBoardScrollBar();
  w.fnUpdateCaption();
  w.fnFullRepaint();
  w.setBusy(false);
}

void BoardCommands::endDemo() {
  if (!host_ || !host_->context().DemoModeActive || loadingDemo_) return;
  fnReleaseDemoPlayButtons();
  setDemoMode(false);
  demoPlayer_.clear();
  fnHideBoardScrollBar();
  host_->fnUpdateCaption();
  // The table is laid out again without the bar.
  host_->fnFullRepaint();
}

void BoardCommands::showDemoCount(int position) {
  pnlDemoCount->setText(QString("%1/%2").arg(position).arg(scbDemoMove->maximum()));
  pnlDemoCount->repaint();
}

void BoardCommands::fnDemoGoTo(int from, int to) {
  if (!host_) return;
  fnDemoStep(host_->context(), from, to);
  // A single step brings its score up to date itself; a jump does not.
  if (std::abs(from - to) >= 2) fnRecomputeScore(host_->context());
  showDemoCount(to);
}

void BoardCommands::demoStep(int direction) {
  scbDemoMove->triggerAction(direction < 0 ? QAbstractSlider::SliderSingleStepSub
                                           : QAbstractSlider::SliderSingleStepAdd);
}

void BoardCommands::fnReleaseDemoPlayButtons() {
  demoPlay_->stop();
  for (QToolButton* b : {btnDemoPlay, btnDemoStop}) b->setChecked(false);
}

bool BoardCommands::demoPlaying() const { return demoPlay_->isActive(); }

void BoardCommands::btnDemoPlayClick() {
  if (!host_ || !host_->context().DemoModeActive) return;
  btnDemoStop->setChecked(false);
  btnDemoPlay->setChecked(true);
  // At the end there is nothing left to play.
  if (scbDemoMove->value() >= scbDemoMove->maximum()) return fnReleaseDemoPlayButtons();
  demoPlay_->start(fnDemoPlayInterval(host_->context()));
}

void BoardCommands::btnDemoStopClick() {
  demoPlay_->stop();
  btnDemoPlay->setChecked(false);
  btnDemoStop->setChecked(true);
}

void BoardCommands::demoPlayTick() {
  const int at = scbDemoMove->value();
  if (!host_ || !host_->context().DemoModeActive || at >= scbDemoMove->maximum())
    return fnReleaseDemoPlayButtons();
  fnDemoGoTo(at, at + 1);
  {
    // The bar follows without taking the step for a use of its own.
    const QSignalBlocker quiet(scbDemoMove);
    scbDemoMove->setValue(at + 1);
  }
  if (at + 1 >= scbDemoMove->maximum()) fnReleaseDemoPlayButtons();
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
  if (!host_) return;
  fnReleaseDemoPlayButtons();
  int16_t& dragStart = host_->context().TableState.DemoScroll();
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
