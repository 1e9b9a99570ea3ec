// Sound effects, synthesised: bell and pluck tones, filtered noise for the
// card sounds, a riffle of clicks for the shuffle. 16-bit PCM mono, 22050 Hz.
#include <cmath>

#include "gen_parts.h"

namespace pzgen {

namespace {

constexpr double Rate = SampleRate;
using Wave = std::vector<float>;

Wave silence(double seconds) { return Wave(static_cast<size_t>(seconds * Rate), 0.0f); }

void mixAt(Wave& dst, const Wave& src, double at, double gain = 1.0) {
  const size_t o = static_cast<size_t>(at * Rate);
  if (dst.size() < o + src.size()) dst.resize(o + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[o + i] += static_cast<float>(src[i] * gain);
}

double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A struck tone: partials decaying exponentially, higher ones faster.
Wave bell(double hz, double seconds, double decay, const std::vector<std::pair<double, double>>& partials) {
  Wave w(static_cast<size_t>(seconds * Rate));
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = i / Rate;
    const double attack = std::min(1.0, t / 0.004);
    double v = 0;
    for (const auto& [mult, amp] : partials)
      v += amp * std::sin(2 * M_PI * hz * mult * t) * std::exp(-t * decay * (0.6 + 0.4 * mult));
    w[i] = static_cast<float>(v * attack);
  }
  return w;
}

Wave chime(double hz, double seconds) { return bell(hz, seconds, 5.0, {{1, 1.0}, {2.0, 0.35}, {3.01, 0.15}, {4.2, 0.06}}); }
Wave pluck(double hz, double seconds) { return bell(hz, seconds, 7.0, {{1, 1.0}, {2, 0.5}, {3, 0.25}, {4, 0.12}, {5, 0.06}}); }
Wave soft(double hz, double seconds) { return bell(hz, seconds, 3.5, {{1, 1.0}, {2, 0.2}, {3, 0.05}}); }

// A brass-like note: harmonics with a swelling attack and a gentle release.
Wave horn(double hz, double seconds) {
  Wave w(static_cast<size_t>(seconds * Rate));
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = i / Rate;
    const double env = std::min(1.0, t / 0.03) * std::min(1.0, (seconds - t) / 0.12);
    double v = 0;
    for (int h = 1; h <= 6; ++h) v += std::sin(2 * M_PI * hz * h * t) / (h * h * 0.7 + 0.3);
    w[i] = static_cast<float>(v * env * 0.5);
  }
  return w;
}

// Noise through a band of two one-pole filters, shaped by an envelope.
Wave noise(double seconds, double lowHz, double highHz, double attack, double decay, uint64_t seed) {
  Wave w(static_cast<size_t>(seconds * Rate));
  Rng rng(seed);
  const double aHi = std::exp(-2 * M_PI * lowHz / Rate);   // high-pass corner
  const double aLo = std::exp(-2 * M_PI * highHz / Rate);  // low-pass corner
  double lp = 0, hpIn = 0, hp = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = i / Rate;
    const double x = rng.unit() * 2 - 1;
    lp = (1 - aLo) * x + aLo * lp;
    hp = aHi * (hp + lp - hpIn);
    hpIn = lp;
    const double env = std::min(1.0, t / attack) * std::exp(-std::max(0.0, t - attack) * decay);
    w[i] = static_cast<float>(hp * env * 2.5);
  }
  return w;
}

Wave click(uint64_t seed, double brightness = 1.0) {
  Wave w = noise(0.03, 900 * brightness, 5000 * brightness, 0.001, 180, seed);
  mixAt(w, bell(180, 0.03, 90, {{1, 0.4}}), 0);
  return w;
}

Wave glide(double fromHz, double toHz, double seconds) {
  Wave w(static_cast<size_t>(seconds * Rate));
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = i / Rate, k = t / seconds;
    const double hz = fromHz * std::pow(toHz / fromHz, k);
    phase += 2 * M_PI * hz / Rate;
    const double env = std::min(1.0, t / 0.005) * std::pow(1 - k, 1.5);
    w[i] = static_cast<float>((std::sin(phase) + 0.25 * std::sin(2 * phase)) * env);
  }
  return w;
}

// A riffle: many quick clicks, steady enough to loop.
Wave riffle(double seconds, int clicks, uint64_t seed) {
  Wave w = silence(seconds);
  Rng rng(seed);
  for (int i = 0; i < clicks; ++i) {
    const double at = (i + rng.range(0.1, 0.9)) * (seconds - 0.04) / clicks;
    mixAt(w, click(seed + i, rng.range(0.8, 1.3)), at, rng.range(0.5, 1.0));
  }
  return w;
}

Wave normalized(Wave w, double peak) {
  double m = 1e-9;
  for (float s : w) m = std::max(m, double(std::fabs(s)));
  for (float& s : w) s = static_cast<float>(s * peak / m);
  // A short fade at the end so no sound stops with a click.
  const size_t fade = std::min<size_t>(w.size(), static_cast<size_t>(0.01 * Rate));
  for (size_t i = 0; i < fade; ++i) w[w.size() - 1 - i] *= static_cast<float>(i) / fade;
  return w;
}

// Notes as semitones from A4.
enum : int { G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7, F5 = 8, G5 = 10, A5 = 12, B5 = 14,
             C6 = 15, D6 = 17, E6 = 19, G6 = 22, C7 = 27 };

struct SoundSpec {
  const char* name;
  std::function<Wave()> make;
  double peak;
};

std::vector<SoundSpec> sounds() {
  return {
      {"Splash", [] {
         Wave w = silence(1.8);
         const int notes[] = {C5, E5, G5, B5, D6, G6};
         for (int i = 0; i < 6; ++i) mixAt(w, chime(noteHz(notes[i]), 1.6 - i * 0.08), i * 0.08, 0.8);
         mixAt(w, soft(noteHz(C5 - 12), 1.7), 0, 0.5);
         return w;
       }, 0.7},
      // The new game waits for this one to end: a quick rising strum.
      {"New", [] {
         Wave w = silence(0.2);
         const int notes[] = {C5, G5, C6, E6};
         for (int i = 0; i < 4; ++i)
           mixAt(w, bell(noteHz(notes[i]), 0.2 - i * 0.02, 24.0, {{1, 1.0}, {2, 0.4}, {3, 0.15}}),
                 i * 0.02);
         return w;
       }, 0.7},
      {"Undo", [] {
         Wave w = soft(noteHz(E6), 0.14);
         mixAt(w, soft(noteHz(B5), 0.2), 0.08);
         return w;
       }, 0.55},
      {"Redo", [] {
         Wave w = soft(noteHz(B5), 0.14);
         mixAt(w, soft(noteHz(E6), 0.2), 0.08);
         return w;
       }, 0.55},
      {"Restart", [] {
         Wave w = noise(0.45, 300, 3000, 0.15, 6, 11);
         mixAt(w, glide(300, 600, 0.4), 0.05, 0.5);
         return w;
       }, 0.6},
      {"Reorder", [] {
         Wave w = silence(0.25);
         for (int i = 0; i < 4; ++i) mixAt(w, click(20 + i), i * 0.05, 0.8);
         return w;
       }, 0.6},
      {"Face_up", [] {
         Wave w = noise(0.07, 1500, 6000, 0.004, 60, 31);
         mixAt(w, click(32), 0.035, 0.5);
         return w;
       }, 0.55},
      {"card_up", [] { return noise(0.09, 1200, 7000, 0.03, 40, 41); }, 0.45},
      {"card_down", [] {
         Wave w = bell(110, 0.09, 45, {{1, 1.0}, {2.3, 0.3}});
         mixAt(w, click(42, 0.8), 0, 0.8);
         return w;
       }, 0.6},
      {"Foundation", [] { return chime(noteHz(E6), 0.45); }, 0.55},
      {"Foundation2", [] {
         Wave w = chime(noteHz(C6), 0.4);
         mixAt(w, chime(noteHz(G6), 0.35), 0.06, 0.7);
         return w;
       }, 0.55},
      {"Autoplay", [] { return pluck(noteHz(B5), 0.2); }, 0.45},
      {"Tableau", [] {
         Wave w = bell(140, 0.07, 55, {{1, 0.8}, {2.1, 0.3}});
         mixAt(w, click(51, 1.1), 0, 0.7);
         return w;
       }, 0.5},
      {"Stock", [] {
         Wave w = noise(0.06, 1000, 6000, 0.002, 70, 61);
         mixAt(w, click(62, 1.2), 0, 0.6);
         return w;
       }, 0.55},
      {"Shuffle", [] { return riffle(0.9, 36, 71); }, 0.55},
      {"Redeal", [] { return riffle(1.2, 40, 81); }, 0.55},
      {"Pairing", [] {
         Wave w = chime(noteHz(C6), 0.5);
         mixAt(w, chime(noteHz(G6), 0.45), 0.1);
         return w;
       }, 0.6},
      {"Won", [] {
         Wave w = silence(1.7);
         const int notes[] = {C5, E5, G5};
         for (int i = 0; i < 3; ++i) mixAt(w, horn(noteHz(notes[i]), 0.16), i * 0.15);
         for (int n : {C5, E5, G5, C6}) mixAt(w, horn(noteHz(n), 0.9), 0.45, 0.6);
         mixAt(w, chime(noteHz(C7), 1.0), 0.45, 0.3);
         return w;
       }, 0.7},
      {"About", [] {
         Wave w = silence(1.2);
         const int notes[] = {G5, C6, E6};
         for (int i = 0; i < 3; ++i) mixAt(w, chime(noteHz(notes[i]), 0.9), i * 0.14);
         return w;
       }, 0.6},
      {"Scores", [] {
         Wave w = silence(1.0);
         mixAt(w, horn(noteHz(G5), 0.14), 0);
         mixAt(w, horn(noteHz(C6), 0.14), 0.14);
         for (int n : {C6, E6, G6}) mixAt(w, horn(noteHz(n), 0.55), 0.3, 0.6);
         return w;
       }, 0.65},
      {"Hi-Scor", [] {
         Wave w = silence(1.1);
         const int notes[] = {E6, D6, C6, G5};
         for (int i = 0; i < 4; ++i) mixAt(w, chime(noteHz(notes[i]), 0.7), i * 0.12);
         return w;
       }, 0.6},
  };
}

}  // namespace

void addSoundJobs(Jobs& jobs, Output& out) {
  static const std::vector<SoundSpec> all = sounds();
  for (const SoundSpec& s : all)
    jobs.push_back([&out, &s] { out.sound(s.name, normalized(s.make(), s.peak)); });
}

}  // namespace pzgen
