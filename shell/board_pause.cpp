// The pause screen: the table covered by a black-to-green gradient with two
// pictures, the upper one sliding left and right on a timer. The clock is
// stopped meanwhile and every press or key only ends the pause (the input
// gate's pause mode).
#include <QTimer>
#include <algorithm>

#include "engine/game_flow.h"
#include "platform/colors.h"
#include "platform/drawing_utils.h"
#include "platform/resources_qt.h"
#include "shell/board_commands.h"
#include "tableview/draw/card_images.h"
#include "tableview/draw/table_view.h"

namespace pz {

namespace {

constexpr int PauseStepMs = 80;
constexpr int PauseStep = 3;
constexpr uint32_t PauseTransparent = 0x008000;  // green

// The picture with its green made transparent.
QImage pausePicture(const char* name) {
  return fnMakeTransparent(fnLoadResBitmap(name), PauseTransparent);
}

}  // namespace

void BoardCommands::fnPauseGame(bool pause) {
  if (!host_ || pause == paused_) return;
  if (!pause) return endPauseScreen();

  BoardHost& w = *host_;
  // Nothing of the pointer reaches the table while the pause shows: a
  // press under way ends here, its card back on its pile.
  w.dropHand();
  w.setPauseChecked(true);
  GameContext& ctx = w.context();
  paused_ = true;
  // The clock keeps the time played itself, so the pause needs no start time
  // of its own; it runs on afterwards only when it ran before.
  clockWasRunning_ = ctx.Main.ClockRunning != 0;
  fnPauseClock(ctx, true);
  gateBefore_ = w.inputGate().mode();
  w.inputGate().setMode(EventGate::Mode::Pause);

  savedBackground_ = view_.BackgroundCopy;
  pic1_ = pausePicture("BMP_PAUSE_1");
  pic2_ = pausePicture("BMP_PAUSE_2");
  drawPauseScreen();

  if (!pauseTimer_) {
    pauseTimer_ = new QTimer(this);
    pauseTimer_->setInterval(PauseStepMs);
    connect(pauseTimer_, &QTimer::timeout, this, &BoardCommands::pauseTick);
  }
  pauseTimer_->start();
  fnRefreshClock(ctx);
  w.fnRepaintAll();
}

void BoardCommands::drawPauseScreen() {
  const QSize win = view_.Window.size;
  const QRect all(0, 0, win.width() + 1, win.height() + 1);
  if (view_.display.fewColours()) {
    view_.BackgroundCopy.fill(colorFromWin(0x008000));
  } else {
    fnDrawGradient(view_.BackgroundCopy, all, 0x000000, 0x008000);
  }
  const Surface buffer = view_.bufferSurface();
  view_.copyRect({&view_.BackgroundCopy, 0}, buffer, all);

  pauseX1_ = std::max(5, (win.width() - pic1_.width()) / 2);
  pauseY1_ = std::max(100, (win.height() - pic1_.height() - 45 - pic2_.height()) / 2);
  const int x2 = std::max(5, (win.width() - pic2_.width()) / 2);
  view_.blit(buffer, pauseX1_, pauseY1_, pic1_);
  view_.blit(buffer, x2, pauseY1_ + pic1_.height() + 15, pic2_);
  view_.fnBlitBufferScrolled();
  slideX_ = pauseX1_;
  slideRight_ = true;
  // The upper picture slides across the width of the lower one.
  slideRange_ = pauseX1_ - x2 + 2;
}

void BoardCommands::pauseWindowResized() {
  if (!paused_) return;
  // The window's new area shows the pause screen too, its pictures centred
  // again; the buffers may have grown, so the background kept for the end
  // of the pause no longer fits and is painted afresh then.
  if (savedBackground_.size() != view_.BackgroundCopy.size()) savedBackground_ = QImage();
  drawPauseScreen();
}

void BoardCommands::pauseTick() {
  if (!paused_) return;
  const QRect old = pausePictureRect();
  if (slideRight_) {
    slideX_ += PauseStep;
    if (slideX_ > pauseX1_ + slideRange_) {
      slideX_ -= PauseStep;
      slideRight_ = false;
    }
  } else {
    slideX_ -= PauseStep;
    if (slideX_ < pauseX1_ - slideRange_) {
      slideX_ += PauseStep;
      slideRight_ = true;
    }
  }
  const Surface buffer = view_.bufferSurface();
  view_.copyRect({&view_.BackgroundCopy, 0}, buffer, old);
  view_.blit(buffer, slideX_, pauseY1_, pic1_);
  view_.flushBuffer();
}

void BoardCommands::endPauseScreen() {
  BoardHost& w = *host_;
  GameContext& ctx = w.context();
  paused_ = false;
  if (pauseTimer_) pauseTimer_->stop();
  w.setPauseChecked(false);
  pic1_ = pic2_ = QImage();
  // The bare background as it was (the demo's background is only painted on
  // the table, never into this copy).
  if (savedBackground_.size() == view_.BackgroundCopy.size())
    view_.BackgroundCopy = savedBackground_;
  else
    view_.fnPaintBackgroundFromOptions({&view_.BackgroundCopy, 0});
  savedBackground_ = QImage();
  w.inputGate().setMode(gateBefore_);
  w.fnFullRepaint();
  if (clockWasRunning_) fnPauseClock(ctx, false);
  fnRefreshClock(ctx);
  w.fnRepaintAll();
}

}  // namespace pz
