// Pictures the table drawing uses beside the cards: the empty-pile and rank
// markers, the drag shadow strips, the edge strips of a stacked stock and
// the poker grid's score panel.
#include <cmath>

#include "gen_parts.h"

namespace pzgen {

namespace {

// The default table colour: markers are drawn opaque, so their ground is
// the colour of the default table.
const QColor MarkerGround = bgr(0x006000);
const QColor MarkerLine(70, 170, 70);
const QColor MarkerInk(120, 215, 110);
const QColor MarkerRed(225, 70, 60);

enum class Mark { Frame, Inner, Dotted, Rank, Redeal, Pressed, Cross, NoMore, Courts, Fill };

struct MarkerSpec {
  int number;
  Mark kind;
  const char* text;  // rank text for Rank markers
};

// What each marker number shows (the table drawing picks them by role).
const MarkerSpec Markers[] = {
    {1, Mark::Dotted, ""},   // empty reserve
    {2, Mark::Frame, ""},    // empty waste, second waste
    {3, Mark::Rank, "Q"},    {4, Mark::Inner, ""},  // default empty pile
    {5, Mark::Pressed, ""},  // stock while pressed for a redeal
    {6, Mark::Rank, "J"},    {7, Mark::Cross, ""},  // takes no card
    {8, Mark::NoMore, ""},   // no more passes through the stock
    {9, Mark::Courts, ""},   // reserve taking a Jack, Queen or King
    {10, Mark::Rank, "A"},   {11, Mark::Rank, "K"},  {12, Mark::Rank, "2"},
    {13, Mark::Rank, "3"},   {14, Mark::Rank, "4"},  {15, Mark::Rank, "5"},
    {16, Mark::Rank, "6"},   {17, Mark::Rank, "7"},  {18, Mark::Rank, "8"},
    {19, Mark::Rank, "9"},   {20, Mark::Rank, "10"},
    {21, Mark::Fill, ""},    // stock of the games that close up gaps and refill
    {22, Mark::Redeal, ""},  // redeal: click to turn the waste over
};

void centredText(QPainter& p, const QRectF& r, const QString& text, const QColor& c, bool bold) {
  // Largest size that fits the box.
  double px = r.height();
  QFont f = uiFont(px, bold);
  for (; px > 4; px -= 0.5) {
    f = uiFont(px, bold);
    QFontMetricsF fm(f);
    if (fm.horizontalAdvance(text) <= r.width() && fm.capHeight() <= r.height() * 0.8) break;
  }
  QPainterPath path;
  path.addText(0, 0, f, text);
  const QRectF b = path.boundingRect();
  path.translate(r.center() - b.center());
  p.setPen(Qt::NoPen);
  p.setBrush(shade(MarkerGround, 0.55));
  p.drawPath(path.translated(0.6, 0.8));
  p.setBrush(c);
  p.drawPath(path);
}

QPainterPath circleArrow(const QPointF& c, double r) {
  QPainterPath arc;
  arc.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 110);
  arc.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 110, 290);
  return arc;
}

void drawRedeal(QPainter& p, const QPointF& c, double r, const QColor& ink) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink, std::max(1.2, r * 0.28), Qt::SolidLine, Qt::FlatCap));
  const QPainterPath arc = circleArrow(c, r);
  p.drawPath(arc);
  // Arrow head at the end of the arc.
  const QPointF end = arc.pointAtPercent(1.0);
  const double a = (110 + 290) * M_PI / 180;  // direction of travel (counter-clockwise)
  const QPointF dir(-std::sin(a), -std::cos(a));
  const QPointF nrm(dir.y(), -dir.x());
  const double h = r * 0.6;
  QPainterPath head;
  head.moveTo(end + dir * h * 0.9);
  head.lineTo(end - nrm * h * 0.75);
  head.lineTo(end + nrm * h * 0.75);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(head);
}

// k: how many pixels a point of the card holds (2 for high-density screens).
QImage marker(const MarkerSpec& m, const CardSize& s, int k = 1) {
  QImage img(s.w * k, s.h * k, QImage::Format_RGB32);
  img.fill(MarkerGround);
  QPainter p(&img);
  p.scale(k, k);
  p.setRenderHint(QPainter::Antialiasing);
  const double lw = s.w >= 50 ? 1.5 : 1.0;
  const QRectF frame(lw / 2 + 0.5, lw / 2 + 0.5, s.w - lw - 1, s.h - lw - 1);
  const double rad = s.w >= 50 ? 4 : 2;
  const QRectF inner = frame.adjusted(s.w * 0.14, s.h * 0.14, -s.w * 0.14, -s.h * 0.14);
  QColor frameFill = m.kind == Mark::Pressed ? shade(MarkerGround, 0.7) : MarkerGround;
  p.setPen(QPen(MarkerLine, lw));
  p.setBrush(frameFill);
  p.drawRoundedRect(frame, rad, rad);
  const QPointF c = frame.center();
  const double r = std::min(frame.width(), frame.height()) * 0.26;
  switch (m.kind) {
    case Mark::Frame:
      break;
    case Mark::Inner:
      p.setPen(QPen(shade(MarkerLine, 0.8), std::max(0.8, lw * 0.6)));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(frame.adjusted(3 * lw, 3 * lw, -3 * lw, -3 * lw), rad / 2, rad / 2);
      break;
    case Mark::Dotted:
      p.setPen(QPen(shade(MarkerLine, 0.9), std::max(0.8, lw * 0.6), Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(frame.adjusted(3 * lw, 3 * lw, -3 * lw, -3 * lw), rad / 2, rad / 2);
      break;
    case Mark::Rank:
      centredText(p, inner, m.text, MarkerInk, true);
      break;
    case Mark::Courts:
      centredText(p, inner, "J Q K", MarkerInk, true);
      break;
    case Mark::Redeal:
      drawRedeal(p, c, r, MarkerInk);
      break;
    case Mark::Pressed:
      drawRedeal(p, c + QPointF(lw * 0.7, lw * 0.7), r, QColor(240, 220, 90));
      break;
    case Mark::Cross:
      p.setPen(QPen(shade(MarkerLine, 0.85), lw, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(inner.topLeft(), inner.bottomRight());
      p.drawLine(inner.topRight(), inner.bottomLeft());
      break;
    case Mark::NoMore: {
      const double k = r * 0.85;
      p.setPen(QPen(MarkerRed, std::max(1.5, r * 0.3), Qt::SolidLine, Qt::RoundCap));
      p.drawLine(c + QPointF(-k, -k), c + QPointF(k, k));
      p.drawLine(c + QPointF(k, -k), c + QPointF(-k, k));
      break;
    }
    case Mark::Fill: {
      // Arrows pointing down into a row of slots.
      p.setPen(Qt::NoPen);
      p.setBrush(MarkerInk);
      const double aw = frame.width() / 4.5;
      for (int i = -1; i <= 1; ++i) {
        const double x = c.x() + i * aw * 1.25, top = c.y() - r, bot = c.y() + r * 0.3;
        QPainterPath a;
        a.moveTo(x - aw * 0.18, top);
        a.lineTo(x + aw * 0.18, top);
        a.lineTo(x + aw * 0.18, bot - aw * 0.35);
        a.lineTo(x + aw * 0.45, bot - aw * 0.35);
        a.lineTo(x, bot + aw * 0.15);
        a.lineTo(x - aw * 0.45, bot - aw * 0.35);
        a.lineTo(x - aw * 0.18, bot - aw * 0.35);
        a.closeSubpath();
        p.drawPath(a);
      }
      p.setPen(QPen(MarkerInk, lw));
      p.drawLine(QPointF(c.x() - aw * 2, c.y() + r * 0.75), QPointF(c.x() + aw * 2, c.y() + r * 0.75));
      break;
    }
  }
  return img;
}

// Drag shadow: a chequered half-tone of black on white (white is the
// transparent colour), for a card lifted 9 pixels. Strip 1 stands right of
// the card from 7 pixels below its top; strip 2 below it from 8 pixels right
// of its left edge. The shadow is the card's rectangle moved 7 pixels right
// and down; both strips use the same chequer phase, so where they overlap
// (the shadow's lower right corner) the pattern matches.
constexpr int ShadowDepth = 7;

QImage shadowStrip(const CardSize& s, int which) {
  const int w = which == 1 ? 9 : s.w + 1, h = which == 1 ? s.h + 2 : 9;
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  // Shadow rectangle in strip coordinates.
  const QRect shadow = which == 1 ? QRect(0, 0, ShadowDepth, s.h)
                                  : QRect(0, 0, s.w - 1, ShadowDepth);
  // The three-pixel corner cuts of the shadow's own corners (table frame).
  auto cutCorner = [&](int x, int y) {
    // Corner points of the shadow, in strip coordinates.
    const QPoint corners[] = {
        which == 1 ? QPoint(ShadowDepth - 1, 0) : QPoint(-100, -100),         // top right
        which == 1 ? QPoint(ShadowDepth - 1, s.h - 1) : QPoint(s.w - 2, ShadowDepth - 1),  // bottom right
        which == 2 ? QPoint(0 - 1, ShadowDepth - 1) : QPoint(-100, -100),     // bottom left
    };
    for (const QPoint& c : corners) {
      const int dx = std::abs(x - c.x()), dy = std::abs(y - c.y());
      if (dx + dy <= 1) return true;
    }
    return false;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (shadow.contains(x, y) && ((x + y) & 1) == 0 && !cutCorner(x, y))
        img.setPixel(x, y, qRgb(0, 0, 0));
  return img;
}

// Edge strips of a stacked stock pile. The drawing shows a pile of n cards
// t pixels thick (t up to 15) by copying the last t + 1 columns of strip 1
// (16 wide, card height + 13 high) to the right of the pile and the last
// t + 1 rows of strip 2 (card width + 11 wide, 16 high) below it. Both are
// cut from one picture of a stack of 16 cards, each one pixel up and left of
// the one below it; blue (0xFF0000 in the program's colour order) is
// transparent.
QImage stackPicture(const CardSize& s) {
  const QColor key = bgr(0xFF0000);
  const int W = s.w + 16, H = s.h + 16;
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(key);
  for (int k = 0; k < 16; ++k) {
    const int x0 = 15 - k, y0 = 15 - k, x1 = x0 + s.w - 1, y1 = y0 + s.h - 1;
    const QRgb edge = k == 0 ? qRgb(64, 64, 64) : (k % 2 ? qRgb(192, 192, 192) : qRgb(150, 150, 150));
    const QRgb face = qRgb(228, 228, 228);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        // Three pixels cut off each corner.
        const int dx = std::min(x - x0, x1 - x), dy = std::min(y - y0, y1 - y);
        if (dx + dy <= 1 && dx <= 1 && dy <= 1) continue;
        const bool onEdge = x == x1 || y == y1 || (dx == 1 && dy == 1 && (x > x0 + 1 || y > y0 + 1));
        img.setPixel(x, y, onEdge ? edge : face);
      }
  }
  return img;
}

QImage borderStrip(const CardSize& s, int which) {
  const QImage stack = stackPicture(s);
  // Strip 1 column c is the stack picture's column w - 1 + c, row r its row
  // r + 2; strip 2 column c is column c + 2, row r row h - 1 + r.
  if (which == 1) return stack.copy(s.w - 1, 2, 16, s.h + 13);
  return stack.copy(2, s.h - 1, s.w + 11, 16);
}

// The score panel beside the poker grid: a frame in the markers' style
// round a white sheet the table writes on. The table's texts stand 7 pixels
// in and end 10 pixels before the right edge, on lines 5, 21 and 41 pixels
// down, each 14 high: the sheet is plain white there. A rule above the
// total parts it from the hand.
constexpr int PokerPanelWidth = 150, PokerPanelHeight = 62;

QImage pokerPanel(int k) {
  const int W = PokerPanelWidth, H = PokerPanelHeight;
  QImage img(W * k, H * k, QImage::Format_RGB32);
  img.fill(MarkerGround);
  QPainter p(&img);
  p.scale(k, k);
  p.setRenderHint(QPainter::Antialiasing);
  const double lw = 1.5;
  p.setPen(QPen(MarkerLine, lw));
  p.setBrush(MarkerGround);
  p.drawRoundedRect(QRectF(lw / 2 + 0.5, lw / 2 + 0.5, W - lw - 1, H - lw - 1), 4, 4);
  // The sheet, with a soft shadow below and right of it.
  const QRectF sheet(4, 3, W - 10, H - 7);
  p.setPen(Qt::NoPen);
  p.setBrush(shade(MarkerGround, 0.6));
  p.drawRoundedRect(sheet.translated(1, 1), 2.5, 2.5);
  p.setBrush(Qt::white);
  p.drawRoundedRect(sheet, 2.5, 2.5);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(150, 190, 150), 1, Qt::DotLine));
  p.drawLine(QPointF(7, 38), QPointF(W - 11, 38));
  return img;
}

}  // namespace

void addTableJobs(Jobs& jobs, Output& out) {
  jobs.push_back([&out] {
    out.resource("Panel_pk", pokerPanel(1));
    out.resource("Panel_pk@2x", pokerPanel(2));
  });
  for (const CardSize& s : AllSizes) {
    jobs.push_back([&out, s] {
      for (const MarkerSpec& m : Markers) {
        const QString name = QString("W%1%2").arg(s.letter).arg(m.number, 3, 10, QChar('0'));
        out.resource(name, marker(m, s));
        out.resource(name + "@2x", marker(m, s, 2));
      }
      for (int i = 1; i <= 2; ++i) {
        out.resource(QString("SHADOW_%1%2").arg(s.letter).arg(i), shadowStrip(s, i));
        out.resource(QString("3D_BORDER_%1%2").arg(s.letter).arg(i), borderStrip(s, i));
      }
    });
  }
}

}  // namespace pzgen
