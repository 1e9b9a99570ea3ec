// Larger pictures: the won/lost pies, the effect previews and animated
// strips of the Preferences, the pause pictures, and the product pictures of
// the splash window, the about box, the chooser, the newsletter and the
// score and statistics dialogs.
#include <cmath>

#include "gen_parts.h"

namespace pzgen {

namespace {

const QColor Silver = bgr(0xC0C0C0);

// ---- Pies -------------------------------------------------------------
// Each pie shows the larger share (the name's number in tenths of a
// percent) in red with its side in maroon, the smaller share in lime, on
// silver (transparent). Drawn without smoothing: the statistics windows swap
// these exact colours to show a won majority.

QImage pie(int tenths) {
  const int w = 100, h = 70;
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Silver);
  QPainter p(&img);
  const QRectF top(6, 6, 88, 46);
  const double depth = 12;
  const bool none = tenths < 0;
  const QColor red = none ? QColor(150, 150, 150) : bgr(0x0000FF);
  const QColor lime = bgr(0x00FF00), maroon = none ? QColor(100, 100, 100) : bgr(0x000080);
  // Side: the front half of the disc, under the larger slice (which always
  // covers the front: it is centred at the bottom and spans half or more).
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(maroon);
  p.drawChord(top.translated(0, depth), 180 * 16, 180 * 16);
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(top.left(), top.center().y(), top.width() + 1, depth));
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(QPointF(top.left(), top.center().y()), QPointF(top.left(), top.center().y() + depth));
  p.drawLine(QPointF(top.right(), top.center().y()), QPointF(top.right(), top.center().y() + depth));
  if (none) {
    p.setBrush(red);
    p.drawEllipse(top);
    return img;
  }
  const double span = tenths * 0.36;  // degrees of the larger share
  const int start = static_cast<int>(std::lround((270 - span / 2) * 16));
  const int spanA = static_cast<int>(std::lround(span * 16));
  p.setBrush(lime);
  p.drawEllipse(top);
  p.setBrush(red);
  if (tenths >= 1000) p.drawEllipse(top);
  else p.drawPie(top, start, spanA);
  return img;
}

// ---- Cards for pictures -----------------------------------------------

QImage smallCard(int set, int card, double scale) {
  const QImage f = card > 0 ? cardFace(set, card, SizeB) : cardBack(-card, SizeB);
  return f.scaled(int(std::lround(71 * scale)), int(std::lround(96 * scale)), Qt::IgnoreAspectRatio,
                  Qt::SmoothTransformation);
}

QImage greenTable(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  QRadialGradient g(QPointF(w / 2.0, h / 2.0), std::max(w, h) * 0.7);
  g.setColorAt(0, QColor(20, 120, 50));
  g.setColorAt(1, QColor(5, 60, 25));
  p.fillRect(img.rect(), g);
  return img;
}

void dither(QPainter& p, const QRect& r) {
  p.setPen(Qt::black);
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (((x + y) & 1) == 0) p.drawPoint(x, y);
}

// Effect previews of the Preferences' animation page (160 x 80).
QImage effectPreview(int which) {
  QImage img = greenTable(160, 80);
  QPainter p(&img);
  const double k = 0.6;
  const int cw = int(std::lround(71 * k)), ch = int(std::lround(96 * k));
  switch (which) {
    case 0:    // with shadow: a card lifted off the pile, its shadow below
    case 1: {  // without shadow
      p.drawImage(30, 14, smallCard(1, 39, k));
      if (which == 0) {
        dither(p, QRect(96, 14, cw, ch));
        p.drawImage(90, 8, smallCard(1, 12, k));
      } else {
        p.drawImage(92, 12, smallCard(1, 12, k));
      }
      break;
    }
    case 2:    // irregular piles
    case 3: {  // regular piles
      const int cards[] = {45, 17, 3, 33, 24};
      for (int pile = 0; pile < 3; ++pile)
        for (int i = 0; i < 4; ++i) {
          int dx = 0;
          if (which == 2) dx = static_cast<int>(mix64(pile * 7 + i) % 5) - 2;
          p.drawImage(12 + pile * 50 + dx, 4 + i * 12, smallCard(1, cards[(pile + i) % 5] + pile, k));
        }
      break;
    }
  }
  return img;
}

// Animation strips: `frames` frames of 160 x 80 side by side; silver is
// the control's transparent colour. A card travels from the left pile to
// the right one, in one jump or flying along an arc.
QImage animationStrip(int frames) {
  const int fw = 160, fh = 80;
  QImage strip = newArgb(fw * frames, fh);
  const double k = 0.55;
  const QImage card = smallCard(2, 1, k), under = smallCard(2, 27, k);
  const int cw = card.width(), ch = card.height();
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  for (int f = 0; f < frames; ++f) {
    const int ox = f * fw;
    p.setClipRect(QRect(ox, 0, fw, fh));
    // The two piles.
    p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(ox + 10.5, 20.5, cw, ch), 3, 3);
    p.drawImage(ox + 110, 20, under);
    const double t = frames == 1 ? 0 : double(f) / (frames - 1);
    double x, y;
    if (frames == 2) {
      x = f == 0 ? 10 : 110;
      y = f == 0 ? 20 : 26;
    } else {
      x = 10 + (110 - 10) * t;
      y = 20 + 6 * t - 18 * std::sin(M_PI * t);
    }
    p.drawImage(QPointF(ox + x, y), card);
  }
  p.end();
  return flattenOnKey(strip, Silver);
}

// ---- Pause ------------------------------------------------------------

const QColor PauseKey = bgr(0x008000);

QImage pauseTitle() {
  QImage img(360, 96, QImage::Format_RGB32);
  img.fill(PauseKey);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath t;
  t.addText(0, 0, serifFont(78, true), "Pause");
  t.translate(QPointF(180, 48) - t.boundingRect().center());
  QLinearGradient g(0, 10, 0, 86);
  g.setColorAt(0, QColor(255, 240, 160));
  g.setColorAt(0.5, QColor(235, 180, 40));
  g.setColorAt(1, QColor(170, 100, 10));
  p.setPen(QPen(QColor(40, 25, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(g);
  p.drawPath(t);
  return img;
}

QImage pauseHint() {
  QImage img(420, 28, QImage::Format_RGB32);
  img.fill(PauseKey);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath t;
  t.addText(0, 0, uiFont(17), "Click or press a key to continue the game");
  t.translate(QPointF(210, 14) - t.boundingRect().center());
  p.setPen(QPen(QColor(0, 40, 0), 2.5));
  p.drawPath(t);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 245, 235));
  p.drawPath(t);
  return img;
}

// ---- Product pictures -------------------------------------------------

void title(QPainter& p, const QRectF& box, double px, const QString& text) {
  QPainterPath t;
  t.addText(0, 0, serifFont(px, true), text);
  const QRectF b = t.boundingRect();
  const double k = std::min(1.0, box.width() / b.width());
  t = QTransform().scale(k, k).map(t);
  t.translate(box.center() - t.boundingRect().center());
  p.setPen(QPen(QColor(30, 20, 0), px / 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QLinearGradient g(0, box.top(), 0, box.bottom());
  g.setColorAt(0, QColor(255, 245, 180));
  g.setColorAt(1, QColor(210, 150, 30));
  p.setBrush(g);
  p.drawPath(t);
}

void cardFan(QPainter& p, const QPointF& pivot, double scale, const std::vector<int>& cards, double spread) {
  const int n = static_cast<int>(cards.size());
  for (int i = 0; i < n; ++i) {
    const QImage c = smallCard(1, cards[i], scale);
    p.save();
    p.translate(pivot);
    p.rotate(-spread / 2 + spread * i / std::max(1, n - 1));
    p.drawImage(QPointF(-c.width() / 2.0, -c.height() * 1.05), c);
    p.restore();
  }
}

QImage productPicture(int w, int h, bool subtitle) {
  QImage img = greenTable(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const double s = h / 300.0;
  cardFan(p, QPointF(w / 2.0, h * 0.62), 1.1 * s, {-11, 40, 14, 27, 1}, 60);
  title(p, QRectF(w * 0.05, h * 0.62, w * 0.9, h * 0.24), 64 * s, "Parvenza 2000");
  if (subtitle) {
    p.setFont(uiFont(15 * s));
    p.setPen(QColor(220, 235, 220));
    p.drawText(QRectF(0, h * 0.86, w, h * 0.1), Qt::AlignCenter, "Solitaire card games");
  }
  return img;
}

QImage newsletter() {
  QImage img(140, 100, QImage::Format_RGB32);
  img.fill(QColor(240, 240, 235));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QImage card = smallCard(1, 14, 0.55);
  p.drawImage(70, 4, card);
  p.setPen(QPen(QColor(120, 100, 70), 1.2));
  p.setBrush(QColor(250, 235, 200));
  p.drawRect(QRectF(15, 35, 100, 58));
  QPainterPath flap;
  flap.moveTo(15, 35);
  flap.lineTo(65, 68);
  flap.lineTo(115, 35);
  p.setBrush(QColor(245, 225, 185));
  p.drawPath(flap);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 40, 40));
  p.drawEllipse(QPointF(65, 68), 6, 6);
  return img;
}

QImage trophy(bool isNew) {
  QImage img = newArgb(64, 64);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(14, 0, 50, 0);
    g.setColorAt(0, QColor(180, 120, 10));
    g.setColorAt(0.4, QColor(255, 230, 120));
    g.setColorAt(1, QColor(170, 110, 10));
    p.setPen(QPen(QColor(110, 70, 0), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(7, 12, 12, 16));
    p.drawEllipse(QRectF(45, 12, 12, 16));
    p.setBrush(g);
    QPainterPath cup;
    cup.moveTo(14, 8);
    cup.lineTo(50, 8);
    cup.cubicTo(50, 30, 42, 38, 35, 40);
    cup.lineTo(35, 48);
    cup.lineTo(29, 48);
    cup.lineTo(29, 40);
    cup.cubicTo(22, 38, 14, 30, 14, 8);
    p.drawPath(cup);
    p.drawRect(QRectF(20, 48, 24, 6));
    p.setBrush(QColor(90, 50, 20));
    p.drawRect(QRectF(16, 54, 32, 7));
    if (isNew) {
      QPainterPath star;
      for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8, r = i % 2 ? 8 : 14;
        const QPointF pt(48 + r * std::sin(a), 16 - r * std::cos(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
      }
      star.closeSubpath();
      p.setPen(QPen(QColor(150, 0, 0), 1));
      p.setBrush(QColor(230, 30, 30));
      p.drawPath(star);
      p.setPen(Qt::white);
      p.setFont(uiFont(7, true));
      p.drawText(QRectF(36, 10, 24, 12), Qt::AlignCenter, "NEW");
    }
  }
  return img;
}

QImage clearStatPicture(int which) {
  QImage img = newArgb(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  if (which == 1) {  // the statistics
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.drawLine(QPointF(3, 29), QPointF(29, 29));
    const QColor c[] = {QColor(200, 50, 50), QColor(50, 150, 60), QColor(50, 90, 190)};
    for (int i = 0; i < 3; ++i) {
      p.setBrush(c[i]);
      p.drawRect(QRectF(6 + i * 8, 28 - (8 + i * 6), 6, 8 + i * 6));
    }
  } else if (which == 2) {  // an eraser
    p.translate(16, 16);
    p.rotate(-35);
    p.setPen(QPen(QColor(80, 40, 40), 1.2));
    p.setBrush(QColor(240, 130, 150));
    p.drawRoundedRect(QRectF(-12, -6, 14, 12), 2, 2);
    p.setBrush(QColor(80, 120, 200));
    p.drawRoundedRect(QRectF(2, -6, 10, 12), 2, 2);
  } else {  // a warning
    QPainterPath t;
    t.moveTo(16, 3);
    t.lineTo(30, 28);
    t.lineTo(2, 28);
    t.closeSubpath();
    p.setPen(QPen(QColor(90, 60, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(250, 200, 30));
    p.drawPath(t);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(14.6, 10, 2.8, 10), 1.2, 1.2);
    p.drawEllipse(QPointF(16, 24), 1.7, 1.7);
  }
  return img;
}

QImage players() {
  QImage img = newArgb(48, 48);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const struct { double x, y, s; QColor c; } who[] = {
      {15, 20, 0.85, QColor(60, 110, 190)}, {33, 20, 0.85, QColor(190, 70, 60)}, {24, 25, 1.0, QColor(60, 150, 80)}};
  for (const auto& w : who) {
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(w.c);
    p.drawChord(QRectF(w.x - 11 * w.s, w.y + 6 * w.s, 22 * w.s, 30 * w.s), 0, 180 * 16);
    p.setBrush(QColor(245, 215, 180));
    p.drawEllipse(QPointF(w.x, w.y), 6.5 * w.s, 6.5 * w.s);
  }
  return img;
}

}  // namespace

void addPictureJobs(Jobs& jobs, Output& out) {
  jobs.push_back([&out] {
    for (int t = 500; t <= 1000; t += 25)
      out.resource(QString("imgGraph%1").arg(t, 4, 10, QChar('0')), pie(t));
    out.resource("imgGraphNoValues", pie(-1));
  });
  jobs.push_back([&out] {
    out.resource("CARD_WITH_SHADOW", effectPreview(0));
    out.resource("CARD_WITHOUT_SHADOW", effectPreview(1));
    out.resource("CARD_IRR_PILES_YES", effectPreview(2));
    out.resource("CARD_IRR_PILES_NO", effectPreview(3));
  });
  jobs.push_back([&out] { out.resource("Animated_No", animationStrip(2)); });
  jobs.push_back([&out] { out.resource("Animated_Yes", animationStrip(12)); });
  jobs.push_back([&out] {
    out.resource("BMP_PAUSE_1", pauseTitle());
    out.resource("BMP_PAUSE_2", pauseHint());
  });
  jobs.push_back([&out] {
    out.resource("PIC_SPLASH", productPicture(480, 300, true));
    out.resource("PIC_SPLASH2", productPicture(320, 200, true));
  });
  jobs.push_back([&out] {
    out.resource("PIC_ABOUT", productPicture(240, 150, false));
    out.resource("imgShareware", productPicture(180, 180, false));
    out.resource("PIC_NEWS", newsletter());
    out.resource("imgScore", trophy(false));
    out.resource("imgNewScore", trophy(true));
    for (int i = 1; i <= 3; ++i) out.resource(QString("PIC_CLEARSTAT_%1").arg(i), clearStatPicture(i));
    out.resource("PIC_PLAYERS", players());
  });
}

}  // namespace pzgen
