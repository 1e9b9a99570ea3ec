// Table backgrounds: Images/B101-B105 (the set for 256-colour screens),
// B257-B324 (the pictures of the Preferences' background tree, by its
// names) and Y001 (the demo table). All are seamless tiles made from
// periodic noise and drawn motifs, kept mid-dark and calm so that cards
// stand out on them.
#include <QPainterPath>
#include <cmath>
#include <map>

#include "gen_parts.h"

namespace pzgen {

namespace {

// Renders the table backgrounds as square tiles, each from a generator that takes a tile size T
// plus colours, counts and usually a seed. Most generators hand shadePixels a lambda from tile
// coordinates (u, v) to a colour, built from the noise helpers nf and nt, from cellular cells and
// from lit, which turns a height function into a light factor. The drawn ones go through painted,
// or set up a QPainter on a shaded image, and hand their drawing to drawWrapped. backgrounds pairs
// each picture number with a maker lambda; the 256-colour set is made at 128 pixels and reduced by
// posterize. addBackgroundJobs queues one job per picture plus the demo tile, and each job renders
// only when it runs, then passes the image to out.imagesBmp.
constexpr double Tau = 6.283185307179586;

using Tile = QImage (*)();

// Multiplies u and v by period and gives fbm that same period, so one unit of u or v spans period
// noise cells; an integer period is what the generators below pass so the noise lines up across
// the tile edge.
float nf(double u, double v, int period, int oct, uint32_t seed, float gain = 0.5f) {
  return fbm(static_cast<float>(u * period), static_cast<float>(v * period), period, oct, seed, gain);
}
// Same scaling as nf, but through turbulence and with no gain argument.
float nt(double u, double v, int period, int oct, uint32_t seed) {
  return turbulence(static_cast<float>(u * period), static_cast<float>(v * period), period, oct, seed);
}

// Light from the upper left over a height field h(u, v) (periodic).
double lit(const std::function<double(double, double)>& h, double u, double v, double d,
           double strength) {
  // Central differences over plus and minus d give the slope; callers pass d = 1/T, one pixel, and
  // strength exaggerates the relief.
  const double dx = (h(u + d, v) - h(u - d, v)) * strength;
  const double dy = (h(u, v + d) - h(u, v - d)) * strength;
  // The surface normal is (-dx, -dy, 1) normalised; nz is 1 over that vector's length.
  const double nz = 1.0 / std::sqrt(dx * dx + dy * dy + 1);
  const double nx = -dx * nz, ny = -dy * nz;
  // The light vector has length about 1 (0.25 + 0.25 + 0.5). Example: a flat patch gives dx = dy =
  // 0, nz = 1 and a result of 0.707; slopes facing away from the light drop toward 0, where the
  // clamp holds them.
  const double lx = -0.5, ly = -0.5, lz = 0.707;
  return std::clamp(nx * lx + ny * ly + nz * lz, 0.0, 1.0);
}

// Reduces a picture to a few shades between its darkest and lightest
// colour (the set for 256-colour screens).
QImage posterize(QImage img, int levels) {
  // Brightness weights for red, green and blue; lo and hi are chosen by this value, not by any
  // single channel.
  auto luma = [](QRgb p) { return 0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p); };
  // First pass: the darkest and lightest pixel by luma, starting from pixel (0, 0), so the image
  // must have at least one pixel.
  QRgb lo = img.pixel(0, 0), hi = lo;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (luma(p) < luma(lo)) lo = p;
      if (luma(p) > luma(hi)) hi = p;
    }
  // Keeping l1 at least l0 + 1 avoids dividing by zero on a flat image, whose pixels all get t = 0
  // and become lo.
  const double l0 = luma(lo), l1 = std::max(luma(hi), l0 + 1);
  for (int y = 0; y < img.height(); ++y) {
    // Writes pixels in place through scanLine, which needs a 32-bit-per-pixel image format for the
    // QRgb cast to hold.
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      // levels must be at least 2, or levels - 1 is zero. Example with 6 levels: a luma halfway
      // between l0 and l1 gives 0.5 * 5 = 2.5, std::round makes it 3, so t = 0.6 and the pixel
      // becomes a 60% mix from lo toward hi.
      const double t = std::round((luma(line[x]) - l0) / (l1 - l0) * (levels - 1)) / (levels - 1);
      line[x] = mixColor(QColor(lo), QColor(hi), t).rgb();
    }
  }
  return img;
}

// ---- Cloths -----------------------------------------------------------

QImage felt(int T, const QColor& base, double grain, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    // A broad layer of 4 noise cells per tile (weight 0.6) plus fine fibres at 64 (weight 0.4);
    // grain sets how far this sum moves brightness away from 1.
    const double n = 0.6 * nf(u, v, 4, 3, seed) + 0.4 * nf(u, v, 64, 2, seed + 7);
    return shade(base, 1 + grain * n);
  });
}

// Woven threads: warp and weft crossing over and under, `threads` per tile.
QImage weave(int T, const QColor& warp, const QColor& weft, int threads, int over, double fuzz,
             uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    // ix and iy index the crossing cell of the thread grid, fx and fy the position inside it; with
    // T = 256 and 64 threads each cell is 4 pixels.
    const double x = u * threads, y = v * threads;
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const double fx = x - ix, fy = y - iy;
    // Plain weave (over 1) alternates; a twill (over 2) steps diagonally.
    const bool warpOnTop = ((ix + iy) % (over + 1)) != 0;
    // With over = 1, cell (0, 0) shows weft and (1, 0) warp, a checkerboard; with over = 2, weft
    // shows only where ix + iy is a multiple of 3, giving diagonal lines. sin(f * pi) is 0 at a
    // thread's edges and 1 at its middle, rounding the thread across its width.
    const double across = warpOnTop ? std::sin(fx * M_PI) : std::sin(fy * M_PI);
    const QColor c = warpOnTop ? warp : weft;
    // Per-thread fuzz follows the thread grid (period = threads), and a slow 4-cell layer adds
    // 0.05 of mottling over the whole cloth.
    const double n = nf(u, v, threads, 2, seed) * fuzz + nf(u, v, 4, 2, seed + 3) * 0.05;
    // Brightness runs from 0.55 at a thread's edge to 1.05 at its crown before the noise is added.
    return shade(c, 0.55 + 0.5 * across + n);
  });
}

QImage velvet(int T, const QColor& base, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    // A single fine octave at 96 cells gives the pile; a broad 3-cell layer with more weight gives
    // the sheen.
    const double pile = nf(u, v, 96, 1, seed) * 0.10;
    const double sheen = nf(u, v, 3, 3, seed + 5) * 0.22;
    return shade(base, 1 + pile + sheen);
  });
}

QImage carpet(int T, const QColor& a, const QColor& b, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    const double fibres = nf(u, v, 128, 1, seed) * 0.16 + nf(u, v, 32, 2, seed + 1) * 0.1;
    // cos(4 pi u) * cos(4 pi v) is 1 at u, v in {0, 0.5} and also at (0.25, 0.25), where both are
    // -1, so the motif peaks on a staggered grid and the colour mixes up to 45% toward b there.
    const double motif = 0.5 + 0.5 * std::cos(Tau * 2 * u) * std::cos(Tau * 2 * v);
    return shade(mixColor(a, b, motif * 0.45), 1 + fibres);
  });
}

QImage spongy(int T, const QColor& base, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    // Two cell layers, 10 and 24 per tile. A pit deepens as the distance to the nearest cell point
    // d1 falls: the coarse term reaches full depth at d1 = 0.18 ((0.38 - 0.18) * 5 = 1), the fine
    // one at about d1 = 0.13.
    const Cell c = cellular(static_cast<float>(u * 10), static_cast<float>(v * 10), 10, seed);
    const Cell f = cellular(static_cast<float>(u * 24), static_cast<float>(v * 24), 24, seed + 1);
    const double hole = std::clamp((0.38 - c.d1) * 5, 0.0, 1.0) * 0.5 +
                        std::clamp((0.3 - f.d1) * 6, 0.0, 1.0) * 0.35;
    return shade(base, 1.05 - hole + nf(u, v, 16, 2, seed + 2) * 0.08);
  });
}

// ---- Woods ------------------------------------------------------------

// Grain running across the tile: rings bent by noise, plus fine streaks.
QColor grainAt(double u, double v, const QColor& light, const QColor& dark, int rings, double warp,
               uint32_t seed) {
  // n bends the rings; rings sets the light and dark cycles down the tile, and an integer ring
  // count makes the sine match at v = 0 and v = 1.
  const double n = nf(u, v, 2, 4, seed) * warp;
  // Example: t = 0.5 goes through pow(t, 1.6) to about 0.33, so the ramp spends more of each ring
  // on the dark side.
  const double t = 0.5 + 0.5 * std::sin(Tau * (v * rings + n));
  const double streak =
      fbmStretched(static_cast<float>(u * 16), static_cast<float>(v * 64), 16, 64, 2, seed + 9) * 0.12;
  return shade(ramp({dark, mixColor(dark, light, 0.6), light}, std::pow(t, 1.6)), 1 + streak);
}

QImage wood(int T, const QColor& light, const QColor& dark, int rings, double warp, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) { return grainAt(u, v, light, dark, rings, warp, seed); });
}

// Plank floor: `rows` rows of boards per tile, two boards to a row, the
// joints of every other row half a board along.
QImage planks(int T, const QColor& light, const QColor& dark, int rows, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    // row and fv place v within its row; odd rows add 0.5 to bu, moving their joints half a board
    // along.
    const int row = static_cast<int>(v * rows);
    const double fv = v * rows - row;
    const double bu = u * 2 + (row % 2) * 0.5;
    // On odd rows bu runs from 0.5 to 2.5, and floor(bu) = 2 wraps to board 0, the same board as
    // bu in [0.5, 1), so the board cut by the tile edge keeps one colour on both sides.
    const int board = static_cast<int>(std::floor(bu)) % 2;
    const double fb = bu - std::floor(bu);
    // id differs per row and board; it picks the grain seed (seed + id % 7) and a tone from 0.9 to
    // 1.19 via mix64(id) % 100.
    const uint32_t id = seed + row * 17 + board * 5;
    QColor c = grainAt(u, v, light, dark, 3 * rows, 0.6, seed + id % 7);
    c = shade(c, 0.9 + 0.2 * (mix64(id) % 100) / 100.0);
    // Joints darken to half brightness. With T = 256 and 4 rows a row is 64 pixels, so fv < 0.04
    // darkens about 2.5 pixels at each long edge; fb bands are 0.8% of a 128-pixel board, about 1
    // pixel.
    if (fv < 0.04 || fv > 0.96 || fb < 0.008 || fb > 0.992) c = shade(c, 0.5);
    return c;
  });
}

// Parquet in squares of three short boards, turning a quarter each square.
QImage parquet(int T, const QColor& light, const QColor& dark, int squares, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    // sx and sy pick the square; squares where sx + sy is odd swap fx and fy, so their boards run
    // the other way.
    const int sx = static_cast<int>(u * squares), sy = static_cast<int>(v * squares);
    double fx = u * squares - sx, fy = v * squares - sy;
    const bool turned = (sx + sy) & 1;
    if (turned) std::swap(fx, fy);
    // Three boards per square; fb is the position across the current board.
    const int board = static_cast<int>(fy * 3);
    const double fb = fy * 3 - board;
    const uint32_t id = seed + (sx * 31 + sy) * 7 + board;
    // Each board samples grain at an offset taken from id (id % 13 / 13 along, id % 7 / 7 across),
    // so neighbouring boards show unrelated grain; the 0.2 factor stretches it along the board.
    QColor c = grainAt(fx * 0.5 + (id % 13) / 13.0, fb * 0.2 + (id % 7) / 7.0, light, dark, 6, 0.4, seed);
    c = shade(c, 0.88 + 0.24 * (mix64(id) % 100) / 100.0);
    // T / squares is integer division. With T = 256 and 4 squares it is 64, so the multiplier is
    // about 21.3, a board's height in pixels; edge < 0.35 then darkens about 0.35 pixel at board
    // seams but about 1 pixel (fx < 0.0164 of 64) at a square's ends.
    const double edge = std::min({fb, 1 - fb, fx, 1 - fx}) * (T / squares) / 3.0;
    if (edge < 0.35) c = shade(c, 0.55);
    return c;
  });
}

QImage cork(int T, const QColor& base, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    const Cell c = cellular(static_cast<float>(u * 40), static_cast<float>(v * 40), 40, seed);
    // Each cork granule (cell) gets a tone from its id, 0.8 to 1.15, plus some noise.
    const double bits = (c.id % 100) / 100.0;
    double f = 0.8 + 0.35 * bits + nf(u, v, 24, 2, seed + 1) * 0.15;
    // Granules whose id is a multiple of 4 get a dark pit, 0.55 of the tone, where d1 is under
    // 0.18.
    if (c.d1 < 0.18 && (c.id & 3) == 0) f *= 0.55;
    return shade(base, f);
  });
}

QImage carved(int T, const QColor& light, const QColor& dark, uint32_t seed) {
  auto h = [](double u, double v) {
    // A diamond lattice of 4 by 4 diamonds: a is the sum of distances to the two diagonal line
    // sets and lies in 0 to 1. The + 8 keeps the fmod argument positive, since 4u - 4v can reach
    // -4 and fmod of a negative number is negative.
    const double a = std::fabs(std::fmod(u * 4 + v * 4, 1.0) - 0.5) + std::fabs(std::fmod(u * 4 - v * 4 + 8, 1.0) - 0.5);
    // Raised where a < 0.5, full height from a below about 0.33, so the lattice reads as carved
    // ridges.
    return std::clamp((0.5 - a) * 6, 0.0, 1.0);
  };
  return shadePixels(T, T, [&](double u, double v) {
    const QColor c = grainAt(u, v, light, dark, 5, 0.8, seed);
    // Relief light scales the grain from 0.55 in shadow to 1.25 fully lit.
    return shade(c, 0.55 + 0.7 * lit(h, u, v, 1.0 / T, 0.6));
  });
}

// ---- Stones -----------------------------------------------------------

QImage marble(int T, const QColor& base, const QColor& vein, double veins, double amp, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    const double t = nt(u, v, 3, 5, seed);
    // Veins follow diagonals (u + v) bent by turbulence; with an integer veins count, moving u or
    // v by one shifts the sine by whole periods, so the tile edges match.
    const double s = std::fabs(std::sin(Tau * ((u + v) * veins + amp * t)));
    // The eighth power keeps veins thin: s = 0.1 gives 0.9^8, about 0.43, while s = 0.5 gives
    // about 0.004.
    const double veinAmount = std::pow(1 - s, 8);
    const QColor c = shade(base, 1 + nf(u, v, 5, 4, seed + 2) * 0.12);
    return mixColor(c, vein, veinAmount * 0.85);
  });
}

QImage granite(int T, const std::vector<QColor>& colors, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    const Cell c = cellular(static_cast<float>(u * 48), static_cast<float>(v * 48), 48, seed);
    // colors must not be empty, since the cell id is taken modulo its size; each of the
    // 48-per-tile cells takes one palette colour, and points with d1 < 0.15 get 0.1 more
    // brightness as flecks.
    const QColor g = colors[c.id % colors.size()];
    return shade(g, 0.9 + nf(u, v, 16, 2, seed + 4) * 0.15 + (c.d1 < 0.15 ? 0.1 : 0));
  });
}

QImage chalk(int T, const QColor& base, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    return shade(base, 1 + nf(u, v, 4, 5, seed) * 0.1 + nf(u, v, 64, 1, seed + 1) * 0.04);
  });
}

QImage stones(int T, const QColor& base, const QColor& gap, int cells, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    const Cell c = cellular(static_cast<float>(u * cells), static_cast<float>(v * cells), cells, seed);
    // d2 - d1 is small near the border between two cells; under 0.08 the pixel is plain gap
    // colour.
    const double border = c.d2 - c.d1;
    if (border < 0.08) return gap;
    // Example: just past the gap, border 0.08 gives a dome of 0.18; it reaches 1 at about 0.45, so
    // stones brighten toward their middle.
    const double dome = std::clamp(border * 2.2, 0.0, 1.0);
    // A tone per stone from id % 97, 0.75 to about 1.15.
    const QColor s = shade(base, 0.75 + 0.4 * ((c.id % 97) / 97.0));
    return shade(s, 0.7 + 0.4 * dome + nf(u, v, 32, 2, seed + 1) * 0.06);
  });
}

QImage bricks(int T, const QColor& brick, const QColor& mortar, int rows, int perRow, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    const int row = static_cast<int>(v * rows);
    const double fv = v * rows - row;
    // Odd rows start half a brick along; bu reaches perRow + 0.5 there, so col can equal perRow.
    double bu = u * perRow + (row % 2) * 0.5;
    const int col = static_cast<int>(std::floor(bu));
    const double fu = bu - col;
    // Mortar covers only the bottom of fv and fu, since each brick's far edge meets the next
    // brick's mortar. Example with 8 rows and 3 per row: mh = 0.08 and mw = 0.035, about 2.6 and 3
    // pixels at T = 256.
    const double mh = 0.08, mw = 0.08 * perRow / rows * 0.5 + 0.02;
    if (fv < mh || fu < mw) return shade(mortar, 1 + nf(u, v, 32, 2, seed) * 0.1);
    // col is folded into 0 to perRow - 1 for the colour, so the half brick at the end of an odd
    // row matches the half at its start across the tile edge.
    const uint32_t id = static_cast<uint32_t>(mix64(seed + row * 131 + ((col % perRow) + perRow) % perRow));
    const QColor b = shade(brick, 0.82 + 0.3 * (id % 100) / 100.0);
    return shade(b, 1 + nf(u, v, 24, 3, seed + 1) * 0.14);
  });
}

// ---- Surfaces ---------------------------------------------------------

QImage rough(int T, const QColor& base, int period, double strength, uint32_t seed) {
  // A five-octave height field; period sets the size of the bumps and strength the steepness of
  // their light.
  auto h = [&](double u, double v) { return double(nf(u, v, period, 5, seed)); };
  return shadePixels(T, T, [&](double u, double v) {
    // Example: a flat patch lights to 0.707, so brightness is 0.6 + 0.65 * 0.707, about 1.06; a
    // fully shadowed slope gives 0.6.
    return shade(base, 0.6 + 0.65 * lit(h, u, v, 1.0 / T, strength));
  });
}

QImage smooth(int T, const QColor& a, const QColor& b, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    // Broad noise, 2 cells per tile, mixes the two colours; about half a and half b where it is 0.
    return mixColor(a, b, 0.5 + 0.5 * nf(u, v, 2, 3, seed));
  });
}

QImage glass(int T, const QColor& base, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    const Cell c = cellular(static_cast<float>(u * 8), static_cast<float>(v * 8), 8, seed);
    // ridge is 1 on the border between two cells and 0 once d2 - d1 reaches 0.25, so lead-like
    // lines outline each of the 8-per-tile panes.
    const double ridge = std::clamp(1.0 - (c.d2 - c.d1) * 4.0, 0.0, 1.0);
    return shade(base, 0.85 + 0.35 * ridge + nf(u, v, 6, 2, seed + 1) * 0.05);
  });
}

QImage wax(int T, const QColor& base, uint32_t seed) {
  auto h = [&](double u, double v) { return double(nf(u, v, 3, 3, seed)); };
  return shadePixels(T, T, [&](double u, double v) {
    const double l = lit(h, u, v, 1.0 / T, 2.5);
    // The twelfth power adds a highlight only on the most lit slopes: l = 0.9 adds about 0.07, l =
    // 1 adds the full 0.25.
    return shade(base, 0.75 + 0.35 * l + 0.25 * std::pow(l, 12));
  });
}

QImage brushed(int T, const QColor& base, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    const double streak =
        fbmStretched(static_cast<float>(u * 2), static_cast<float>(v * 128), 2, 128, 3, seed) * 0.18;
    // One slow cosine band per tile height, so the sheen repeats at the tile edge.
    const double band = 0.12 * std::cos(Tau * v);
    return shade(base, 1 + streak + band);
  });
}

QImage foldPaper(int T, const QColor& base, uint32_t seed) {
  // Height is 1 minus turbulence, so turbulence's high values become valleys; the strong strength
  // of 3 sharpens them into creases under lit.
  auto h = [&](double u, double v) { return 1.0 - nt(u, v, 3, 4, seed); };
  return shadePixels(T, T, [&](double u, double v) {
    return shade(base, 0.72 + 0.4 * lit(h, u, v, 1.0 / T, 3.0));
  });
}

// ---- Colour fantasies -------------------------------------------------

QImage plasma(int T, const std::vector<QColor>& pal, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    const double w = nf(u, v, 2, 3, seed) * 0.6;
    // Three sine waves warped by the same noise; the integer frequencies (u, 2v, u + v) keep them
    // matching at the tile edges. Their sum lies in -3 to 3.
    double t = std::sin(Tau * (u + w)) + std::sin(Tau * (v * 2 + w)) + std::sin(Tau * (u + v + w * 0.5));
    // Maps that range onto 0 to 1 (-3 to 0, 3 to 1).
    t = 0.5 + t / 6;
    // The second sine makes the ramp run out to the last colour and back, so neighbouring areas
    // blend instead of jumping from last colour to first.
    return ramp(pal, 0.5 + 0.5 * std::sin(Tau * t));
  });
}

QImage fractal(int T, const std::vector<QColor>& pal, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    // Two noise fields shift the sample point before the turbulence, curling its shapes.
    const double wu = nf(u, v, 3, 4, seed) * 0.35, wv = nf(u, v, 3, 4, seed + 9) * 0.35;
    const double r = 1 - nt(u + wu, v + wv, 4, 6, seed + 3);
    // Inverted turbulence raised to 2.2 keeps most of the picture near the first palette colour,
    // with the later ones only along the brightest threads.
    return ramp(pal, std::pow(r, 2.2));
  });
}

// ---- Drawn patterns ---------------------------------------------------

QImage painted(int T, const QColor& ground, const std::function<void(QPainter&)>& draw) {
  // Starts from newImage with the ground colour, turns on antialiasing and hands draw to
  // drawWrapped; the callers' shapes are all drawn through this painter.
  QImage img = newImage(T, T, ground);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawWrapped(p, T, T, draw);
  return img;
}

QImage spheres(int T, const QColor& ground, const QColor& ball, int n, bool scattered, uint32_t seed) {
  return painted(T, ground, [&](QPainter& p) {
    // A fresh Rng with the same seed is made on each run of the callback, so every run draws the
    // same sequence of spheres.
    Rng rng(seed);
    for (int i = 0; i < n * n; ++i) {
      // In grid mode spheres sit at cell centres; T / n is integer division. Example, T = 128 and
      // n = 4: centres at 16, 48, 80 and 112 with radius 32 * 0.38 = 12.16. Scattered mode draws
      // random positions and radii from 3% to 9% of T.
      const double cx = scattered ? rng.range(0, T) : (i % n + 0.5) * T / n;
      const double cy = scattered ? rng.range(0, T) : (i / n + 0.5) * T / n;
      const double r = scattered ? rng.range(T * 0.03, T * 0.09) : T / n * 0.38;
      // The highlight sits up and to the left of centre, the same side as lit's light.
      QRadialGradient g(QPointF(cx - r * 0.35, cy - r * 0.35), r * 1.3);
      const QColor c = scattered ? shade(ball, rng.range(0.8, 1.2)) : ball;
      g.setColorAt(0, shade(c, 1.5));
      g.setColorAt(0.5, c);
      g.setColorAt(1, shade(c, 0.45));
      p.setPen(Qt::NoPen);
      // A translucent black disc moved down and right is drawn first as the shadow, then the
      // shaded ball over it.
      p.setBrush(QColor(0, 0, 0, 50));
      p.drawEllipse(QPointF(cx + r * 0.15, cy + r * 0.2), r, r);
      p.setBrush(g);
      p.drawEllipse(QPointF(cx, cy), r, r);
    }
  });
}

QImage scales(int T, const QColor& a, const QColor& b, int n) {
  return painted(T, shade(a, 0.6), [&](QPainter& p) {
    // Rows are s/2 apart and odd rows shift by s/2; the loops start at -1 and end past n so scales
    // cut by the tile edge are drawn too.
    const double s = double(T) / n;
    for (int row = -1; row <= n * 2; ++row)
      for (int col = -1; col <= n; ++col) {
        // For row -1, row % 2 is -1, so it shifts by -s/2, the same stagger as the other odd rows;
        // later rows are drawn over earlier ones, overlapping them like scales.
        const double cx = col * s + (row % 2) * s / 2, cy = row * s / 2;
        QRadialGradient g(QPointF(cx, cy + s * 0.1), s * 0.7);
        g.setColorAt(0, b);
        g.setColorAt(1, a);
        p.setPen(QPen(shade(a, 0.5), 1));
        p.setBrush(g);
        // Angles are in sixteenths of a degree: starting at 180 degrees and sweeping 180 degrees
        // through 270 draws the lower half of each circle.
        p.drawChord(QRectF(cx - s / 2, cy - s / 2, s, s), 180 * 16, 180 * 16);
      }
  });
}

QImage waves(int T, const QColor& a, const QColor& b, int bands) {
  return shadePixels(T, T, [&](double u, double v) {
    // Horizontal bands, bands per tile, bent by a sine with two periods across u.
    const double t = v * bands + 0.25 * std::sin(Tau * u * 2);
    const double f = t - std::floor(t);
    // f is the fraction within a band; one full sine per band, from the midway mix through b, back
    // and through a.
    return mixColor(a, b, 0.5 + 0.5 * std::sin(Tau * f));
  });
}

QImage ceramics(int T, const QColor& glaze, const QColor& ink, int tiles, int motif) {
  // The fixed grey ground shows as grout between the tiles.
  return painted(T, QColor(200, 195, 185), [&](QPainter& p) {
    const double s = double(T) / tiles;
    for (int i = 0; i < tiles; ++i)
      for (int j = 0; j < tiles; ++j) {
        // Insetting each tile by 1 pixel on every side leaves a 2-pixel grout line between tiles.
        const QRectF r(i * s + 1, j * s + 1, s - 2, s - 2);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, shade(glaze, 1.15));
        g.setColorAt(1, shade(glaze, 0.85));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r, 2, 2);
        p.setPen(QPen(ink, s * 0.06));
        p.setBrush(Qt::NoBrush);
        const QPointF c = r.center();
        // motif 0 draws two rings at radii 0.28 and 0.1 of a tile; any other value draws four
        // petals turned a quarter apart.
        if (motif == 0) {
          p.drawEllipse(c, s * 0.28, s * 0.28);
          p.drawEllipse(c, s * 0.1, s * 0.1);
        } else {
          for (int k = 0; k < 4; ++k) {
            p.save();
            p.translate(c);
            p.rotate(k * 90);
            p.drawEllipse(QPointF(0, -s * 0.2), s * 0.1, s * 0.2);
            p.restore();
          }
        }
      }
  });
}

// A labyrinth on a torus (so it tiles), grown by a depth-first walk.
QImage labyrinth(int T, const QColor& ground, const QColor& wall, int n, uint32_t seed) {
  // Cells are numbered x + y * n; the walk starts at cell 0 and seen marks cells already joined.
  std::vector<int> seen(n * n, 0);
  std::vector<std::pair<int, int>> links;
  std::vector<int> stack{0};
  seen[0] = 1;
  Rng rng(seed);
  while (!stack.empty()) {
    const int c = stack.back();
    const int x = c % n, y = c / n;
    int opts[4], k = 0;
    // Right, left, down and up neighbours, each wrapped modulo n, so the grid is a torus.
    const int nb[4] = {((x + 1) % n) + y * n, ((x + n - 1) % n) + y * n, x + ((y + 1) % n) * n,
                       x + ((y + n - 1) % n) * n};
    for (int i = 0; i < 4; ++i)
      if (!seen[nb[i]]) opts[k++] = nb[i];
    // A cell with no unseen neighbour is a dead end; popping it backtracks to the previous cell.
    if (!k) {
      stack.pop_back();
      continue;
    }
    const int to = opts[rng.below(k)];
    seen[to] = 1;
    // Each cell other than 0 is linked once, when first reached, so links ends with n * n - 1
    // entries forming a tree, one path between any two cells.
    links.push_back({c, to});
    stack.push_back(to);
  }
  return painted(T, wall, [&](QPainter& p) {
    const double s = double(T) / n;
    // The walls are the ground of the image and the passages are painted over it; the pen is 0.55
    // of a cell wide with square caps so corners close.
    p.setPen(QPen(ground, s * 0.55, Qt::SolidLine, Qt::SquareCap));
    for (auto [a, b] : links) {
      // Example with n = 12 and T = 128 (s about 10.67): linking x = 0 to x = 11 gives pa.x = 5.33
      // and pb.x = 117.33, over 1.5 s apart, so pb.x becomes pa.x - s, about -5.33, past the left
      // edge.
      QPointF pa((a % n + 0.5) * s, (a / n + 0.5) * s), pb((b % n + 0.5) * s, (b / n + 0.5) * s);
      // Links across the edge wrap; draw them as a short stub on each side.
      if (std::fabs(pa.x() - pb.x()) > s * 1.5) pb.setX(pb.x() < pa.x() ? pa.x() + s : pa.x() - s);
      if (std::fabs(pa.y() - pb.y()) > s * 1.5) pb.setY(pb.y() < pa.y() ? pa.y() + s : pa.y() - s);
      p.drawLine(pa, pb);
    }
  });
}

QImage letters(int T, const QColor& ground, const QColor& ink, uint32_t seed) {
  return painted(T, ground, [&](QPainter& p) {
    Rng rng(seed);
    // 27 glyphs; below takes the size of this string.
    const QString abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZ&";
    for (int i = 0; i < 40; ++i) {
      // The first argument is drawn from 14 to 34 and the second from below(2); italic when
      // below(3) returns 0.
      QFont f = serifFont(rng.range(14, 34), rng.below(2));
      f.setItalic(rng.below(3) == 0);
      p.setFont(f);
      p.setPen(shade(ink, rng.range(0.85, 1.15)));
      p.save();
      // Each glyph gets its own origin and a tilt of up to 30 degrees either way; save and restore
      // keep these from piling up across the 40 glyphs.
      p.translate(rng.range(0, T), rng.range(0, T));
      p.rotate(rng.range(-30, 30));
      p.drawText(0, 0, QString(abc[rng.below(static_cast<int>(abc.size()))]));
      p.restore();
    }
  });
}

QImage starrySky(int T, uint32_t seed) {
  QImage img = shadePixels(T, T, [&](double u, double v) {
    // Only positive noise tints the night blue toward purple, at most 60%; the rest stays the base
    // colour.
    const double neb = std::max(0.0, double(nf(u, v, 3, 5, seed))) * 0.6;
    return mixColor(QColor(8, 12, 40), QColor(70, 40, 110), neb);
  });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawWrapped(p, T, T, [&](QPainter& q) {
    Rng rng(seed + 1);
    q.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
      // When rng.unit() is below 0.9 a star gets the small radius, 0.3 to 0.8; otherwise 1.0 to
      // 1.6.
      const double r = rng.unit() < 0.9 ? rng.range(0.3, 0.8) : rng.range(1.0, 1.6);
      // White to pale yellow (blue channel 200 to 255) with random opacity from 140 to 255.
      q.setBrush(QColor(255, 255, rng.range(200, 255), rng.range(140, 255)));
      q.drawEllipse(QPointF(rng.range(0, T), rng.range(0, T)), r, r);
    }
  });
  return img;
}

QImage meadow(int T, uint32_t seed) {
  // Green felt ground; the grass uses seed + 2 so its random numbers differ from the felt's noise
  // seeds.
  QImage img = felt(T, QColor(55, 105, 40), 0.3, seed);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawWrapped(p, T, T, [&](QPainter& q) {
    Rng rng(seed + 2);
    // 900 blades from 5 to 12 pixels long, leaning up to 3 pixels sideways, in random greens.
    for (int i = 0; i < 900; ++i) {
      const double x = rng.range(0, T), y = rng.range(0, T), len = rng.range(5, 12);
      q.setPen(QPen(QColor(rng.range(50, 110), rng.range(110, 170), rng.range(30, 60)), 1.0));
      q.drawLine(QPointF(x, y), QPointF(x + rng.range(-3, 3), y - len));
    }
    // 14 small dots, white or yellow depending on below(2).
    for (int i = 0; i < 14; ++i) {
        const QColor c = rng.below(2) ? QColor(250, 240, 120) : QColor(245, 245, 245);
        q.setPen(Qt::NoPen);
        q.setBrush(c);
        q.drawEllipse(QPointF(rng.range(0, T), rng.range(0, T)), 1.6, 1.6);
      }
  });
  return img;
}

QImage wallpaper(int T, const QColor& ground, const QColor& stripe, const QColor& motif, int style) {
  return painted(T, ground, [&](QPainter& p) {
    const int n = 4;
    const double s = double(T) / n;
    // Four vertical stripes, 0.16 of a column wide, each centred at 0.5 of its column (0.42 +
    // 0.08).
    for (int i = 0; i < n; ++i) p.fillRect(QRectF(i * s + s * 0.42, 0, s * 0.16, T), stripe);
    p.setPen(Qt::NoPen);
    p.setBrush(motif);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        // Motifs sit at column starts on even rows and half a column along, on the stripes, on odd
        // rows.
        const QPointF c((i + 0.0) * s + s * (j % 2 ? 0.5 : 0), (j + 0.5) * s);
        if (style == 0) {  // small fleurons
          for (int k = 0; k < 4; ++k) {
            p.save();
            p.translate(c);
            p.rotate(k * 90);
            p.drawEllipse(QPointF(0, -s * 0.12), s * 0.05, s * 0.11);
            p.restore();
          }
        } else {  // diamonds
          QPolygonF d;
          d << c + QPointF(0, -s * 0.18) << c + QPointF(s * 0.11, 0) << c + QPointF(0, s * 0.18)
            << c + QPointF(-s * 0.11, 0);
          p.drawPolygon(d);
        }
      }
  });
}

QImage pattern(int T, int style) {
  switch (style) {
    case 1:  // argyle diamonds
      // Diamonds on a 4 by 4 grid, coloured in a checkerboard by i + j, each touching its
      // neighbours at their points.
      return painted(T, QColor(40, 60, 90), [&](QPainter& p) {
        const int n = 4;
        const double s = double(T) / n;
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j) {
            QPolygonF d;
            const QPointF c((i + 0.5) * s, (j + 0.5) * s);
            d << c + QPointF(0, -s / 2) << c + QPointF(s / 2, 0) << c + QPointF(0, s / 2) << c + QPointF(-s / 2, 0);
            p.setPen(Qt::NoPen);
            p.setBrush((i + j) % 2 ? QColor(60, 85, 120) : QColor(90, 50, 60));
            p.drawPolygon(d);
          }
        p.setPen(QPen(QColor(190, 170, 110), 1, Qt::DashLine));
        // i runs from -n to 2n so the diagonal dashed lines in both directions cross the whole
        // tile, including lines starting left or right of it.
        for (int i = -n; i <= 2 * n; ++i) {
          p.drawLine(QPointF(i * s, 0), QPointF(i * s + T, T));
          p.drawLine(QPointF(i * s, 0), QPointF(i * s - T, T));
        }
      });
    case 2:  // quatrefoils
      return painted(T, QColor(30, 70, 70), [&](QPainter& p) {
        const int n = 4;
        const double s = double(T) / n;
        p.setPen(QPen(QColor(120, 170, 150), 1.5));
        p.setBrush(QColor(40, 95, 90));
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j) {
            const QPointF c((i + 0.5) * s, (j + 0.5) * s);
            QPainterPath q;
            for (int k = 0; k < 4; ++k) {
              // Four circles of radius 0.17 s, centred 0.17 s from the middle at 0, 90, 180 and
              // 270 degrees, so each passes through the middle.
              const double a = k * M_PI / 2;
              q.addEllipse(c + QPointF(std::cos(a), std::sin(a)) * s * 0.17, s * 0.17, s * 0.17);
            }
            q.setFillRule(Qt::WindingFill);
            // simplified merges the four overlapping circles into one outline, so the pen draws
            // only the outer edge of the quatrefoil.
            p.drawPath(q.simplified());
          }
      });
    case 3:  // hexagons
      return painted(T, QColor(70, 55, 40), [&](QPainter& p) {
        const int n = 6;
        const double s = double(T) / n;        // column spacing
        // With radius s / sqrt(3), a hexagon is exactly s wide across its flats, the column
        // spacing.
        const double r = s / std::sqrt(3.0);  // hexagon radius
        p.setPen(QPen(QColor(150, 120, 70), 1.2));
        p.setBrush(QColor(95, 75, 50));
        for (int i = -1; i <= n; ++i)
          for (int j = -1; j <= n; ++j) {
            // Even rows are unshifted and odd rows shift by s/2; for j = -1, j % 2 is -1, nonzero,
            // so it shifts like the odd rows. The stagger repeats every two rows, and n = 6 is
            // even, so the rows match at the tile edge.
            const QPointF c(i * s + (j % 2 ? s / 2 : 0), j * s);
            QPolygonF h;
            for (int k = 0; k < 6; ++k) {
              const double a = M_PI / 6 + k * M_PI / 3;
              // Vertices at 30 degrees plus multiples of 60 give a hexagon with a point at top and
              // bottom; 0.92 shrinks each so a gap shows around it.
              h << c + QPointF(std::cos(a), std::sin(a)) * r * 0.92;
            }
            p.drawPolygon(h);
          }
      });
    default:  // stars on a ground
      return painted(T, QColor(60, 30, 50), [&](QPainter& p) {
        const int n = 4;
        const double s = double(T) / n;
        p.setPen(Qt::NoPen);
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j) {
            // Odd rows shift by half a cell; with T = 128 and n = 4 the cell is 32 pixels.
            const QPointF c((i + (j % 2 ? 0.5 : 0)) * s, (j + 0.5) * s);
            QPainterPath st;
            for (int k = 0; k < 10; ++k) {
              // Ten points 36 degrees apart, alternating outer radius 0.2 s and inner 0.08 s,
              // starting straight up, give a five-pointed star.
              const double a = k * M_PI / 5, r = k % 2 ? s * 0.08 : s * 0.2;
              const QPointF pt = c + QPointF(std::sin(a) * r, -std::cos(a) * r);
              // The first point starts the path and the rest are joined to it.
              k ? st.lineTo(pt) : st.moveTo(pt);
            }
            st.closeSubpath();
            p.setBrush(QColor(200, 150, 80));
            p.drawPath(st);
          }
      });
  }
}

QImage ribbon(int T, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    // Diagonal stripes, four per tile along u + v, with a slight wave across them.
    const double t = (u + v) * 4 + 0.15 * std::sin(Tau * (u - v) * 2);
    const double f = t - std::floor(t);
    const double band = std::sin(M_PI * f);
    // Stripes alternate two colours by the parity of floor(t); a negative floor gives -1 % 2 = -1,
    // nonzero, the same colour as other odd stripes, and u or v moving by one shifts t by 4, so
    // the parity matches at the tile edge.
    const QColor c = (static_cast<int>(std::floor(t)) % 2) ? QColor(120, 30, 50) : QColor(140, 110, 40);
    // sin(pi f) is 0 at a stripe's edge and 1 at its middle; the 0.7 power widens the bright part.
    return shade(c, 0.45 + 0.8 * std::pow(band, 0.7) + nf(u, v, 8, 2, seed) * 0.05);
  });
}

QImage floorTiles(int T, const QColor& a, const QColor& b, int n, uint32_t seed) {
  return shadePixels(T, T, [&](double u, double v) {
    const int i = static_cast<int>(u * n), j = static_cast<int>(v * n);
    const double fu = u * n - i, fv = v * n - j;
    // Grout only on the left and top 4% of each tile; the next tile's grout closes its right and
    // bottom.
    if (fu < 0.04 || fv < 0.04) return QColor(60, 55, 50);
    const QColor c = (i + j) % 2 ? a : b;
    // The noise seed changes from tile to tile, so the mottling is unrelated between tiles; its
    // breaks fall on the grout lines.
    return shade(c, 0.95 + nf(u, v, 16, 3, seed + i * 7 + j) * 0.12);
  });
}

// Thin ribbed rows (the 256-colour "thousand rows" cloth).
QImage thousandRows(int T, const QColor& base) {
  return shadePixels(T, T, [&](double u, double v) {
    (void)u;
    // 32 ribs per tile, 4 pixels each at T = 128, shading from 0.65 to 1.05.
    const double f = std::sin(Tau * v * 32);
    return shade(base, 0.85 + 0.2 * f);
  });
}

// Woven cane: an open octagonal weave over a dark ground.
QImage caneBrake(int T) {
  return painted(T, QColor(50, 35, 20), [&](QPainter& p) {
    const int n = 4;
    const double s = double(T) / n;
    const QColor cane(200, 165, 100);
    p.setPen(QPen(shade(cane, 0.6), 1));
    p.setBrush(cane);
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) {
        // One horizontal and one vertical bar centred on each grid point; running to n inclusive
        // draws the bars that cross the tile edge.
        p.drawRect(QRectF(i * s - s * 0.5, j * s - s * 0.08, s, s * 0.16));
        p.drawRect(QRectF(i * s - s * 0.08, j * s - s * 0.5, s * 0.16, s));
      }
    p.save();
    p.setBrush(shade(cane, 0.9));
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) {
        p.save();
        // Two bars crossed at 45 and 135 degrees on each cell centre; their length, 1.4 s, nearly
        // spans the cell's diagonal of about 1.41 s.
        p.translate(i * s + s / 2, j * s + s / 2);
        p.rotate(45);
        p.drawRect(QRectF(-s * 0.7, -s * 0.06, s * 1.4, s * 0.12));
        p.rotate(90);
        p.drawRect(QRectF(-s * 0.7, -s * 0.06, s * 1.4, s * 0.12));
        p.restore();
      }
    p.restore();
  });
}

QImage demoTile(int T) {
  // Fixed seed 901, so the demo tile is the same picture on each run.
  QImage img = felt(T, QColor(20, 80, 40), 0.25, 901);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawWrapped(p, T, T, [&](QPainter& q) {
    q.setFont(uiFont(T * 0.16, true));
    q.setPen(QColor(40, 110, 60));
    q.save();
    q.translate(T * 0.5, T * 0.5);
    q.rotate(-30);
    // Text box T wide and 0.3 T high, centred on the tile's middle after the 30-degree rotation,
    // with a font from uiFont(0.16 T, true).
    q.drawText(QRectF(-T * 0.5, -T * 0.15, T, T * 0.3), Qt::AlignCenter, "DEMO");
    q.restore();
  });
  return img;
}

// number names the output file and is the seed for every maker that takes one; make renders only
// when called.
struct Background {
  int number;
  std::function<QImage()> make;
};

std::vector<Background> backgrounds() {
  // S is the tile size for most pictures, M the smaller size for the geometric and 256-colour
  // sets.
  const int S = 256, M = 128;
  const QColor walnut(95, 60, 35), walnutDark(50, 28, 15);
  // [=] copies S, M and the walnut colours into each lambda, so they stay valid after backgrounds
  // returns.
  return {
      // The 256-colour set (geometricals).
      {101, [=] { return posterize(parquet(M, QColor(170, 120, 70), QColor(110, 70, 35), 2, 101), 6); }},
      {102, [=] { return posterize(velvet(M, QColor(40, 90, 60), 102), 6); }},
      {103, [=] { return posterize(weave(M, QColor(70, 90, 130), QColor(55, 70, 105), 32, 1, 0.06, 103), 6); }},
      {104, [=] { return posterize(caneBrake(M), 6); }},
      {105, [=] { return posterize(thousandRows(M, QColor(60, 100, 70)), 6); }},
      // Colors fantasy.
      {279, [=] { return plasma(S, {QColor(40, 20, 70), QColor(30, 90, 110), QColor(60, 40, 100)}, 279); }},
      {271, [=] { return plasma(S, {QColor(90, 30, 40), QColor(130, 80, 40), QColor(70, 30, 60)}, 271); }},
      {316, [=] { return plasma(S, {QColor(20, 60, 50), QColor(60, 110, 70), QColor(20, 50, 80)}, 316); }},
      {283, [=] { return plasma(S, {QColor(30, 30, 80), QColor(100, 50, 110), QColor(40, 90, 120)}, 283); }},
      // Fractal.
      {322, [=] { return fractal(S, {QColor(10, 20, 50), QColor(40, 80, 130), QColor(190, 200, 230)}, 322); }},
      {286, [=] { return fractal(S, {QColor(40, 10, 10), QColor(140, 60, 20), QColor(230, 190, 100)}, 286); }},
      // Geometricals.
      {275, [=] { return ceramics(M, QColor(50, 100, 140), QColor(230, 230, 220), 4, 0); }},
      {277, [=] { return ceramics(M, QColor(150, 70, 40), QColor(240, 220, 170), 4, 1); }},
      {273, [=] { return plasma(M, {QColor(60, 40, 90), QColor(40, 100, 90)}, 273); }},
      {278, [=] { return labyrinth(M, QColor(70, 110, 80), QColor(30, 50, 35), 12, 278); }},
      {280, [=] { return scales(M, QColor(40, 90, 90), QColor(110, 170, 150), 6); }},
      {274, [=] { return spheres(M, QColor(30, 40, 70), QColor(90, 120, 190), 4, false, 274); }},
      {276, [=] { return waves(M, QColor(30, 60, 100), QColor(60, 110, 150), 6); }},
      // Marbles.
      {260, [=] { return chalk(S, QColor(150, 150, 140), 260); }},
      {298, [=] { return chalk(S, QColor(135, 145, 160), 298); }},
      {262, [=] { return granite(S, {QColor(90, 85, 85), QColor(130, 120, 115), QColor(60, 55, 60), QColor(150, 110, 100)}, 262); }},
      {263, [=] { return marble(S, QColor(150, 150, 145), QColor(70, 70, 80), 2, 3.0, 263); }},
      {261, [=] { return marble(S, QColor(40, 80, 65), QColor(170, 200, 180), 2, 2.5, 261); }},
      // Metal.
      {272, [=] { return brushed(S, QColor(70, 95, 140), 272); }},
      {287, [=] { return brushed(S, QColor(150, 120, 50), 287); }},
      {301, [=] { return ribbon(S, 301); }},
      // Nature.
      {324, [=] { return meadow(S, 324); }},
      {281, [=] { return stones(S, QColor(120, 110, 100), QColor(50, 45, 40), 7, 281); }},
      {282, [=] { return starrySky(S, 282); }},
      // Others.
      {265, [=] { return felt(S, QColor(25, 100, 45), 0.18, 265); }},  // green baize
      {285, [=] { return floorTiles(S, QColor(120, 95, 70), QColor(150, 125, 95), 4, 285); }},
      {284, [=] { return letters(S, QColor(70, 60, 50), QColor(100, 88, 72), 284); }},
      {307, [=] { return spheres(S, QColor(70, 110, 170), QColor(200, 160, 90), 5, true, 307); }},
      {299, [=] { return wax(S, QColor(170, 120, 50), 299); }},
      // Patterns.
      {302, [=] { return pattern(M, 1); }},
      {318, [=] { return pattern(M, 2); }},
      {319, [=] { return pattern(M, 3); }},
      {320, [=] { return pattern(M, 4); }},
      // Surfaces.
      {297, [=] { return glass(S, QColor(70, 120, 120), 297); }},
      {264, [=] { return rough(S, QColor(150, 125, 90), 6, 3.0, 264); }},
      {293, [=] { return rough(S, QColor(80, 90, 110), 4, 4.0, 293); }},
      {291, [=] { return rough(S, QColor(140, 80, 55), 8, 2.5, 291); }},
      {290, [=] { return rough(S, QColor(90, 110, 70), 5, 3.5, 290); }},
      {292, [=] { return rough(S, QColor(110, 100, 120), 10, 2.0, 292); }},
      {295, [=] { return smooth(S, QColor(50, 70, 90), QColor(70, 95, 115), 295); }},
      // Tissue.
      {267, [=] { return carpet(S, QColor(110, 30, 35), QColor(60, 20, 40), 267); }},
      {317, [=] { return weave(S, QColor(60, 70, 110), QColor(45, 55, 90), 64, 2, 0.08, 317); }},
      {258, [=] { return weave(S, QColor(160, 130, 85), QColor(130, 105, 65), 24, 1, 0.15, 258); }},
      {268, [=] { return weave(S, QColor(150, 145, 130), QColor(130, 125, 110), 64, 1, 0.07, 268); }},
      {296, [=] { return velvet(S, QColor(30, 95, 55), 296); }},
      {321, [=] { return velvet(S, QColor(100, 30, 45), 321); }},
      {266, [=] { return spongy(S, QColor(170, 140, 70), 266); }},
      // Wall-paper.
      {303, [=] { return foldPaper(S, QColor(160, 150, 130), 303); }},
      {257, [=] { return wallpaper(M, QColor(70, 90, 70), QColor(80, 105, 80), QColor(140, 160, 120), 0); }},
      {259, [=] { return wallpaper(M, QColor(90, 60, 70), QColor(105, 72, 82), QColor(170, 130, 110), 1); }},
      // Walls.
      {304, [=] { return bricks(S, QColor(140, 60, 40), QColor(150, 140, 125), 8, 3, 304); }},
      {305, [=] { return bricks(S, QColor(170, 140, 90), QColor(90, 85, 75), 8, 3, 305); }},
      {306, [=] { return bricks(S, QColor(80, 60, 55), QColor(40, 38, 36), 8, 3, 306); }},
      {308, [=] { return stones(S, QColor(130, 125, 115), QColor(70, 65, 60), 5, 308); }},
      // Wood.
      {270, [=] { return carved(S, QColor(150, 100, 55), QColor(80, 45, 20), 270); }},
      {310, [=] { return cork(S, QColor(160, 115, 65), 310); }},
      {309, [=] { return cork(S, QColor(125, 85, 50), 309); }},
      {315, [=] { return wood(S, walnut, walnutDark, 7, 0.8, 315); }},
      {314, [=] { return planks(S, walnut, walnutDark, 4, 314); }},
      {269, [=] { return wood(S, QColor(190, 150, 100), QColor(150, 105, 60), 6, 0.7, 269); }},
      {288, [=] { return planks(S, QColor(185, 145, 95), QColor(140, 100, 55), 4, 288); }},
      {313, [=] { return wood(S, QColor(200, 170, 120), QColor(165, 130, 85), 9, 0.5, 313); }},
      {312, [=] { return wood(S, QColor(160, 110, 65), QColor(115, 75, 40), 5, 0.9, 312); }},
      {311, [=] { return parquet(S, QColor(175, 125, 75), QColor(115, 75, 40), 4, 311); }},
      {289, [=] { return wood(S, QColor(195, 165, 115), QColor(170, 135, 90), 3, 1.2, 289); }},
  };
}

}  // namespace

void addBackgroundJobs(Jobs& jobs, Output& out) {
  // The static list is built on the first call only and outlives the queued jobs, which hold
  // references to its elements; out must also outlive them.
  static const std::vector<Background> all = backgrounds();
  for (const Background& b : all)
    jobs.push_back([&out, &b] { out.imagesBmp(QString("B%1").arg(b.number, 3, 10, QChar('0')), b.make()); });
  // The demo tile is always 256 pixels and goes under the name Y001.
  jobs.push_back([&out] { out.imagesBmp("Y001", demoTile(256)); });
}

}  // namespace pzgen
