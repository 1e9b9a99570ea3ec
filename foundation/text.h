// Byte-oriented text helpers shared by every file format of the program.
// All files are 8-bit text with fixed columns counted in bytes; strings here
// are raw bytes (Latin-1), converted to Unicode only at the user interface.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pz {

// Raised by the strict integer conversion when a text is not a number.
struct ConversionError : std::runtime_error {
  explicit ConversionError(const std::string& text)
      : std::runtime_error("'" + text + "' is not a valid integer value") {}
};

// Strict conversion: optional sign, then decimal digits, nothing else.
int strToInt(std::string_view s);            // throws ConversionError
bool tryStrToInt(std::string_view s, int& out);
int strToIntDef(std::string_view s, int def);
// Rules words, coordinates and view words are 16-bit: keep the low 16 bits.
inline int16_t toInt16(long v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// 1-based substring that clamps like the classic Copy: a start past the end
// or a length running over give what is there, never an exception.
std::string col(std::string_view s, int from1, int len);

std::string trimRight(std::string_view s);   // trailing blanks (and controls) off
std::string trimLeft(std::string_view s);
std::string trim(std::string_view s);
std::string padRight(std::string_view s, std::size_t width);  // cut or pad with blanks
std::string zeroPad(long value, int width);  // "-0005" style for negatives

char asciiUpper(char c);
std::string asciiUpper(std::string_view s);
bool iequals(std::string_view a, std::string_view b);  // ASCII case-insensitive
// Case-insensitive order used for sorted name lists (fixed, locale-free).
bool ilessThan(std::string_view a, std::string_view b);

// Splits text into lines on CR LF, CR or LF, as the files are read.
std::vector<std::string> splitLines(std::string_view text);

// The lines of a text one at a time, split as splitLines splits them, each
// a view into the text: a reader that needs only some lines, or one at a
// time, holds no copy of the others.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}
  // The next line, or false at the end of the text.
  bool next(std::string_view& line);

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace pz
