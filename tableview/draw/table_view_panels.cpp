// The boxes of text on the table: the poker panel and the label boxes.
#include "tableview/draw/table_view.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/resources_qt.h"
#include "tableview/draw/card_images.h"

namespace pz {

// ---- IView: the poker panel and label boxes ----------------------------------------

void TableView::pokerPanelSize(int& width, int& height) {
  const QImage panel = fnLoadResBitmap("Panel_pk");
  if (panel.isNull()) return;
  width = panel.width();
  height = panel.height();
}

void TableView::drawPokerPanel(int x, int y) {
  const QImage panel = fnLoadResBitmapAt("Panel_pk", PixelRatio);
  blit(bufferSurface(), x, y, panel);
  flushBuffer();
}

void TableView::drawPokerPanelText(int x, int y, int width, const std::string& line1,
                                   const std::string& line2, const std::string& label,
                                   const std::string& value) {
  Surface s = bufferSurface();
  if (!s.image || s.image->isNull()) return;
  QPainter p(s.image);
  p.translate(0, s.yOffset);
  QFont plain = p.font();
  plain.setPixelSize(11);
  QFont bold = plain;
  bold.setBold(true);
  const int clearWidth = std::max(0, width - 17);
  auto line = [&](int ty, const QFont& f, const QString& text) {
    p.fillRect(QRect(x + 7, y + ty, clearWidth, 14), Qt::white);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(x + 7, y + ty, clearWidth, 14), Qt::AlignLeft | Qt::AlignVCenter, text);
  };
  line(5, bold, QString::fromLatin1(line1.data(), static_cast<int>(line1.size())));
  line(21, plain, QString::fromLatin1(line2.data(), static_cast<int>(line2.size())));
  p.fillRect(QRect(x + 7, y + 41, clearWidth, 14), Qt::white);
  p.setFont(bold);
  const QString lab = QString::fromLatin1(label.data(), static_cast<int>(label.size()));
  p.drawText(QRect(x + 7, y + 41, clearWidth, 14), Qt::AlignLeft | Qt::AlignVCenter, lab);
  const int lw = QFontMetrics(bold).horizontalAdvance(lab);
  p.setFont(plain);
  // The value follows the label at once: "Total: 12 points".
  p.drawText(QRect(x + 7 + lw, y + 41, std::max(0, clearWidth - lw), 14),
             Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromLatin1(value.data(), static_cast<int>(value.size())));
  p.end();
  markBuffer(QRect(x, y, width, 60));
  flushBuffer();
}

void TableView::drawLabelBox(int x, int y, int width, int height, const std::string& text) {
  const QRect r(x, y, width, height);
  if (text.empty()) {
    copyRect(backgroundSurface(), bufferSurface(), r);
    flushBuffer();
    return;
  }
  Surface s = bufferSurface();
  if (!s.image || s.image->isNull()) return;
  QPainter p(s.image);
  p.translate(0, s.yOffset);
  p.fillRect(r, Qt::white);
  p.setPen(Qt::black);
  QFont f = p.font();
  f.setPixelSize(std::clamp(height - 4, 8, 13));
  p.setFont(f);
  p.drawText(r, Qt::AlignCenter, QString::fromLatin1(text.data(), static_cast<int>(text.size())));
  p.end();
  markBuffer(r);
  flushBuffer();
}

}  // namespace pz
