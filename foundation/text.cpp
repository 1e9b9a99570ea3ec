/*
 * Byte-level parsing, trimming, padding, case folding and line splitting over string_view, shared
 * by the file readers. Integer parsing lives only in tryStrToInt, and the throwing and defaulting
 * forms wrap it. splitLines loops over LineCursor, so both split text the same way.
 */
#include "foundation/text.h"

#include <charconv>

namespace pz {

bool tryStrToInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  bool neg = false;
  if (*b == '+' || *b == '-') {
    neg = *b == '-';
    ++b;
  }
  if (b == e) return false;
  long long v = 0;
  // Parsing into long long lets values just outside 32-bit range reach the range check below; a
  // text too large even for long long fails here.
  auto [p, ec] = std::from_chars(b, e, v);
  if (ec != std::errc() || p != e) return false;
  if (neg) v = -v;
  // "-2147483648" parses as 2147483648, is negated and fits; "2147483648" is refused.
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

int strToInt(std::string_view s) {
  int v = 0;
  if (!tryStrToInt(s, v)) throw ConversionError(std::string(s));
  return v;
}

int strToIntDef(std::string_view s, int def) {
  int v = 0;
  return tryStrToInt(s, v) ? v : def;
}

std::string col(std::string_view s, int from1, int len) {
  if (len <= 0) return {};
  // A start below 1 is moved to 1 without shortening len, so col("abc", 0, 2) gives "ab".
  if (from1 < 1) from1 = 1;
  std::size_t start = static_cast<std::size_t>(from1 - 1);
  if (start >= s.size()) return {};
  return std::string(s.substr(start, static_cast<std::size_t>(len)));
}

// The cast to unsigned char keeps Latin-1 bytes 128 and above from counting as blanks, while tabs
// and other controls do count.
static bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string trimRight(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && isBlank(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

std::string trimLeft(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string trim(std::string_view s) { return trimLeft(trimRight(s)); }

std::string padRight(std::string_view s, std::size_t width) {
  std::string r(s.substr(0, width));
  r.resize(width, ' ');
  return r;
}

std::string zeroPad(long value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // The sign takes one place of the width: zeroPad(-5, 4) pads "5" to three digits and gives
  // "-005".
  int room = width - (value < 0 ? 1 : 0);
  if (static_cast<int>(digits.size()) < room) digits.insert(0, room - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string asciiUpper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = asciiUpper(c);
  return r;
}

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  return true;
}

bool ilessThan(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(asciiUpper(a[i]));
    unsigned char y = static_cast<unsigned char>(asciiUpper(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Bytes are compared unsigned, so Latin-1 letters sort after ASCII. Only texts that are equal
  // apart from case reach this line, and here "ABC" sorts before "abc".
  return a < b;  // a stable tie-break: upper case first
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  LineCursor cursor(text);
  for (std::string_view line; cursor.next(line);) lines.emplace_back(line);
  return lines;
}

bool LineCursor::next(std::string_view& line) {
  if (at_ >= text_.size()) return false;
  const std::size_t end = text_.find_first_of("\r\n", at_);
  if (end == std::string_view::npos) {
    line = text_.substr(at_);
    at_ = text_.size();
    return true;
  }
  line = text_.substr(at_, end - at_);
  // CR LF counts as one break, and a lone CR or LF as one. A text ending in a break yields no
  // empty last line, and "a\n\nb" yields "a", "" and "b".
  at_ = end + (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? 2 : 1);
  return true;
}

}  // namespace pz
