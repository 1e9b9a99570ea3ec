// Interface pictures: pointers, toolbar and demo-bar glyphs, the game
// chooser's tree and description pictures, the sound list mark, and the card
// counter's cells and suit icons.
#include <cmath>

#include "gen_parts.h"

namespace pzgen {

namespace {

using Icon = void (*)(QPainter&);  // draws in a 32 x 32 box

// Draws any icon at `size` pixels square by scaling the painter by size / 32, so one drawing
// serves both toolbar sizes. At 16, every coordinate and pen width is halved, and the 1.4 Outline
// becomes 0.7 pixels.
QImage renderIcon(Icon icon, int size) {
  QImage img = newArgb(size, size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  icon(p);
  return img;
}

// The disabled look: grey, faded, keeping the shape.
QImage disabled(const QImage& icon) {
  // Format_ARGB32 keeps colour and alpha separate rather than premultiplied, so each pixel can be
  // read as a QRgb and given a new alpha without rescaling its colour channels.
  QImage out = icon.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = line[x];
      // Grey level weighted 3 : 6 : 1 for red, green and blue, out of 10.
      const int g = (qRed(p) * 3 + qGreen(p) * 6 + qBlue(p)) / 10;
      // Squeezes the grey into 120..205, since at most 255 / 3 = 85 is added, so dark lines turn
      // mid-grey and whites turn light grey. Pure red (255, 0, 0) gives g = 76 and v = 145.
      const int v = 120 + g / 3;
      // Alpha drops to three quarters, so 255 becomes 191 and fully transparent pixels stay
      // transparent, keeping the icon's shape.
      line[x] = qRgba(v, v, v, qAlpha(p) * 3 / 4);
    }
  }
  return out;
}

// Shared outline for the toolbar icons, in the 32-unit box; round caps and joins keep the corners
// of paths soft.
const QPen Outline(QColor(40, 40, 40), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

// A small card with rounded corners, outlined with Outline; the face defaults to white.
void miniCard(QPainter& p, const QRectF& r, const QColor& face = Qt::white) {
  p.setPen(Outline);
  p.setBrush(face);
  p.drawRoundedRect(r, 2, 2);
}

void arrowHead(QPainter& p, QPointF tip, QPointF dir, double size, const QColor& c) {
  // Normalising dir means only its direction counts and `size` alone sets the head's length; dir
  // must not be zero.
  const double len = std::hypot(dir.x(), dir.y());
  dir /= len;
  // n is dir turned a quarter turn. The two back corners sit `size` behind the tip and 0.7 × size
  // to either side, so the head is 1.4 × size wide: 10 long and 14 wide for the undo arrow.
  const QPointF n(-dir.y(), dir.x());
  QPainterPath a;
  a.moveTo(tip);
  a.lineTo(tip - dir * size + n * size * 0.7);
  a.lineTo(tip - dir * size - n * size * 0.7);
  a.closeSubpath();
  p.setPen(QPen(shade(c, 0.6), 1));
  p.setBrush(c);
  p.drawPath(a);
}

void curvedArrow(QPainter& p, bool left, const QColor& c) {
  p.save();
  // The redo arrow is the undo arrow mirrored about x = 16 (translate by 32, then flip x).
  // save/restore keeps the flip from reaching later drawing.
  if (!left) {
    p.translate(32, 0);
    p.scale(-1, 1);
  }
  // From the lower right, up and round to an arrow head pointing left.
  QPainterPath arc;
  arc.moveTo(23, 28);
  arc.cubicTo(31, 20, 27, 9, 16, 10);
  arc.lineTo(11, 10);
  // The arc is stroked twice: 6.4 wide in the shaded colour, then 4 wide in the colour itself,
  // leaving a 1.2-unit rim on each side.
  p.setPen(QPen(shade(c, 0.6), 6.4, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(arc);
  p.setPen(QPen(c, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(arc);
  // The head's tip is at x = 2 and, being 10 long, its base lands at x = 12, overlapping the
  // shaft's end at x = 11 so no gap shows.
  arrowHead(p, QPointF(2, 10), QPointF(-1, 0), 10, c);
  p.restore();
}

void iconNew(QPainter& p) {
  miniCard(p, QRectF(6, 5, 17, 23));
  drawSuit(p, Suit::Spades, QRectF(9.5, 10, 10, 12), Qt::black);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 200, 0));
  QPainterPath star;
  // Eight points 45° apart alternate between radius 6.5 (even i) and 2.2 (odd i), giving a
  // four-pointed star round (24, 8). i = 0 lies straight up at (24, 1.5) because the cosine is
  // subtracted from y.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4, r = i % 2 ? 2.2 : 6.5;
    const QPointF pt(24 + r * std::sin(a), 8 - r * std::cos(a));
    // The first point starts the path and each later one extends it.
    i ? star.lineTo(pt) : star.moveTo(pt);
  }
  star.closeSubpath();
  p.setPen(QPen(QColor(170, 110, 0), 0.8));
  p.drawPath(star);
}

void iconOpen(QPainter& p) {
  // The folder's back and tab come first, then the card, so the card sits inside the folder.
  p.setPen(Outline);
  p.setBrush(QColor(220, 170, 60));
  p.drawRoundedRect(QRectF(3, 8, 24, 19), 2, 2);
  p.drawRect(QRectF(3, 6, 10, 4));
  miniCard(p, QRectF(9, 4, 14, 16));
  // The front flap is drawn last so it covers the card's lower part.
  QPainterPath flap;
  flap.moveTo(3, 27);
  flap.lineTo(8, 14);
  flap.lineTo(30, 14);
  flap.lineTo(26, 27);
  flap.closeSubpath();
  p.setBrush(QColor(245, 205, 90));
  p.drawPath(flap);
}

void iconRestart(QPainter& p) {
  miniCard(p, QRectF(10, 9, 13, 17));
  p.setPen(QPen(QColor(30, 110, 200), 3.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. This arc
  // starts at 60° and runs 300°, leaving a gap between three o'clock and 60°.
  p.drawArc(QRectF(3, 3, 26, 26), 60 * 16, 300 * 16);
  // The head sits at the arc's 60° end, near (22.5, 4.7) on the radius-13 circle round (16, 16),
  // pointing right and down along (1, 0.8).
  arrowHead(p, QPointF(25.5, 3.5), QPointF(1, 0.8), 7, QColor(30, 110, 200));
}

void iconSave(QPainter& p) {
  p.setPen(Outline);
  p.setBrush(QColor(60, 90, 170));
  QPainterPath disk;
  // The disk's outline, its top-right corner cut between (24, 4) and (28, 8).
  disk.moveTo(4, 4);
  disk.lineTo(24, 4);
  disk.lineTo(28, 8);
  disk.lineTo(28, 28);
  disk.lineTo(4, 28);
  disk.closeSubpath();
  p.drawPath(disk);
  p.setBrush(QColor(235, 235, 235));
  // The shutter across the top, a slot in it in the disk colour, then the white label below with
  // ruled lines at y = 20, 23 and 26.
  p.drawRect(QRectF(8, 4, 14, 9));
  p.setBrush(QColor(60, 90, 170));
  p.drawRect(QRectF(17, 6, 3, 5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(8, 17, 16, 11));
  p.setPen(QPen(QColor(150, 150, 150), 1));
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(10, 20 + i * 3), QPointF(22, 20 + i * 3));
}

void iconUndo(QPainter& p) { curvedArrow(p, true, QColor(40, 150, 90)); }
void iconRedo(QPainter& p) { curvedArrow(p, false, QColor(40, 150, 90)); }

void iconAutoplay(QPainter& p) {
  miniCard(p, QRectF(3, 13, 12, 16));
  miniCard(p, QRectF(17, 3, 12, 16));
  drawSuit(p, Suit::Hearts, QRectF(19.5, 6.5, 7, 7), QColor(200, 0, 0));
  drawSuit(p, Suit::Hearts, QRectF(5.5, 17, 7, 7), QColor(200, 0, 0));
  p.setPen(QPen(QColor(230, 150, 0), 2.6, Qt::SolidLine, Qt::RoundCap));
  // A stroke from the lower card's corner towards the upper card.
  p.drawLine(QPointF(12, 12), QPointF(17, 7.5));
  // A lightning flash: the move plays itself.
  QPainterPath bolt;
  bolt.moveTo(22, 17);
  bolt.lineTo(17, 24);
  bolt.lineTo(21, 24);
  bolt.lineTo(18, 31);
  bolt.lineTo(27, 21);
  bolt.lineTo(23, 21);
  bolt.lineTo(26, 17);
  bolt.closeSubpath();
  p.setPen(QPen(QColor(160, 90, 0), 0.9));
  p.setBrush(QColor(255, 210, 40));
  p.drawPath(bolt);
}

void iconStat(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  p.drawLine(QPointF(4, 28), QPointF(29, 28));
  p.drawLine(QPointF(4, 28), QPointF(4, 3));
  // Each bar is 6 wide and stands on y = 27, one unit above the x axis, with its top at 27 − h.
  const struct { double x, h; QColor c; } bars[] = {
      {7, 10, QColor(200, 50, 50)}, {14, 19, QColor(50, 150, 60)}, {21, 14, QColor(50, 90, 190)}};
  for (const auto& b : bars) {
    p.setPen(Outline);
    p.setBrush(b.c);
    p.drawRect(QRectF(b.x, 27 - b.h, 6, b.h));
  }
}

void iconRules(QPainter& p) {
  p.setPen(Outline);
  p.setBrush(QColor(150, 40, 40));
  p.drawRoundedRect(QRectF(5, 3, 22, 26), 2, 2);
  p.setBrush(QColor(240, 235, 220));
  p.drawRect(QRectF(8, 24, 19, 4));
  p.setPen(Qt::NoPen);
  QPainterPath q;
  // Making the question mark a path lets it be centred on its drawn bounds rather than the font's
  // baseline: translating by (16, 13.5) minus the bounds' centre puts its middle there.
  q.addText(0, 0, uiFont(17, true), "?");
  const QRectF b = q.boundingRect();
  q.translate(QPointF(16, 13.5) - b.center());
  p.setBrush(QColor(255, 220, 120));
  p.drawPath(q);
}

void iconExit(QPainter& p) {
  p.setPen(Outline);
  p.setBrush(QColor(150, 100, 60));
  p.drawRect(QRectF(5, 3, 16, 26));
  p.setBrush(QColor(90, 60, 35));
  QPainterPath door;
  // The door is a quadrilateral hinged on the frame's left edge; its free side at x = 15 reaches y
  // = 31, past the frame's bottom at 29.
  door.moveTo(5, 3);
  door.lineTo(15, 6);
  door.lineTo(15, 31);
  door.lineTo(5, 29);
  door.closeSubpath();
  p.drawPath(door);
  p.setPen(QPen(QColor(200, 40, 40), 3.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(18, 16), QPointF(26, 16));
  // The shaft runs from 18 to 26, and the 7-long head's base at x = 24 overlaps the shaft's end.
  arrowHead(p, QPointF(31, 16), QPointF(1, 0), 7, QColor(200, 40, 40));
}

// ---- Demo bar ---------------------------------------------------------

void tri(QPainter& p, double x, double dir) {
  // `x` is the triangle's flat side and `dir` (+1 or −1) says which way its point lies, 12 units
  // off. It spans y 8..24, the same as `bar`.
  QPolygonF t;
  t << QPointF(x, 8) << QPointF(x + dir * 12, 16) << QPointF(x, 24);
  p.setPen(QPen(QColor(20, 60, 20), 1));
  p.setBrush(QColor(60, 150, 60));
  p.drawPolygon(t);
}
void bar(QPainter& p, double x) {
  p.setPen(QPen(QColor(20, 60, 20), 1));
  p.setBrush(QColor(60, 150, 60));
  p.drawRect(QRectF(x, 8, 3.5, 16));
}
void iconPlay(QPainter& p) { tri(p, 10, 1); }
void iconStop(QPainter& p) {
  p.setPen(QPen(QColor(90, 20, 20), 1));
  p.setBrush(QColor(190, 50, 50));
  p.drawRect(QRectF(9, 9, 14, 14));
}
// A bar at 4..7.5, then two left-pointing triangles whose points reach x = 8 and x = 17.
void iconFirst(QPainter& p) { bar(p, 4); tri(p, 20, -1); tri(p, 29, -1); }
void iconPrior(QPainter& p) { tri(p, 16, -1); tri(p, 27, -1); }
void iconNext(QPainter& p) { tri(p, 5, 1); tri(p, 16, 1); }
// The mirror of iconFirst: points at x = 15 and 24, bar at 25..28.5.
void iconLast(QPainter& p) { tri(p, 3, 1); tri(p, 12, 1); bar(p, 25); }
void iconClose(QPainter& p) {
  p.setPen(QPen(QColor(150, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9, 9), QPointF(23, 23));
  p.drawLine(QPointF(23, 9), QPointF(9, 23));
}

// ---- Pointers ---------------------------------------------------------

QPainterPath arrowPath(double s) {
  QPainterPath a;
  // The arrow outline with its tip at the origin, which is why the arrow pointers' hot spot is (0,
  // 0). `s` scales it; 1.5 makes the larger set 24 units tall.
  const QPointF pts[] = {{0, 0}, {0, 16}, {4, 12.5}, {7, 19}, {9.5, 18}, {6.6, 11.7}, {11.5, 11.5}};
  a.moveTo(pts[0] * s);
  for (size_t i = 1; i < std::size(pts); ++i) a.lineTo(pts[i] * s);
  a.closeSubpath();
  return a;
}

// A tiny card back, 9 × 12 with an inner frame. Callers draw it before the pointer so the pointer
// lies on top.
void heldCard(QPainter& p, double x, double y) {
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.setBrush(QColor(40, 70, 160));
  p.drawRoundedRect(QRectF(x, y, 9, 12), 1.5, 1.5);
  p.setPen(QPen(QColor(200, 210, 240), 0.8));
  p.drawRect(QRectF(x + 2, y + 2, 5, 8));
}

void drawArrow(QPainter& p, double s) {
  p.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::white);
  // Shifting by half a unit keeps the stroke along the tip's edges inside the image instead of
  // half outside at x = 0 and y = 0.
  p.drawPath(arrowPath(s).translated(0.5, 0.5));
}

QPainterPath pointingHand() {
  QPainterPath h;
  h.addRoundedRect(QRectF(6, 0.5, 4.5, 13), 2.2, 2.2);    // index finger
  h.addRoundedRect(QRectF(3, 10, 16, 12), 4, 4);           // palm
  h.addRoundedRect(QRectF(10, 8, 4, 6), 2, 2);             // curled fingers
  h.addRoundedRect(QRectF(13.5, 9, 4, 5.5), 2, 2);
  h.addRoundedRect(QRectF(0.5, 11, 4.5, 8), 2.2, 2.2);    // thumb
  // Under winding fill, simplified() merges the overlapping rounded rectangles into one outline,
  // so stroking draws only the hand's outer edge and not each part's edges inside it.
  h.setFillRule(Qt::WindingFill);
  return h.simplified();
}

QPainterPath openHand() {
  QPainterPath h;
  h.addRoundedRect(QRectF(4, 10, 15, 13), 5, 5);
  const double xs[] = {4.5, 8.5, 12.5, 16};
  const double tops[] = {3, 0.5, 1.5, 4.5};
  for (int i = 0; i < 4; ++i) h.addRoundedRect(QRectF(xs[i], tops[i], 3.6, 14), 1.8, 1.8);
  QPainterPath thumb;
  thumb.addRoundedRect(QRectF(0, 12, 4, 9), 2, 2);
  // The thumb is tilted 30° about (2, 16): that point is moved to the origin, rotated about, then
  // moved back.
  h.addPath(QTransform().translate(2, 16).rotate(-30).translate(-2, -16).map(thumb));
  h.setFillRule(Qt::WindingFill);
  return h.simplified();
}

QPainterPath fist() {
  QPainterPath h;
  h.addRoundedRect(QRectF(3, 7, 16, 14), 5, 5);
  // Four knuckles 3.8 wide at a 3.7 pitch along the palm's top; they overlap, so simplified()
  // joins them into one edge.
  for (int i = 0; i < 4; ++i) h.addRoundedRect(QRectF(4 + i * 3.7, 5, 3.8, 6), 1.8, 1.8);
  h.setFillRule(Qt::WindingFill);
  return h.simplified();
}

void drawHand(QPainter& p, const QPainterPath& h, double dx, double dy) {
  // Hands are stroked with round joins, unlike the mitred arrow. Callers offset the fists 4.5 or
  // 5.5 down so the held card drawn at y = 0 shows above them.
  p.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(h.translated(dx, dy));
}

// A pointer: its resource name, the pixel its hot spot is on, and the function that draws it into
// the 32 × 32 image.
struct Pointer {
  const char* name;
  int hotX, hotY;
  void (*draw)(QPainter&);
};

const Pointer Pointers[] = {
    {"CUR_ARROW1A", 0, 0, [](QPainter& p) { drawArrow(p, 1.0); }},
    {"CUR_ARROW1B", 0, 0, [](QPainter& p) { heldCard(p, 9, 12); drawArrow(p, 1.0); }},
    {"CUR_ARROW2A", 0, 0, [](QPainter& p) { drawArrow(p, 1.5); }},
    {"CUR_ARROW2B", 0, 0, [](QPainter& p) { heldCard(p, 13, 18); drawArrow(p, 1.5); }},
    {"CUR_HAND1A", 8, 1, [](QPainter& p) { drawHand(p, pointingHand(), 0.5, 0.5); }},
    {"CUR_HAND1B", 11, 8, [](QPainter& p) { heldCard(p, 6, 0); drawHand(p, fist(), 0.5, 4.5); }},
    {"CUR_HAND2A", 11, 11, [](QPainter& p) { drawHand(p, openHand(), 0.5, 0.5); }},
    {"CUR_HAND2B", 11, 11, [](QPainter& p) { heldCard(p, 6, 0); drawHand(p, fist(), 0.5, 5.5); }},
    {"CUR_CROSS1A", 10, 10,
     [](QPainter& p) {
       // Each crosshair is drawn twice, white 3 wide and then black 1 wide on top, so the black
       // arms have a white rim on any background. The arms stop at 8 and restart at 13, leaving
       // the hot spot's surroundings uncovered.
       for (const QColor& c : {QColor(Qt::white), QColor(Qt::black)}) {
         p.setPen(QPen(c, c == Qt::white ? 3 : 1, Qt::SolidLine, Qt::FlatCap));
         // A 1-wide line at 10.5 fills exactly pixel column or row 10, matching the hot spot (10,
         // 10). Flat caps end each arm at its given point.
         p.drawLine(QPointF(10.5, 0), QPointF(10.5, 8));
         p.drawLine(QPointF(10.5, 13), QPointF(10.5, 21));
         p.drawLine(QPointF(0, 10.5), QPointF(8, 10.5));
         p.drawLine(QPointF(13, 10.5), QPointF(21, 10.5));
       }
     }},
    {"CUR_CROSS1B", 10, 10,
     [](QPainter& p) {
       // The held card sits below and right of the centre, clear of the horizontal arm, which runs
       // along y = 10.5.
       heldCard(p, 13, 13);
       for (const QColor& c : {QColor(Qt::white), QColor(Qt::black)}) {
         p.setPen(QPen(c, c == Qt::white ? 3 : 1, Qt::SolidLine, Qt::FlatCap));
         p.drawLine(QPointF(10.5, 0), QPointF(10.5, 8));
         p.drawLine(QPointF(10.5, 13), QPointF(10.5, 21));
         p.drawLine(QPointF(0, 10.5), QPointF(8, 10.5));
         p.drawLine(QPointF(13, 10.5), QPointF(21, 10.5));
       }
     }},
};

QImage pointer(const Pointer& c) {
  QImage img = newArgb(32, 32);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    c.draw(p);
  }
  // The hot spot travels with the picture.
  img.setText("HotspotX", QString::number(c.hotX));
  img.setText("HotspotY", QString::number(c.hotY));
  return img;
}

// ---- Game chooser pictures -------------------------------------------

const QColor TreeKey = bgr(0x000080);  // maroon, the tree pictures' mask colour

QImage treeIcon(const std::function<void(QPainter&)>& draw) {
  // Tree pictures are 16 × 16, drawn with transparency and then passed to flattenOnKey with the
  // tree mask colour.
  QImage img = newArgb(16, 16);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
  }
  return flattenOnKey(img, TreeKey, 110);
}

const QPen TreePen(QColor(60, 40, 10), 0.9);

// The back and tab in a shade of c, then either an open flap slanting to the right or a closed
// front in c itself over the lower 8 units.
void folder(QPainter& p, bool open, const QColor& c) {
  p.setPen(TreePen);
  p.setBrush(shade(c, 0.85));
  p.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 1, 1);
  p.drawRect(QRectF(1.5, 2.5, 5, 2));
  if (open) {
    QPainterPath f;
    f.moveTo(1.5, 13.5);
    f.lineTo(4, 7);
    f.lineTo(15.5, 7);
    f.lineTo(13, 13.5);
    f.closeSubpath();
    p.setBrush(shade(c, 1.15));
    p.drawPath(f);
  } else {
    p.setBrush(c);
    p.drawRect(QRectF(1.5, 5.5, 13, 8));
  }
}

// A small emblem in the folder's lower right corner.
void emblem(QPainter& p, char kind) {
  // The emblem box is the lower-right 8 × 8 of the 16-unit picture, where it lies over the
  // folder's front.
  const QRectF r(8, 7, 8, 8);
  switch (kind) {
    case 'F':  // selected games: a tick
      p.setPen(QPen(QColor(20, 140, 40), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(9, 11), QPointF(11, 13.5), QPointF(15, 8)}));
      break;
    case 'S':  // favourites: a heart
      drawSuit(p, Suit::Hearts, r, QColor(220, 30, 50));
      break;
    case 'C':  // customised: a pencil
      p.setPen(QPen(QColor(40, 40, 40), 0.6));
      p.setBrush(QColor(240, 200, 40));
      p.drawPolygon(QPolygonF({QPointF(9, 15), QPointF(9.5, 12.5), QPointF(14.5, 7.5),
                               QPointF(16, 9), QPointF(11, 14)}));
      break;
    case 'T':  // by time: a clock
      p.setPen(QPen(QColor(30, 30, 30), 0.8));
      p.setBrush(Qt::white);
      p.drawEllipse(r.center(), 3.8, 3.8);
      p.drawLine(r.center(), r.center() + QPointF(0, -2.6));
      p.drawLine(r.center(), r.center() + QPointF(2, 0));
      break;
    case 'I':  // by difficulty: rising bars
      p.setPen(Qt::NoPen);
      for (int i = 0; i < 3; ++i) {
        // Three bars 2.3, 4.6 and 6.9 high on a base at y = 14.5, green, amber and red from left
        // to right.
        p.setBrush(i == 0 ? QColor(40, 160, 40) : i == 1 ? QColor(230, 180, 0) : QColor(210, 40, 30));
        p.drawRect(QRectF(8.5 + i * 2.6, 14.5 - (i + 1) * 2.3, 2.2, (i + 1) * 2.3));
      }
      break;
    case 'K':  // skill or chance: a die
      p.setPen(QPen(QColor(30, 30, 30), 0.7));
      p.setBrush(Qt::white);
      p.drawRoundedRect(QRectF(8.5, 8.5, 6.5, 6.5), 1.2, 1.2);
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::black);
      // Three pips on the diagonal, a die's three.
      for (QPointF d : {QPointF(10.2, 10.2), QPointF(11.75, 11.75), QPointF(13.3, 13.3)})
        p.drawEllipse(d, 0.7, 0.7);
      break;
    case 'W':  // chance of winning: a cup
      p.setPen(QPen(QColor(120, 80, 0), 0.6));
      p.setBrush(QColor(250, 200, 40));
      // Running from 180° through 270° to 360°, the chord is the lower half of the ellipse: a bowl
      // under a flat rim at y = 9, followed by a short stem and a foot.
      p.drawChord(QRectF(9, 5, 7, 8), 180 * 16, 180 * 16);
      p.drawRect(QRectF(11.7, 12.5, 1.6, 1.6));
      p.drawRect(QRectF(10.2, 14, 4.6, 1.2));
      break;
    case 'D':  // folders list: a second folder behind
    // 'D' and any other letter draw nothing here; for 'D' the caller draws a second folder behind
    // instead.
    default:
      break;
  }
}

void treeCard(QPainter& p, const QRectF& r, const QColor& face = Qt::white) {
  p.setPen(QPen(QColor(30, 30, 30), 0.8));
  p.setBrush(face);
  p.drawRoundedRect(r, 1, 1);
}

// Category pictures: a tiny sketch of how games of the kind are laid out.
void categoryIcon(QPainter& p, const QString& key) {
  // Keys not listed below draw nothing; CANFIELD is drawn in addInterfaceJobs.
  const QColor back(50, 80, 170);
  if (key == "KLONDIKE") {  // a column fanned down
    // Four cards 3 apart: the first three are backs and the last is a face bearing a heart.
    for (int i = 0; i < 4; ++i) treeCard(p, QRectF(4, 1 + i * 3, 8, 6), i < 3 ? back : Qt::white);
    drawSuit(p, Suit::Hearts, QRectF(6, 11, 4, 4), QColor(200, 0, 0));
  } else if (key == "SPIDER") {
    p.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < 4; ++i) {
      const double y = 5 + i * 2.2;
      // Four legs a side, each a two-segment line from (8, 8.5), with lower legs ending lower.
      p.drawPolyline(QPolygonF({QPointF(8, 8.5), QPointF(3, y - 2), QPointF(1, y + 1)}));
      p.drawPolyline(QPolygonF({QPointF(8, 8.5), QPointF(13, y - 2), QPointF(15, y + 1)}));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(8, 9.5), 3, 3.6);
    p.drawEllipse(QPointF(8, 5), 2, 2);
  } else if (key == "FREECELL") {  // four cells
    for (int i = 0; i < 4; ++i) {
      p.setPen(QPen(QColor(20, 90, 20), 0.8));
      p.setBrush(i == 1 ? Qt::white : QColor(60, 150, 60));
      // i % 2 picks the column and i / 2 the row of a 2 × 2 grid; cell 1, at the top right, is
      // white as the empty cell.
      p.drawRect(QRectF(0.5 + (i % 2) * 7.5, 1 + (i / 2) * 7.5, 6.5, 6.5));
    }
  } else if (key == "FAN") {
    for (int i = 0; i < 3; ++i) {
      p.save();
      // Each card is turned about (8, 14), its lower middle, by −25°, 0° and 25°, so the three
      // spread from one point. save/restore undoes each turn.
      p.translate(8, 14);
      p.rotate(-25 + i * 25);
      treeCard(p, QRectF(-3.5, -12, 7, 10));
      p.restore();
    }
  } else if (key == "FORTYTHIEVES") {  // two rows of cards
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) treeCard(p, QRectF(0.5 + c * 5.2, 1 + r * 7.5, 4.5, 6.5), r ? Qt::white : back);
  } else if (key == "PAIRING") {
    treeCard(p, QRectF(1, 2, 7, 10));
    treeCard(p, QRectF(8, 4, 7, 10));
    drawSuit(p, Suit::Hearts, QRectF(2.5, 4, 4, 4), QColor(200, 0, 0));
    drawSuit(p, Suit::Spades, QRectF(9.5, 6, 4, 4), Qt::black);
  } else if (key == "SIMPLEGAMES") {
    treeCard(p, QRectF(4, 2, 8, 12));
    drawSuit(p, Suit::Diamonds, QRectF(5.5, 5, 5, 6), QColor(200, 0, 0));
  } else if (key == "1DECK" || key == "2DECK") {
    // One or two backs offset by (4, 2), with the count in white on the front one. The count's
    // centre is one unit below that card's centre: (6, 8.5) for one deck, (10, 10.5) for two.
    const int n = key == "1DECK" ? 1 : 2;
    for (int i = 0; i < n; ++i) treeCard(p, QRectF(1.5 + i * 4, 1.5 + i * 2, 9, 12), back);
    p.setPen(Qt::NoPen);
    QPainterPath t;
    t.addText(0, 0, uiFont(9, true), QString::number(n));
    t.translate(QPointF(6 + (n - 1) * 4, 8.5 + (n - 1) * 2) - t.boundingRect().center());
    p.setBrush(Qt::white);
    p.drawPath(t);
  } else if (key == "BAKERSDOZEN") {  // a dozen and one: stacked columns
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 3; ++i) treeCard(p, QRectF(0.5 + c * 5.2, 1 + i * 3.5, 4.5, 6.5));
  } else if (key == "ROW") {
    for (int c = 0; c < 4; ++c) treeCard(p, QRectF(0.5 + c * 3.8, 4, 4.8, 7.5), c % 2 ? Qt::white : back);
  } else if (key == "CUSTOMIZED") {
    treeCard(p, QRectF(2, 1, 9, 13));
    emblem(p, 'C');
  } else if (key == "FAVORITES") {
    treeCard(p, QRectF(2, 1, 9, 13));
    emblem(p, 'S');
  }
}

struct TreeSpec {
  const char* name;
  std::function<void(QPainter&)> draw;
};

// Order matters: unnamed entries are named in addInterfaceJobs by their position, so this list and
// the folder names there must stay in step.
std::vector<TreeSpec> treePictures() {
  std::vector<TreeSpec> t;
  const QColor yellow(240, 200, 80);
  t.push_back({"TREE1", [=](QPainter& p) { folder(p, false, yellow); }});
  t.push_back({"TREE2", [=](QPainter& p) { folder(p, true, yellow); }});
  t.push_back({"N_TREE3", [](QPainter& p) {  // a card back
                 treeCard(p, QRectF(3.5, 1.5, 9, 13), QColor(50, 80, 170));
                 p.setPen(QPen(QColor(170, 190, 240), 0.7));
                 p.drawRect(QRectF(5.5, 3.5, 5, 9));
               }});
  t.push_back({"N_TREE4", [](QPainter& p) {  // a background picture
                 p.setPen(QPen(QColor(40, 40, 40), 0.8));
                 p.setBrush(QColor(30, 120, 60));
                 p.drawRect(QRectF(1.5, 2.5, 13, 11));
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(90, 170, 90));
                 p.drawRect(QRectF(2, 3, 6, 5));
                 p.drawRect(QRectF(8, 8, 6, 5));
               }});
  t.push_back({"N_TREE5", [](QPainter& p) {  // a message
                 p.setPen(QPen(QColor(20, 60, 140), 0.9));
                 p.setBrush(QColor(230, 240, 255));
                 p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
                 QPainterPath i;
                 i.addText(0, 0, serifFont(11, true), "i");
                 i.translate(QPointF(8, 8) - i.boundingRect().center());
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(20, 60, 140));
                 p.drawPath(i);
               }});
  // Folder colours and emblem letters, in the same order as the names F_TREE, S_TREE and so on
  // that addInterfaceJobs gives them.
  const struct { char letter; QColor c; } folders[] = {
      {'F', QColor(150, 210, 120)}, {'S', QColor(245, 180, 190)}, {'D', QColor(150, 180, 230)},
      {'C', QColor(220, 190, 140)}, {'T', yellow}, {'I', yellow}, {'K', yellow}, {'W', yellow}};
  for (const auto& f : folders)
    for (int open = 0; open < 2; ++open)
      t.push_back({nullptr, [=](QPainter& p) {
                     // For 'D', a shaded closed folder is drawn one unit up and left, then the
                     // painter moves one unit down and right; that move stays in force for the
                     // front folder and its emblem.
                     if (f.letter == 'D') {
                       p.save();
                       p.translate(-1, -1);
                       folder(p, false, shade(f.c, 0.85));
                       p.restore();
                       p.translate(1, 1);
                     }
                     folder(p, open, f.c);
                     emblem(p, f.letter);
                   }});
  return t;
}

// PROG_* pictures: a small meter of `n` segments with `filled` lit.
QImage meter(int n, int filled, const std::vector<QColor>& colours, bool grey) {
  QImage img(48, 14, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Segment width is 46 units less the 2-unit gaps, shared out. Three segments are (46 − 4) / 3 =
  // 14 wide at x = 1, 17 and 33, ending at 47.
  const double w = (46.0 - (n - 1) * 2) / n;
  for (int i = 0; i < n; ++i) {
    const QRectF r(1 + i * (w + 2), 2, w, 10);
    // Segments past the end of `colours` take its last colour, so a one-colour list paints them
    // all alike; `colours` is read only when grey is false.
    const QColor c = grey ? QColor(200, 200, 200) : colours[std::min<size_t>(i, colours.size() - 1)];
    p.setPen(QPen(grey ? QColor(170, 170, 170) : shade(c, 0.6), 1));
    // The first `filled` segments are lit and the rest pale grey, so filled = 0 lights none.
    p.setBrush(i < filled ? c : QColor(240, 240, 240));
    p.drawRoundedRect(r, 1.5, 1.5);
  }
  return img;
}

// ---- Card counter -----------------------------------------------------

const QColor WindowColour(239, 239, 239);
const char* RankText[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Cells are 14 x 18 (the counter's grid pitch); the card stands in the top
// left 13 x 17, the rest is the window colour.
QImage counterCell(int rank, int state) {  // state 0 none, 1 up, 2 down
  QImage img(14, 18, QImage::Format_RGB32);
  img.fill(WindowColour);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // With a 1-wide pen the outline's edges fall on pixel centres 0.5 and 12.5 across and 0.5 and
  // 16.5 down, so the card covers pixels 0..12 by 0..16.
  const QRectF r(0.5, 0.5, 12, 16);
  // The empty cell is a dotted, greyed outline with no rank, returned early, so `rank` is never
  // read for state 0.
  if (state == 0) {
    p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DotLine));
    p.setBrush(QColor(228, 228, 228));
    p.drawRoundedRect(r, 1.5, 1.5);
    return img;
  }
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(state == 1 ? QColor(Qt::white) : QColor(50, 80, 170));
  p.drawRoundedRect(r, 1.5, 1.5);
  // rank 1..13 picks A to K.
  const QString t = RankText[rank - 1];
  QPainterPath path;
  // "10" is the only two-character rank. It gets an 8-point font squeezed to 85 % of its width,
  // while the others get 10 points, so it fits the 12-unit card.
  path.addText(0, 0, uiFont(t.size() > 1 ? 8 : 10, true), t);
  QTransform squeeze;
  if (t.size() > 1) squeeze.scale(0.85, 1);
  path = squeeze.map(path);
  // Centred on the card by the glyphs' drawn bounds, not the font's baseline.
  path.translate(r.center() - path.boundingRect().center());
  p.setPen(Qt::NoPen);
  p.setBrush(state == 1 ? QColor(20, 20, 20) : QColor(255, 255, 255));
  p.drawPath(path);
  return img;
}

QImage suitIcon(Suit s) {
  QImage img(14, 18, QImage::Format_RGB32);
  img.fill(WindowColour);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The suit symbol fills 11 × 12 of the 14 × 18 cell from (1, 3), on the same window colour as
  // the counter's cells.
  drawSuit(p, s, QRectF(1, 3, 11, 12), suitColor(s));
  return img;
}

QImage soundEnabled() {
  QImage img = newArgb(16, 16);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF speaker({QPointF(1.5, 6), QPointF(4.5, 6), QPointF(8.5, 2.5), QPointF(8.5, 13.5),
                       QPointF(4.5, 10), QPointF(1.5, 10)});
    p.setPen(QPen(QColor(30, 30, 30), 0.9));
    p.setBrush(QColor(90, 110, 140));
    p.drawPolygon(speaker);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 90, 200), 1.2, Qt::SolidLine, Qt::RoundCap));
    // Two sound waves, arcs spanning −50° to +50° round three o'clock, the inner one smaller, to
    // the right of the speaker.
    p.drawArc(QRectF(6, 4.5, 6, 7), -50 * 16, 100 * 16);
    p.drawArc(QRectF(5, 2, 10, 12), -50 * 16, 100 * 16);
  }
  return flattenOnKey(img, bgr(0x00FF00), 110);
}

}  // namespace

// Queues four jobs that render the interface pictures and hand each to `out` under its resource
// name. Every job captures `out` by reference, so `out` must outlive them.
void addInterfaceJobs(Jobs& jobs, Output& out) {
  // Toolbar glyphs: 32 x 32 on the large buttons, 16 x 16 on the small ones.
  struct Glyph {
    const char* name;
    Icon icon;
  };
  // Static, so the job's lambda can use it without capturing it and it outlasts this call.
  static const Glyph glyphs[] = {{"NEW", iconNew},       {"OPEN", iconOpen},   {"RESTART", iconRestart},
                                 {"SAVE", iconSave},     {"UNDO", iconUndo},   {"REDO", iconRedo},
                                 {"AUTOPLAY", iconAutoplay}, {"STAT", iconStat}, {"RULES", iconRules},
                                 {"EXIT", iconExit}};
  jobs.push_back([&out] {
    for (const Glyph& g : glyphs) {
      // Each glyph is rendered afresh at 32 and at 16 rather than scaled, and each disabled look
      // is derived from its own fresh render.
      out.resource(QString("TB_LARGE_") + g.name, renderIcon(g.icon, 32));
      out.resource(QString("TB_LARGE_") + g.name + "_DIS", disabled(renderIcon(g.icon, 32)));
      out.resource(QString("TB_SMALL_") + g.name, renderIcon(g.icon, 16));
      out.resource(QString("TB_SMALL_") + g.name + "_DIS", disabled(renderIcon(g.icon, 16)));
    }
    // The named glyphs of the small toolbar's undo, redo and auto-play buttons.
    for (const Glyph& g : {glyphs[4], glyphs[5], glyphs[6]}) {
      out.resource(QString("TB_") + g.name, renderIcon(g.icon, 16));
      out.resource(QString("TB_") + g.name + "_DIS", disabled(renderIcon(g.icon, 16)));
    }
    static const Glyph demo[] = {{"PLAY", iconPlay}, {"STOP", iconStop}, {"FIRST", iconFirst},
                                 {"PRIOR", iconPrior}, {"NEXT", iconNext}, {"LAST", iconLast},
                                 {"CLOSE", iconClose}};
    for (const Glyph& g : demo) out.resource(QString("BTN_DEMO_") + g.name, renderIcon(g.icon, 16));
  });
  jobs.push_back([&out] {
    for (const Pointer& c : Pointers) out.resource(c.name, pointer(c));
    // The pictures of the five pointer sets (10 .. 14) for the pointer dialog.
    const char* sets[] = {"CUR_ARROW1A", "CUR_ARROW2A", "CUR_HAND1A", "CUR_HAND2A", "CUR_CROSS1A"};
    for (int i = 0; i < 5; ++i) {
      QImage icon = newArgb(35, 35);
      {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        // Finds the pointer with that name and renders it again, placed at (8, 6) inside the 35 ×
        // 35 picture.
        for (const Pointer& c : Pointers)
          if (QString(c.name) == sets[i]) {
            QImage img = pointer(c);
            p.drawImage(QPointF(8, 6), img);
          }
      }
      out.resource(QString("PIC_POINTERS_%1").arg(10 + i), icon);
    }
  });
  jobs.push_back([&out] {
    const char* folderNames[] = {"F_TREE", "S_TREE", "D_TREE", "C_TREE", "T_TREE", "I_TREE", "K_TREE", "W_TREE"};
    // k counts the unnamed pictures: k / 2 picks the folder name and k % 2 + 1 the suffix. For
    // example, k = 3 (the open 'S' folder) gives S_TREE2.
    int k = 0;
    for (const TreeSpec& t : treePictures()) {
      QString name = t.name ? QString(t.name) : QString("%1%2").arg(folderNames[k / 2]).arg(k % 2 + 1);
      if (!t.name) ++k;
      out.resource(name, treeIcon(t.draw));
    }
    const char* categories[] = {"CANFIELD", "FAN", "FORTYTHIEVES", "FREECELL", "KLONDIKE", "PAIRING",
                                "SIMPLEGAMES", "SPIDER", "1DECK", "2DECK", "BAKERSDOZEN", "ROW"};
    for (const char* c : categories) {
      const QString key = c;
      // Canfield: a reserve pile beside a fanned column.
      if (key == "CANFIELD") {
        out.resource("TREE5_CANFIELD_TYPE", treeIcon([](QPainter& p) {
                       for (int i = 0; i < 3; ++i) treeCard(p, QRectF(1 + i * 0.8, 1 + i * 0.8, 7, 10), QColor(50, 80, 170));
                       for (int i = 0; i < 3; ++i) treeCard(p, QRectF(9, 1 + i * 3, 6.5, 8.5));
                     }));
        continue;
      }
      // Every other category draws through categoryIcon, under TREE5_<name>_TYPE.
      out.resource(QString("TREE5_%1_TYPE").arg(c), treeIcon([key](QPainter& p) { categoryIcon(p, key); }));
    }
    out.resource("TREE5_CUSTOMIZED_GAMES", treeIcon([](QPainter& p) { categoryIcon(p, "CUSTOMIZED"); }));
    out.resource("TREE5_FAVORITES_GAMES", treeIcon([](QPainter& p) { categoryIcon(p, "FAVORITES"); }));

    // One colour serves all three time segments. The difficulty meter below runs green to red and
    // the chance meter red to green, one colour per segment.
    const std::vector<QColor> time{QColor(90, 150, 220)};
    out.resource("PROG_TIME_QUICK", meter(3, 1, time, false));
    out.resource("PROG_TIME_MEDIUM", meter(3, 2, time, false));
    out.resource("PROG_TIME_LONG", meter(3, 3, time, false));
    const std::vector<QColor> diff{QColor(60, 170, 60), QColor(235, 180, 20), QColor(215, 50, 40)};
    out.resource("PROG_DIFF_EASY", meter(3, 1, diff, false));
    out.resource("PROG_DIFF_MEDIUM", meter(3, 2, diff, false));
    out.resource("PROG_DIFF_HARD", meter(3, 3, diff, false));
    const std::vector<QColor> chance{QColor(215, 50, 40), QColor(235, 130, 20), QColor(235, 190, 20),
                                     QColor(140, 190, 40), QColor(60, 170, 60)};
    out.resource("PROG_CHAN_VERYLOW", meter(5, 1, chance, false));
    out.resource("PROG_CHAN_LOW", meter(5, 2, chance, false));
    out.resource("PROG_CHAN_MEDIUM", meter(5, 3, chance, false));
    out.resource("PROG_CHAN_HIGH", meter(5, 4, chance, false));
    out.resource("PROG_CHAN_VERYHIGH", meter(5, 5, chance, false));
    // The disabled meter is three grey segments with none lit; the colours passed are not read.
    out.resource("PROG_DISABLED", meter(3, 0, diff, true));
    out.resource("SOUND_ENABLED", soundEnabled());
  });
  jobs.push_back([&out] {
    // Ranks 1..13, each as a face (Up) and as a back (Down).
    for (int r = 1; r <= 13; ++r) {
      out.resource(QString("Card_%1_Up").arg(r), counterCell(r, 1));
      out.resource(QString("Card_%1_Down").arg(r), counterCell(r, 2));
    }
    // Rank 1 only fills the argument; state 0 ignores it.
    out.resource("Card_None", counterCell(1, 0));
    out.resource("card_hearts", suitIcon(Suit::Hearts));
    out.resource("card_diamonds", suitIcon(Suit::Diamonds));
    out.resource("card_clubs", suitIcon(Suit::Clubs));
    out.resource("card_spades", suitIcon(Suit::Spades));
  });
}

}  // namespace pzgen
