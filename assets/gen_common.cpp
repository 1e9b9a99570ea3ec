/*
 * Implements the generator's shared toolkit. Output takes pictures and sounds from concurrent
 * jobs: each file is written without the lock, and only the list of written names and the failure
 * flag are guarded by the mutex. finish must run after every job has returned, because it reads
 * those lists to delete leftovers and to write the resource collection. The noise functions all
 * hash lattice coordinates wrapped by the period, which is what makes them tile. The colour and
 * picture helpers depend only on their arguments.
 */
#include "gen_common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

namespace pzgen {

// ---- Output -----------------------------------------------------------

Output::Output(QString stageDir, QString imagesDir, QString soundsDir)
    : stageDir_(std::move(stageDir)), imagesDir_(std::move(imagesDir)),
      soundsDir_(std::move(soundsDir)) {
  // Creates all three directories, with parents, before any job writes into them; a failure here
  // is not reported until a later write fails.
  for (const QString& d : {stageDir_, imagesDir_, soundsDir_}) QDir().mkpath(d);
}

// Reports a failure and keeps going, so one run lists every problem; finish later returns false
// because of the flag.
void Output::fail(const QString& what) {
  std::lock_guard lock(mutex_);
  std::fprintf(stderr, "pzassets: %s\n", qPrintable(what));
  failed_ = true;
}

void Output::resource(const QString& name, const QImage& image) {
  if (image.isNull()) return fail("empty picture " + name);
  QImage out = image;
  // Opaque pictures become RGB32 so the PNG carries no alpha channel and key colours are stored
  // exactly.
  if (!out.hasAlphaChannel()) out = out.convertToFormat(QImage::Format_RGB32);
  const QString file = name + ".png";
  QImageWriter writer(stageDir_ + "/" + file, "png");
  // Copies the source picture's text entries into the PNG.
  for (const QString& key : image.textKeys()) writer.setText(key, image.text(key));
  if (!writer.write(out)) return fail("cannot write " + file + ": " + writer.errorString());
  std::lock_guard lock(mutex_);
  // The name is recorded only after a successful write, so finish keeps only files this run
  // actually produced.
  resources_.push_back(file);
}

void Output::imagesBmp(const QString& name, const QImage& image) {
  if (image.isNull()) return fail("empty picture " + name);
  const QString file = name + ".bmp";
  // RGB888 makes the BMP 24 bits per pixel and drops any alpha.
  if (!image.convertToFormat(QImage::Format_RGB888).save(imagesDir_ + "/" + file, "BMP"))
    return fail("cannot write Images/" + file);
  std::lock_guard lock(mutex_);
  images_.push_back(file);
}

namespace {
// Little-endian 16-bit write; a negative v such as -1 yields its two's-complement bytes 0xFF 0xFF.
void put16(QByteArray& b, int v) {
  b.append(char(v & 0xFF));
  b.append(char((v >> 8) & 0xFF));
}
void put32(QByteArray& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}
}  // namespace

void Output::sound(const QString& name, const std::vector<float>& samples) {
  const QString file = name + ".wav";
  QByteArray b;
  // Two bytes per sample: 1000 samples give 2000 data bytes.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  b.append("RIFF");
  // The RIFF size counts everything after this field: the 44-byte header minus the 8 bytes of
  // "RIFF" and the size, plus the data.
  put32(b, 36 + dataBytes);
  b.append("WAVEfmt ");
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);  // mono
  put32(b, SampleRate);
  // Byte rate is 2 bytes per mono frame times 22050, that is 44100; the next two fields are block
  // align 2 and 16 bits per sample.
  put32(b, SampleRate * 2);
  put16(b, 2);
  put16(b, 16);
  b.append("data");
  put32(b, dataBytes);
  for (float s : samples) {
    // Samples outside -1..1 are clipped; 0.5 becomes lround(16383.5) = 16384.
    const int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put16(b, v);
  }
  QFile f(soundsDir_ + "/" + file);
  if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size())
    return fail("cannot write SOUNDS/" + file);
  std::lock_guard lock(mutex_);
  sounds_.push_back(file);
}

namespace {
// Removes the files of `dir` matching `pattern` that this run did not make.
void removeStale(const QString& dir, const QString& pattern, const std::vector<QString>& keep) {
  // Only plain files matching the pattern are considered, so other files in the directory survive.
  const QStringList present = QDir(dir).entryList({pattern}, QDir::Files);
  for (const QString& f : present)
    if (std::find(keep.begin(), keep.end(), f) == keep.end()) QFile::remove(dir + "/" + f);
}
}  // namespace

bool Output::finish(const QString& qrcFile) {
  // Sorting makes the collection file's order independent of the order in which jobs finished.
  std::sort(resources_.begin(), resources_.end());
  removeStale(stageDir_, "*.png", resources_);
  removeStale(imagesDir_, "*.bmp", images_);
  removeStale(soundsDir_, "*.wav", sounds_);
  QFile f(qrcFile);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
    fail("cannot write " + qrcFile);
    return false;
  }
  QTextStream out(&f);
  const QDir qrcDir = QFileInfo(qrcFile).absoluteDir();
  // Each alias is the bare file name, so a staged picture is addressed by its name under the root
  // prefix, while the path stays relative to the directory of the collection file.
  out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
  for (const QString& r : resources_)
    out << "  <file alias=\"" << r << "\">" << qrcDir.relativeFilePath(stageDir_ + "/" + r)
        << "</file>\n";
  out << "</qresource>\n</RCC>\n";
  // Returns false if any earlier write failed, even though the collection file was written.
  return !failed_;
}

// ---- Jobs -------------------------------------------------------------

void runJobs(std::vector<std::function<void()>>& jobs, int threads) {
  // Each fetch-add claims one job index, so every job runs exactly once whichever thread claims
  // it.
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i; (i = next++) < jobs.size();) jobs[i]();
  };
  std::vector<std::thread> pool;
  // The calling thread is a worker too: threads = 4 starts three extra threads, and 0 or less runs
  // everything on the caller.
  for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
}

// ---- Random numbers ---------------------------------------------------

uint64_t mix64(uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ULL;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBULL;
  x ^= x >> 31;
  return x;
}

// ---- Noise ------------------------------------------------------------

namespace {
inline int wrap(int i, int p) {
  // C++ remainder keeps the dividend's sign, so this maps it into 0..p-1: wrap(-1, 4) = -1 + 4 =
  // 3.
  int r = i % p;
  return r < 0 ? r + p : r;
}
inline uint32_t hash2(int x, int y, uint32_t seed) {
  // x fills the high 32 bits and y the low; the seed is shifted so it does not cancel against y
  // alone. Only the low 32 bits of the mixed value are kept.
  return static_cast<uint32_t>(mix64((static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) ^
                                     static_cast<uint32_t>(y) ^
                                     (static_cast<uint64_t>(seed) << 17)));
}
// Quintic 6t^5 - 15t^4 + 10t^3: its first and second derivatives vanish at 0 and 1, so cells join
// without visible creases.
inline float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
inline float gradDot(int ix, int iy, float dx, float dy, int px, int py, uint32_t seed) {
  // Corners are wrapped before hashing, so corner px has the same gradient as corner 0 and the
  // noise repeats.
  const uint32_t h = hash2(wrap(ix, px), wrap(iy, py), seed);
  // Maps the 32-bit hash onto an angle in [0, 2π) and uses the unit vector at that angle as the
  // gradient.
  const float a = static_cast<float>(h) * (6.2831853f / 4294967296.0f);
  return std::cos(a) * dx + std::sin(a) * dy;
}
}  // namespace

float gradNoise2(float x, float y, int px, int py, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  // Offsets inside the cell, each in [0, 1); every corner's dot product uses the vector from that
  // corner to the point.
  const float fx = x - x0, fy = y - y0;
  const float n00 = gradDot(x0, y0, fx, fy, px, py, seed);
  const float n10 = gradDot(x0 + 1, y0, fx - 1, fy, px, py, seed);
  const float n01 = gradDot(x0, y0 + 1, fx, fy - 1, px, py, seed);
  const float n11 = gradDot(x0 + 1, y0 + 1, fx - 1, fy - 1, px, py, seed);
  const float u = fade(fx), v = fade(fy);
  const float a = n00 + u * (n10 - n00), b = n01 + u * (n11 - n01);
  // Each corner term is zero at its own corner, so the noise is 0 at every lattice point.
  return (a + v * (b - a)) * 1.41f;
}

float gradNoise(float x, float y, int period, uint32_t seed) {
  return gradNoise2(x, y, period, period, seed);
}

float fbmStretched(float x, float y, int px, int py, int octaves, uint32_t seed) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Every octave gets its own seed so octaves do not repeat each other's pattern.
    sum += amp * gradNoise2(x, y, px, py, seed + 101u * o);
    norm += amp;
    amp *= 0.5f;
    x *= 2;
    y *= 2;
    // Periods double with the coordinates, so every octave still repeats over the same original
    // span.
    px *= 2;
    py *= 2;
  }
  // Dividing by the summed amplitudes keeps the range of one octave: 3 octaves sum to 1 + 0.5 +
  // 0.25 = 1.75.
  return sum / norm;
}

float fbm(float x, float y, int period, int octaves, uint32_t seed, float gain) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * gradNoise(x, y, period, seed + 101u * o);
    norm += amp;
    amp *= gain;
    x *= 2;
    y *= 2;
    period *= 2;
  }
  return sum / norm;
}

float turbulence(float x, float y, int period, int octaves, uint32_t seed) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Absolute values fold the noise to 0..~1, giving creases where it crosses zero.
    sum += amp * std::fabs(gradNoise(x, y, period, seed + 131u * o));
    norm += amp;
    amp *= 0.5f;
    x *= 2;
    y *= 2;
    period *= 2;
  }
  return sum / norm;
}

Cell cellular(float x, float y, int period, uint32_t seed) {
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  // 1e9 means no point found yet; the first neighbour always replaces it.
  Cell c{1e9f, 1e9f, 0};
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int ix = cx + dx, iy = cy + dy;
      const uint32_t h = hash2(wrap(ix, period), wrap(iy, period), seed);
      // Low and high 16 bits of the hash place the cell's feature point in [0, 1) on each axis
      // inside cell (ix, iy).
      const float px = ix + (h & 0xFFFF) / 65536.0f;
      const float py = iy + (h >> 16) / 65536.0f;
      const float d = std::hypot(px - x, py - y);
      if (d < c.d1) {
        c.d2 = c.d1;
        c.d1 = d;
        // The id hashes the wrapped cell with a second seed, so the same cell gets the same id on
        // every repeat of the tile.
        c.id = hash2(wrap(ix, period), wrap(iy, period), seed ^ 0x5bd1e995u);
      } else if (d < c.d2) {
        c.d2 = d;
      }
    }
  return c;
}

// ---- Colours ----------------------------------------------------------

QColor bgr(uint32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// t is clamped to 0..1, so values outside cannot extrapolate past either colour; alpha is blended
// as well.
QColor mixColor(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                          static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor shade(const QColor& c, double f) {
  // 0.5 gives halfway to black, 1.5 halfway to white, 1 the colour itself.
  if (f <= 1) return mixColor(Qt::black, c, f);
  return mixColor(c, Qt::white, f - 1);
}

QColor ramp(const std::vector<QColor>& stops, double t) {
  if (stops.size() == 1) return stops[0];
  // Scales t into stop intervals: 3 stops and t = 0.75 give 1.5, so stops 1 and 2 are mixed half
  // and half.
  t = std::clamp(t, 0.0, 1.0) * (stops.size() - 1);
  // The cap keeps t = 1 inside the last interval: 2.0 gives i = 1 and fraction 1, which is the
  // last stop.
  const size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
  return mixColor(stops[i], stops[i + 1], t - i);
}

// ---- Pictures ---------------------------------------------------------

QImage newImage(int w, int h, const QColor& fill) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

QImage newArgb(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

QImage shadePixels(int w, int h, const std::function<QColor(double, double)>& f) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    // Samples at pixel centres: with w = 4, u runs 0.125, 0.375, 0.625, 0.875.
    for (int x = 0; x < w; ++x) line[x] = f((x + 0.5) / w, (y + 0.5) / h).rgb();
  }
  return img;
}

QImage flattenOnKey(const QImage& argb, const QColor& key, int threshold) {
  // Converting to straight ARGB32 makes qRed and friends the picture's own colours, not values
  // premultiplied by alpha.
  QImage src = argb.convertToFormat(QImage::Format_ARGB32);
  QImage out(src.size(), QImage::Format_RGB32);
  for (int y = 0; y < src.height(); ++y) {
    const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    auto* d = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      const QRgb p = s[x];
      if (qAlpha(p) < threshold) {
        d[x] = key.rgb();
      } else {
        QRgb v = qRgb(qRed(p), qGreen(p), qBlue(p));
        // A drawn pixel never takes the key colour by chance.
        if (v == key.rgb()) v = qRgb(qRed(p) ^ 1, qGreen(p), qBlue(p));
        d[x] = v;
      }
    }
  }
  return out;
}

void drawWrapped(QPainter& p, int w, int h, const std::function<void(QPainter&)>& draw) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      // save and restore keep each offset from adding to the next, and from leaking into the
      // caller's painter.
      p.save();
      p.translate(dx * w, dy * h);
      draw(p);
      p.restore();
    }
}

void cardOutline(QImage& img, const QColor& line, const QColor& corner) {
  const int w = img.width(), h = img.height();
  const QRgb l = line.rgb(), c = corner.rgb();
  // The straight edges stop two pixels short of each corner; the corner loop joins them
  // diagonally.
  for (int x = 2; x < w - 2; ++x) {
    img.setPixel(x, 0, l);
    img.setPixel(x, h - 1, l);
  }
  for (int y = 2; y < h - 2; ++y) {
    img.setPixel(0, y, l);
    img.setPixel(w - 1, y, l);
  }
  const int cx[2] = {0, w - 1}, cy[2] = {0, h - 1};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      // For the top-left corner: (0,0), (1,0) and (0,1) take the corner colour and (1,1) the line,
      // linking the edges at (2,0) and (0,2).
      const int x = cx[i], y = cy[j], sx = i ? -1 : 1, sy = j ? -1 : 1;
      img.setPixel(x, y, c);
      img.setPixel(x + sx, y, c);
      img.setPixel(x, y + sy, c);
      img.setPixel(x + sx, y + sy, l);
    }
}

QFont uiFont(double px, bool bold) {
  QFont f("DejaVu Sans");
  // Rounded to whole pixels, never below 1: 0.3 becomes 1.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QFont serifFont(double px, bool bold) {
  QFont f("DejaVu Serif");
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QPainterPath suitPath(Suit s) {
  QPainterPath p;
  switch (s) {
    case Suit::Hearts:
      p.moveTo(0.5, 0.28);
      p.cubicTo(0.42, 0.02, 0.0, 0.02, 0.02, 0.36);
      p.cubicTo(0.04, 0.62, 0.36, 0.78, 0.5, 0.98);
      p.cubicTo(0.64, 0.78, 0.96, 0.62, 0.98, 0.36);
      p.cubicTo(1.0, 0.02, 0.58, 0.02, 0.5, 0.28);
      break;
    case Suit::Diamonds:
      p.moveTo(0.5, 0.0);
      p.quadTo(0.68, 0.28, 0.9, 0.5);
      p.quadTo(0.68, 0.72, 0.5, 1.0);
      p.quadTo(0.32, 0.72, 0.1, 0.5);
      p.quadTo(0.32, 0.28, 0.5, 0.0);
      break;
    case Suit::Clubs:
      // Clubs overlap three circles, a bar and a stem as separate subpaths.
      p.addEllipse(QPointF(0.5, 0.25), 0.22, 0.22);
      p.addEllipse(QPointF(0.24, 0.58), 0.22, 0.22);
      p.addEllipse(QPointF(0.76, 0.58), 0.22, 0.22);
      p.addRect(0.42, 0.3, 0.16, 0.3);
      {
        QPainterPath stem;
        stem.moveTo(0.47, 0.55);
        stem.quadTo(0.45, 0.88, 0.3, 1.0);
        stem.lineTo(0.7, 1.0);
        stem.quadTo(0.55, 0.88, 0.53, 0.55);
        stem.closeSubpath();
        p.addPath(stem);
      }
      // Winding fill makes the overlaps fill solid instead of cancelling each other as odd-even
      // filling would.
      p.setFillRule(Qt::WindingFill);
      break;
    case Suit::Spades: {
      p.moveTo(0.5, 0.0);
      p.cubicTo(0.62, 0.2, 1.0, 0.38, 0.98, 0.62);
      p.cubicTo(0.96, 0.86, 0.64, 0.88, 0.53, 0.7);
      p.quadTo(0.56, 0.9, 0.72, 1.0);
      p.lineTo(0.28, 1.0);
      p.quadTo(0.44, 0.9, 0.47, 0.7);
      p.cubicTo(0.36, 0.88, 0.04, 0.86, 0.02, 0.62);
      p.cubicTo(0.0, 0.38, 0.38, 0.2, 0.5, 0.0);
      break;
    }
  }
  return p;
}

void drawSuit(QPainter& p, Suit s, const QRectF& r, const QColor& c) {
  QTransform t;
  t.translate(r.left(), r.top());
  // Translate then scale maps a unit-box point p to r.topLeft() + p * r.size(), so (1, 1) lands on
  // r's bottom-right.
  t.scale(r.width(), r.height());
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(t.map(suitPath(s)));
  p.restore();
}

QColor suitColor(Suit s) {
  // Hearts and diamonds are red, clubs and spades black.
  return (s == Suit::Hearts || s == Suit::Diamonds) ? QColor(200, 0, 0) : QColor(0, 0, 0);
}

}  // namespace pzgen
