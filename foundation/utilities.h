// General text, number, time and file utilities.
//
// Texts are 8-bit strings with 1-based positions; every file of the program
// is fixed-column text, so most helpers here cut, pad and format to widths.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pz {

struct GameContext;

// ---- Text ----------------------------------------------------------------

// Characters 1..pos-1 of s, then newText, then s from pos+count on.
std::string fnReplaceAt(std::string_view s, int pos, int count, std::string_view newText);
// The last n characters; "" for n <= 0; s when n is at least its length.
std::string fnRightStr(std::string_view s, int n);
// count copies of ch; "" when count <= 0.
std::string fnRepeatChar(char ch, int count);
std::string fnSpaces(int n);
// s with every character equal to `from` replaced by the text `to`.
std::string fnReplaceChar(char from, std::string_view to, std::string_view s);
// s cut to len characters, or padded on the right with blanks to len.
std::string fnPadRight(std::string_view s, int len);
std::string fnTrimRightSpaces(std::string_view s);  // trailing blanks off
std::string fnTrimLeftSpaces(std::string_view s);   // leading blanks off
// True when every character is a decimal digit (true for "").
bool fnIsAllDigits(std::string_view s);
// Picks characters by position: mode 1 2-3,5-6,8-9; mode 2 3-4,6-7,9-10;
// mode 3 the 12 characters at 3,5,..,25; mode 4 those at 2,4,..,24;
// any other mode "".
std::string fnPickChars(std::string_view s, int mode);
// Fills dest with the lines that follow every line of src beginning with
// header (exact case), each run ending before the next line that starts
// with "[". A header that occurs twice contributes both bodies in order.
void fnGetIniSection(std::vector<std::string>& dest, const std::vector<std::string>& src,
                     std::string_view header);

// ---- Numbers and time ----------------------------------------------------

// value right-aligned in width characters with `decimals` decimals ('.' as
// separator), blanks turned into "0", a minus sign moved to the front
// (-5 in width 4 gives "-005"). A number needing more than width characters
// gives width asterisks.
std::string fnFormatNumber(int width, int decimals, double value);
// An integer zero-padded to width (asterisks when it does not fit).
std::string fnIntToStrZero(int64_t value, int width);
// The value nearest to `value` that fits in width characters
// (0 .. 10^width-1, or down to -(10^(width-1)-1)). Counters written into
// fixed-width fields go through this first, so a counter that outgrows its
// field stays readable instead of turning into asterisks.
int64_t fnClampToWidth(int64_t value, int width);
// Hours zero-padded to hourWidth, ':', minutes and seconds as 2 digits each.
std::string fnSecondsToHMS(int64_t seconds, int hourWidth);
// A game's time as the program shows it everywhere (clock, hi-scores,
// overall score, games log): h:mm:ss, "0:00:23".
std::string fnGameTimeText(int64_t seconds);
// base multiplied exp times; 1 when exp < 1 (32-bit wrap-around).
int fnIntPower(int base, int exp);
int fnMaxInt(int a, int b);
// Number of colours of a display: 999999999 above 24 bits per pixel, else
// (2^bits)^planes (capped at 999999999).
int fnScreenColorCount(int bitsPerPixel, int planes);

// ---- Substitutions and checksum -----------------------------------------

// The per-character substitution of the game data file: codes below 80 go
// 48 up, all others 48 down. Its own inverse on codes 32-127.
std::string fnRotateChars(std::string_view s);
// Character i := (s[i] + key[j]) mod 256, j cycling over the key; an empty
// key leaves s unchanged. fnSubKeyChars undoes it.
std::string fnAddKeyChars(std::string_view s, std::string_view key);
std::string fnSubKeyChars(std::string_view s, std::string_view key);
// Sum over i of (c*i div 2) + c + ((i + c) mod 3) + i, c = code of s[i]
// (1-based i, 32-bit arithmetic). "abc" gives 597.
int fnStringChecksum(std::string_view s);

// ---- Waits ---------------------------------------------------------------

// Waits ms milliseconds letting window messages run.
void fnDelayWithMessages(GameContext& ctx, int ms);
// Busy waits of ms milliseconds: nothing else runs meanwhile.
void fnDelay(GameContext& ctx, int ms);
void fnDelay2(GameContext& ctx, int ms);

// ---- Files and system ----------------------------------------------------

// Creates a new empty file with a unique name in dir, its name beginning
// with prefix; fileName gets its full path. False when none can be made.
bool fnGetTempFileName(const std::filesystem::path& dir, std::string_view prefix,
                       std::filesystem::path& fileName);
// Deletes the file; true only when it was there and is gone.
bool fnDeleteFile(const std::filesystem::path& name);
bool fnDirExists(const std::filesystem::path& dir);
// There is no system Windows folder here: always "".
std::string fnGetWindowsDir();
// Opens file (a web address, a mail link or a document) with the desktop's
// default program; params, when given, follow it after a blank. Returns a
// value above 32 on success, 2 when the desktop refused.
int fnShellExecute(GameContext& ctx, std::string_view file, std::string_view params,
                   std::string_view dir, int showCmd);
// An information message box with an OK button.
void fnShowInfo(GameContext& ctx, const std::string& text);
// The system beep (all kinds sound the same here).
void fnBeep(GameContext& ctx, int kind = 0);

}  // namespace pz
