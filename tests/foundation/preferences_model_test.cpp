#include "foundation/preferences_model.h"

#include <gtest/gtest.h>

#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "support/test_support.h"

namespace pz {

namespace {

struct PrefModel : ::testing::Test {
  test::TestContext t;
  ScreenInfo screen{1280, 1024, 32, 1};
  void SetUp() override {
    for (const char* back : {"DB006", "DB011", "DB018"}) t.dir.write(std::string("Images/") + back + ".bmp", "BM");
    t.dir.write("Images/B262.bmp", "BM");
    fnLoadPreferences(t.ctx, screen);  // every field at its default
  }
  std::string field(StateField f) const { return fnGetStateField(t.ctx, f); }
  IniFile cfg() const { return fnOpenSettings(t.ctx); }
  std::string key(std::string_view k) const { return cfg().ReadString(SectionPreference, k, "?"); }
};

}  // namespace

TEST(PreferenceRules, SpeedRoundTripAndOddSpeeds) {
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(fnSpeedToPosition(fnPositionToSpeed(p)), p);
  const std::pair<int, int> speeds[] = {{50, 1}, {25, 2}, {10, 3}, {3, 4}, {0, 5},
                                        {99, 1}, {30, 2}, {6, 4},  {7, 3}, {1, 5}};
  for (auto [speed, position] : speeds) EXPECT_EQ(fnSpeedToPosition(speed), position) << speed;
}

TEST(PreferenceRules, CardTypesBacksAndBackgrounds) {
  struct Marked { const char* deck; const char* size; int sample; };
  for (const Marked& c : {Marked{"003", "M", 6}, {"003", "L", 3}, {"001", "B", 1}, {"005", "B", 5},
                          {"005", "M", 5}, {"006", "B", 0}, {"", "B", 0}})
    EXPECT_EQ(fnMarkedCardSample(c.deck, c.size), c.sample) << c.deck << c.size;
  EXPECT_EQ(fnCardTypeText(6), "003M");
  EXPECT_EQ(fnCardTypeText(7), "003L");
  EXPECT_EQ(fnCardTypeText(8), "");

  struct Back { const char* type; int node; const char* current; const char* stored; };
  for (const Back& c : {Back{"003M", 18, "011", "006"}, {"003L", 0, "011", "006"},
                        {"001B", 18, "011", "018"}, {"001B", 0, "011", "011"}})
    EXPECT_EQ(fnBackRule(c.type, c.node, c.current), c.stored) << c.type << c.node;

  struct Bg { int node; int custom; const char* bmp; const char* def; int fixed; int colour; };
  for (const Bg& c : {Bg{0, 255, "0", "Y", 0, 255}, {-3, 255, "0", "Y", 0, 255},
                      {1, 255, "0", "N", 0, 255}, {16711680, 255, "0", "N", 16711680, 255},
                      {262, 255, "262", "N", 0, 255},
                      // A chosen black must not read back as "no colour".
                      {1, 0, "0", "N", 0, StoredBlack}}) {
    const BackgroundFields f = fnBackgroundRule(c.node, c.custom);
    EXPECT_EQ(f.bitmap, c.bmp) << c.node;
    EXPECT_EQ(f.def, c.def) << c.node;
    EXPECT_EQ(f.fixedColour, c.fixed) << c.node;
    EXPECT_EQ(f.colour, c.colour) << c.node;
    // The tree selects the node the stored fields came from.
    if (c.node >= 0) {
      EXPECT_EQ(fnBackgroundNodeOf(f.def, f.fixedColour, f.bitmap), c.node);
    }
  }
}

TEST_F(PrefModel, LoadShowsTheOptionsAsTheControlsRead) {
  struct Case {
    StateField f;
    const char* value;
    bool PreferencesModel::*member;
    bool shown;
  };
  using M = PreferencesModel;
  // "not N" boxes are ticked by anything but N, "= Y" boxes only by Y.
  const Case cases[] = {
      {ShowTime, "N", &M::showTime, false},          {ShowTime, "X", &M::showTime, true},
      {ShowToolTips, "X", &M::showToolTips, false},  {ShowToolTips, "Y", &M::showToolTips, true},
      {WinningAnimation, "N", &M::winningAnimation, false},
      {VertScrollBar, "X", &M::vertScrollBar, false}, {ShowPilesSize, "Y", &M::showPilesSize, true},
      {FadeBackground, "X", &M::fade, false},        {RandomCard, "X", &M::randomCard, true},
      {CardsShadowed, "N", &M::shadowed, false},     {IrregularPiles, "X", &M::irregularPiles, true},
      {ConfirmQuitGame, "N", &M::confirmQuitGame, false},
      {ConfirmEnterHiScores, "X", &M::confirmHiScores, true},
      // "Disable all sounds" is ticked unless sounds are on.
      {SoundsEnabled, "Y", &M::soundsDisabled, false}, {SoundsEnabled, "X", &M::soundsDisabled, true},
  };
  for (const Case& c : cases) {
    fnLoadPreferences(t.ctx, screen);
    fnSetStateField(t.ctx, c.f, c.value);
    EXPECT_EQ(fnLoadPreferencesModel(t.ctx).*c.member, c.shown) << c.f.pos << " " << c.value;
  }

  // Keys only the file holds, with their defaults when absent.
  PreferencesModel m = fnLoadPreferencesModel(t.ctx);
  EXPECT_FALSE(m.toolBarLarge);
  EXPECT_TRUE(m.toolBarFlat);
  EXPECT_FALSE(m.confirmExit);
  EXPECT_FALSE(m.tipsAtStart);
  cfg().WriteStrings(SectionPreference, {{"ToolBar_Large", "Y"}, {"ToolBar_Flat", "X"},
                                         {"ConfirmQuit", "X"}, {"Customized_Background", "c:\\x.bmp"}});
  m = fnLoadPreferencesModel(t.ctx);
  EXPECT_TRUE(m.toolBarLarge);
  EXPECT_FALSE(m.toolBarFlat);
  EXPECT_TRUE(m.confirmExit);
  EXPECT_EQ(m.customizedBackground, "c:\\x.bmp");

  // Undo modes, the pointer set, the card type, the speed and the colour.
  for (auto [stored, mode] : {std::pair{"2", 2}, {"1", 1}, {"0", 0}, {"7", 0}}) {
    fnSetStateField(t.ctx, UndoEnabled, stored);
    EXPECT_EQ(fnLoadPreferencesModel(t.ctx).undoMode, mode) << stored;
  }
  fnSetStateField(t.ctx, CursorSet, "13");
  fnSetStateField(t.ctx, CardDeck, "003");
  fnSetStateField(t.ctx, CardSize, "L");
  fnSetStateField(t.ctx, MoveSpeed, "7");
  fnSetStateField(t.ctx, BackgroundColour, "0");
  m = fnLoadPreferencesModel(t.ctx);
  EXPECT_EQ(m.pointerSet, 13);
  EXPECT_EQ(m.cardType, "003L");
  EXPECT_EQ(m.speed, 7);
  EXPECT_EQ(m.customColour, DefaultBackgroundColour);
}

// OK writes every key in its order, mirrors it into the state record, and a
// restart reads back what was chosen.
TEST_F(PrefModel, OkWritesEveryKeyAndSurvivesARestart) {
  PreferencesModel m = fnLoadPreferencesModel(t.ctx);
  const auto pairs = [&] {
    GameContext c = t.ctx;
    fnApplyPreviewFields(c, m);
    return fnPreferencePairs(c, m);
  }();
  ASSERT_EQ(pairs.size(), 4u + 3 + 5 + 5 + 5 + 17 + 19);
  EXPECT_EQ(pairs.front().first, "Customized_Background");
  EXPECT_EQ(pairs[4].first, "Card");
  EXPECT_EQ(pairs[4].second, "1");  // no leading zeros
  EXPECT_EQ(pairs.back().first, "Sounds_Undo");

  m.cardType = "002B";
  m.backNode = 18;
  m.backgroundNode = 1;
  m.customColour = 0;  // black
  m.undoMode = 2;
  m.pointerSet = 0;
  m.speed = fnPositionToSpeed(4);
  m.soundsDisabled = true;
  m.sounds[2] = false;  // card down
  m.confirmExit = true;
  m.showScore = false;
  fnSetStateField(t.ctx, SoundSplash, "N");
  fnSavePreferencesModel(t.ctx, m);

  const std::pair<std::string_view, const char*> written[] = {
      {pref::Card, "2"},           {pref::Card_Size, "B"},        {pref::Back_Card, "18"},
      {pref::Background_def, "N"}, {pref::Background_Col, "65793"}, {pref::Undo_Enabled, "2"},
      {pref::Cursor, "0"},         {pref::Speed_Move_Card, "3"},  {pref::Sounds_Enabled, "N"},
      {pref::Sounds_CardDown, "N"}, {pref::Sounds_Undo, "Y"},     {pref::Sounds_Splash, "Y"},
      {pref::ConfirmQuit, "Y"},    {pref::Show_Score, "N"}};
  for (auto [k, v] : written) EXPECT_EQ(key(k), v) << k;
  EXPECT_EQ(field(CardDeck), "002");
  EXPECT_EQ(field(CardBack), "018");
  EXPECT_EQ(field(UndoEnabled), "2");
  EXPECT_EQ(field(SoundsEnabled), "N");

  // The next start reads the same look and options.
  const TStateRecord afterOk = t.ctx.StateRecord;
  fnLoadPreferences(t.ctx, screen);
  for (StateField f : {CardDeck, CardSize, CardBack, BackgroundColour, BackgroundDefault,
                       UndoEnabled, CursorSet, MoveSpeed, SoundsEnabled, SoundCardDown, ShowScore})
    EXPECT_EQ(field(f), fnGetStateField(afterOk, f.pos, f.len)) << f.pos;
}

TEST_F(PrefModel, OkWithoutChangesKeepsTheValuesAndTheLook) {
  cfg().WriteStrings(SectionPreference, {{"Card", "4"}, {"Back_Card", "18"}, {"Background_bmp", "262"},
                                         {"Speed_Move_Card", "7"}, {"Piles_TT", "Y"},
                                         {"Background_Fixed_Col", "0"}});
  fnLoadPreferences(t.ctx, screen);
  const TStateRecord before = t.ctx.StateRecord;
  fnSavePreferencesModel(t.ctx, fnLoadPreferencesModel(t.ctx));
  EXPECT_EQ(t.ctx.StateRecord.Block, before.Block);
  fnLoadPreferences(t.ctx, screen);
  EXPECT_EQ(t.ctx.StateRecord.Block, before.Block);
  EXPECT_EQ(key(pref::Speed_Move_Card), "7");  // a speed off the slider's marks stays
}

TEST_F(PrefModel, PreviewFieldsAreSavedAndRestored) {
  const TStateRecord before = t.ctx.StateRecord;
  const PreviewFields saved = PreviewFields::save(t.ctx);
  PreferencesModel m = fnLoadPreferencesModel(t.ctx);
  m.cardType = "003M";
  m.backgroundNode = 262;
  m.fade = !m.fade;
  m.irregularPiles = !m.irregularPiles;
  fnApplyPreviewFields(t.ctx, m);
  EXPECT_EQ(field(CardSize), "M");
  EXPECT_EQ(field(CardBack), "006");
  EXPECT_EQ(field(BackgroundBitmap), "262");
  saved.restore(t.ctx);
  EXPECT_EQ(t.ctx.StateRecord.Block, before.Block);
}

}  // namespace pz
