// pzcontact: a contact sheet of the built picture set, to look at.
//
//   pzcontact OUT.png [faces|sizes|fans|backs|backgrounds|table|interface|all] [--dir PROGRAM_DIR]
//
// faces: every face set at size B, set 003 at M and L; sizes: the same cards
// at the three sizes side by side, fanned on the table as the game draws
// them (corners cut); fans: every card type fanned down and across by the
// table's steps, from the plain and the twice-as-large sheets; backs: every back; backgrounds: every background tile
// (tiled 2 x 2 with a card on it); table: markers, drag shadows and stock
// stacks; interface: cursors, glyphs, tree and counter pictures, pies.
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/resources_qt.h"

namespace {

struct Size {
  char letter;
  int w, h;
};
const Size Sizes[3] = {{'B', 71, 96}, {'M', 59, 80}, {'L', 25, 32}};
const QColor Table(0, 96, 0);
QString programDir = PZ_PROGRAM_DIR;

QImage res(const QString& name) { return pz::fnLoadResBitmap(name.toStdString()); }
QImage imagesFile(const QString& name) { return QImage(programDir + "/Images/" + name + ".bmp"); }

// One face cut from its suit sheet (5 x 3 cells); `ratio` 2 cuts it from
// the twice-as-large sheet.
QImage face(char size, int set, int card, int ratio = 1) {
  static const char suits[] = "HDCS";
  const Size& s = size == 'B' ? Sizes[0] : size == 'M' ? Sizes[1] : Sizes[2];
  QImage sheet = res(QString("C%1%2%3%4")
                         .arg(size)
                         .arg(set, 3, 10, QChar('0'))
                         .arg(suits[(card - 1) / 13])
                         .arg(ratio == 2 ? "@2x" : ""));
  sheet.setDevicePixelRatio(1);  // drawn pixel for pixel, as the sheet is cut
  const int k = (card - 1) % 13, w = s.w * ratio, h = s.h * ratio;
  return sheet.copy((k % 5) * w, (k / 5) * h, w, h);
}

// Draws a card the way the table does: the twelve corner pixels keep what
// lies underneath.
void drawCard(QPainter& p, QImage& target, int x, int y, const QImage& card) {
  QImage c = card.convertToFormat(QImage::Format_RGB32);
  const int w = c.width(), h = c.height();
  const QPoint cut[] = {{0, 0}, {1, 0}, {0, 1}};
  for (int cx = 0; cx < 2; ++cx)
    for (int cy = 0; cy < 2; ++cy)
      for (const QPoint& d : cut) {
        const int px = cx ? w - 1 - d.x() : d.x(), py = cy ? h - 1 - d.y() : d.y();
        if (target.rect().contains(x + px, y + py)) c.setPixel(px, py, target.pixel(x + px, y + py));
      }
  p.drawImage(x, y, c);
}

void label(QPainter& p, int x, int y, const QString& text) {
  p.setPen(Qt::white);
  QFont f("DejaVu Sans");
  f.setPixelSize(12);
  p.setFont(f);
  p.drawText(x, y, text);
}

QImage sheetFaces() {
  QImage img(13 * 73 + 20, 5 * (4 * 98 + 24) + (4 * 82 + 24) + (4 * 34 + 24) + 10,
             QImage::Format_RGB32);
  img.fill(Table);
  QPainter p(&img);
  int y = 4;
  auto block = [&](char size, int set) {
    const Size& s = size == 'B' ? Sizes[0] : size == 'M' ? Sizes[1] : Sizes[2];
    label(p, 10, y + 14, QString("face set %1 size %2").arg(set, 3, 10, QChar('0')).arg(size));
    y += 20;
    for (int card = 1; card <= 52; ++card)
      drawCard(p, img, 10 + ((card - 1) % 13) * (s.w + 2), y + ((card - 1) / 13) * (s.h + 2),
               face(size, set, card));
    y += 4 * (s.h + 2) + 4;
  };
  for (int set = 1; set <= 5; ++set) block('B', set);
  block('M', 3);
  block('L', 3);
  return img;
}

QImage sheetSizes() {
  QImage img(900, 420, QImage::Format_RGB32);
  img.fill(Table);
  QPainter p(&img);
  const int cards[] = {40, 23, 13, 38, 11, 7};
  int x = 10;
  for (const Size& s : Sizes) {
    label(p, x, 16, QString("size %1").arg(s.letter));
    // A downward fan as the tableau shows it, then the same cards side by side.
    for (int i = 0; i < 6; ++i) drawCard(p, img, x, 24 + i * (s.h / 4 + 4), face(s.letter, 3, cards[i]));
    for (int i = 0; i < 3; ++i)
      drawCard(p, img, x + i * (s.w + 3), 24 + 6 * (s.h / 4 + 4) + s.h + 10,
               face(s.letter, 3, cards[i]));
    x += 3 * (s.w + 3) + 30;
  }
  // Every B set's King of hearts and ten of diamonds, overlapped sideways.
  for (int set = 1; set <= 5; ++set)
    for (int i = 0; i < 3; ++i)
      drawCard(p, img, 560 + i * 16, 24 + (set - 1) * 78, face('B', set, i == 0 ? 23 : i == 1 ? 13 : 1));
  return img;
}

// Every card type fanned as the tableau shows it: down by the step of a
// face-up card (B 18, M 14, L 3) and across (B 12, M 10, L 3), at one and
// at two device pixels per pixel.
QImage sheetFans() {
  struct Type {
    char size;
    int set, down, across;
  };
  const Type types[] = {{'B', 1, 18, 12}, {'B', 2, 18, 12}, {'B', 3, 18, 12}, {'B', 4, 18, 12},
                        {'B', 5, 18, 12}, {'M', 3, 14, 10}, {'L', 3, 3, 3}};
  // An Ace, number cards and courts of every suit, red and black mixed.
  const int cards[] = {1, 14, 27, 40, 3, 16, 29, 42, 10, 23, 36, 49, 11, 24, 37, 50, 12, 25, 38, 51, 13, 26, 39, 52};
  const int n = sizeof(cards) / sizeof(cards[0]);
  QImage img(2 * 1400 + 30, 7 * 560, QImage::Format_RGB32);
  img.fill(Table);
  QPainter p(&img);
  int y = 20;
  for (const Type& t : types) {
    const Size& s = t.size == 'B' ? Sizes[0] : t.size == 'M' ? Sizes[1] : Sizes[2];
    int rowH = 0;
    for (int ratio = 1; ratio <= 2; ++ratio) {
      const int x0 = 10 + (ratio - 1) * 1400, w = s.w * ratio, h = s.h * ratio;
      label(p, x0, y - 6, QString("set %1 size %2 x%3").arg(t.set, 3, 10, QChar('0')).arg(t.size).arg(ratio));
      // Four columns of six cards fanned down, then the 24 cards fanned across.
      for (int col = 0; col < 4; ++col)
        for (int i = 0; i < 6; ++i)
          drawCard(p, img, x0 + col * (w + 8), y + i * t.down * ratio, face(t.size, t.set, cards[col * 6 + i], ratio));
      const int ax = x0 + 4 * (w + 8) + 10;
      for (int i = 0; i < n; ++i) drawCard(p, img, ax + i * t.across * ratio, y, face(t.size, t.set, cards[i], ratio));
      rowH = std::max(rowH, 5 * t.down * ratio + h);
    }
    y += rowH + 24;
  }
  p.end();
  return img.copy(0, 0, img.width(), y);
}

QImage sheetBacks() {
  QImage img(10 * 75 + 20, 3 * 100 + 140, QImage::Format_RGB32);
  img.fill(Table);
  QPainter p(&img);
  for (int b = 1; b <= 27; ++b) {
    const int x = 10 + ((b - 1) % 10) * 75, y = 10 + ((b - 1) / 10) * 118;
    drawCard(p, img, x, y + 16, imagesFile(QString("DB%1").arg(b, 3, 10, QChar('0'))));
    label(p, x, y + 12, QString::number(b));
  }
  drawCard(p, img, 10 + 7 * 75, 10 + 2 * 118 + 16, imagesFile("DM006"));
  drawCard(p, img, 10 + 8 * 75 + 10, 10 + 2 * 118 + 16, imagesFile("DL006"));
  return img;
}

QImage sheetBackgrounds() {
  QStringList names = QDir(programDir + "/Images").entryList({"B*.bmp", "Y*.bmp"}, QDir::Files);
  const int cols = 8, cell = 200;
  const int rows = (static_cast<int>(names.size()) + cols - 1) / cols;
  QImage img(cols * (cell + 6) + 6, rows * (cell + 22) + 6, QImage::Format_RGB32);
  img.fill(QColor(40, 40, 40));
  QPainter p(&img);
  const QImage card = face('B', 1, 1), back = imagesFile("DB011");
  for (int i = 0; i < names.size(); ++i) {
    const int x = 6 + (i % cols) * (cell + 6), y = 22 + (i / cols) * (cell + 22);
    const QImage tile(programDir + "/Images/" + names[i]);
    QImage area(cell, cell, QImage::Format_RGB32);
    {
      QPainter a(&area);
      for (int ty = 0; ty < cell; ty += std::max(1, tile.height()))
        for (int tx = 0; tx < cell; tx += std::max(1, tile.width())) a.drawImage(tx, ty, tile);
    }
    {
      QPainter a(&area);
      drawCard(a, area, 20, 30, card);
      drawCard(a, area, 100, 60, back);
    }
    p.drawImage(x, y, area);
    label(p, x, y - 6, names[i] + QString("  %1x%2").arg(tile.width()).arg(tile.height()));
  }
  return img;
}

QImage sheetTable() {
  QImage img(23 * 75 + 20, 3 * 100 + 420, QImage::Format_RGB32);
  img.fill(Table);
  QPainter p(&img);
  int y = 20;
  for (const Size& s : Sizes) {
    for (int m = 1; m <= 22; ++m) {
      const int x = 10 + (m - 1) * (s.w + 6);
      p.drawImage(x, y, res(QString("W%1%2").arg(s.letter).arg(m, 3, 10, QChar('0'))));
      if (s.letter == 'B') label(p, x, y - 4, QString::number(m));
    }
    y += s.h + 16;
  }
  // Lifted cards with their drag shadow (offset 9), as the drag draws them.
  int x = 10;
  for (const Size& s : Sizes) {
    QImage sh1 = res(QString("SHADOW_%1%2").arg(s.letter).arg(1)), sh2 = res(QString("SHADOW_%1%2").arg(s.letter).arg(2));
    const QImage card = face(s.letter, 3, 1);
    const int L = x, T = y + 10, R = L + s.w, B = T + s.h, off = 9;
    drawCard(p, img, L, T, card);
    auto keyed = [](const QImage& src, QRgb key) {
      QImage a = src.convertToFormat(QImage::Format_ARGB32);
      for (int yy = 0; yy < a.height(); ++yy)
        for (int xx = 0; xx < a.width(); ++xx)
          if ((a.pixel(xx, yy) & 0xFFFFFF) == (key & 0xFFFFFF)) a.setPixel(xx, yy, 0);
      return a;
    };
    p.drawImage(R, T + off - 2, keyed(sh1, qRgb(255, 255, 255)));
    p.drawImage(L + off - 1, B, keyed(sh2, qRgb(255, 255, 255)));
    // Stock stacks of 2, 7, 20 and 104 cards: border strips then the top card.
    int sx = L + s.w + 30;
    for (int n : {2, 7, 20, 52, 104}) {
      const int t = n < 2 ? 0 : n == 2 ? 1 : n / 7 + 1;
      const int bx = sx + 16, by = T + 16;
      const QImage b1 = keyed(res(QString("3D_BORDER_%1%2").arg(s.letter).arg(1)), qRgb(0, 0, 255));
      const QImage b2 = keyed(res(QString("3D_BORDER_%1%2").arg(s.letter).arg(2)), qRgb(0, 0, 255));
      p.drawImage(QPoint(bx - 13, by + s.h - 1 - t), b2, QRect(0, 15 - t, s.w + 11, t + 1));
      p.drawImage(QPoint(bx + s.w - 1 - t, by - 13), b1, QRect(15 - t, 0, t + 1, s.h + 13));
      QImage top = imagesFile("DB011");
      if (s.letter != 'B') top = imagesFile(QString("D") + s.letter + "006");
      drawCard(p, img, bx - t, by - t, top);
      sx += s.w + 30;
    }
    x = sx + 20;
    y += 0;
  }
  return img;
}

QImage sheetInterface() {
  QImage img(1400, 900, QImage::Format_ARGB32);
  img.fill(QColor(212, 208, 200));
  QPainter p(&img);
  int x = 10, y = 10, rowH = 0;
  auto put = [&](const QString& name) {
    const QImage im = res(name);
    if (x + im.width() > 1390) {
      x = 10;
      y += rowH + 6;
      rowH = 0;
    }
    p.drawImage(x, y, im);
    x += im.width() + 6;
    rowH = std::max(rowH, im.height());
  };
  QDirIterator it(":/", QDir::Files);
  QStringList names;
  while (it.hasNext()) names << QFileInfo(it.next()).completeBaseName();
  names.sort();
  for (const QString& n : names) {
    if (n.startsWith('C') && n.size() == 6 && n[1].isUpper() && n[2].isDigit()) continue;
    if (n.startsWith('W') && n.size() == 5 && n[2].isDigit()) continue;
    if (n.startsWith("Animated_Yes")) continue;
    put(n);
  }
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments();
  args.removeFirst();
  const int dirAt = static_cast<int>(args.indexOf("--dir"));
  if (dirAt >= 0 && dirAt + 1 < args.size()) {
    programDir = args[dirAt + 1];
    args.remove(dirAt, 2);
  }
  if (args.isEmpty()) {
    std::fprintf(stderr,
                 "usage: pzcontact OUT.png [faces|sizes|fans|backs|backgrounds|table|interface|all] "
                 "[--dir PROGRAM_DIR]\n");
    return 2;
  }
  pz::ResourceModule module;
  if (!module.load((programDir + "/QEN.RGF").toStdString())) {
    std::fprintf(stderr, "pzcontact: cannot load %s/QEN.RGF\n", qPrintable(programDir));
    return 1;
  }
  const QString what = args.size() > 1 ? args[1] : "all";
  std::vector<std::pair<QString, std::function<QImage()>>> parts = {
      {"faces", sheetFaces},         {"sizes", sheetSizes}, {"fans", sheetFans},
      {"backs", sheetBacks},
      {"backgrounds", sheetBackgrounds}, {"table", sheetTable}, {"interface", sheetInterface}};
  std::vector<QImage> made;
  for (auto& [name, make] : parts)
    if (what == "all" || what == name) made.push_back(make());
  if (made.empty()) {
    std::fprintf(stderr, "pzcontact: unknown part %s\n", qPrintable(what));
    return 2;
  }
  int w = 0, h = 0;
  for (const QImage& m : made) {
    w = std::max(w, m.width());
    h += m.height();
  }
  QImage out(w, h, QImage::Format_RGB32);
  out.fill(QColor(30, 30, 30));
  QPainter p(&out);
  int y = 0;
  for (const QImage& m : made) {
    p.drawImage(0, y, m);
    y += m.height();
  }
  p.end();
  if (!out.save(args[0])) {
    std::fprintf(stderr, "pzcontact: cannot write %s\n", qPrintable(args[0]));
    return 1;
  }
  return 0;
}
