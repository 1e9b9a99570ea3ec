#include "shell/table_widget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "engine/pointer.h"

namespace pz {

TableWidget::TableWidget(ITableMouse* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void TableWidget::checkPixelRatio() {
  if (ratioCheckQueued_ || devicePixelRatioF() == ratioSeen_) return;
  // Not from inside a paint: the table is redrawn (and repainted) at the
  // new ratio once the event loop runs again.
  ratioCheckQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    ratioCheckQueued_ = false;
    const double ratio = devicePixelRatioF();
    if (ratio == ratioSeen_) return;
    ratioSeen_ = ratio;
    if (onPixelRatioChanged) onPixelRatioChanged(ratio);
  });
}

bool TableWidget::event(QEvent* e) {
  if (e->type() == QEvent::ScreenChangeInternal || e->type() == QEvent::Show) checkPixelRatio();
  return QWidget::event(e);
}

void TableWidget::paintEvent(QPaintEvent* e) {
  checkPixelRatio();
  QPainter p(this);
  const QRect r = e->rect();
  const QRect pictureRect = paintPicture ? paintPicture(p, r) : QRect();
  // What lies beyond the picture (a window grown before the picture did).
  const QRegion rest = QRegion(r) - QRegion(pictureRect);
  for (const QRect& part : rest) p.fillRect(part, palette().window());
}

namespace {
int buttonOf(const QMouseEvent* e) {
  return e->button() == Qt::RightButton ? MouseButtonRight : MouseButtonLeft;
}
}  // namespace

void TableWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
  const QPoint p = e->position().toPoint();
  owner_->imgSfondoMouseDown(buttonOf(e), p.x(), p.y());
}

void TableWidget::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  owner_->imgSfondoMouseMove(p.x(), p.y(), e->buttons().testFlag(Qt::LeftButton));
}

void TableWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
  owner_->imgSfondoMouseUp(buttonOf(e));
}

void TableWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    mousePressEvent(e);
    return;
  }
  // The double-click comes first; the press that belongs to it follows and
  // is swallowed by the table's press handling.
  owner_->imgSfondoDblClick();
  mousePressEvent(e);
}

}  // namespace pz
