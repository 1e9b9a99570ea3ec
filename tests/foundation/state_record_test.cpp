#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "support/test_support.h"

namespace pz {

TEST(StateRecord, WriteTrimsPadsAndCuts) {
  GameContext ctx;
  EXPECT_EQ(fnGetStateField(ctx, SessionGamesWon), "");  // never written

  fnSetStateField(ctx, SessionGamesWon, "  12");
  EXPECT_EQ(ctx.StateRecord.Block[0].substr(111, 4), "12  ");
  EXPECT_EQ(fnGetStateField(ctx, SessionGamesWon), "12");

  fnSetStateField(ctx, SessionGamesWon, "1234567");
  EXPECT_EQ(fnGetStateField(ctx, 112, 4), "1234");

  fnSetStateField(ctx, CurrentPlayer, "  Ann  Lee  ");
  EXPECT_EQ(fnGetStateField(ctx, CurrentPlayer), "Ann  Lee");  // inner blanks kept

  fnSetStateField(ctx, CurrentScore, "-104");
  EXPECT_EQ(fnGetStateField(ctx, CurrentScore), "-104");
  fnSetStateField(ctx, BackgroundColour, "-2147483633");
  EXPECT_EQ(fnGetStateField(ctx, BackgroundColour), "-2147483633");
}

TEST(StateRecord, EmptyWriteBlanksOnlyItsField) {
  GameContext ctx;
  fnSetStateField(ctx, SessionGamesWon, "0007");
  fnSetStateField(ctx, SessionGamesLost, "0003");
  fnSetStateField(ctx, ScoringMode, "01");
  fnSetStateField(ctx, SessionGamesLost, "");
  EXPECT_EQ(fnGetStateField(ctx, SessionGamesLost), "");
  EXPECT_EQ(fnGetStateField(ctx, SessionGamesWon), "0007");
  EXPECT_EQ(fnGetStateField(ctx, ScoringMode), "01");
}

TEST(StateRecord, PositionsMapToTheirBlocks) {
  GameContext ctx;
  struct Case { int pos, block, index; };
  const Case cases[] = {{1, 0, 0}, {249, 0, 248}, {251, 1, 0}, {499, 1, 248},
                        {501, 2, 0}, {749, 2, 248}};
  for (const Case& c : cases) {
    fnSetStateField(ctx, c.pos, 1, "Q");
    EXPECT_EQ(ctx.StateRecord.Block[static_cast<std::size_t>(c.block)]
                  [static_cast<std::size_t>(c.index)], 'Q') << c.pos;
    EXPECT_EQ(fnGetStateField(ctx, c.pos, 1), "Q") << c.pos;
  }

  // Positions that address nothing change nothing and read "".
  GameContext fresh;
  for (int pos : {0, -3, 250, 500, 750, 800}) {
    fnSetStateField(fresh, pos, 5, "XXXXX");
    EXPECT_EQ(fnGetStateField(fresh, pos, 5), "") << pos;
  }
  for (const auto& b : fresh.StateRecord.Block) EXPECT_EQ(b, std::string(250, ' '));

  // A field running past its block is clipped to the block.
  fnSetStateField(fresh, 248, 10, "ABCDEFGHIJ");
  EXPECT_EQ(fnGetStateField(fresh, 248, 10), "ABC");
  EXPECT_EQ(fresh.StateRecord.Block[1], std::string(250, ' '));
  for (const auto& b : fresh.StateRecord.Block) EXPECT_EQ(b.size(), 250u);
}

TEST(StateRecord, FieldMapFitsTheBlocksWithoutOverlap) {
  const StateField fields[] = {
      CfgFileName, CardBack, CardDeck, BackgroundDefault, BackgroundColour, BackgroundBitmap,
      BackgroundFixedColour, CurrentGameId, ShowTime, CardsAnimate, LanguageBase, MoveSpeed,
      StatusBar, CurrentPlayer, SessionGamesWon, SessionGamesLost, ScoringMode, CurrentScore,
      CardSize, SavedCardDeck, SavedCardBack, FadeBackground, ShowScore, UndoEnabled, UndoTaken,
      RedoTaken, WinningAnimation, SoundsEnabled, SoundAbout, SoundAutoplay, SoundGameWon,
      SoundNewGame, SoundRedo, SoundRestart, SoundSplash, SoundShuffle, SoundUndo,
      RandomBackground, DealNumber, SoundHiScores, CursorSet, SoundNewHiScores, SoundPairing,
      SoundStock, SoundTableau, CardsShadowed, IrregularPiles, SoundFaceUp, SoundCardDown,
      SoundCardUp, SoundRedeal, SoundFoundation, ConfirmQuitGame, ConfirmEnterHiScores,
      RandomCard, RandomDeck, CurrentGameName, AutomaticFaceUp, SavedCardSize, DealAnimation,
      RedealAnimation, VertScrollBar, ShowToolTips, ShowPilesSize, CustomBackground, ProgramDir};
  std::set<int> used;
  for (const StateField& f : fields) {
    int block = f.pos / 250;
    EXPECT_NE(f.pos % 250, 0) << f.pos;
    EXPECT_LE(f.pos - 250 * block + f.len - 1, 250) << f.pos;
    for (int p = f.pos; p < f.pos + f.len; ++p) EXPECT_TRUE(used.insert(p).second) << f.pos;
  }
  // Every field keeps what is written to it at full width.
  GameContext ctx;
  for (const StateField& f : fields) fnSetStateField(ctx, f, std::string(f.len, 'x'));
  for (const StateField& f : fields)
    EXPECT_EQ(fnGetStateField(ctx, f), std::string(f.len, 'x')) << f.pos;
}

TEST(StateRecord, ResetSessionCounters) {
  GameContext ctx;
  fnSetStateField(ctx, SessionGamesWon, "0012");
  fnSetStateField(ctx, SessionGamesLost, "0003");
  fnSetStateField(ctx, ScoringMode, "01");
  fnResetSessionCounters(ctx);
  EXPECT_EQ(fnGetStateField(ctx, SessionGamesWon), "0000");
  EXPECT_EQ(fnGetStateField(ctx, SessionGamesLost), "0000");
  EXPECT_EQ(fnGetStateField(ctx, ScoringMode), "01");
}

TEST(StateRecord, CreationSetsProgramDirAndSettingsName) {
  test::TestContext t;
  fnSetStateField(t.ctx, CurrentPlayer, "Old");
  fnGlobalsCreate(t.ctx);
  EXPECT_EQ(fnGetStateField(t.ctx, CurrentPlayer), "");
  EXPECT_EQ(fnGetStateField(t.ctx, CfgFileName), "DATA\\CFG.DAT");
  std::string dir = fnGetStateField(t.ctx, ProgramDir);
  EXPECT_EQ(dir, t.dir.path().string() + "/");
  EXPECT_EQ(t.ctx.StateRecord.Block[2].substr(0, dir.size()), dir);  // from block 3's first character
}

TEST(StateRecord, LongProgramDirectoryStillFindsItsFiles) {
  // An installation path longer than the 200-character field.
  test::TempProgramDir base;
  std::filesystem::path deep = base.path();
  while (deep.string().size() < 260) deep /= "a_rather_long_folder_name";
  std::filesystem::create_directories(deep / "DATA");
  GameContext ctx{Paths(deep)};
  fnGlobalsCreate(ctx);

  EXPECT_EQ(fnGetStateField(ctx, ProgramDir), (deep.string() + "/").substr(0, 200));
  EXPECT_EQ(fnProgramDir(ctx), deep.string() + "/");
  std::ofstream(deep / "DATA" / "CFG.DAT") << "[Preference]\r\n";
  EXPECT_TRUE(std::filesystem::exists(ctx.paths.resolve(fnGetStateField(ctx, CfgFileName))));
}

}  // namespace pz
