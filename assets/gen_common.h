// Shared toolkit of the asset generator: the output sink, deterministic
// random numbers, tileable noise, colours and small drawing helpers.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace pzgen {

// ---- Output -----------------------------------------------------------

// Where the generated files go. Resource pictures are staged as PNG files
// and listed in the resource collection; bitmaps and sounds go straight to
// the program directory.
class Output {
 public:
  Output(QString stageDir, QString imagesDir, QString soundsDir);

  // A picture of the resource module, stored as <name>.png (opaque pictures
  // are stored without an alpha channel, so key colours stay exact).
  void resource(const QString& name, const QImage& image);
  // A picture file Images/<name>.bmp (24-bit).
  void imagesBmp(const QString& name, const QImage& image);
  // A sound file SOUNDS/<name>.wav: 16-bit PCM mono at 22050 Hz.
  void sound(const QString& name, const std::vector<float>& samples);

  // Writes the resource collection file listing every staged picture and
  // removes pictures and sounds left over from earlier runs.
  bool finish(const QString& qrcFile);

  int resourceCount() const { return static_cast<int>(resources_.size()); }
  bool failed() const { return failed_; }

 private:
  void fail(const QString& what);

  QString stageDir_, imagesDir_, soundsDir_;
  std::mutex mutex_;
  std::vector<QString> resources_, images_, sounds_;
  bool failed_ = false;
};

inline constexpr int SampleRate = 22050;

// ---- Jobs -------------------------------------------------------------

// Runs the jobs on `threads` worker threads (each job is independent).
void runJobs(std::vector<std::function<void()>>& jobs, int threads);

// ---- Random numbers ---------------------------------------------------

uint64_t mix64(uint64_t x);
// A small deterministic generator (the same pictures on every build).
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  uint64_t next() { return mix64(s_ += 0x9E3779B97F4A7C15ULL); }
  double unit() { return (next() >> 11) * (1.0 / 9007199254740992.0); }  // [0,1)
  double range(double a, double b) { return a + (b - a) * unit(); }
  int below(int n) { return static_cast<int>(unit() * n); }

 private:
  uint64_t s_;
};

// ---- Tileable noise ---------------------------------------------------
// Coordinates are in lattice cells; the pattern repeats every `period`
// cells in both directions, so a tile spanning one period is seamless.

float gradNoise(float x, float y, int period, uint32_t seed);           // about -1..1
float fbm(float x, float y, int period, int octaves, uint32_t seed,
          float gain = 0.5f);                                           // about -1..1
float turbulence(float x, float y, int period, int octaves, uint32_t seed);  // 0..~1
// Noise stretched along one axis: repeats every periodX cells across and
// periodY cells down.
float fbmStretched(float x, float y, int periodX, int periodY, int octaves, uint32_t seed);
// Distances to the nearest and second nearest feature point of a periodic
// cellular pattern (one point per cell); also the id of the nearest cell.
struct Cell {
  float d1, d2;
  uint32_t id;
};
Cell cellular(float x, float y, int period, uint32_t seed);

// ---- Colours ----------------------------------------------------------

// 0x00BBGGRR as the program stores colours, to a Qt colour.
QColor bgr(uint32_t value);
QColor mixColor(const QColor& a, const QColor& b, double t);
QColor shade(const QColor& c, double factor);  // factor < 1 darker, > 1 lighter
// A colour along a ramp of stops (t in 0..1, stops evenly spaced).
QColor ramp(const std::vector<QColor>& stops, double t);

// ---- Pictures ---------------------------------------------------------

QImage newImage(int w, int h, const QColor& fill);
QImage newArgb(int w, int h);  // transparent
// Fills every pixel from f(u, v) with u, v in 0..1 (pixel centres).
QImage shadePixels(int w, int h, const std::function<QColor(double u, double v)>& f);
// Replaces every pixel whose alpha is below `threshold` by `key` and makes
// the picture opaque: pictures drawn with a key colour for transparency.
QImage flattenOnKey(const QImage& argb, const QColor& key, int threshold = 128);
// Draws the picture of `draw` nine times, offset by the tile size, so
// anything crossing an edge wraps round (seamless motifs).
void drawWrapped(QPainter& p, int w, int h, const std::function<void(QPainter&)>& draw);

// A card-shaped outline with the three-pixel corner cuts the table drawing
// uses: the outline runs along the outermost pixels, one pixel diagonal in
// each corner; the twelve corner pixels outside it are set to `corner`.
void cardOutline(QImage& img, const QColor& line, const QColor& corner);

// Text in the application font family the generator uses everywhere.
QFont uiFont(double pixelSize, bool bold = false);
QFont serifFont(double pixelSize, bool bold = false);

// The four suits as vector shapes in a unit box (0..1 x 0..1, y down).
enum class Suit { Hearts, Diamonds, Clubs, Spades };
QPainterPath suitPath(Suit s);
// A suit shape fitted into `r`.
void drawSuit(QPainter& p, Suit s, const QRectF& r, const QColor& c);
QColor suitColor(Suit s);

}  // namespace pzgen
