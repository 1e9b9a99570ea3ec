#include "platform/drawing_utils.h"

#include <QPainter>

#include "platform/colors.h"

namespace pz {

void fnDrawGradient(QImage& image, const QRect& rect, int32_t toColor, int32_t fromColor) {
  if (image.isNull() || rect.isEmpty()) return;
  const QColor to = colorFromWin(toColor);
  const uint32_t f = static_cast<uint32_t>(fromColor);
  const int fr = static_cast<int>(f & 0xFFu);
  const int fg = static_cast<int>((f >> 8) & 0xFFu);
  const int fb = static_cast<int>((f >> 16) & 0xFFu);
  const int dr = to.red() - fr, dg = to.green() - fg, db = to.blue() - fb;

  const int h = rect.height();
  const int bottom = rect.top() + h;  // exclusive
  QPainter p(&image);
  for (int i = 0; i < 256; ++i) {
    const int y0 = bottom - (i + 1) * h / 256;
    const int y1 = bottom - i * h / 256;
    if (y1 <= y0) continue;
    const QColor c(fr + i * dr / 256, fg + i * dg / 256, fb + i * db / 256);
    p.fillRect(QRect(rect.left(), y0, rect.width(), y1 - y0), c);
  }
}

}  // namespace pz
