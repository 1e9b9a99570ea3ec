#include "shell/bitmap_animated.h"

#include <QBitmap>
#include <QPainter>
#include <QTimer>

namespace pz {

void TAnimationFrames::setFrameCount(int count) {
  frameCount = count < 1 ? 1 : count;
}

bool TAnimationFrames::setFrame(int value) {
  const int next = value < 0 ? frameCount - 1 : value % frameCount;
  if (next == frame) return false;
  frame = next;
  return true;
}

bool TAnimationFrames::step() {
  bool atEnd;
  if (reverse) {
    setFrame(frame - 1);
    atEnd = frame == 0;
  } else {
    setFrame(frame + 1);
    atEnd = frame == frameCount - 1;
  }
  return atEnd && !loop;
}

C_TBitmapAnimated::C_TBitmapAnimated(QWidget* parent) : QWidget(parent) {
  setFixedSize(kDefaultSize, kDefaultSize);
  // The control paints its whole area.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

C_TBitmapAnimated::~C_TBitmapAnimated() { freeTimer(); }

void C_TBitmapAnimated::makeTimer() {
  freeTimer();
  timer_ = new QTimer(this);
  timer_->setInterval(interval_);
  connect(timer_, &QTimer::timeout, this, &C_TBitmapAnimated::tick);
  timer_->start();
}

void C_TBitmapAnimated::freeTimer() {
  delete timer_;
  timer_ = nullptr;
}

void C_TBitmapAnimated::setInterval(int ms) {
  if (ms == interval_) return;
  freeTimer();
  interval_ = ms;
  if (play_ && ms >= 1) makeTimer();
}

void C_TBitmapAnimated::setPlay(bool on) {
  if (on == play_) return;
  play_ = on;
  if (!on)
    freeTimer();
  else if (interval_ > 0)
    makeTimer();
}

void C_TBitmapAnimated::setFrame(int value) {
  if (!frames_.setFrame(value)) return;
  emit frameChanged(frames_.frame);
  update();
}

void C_TBitmapAnimated::tick() {
  const int before = frames_.frame;
  const bool stop = frames_.step();
  if (frames_.frame != before) {
    emit frameChanged(frames_.frame);
    update();
  }
  if (stop) setPlay(false);
}

void C_TBitmapAnimated::setBitmap(const QPixmap& strip) {
  strip_ = strip;
  setFixedHeight(strip_.height() > 0 ? strip_.height() : kDefaultSize);
  update();
}

void C_TBitmapAnimated::setTransparentColor(const QColor& c) {
  if (c == transparent_) return;
  transparent_ = c;
  update();
}

void C_TBitmapAnimated::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect area = rect();
  if (strip_.height() < 1) {
    p.fillRect(area, Qt::white);
    return;
  }
  p.fillRect(area, palette().window());
  const QRect source(frames_.frame * area.width(), 0, area.width(), area.height());
  // A frame past the strip's end (a count larger than the strip holds) has
  // no picture.
  if (source.left() >= strip_.width()) return;
  QPixmap piece = strip_.copy(source);
  if (transparent_.isValid())
    piece.setMask(piece.createMaskFromColor(transparent_, Qt::MaskInColor));
  p.drawPixmap(0, 0, piece);
}

}  // namespace pz
