#include <gtest/gtest.h>

#include "foundation/ini_file.h"
#include "support/test_support.h"

namespace pz {

namespace {

struct IniFileTest : ::testing::Test {
  test::TempProgramDir dir;
  std::filesystem::path file = dir.data() / "CFG.DAT";
  IniFile ini{file};
  std::string content() const { return dir.read("DATA/CFG.DAT"); }
};

}  // namespace

TEST_F(IniFileTest, MissingFileGivesDefaultsAndCreatesNothing) {
  EXPECT_EQ(ini.ReadString("Preference", "Card_Size", "B"), "B");
  EXPECT_EQ(ini.ReadInteger("Preference", "Back_Card", 11), 11);
  ini.DeleteKey("Preference", "Card_Size");
  ini.EraseSection("Preference");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(IniFileTest, ReadsMatchNamesWithoutCaseAndFallBackToDefaults) {
  dir.write("DATA/CFG.DAT",
            "; settings\r\n"
            "[Preference]\r\n"
            "Game_name = Klondike \r\n"
            "Back_Card=abc\r\n"
            "Background_Col=-2147483633\r\n"
            "Empty=\r\n"
            "[Favourite Games]\n"          // bare LF ends are read too
            "Game000=Spider\n"
            "[Users]\r\n"
            "User001=Player 1\r\n");
  struct Case { const char* section; const char* key; const char* expected; };
  const Case strings[] = {
      {"Preference", "Game_Name", "Klondike"},   // blanks around value ignored
      {"PREFERENCE", "game_name", "Klondike"},
      {"Preference", "Empty", ""},               // present but empty: not the default
      {"Preference", "Missing", "dflt"},
      {"Favourite games", "GAME000", "Spider"},
      {"Users", "Game000", "dflt"},              // key of another section
      {"NoSuchSection", "User001", "dflt"},
  };
  for (const Case& c : strings)
    EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
  EXPECT_EQ(ini.ReadInteger("Preference", "Back_Card", 11), 11);  // not a number
  EXPECT_EQ(ini.ReadInteger("Preference", "Background_Col", 0), -2147483633);
  EXPECT_EQ(ini.ReadInteger("Preference", "Empty", 7), 7);
  EXPECT_EQ(ini.ReadInteger("Preference", "Missing", -30), -30);
}

TEST_F(IniFileTest, FirstWriteCreatesFileSectionAndKeyWithCrLf) {
  ini.WriteString("Preference", "UserDefault", "Player 1");
  ini.WriteInteger("Parameters", "Run_Exe", 1);
  EXPECT_EQ(content(),
            "[Preference]\r\nUserDefault=Player 1\r\n"
            "\r\n[Parameters]\r\nRun_Exe=1\r\n");
  // Every write is on disk at once: a fresh reader sees it.
  EXPECT_EQ(IniFile(file).ReadInteger("parameters", "run_exe", 0), 1);
}

TEST_F(IniFileTest, WritesChangeOnlyTheirLineAndKeepTheRest) {
  dir.write("DATA/CFG.DAT",
            "[Preference]\r\n"
            "; a comment stays\r\n"
            "Game_name=FreeCell\r\n"
            "Card=1\r\n"
            "\r\n"
            "[Users]\r\n"
            "User001=Player 1\r\n");
  ini.WriteString("Preference", "Game_Name", "Spider");  // same key, other spelling
  ini.WriteString("preference", "Show_Time", "N");        // new key ends the section
  ini.WriteString("Users", "User002", "Player 2");
  EXPECT_EQ(content(),
            "[Preference]\r\n"
            "; a comment stays\r\n"
            "Game_name=Spider\r\n"
            "Card=1\r\n"
            "Show_Time=N\r\n"
            "\r\n"
            "[Users]\r\n"
            "User001=Player 1\r\n"
            "User002=Player 2\r\n");
}

// Several keys in one rewrite, placed as single writes would place them;
// one bad name writes none of them.
TEST_F(IniFileTest, SeveralKeysOfASectionInOneWrite) {
  dir.write("DATA/CFG.DAT", "[Game_Numbers]\r\nGame001=a\r\nGame002=b\r\n\r\n[Users]\r\nUser001=X\r\n");
  ini.WriteStrings("game_numbers", {{"Game001", "c"}, {"Game003", "a"}, {"GAME002", ""}});
  EXPECT_EQ(content(),
            "[Game_Numbers]\r\nGame001=c\r\nGame002=\r\nGame003=a\r\n\r\n"
            "[Users]\r\nUser001=X\r\n");
  ini.WriteStrings("Parameters", {{"A", "1"}, {"B", "2"}});
  EXPECT_EQ(ini.ReadString("Parameters", "B", ""), "2");
  const std::string before = content();
  EXPECT_THROW(ini.WriteStrings("Parameters", {{"A", "3"}, {"a=b", "4"}}), IniFileError);
  EXPECT_EQ(content(), before);
}

// The parsed file is kept between reads, yet every read sees the file as it
// stands: after the program's own writes and after another program has
// changed it in place, even to the same size.
TEST_F(IniFileTest, ReadsSeeEveryChange) {
  dir.write("DATA/CFG.DAT", "\xEF\xBB\xBF[Preference]\r\nCard=1\r\n");
  EXPECT_EQ(ini.ReadInteger("Preference", "Card", 0), 1);  // the byte-order mark is ignored
  dir.write("DATA/CFG.DAT", "\xEF\xBB\xBF[Preference]\r\nCard=2\r\n");
  EXPECT_EQ(ini.ReadInteger("Preference", "Card", 0), 2);
  IniFile(file).WriteInteger("Preference", "Card", 3);
  EXPECT_EQ(ini.ReadInteger("Preference", "Card", 0), 3);
  EXPECT_EQ(content(), "[Preference]\r\nCard=3\r\n");
  std::filesystem::remove(file);
  EXPECT_EQ(ini.ReadInteger("Preference", "Card", 0), 0);
}

TEST_F(IniFileTest, DeleteKeyAndEraseSection) {
  dir.write("DATA/CFG.DAT",
            "[Favourite Games]\r\nGame000=Spider\r\nGame001=Golf\r\n"
            "[Preference]\r\nCard=1\r\n");
  ini.DeleteKey("favourite games", "game000");
  EXPECT_EQ(ini.ReadString("Favourite Games", "Game000", ""), "");
  EXPECT_EQ(ini.ReadString("Favourite Games", "Game001", ""), "Golf");
  ini.EraseSection("Favourite Games");
  EXPECT_EQ(content(), "[Preference]\r\nCard=1\r\n");
}

TEST_F(IniFileTest, WritesThatCannotBeMadeThrowAndLeaveTheFile) {
  const std::string before = "[Preference]\r\nCard=1\r\n";
  dir.write("DATA/CFG.DAT", before);
  struct Case { const char* section; const char* key; const char* value; };
  const Case bad[] = {
      {"Pref]x", "Card", "1"}, {"", "Card", "1"},         {"Preference", "a=b", "1"},
      {"Preference", "", "1"}, {"Preference", "[x", "1"}, {"Preference", "Card", "1\r\nX=2"},
      {"Pre\nf", "Card", "1"},
  };
  for (const Case& c : bad)
    EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), IniFileError) << c.section << c.key;
  EXPECT_EQ(content(), before);

  IniFile nowhere(dir.path() / "NoFolder" / "CFG.DAT");
  EXPECT_THROW(nowhere.WriteString("Preference", "Card", "1"), IniFileError);

  // A file as large as a settings file may be is read; a write that would
  // make it larger (a file no read would take) is refused.
  const std::string full =
      before + "; " + std::string(SettingsFileKind.maxBytes - before.size() - 4, 'x') + "\r\n";
  dir.write("DATA/CFG.DAT", full);
  EXPECT_EQ(ini.ReadString("Preference", "Card", ""), "1");
  try {
    ini.WriteString("Preference", "Back_Card", "11");
    ADD_FAILURE() << "written";
  } catch (const IniFileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Write error on file " + file.string() + ": it would grow larger than allowed.");
  }
  EXPECT_TRUE(content() == full) << "the file changed";
}

}  // namespace pz
