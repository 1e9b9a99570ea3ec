#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/context.h"
#include "foundation/file_io.h"
#include "foundation/utilities.h"
#include "support/test_support.h"

namespace pz {

TEST(TextHelpers, CutPadAndPick) {
  EXPECT_EQ(fnReplaceAt("abcdef", 3, 2, "XYZ"), "abXYZef");
  EXPECT_EQ(fnReplaceAt("abc", 1, 0, "-"), "-abc");
  EXPECT_EQ(fnReplaceAt("abc", 3, 9, "Z"), "abZ");
  EXPECT_EQ(fnReplaceAt("abc", 9, 1, "Z"), "abcZ");

  EXPECT_EQ(fnRightStr("abc", 0), "");
  EXPECT_EQ(fnRightStr("abc", 2), "bc");
  EXPECT_EQ(fnRightStr("abc", 5), "abc");
  EXPECT_EQ(fnRightStr("abc", -1), "");

  EXPECT_EQ(fnRepeatChar('x', 3), "xxx");
  EXPECT_EQ(fnRepeatChar('x', -2), "");
  EXPECT_EQ(fnSpaces(2), "  ");
  EXPECT_EQ(fnReplaceChar('\\', "/", "a\\b\\c"), "a/b/c");
  EXPECT_EQ(fnReplaceChar(' ', "", "a b c"), "abc");

  EXPECT_EQ(fnPadRight("ab", 4), "ab  ");
  EXPECT_EQ(fnPadRight("abcdef", 4), "abcd");
  EXPECT_EQ(fnPadRight("ab", 0), "");

  // Only blanks are trimmed, and texts longer than 255 characters survive.
  EXPECT_EQ(fnTrimRightSpaces("  a b  "), "  a b");
  EXPECT_EQ(fnTrimLeftSpaces("  a b  "), "a b  ");
  EXPECT_EQ(fnTrimRightSpaces(std::string(300, 'x') + "  "), std::string(300, 'x'));
  EXPECT_EQ(fnTrimRightSpaces("a\t"), "a\t");

  EXPECT_TRUE(fnIsAllDigits(""));
  EXPECT_TRUE(fnIsAllDigits("0123456789"));
  EXPECT_FALSE(fnIsAllDigits("12 "));
  EXPECT_FALSE(fnIsAllDigits("-1"));
}

TEST(TextHelpers, PickCharsModes) {
  const std::string s = "abcdefghijklmnopqrstuvwxyz1234";  // 30 characters
  EXPECT_EQ(fnPickChars(s, 1), "bcefhi");
  EXPECT_EQ(fnPickChars(s, 2), "cdfgij");
  EXPECT_EQ(fnPickChars(s, 3), "cegikmoqsuwy");
  EXPECT_EQ(fnPickChars(s, 4), "bdfhjlnprtvx");
  EXPECT_EQ(fnPickChars(s, 0), "");
  EXPECT_EQ(fnPickChars(s, 5), "");
  EXPECT_EQ(fnPickChars("abc", 3), "c");  // short text: what is there
}

TEST(TextHelpers, IniSectionCollectsEveryBodyOfTheHeader) {
  const std::vector<std::string> src = {
      "junk",  "[Sect1]", "a1", "a2", "[Sect2]", "b1", "",
      "[sect1]", "c1", "[Sect1] again", "d1", "[Sect1]"};
  std::vector<std::string> dest = {"stale"};
  fnGetIniSection(dest, src, "[Sect1]");
  // Header matched at the start of a line ("[Sect1] again" begins with it),
  // case-sensitively; the empty line
  // does not end a body; a header with nothing after it adds nothing.
  EXPECT_EQ(dest, (std::vector<std::string>{"a1", "a2", "d1"}));
  fnGetIniSection(dest, src, "[Sect2]");
  EXPECT_EQ(dest, (std::vector<std::string>{"b1", ""}));
  fnGetIniSection(dest, src, "[None]");
  EXPECT_TRUE(dest.empty());
}

TEST(NumberFormats, FormatNumberAndZeroFill) {
  struct Case { int width, decimals; double value; const char* text; };
  const Case cases[] = {
      {4, 0, -5, "-005"},   {3, 0, 7, "007"},     {3, 0, 1234, "***"},  {3, 0, 999, "999"},
      {4, 0, -999, "-999"}, {4, 0, -1000, "****"}, {6, 2, 3.5, "003.50"}, {6, 2, -3.5, "-03.50"}, {0, 0, 0, ""},
      {2, 0, 0, "00"},      {15, 0, 1234567890123.0, "001234567890123"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fnFormatNumber(c.width, c.decimals, c.value), c.text)
        << c.width << "/" << c.decimals << "/" << c.value;
  EXPECT_EQ(fnIntToStrZero(7, 3), "007");
  EXPECT_EQ(fnIntToStrZero(1234, 3), "***");
  EXPECT_EQ(fnIntToStrZero(-104, 6), "-00104");
}

TEST(NumberFormats, ClampKeepsOversizedCountersReadable) {
  // A logged time of a million seconds in a 6-wide field stays a number.
  EXPECT_EQ(fnIntToStrZero(fnClampToWidth(1000000, 6), 6), "999999");
  EXPECT_EQ(fnIntToStrZero(fnClampToWidth(-123456, 6), 6), "-99999");
  EXPECT_EQ(fnClampToWidth(42, 6), 42);
  EXPECT_EQ(fnClampToWidth(-5, 1), 0);
}

TEST(NumberFormats, TimePowersAndColours) {
  EXPECT_EQ(fnSecondsToHMS(3725, 1), "1:02:05");
  EXPECT_EQ(fnSecondsToHMS(59, 1), "0:00:59");
  EXPECT_EQ(fnSecondsToHMS(0, 2), "00:00:00");
  EXPECT_EQ(fnSecondsToHMS(36000 * 10 + 1, 2), "100:00:01");  // hours grow past the width

  EXPECT_EQ(fnIntPower(2, 10), 1024);
  EXPECT_EQ(fnIntPower(10, 0), 1);
  EXPECT_EQ(fnIntPower(7, -3), 1);
  EXPECT_EQ(fnMaxInt(-3, 2), 2);

  EXPECT_EQ(fnScreenColorCount(8, 1), 256);
  EXPECT_EQ(fnScreenColorCount(4, 2), 256);
  EXPECT_EQ(fnScreenColorCount(24, 1), 16777216);
  EXPECT_EQ(fnScreenColorCount(32, 1), 999999999);
  EXPECT_EQ(fnScreenColorCount(24, 2), 999999999);
}

TEST(Substitutions, RotateKeyCharsAndChecksum) {
  EXPECT_EQ(fnRotateChars("abc"), "123");
  EXPECT_EQ(fnRotateChars("123"), "abc");
  EXPECT_EQ(fnRotateChars(" "), "P");
  std::string printable;
  for (int c = 32; c < 128; ++c) printable += static_cast<char>(c);
  EXPECT_EQ(fnRotateChars(fnRotateChars(printable)), printable);

  // Character codes are taken as 0-255, also for the upper half.
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string key = "90417";
  std::string added = fnAddKeyChars(all, key);
  EXPECT_EQ(static_cast<unsigned char>(added[0]), '9');
  EXPECT_EQ(static_cast<unsigned char>(added[251]), (251 + '0') % 256);  // key[251 % 5] = '0'
  EXPECT_EQ(fnSubKeyChars(added, key), all);
  EXPECT_EQ(fnAddKeyChars("abc", ""), "abc");

  EXPECT_EQ(fnStringChecksum("abc"), 597);
  EXPECT_EQ(fnStringChecksum(""), 0);
  EXPECT_EQ(fnStringChecksum("\xff"), 127 + 255 + 1 + 1);  // c = 255, not -1
}

namespace {
struct CountingWaiter : IWaiter {
  void busyWait(int ms) override { busy.push_back(ms); }
  void waitWithMessages(int ms) override { pumped.push_back(ms); }
  std::vector<int> busy, pumped;
};
struct RecordingShell : IShell {
  bool open(const std::string& t) override {
    opened.push_back(t);
    return ok;
  }
  std::vector<std::string> opened;
  bool ok = true;
};
}  // namespace

TEST(SystemWrappers, WaitsShellInfoAndBeepGoThroughServices) {
  test::TestContext t;
  CountingWaiter w;
  RecordingShell shell;
  t.ctx.svc.waiter = &w;
  t.ctx.svc.shell = &shell;

  fnDelay(t.ctx, 150);
  fnDelay2(t.ctx, 50);
  fnDelayWithMessages(t.ctx, 500);
  fnDelay(t.ctx, 0);
  EXPECT_EQ(w.busy, (std::vector<int>{150, 50}));
  EXPECT_EQ(w.pumped, (std::vector<int>{500}));

  EXPECT_GT(fnShellExecute(t.ctx, "mailto:someone@example.org", "", "", 1), 32);
  shell.ok = false;
  EXPECT_LE(fnShellExecute(t.ctx, "http://example.org", "", "", 1), 32);
  EXPECT_EQ(shell.opened.front(), "mailto:someone@example.org");

  fnShowInfo(t.ctx, "Hello");
  fnBeep(t.ctx, 0);
  EXPECT_EQ(t.ui.infos, (std::vector<std::string>{"Hello"}));
  EXPECT_EQ(t.ui.beeps, 1);
  EXPECT_EQ(fnGetWindowsDir(), "");
}

TEST(SystemWrappers, TempFilesDeleteAndDirectories) {
  test::TempProgramDir dir;
  std::filesystem::path a, b;
  ASSERT_TRUE(fnGetTempFileName(dir.data(), "rpl", a));
  ASSERT_TRUE(fnGetTempFileName(dir.data(), "rpl", b));
  EXPECT_NE(a, b);
  EXPECT_TRUE(std::filesystem::exists(a));
  EXPECT_EQ(a.parent_path(), dir.data());
  EXPECT_EQ(a.filename().string().rfind("rpl", 0), 0u);
  // Named as start-up recognises a leftover temporary file.
  EXPECT_TRUE(isTempFileName(a.filename().string()));
  EXPECT_FALSE(fnGetTempFileName(dir.path() / "missing", "rpl", a));

  // The real result of a delete is reported.
  EXPECT_TRUE(fnDeleteFile(b));
  EXPECT_FALSE(std::filesystem::exists(b));
  EXPECT_FALSE(fnDeleteFile(b));
  EXPECT_FALSE(fnDeleteFile(dir.data()));

  auto before = std::filesystem::current_path();
  EXPECT_TRUE(fnDirExists(dir.data()));
  EXPECT_FALSE(fnDirExists(dir.path() / "nope"));
  EXPECT_FALSE(fnDirExists(a));
  EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace pz
