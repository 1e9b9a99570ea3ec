#include <gtest/gtest.h>

#include "engine/rules.h"

#include <filesystem>

#include "engine/session.h"
#include "foundation/settings.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using test::FixtureGame;
using test::GamesFileContent;
using test::TestContext;

// Game 12 (the base of the customised games below) among filler games.
GamesFileContent twelveGames() {
  GamesFileContent s;
  for (int id = 0; id <= 12; ++id) {
    FixtureGame g{5, id, "Game " + std::to_string(id), false, {}};
    g.set(NumTableaus, 7).set(NumCards, 52).set(StockDealCount, 1).set(StockPasses, 3);
    g.group(TableauEmptyRule, MaxTableaus, 13).group(FoundationBase, MaxFoundations, 1);
    g.set(FamilyCode, id);
    s.games.push_back(g);
  }
  return s;
}

void selectGame(TestContext& t, int id) { fnSetStateField(t.ctx, CurrentGameId, std::to_string(id)); }

TEST(RulesLoader, ReadsTheGamesColumnByWordNumber) {
  TestContext t;
  test::writeSmallGamesDat(t.dir.path());
  selectGame(t, 1);
  ASSERT_TRUE(fnLoadGameRules(t.ctx));
  EXPECT_EQ(t.ctx.GameRules[NumTableaus], 7);
  EXPECT_EQ(t.ctx.GameRules[StockInitialCount], 24);
  EXPECT_EQ(t.ctx.GameRules[StockPasses], -1);
  EXPECT_EQ(t.ctx.GameRules[TableauDealCount + 6], 7);
  EXPECT_EQ(t.ctx.GameRules[TableauEmptyRule + 6], 13);
  // Words the file does not set stay 0.
  EXPECT_EQ(t.ctx.GameRules[GroupMoveLimit], 0);
  EXPECT_EQ(t.ctx.GameRules[ReserveRule], 0);
  // The loaded pile rules are the backup.
  EXPECT_EQ(t.ctx.GameRulesBackup[6], 13);   // TableauEmptyRule of pile 7
  EXPECT_EQ(t.ctx.GameRulesBackup[26], 1);   // FoundationBase of foundation 1
}

// A line holds the value of game 5 only; the other columns are not numbers,
// and a line naming a word the record does not have is passed over.
TEST(RulesLoader, ReadsOnlyItsOwnColumnAndSkipsUnknownWords) {
  std::string value5 = fnRotateChars(padRight("9", 10));
  std::string line = "0034" + std::string(12, ' ');
  for (int g = 0; g < 5; ++g) line += "garbage!!! ";
  line += value5;
  std::string outside = "0345" + std::string(12, ' ');
  for (int g = 0; g <= 5; ++g) outside += fnRotateChars(padRight("77", 10)) + " ";
  GameValueTable table = GameValueTable::fromSectionLines({line, outside});

  TGameRules r;
  fnLoadGameRulesFrom(r, table, 5);
  EXPECT_EQ(r[FamilyCode], 9);
  for (int i = 0; i < TGameRules::Count; ++i)
    if (i != FamilyCode) {
      EXPECT_EQ(r[i], 0) << "word " << i;
    }
  EXPECT_THROW(fnLoadGameRulesFrom(r, table, 4), ConversionError);
}

TEST(RulesLoader, KeepsTheLow16Bits) {
  std::string line = "0032" + std::string(12, ' ') + fnRotateChars(padRight("65537", 10));
  TGameRules r;
  fnLoadGameRulesFrom(r, GameValueTable::fromSectionLines({line}), 0);
  EXPECT_EQ(r[ScoreBase], 1);
}

TEST(RulesLoader, CustomisedGameTakesItsBaseGameAndOverride) {
  TestContext t;
  test::writeGamesDat(t.dir.path(), twelveGames());
  test::writeCustomGamesDat(t.dir.path(), {{8003, "Mine", 12, "003-011"}});
  selectGame(t, 8003);
  ASSERT_TRUE(fnLoadGameRules(t.ctx));
  EXPECT_EQ(t.ctx.GameRules[FamilyCode], 12);  // the base game's column
  EXPECT_EQ(t.ctx.GameRules[StockDealCount], 3);
  EXPECT_EQ(t.ctx.GameRules[StockPasses], -1);
  for (int p = 0; p < 7; ++p) EXPECT_EQ(t.ctx.GameRules[TableauEmptyRule + p], 91) << p;
  EXPECT_EQ(t.ctx.GameRules[TableauEmptyRule + 7], 13);  // beyond NumTableaus: as loaded
  EXPECT_EQ(t.ctx.GameRulesBackup[0], 91);               // the backup holds the override
}

TEST(RulesLoader, OverrideFieldsAreGuarded) {
  struct Case {
    const char* override;
    int deal, passes, emptyRule;
  };
  // Loaded values: deal 1, passes 3, empty rule 13.
  const Case cases[] = {
      {"003-011", 3, -1, 91},
      {"0020022", 2, 2, -1},
      {"0010103", 1, 10, 0},
      {"0050010", 5, 1, 13},  // "0": the empty rule stays as loaded
      {"00500 x", 5, 3, 13},  // any other character as well; "00 " is no number
      {"x03-012", 1, 3, -1},  // a bad first field leaves both counts
      {"004ab 3", 4, 3, 0},   // a bad second field leaves the passes
      {"", 1, 3, 13},
  };
  for (const auto& c : cases) {
    TGameRules r;
    r[NumTableaus] = 7;
    r[StockDealCount] = 1;
    r[StockPasses] = 3;
    for (int p = 0; p < MaxTableaus; ++p) r[TableauEmptyRule + p] = 13;
    fnApplyCustomOverride(r, c.override);
    EXPECT_EQ(r[StockDealCount], c.deal) << c.override;
    EXPECT_EQ(r[StockPasses], c.passes) << c.override;
    EXPECT_EQ(r[TableauEmptyRule + 6], c.emptyRule) << c.override;
    EXPECT_EQ(r[TableauEmptyRule + 7], 13) << c.override;
  }
}

// A game whose rules cannot be loaded (a customised game whose record or
// base game is gone, a missing GAMES.DAT, a value that is not a number, a
// game beyond the columns, no game) is never played, whether it is chosen
// or the program starts with it: the loader leaves an empty record, the user
// is told why, the program is left with no game selected, and nothing
// reaches the games log or the settings.
TEST(RulesLoader, FailsCleanlyIntoTheNoGameState) {
  struct Case {
    const char* what;
    int id;
    const char* fault;  // a part of the message the user sees
  };
  const Case cases[] = {
      {"deleted customised game", 8005, "does not exist"},
      {"customised game of a game that is gone", 8001, "the game it is based on no longer exists"},
      {"missing GAMES.DAT", 1, "GAMES.DAT"},
      {"value not a number", 1, "its rules cannot be read"},
      {"no game", -1, "No game is selected"},
      {"game beyond the columns", 40, "does not exist"},
  };
  for (const auto& c : cases) {
    for (bool chosen : {true, false}) {
      const std::string what = std::string(c.what) + (chosen ? ", chosen" : ", at start");
      TestContext t;
      GamesFileContent s = test::smallGamesContent();
      test::writeGamesDat(t.dir.path(), s);
      test::writeCustomGamesDat(t.dir.path(), {{8000, "Other", 1, "0010010"},
                                               {8001, "Orphan", 40, "0010010"}});
      ASSERT_TRUE(fnLoadGameCatalogue(t.ctx));
      if (std::string(c.what) == "missing GAMES.DAT") std::filesystem::remove(t.dir.path() / "GAMES.DAT");
      if (std::string(c.what) == "value not a number") {
        std::string bytes = t.dir.read("GAMES.DAT");
        // Scramble game 1's value of the first rules line into letters.
        auto at = bytes.find("[Sect2]");
        auto lineStart = bytes.find("\r\n", at) + 2;
        bytes.replace(lineStart + 16 + 11, 10, fnRotateChars("abc       "));
        t.dir.write("GAMES.DAT", bytes);
      }
      fnSetStateField(t.ctx, CurrentPlayer, "Anna");
      if (chosen) {
        // Game 0 was played before: its rules are on the table.
        selectGame(t, 0);
        t.ctx.GameRules[NumCards] = 52;
        t.ctx.GameRulesBackup[3] = 9;
      } else {
        selectGame(t, c.id);
        std::string why;
        EXPECT_FALSE(fnLoadGameRules(t.ctx, &why)) << what;
        EXPECT_FALSE(why.empty()) << what;
      }

      EXPECT_FALSE(fnSelectGameForUser(t.ctx, c.id, "Some Name", "Anna", true)) << what;
      EXPECT_EQ(fnGetStateField(t.ctx, CurrentGameId), "-1") << what;
      EXPECT_EQ(fnGetStateField(t.ctx, CurrentGameName), "") << what;
      EXPECT_EQ(trim(fnGetStateField(t.ctx, DealNumber)), "") << what;
      EXPECT_FALSE(t.ctx.Main.GameInProgress) << what;
      EXPECT_FALSE(t.ctx.Main.ClockRunning) << what;
      for (const std::string& pile : t.ctx.TableauPiles) EXPECT_EQ(pile, "") << what;
      for (int i = 0; i < TGameRules::Count; ++i) ASSERT_EQ(t.ctx.GameRules[i], 0) << what << " " << i;
      EXPECT_EQ(t.ctx.GameRulesBackup[3], 0) << what;
      ASSERT_EQ(t.ui.warnings.size(), 1u) << what;
      EXPECT_NE(t.ui.warnings[0].find(c.fault), std::string::npos) << what << ": " << t.ui.warnings[0];
      EXPECT_FALSE(std::filesystem::exists(t.dir.data() / "STAT_LOG.DAT")) << what;
      EXPECT_EQ(fnOpenSettings(t.ctx).ReadString(SectionPreference, pref::Game, "none"), "none") << what;
    }
  }
}

TEST(RulesBackup, RestoreGivesBackExactlyThePileRules) {
  TGameRules loaded;
  for (int i = 0; i < TGameRules::Count; ++i) loaded[i] = static_cast<int16_t>(i * 3 - 100);
  GameContext ctx;
  ctx.GameRules = loaded;
  fnSaveRestorePileRules(ctx, false);
  // The deal rewrites the bases and empty rules; other words change too.
  for (int i = 0; i < TGameRules::Count; ++i) ctx.GameRules[i] = 7;
  fnSaveRestorePileRules(ctx, true);
  for (int i = 0; i < TGameRules::Count; ++i) {
    const bool pileRule = (i >= TableauEmptyRule && i < TableauEmptyRule + 26) ||
                          (i >= FoundationBase && i < FoundationBase + 16);
    EXPECT_EQ(ctx.GameRules[i], pileRule ? loaded[i] : 7) << "word " << i;
  }
  EXPECT_EQ(ctx.GameRulesBackup[0], loaded[TableauEmptyRule]);
  EXPECT_EQ(ctx.GameRulesBackup[26], loaded[FoundationBase]);
}

TEST(RulesWords, GroupAccessIsRangeChecked) {
  TGameRules r;
  r[TableauBuildRule + 25] = 5;
  r[TableauRuleFlag] = 9;  // the word after the group
  EXPECT_EQ(tableauBuildRule(r, 25), 5);
  EXPECT_EQ(tableauBuildRule(r, 26), 0);
  EXPECT_EQ(tableauBuildRule(r, -1), 0);
  r[NumTableaus] = 40;
  r[NumFoundations] = -2;
  EXPECT_EQ(numTableaus(r), 26);
  EXPECT_EQ(numFoundations(r), 0);
}

}  // namespace
}  // namespace pz
