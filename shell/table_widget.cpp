#include "shell/table_widget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "engine/pointer.h"
#include "shell/main_window.h"

namespace pz {

TableWidget::TableWidget(TfrmMain* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void TableWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QImage* img = picture ? picture() : nullptr;
  if (!img || img->isNull()) {
    p.fillRect(e->rect(), palette().window());
    return;
  }
  p.drawImage(e->rect(), *img, e->rect());
  // What lies beyond the picture (a window grown before the picture did).
  const QRegion rest = QRegion(e->rect()) - QRegion(img->rect());
  for (const QRect& r : rest) p.fillRect(r, palette().window());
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
  owner_->imgSfondoMouseMove(p.x(), p.y());
}

void TableWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
  owner_->imgSfondoMouseUp();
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
