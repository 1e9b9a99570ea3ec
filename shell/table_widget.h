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

  // The picture the widget shows (null: the window colour).
  std::function<const QImage*()> picture;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  TfrmMain* owner_;
};

}  // namespace pz
