#include <gtest/gtest.h>

#include "foundation/paths.h"
#include "foundation/text.h"
#include "support/test_support.h"

namespace pz {

TEST(StrictIntegers, AcceptOnlySignAndDigits) {
  struct Case { const char* text; bool ok; int value; };
  const Case cases[] = {{"12", true, 12},   {"-5", true, -5},  {"+7", true, 7},
                        {"0010", true, 10}, {"", false, 0},    {" 1", false, 0},
                        {"1 ", false, 0},   {"1a", false, 0},  {"-", false, 0},
                        {"0x10", false, 0}, {"99999999999", false, 0}};
  for (const Case& c : cases) {
    int v = -1;
    EXPECT_EQ(tryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  EXPECT_THROW(strToInt("abc"), ConversionError);
  EXPECT_EQ(strToIntDef("x", 11), 11);
  EXPECT_EQ(toInt16(65535), -1);
  EXPECT_EQ(toInt16(70000), 4464);
}

TEST(Columns, ClampLikeCopy) {
  EXPECT_EQ(col("abcdef", 2, 3), "bcd");
  EXPECT_EQ(col("abcdef", 5, 10), "ef");
  EXPECT_EQ(col("abcdef", 7, 1), "");
  EXPECT_EQ(col("abcdef", 100, 1), "");
  EXPECT_EQ(col("abcdef", 0, 2), "ab");
  EXPECT_EQ(col("abcdef", 2, -1), "");
}

TEST(Lines, SplitOnAnyLineEnd) {
  EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(splitLines("").empty());
}

TEST(Paths, ResolveBackslashNamesWithoutRegardToCase) {
  test::TempProgramDir dir;
  dir.write("SOUNDS/Card_Up.wav", "x");
  dir.write("Images/B101.bmp", "x");
  Paths paths(dir.path());
  EXPECT_EQ(paths.resolve("SOUNDS\\card_up.wav"), dir.path() / "SOUNDS" / "Card_Up.wav");
  EXPECT_EQ(paths.resolve("images\\b101.BMP"), dir.path() / "Images" / "B101.bmp");
  EXPECT_EQ(paths.resolve("DATA\\CFG.DAT"), dir.path() / "DATA" / "CFG.DAT");
  EXPECT_EQ(paths.resolve("Demos\\G0001.GAM"), dir.path() / "Demos" / "G0001.GAM");
}

TEST(Paths, DataFolderCanLiveElsewhere) {
  test::TempProgramDir prog, data;
  Paths paths(prog.path(), data.path());
  EXPECT_EQ(paths.resolve("DATA\\STAT.DAT"), data.path() / "STAT.DAT");
  EXPECT_EQ(paths.resolve("GAMES.DAT"), prog.path() / "GAMES.DAT");
}

}  // namespace pz
