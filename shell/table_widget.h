// The table's surface on the main window: it shows the table picture's
// window image and hands the mouse to the main window's table handlers.
#pragma once

#include <QWidget>
#include <functional>

class QImage;

namespace pz {

class TfrmMain;

class TableWidget : public QWidget {
  Q_OBJECT
 public:
  explicit TableWidget(TfrmMain* owner, QWidget* parent = nullptr);

  // The picture the widget shows (null: the window colour). Its
  // devicePixelRatio may be above 1: it is shown at its logical size.
  std::function<const QImage*()> picture;
  // Called from the event loop when the widget's device pixel ratio is not
  // the one last reported (first paint, the window moved to another screen).
  std::function<void(double)> onPixelRatioChanged;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void checkPixelRatio();
  TfrmMain* owner_;
  double ratioSeen_ = 0;
  bool ratioCheckQueued_ = false;
};

}  // namespace pz
