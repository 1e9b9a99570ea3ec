// Card faces and card backs.
//
// Faces are rendered from the SVG decks of the system's card-deck folder:
// each card element is rendered four times larger than wanted, the card's
// body is found from its opaque pixels (decks draw shadows and margins
// round it), scaled down to the card size, and given the square outline with
// three-pixel corners that the table drawing expects (it replaces the three
// outermost pixels of each corner by the table underneath). Each face's
// corner index is set anew, small enough for the strip a fanned pile leaves
// of a covered card (gen_index.h). The smallest size shows only the card's
// index, cut from a deck with large indices.
#include <QFileInfo>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "gen_index.h"
#include "gen_parts.h"

namespace pzgen {

namespace {

QString deckFolder = "/usr/share/carddecks";

struct DeckSpec {
  const char* folder;
  const char* file;
  double radius;  // corner radius of the deck's card, fraction of its width
  double border;  // width of the deck's own edge line, fraction of its width
  QRgb outline;   // colour of our outline
  IndexSource index;  // where its faces keep rank and suit
};

// Face sets 1..5 in order; then the decks used only for their backs.
const DeckSpec Decks[] = {
    {"svg-standard", "standard.svgz", 0.046, 0.013, qRgb(0, 0, 0),
     {QRectF(0, 0, 0.22, 0.40), {}, {}, true, false}},
    {"svg-gm-paris", "paris.svgz", 0.080, 0.018, qRgb(0, 0, 0),
     {QRectF(0, 0, 0.20, 0.40), {}, {}, true, true}},
    {"svg-nicu-white", "white.svgz", 0.115, 0.007, qRgb(128, 128, 128),
     {QRectF(0, 0, 0.27, 0.46), {}, {}, true, false}},
    // The rank alone, top right: the index goes into the top-left corner of
    // the frame, cut open for it as the deck does for its rank.
    {"svg-oxygen-white", "oxygen-white.svgz", 0.069, 0.009, qRgb(120, 120, 120),
     {{}, QRectF(0.76, 0.01, 0.23, 0.19), QRectF(0, 0, 0.165, 0.18), false, true}},
    {"svg-ancient-egyptians", "Ancient_Egyptians.svgz", 0.036, 0.005, qRgb(129, 110, 63),
     // Its index stands on a gold line, lighter than the symbols.
     {QRectF(0, 0, 0.26, 0.42), {}, {}, true, true, 175}},
    {"svg-dondorf", "dondorf.svgz", 0.080, 0.018, qRgb(0, 0, 0), {}},
    {"svg-jolly-royal", "jolly-royal.svgz", 0.036, 0.007, qRgb(104, 104, 104), {}},
    {"svg-oxygen-air", "oxygen-air.svgz", 0.034, 0.004, qRgb(52, 47, 34), {}},
};
constexpr int DeckCount = sizeof(Decks) / sizeof(Decks[0]);
enum { DeckStandard, DeckParis, DeckNicu, DeckOxygen, DeckEgypt, DeckDondorf, DeckJolly,
       DeckOxygenAir };

// Backs taken from the decks (back number -> deck); the others are drawn here.
const std::map<int, int> SvgBacks = {
    {7, DeckOxygenAir}, {8, DeckParis},  {10, DeckJolly},  {11, DeckStandard},
    {12, DeckEgypt},    {15, DeckDondorf}, {17, DeckOxygen},
};

// One renderer per deck and thread (a renderer is not shared between threads).
QSvgRenderer& renderer(int deck) {
  thread_local std::map<int, std::unique_ptr<QSvgRenderer>> cache;
  auto& r = cache[deck];
  if (!r) {
    r = std::make_unique<QSvgRenderer>(deckFolder + "/" + Decks[deck].folder + "/" +
                                       Decks[deck].file);
  }
  return *r;
}

QString elementId(int card) {
  static const char* suits[] = {"heart", "diamond", "club", "spade"};
  static const char* courts[] = {"jack", "queen", "king"};
  const int suit = (card - 1) / 13, rank = (card - 1) % 13 + 1;
  const QString r = rank > 10 ? courts[rank - 11] : QString::number(rank);
  return r + "_" + suits[suit];
}

// The element rendered with its body (the opaque card, without shadows or
// margins) filling a picture `scale` times the card size.
QImage renderBody(int deck, const QString& id, int w, int h, int scale) {
  QSvgRenderer& r = renderer(deck);
  const QRectF eb = r.boundsOnElement(id);
  const double k = w * scale * 1.08 / eb.width();
  const int iw = static_cast<int>(std::ceil(eb.width() * k));
  const int ih = static_cast<int>(std::ceil(eb.height() * k));
  QImage big(iw, ih, QImage::Format_ARGB32_Premultiplied);
  big.fill(Qt::transparent);
  {
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    r.render(&p, id, QRectF(0, 0, iw, ih));
  }
  int x0 = iw, x1 = -1, y0 = ih, y1 = -1;
  for (int y = 0; y < ih; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(big.constScanLine(y));
    for (int x = 0; x < iw; ++x)
      if (qAlpha(line[x]) > 200) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  if (x1 < x0) return {};
  return big.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1)
      .scaled(w * scale, h * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QColor averageOf(const QImage& img, std::initializer_list<QPoint> pts) {
  double r = 0, g = 0, b = 0;
  for (const QPoint& pt : pts) {
    const QColor c = img.pixelColor(pt);
    r += c.redF();
    g += c.greenF();
    b += c.blueF();
  }
  const double n = static_cast<double>(pts.size());
  return QColor::fromRgbF(static_cast<float>(r / n), static_cast<float>(g / n),
                          static_cast<float>(b / n));
}

// Turns a rendered card (premultiplied, transparent round its corners) into
// an opaque card with our outline: the deck's round corners are filled with
// the paper colour next to them, so only the three-pixel cut remains.
QImage finishCard(const QImage& body, const DeckSpec& spec) {
  const int w = body.width(), h = body.height();
  const double r = spec.radius * w, b = spec.border * w;
  const int R = std::max(2, static_cast<int>(std::ceil(r)));
  QImage card = body.convertToFormat(QImage::Format_ARGB32);
  // Paper colour of each corner, taken just beside the corner's curve.
  const int s = std::min(R + 1, w / 3), e = std::max(2, static_cast<int>(std::ceil(b)) + 1);
  const QColor paper[4] = {
      averageOf(card, {{s, e}, {e, s}}), averageOf(card, {{w - 1 - s, e}, {w - 1 - e, s}}),
      averageOf(card, {{s, h - 1 - e}, {e, h - 1 - s}}),
      averageOf(card, {{w - 1 - s, h - 1 - e}, {w - 1 - e, h - 1 - s}})};
  QImage out(w, h, QImage::Format_RGB32);
  const double inner = std::max(0.0, r - b - 0.7);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int corner = (x >= w / 2 ? 1 : 0) + (y >= h / 2 ? 2 : 0);
      const QColor& pc = paper[corner];
      QRgb px = card.pixel(x, y);
      // Over the paper colour.
      const double a = qAlpha(px) / 255.0;
      QColor c = mixColor(pc, QColor(qRed(px), qGreen(px), qBlue(px)), a);
      // Inside a corner square: the curve and what lies outside it become paper.
      const double cx = x < R ? R - (x + 0.5) : (x >= w - R ? (x + 0.5) - (w - R) : 0);
      const double cy = y < R ? R - (y + 0.5) : (y >= h - R ? (y + 0.5) - (h - R) : 0);
      if (cx > 0 && cy > 0) {
        const double d = std::hypot(cx, cy);
        if (d > inner) c = mixColor(c, pc, std::min(1.0, d - inner));
      }
      out.setPixel(x, y, c.rgb());
    }
  cardOutline(out, QColor(spec.outline), mixColor(QColor(spec.outline), paper[0], 0.5));
  return out;
}

// The index (rank over suit) of a card at the smallest size: the top-left
// index of the large-index deck, cut out and set on a plain card.
QImage indexCard(int card, const CardSize& size) {
  const int scale = 8;
  const QImage body = renderBody(DeckNicu, elementId(card), 71, 96, scale)
                          .convertToFormat(QImage::Format_ARGB32);
  // The index stands in the top-left of the card, left of the pips.
  const QRect region(int(0.03 * body.width()), int(0.035 * body.height()),
                     int(0.27 * body.width()), int(0.43 * body.height()));
  auto isInk = [](QRgb p) {
    return qAlpha(p) > 128 && std::min({qRed(p), qGreen(p), qBlue(p)}) < 170;
  };
  int x0 = region.right(), x1 = region.left(), y0 = region.bottom(), y1 = region.top();
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      if (isInk(body.pixel(x, y))) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  const QImage ink = body.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
  // One scale for every card (the index height is the same on all of them),
  // narrowed only when a wide index ("10") would not fit.
  const double boxW = size.w - 4, boxH = size.h - 4;
  const double refH = 0.375 * body.height();
  double k = boxH / refH;
  if (ink.width() * k > boxW) k = boxW / ink.width();
  const QImage small = ink.scaled(std::max(1, int(std::lround(ink.width() * k))),
                                  std::max(1, int(std::lround(ink.height() * k))),
                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage out(size.w, size.h, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::white);
  {
    QPainter p(&out);
    p.drawImage(QPointF((size.w - small.width()) / 2.0, (size.h - small.height()) / 2.0), small);
  }
  out = out.convertToFormat(QImage::Format_RGB32);
  cardOutline(out, QColor(110, 110, 110), QColor(200, 200, 200));
  return out;
}

constexpr int RenderScale = 4;

QImage svgCard(int deck, const QString& id, const CardSize& size) {
  const QImage hi = renderBody(deck, id, size.w, size.h, RenderScale);
  const QImage body = hi.scaled(size.w, size.h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return finishCard(body, Decks[deck]);
}

// The corner index at each card size, in pixels of the plain size. A card
// covered in a fanned pile shows a strip 18 pixels high (12 wide in a pile
// fanned across) at size B, 14 (10) at size M: the rank stands above the
// suit, within both.
IndexLayout indexLayout(char size) {
  if (size == 'M') return {1, 1, 9, 6, 0, 6, 0, false};
  return {2, 2, 10, 8, 0, 7, 0, false};
}

// Pixels of the card per pixel of the card at its plain size.
double sizeRatio(const CardSize& size) {
  for (const CardSize& plain : AllSizes)
    if (plain.letter == size.letter) return double(size.w) / plain.w;
  return 1;
}

// A face with its corner index redrawn; null when the deck's symbols were
// not found where the deck's table says.
QImage svgFace(int deck, int card, const CardSize& size) {
  QImage hi = renderBody(deck, elementId(card), size.w, size.h, RenderScale);
  const DeckSpec& spec = Decks[deck];
  const double ratio = sizeRatio(size);
  QRgb colour;
  if (!takeIndex(hi, spec.index, RenderScale * ratio, colour)) {
    std::fprintf(stderr, "pzassets: no corner index found on %s of %s\n", qPrintable(elementId(card)),
                 spec.file);
    return {};
  }
  const QImage body = hi.scaled(size.w, size.h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Drawn on the finished card: the index may reach into the corner the
  // deck rounded, which is paper now.
  QImage face = finishCard(body, spec);
  drawIndex(face, colour, card, indexLayout(size.letter), ratio, spec.index);
  return face;
}

}  // namespace

void setDeckFolder(const QString& dir) { deckFolder = dir; }

bool checkDecks() {
  bool ok = true;
  for (const DeckSpec& d : Decks) {
    const QString f = deckFolder + "/" + d.folder + "/" + d.file;
    if (!QFileInfo::exists(f)) {
      std::fprintf(stderr, "pzassets: card deck missing: %s\n", qPrintable(f));
      ok = false;
    }
  }
  return ok;
}

QImage cardFace(int faceSet, int card, const CardSize& size) {
  if (size.letter == 'L') return indexCard(card, size);
  return svgFace(faceSet - 1, card, size);
}

QImage cardBack(int back, const CardSize& size) {
  const auto svg = SvgBacks.find(back);
  if (svg != SvgBacks.end()) return svgCard(svg->second, "back", size);
  return drawnBack(back, size);
}

void addCardJobs(Jobs& jobs, Output& out) {
  static const char suits[] = {'H', 'D', 'C', 'S'};
  struct Sheet {
    int set;
    CardSize size;
  };
  std::vector<Sheet> sheets;
  for (int set = 1; set <= 5; ++set) sheets.push_back({set, SizeB});
  sheets.push_back({3, SizeM});
  sheets.push_back({3, SizeL});
  // Every sheet also comes at twice the size ("@2x": the same grid of cells
  // twice as wide and high), drawn from the decks for high-density screens.
  for (const Sheet& sh : sheets)
    for (int k = 1; k <= 2; ++k)
      for (int s = 0; s < 4; ++s)
        jobs.push_back([&out, sh, s, k] {
          const CardSize size{sh.size.letter, sh.size.w * k, sh.size.h * k};
          const int w = size.w, h = size.h;
          QImage sheet(5 * w, 3 * h, QImage::Format_RGB32);
          sheet.fill(QColor(0, 96, 0));
          QPainter p(&sheet);
          for (int c = 0; c < 13; ++c)
            p.drawImage((c % 5) * w, (c / 5) * h, cardFace(sh.set, s * 13 + c + 1, size));
          p.end();
          out.resource(QString("C%1%2%3%4")
                           .arg(sh.size.letter)
                           .arg(sh.set, 3, 10, QChar('0'))
                           .arg(suits[s])
                           .arg(k == 2 ? "@2x" : ""),
                       sheet);
        });
  for (int b = 1; b <= 27; ++b)
    jobs.push_back([&out, b] { out.imagesBmp(QString("DB%1").arg(b, 3, 10, QChar('0')), cardBack(b, SizeB)); });
  jobs.push_back([&out] { out.imagesBmp("DM006", cardBack(6, SizeM)); });
  jobs.push_back([&out] { out.imagesBmp("DL006", cardBack(6, SizeL)); });
}

}  // namespace pzgen
