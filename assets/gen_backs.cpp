// The card backs the generator draws itself: a scene in a 64 x 90 picture
// area (the card less a white margin), scaled to the card size, or the
// plaited lattice laid out in pixels.
#include <cmath>
#include <map>

#include "gen_parts.h"

namespace pzgen {

namespace {

using Scene = void (*)(QPainter&);

// Gradient running straight down from y0 to y1 in the painter's current coordinates. Outside that
// span it keeps the end colours, so sceneLake's fill with vgrad(0, 50) is plain colour b below y
// 50.
QLinearGradient vgrad(double y0, double y1, const QColor& a, const QColor& b) {
  QLinearGradient g(0, y0, 0, y1);
  g.setColorAt(0, a);
  g.setColorAt(1, b);
  return g;
}

// Fills the whole 64 x 90 scene area. drawnBack has already clipped, translated and scaled the
// painter, so these units are scene units, not pixels.
void fillArea(QPainter& p, const QBrush& b) { p.fillRect(QRectF(0, 0, 64, 90), b); }

// Filled silhouette under a wavy skyline. It starts at the bottom-left corner, takes 65 points at
// x = 0..64 and closes along the bottom edge, so it covers everything below the line. The sine
// term moves the line up to 0.6 * amp from base: for ridge(70, 5, ...) that is 3 units either way,
// before the noise term adds its share.
QPainterPath ridge(double base, double amp, double freq, double phase, uint32_t seed) {
  QPainterPath path;
  path.moveTo(0, 90);
  for (int i = 0; i <= 64; ++i) {
    const double y = base - amp * (0.6 * std::sin(i * freq + phase) +
                                   0.4 * gradNoise(i / 8.0f, 0.5f, 64, seed));
    path.lineTo(i, y);
  }
  path.lineTo(64, 90);
  path.closeSubpath();
  return path;
}

// Scatters n dots with radius 0.25 to 0.6, with x in 2..62 and y in 2..maxY. The seed is fixed at
// each call site. It leaves the pen off and the brush set to c, and later drawing in the caller
// inherits that state.
void stars(QPainter& p, int n, double maxY, uint64_t seed, const QColor& c) {
  Rng rng(seed);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  for (int i = 0; i < n; ++i) {
    const double r = rng.range(0.25, 0.6);
    p.drawEllipse(QPointF(rng.range(2, 62), rng.range(2, maxY)), r, r);
  }
}

void sceneBoat(QPainter& p) {
  fillArea(p, vgrad(0, 55, QColor(70, 40, 110), QColor(250, 150, 70)));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 220, 120));
  p.drawEllipse(QPointF(42, 50), 9, 9);
  // The sea is painted after the sun disk at y 50 with radius 9. It hides the disk below y 55,
  // leaving a sun half set on the horizon.
  p.fillRect(QRectF(0, 55, 64, 35), vgrad(55, 90, QColor(40, 60, 120), QColor(15, 25, 60)));
  p.setPen(QPen(QColor(250, 190, 110, 170), 0.8));
  // Seven short glints under the sun, 3 units apart from y 58 down. The i % 3 and i % 2 terms vary
  // each line's ends by a unit so the edges look ragged.
  for (int i = 0; i < 7; ++i) p.drawLine(QPointF(34 + i % 3, 58 + i * 3), QPointF(50 - i % 2, 58 + i * 3));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(25, 20, 30));
  QPainterPath hull;
  hull.moveTo(10, 56);
  hull.lineTo(36, 56);
  hull.lineTo(32, 61);
  hull.lineTo(14, 61);
  hull.closeSubpath();
  p.drawPath(hull);
  // The mast runs from y 22 down to the deck at 56. The sails are drawn after it and lie on either
  // side of it.
  p.drawRect(QRectF(22.3, 22, 1.2, 34));
  QPainterPath sail1, sail2;
  sail1.moveTo(24, 23);
  sail1.quadTo(34, 38, 35, 53);
  sail1.lineTo(24, 53);
  sail1.closeSubpath();
  sail2.moveTo(22, 27);
  sail2.quadTo(15, 40, 12, 53);
  sail2.lineTo(22, 53);
  sail2.closeSubpath();
  p.setBrush(QColor(245, 235, 215));
  p.drawPath(sail1);
  p.setBrush(QColor(225, 210, 190));
  p.drawPath(sail2);
}

// A robed figure whose triangular robe has its apex at (x, y) and its base 18 below. The head and
// crown are drawn after the robe so they cover the apex.
void figure(QPainter& p, double x, double y, const QColor& robe) {
  QPainterPath body;
  body.moveTo(x, y);
  body.lineTo(x + 5, y + 18);
  body.lineTo(x - 5, y + 18);
  body.closeSubpath();
  p.setBrush(robe);
  p.drawPath(body);
  p.setBrush(QColor(230, 190, 150));
  p.drawEllipse(QPointF(x, y - 1.5), 2.2, 2.4);
  p.setBrush(QColor(240, 200, 60));
  QPainterPath crown;
  crown.moveTo(x - 2.2, y - 3);
  crown.lineTo(x - 2.2, y - 6);
  crown.lineTo(x - 1, y - 4.5);
  crown.lineTo(x, y - 6.5);
  crown.lineTo(x + 1, y - 4.5);
  crown.lineTo(x + 2.2, y - 6);
  crown.lineTo(x + 2.2, y - 3);
  crown.closeSubpath();
  p.drawPath(crown);
}

void sceneMagi(QPainter& p) {
  fillArea(p, vgrad(0, 90, QColor(10, 15, 50), QColor(60, 40, 90)));
  stars(p, 30, 50, 2, QColor(255, 255, 230));
  p.setPen(Qt::NoPen);
  QRadialGradient glow(QPointF(46, 16), 12);
  glow.setColorAt(0, QColor(255, 250, 210, 230));
  glow.setColorAt(1, QColor(255, 250, 210, 0));
  p.setBrush(glow);
  p.drawEllipse(QPointF(46, 16), 12, 12);
  p.setBrush(QColor(255, 250, 220));
  QPainterPath star;
  for (int i = 0; i < 8; ++i) {
    // Eight points at 45 degree steps, alternating between radius 4.5 (even i) and 1.3 (odd i),
    // give a four-pointed star. Because x uses sin and y uses minus cos, i = 0 lands straight
    // above the centre at (46, 11.5).
    const double a = i * M_PI / 4, r = i % 2 ? 1.3 : 4.5;
    const QPointF pt(46 + r * std::sin(a), 16 - r * std::cos(a));
    // The first point starts the path and the rest extend it.
    i ? star.lineTo(pt) : star.moveTo(pt);
  }
  star.closeSubpath();
  p.drawPath(star);
  p.setBrush(QColor(150, 110, 60));
  // Ground behind the three figures. Each figure's robe base, at y 76 or 78, sits at or just below
  // the ridge line near 70.
  p.drawPath(ridge(70, 5, 0.09, 1, 7));
  figure(p, 17, 58, QColor(150, 30, 40));
  figure(p, 31, 60, QColor(40, 80, 150));
  figure(p, 45, 58, QColor(110, 50, 140));
}

void sceneSnowman(QPainter& p) {
  fillArea(p, vgrad(0, 90, QColor(90, 140, 210), QColor(190, 215, 240)));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 252, 255));
  // The path is left open. drawPath fills it as though closed, so the snow covers everything below
  // the curve.
  QPainterPath ground;
  ground.moveTo(0, 90);
  ground.lineTo(0, 70);
  ground.quadTo(32, 62, 64, 72);
  ground.lineTo(64, 90);
  p.drawPath(ground);
  // Flakes are drawn after the ground, reaching down to y 85, so they fall over the snow as well
  // as the sky.
  stars(p, 40, 85, 3, QColor(255, 255, 255, 220));
  p.setBrush(QColor(248, 250, 255));
  p.setPen(QPen(QColor(170, 190, 215), 0.6));
  // Balls go from bottom to top, so each smaller one overlaps the one below it. The pen outlines
  // each ball against the white ground.
  p.drawEllipse(QPointF(32, 66), 13, 12);
  p.drawEllipse(QPointF(32, 45), 10, 9.5);
  p.drawEllipse(QPointF(32, 29), 7.5, 7.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 30, 35));
  p.drawRect(QRectF(25.5, 21, 13, 2));
  p.drawRect(QRectF(27.5, 11, 9, 10.5));
  p.drawEllipse(QPointF(29.2, 28), 1, 1);
  p.drawEllipse(QPointF(34.8, 28), 1, 1);
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(32, 41 + i * 4), 0.9, 0.9);
  p.setBrush(QColor(240, 120, 20));
  QPainterPath nose;
  nose.moveTo(32, 30);
  nose.lineTo(39, 31.5);
  nose.lineTo(32, 32.4);
  p.drawPath(nose);
  p.setBrush(QColor(200, 30, 40));
  p.drawRect(QRectF(24.5, 35.5, 15, 3));
  p.drawRect(QRectF(35, 36, 3.5, 8));
}

void sceneDragon(QPainter& p) {
  fillArea(p, QColor(170, 20, 25));
  p.setPen(QPen(QColor(210, 60, 50), 0.5));
  // Lines at 45 degrees, 6 units apart. The first one starts at x = -90 so that it ends exactly at
  // the bottom-left corner and leaves no gap there. Lines that begin past x = 64 are clipped away.
  for (int i = -90; i < 90; i += 6) p.drawLine(QPointF(i, 0), QPointF(i + 90, 90));
  // The body: a wave from the tail (bottom) to the head (top).
  QPainterPath spine;
  spine.moveTo(8, 84);
  spine.cubicTo(60, 80, 58, 58, 30, 54);
  spine.cubicTo(2, 50, 6, 28, 34, 28);
  spine.cubicTo(46, 28, 50, 22, 46, 14);
  // A bat wing behind the body.
  QPainterPath wing;
  wing.moveTo(36, 29);
  wing.lineTo(14, 6);
  wing.quadTo(17, 14, 13, 18);
  wing.quadTo(20, 18, 19, 24);
  wing.quadTo(25, 23, 26, 29);
  wing.closeSubpath();
  p.setPen(QPen(QColor(20, 80, 40), 0.8));
  p.setBrush(QColor(40, 140, 70));
  p.drawPath(wing);
  p.setBrush(Qt::NoBrush);
  QPen body(QColor(235, 185, 40), 7, Qt::SolidLine, Qt::RoundCap);
  // The spine is stroked twice: first 9 units wide in dark brown, then 7 wide in gold. This leaves
  // a one-unit dark outline on each side of the body.
  p.setPen(QPen(QColor(90, 40, 0), 9, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(spine);
  p.setPen(body);
  p.drawPath(spine);
  // Spikes along the back.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 120, 60));
  // Seventeen spikes at t = 1/18 .. 17/18 of the spine's length. The ends are skipped.
  for (int i = 1; i < 18; ++i) {
    const double t = i / 18.0;
    // The direction of the spine comes from the point 1% further along. At the end, t is clamped
    // to 1, which gives the tangent here.
    const QPointF a = spine.pointAtPercent(t), n = spine.pointAtPercent(std::min(1.0, t + 0.01));
    const QPointF d = n - a;
    const double len = std::hypot(d.x(), d.y());
    // A zero-length step would divide by zero below, so that spike is skipped.
    if (len <= 0) continue;
    // The unit tangent turned a quarter turn, perpendicular to the spine.
    const QPointF nrm(-d.y() / len, d.x() / len);
    QPainterPath spike;
    // The spike's base is 3 units wide along the tangent, 3.2 from the centre line, which is
    // inside the 4.5 half-width of the outlined body. The tip is at 6.5, so each spike stands
    // about 2 units clear of the body.
    spike.moveTo(a + nrm * 3.2 - d / len * 1.5);
    spike.lineTo(a + nrm * 6.5);
    spike.lineTo(a + nrm * 3.2 + d / len * 1.5);
    p.drawPath(spike);
  }
  // Scales.
  p.setPen(QPen(QColor(150, 90, 10), 0.5));
  p.setBrush(Qt::NoBrush);
  for (int i = 2; i < 30; ++i) {
    const QPointF a = spine.pointAtPercent(i / 30.0);
    // Qt arc angles are in sixteenths of a degree. The span from 200 to 340 degrees is the lower
    // part of a 3-unit circle, which gives a small cup-shaped scale.
    p.drawArc(QRectF(a.x() - 1.5, a.y() - 1.5, 3, 3), 200 * 16, 140 * 16);
  }
  // The head.
  p.setPen(QPen(QColor(90, 40, 0), 0.8));
  p.setBrush(QColor(235, 185, 40));
  p.drawEllipse(QPointF(45, 12), 7, 5);
  p.drawEllipse(QPointF(51, 14), 4, 2.6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 120, 60));
  QPainterPath horn;
  horn.moveTo(41, 8);
  horn.lineTo(35, 2);
  horn.lineTo(43, 7);
  p.drawPath(horn);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(46, 10.5), 1.6, 1.6);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(46.5, 10.5), 0.8, 0.8);
  p.setPen(QPen(QColor(255, 120, 20), 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(55, 15), QPointF(60, 18));
  p.drawLine(QPointF(55, 14), QPointF(61, 12));
}

void flower(QPainter& p, double x, double y, double r, const QColor& petal, const QColor& heart,
            int petals = 8) {
  p.setPen(Qt::NoPen);
  p.setBrush(petal);
  for (int i = 0; i < petals; ++i) {
    const double a = i * 2 * M_PI / petals;
    p.save();
    p.translate(x, y);
    p.rotate(a * 180 / M_PI);
    // Each petal is an ellipse set 0.62 r from the centre and turned about it, so it reaches from
    // 0.07 r to 1.17 r. For r = 10 that is from 0.7 to 11.7. save and restore undo each petal's
    // translate and rotate before the next one.
    p.drawEllipse(QPointF(0, -r * 0.62), r * 0.3, r * 0.55);
    p.restore();
  }
  p.setBrush(heart);
  // The heart, with radius 0.33 r, covers the inner ends of all the petals.
  p.drawEllipse(QPointF(x, y), r * 0.33, r * 0.33);
}

void sceneFlowers(QPainter& p) {
  fillArea(p, vgrad(0, 90, QColor(150, 200, 245), QColor(215, 235, 250)));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(80, 160, 60));
  p.drawPath(ridge(72, 3, 0.2, 0, 5));
  const struct { double x, y, r; QColor c; } fl[] = {
      {14, 40, 9, QColor(240, 80, 120)}, {34, 28, 10, QColor(255, 210, 50)},
      {52, 44, 8, QColor(150, 90, 220)}, {24, 58, 7, QColor(255, 140, 40)},
      {46, 63, 7, QColor(255, 255, 255)}};
  // Every stem and leaf is drawn before any head, so no stem lies across a neighbouring flower.
  // The leaf sits 4 below the middle of its stem: for the flower at y 40 it is at (17, 68).
  for (const auto& f : fl) {
    p.setPen(QPen(QColor(50, 130, 40), 1.4));
    p.drawLine(QPointF(f.x, f.y), QPointF(f.x + 1, 88));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 150, 50));
    p.drawEllipse(QPointF(f.x + 3, (f.y + 88) / 2 + 4), 3, 1.4);
  }
  // Each head gets the same yellow heart; only the petal colour comes from the table.
  for (const auto& f : fl) flower(p, f.x, f.y, f.r, f.c, QColor(250, 200, 30));
}

// A woven lattice: two families of diagonal strips, each passing over and
// under the other in turn. `cell` is the distance between strips in pixels.
void lattice(QPainter& p, double w, double h, double cell, const QColor& ground,
             const QColor& strip, const QColor& edge) {
  p.fillRect(QRectF(0, 0, w, h), ground);
  p.save();
  p.translate(w / 2, h / 2);
  // The strips run along the rotated axes, and rotating about the centre of the area turns them
  // into diagonals.
  p.rotate(45);
  // Rotated strips must cover the area's corners, whose half-diagonal is less than w + h. The
  // band, 0.62 of a cell, leaves gaps between the strips where the ground shows.
  const double reach = w + h, band = cell * 0.62;
  // Strips run from -n to n, which is two beyond the reach on each side. For example, w = 60, h =
  // 80 and cell 8 give reach 140 and n = 19, so the outermost strips sit at ±152.
  const int n = static_cast<int>(reach / cell) + 2;
  const QColor stripB = shade(strip, 0.82);
  // For example, cell 8 gives an edge 0.73 wide, while cell 5 gives the 0.6 floor, since 5/11 is
  // below it.
  p.setPen(QPen(edge, std::max(0.6, cell / 11)));
  p.setBrush(strip);
  // Every strip of the first family is drawn in full first. The darker second family drawn next
  // then lies over them at every crossing.
  for (int j = -n; j <= n; ++j) p.drawRect(QRectF(-reach, j * cell - band / 2, 2 * reach, band));
  p.setBrush(stripB);
  for (int i = -n; i <= n; ++i) p.drawRect(QRectF(i * cell - band / 2, -reach, band, 2 * reach));
  p.setBrush(strip);
  // The first family is then redrawn at crossings where i + j is even. This puts it on top at
  // every other crossing, which makes the over-and-under weave.
  for (int i = -n; i <= n; ++i)
    for (int j = -n; j <= n; ++j)
      if (((i + j) & 1) == 0) p.drawRect(QRectF(i * cell - band / 2, j * cell - band / 2, band, band));
  p.restore();
}

void sceneSunMoon(QPainter& p) {
  fillArea(p, vgrad(0, 90, QColor(255, 215, 90), QColor(250, 160, 40)));
  // The lower-right triangle below the diagonal from the top-right corner to the bottom-left
  // corner.
  QPainterPath night;
  night.moveTo(64, 0);
  night.lineTo(64, 90);
  night.lineTo(0, 90);
  night.closeSubpath();
  p.fillPath(night, QColor(20, 30, 80));
  // The clip keeps the stars inside the night triangle. restore removes the clip before the sun is
  // drawn.
  p.save();
  p.setClipPath(night);
  stars(p, 30, 88, 9, QColor(255, 255, 220));
  p.restore();
  // Sun with rays.
  p.setPen(QPen(QColor(230, 110, 20), 1.5, Qt::SolidLine, Qt::RoundCap));
  // Twelve rays at 30 degree steps, each running from radius 12 to 17. The disk drawn after them
  // has radius 10, so a 2-unit gap separates the rays from the sun.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    p.drawLine(QPointF(20 + 12 * std::cos(a), 26 + 12 * std::sin(a)),
               QPointF(20 + 17 * std::cos(a), 26 + 17 * std::sin(a)));
  }
  p.setPen(QPen(QColor(220, 110, 20), 0.8));
  p.setBrush(QColor(255, 200, 40));
  p.drawEllipse(QPointF(20, 26), 10, 10);
  // Crescent moon.
  QPainterPath moon, cut;
  // Removing a slightly smaller disk set up and to the right leaves a crescent that opens toward
  // the upper right.
  moon.addEllipse(QPointF(44, 64), 11, 11);
  cut.addEllipse(QPointF(49, 60), 10, 10);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 240, 210));
  p.drawPath(moon.subtracted(cut));
}

void sceneTeddy(QPainter& p) {
  fillArea(p, QColor(250, 225, 230));
  Rng rng(13);
  // Fourteen hearts in 6 x 6 boxes. With x at most 58 and y at most 84, each box stays inside the
  // 64 x 90 area.
  for (int i = 0; i < 14; ++i)
    drawSuit(p, Suit::Hearts, QRectF(rng.range(0, 58), rng.range(0, 84), 6, 6), QColor(240, 150, 170));
  const QColor fur(160, 105, 55), light(225, 190, 140), dark(60, 35, 20);
  p.setPen(QPen(dark, 0.6));
  p.setBrush(fur);
  // The fur shapes are drawn ears first and head last, so the head overlaps the ears and the body.
  // Then the lighter inner parts are drawn on top.
  p.drawEllipse(QPointF(20, 24), 5.5, 5.5);
  p.drawEllipse(QPointF(44, 24), 5.5, 5.5);
  p.drawEllipse(QPointF(32, 62), 15, 17);  // body
  p.drawEllipse(QPointF(16, 56), 5, 9);    // arms
  p.drawEllipse(QPointF(48, 56), 5, 9);
  p.drawEllipse(QPointF(22, 79), 7, 5.5);  // feet
  p.drawEllipse(QPointF(42, 79), 7, 5.5);
  p.drawEllipse(QPointF(32, 34), 13, 12);  // head
  p.setPen(Qt::NoPen);
  p.setBrush(light);
  p.drawEllipse(QPointF(20, 24), 2.8, 2.8);
  p.drawEllipse(QPointF(44, 24), 2.8, 2.8);
  p.drawEllipse(QPointF(32, 38.5), 5.5, 4.5);
  p.drawEllipse(QPointF(32, 64), 9, 10);
  p.setBrush(dark);
  p.drawEllipse(QPointF(27, 31), 1.4, 1.6);
  p.drawEllipse(QPointF(37, 31), 1.4, 1.6);
  p.drawEllipse(QPointF(32, 36.5), 2, 1.4);
  p.setPen(QPen(dark, 0.7));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(29.5, 36.5, 5, 4), 200 * 16, 140 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 30, 60));
  QPainterPath bow;
  bow.moveTo(32, 47);
  bow.lineTo(25, 43.5);
  bow.lineTo(25, 50.5);
  bow.closeSubpath();
  bow.moveTo(32, 47);
  bow.lineTo(39, 43.5);
  bow.lineTo(39, 50.5);
  bow.closeSubpath();
  p.drawPath(bow);
}

void rose(QPainter& p, double x, double y, double r) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 10, 30));
  p.drawEllipse(QPointF(x, y), r, r * 0.9);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 4; ++i) {
    // The inner arcs have radius 0.9, 0.7, 0.5 and 0.3 of r, each one lighter and starting 70
    // degrees further round. For r = 11 the radii are 9.9, 7.7, 5.5 and 3.3, and the pen is 1.32
    // wide.
    const double rr = r * (0.9 - i * 0.2);
    p.setPen(QPen(QColor(225, 60 + i * 15, 80 + i * 10), r * 0.12));
    // Each arc covers 250 degrees, leaving a gap that moves round from one ring to the next. The
    // ellipse is squeezed to 0.85 of its height to match the flattened base disk.
    p.drawArc(QRectF(x - rr, y - rr * 0.85, 2 * rr, 1.7 * rr), (30 + i * 70) * 16, 250 * 16);
  }
}

void leaf(QPainter& p, double x, double y, double len, double angle) {
  p.save();
  p.translate(x, y);
  p.rotate(angle);
  QPainterPath l;
  l.moveTo(0, 0);
  // Two curves meet at (0, 0) and (len, 0), with control points len/3 to either side. That makes a
  // lens at most len/6 thick on each side of the vein: 2 units for len 12. The angle turns the
  // whole leaf about (x, y) in degrees.
  l.quadTo(len / 2, -len / 3, len, 0);
  l.quadTo(len / 2, len / 3, 0, 0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 120, 50));
  p.drawPath(l);
  p.setPen(QPen(QColor(20, 80, 30), 0.4));
  p.drawLine(QPointF(0, 0), QPointF(len, 0));
  p.restore();
}

void sceneRoses(QPainter& p) {
  fillArea(p, vgrad(0, 90, QColor(20, 60, 35), QColor(10, 35, 20)));
  p.setPen(QPen(QColor(40, 100, 40), 1.2));
  p.drawLine(QPointF(22, 30), QPointF(30, 88));
  p.drawLine(QPointF(44, 50), QPointF(32, 88));
  leaf(p, 26, 55, 12, 200);
  leaf(p, 38, 68, 11, -20);
  leaf(p, 28, 74, 10, 160);
  // The roses are drawn last, over the upper ends of the stems, which start at the rose centres.
  rose(p, 22, 28, 11);
  rose(p, 44, 50, 9);
}

void sceneJapanese(QPainter& p) {
  fillArea(p, QColor(245, 235, 215));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 40, 40));
  p.drawEllipse(QPointF(38, 30), 19, 19);
  // Cherry branch.
  p.setPen(QPen(QColor(70, 40, 30), 1.2));
  p.drawLine(QPointF(0, 10), QPointF(20, 18));
  p.drawLine(QPointF(12, 14), QPointF(18, 6));
  // Five-petal blossoms of radius 3 placed along the branch.
  for (const QPointF& b : {QPointF(6, 11), QPointF(15, 8), QPointF(20, 17), QPointF(10, 15)})
    flower(p, b.x(), b.y(), 3, QColor(250, 190, 200), QColor(220, 90, 120), 5);
  // Kimono.
  QPainterPath kimono;
  kimono.moveTo(30, 46);
  kimono.cubicTo(18, 52, 16, 75, 14, 90);
  kimono.lineTo(50, 90);
  kimono.cubicTo(48, 75, 46, 52, 34, 46);
  kimono.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 50, 110));
  p.drawPath(kimono);
  p.setBrush(QColor(230, 180, 60));
  p.drawRect(QRectF(19, 62, 26, 6));  // obi
  p.setPen(QPen(QColor(250, 250, 250), 1));
  p.drawLine(QPointF(32, 47), QPointF(27, 58));
  p.drawLine(QPointF(32, 47), QPointF(37, 58));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 240, 230));
  p.drawEllipse(QPointF(32, 38), 5, 6.5);  // face
  p.drawRect(QRectF(30.5, 43, 3, 4));
  p.setBrush(QColor(15, 15, 20));
  QPainterPath hair;
  hair.addEllipse(QPointF(32, 34), 6, 5);
  hair.addEllipse(QPointF(32, 26), 5.5, 4);
  hair.addEllipse(QPointF(25.5, 31), 3, 2.5);
  hair.addEllipse(QPointF(38.5, 31), 3, 2.5);
  // With winding fill the overlapping ellipses merge into one solid shape. Under Qt's default
  // odd-even fill their overlaps would come out as holes.
  hair.setFillRule(Qt::WindingFill);
  p.drawPath(hair);
  p.setBrush(QColor(250, 240, 230));
  // The face is redrawn after the hair so it sits in front of the hair's lower bun, leaving the
  // hair as a frame around it.
  p.drawEllipse(QPointF(32, 39.5), 4.3, 5);
  p.setPen(QPen(QColor(200, 160, 60), 0.7));
  p.drawLine(QPointF(36, 24), QPointF(42, 20));
  p.drawLine(QPointF(28, 24), QPointF(23, 19));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 30, 40));
  p.drawEllipse(QPointF(32, 42.5), 0.9, 0.5);
  // Fan.
  p.setBrush(QColor(230, 90, 90));
  // A pie from 30 to 150 degrees, which is an open fan pointing upward from the centre of its 16 x
  // 16 box.
  p.drawPie(QRectF(38, 52, 16, 16), 30 * 16, 120 * 16);
}

void sceneEagle(QPainter& p) {
  fillArea(p, vgrad(0, 90, QColor(60, 120, 200), QColor(200, 225, 245)));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 130, 150));
  p.drawPath(ridge(80, 10, 0.15, 2, 18));
  // One wing, mirrored.
  auto wing = [&](double sx) {
    QPainterPath w;
    w.moveTo(32, 40);
    w.cubicTo(32 + sx * 10, 28, 32 + sx * 20, 24, 32 + sx * 30, 22);
    // Five teeth, each stepping 3.5 inward and 3 down. For sx = 1 and i = 0 the base point is (62,
    // 22), and the path goes to (63.5, 27) and then to (60, 25).
    for (int i = 0; i < 5; ++i) {  // feathers at the tip
      const double x = 32 + sx * (30 - i * 3.5), y = 22 + i * 3;
      w.lineTo(x + sx * 1.5, y + 5);
      w.lineTo(x - sx * 2, y + 3);
    }
    w.cubicTo(32 + sx * 12, 42, 32 + sx * 6, 46, 32, 48);
    w.closeSubpath();
    return w;
  };
  p.setBrush(QColor(80, 50, 25));
  p.drawPath(wing(1));
  p.drawPath(wing(-1));
  QPainterPath body;
  body.addEllipse(QPointF(32, 48), 5, 11);
  p.drawPath(body);
  QPainterPath tail;
  tail.moveTo(28, 56);
  tail.lineTo(36, 56);
  tail.lineTo(38, 66);
  tail.lineTo(26, 66);
  tail.closeSubpath();
  // The same white brush serves the tail and then the head drawn just after it.
  p.setBrush(QColor(245, 245, 240));
  p.drawPath(tail);
  p.drawEllipse(QPointF(32, 35), 4, 4.5);
  p.setBrush(QColor(250, 190, 30));
  QPainterPath beak;
  beak.moveTo(33, 35);
  beak.lineTo(38, 36.5);
  beak.lineTo(33.5, 38);
  p.drawPath(beak);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(33.5, 34), 0.7, 0.7);
}

// The fish is drawn in its own frame, centred at (x, y) and scaled by s. The body is 18 x 11
// before scaling, with the tail to the left and the eye to the right.
void fish(QPainter& p, double x, double y, double s, const QColor& a, const QColor& b) {
  p.save();
  p.translate(x, y);
  p.scale(s, s);
  QPainterPath tail;
  tail.moveTo(-8, 0);
  tail.lineTo(-14, -5);
  tail.lineTo(-13, 0);
  tail.lineTo(-14, 5);
  tail.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(b);
  p.drawPath(tail);
  QPainterPath body;
  body.addEllipse(QPointF(0, 0), 9, 5.5);
  p.setBrush(a);
  p.drawPath(body);
  // A nested save lets the clip to the body be dropped again before the eye is drawn, while the
  // outer translate and scale stay in force.
  p.save();
  p.setClipPath(body);
  p.setBrush(b);
  // Three bands 2 wide at x = -5, 0 and 5, cut to the body's outline by the clip.
  for (int i = -1; i <= 1; ++i) p.drawRect(QRectF(i * 5 - 1, -6, 2, 12));
  p.restore();
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(5.5, -1.2), 1.5, 1.5);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(6, -1.2), 0.8, 0.8);
  p.restore();
}

void bubbles(QPainter& p, int n, uint64_t seed) {
  Rng rng(seed);
  p.setPen(QPen(QColor(230, 245, 255, 200), 0.5));
  // A faint, almost clear fill under a light outline, so what lies behind the bubbles still shows
  // through.
  p.setBrush(QColor(255, 255, 255, 40));
  for (int i = 0; i < n; ++i) {
    const double r = rng.range(0.6, 1.8);
    p.drawEllipse(QPointF(rng.range(3, 61), rng.range(3, 87)), r, r);
  }
}

void sceneFish(QPainter& p) {
  fillArea(p, vgrad(0, 90, QColor(30, 160, 200), QColor(10, 50, 110)));
  p.setPen(QPen(QColor(40, 140, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
  // Four weeds 17 apart, at x 6, 23, 40 and 57. The odd ones reach 8 units higher, to y 54.
  for (int i = 0; i < 4; ++i) {
    QPainterPath weed;
    const double x = 6 + i * 17;
    weed.moveTo(x, 90);
    weed.cubicTo(x - 5, 80, x + 5, 72, x, 62 - (i % 2) * 8);
    p.drawPath(weed);
  }
  // Bubbles are drawn before the fish so that the fish pass in front of them.
  bubbles(p, 12, 19);
  fish(p, 22, 22, 1.1, QColor(255, 210, 30), QColor(30, 30, 40));
  fish(p, 42, 44, 1.0, QColor(255, 120, 30), QColor(250, 250, 250));
  fish(p, 24, 66, 0.9, QColor(80, 120, 255), QColor(250, 230, 40));
}

// A triangle with its apex h above the base, and a base 0.6 h wide.
void pine(QPainter& p, double x, double base, double h, const QColor& c) {
  QPainterPath t;
  t.moveTo(x, base - h);
  t.lineTo(x + h * 0.3, base);
  t.lineTo(x - h * 0.3, base);
  t.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(t);
}

void sceneLake(QPainter& p) {
  fillArea(p, vgrad(0, 50, QColor(120, 170, 230), QColor(220, 235, 245)));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(110, 120, 150));
  p.drawPath(ridge(38, 14, 0.12, 0.5, 20));
  // Water: the mirrored scene, darker.
  p.fillRect(QRectF(0, 50, 64, 40), vgrad(50, 90, QColor(90, 130, 180), QColor(40, 70, 120)));
  p.save();
  p.setClipRect(QRectF(0, 50, 64, 40));
  // This maps y to 100 - y, a mirror about the horizon at y 50. The ridge near y 38 therefore
  // shows at about 62 in the water.
  p.translate(0, 100);
  p.scale(1, -1);
  // The reflection is drawn faint and in a darker colour than the ridge. The pen is still off from
  // earlier.
  p.setOpacity(0.35);
  p.setBrush(QColor(60, 70, 100));
  p.drawPath(ridge(38, 14, 0.12, 0.5, 20));
  p.restore();
  // Nine pines 7.5 apart with their bases at y 51, just below the horizon. Heights run 8 + (37 i
  // mod 5): 8, 10, 12, 9, 11, 8, 10, 12, 9.
  for (int i = 0; i < 9; ++i) pine(p, 3 + i * 7.5, 51, 8 + (i * 37 % 5), QColor(20, 70, 40));
  p.setPen(QPen(QColor(230, 240, 255, 120), 0.5));
  for (int i = 0; i < 6; ++i) p.drawLine(QPointF(8 + i * 9, 60 + i * 4), QPointF(16 + i * 9, 60 + i * 4));
}

void cloud(QPainter& p, double x, double y, double s) {
  QPainterPath c;
  c.addEllipse(QPointF(x, y), 8 * s, 5 * s);
  c.addEllipse(QPointF(x - 7 * s, y + 2 * s), 6 * s, 4 * s);
  c.addEllipse(QPointF(x + 7 * s, y + 2 * s), 6 * s, 4 * s);
  c.addEllipse(QPointF(x + 2 * s, y - 3 * s), 6 * s, 5 * s);
  // Four overlapping ellipses filled as one shape, with no holes where they overlap.
  c.setFillRule(Qt::WindingFill);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 210, 225));
  // A grey copy shifted down and to the right is drawn first as a shadow under the white cloud.
  p.drawPath(c.translated(0.8, 1.2));
  p.setBrush(QColor(255, 255, 255));
  p.drawPath(c);
}

void sceneClouds(QPainter& p) {
  fillArea(p, vgrad(0, 90, QColor(40, 110, 210), QColor(150, 200, 245)));
  cloud(p, 20, 16, 1.1);
  cloud(p, 46, 36, 1.3);
  cloud(p, 18, 58, 1.0);
  cloud(p, 44, 78, 0.9);
}

void sceneSea(QPainter& p) {
  fillArea(p, vgrad(0, 90, QColor(200, 225, 240), QColor(20, 60, 120)));
  // Nine bands with tops from y 14 to 86, 9 apart. Each one is filled down to the bottom edge, so
  // later and lower bands cover the earlier ones.
  for (int row = 0; row < 9; ++row) {
    const double y = 14 + row * 9;
    QPainterPath wave;
    wave.moveTo(0, 90);
    wave.lineTo(0, y);
    for (double x = 0; x <= 64; x += 1)
      wave.lineTo(x, y - 2.5 * std::sin(x * 0.35 + row * 1.3) - 1.2 * std::sin(x * 0.9 + row));
    wave.lineTo(64, 90);
    wave.closeSubpath();
    p.setPen(QPen(QColor(240, 250, 255), 0.8));
    // row / 8 runs from 0 to 1 across the rows, blending the lighter blue into the darker one.
    p.setBrush(mixColor(QColor(60, 130, 190), QColor(15, 45, 100), row / 8.0));
    p.drawPath(wave);
  }
}

void mountains(QPainter& p, double snowLine, uint32_t seed) {
  const struct { double x, top, half; } peaks[] = {{14, 24, 20}, {40, 14, 24}, {60, 30, 16}};
  for (const auto& pk : peaks) {
    QPainterPath m;
    m.moveTo(pk.x - pk.half, 70);
    m.lineTo(pk.x - 3, pk.top + 2);
    m.lineTo(pk.x, pk.top);
    m.lineTo(pk.x + 2, pk.top + 1.5);
    m.lineTo(pk.x + pk.half, 70);
    m.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(100, 95, 110));
    p.drawPath(m);
    QPainterPath shadowSide;
    shadowSide.moveTo(pk.x, pk.top);
    shadowSide.lineTo(pk.x + pk.half, 70);
    shadowSide.lineTo(pk.x + 2, 70);
    shadowSide.closeSubpath();
    p.setBrush(QColor(70, 65, 85));
    // The shadow triangle runs from the summit down to the right-hand foot. Intersecting it with
    // the peak keeps it inside the outline.
    p.drawPath(shadowSide.intersected(m));
    QPainterPath snow;
    // By similar triangles, d is the half-width of the peak at snowLine below its summit. For the
    // peak at x 40, top 14 and half-width 24, with snowLine 12: d = 12 * 24 / 56 ≈ 5.1.
    const double d = snowLine * pk.half / (70 - pk.top);
    snow.moveTo(pk.x, pk.top);
    snow.lineTo(pk.x + d, pk.top + snowLine);
    snow.lineTo(pk.x + d * 0.3, pk.top + snowLine - 2);
    snow.lineTo(pk.x - d * 0.2, pk.top + snowLine + 1);
    snow.lineTo(pk.x - d, pk.top + snowLine - 1);
    snow.closeSubpath();
    p.setBrush(QColor(250, 250, 255));
    // The jagged snow cap is cut to the peak, so its corners never stick out past the slopes.
    p.drawPath(snow.intersected(m));
  }
  (void)seed;
}

void sceneMountains1(QPainter& p) {
  fillArea(p, vgrad(0, 70, QColor(40, 100, 200), QColor(190, 220, 245)));
  mountains(p, 12, 23);
  // The meadow starts at y 68, two units above the peaks' feet at 70, and hides their bases.
  p.fillRect(QRectF(0, 68, 64, 22), vgrad(68, 90, QColor(70, 130, 60), QColor(40, 90, 40)));
  // Six pines 11 apart, with bases alternating between y 80 and 85.
  for (int i = 0; i < 6; ++i) pine(p, 5 + i * 11, 80 + (i % 2) * 5, 12, QColor(20, 60, 30));
}

void sceneMountains2(QPainter& p) {
  fillArea(p, vgrad(0, 90, QColor(250, 170, 90), QColor(120, 60, 120)));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 230, 170));
  p.drawEllipse(QPointF(44, 26), 7, 7);
  // Five ridges from the back to the front. Each one sits 11 lower and is darker than the last,
  // with amplitude falling from 9 to 5 and a faster wave.
  for (int i = 0; i < 5; ++i) {
    p.setBrush(mixColor(QColor(170, 100, 140), QColor(40, 20, 50), i / 4.0));
    p.drawPath(ridge(40 + i * 11, 9 - i, 0.1 + i * 0.05, i * 1.7, 25 + i));
  }
}

void sceneHills(QPainter& p) {
  fillArea(p, vgrad(0, 60, QColor(90, 160, 230), QColor(210, 235, 250)));
  cloud(p, 18, 14, 0.7);
  const QColor greens[] = {QColor(140, 190, 90), QColor(100, 170, 70), QColor(70, 140, 55),
                           QColor(45, 110, 40)};
  // Four hill bands with bases at 46, 57, 68 and 79. Each one is drawn over the last and in a
  // darker green.
  for (int i = 0; i < 4; ++i) {
    QPainterPath h;
    h.moveTo(0, 90);
    const double base = 46 + i * 11;
    for (int x = 0; x <= 64; ++x)
      h.lineTo(x, base - 6 * std::sin(x * (0.06 + 0.02 * i) + i * 2.1));
    h.lineTo(64, 90);
    h.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(greens[i]);
    p.drawPath(h);
  }
  p.setBrush(QColor(90, 60, 30));
  p.drawRect(QRectF(45, 50, 1.6, 7));
  p.setBrush(QColor(40, 100, 40));
  p.drawEllipse(QPointF(45.8, 48), 4.5, 4.5);
}

void scenePenguin(QPainter& p) {
  fillArea(p, vgrad(0, 90, QColor(150, 200, 240), QColor(230, 245, 255)));
  stars(p, 35, 88, 24, QColor(255, 255, 255));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(245, 250, 255));
  QPainterPath ice;
  ice.moveTo(0, 90);
  ice.lineTo(0, 74);
  ice.lineTo(20, 70);
  ice.lineTo(40, 73);
  ice.lineTo(64, 69);
  ice.lineTo(64, 90);
  p.drawPath(ice);
  p.setBrush(QColor(25, 30, 40));
  p.drawEllipse(QPointF(32, 48), 15, 24);  // body
  p.drawEllipse(QPointF(32, 24), 9, 9);    // head
  // Each flipper is turned about its own centre, by 20 degrees on the left and -20 on the right.
  // save and restore keep the rotation from leaking into the next shape.
  p.save();
  p.translate(18, 48);
  p.rotate(20);
  p.drawEllipse(QPointF(0, 0), 3.5, 12);
  p.restore();
  p.save();
  p.translate(46, 48);
  p.rotate(-20);
  p.drawEllipse(QPointF(0, 0), 3.5, 12);
  p.restore();
  p.setBrush(QColor(250, 250, 250));
  p.drawEllipse(QPointF(32, 52), 10, 18);
  p.drawEllipse(QPointF(28.5, 23), 3.2, 3.6);
  p.drawEllipse(QPointF(35.5, 23), 3.2, 3.6);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(29, 23.5), 1.3, 1.5);
  p.drawEllipse(QPointF(35, 23.5), 1.3, 1.5);
  p.setBrush(QColor(250, 150, 20));
  QPainterPath beak;
  beak.moveTo(29, 28);
  beak.lineTo(35, 28);
  beak.lineTo(32, 32);
  beak.closeSubpath();
  p.drawPath(beak);
  p.drawEllipse(QPointF(26, 72), 5, 2);
  p.drawEllipse(QPointF(38, 72), 5, 2);
}

void sceneHorse(QPainter& p) {
  QRadialGradient g(QPointF(32, 40), 50);
  g.setColorAt(0, QColor(40, 110, 70));
  g.setColorAt(1, QColor(10, 45, 25));
  fillArea(p, g);
  p.setPen(QPen(QColor(210, 180, 90), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(4, 4, 56, 82), 4, 4);
  // The knight of the chessboard, drawn from the font's glyph.
  QPainterPath knight;
  // addText puts the glyph's baseline at y 0, so its position is only known from the bounding box
  // taken next.
  knight.addText(0, 0, serifFont(60), QString(QChar(0x265E)));
  const QRectF b = knight.boundingRect();
  QTransform t;
  // Moves the centre of the glyph's bounding box to (32, 45), the middle of the 64 x 90 area.
  t.translate(32 - b.center().x(), 45 - b.center().y());
  knight = t.map(knight);
  p.setPen(QPen(QColor(120, 90, 30), 1.2));
  p.setBrush(QColor(245, 225, 160));
  p.drawPath(knight);
}

// Back number to scene. Back 6 is handled by drawnBack itself. For any other number missing here,
// Scenes.at throws std::out_of_range.
const std::map<int, Scene> Scenes = {
    {1, sceneBoat},      {2, sceneMagi},        {3, sceneSnowman},   {4, sceneDragon},
    {5, sceneFlowers},   {9, sceneSunMoon},     {13, sceneTeddy},    {14, sceneRoses},
    {16, sceneJapanese}, {18, sceneEagle},      {19, sceneFish},     {20, sceneLake},
    {21, sceneClouds},   {22, sceneSea},        {23, sceneMountains1}, {24, scenePenguin},
    {25, sceneMountains2}, {26, sceneHills},    {27, sceneHorse},
};

}  // namespace

// A drawn back: white margin, the picture inside a thin frame, the outline.
QImage drawnBack(int back, const CardSize& size) {
  // The painter below is scoped so that it ends before cardOutline works on img and before img is
  // returned.
  QImage img(size.w, size.h, QImage::Format_RGB32);
  img.fill(Qt::white);
  // The margin is 3.5 pixels on cards at least 50 wide and 2 on narrower ones. The picture area is
  // the card less this margin on each side.
  const double m = size.w >= 50 ? 3.5 : 2;  // white margin
  const QRectF area(m, m, size.w - 2 * m, size.h - 2 * m);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(area);
    p.translate(area.topLeft());
    if (back == 6) {
      // The plaited lattice is laid out in pixels, so it stays crisp at
      // every size (it is the back of the two small sizes).
      const double cell = size.w >= 50 ? 8 : 5;
      lattice(p, area.width(), area.height(), cell, QColor(20, 40, 110), QColor(90, 140, 220),
              QColor(10, 20, 70));
    } else {
      // Maps the 64 x 90 scene units onto the picture area. Width and height are scaled
      // separately, so a card with a different shape stretches the scene.
      p.scale(area.width() / 64.0, area.height() / 90.0);
      Scenes.at(back)(p);
    }
    // The frame is drawn in plain pixels, without the scene's transform and outside its clip, so
    // it can sit on the area's edge.
    p.resetTransform();
    p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(150, 150, 160));
    p.setBrush(Qt::NoBrush);
    // The half-pixel shift sets a 3.5 margin onto pixel 3 before toRect rounds, so the unsmoothed
    // line lies on the pixel that the clipped picture only half covers.
    p.drawRect(area.adjusted(-0.5, -0.5, -0.5, -0.5).toRect());
  }
  // The outline goes over the finished image, after the painter has ended.
  cardOutline(img, QColor(60, 60, 60), QColor(200, 200, 200));
  return img;
}

}  // namespace pzgen
