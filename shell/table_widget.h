// The table's surface on the main window: it shows what the table's picture
// shows in the window and hands the mouse to the main window's table handlers.
#pragma once

#include <QWidget>
#include <functional>

class QPainter;
class QRect;

namespace pz {

// Where the table's mouse goes: the main window's table handlers (window
// coordinates; the button is MouseButtonLeft or MouseButtonRight; a move
// tells whether the left button is down).
class ITableMouse {
 public:
  virtual ~ITableMouse() = default;
  virtual void imgSfondoMouseDown(int button, int x, int y) = 0;
  virtual void imgSfondoMouseMove(int x, int y, bool leftDown) = 0;
  virtual void imgSfondoMouseUp(int button) = 0;
  virtual void imgSfondoDblClick() = 0;
};

class TableWidget : public QWidget {
  Q_OBJECT
 public:
  explicit TableWidget(ITableMouse* owner, QWidget* parent = nullptr);

  // Paints the table's picture over a rectangle of the widget and gives
  // back the part of the widget the picture covers (the rest shows the
  // window colour; empty: no picture yet).
  std::function<QRect(QPainter&, const QRect&)> paintPicture;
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
  ITableMouse* owner_;
  double ratioSeen_ = 0;
  bool ratioCheckQueued_ = false;
};

}  // namespace pz
