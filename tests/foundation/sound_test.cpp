#include <gtest/gtest.h>

#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace pz {
namespace {

using Mode = ISound::Mode;

struct SoundTest : ::testing::Test {
  test::TestContext t;
  void SetUp() override {
    t.dir.write("SOUNDS/Stock.wav", "RIFF");
    t.dir.write("SOUNDS/card_up.wav", "RIFF");
    t.dir.write("SOUNDS/Hi-Scor.WAV", "RIFF");
    fnSetStateField(t.ctx, SoundsEnabled, "Y");
  }
  fs::path sound(const char* file) { return t.dir.path() / "SOUNDS" / file; }
};

TEST_F(SoundTest, NamesFindTheirFilesWithWavAddedOnlyWhenMissing) {
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"Stock", "Stock.wav"},
      {"STOCK", "Stock.wav"},
      {"card_up.wav", "card_up.wav"},
      {"Card_up", "card_up.wav"},
      {"Hi-Scor", "Hi-Scor.WAV"},
  };
  for (const Case& c : cases) {
    t.sound.played.clear();
    fnPlaySound(t.ctx, c.name, true);
    ASSERT_EQ(t.sound.played.size(), 1u) << c.name;
    EXPECT_EQ(t.sound.played[0].file, sound(c.file)) << c.name;
  }
}

TEST_F(SoundTest, ThreeWaysOfPlaying) {
  fnPlaySound(t.ctx, "Stock", true);
  fnPlaySoundWait(t.ctx, "Stock", true);
  fnPlaySoundLoop(t.ctx, "Stock", true);
  ASSERT_EQ(t.sound.played.size(), 3u);
  EXPECT_EQ(t.sound.played[0].mode, Mode::Async);
  EXPECT_EQ(t.sound.played[1].mode, Mode::Wait);
  EXPECT_EQ(t.sound.played[2].mode, Mode::Loop);
}

TEST_F(SoundTest, BothSwitchesMustBeOn) {
  struct Case {
    const char* master;
    bool play;
    bool heard;
  } cases[] = {{"Y", true, true}, {"Y", false, false}, {"N", true, false}, {"", true, false}};
  for (const Case& c : cases) {
    t.sound.played.clear();
    t.sound.stops = 0;
    fnSetStateField(t.ctx, SoundsEnabled, c.master);
    fnPlaySound(t.ctx, "Stock", c.play);
    fnPlaySoundWait(t.ctx, "Stock", c.play);
    fnPlaySoundLoop(t.ctx, "Stock", c.play);
    EXPECT_EQ(t.sound.played.size(), c.heard ? 3u : 0u) << c.master << c.play;
    EXPECT_EQ(t.sound.stops, 0) << c.master << c.play;
  }
}

TEST_F(SoundTest, StopOnlyWhenSoundsAreEnabled) {
  fnStopSound(t.ctx);
  EXPECT_EQ(t.sound.stops, 1);
  fnSetStateField(t.ctx, SoundsEnabled, "N");
  fnStopSound(t.ctx);
  EXPECT_EQ(t.sound.stops, 1);
}

TEST_F(SoundTest, MissingFileIsSilentAndCutsOffTheCurrentSound) {
  fnPlaySound(t.ctx, "Reorder", true);
  fnPlaySoundWait(t.ctx, "", true);
  EXPECT_TRUE(t.sound.played.empty());
  EXPECT_EQ(t.sound.stops, 2);
}

TEST_F(SoundTest, StartupSoundFollowsTheSettingsFileNotTheStateFields) {
  struct Case {
    const char* cfg;
    const char* master;
    bool splash;
  } cases[] = {
      {nullptr, "Y", true},
      {"[Preference]\r\nSounds_Enabled=Y\r\nSounds_Splash=N\r\n", "Y", false},
      {"[preference]\r\nsounds_enabled=N\r\nSounds_Splash=Y\r\n", "N", false},
      {"[Preference]\r\nSounds_Splash=Y\r\n", "Y", true},
  };
  for (const Case& c : cases) {
    test::TestContext run;
    if (c.cfg) run.dir.write("DATA/CFG.DAT", c.cfg);
    run.dir.write("SOUNDS/splash.wav", "RIFF");
    // The options are not loaded yet: whatever the fields say is ignored.
    fnSetStateField(run.ctx, SoundSplash, "N");
    fnSetStateField(run.ctx, SoundsEnabled, c.master[0] == 'Y' ? "N" : "Y");
    fnStartupSound(run.ctx);
    EXPECT_EQ(fnGetStateField(run.ctx, SoundsEnabled), c.master);
    ASSERT_EQ(run.sound.played.size(), c.splash ? 1u : 0u);
    if (c.splash) {
      EXPECT_EQ(run.sound.played[0].file, run.dir.path() / "SOUNDS/splash.wav");
      EXPECT_EQ(run.sound.played[0].mode, Mode::Async);
    }
  }
}

}  // namespace
}  // namespace pz
