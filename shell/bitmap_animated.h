// A small control that plays an animation stored as one horizontal strip of
// equally wide frames: frame k occupies the columns k*width .. (k+1)*width-1
// of the strip. While it plays, a timer steps one frame per tick.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QTimer;

namespace pz {

// The frame stepping of the control, apart from any timer or drawing.
struct TAnimationFrames {
  int frameCount = 1;  // never below 1
  int frame = 0;
  bool reverse = false;
  bool loop = true;

  // A count of 0 or less would leave no frame to show: it becomes 1.
  void setFrameCount(int count);
  // A negative value selects the last frame; any other is taken modulo the
  // count. True when the frame changed.
  bool setFrame(int value);
  // One step, forward or backward, wrapping round through setFrame. True
  // when the step reached the end (the last frame going forward, frame 0
  // going backward) and the animation does not loop, i.e. it must stop.
  bool step();
};

class C_TBitmapAnimated : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDefaultSize = 30;

  explicit C_TBitmapAnimated(QWidget* parent = nullptr);
  ~C_TBitmapAnimated() override;

  int interval() const { return interval_; }
  // Milliseconds between frames; a playing control gets a new timer when the
  // value is 1 or more, and none otherwise.
  void setInterval(int ms);

  int frameCount() const { return frames_.frameCount; }
  void setFrameCount(int count) { frames_.setFrameCount(count); }

  int frame() const { return frames_.frame; }
  void setFrame(int value);

  const QPixmap& bitmap() const { return strip_; }
  // Copies the strip; the control's height becomes the strip's (30 for an
  // empty strip), its width stays.
  void setBitmap(const QPixmap& strip);

  bool play() const { return play_; }
  void setPlay(bool on);

  bool reverse() const { return frames_.reverse; }
  void setReverse(bool on) { frames_.reverse = on; }
  bool loop() const { return frames_.loop; }
  void setLoop(bool on) { frames_.loop = on; }

  // The strip colour shown as the control's own colour; invalid for none.
  QColor transparentColor() const { return transparent_; }
  void setTransparentColor(const QColor& c);

  // The timer's work, one frame step (public so the stepping can be driven).
  void tick();
  bool hasTimer() const { return timer_ != nullptr; }

 signals:
  // After every frame change.
  void frameChanged(int frame);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void makeTimer();
  void freeTimer();

  TAnimationFrames frames_;
  QPixmap strip_;
  int interval_ = 0;
  bool play_ = false;
  QColor transparent_;
  QTimer* timer_ = nullptr;
};

}  // namespace pz
