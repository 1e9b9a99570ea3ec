#include "gen_index.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "gen_common.h"

namespace pzgen {

namespace {

double distance(QRgb a, QRgb b) {
  const double r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
  return std::sqrt(r * r + g * g + bl * bl);
}

// A symbol's ink: far from the paper, and coloured or nearly black; the
// grey of frame lines and shading is not.
bool isInk(QRgb c, QRgb paper, double inkDistance) {
  const int hi = std::max({qRed(c), qGreen(c), qBlue(c)}), lo = std::min({qRed(c), qGreen(c), qBlue(c)});
  const bool grey = hi - lo < 48 && qGray(c) > 96;
  return !grey && distance(c, paper) > inkDistance;
}

// Paper that may fill a cleared place lies this close to the paper colour.
constexpr double PaperDistance = 24;

QRect pixelArea(const QRectF& fraction, const QImage& img) {
  const int w = img.width(), h = img.height();
  return QRect(QPoint(int(fraction.left() * w), int(fraction.top() * h)),
               QPoint(int(fraction.right() * w) - 1, int(fraction.bottom() * h) - 1))
      .intersected(img.rect());
}

// The commonest colour of an area: its paper.
QRgb paperOf(const QImage& img, const QRect& area) {
  std::map<int, std::pair<int, std::array<double, 3>>> bins;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = img.pixel(x, y);
      auto& bin = bins[(qRed(p) >> 3) << 10 | (qGreen(p) >> 3) << 5 | (qBlue(p) >> 3)];
      ++bin.first;
      bin.second[0] += qRed(p);
      bin.second[1] += qGreen(p);
      bin.second[2] += qBlue(p);
    }
  const auto best = std::max_element(bins.begin(), bins.end(), [](const auto& a, const auto& b) {
    return a.second.first < b.second.first;
  });
  if (best == bins.end()) return qRgb(255, 255, 255);
  const double n = best->second.first;
  return qRgb(int(best->second.second[0] / n + 0.5), int(best->second.second[1] / n + 0.5),
              int(best->second.second[2] / n + 0.5));
}

// One connected patch of ink.
struct Blob {
  QRect box;
  std::vector<QPoint> points;
  bool crossesEdge = false;  // reaches the edge of the area searched
};

// The patches of ink wholly inside the area, without specks of `speck`
// pixels or fewer.
std::vector<Blob> symbolsIn(const QImage& img, const QRect& area, QRgb paper, double inkDistance,
                            int speck) {
  const int w = area.width();
  std::vector<char> seen(static_cast<size_t>(w) * area.height(), 0);
  auto mark = [&](QPoint p) -> char& {
    return seen[static_cast<size_t>(p.y() - area.top()) * w + (p.x() - area.left())];
  };
  auto ink = [&](QPoint p) { return isInk(img.pixel(p), paper, inkDistance); };
  std::vector<Blob> symbols;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if (mark({x, y}) || !ink({x, y})) continue;
      Blob b;
      std::vector<QPoint> todo{{x, y}};
      mark({x, y}) = 1;
      while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        b.points.push_back(p);
        b.box |= QRect(p, QSize(1, 1));
        if (p.x() == area.left() || p.x() == area.right() || p.y() == area.top() ||
            p.y() == area.bottom())
          b.crossesEdge = true;
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint n = p + d;
          if (!area.contains(n) || mark(n) || !ink(n)) continue;
          mark(n) = 1;
          todo.push_back(n);
        }
      }
      if (!b.crossesEdge && static_cast<int>(b.points.size()) > speck) symbols.push_back(std::move(b));
    }
  return symbols;
}

// Sets the blobs' pixels and those within `grow` pixels of them.
void addToMask(std::vector<char>& mask, const QImage& img, const Blob& b, int grow) {
  for (const QPoint& p : b.points)
    for (int dy = -grow; dy <= grow; ++dy)
      for (int dx = -grow; dx <= grow; ++dx) {
        const int x = p.x() + dx, y = p.y() + dy;
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && dx * dx + dy * dy <= grow * grow)
          mask[static_cast<size_t>(y) * img.width() + x] = 1;
      }
}

// The ink's own colour: the average of its pixels farthest from the paper.
QRgb inkColour(const QImage& img, const std::vector<Blob>& parts, QRgb paper) {
  double far = 0;
  for (const Blob& b : parts)
    for (const QPoint& p : b.points) far = std::max(far, distance(img.pixel(p), paper));
  double r = 0, g = 0, bl = 0, n = 0;
  for (const Blob& b : parts)
    for (const QPoint& p : b.points) {
      const QRgb c = img.pixel(p);
      if (distance(c, paper) < 0.85 * far) continue;
      r += qRed(c), g += qGreen(c), bl += qBlue(c), ++n;
    }
  return n > 0 ? qRgb(int(r / n + 0.5), int(g / n + 0.5), int(bl / n + 0.5)) : qRgb(0, 0, 0);
}

// Fills the masked pixels with the paper round them: each takes the
// nearest paper pixel (neither masked nor ink) in the four directions,
// weighted by nearness, so shaded paper stays shaded and lines stop at the
// cleared place.
void fillWithPaper(QImage& img, const std::vector<char>& mask, QRgb paper) {
  const QImage src = img.copy();
  const int w = img.width(), h = img.height();
  auto usable = [&](int x, int y) {
    return !mask[static_cast<size_t>(y) * w + x] && distance(src.pixel(x, y), paper) <= PaperDistance;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!mask[static_cast<size_t>(y) * w + x]) continue;
      double r = 0, g = 0, b = 0, sum = 0;
      for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
        for (int k = 1;; ++k) {
          const int nx = x + d.x() * k, ny = y + d.y() * k;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) break;
          if (!usable(nx, ny)) continue;
          const QRgb c = src.pixel(nx, ny);
          r += qRed(c) / double(k), g += qGreen(c) / double(k), b += qBlue(c) / double(k);
          sum += 1.0 / k;
          break;
        }
      img.setPixel(x, y, sum > 0 ? qRgb(int(r / sum + 0.5), int(g / sum + 0.5), int(b / sum + 0.5))
                                 : paper);
    }
}

// An index column (rank above suit): every symbol in it is masked; false
// unless a suit stands below the rank.
bool maskColumn(const QImage& face, const IndexSource& src, int speck, int grow,
                std::vector<char>& mask, QRgb& paper, QRgb& rankColour) {
  const QRect area = pixelArea(src.column, face);
  paper = paperOf(face, area);
  std::vector<Blob> symbols = symbolsIn(face, area, paper, src.ink, speck);
  if (symbols.empty()) return false;
  // The rank: the topmost symbol and those beside it ("10").
  std::sort(symbols.begin(), symbols.end(),
            [](const Blob& a, const Blob& b) { return a.box.top() < b.box.top(); });
  QRect rankBox = symbols.front().box;
  std::vector<Blob> rank;
  bool suitFound = false;
  for (const Blob& b : symbols) {
    if (b.box.top() <= rankBox.bottom() && b.box.bottom() >= rankBox.top()) {
      rankBox |= b.box;
      rank.push_back(b);
    } else {
      suitFound = suitFound || b.box.top() > rankBox.bottom();
    }
    addToMask(mask, face, b, grow);
  }
  rankColour = inkColour(face, rank, paper);
  return suitFound;
}

// Ink running on from inside `corner` (a symbol that shading joins to other
// art), up to `margin` pixels right of it and below it.
Blob inkRunningOn(const QImage& face, const QRect& corner, int margin, QRgb paper, double inkDistance) {
  const QRect reach = corner.adjusted(0, 0, margin, margin).intersected(face.rect());
  Blob run;
  std::vector<char> seen(static_cast<size_t>(face.width()) * face.height(), 0);
  std::vector<QPoint> todo;
  for (int y = corner.top(); y <= corner.bottom(); ++y)
    for (int x = corner.left(); x <= corner.right(); ++x)
      if (isInk(face.pixel(x, y), paper, inkDistance)) todo.push_back({x, y});
  while (!todo.empty()) {
    const QPoint p = todo.back();
    todo.pop_back();
    char& s = seen[static_cast<size_t>(p.y()) * face.width() + p.x()];
    if (s) continue;
    s = 1;
    run.points.push_back(p);
    for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
      const QPoint n = p + d;
      if (reach.contains(n) && isInk(face.pixel(n), paper, inkDistance)) todo.push_back(n);
    }
  }
  return run;
}

// A deck without an index column: its rank gives the colour; the corner
// is masked whole, with the symbols reaching into it (and the parts of
// them that shading splits off). Lines and art crossing a wider area round
// the corner are cut at its edge.
bool maskCorner(const QImage& face, const IndexSource& src, double scale, int speck, int grow,
                std::vector<char>& mask, QRgb& paper, QRgb& rankColour) {
  const QRect rankArea = pixelArea(src.rank, face);
  const QRgb rankPaper = paperOf(face, rankArea);
  const std::vector<Blob> rank = symbolsIn(face, rankArea, rankPaper, src.ink, speck);
  if (rank.empty()) return false;
  rankColour = inkColour(face, rank, rankPaper);

  const QRect corner = pixelArea(src.clear, face);
  const QRect around = pixelArea(
      QRectF(0, 0, std::min(1.0, src.clear.right() * 2.2), std::min(1.0, src.clear.bottom() * 1.8)), face);
  paper = paperOf(face, around);
  const std::vector<Blob> symbols = symbolsIn(face, around, paper, src.ink, 0);
  std::vector<QRect> reached;
  std::vector<bool> taken(symbols.size(), false);
  const int near = int(std::lround(1.5 * scale));
  for (bool more = true; more;) {
    more = false;
    for (size_t i = 0; i < symbols.size(); ++i) {
      if (taken[i]) continue;
      const QRect box = symbols[i].box.adjusted(-near, -near, near, near);
      if (!symbols[i].box.intersects(corner) &&
          std::none_of(reached.begin(), reached.end(), [&](const QRect& r) { return r.intersects(box); }))
        continue;
      taken[i] = more = true;
      reached.push_back(symbols[i].box);
      addToMask(mask, face, symbols[i], grow);
    }
  }
  addToMask(mask, face, inkRunningOn(face, corner, int(std::lround(2 * scale)), paper, src.ink), grow);
  for (int y = corner.top(); y <= corner.bottom(); ++y)
    std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(y) * face.width() + corner.left(), corner.width(), 1);
  return true;
}

// Finds the index in the top-left corner of `face`, gives its rank colour
// and fills its place with the paper round it.
bool takeCorner(QImage& face, const IndexSource& src, double scale, QRgb& rankColour) {
  // Specks under a quarter of a card pixel are dust of the art; the
  // symbols' soft edges lie within half a card pixel.
  const int speck = std::max(4, int(scale * scale / 4));
  const int grow = std::max(1, int(std::lround(scale / 2))) + 1;
  std::vector<char> mask(static_cast<size_t>(face.width()) * face.height(), 0);
  QRgb paper = 0;
  const bool found = src.column.isEmpty()
                         ? maskCorner(face, src, scale, speck, grow, mask, paper, rankColour)
                         : maskColumn(face, src, speck, grow, mask, paper, rankColour);
  if (!found) return false;
  fillWithPaper(face, mask, paper);
  return true;
}

QString rankText(int rank) {
  static const char* const names[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  return names[std::clamp(rank, 1, 13) - 1];
}

// The bold font whose capitals are `cap` pixels high.
QFont capFont(const QString& family, int cap) {
  QFont font(family);
  font.setBold(true);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  for (int px = cap; px < 4 * cap + 8; ++px) {
    font.setPixelSize(px);
    if (QFontMetricsF(font).tightBoundingRect("K").height() >= cap) break;
  }
  return font;
}

void drawCorner(QImage& face, QRgb colour, int card, const IndexLayout& lay, double ratio,
                const QString& family) {
  const QString text = rankText((card - 1) % 13 + 1);
  const double width = lay.width * ratio, left = lay.left * ratio, top = lay.top * ratio;
  const int cap = int(std::lround(lay.rankHeight * ratio));
  QFont font = capFont(family, cap);
  QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
  // Letters reaching lower (J, Q) are set smaller and widened back.
  const double natural = ink.width();
  while (ink.height() > cap + std::round(lay.descent * ratio) && font.pixelSize() > cap) {
    font.setPixelSize(font.pixelSize() - 1);
    font.setStretch(100);
    const double w = QFontMetricsF(font).tightBoundingRect(text).width();
    font.setStretch(std::min(125, int(std::lround(100 * natural / std::max(1.0, w)))));
    ink = QFontMetricsF(font).tightBoundingRect(text);
  }
  // A rank wider than the index ("10") is narrowed.
  for (int stretch = 95; ink.width() > width && stretch >= 65; stretch -= 5) {
    font.setStretch(stretch);
    font.setLetterSpacing(QFont::AbsoluteSpacing, stretch <= 80 ? -ratio : 0);
    ink = QFontMetricsF(font).tightBoundingRect(text);
  }
  const Suit suit = Suit((card - 1) / 13);
  const double suitH = std::round(lay.suitHeight * ratio);
  const double suitW = std::round(suitH * (suit == Suit::Diamonds ? 0.8 : 1.0));
  double rankX, suitX, suitY;
  if (lay.beside) {
    rankX = left;
    suitX = std::round(left + ink.width() + lay.gap * ratio);
    suitY = std::round(top + (cap - suitH) / 2);
  } else {
    rankX = std::round(left + (width - ink.width()) / 2);
    suitX = std::round(left + (width - suitW) / 2);
    suitY = top + std::round((lay.rankHeight + lay.gap) * ratio);
  }
  QPainter p(&face);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(font);
  p.setPen(QColor(colour));
  p.drawText(QPointF(rankX - ink.left(), top - ink.top()), text);
  // The diamond's own shape is narrower than its box: drawn in a box as
  // wide as it is high, it keeps its shape.
  const double boxW = suit == Suit::Diamonds ? suitH : suitW;
  drawSuit(p, suit, QRectF(suitX - (boxW - suitW) / 2, suitY, boxW, suitH), QColor(colour));
}

}  // namespace

bool takeIndex(QImage& face, const IndexSource& source, double scale, QRgb& rankColour) {
  // Straight alpha: the card's round corners stay transparent.
  QImage work = face.convertToFormat(QImage::Format_ARGB32);
  if (!takeCorner(work, source, scale, rankColour)) return false;
  if (source.bothCorners) {
    work = work.mirrored(true, true);
    QRgb other;
    if (!takeCorner(work, source, scale, other)) return false;
    work = work.mirrored(true, true);
  }
  face = work.convertToFormat(face.format());
  return true;
}

void drawIndex(QImage& face, QRgb colour, int card, const IndexLayout& layout, double ratio,
               const IndexSource& source) {
  const QString family = source.serif ? "DejaVu Serif" : "DejaVu Sans";
  drawCorner(face, colour, card, layout, ratio, family);
  if (source.bothCorners) {
    face = face.mirrored(true, true);
    drawCorner(face, colour, card, layout, ratio, family);
    face = face.mirrored(true, true);
  }
}

}  // namespace pzgen
