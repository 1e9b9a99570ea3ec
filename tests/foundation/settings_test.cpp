#include <gtest/gtest.h>

#include "foundation/settings.h"
#include "foundation/text.h"
#include "support/test_support.h"

namespace pz {

namespace {

struct SettingsTest : ::testing::Test {
  test::TestContext t;
  ScreenInfo screen{1280, 1024, 32, 1};
  // The pictures the values below name: card backs 1 and 7, background 12.
  void SetUp() override {
    t.dir.write("Images/DB001.bmp", "BM");
    t.dir.write("Images/DB007.bmp", "BM");
    t.dir.write("Images/b012.bmp", "BM");  // found without regard to case
  }
  void cfg(const std::string& preferenceLines) {
    t.dir.write("DATA/CFG.DAT", "[Preference]\r\n" + preferenceLines);
  }
  std::string field(StateField f) { return fnGetStateField(t.ctx, f); }
};

}  // namespace

TEST_F(SettingsTest, WithoutSettingsFileEveryFieldTakesItsDefault) {
  fnLoadPreferences(t.ctx, screen);
  // Every mirrored key with a fixed text default lands unchanged in its field.
  for (const PreferenceKey& k : fnPreferenceKeys()) {
    if (k.field.len == 0 || k.type != PrefType::Text || k.def.empty()) continue;
    if (k.key == pref::Customized_Background) continue;
    EXPECT_EQ(field(k.field), k.def) << k.key;
  }
  struct Case { StateField f; const char* expected; };
  const Case cases[] = {
      {CardBack, "011"},          {CardDeck, "001"},
      {BackgroundBitmap, "0"},    {BackgroundFixedColour, "32768"},
      {BackgroundColour, "-2147483633"}, {CustomBackground, "N"},
      {CurrentGameId, "0001"},    {CurrentGameName, "FreeCell"},
      {LanguageBase, "20000"},    {MoveSpeed, "10"},
      {CursorSet, "11"},          {CurrentPlayer, ""},
      {CardsShadowed, "Y"},       {UndoEnabled, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(field(c.f), c.expected) << c.f.pos;
  EXPECT_FALSE(std::filesystem::exists(t.dir.data() / "CFG.DAT"));  // reading creates nothing
}

TEST_F(SettingsTest, LoadAppliesTheRulesOfTheTable) {
  struct Case {
    const char* lines;
    StateField f;
    const char* expected;
  };
  const Case cases[] = {
      {"Background_Col=0\r\n", BackgroundColour, "-2147483633"},  // 0 means the default
      {"Background_Col=255\r\n", BackgroundColour, "255"},
      {"Background_bmp=\r\n", BackgroundBitmap, "0"},
      {"Background_bmp=12\r\n", BackgroundBitmap, "12"},
      {"Back_Card=abc\r\n", CardBack, "011"},
      {"Back_Card=7\r\n", CardBack, "007"},
      {"Back_Card=0\r\n", CardBack, "001"},
      {"Back_Card=7\r\nCard_Size=M\r\n", CardBack, "006"},  // small sizes: back 006
      {"Customized_Background=/home/u/sky.bmp\r\n", CustomBackground, "Y"},
      {"Cards_Animate=N\r\n", CardsShadowed, "N"},  // follows Cards_Animate
      {"Cards_Animate=N\r\nCards_Shadowed=Y\r\n", CardsShadowed, "Y"},
      {"Game=-1\r\n", CurrentGameId, "-001"},
      {"Game=8001\r\n", CurrentGameId, "8001"},
      {"Game_Name=Spider\r\n", CurrentGameName, "Spider"},  // key case does not matter
      {"UserDefault=Anna\r\n", CurrentPlayer, "Anna"},
      {"Undo_Enabled=2\r\n", UndoEnabled, "2"},
      {"sounds_stock=N\r\n", SoundStock, "N"},
  };
  for (const Case& c : cases) {
    cfg(c.lines);
    fnLoadPreferences(t.ctx, screen);
    EXPECT_EQ(field(c.f), c.expected) << c.lines;
  }
}

TEST_F(SettingsTest, DefaultsThatDependOnScreenAndFolder) {
  EXPECT_EQ(fnPreferenceDefault(t.ctx, screen, pref::MainWindowState_Width), "1130");
  EXPECT_EQ(fnPreferenceDefault(t.ctx, screen, pref::MainWindowState_Height), "874");
  EXPECT_EQ(fnPreferenceDefault(t.ctx, screen, pref::Dir_Save), fnProgramDir(t.ctx));
  EXPECT_EQ(fnPreferenceDefault(t.ctx, screen, "no such key"), "");
  EXPECT_EQ(fnReadPreferenceInt(t.ctx, screen, pref::CardCounter_Left), -1);
  EXPECT_EQ(fnReadPreference(t.ctx, screen, pref::ToolBar_Flat), "Y");

  ScreenInfo few{640, 480, 8, 1};
  fnLoadPreferences(t.ctx, few);
  EXPECT_EQ(field(CardDeck), "003");
  cfg("Card=2\r\nMainWindowState_Width=wide\r\n");
  fnLoadPreferences(t.ctx, few);
  EXPECT_EQ(field(CardDeck), "002");
  EXPECT_EQ(fnReadPreferenceInt(t.ctx, few, pref::MainWindowState_Width), 490);
}

TEST_F(SettingsTest, RunExeAndTheSettingsFileName) {
  EXPECT_EQ(fnReadRunExe(t.ctx), 0);
  // The file is found without regard to case of its name.
  t.dir.write("DATA/cfg.dat", "[PARAMETERS]\r\nrun_exe=9\r\n");
  EXPECT_EQ(fnReadRunExe(t.ctx), 9);
  t.dir.write("DATA/cfg.dat", "[Parameters]\r\nRun_Exe=x\r\n");
  EXPECT_EQ(fnReadRunExe(t.ctx), 0);
  EXPECT_EQ(fnSettingsFile(t.ctx), t.dir.data() / "cfg.dat");
}

// A hand-edited value the program cannot use takes the key's default
// instead of stopping the program (a card size without pictures) or showing
// garbage (a number cut to its field's width).
TEST_F(SettingsTest, UnusableValuesFallBackToTheirDefaults) {
  struct Case {
    const char* lines;
    StateField f;
    const char* expected;
  };
  const Case cases[] = {
      {"Card_Size=Q\r\n", CardSize, "B"},
      {"Card_Size=big\r\n", CardSize, "B"},
      {"Card_Size=\r\n", CardSize, "B"},
      {"Card_Size=Q\r\nBack_Card=7\r\n", CardBack, "007"},
      {"Card_Size=m\r\n", CardSize, "M"},  // any letter case
      {"Card_Size=l\r\n", CardBack, "006"},
      {"Back_Card=99\r\n", CardBack, "011"},    // no picture DB099
      {"Back_Card=1007\r\n", CardBack, "011"},  // not cut to "100"
      {"Back_Card=-7\r\n", CardBack, "011"},
      {"Card=6\r\n", CardDeck, "001"},
      {"Card=-2\r\n", CardDeck, "001"},
      {"Card=1002\r\n", CardDeck, "001"},
      {"Card=5\r\n", CardDeck, "005"},
      {"Background_bmp=77\r\n", BackgroundBitmap, "0"},  // no picture B077
      {"Background_bmp=blue\r\n", BackgroundBitmap, "0"},
      {"Background_bmp=-12\r\n", BackgroundBitmap, "0"},
      {"Background_bmp=12012\r\n", BackgroundBitmap, "0"},
      {"Background_bmp=1\r\n", BackgroundBitmap, "0"},
      {"Background_bmp=2\r\n", BackgroundBitmap, "0"},
      {"Background_bmp=012\r\n", BackgroundBitmap, "12"},
      {"Speed_Move_Card=-3\r\n", MoveSpeed, "10"},
      {"Speed_Move_Card=250\r\n", MoveSpeed, "10"},
      {"Speed_Move_Card=0\r\n", MoveSpeed, "0"},
      {"Game=123456\r\n", CurrentGameId, "0001"},
      {"Language=12345\r\n", LanguageBase, "20000"},
      {"Language=10000\r\n", LanguageBase, "10000"},
      {"Cursor=-1\r\n", CursorSet, "11"},
      {"Cursor=123\r\n", CursorSet, "11"},
      {"Undo_Enabled=7\r\n", UndoEnabled, "0"},
      {"Undo_Enabled=one\r\n", UndoEnabled, "0"},
      {"Show_Time=yes\r\n", ShowTime, "Y"},
      {"Show_Time=n\r\n", ShowTime, "N"},
      {"StatusBar=1\r\n", StatusBar, "N"},
      {"Cards_Animate=S\r\n", CardsAnimate, "Y"},  // the old word for yes
      {"Cards_Animate=n\r\n", CardsShadowed, "N"},
  };
  for (const Case& c : cases) {
    cfg(c.lines);
    fnLoadPreferences(t.ctx, screen);
    EXPECT_EQ(field(c.f), c.expected) << c.lines;
  }
  struct Read {
    const char* lines;
    std::string_view key;
    const char* expected;
  };
  const Read reads[] = {
      {"MainWindowState_Width=-400\r\n", pref::MainWindowState_Width, "1130"},
      {"MainWindowState_Height=0\r\n", pref::MainWindowState_Height, "874"},
      {"MainWindowState_Left=-20\r\n", pref::MainWindowState_Left, "-20"},
      {"Cursor=-1\r\n", pref::Cursor, "11"},
      {"Tips_Num=-4\r\n", pref::Tips_Num, "0"},
      {"ToolBar_Large=y\r\n", pref::ToolBar_Large, "Y"},
      {"AutoPlay=maybe\r\n", pref::AutoPlay, "Y"},
      {"Cards_Animate=S\r\n", pref::Cards_Shadowed, "Y"},
      {"ConfirmQuit=S\r\n", pref::ConfirmQuit, "Y"},
      {"ConfirmQuit=x\r\n", pref::ConfirmQuit, "N"},
  };
  for (const Read& r : reads) {
    cfg(r.lines);
    EXPECT_EQ(fnReadPreference(t.ctx, screen, r.key), r.expected) << r.lines;
  }
}

// A settings file saved by an editor with a UTF-8 byte-order mark.
TEST_F(SettingsTest, ByteOrderMarkIsIgnored) {
  t.dir.write("DATA/CFG.DAT", "\xEF\xBB\xBF[Preference]\r\nCard_Size=M\r\nGame=3\r\n");
  fnLoadPreferences(t.ctx, screen);
  EXPECT_EQ(field(CardSize), "M");
  EXPECT_EQ(field(CurrentGameId), "0003");
}

// The list sections of a stored settings file, read under their numbered
// keys: players from User001, favourites from Game000, recent deal numbers
// from Game001 to Game020.
TEST(SettingsKeys, ListSectionsOfAStoredFile) {
  test::TestContext t;
  std::string file = "[Users]\r\n";
  for (int n = 1; n <= MaxUsers; ++n) file += "User" + zeroPad(n, 3) + "=P" + std::to_string(n) + "\r\n";
  file += "[Favourite Games]\r\nGame000=Klondike\r\nGame001=FreeCell\r\n";
  file += "[Game_Numbers]\r\n";
  for (int n = 1; n <= MaxGameNumbers; ++n) file += "Game0" + zeroPad(n, 2) + "=" + zeroPad(n, 13) + "\r\n";
  t.dir.write("DATA/CFG.DAT", file);
  IniFile ini = fnOpenSettings(t.ctx);
  for (int n = 1; n <= MaxUsers; ++n)
    EXPECT_EQ(ini.ReadString(SectionUsers, fnUserKey(n), ""), "P" + std::to_string(n)) << n;
  EXPECT_EQ(ini.ReadString(SectionFavouriteGames, fnFavouriteGameKey(0), ""), "Klondike");
  EXPECT_EQ(ini.ReadString(SectionFavouriteGames, fnFavouriteGameKey(1), ""), "FreeCell");
  EXPECT_EQ(ini.ReadString(SectionFavouriteGames, fnFavouriteGameKey(2), ""), "");
  for (int n = 1; n <= MaxGameNumbers; ++n)
    EXPECT_EQ(ini.ReadString(SectionGameNumbers, fnGameNumberKey(n), ""), zeroPad(n, 13)) << n;
}

}  // namespace pz
