#include <gtest/gtest.h>

#include "foundation/settings.h"
#include "support/test_support.h"

namespace pz {

namespace {

struct SettingsTest : ::testing::Test {
  test::TestContext t;
  ScreenInfo screen{1280, 1024, 32, 1};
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

TEST(SettingsKeys, NumberedKeysOfTheListSections) {
  EXPECT_EQ(fnUserKey(1), "User001");
  EXPECT_EQ(fnUserKey(MaxUsers), "User020");
  EXPECT_EQ(fnFavouriteGameKey(0), "Game000");
  EXPECT_EQ(fnFavouriteGameKey(12), "Game012");
  EXPECT_EQ(fnGameNumberKey(1), "Game001");
  EXPECT_EQ(fnGameNumberKey(MaxGameNumbers), "Game020");
  ASSERT_NE(fnFindPreference("game_name"), nullptr);
  EXPECT_EQ(fnFindPreference("game_name")->key, pref::Game_name);
}

}  // namespace pz
