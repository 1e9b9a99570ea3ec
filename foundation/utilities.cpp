/*
 * Helpers for 1-based fixed-width text, zero-padded numbers and times, byte substitutions and a
 * checksum. Thin wrappers pass waits, desktop opening, message boxes and beeps to the services in
 * GameContext. The text helpers build on col and padRight and clamp out-of-range positions and
 * lengths instead of throwing.
 */
#include "foundation/utilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <unistd.h>

#include "foundation/context.h"
#include "foundation/file_io.h"
#include "foundation/text.h"

namespace pz {

// ---- Text ----------------------------------------------------------------

std::string fnReplaceAt(std::string_view s, int pos, int count, std::string_view newText) {
  // fnReplaceAt("abcdef", 3, 2, "XY") keeps "ab", inserts "XY" and resumes at position 5, giving
  // "abXYef". A pos of 1 or less keeps nothing before newText.
  std::string r = col(s, 1, pos - 1);
  r += newText;
  // Summed in long so that a large count cannot overflow int; a tail past the end appends nothing.
  long tail = static_cast<long>(pos) + count;
  if (tail < 1) tail = 1;
  if (tail <= static_cast<long>(s.size())) r += s.substr(static_cast<std::size_t>(tail - 1));
  return r;
}

std::string fnRightStr(std::string_view s, int n) {
  if (n <= 0) return {};
  if (static_cast<std::size_t>(n) >= s.size()) return std::string(s);
  return std::string(s.substr(s.size() - static_cast<std::size_t>(n)));
}

std::string fnRepeatChar(char ch, int count) {
  return count > 0 ? std::string(static_cast<std::size_t>(count), ch) : std::string();
}

std::string fnSpaces(int n) { return fnRepeatChar(' ', n); }

std::string fnReplaceChar(char from, std::string_view to, std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    if (c == from)
      r += to;
    else
      r += c;
  }
  return r;
}

std::string fnPadRight(std::string_view s, int len) {
  // padRight takes a size_t, so a non-positive len is answered here before any conversion.
  return len > 0 ? padRight(s, static_cast<std::size_t>(len)) : std::string();
}

std::string fnTrimRightSpaces(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

std::string fnTrimLeftSpaces(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

bool fnIsAllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string fnPickChars(std::string_view s, int mode) {
  std::string r;
  switch (mode) {
    case 1:
      // For "ABCDEFGHIJ" mode 1 gives "BC", "EF" and "HI" joined; positions past the end
      // contribute nothing, so short texts give shorter results.
      return col(s, 2, 2) + col(s, 5, 2) + col(s, 8, 2);
    case 2:
      return col(s, 3, 2) + col(s, 6, 2) + col(s, 9, 2);
    case 3:
      for (int p = 3; p <= 25; p += 2) r += col(s, p, 1);
      return r;
    case 4:
      for (int p = 2; p <= 24; p += 2) r += col(s, p, 1);
      return r;
    default:
      return r;
  }
}

void fnGetIniSection(std::vector<std::string>& dest, const std::vector<std::string>& src,
                     std::string_view header) {
  dest.clear();
  for (std::size_t i = 0; i < src.size(); ++i) {
    // The header is matched as a prefix of the line, so "[Game" also matches "[Games]".
    if (src[i].compare(0, header.size(), header) != 0) continue;
    // Blank lines belong to the body; only a line starting with '[' ends it.
    for (std::size_t j = i + 1; j < src.size() && !(!src[j].empty() && src[j][0] == '['); ++j)
      dest.push_back(src[j]);
  }
}

// ---- Numbers and time ----------------------------------------------------

std::string fnFormatNumber(int width, int decimals, double value) {
  if (width < 0) width = 0;
  decimals = std::clamp(decimals, 0, 60);
  std::string stars(static_cast<std::size_t>(width), '*');
  if (!std::isfinite(value)) return stars;
  char buf[400];
  // A double in fixed notation has at most 309 integer digits, so with the sign, the point and 60
  // decimals it fits in 400 bytes.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return stars;
  std::string_view text(buf, static_cast<std::size_t>(end - buf));
  if (text.size() > static_cast<std::size_t>(width)) return stars;
  // Right-aligned with the blanks turned into zeros; a minus sign goes first.
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  // fnFormatNumber(4, 0, -5) leaves text "5" once the sign is removed, then 4 - 1 - 1 = 2 zeros,
  // giving "-005".
  std::string r(static_cast<std::size_t>(width) - text.size() - (negative ? 1 : 0), '0');
  r += text;
  return negative ? "-" + r : r;
}

std::string fnIntToStrZero(int64_t value, int width) {
  return fnFormatNumber(width, 0, static_cast<double>(value));
}

int64_t fnClampToWidth(int64_t value, int width) {
  if (width <= 0) return 0;
  // 10^19 would overflow int64_t, so wider fields leave the value alone; width 3 clamps to
  // -99..999.
  if (width > 18) return value;
  int64_t top = 1;
  for (int i = 0; i < width; ++i) top *= 10;
  int64_t hi = top - 1;
  int64_t lo = -(top / 10 - 1);
  return value > hi ? hi : value < lo ? lo : value;
}

std::string fnGameTimeText(int64_t seconds) { return fnSecondsToHMS(seconds, 1); }

std::string fnSecondsToHMS(int64_t seconds, int hourWidth) {
  int64_t hours = seconds / 3600;
  // 3725 seconds gives 1 hour, 2 minutes and 5 seconds, shown as "1:02:05" with hour width 1.
  int64_t minutes = (seconds - hours * 3600) / 60;
  int64_t secs = seconds % 60;
  return zeroPad(static_cast<long>(hours), hourWidth) + ":" +
         zeroPad(static_cast<long>(minutes), 2) + ":" + zeroPad(static_cast<long>(secs), 2);
}

int fnIntPower(int base, int exp) {
  uint32_t r = 1;
  // Multiplying in uint32_t makes overflow wrap instead of being undefined.
  for (int i = 0; i < exp; ++i) r *= static_cast<uint32_t>(base);
  return static_cast<int>(r);
}

int fnMaxInt(int a, int b) { return a > b ? a : b; }

int fnScreenColorCount(int bitsPerPixel, int planes) {
  constexpr int64_t Many = 999999999;
  if (bitsPerPixel > 24) return static_cast<int>(Many);
  if (bitsPerPixel < 0) bitsPerPixel = 0;
  // Bits are at most 24 here, so the shift fits. 8 bits on 1 plane give 256; 24 bits on 2 planes
  // pass 999999999 and stop early. With no planes the count is 1.
  int64_t perPlane = int64_t{1} << bitsPerPixel;
  int64_t r = 1;
  for (int i = 0; i < planes; ++i) {
    r *= perPlane;
    if (r > Many) return static_cast<int>(Many);
  }
  return static_cast<int>(r);
}

// ---- Substitutions and checksum -----------------------------------------

std::string fnRotateChars(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    unsigned char u = static_cast<unsigned char>(c);
    // 'A' (65) becomes 'q' (113), and 113 goes back to 65.
    c = static_cast<char>(u < 80 ? u + 48 : u - 48);
  }
  return r;
}

static std::string keyChars(std::string_view s, std::string_view key, int sign) {
  std::string r(s);
  if (key.empty()) return r;
  for (std::size_t i = 0; i < r.size(); ++i) {
    unsigned c = static_cast<unsigned char>(r[i]);
    unsigned k = static_cast<unsigned char>(key[i % key.size()]);
    // Adding 256 before subtracting keeps the unsigned sum positive, and the cast to unsigned char
    // reduces both directions mod 256.
    r[i] = static_cast<char>(static_cast<unsigned char>(sign > 0 ? c + k : c + 256 - k));
  }
  return r;
}

std::string fnAddKeyChars(std::string_view s, std::string_view key) { return keyChars(s, key, 1); }

std::string fnSubKeyChars(std::string_view s, std::string_view key) { return keyChars(s, key, -1); }

int fnStringChecksum(std::string_view s) {
  uint32_t sum = 0;
  for (std::size_t k = 0; k < s.size(); ++k) {
    uint32_t c = static_cast<unsigned char>(s[k]);
    uint32_t i = static_cast<uint32_t>(k + 1);
    // Unsigned arithmetic wraps on long texts. For 'a' (97) at i = 1 the term is 48 + 97 + 2 + 1 =
    // 148.
    sum += (c * i) / 2 + c + (i + c) % 3 + i;
  }
  return static_cast<int>(sum);
}

// ---- Waits ---------------------------------------------------------------

void fnDelayWithMessages(GameContext& ctx, int ms) {
  // A zero or negative wait skips the service call altogether.
  if (ms > 0) ctx.svc.waiter->waitWithMessages(ms);
}

void fnDelay(GameContext& ctx, int ms) {
  if (ms > 0) ctx.svc.waiter->busyWait(ms);
}

void fnDelay2(GameContext& ctx, int ms) { fnDelay(ctx, ms); }

// ---- Files and system ----------------------------------------------------

bool fnGetTempFileName(const std::filesystem::path& dir, std::string_view prefix,
                       std::filesystem::path& fileName) {
  int fd = createTempFile(dir, prefix, 0600, fileName);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool fnDeleteFile(const std::filesystem::path& name) {
  std::error_code ec;
  // Directories are refused before removeFile is called; a failing query counts as not a
  // directory.
  if (std::filesystem::is_directory(name, ec)) return false;
  return removeFile(name);
}

bool fnDirExists(const std::filesystem::path& dir) {
  std::error_code ec;
  return !dir.empty() && std::filesystem::is_directory(dir, ec);
}

std::string fnGetWindowsDir() { return {}; }

int fnShellExecute(GameContext& ctx, std::string_view file, std::string_view params,
                   std::string_view /*dir*/, int /*showCmd*/) {
  std::string target(file);
  if (!params.empty()) {
    target += ' ';
    target += params;
  }
  // Only the shell service's result is reported: 33 on success, 2 when it returns false. dir and
  // showCmd are ignored.
  return ctx.svc.shell->open(target) ? 33 : 2;
}

void fnShowInfo(GameContext& ctx, const std::string& text) { ctx.svc.ui->info(text); }

void fnBeep(GameContext& ctx, int /*kind*/) { ctx.svc.ui->beep(); }

}  // namespace pz
