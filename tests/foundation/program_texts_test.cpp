#include <gtest/gtest.h>

#include "foundation/program_texts.h"
#include "foundation/state_record.h"
#include "support/test_support.h"

namespace pz {
namespace {

struct TextCase {
  int k;
  const char* english;
};

// The texts other parts of the program load by number.
constexpr TextCase LoadedTexts[] = {
    {31, "This file already exists.\nReplace existing file?"},
    {1601, "Save game"}, {1602, "Open game"},
    {1803, "Add a player"}, {1804, "Edit a player"}, {1806, ""}, {1807, "Select a player."},
    {1905, "Won"}, {1906, "Lost"}, {1907, "Total"}, {1908, "Percent"}, {1909, "Current"},
    {1915, "won"}, {1916, "lost"}, {1917, "won"}, {1918, "lost"}, {1919, "Game"},
    {2001, "Date"}, {2002, "Start"}, {2003, "Time"}, {2004, "Game"}, {2005, "W/L"},
    {2007, "Score"}, {2008, "Player"}, {2009, "Won"}, {2010, "Lost"},
    {9001, "Quit this game?"}, {9005, "Overwrite"},
};

TEST(ProgramTexts, EnglishTextsByNumberAndEmptyInItalian) {
  test::TestContext t;
  for (const TextCase& c : LoadedTexts) {
    fnSetStateField(t.ctx, LanguageBase, "20000");
    EXPECT_EQ(fnLoadText(t.ctx, c.k), c.english) << c.k;
    // The Italian block holds only the button words.
    fnSetStateField(t.ctx, LanguageBase, "10000");
    EXPECT_EQ(fnLoadText(t.ctx, c.k), "") << c.k;
  }
}

TEST(ProgramTexts, ItalianBlockHasOnlyTheButtonWords) {
  test::TestContext t;
  fnSetStateField(t.ctx, LanguageBase, "10000");
  for (int k = 1; k <= 12; ++k) {
    bool inBlock = (k <= 8 || k == 10 || k == 11);
    EXPECT_EQ(fnLoadText(t.ctx, k).empty(), !inBlock) << k;
  }
  EXPECT_EQ(fnLoadText(t.ctx, 2), "Annulla");
  EXPECT_EQ(fnLoadText(t.ctx, 3), "&S\xEC");  // Latin-1 byte, one column wide
}

TEST(ProgramTexts, BaseFromTheStateFieldAndMissingEntriesEmpty) {
  test::TestContext t;
  // Before the options are read the field is blank: English.
  EXPECT_EQ(fnLoadText(t.ctx, 9001), "Quit this game?");
  fnSetStateField(t.ctx, LanguageBase, "abc");
  EXPECT_EQ(fnLoadText(t.ctx, 9001), "Quit this game?");
  fnSetStateField(t.ctx, LanguageBase, "30000");
  EXPECT_EQ(fnLoadText(t.ctx, 9001), "");
  fnSetStateField(t.ctx, LanguageBase, "20000");
  EXPECT_EQ(fnLoadText(t.ctx, 9002), "");
  EXPECT_EQ(fnLoadText(t.ctx, -20000), "");
  EXPECT_EQ(fnLoadTextId(29001), "Quit this game?");
}

TEST(ProgramTexts, ReplaceProgramTitleOnlyFirstOfEach) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"[Program] &Update...", "Parvenza 2000 &Update..."},
      {"About [Program]", "About Parvenza 2000"},
      {"[Program] and [Program]", "Parvenza 2000 and [Program]"},
      {"Check \"[Program_sw] Champions\" out", "Check \"Parvenza 2000 Champions\" out"},
      {"[Program_sw] [Program] [Program_sw]", "Parvenza 2000 Parvenza 2000 [Program_sw]"},
      {"no placeholder", "no placeholder"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fnReplaceProgramTitle(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace pz
