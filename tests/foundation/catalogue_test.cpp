#include "foundation/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "foundation/text.h"
#include "foundation/utilities.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using test::FixtureGame;
using test::GamesFileContent;

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeSmallGamesDat(t.dir.path());
    test::writeCustomGamesDat(t.dir.path(), {{8000, "klondike easy", 1, "0010011"},
                                             {8001, "Alpha Deal", 3, "001-011"}});
    ASSERT_TRUE(fnLoadGameCatalogue(t.ctx));
  }
  test::TestContext t;
  GameContext& ctx = t.ctx;
};

TEST_F(CatalogueTest, LoadKeepsVisibleGamesUnscrambledInFileOrder) {
  ASSERT_EQ(ctx.GameCatalogue.size(), 3u);  // the hidden game is left out
  EXPECT_EQ(ctx.GameCatalogue[0], test::catalogueLine({4, 0, "FreeCell", false, {}}));
  std::vector<int> ids;
  for (const auto& e : ctx.GameCatalogue) ids.push_back(fnCatalogueEntryId(e));
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(fnCatalogueEntryName(ctx.GameCatalogue[2]), "Forty Thieves");
  EXPECT_EQ(fnCatalogueEntryCategory(ctx.GameCatalogue[2]), 3);
}

TEST_F(CatalogueTest, MissingFileIsReportedAndEmptiesTheCatalogue) {
  std::filesystem::remove(t.dir.path() / "GAMES.DAT");
  auto r = fnLoadGameCatalogue(ctx);
  EXPECT_FALSE(r);
  EXPECT_NE(r.missingFile.find("GAMES.DAT"), std::string::npos);
  EXPECT_TRUE(ctx.GameCatalogue.empty());
  std::array<int, 9> rows{261, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_THROW(fnReadGameValues(ctx, 0, rows), GamesFileError);
}

TEST_F(CatalogueTest, LoadSkipsEmptyLinesAndKeepsShortOrOddOnesHarmless) {
  std::string file = "[Sect1]\r\n" + fnRotateChars(test::catalogueLine({5, 0, "Solo", false, {}})) +
                     "\r\n\r\n" + fnRotateChars("xx") + "\r\n[Sect2]\r\n";
  t.dir.write("GAMES.DAT", file);
  ASSERT_TRUE(fnLoadGameCatalogue(ctx));
  ASSERT_EQ(ctx.GameCatalogue.size(), 2u);
  EXPECT_EQ(fnGameNameFromId(ctx, 0), "Solo");
  EXPECT_EQ(fnCatalogueEntryId(ctx.GameCatalogue[1]), -1);
  EXPECT_EQ(fnGameCategoryFromId(ctx, 5), -1);
}

TEST_F(CatalogueTest, NameAndIdLookups) {
  struct NameCase { const char* name; int id; };
  for (auto c : std::vector<NameCase>{{"Klondike", 1},
                                      {"Klondike     ", 1},
                                      {"klondike", -1},          // case matters
                                      {"Hidden Patience", -1},   // hidden game
                                      {"klondike easy", 8000},   // customised
                                      {"Alpha Deal  ", 8001},
                                      {"Nowhere", -1}})
    EXPECT_EQ(fnGameIdFromName(ctx, c.name), c.id) << c.name;

  struct IdCase { int id; const char* name; int category; };
  for (auto c : std::vector<IdCase>{{0, "FreeCell", 4},
                                    {1, "Klondike", 5},
                                    {3, "Forty Thieves", 3},  // index 3 does not exist: searched
                                    {2, "", -1},              // hidden
                                    {-1, "", -1},
                                    {8000, "klondike easy", 800},
                                    {8005, "", 800}})
  {
    EXPECT_EQ(fnGameNameFromId(ctx, c.id), c.name) << c.id;
    EXPECT_EQ(fnGameCategoryFromId(ctx, c.id), c.category) << c.id;
  }
}

TEST_F(CatalogueTest, LookupsFindGamesOfAnUnorderedCatalogue) {
  GamesFileContent s;
  s.games = {{9, 2, "Two", false, {}}, {11, 0, "Zero", false, {}}, {13, 1, "One", false, {}}};
  test::writeGamesDat(t.dir.path(), s);
  ASSERT_TRUE(fnLoadGameCatalogue(ctx));
  EXPECT_EQ(fnGameNameFromId(ctx, 0), "Zero");
  EXPECT_EQ(fnGameNameFromId(ctx, 1), "One");  // entry 1 holds game 0
  EXPECT_EQ(fnGameCategoryFromId(ctx, 2), 9);
  EXPECT_EQ(fnGameIdFromName(ctx, "One"), 1);
}

TEST_F(CatalogueTest, CategoryKeys) {
  const std::vector<std::pair<int, const char*>> keys = {
      {2, "TREE5_CANFIELD_TYPE"},   {3, "TREE5_FORTYTHIEVES_TYPE"}, {4, "TREE5_FREECELL_TYPE"},
      {5, "TREE5_KLONDIKE_TYPE"},   {6, "TREE5_PAIRING_TYPE"},      {7, "TREE5_SIMPLEGAMES_TYPE"},
      {8, "TREE5_SPIDER_TYPE"},     {9, "TREE5_1DECK_TYPE"},        {10, "TREE5_2DECK_TYPE"},
      {11, "TREE5_FAN_TYPE"},       {12, "TREE5_BAKERSDOZEN_TYPE"}, {13, "TREE5_ROW_TYPE"},
      {800, "TREE5_CUSTOMIZED_GAMES"}};
  for (auto [cat, key] : keys) EXPECT_EQ(fnGameCategoryKey(ctx, cat), key) << cat;
  EXPECT_TRUE(t.ui.infos.empty());

  EXPECT_EQ(fnGameCategoryKey(ctx, 14), "");
  EXPECT_EQ(fnGameCategoryKey(ctx, -1), "");
  EXPECT_EQ(t.ui.infos,
            (std::vector<std::string>{"GameCategory not found (14)", "GameCategory not found (-1)"}));
}

TEST_F(CatalogueTest, GameListIsSortedWithoutRegardToCase) {
  auto list = fnBuildGameList(ctx);
  std::vector<std::string> trimmed;
  for (const auto& n : list) trimmed.push_back(trimRight(n));
  EXPECT_EQ(trimmed, (std::vector<std::string>{"Alpha Deal", "Forty Thieves", "FreeCell",
                                               "Klondike", "klondike easy"}));
  // Built-in names keep their stored width, customised names are trimmed.
  EXPECT_EQ(list[1].size(), 50u);
  EXPECT_EQ(list[0], "Alpha Deal");

  EXPECT_EQ(fnIndexOfGame(list, "Klondike"), 3);
  EXPECT_EQ(fnIndexOfGame(list, "klondike easy   "), 4);
  EXPECT_EQ(fnIndexOfGame(list, "KLONDIKE"), -1);

  struct Choice { int id; int selected; };
  for (auto c : std::vector<Choice>{{3, 1}, {8000, 4}, {2, -1}, {-1, -1}, {8009, -1}}) {
    auto choice = fnGameListChoice(ctx, c.id);
    EXPECT_EQ(choice.items, list);
    EXPECT_EQ(choice.selected, c.selected) << c.id;
  }
}

TEST_F(CatalogueTest, ReadGameValuesLooksRowsUpByWordNumber) {
  struct Case { int game; std::array<int, 9> rows; std::array<int16_t, 9> want; };
  const std::vector<Case> cases = {
      // word 0 exists; a negative row is -99; an unset word reads 0
      {0, {0, 261, 260, 262, 264, 33, -1, 7, 344}, {7, 8, 4, 4, 52, -1, -99, 0, 0}},
      {1, {13, 18, 99, 105, 7, 8, 259, 336, 264}, {-1, 3, 13, 13, 1, 1, 2, 2, 52}},
      {3, {264, 260, 261, -5, 33, 13, 18, 338, 0}, {104, 8, 10, -99, -1, 1, 1, 0, 0}},
      {2, {261, 29, 34, 0, 0, 0, 0, 0, 0}, {13, 13, 4, 0, 0, 0, 0, 0, 0}},  // hidden: still a column
      // a customised game reads its base game's column
      {8000, {13, 18, 264, -1, -1, -1, -1, -1, -1}, {-1, 3, 52, -99, -99, -99, -99, -99, -99}},
      {8001, {264, 261, 0, 0, 0, 0, 0, 0, 0}, {104, 10, 0, 0, 0, 0, 0, 0, 0}},
      // no such customised game, or a negative game: nothing to read
      {8009, {264, 0, 0, 0, 0, 0, 0, 0, 0}, {-99, -99, -99, -99, -99, -99, -99, -99, -99}},
      {-1, {264, 0, 0, 0, 0, 0, 0, 0, 0}, {-99, -99, -99, -99, -99, -99, -99, -99, -99}},
  };
  for (const auto& c : cases) EXPECT_EQ(fnReadGameValues(ctx, c.game, c.rows), c.want) << c.game;
}

TEST_F(CatalogueTest, ReadGameValuesOnAReorderedTableWithAWideGameColumn) {
  // Game 10's value sits at columns 127-136; rows are listed backwards.
  std::vector<int> values(11, 0);
  values[10] = 1234;
  std::string line264 = test::rulesLine(264, values);
  EXPECT_EQ(fnRotateChars(col(line264, 127, 10)), "1234      ");
  values[10] = -32;
  std::string file = "[Sect1]\r\n[Sect2]\r\n" + line264 + "\r\n" + test::rulesLine(33, values) +
                     "\r\n" + test::rulesLine(0, std::vector<int>(11, 9)) + "\r\n[SectS]\r\n";
  t.dir.write("GAMES.DAT", file);
  std::array<int, 9> rows{33, 264, 0, 1, -1, -1, -1, -1, -1};
  std::array<int16_t, 9> want{-32, 1234, 9, 0, -99, -99, -99, -99, -99};
  EXPECT_EQ(fnReadGameValues(ctx, 10, rows), want);
}

TEST_F(CatalogueTest, BadValueFieldsRaiseConversionError) {
  std::vector<int> values{5, 6};
  std::string good = test::rulesLine(20, values);
  std::string garbage = good;
  garbage.replace(16, 10, fnRotateChars("12x       "));
  std::string shortLine = good.substr(0, 27);  // game 1's column is cut off
  t.dir.write("GAMES.DAT", "[Sect2]\r\n" + garbage + "\r\n" + test::rulesLine(21, values) +
                               "\r\n" + shortLine.replace(0, 4, "0022") + "\r\n");
  std::array<int, 9> rows{21, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(fnReadGameValues(ctx, 1, rows)[0], 6);
  rows[1] = 20;
  EXPECT_THROW(fnReadGameValues(ctx, 0, rows), ConversionError);
  rows[1] = 22;
  EXPECT_EQ(fnReadGameValues(ctx, 0, rows)[1], 5);
  EXPECT_THROW(fnReadGameValues(ctx, 1, rows), ConversionError);
}

// The parsed rules table is kept while GAMES.DAT is the same, unchanged
// file; a file rewritten (even to the same length), replaced, or changed too
// recently to tell by its times is read again.
TEST_F(CatalogueTest, RulesTableIsKeptWhileTheFileIsUnchanged) {
  namespace fs = std::filesystem;
  const fs::path file = t.dir.path() / "GAMES.DAT";
  auto age = [&](int seconds) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
  };
  auto withMaxScore = [](int v) {
    GamesFileContent c = test::smallGamesContent();
    c.games[0].set(33, v);
    return test::buildGamesDat(c);
  };
  const std::array<int, 9> maxScore{33, -1, -1, -1, -1, -1, -1, -1, -1};
  t.dir.write("GAMES.DAT", withMaxScore(11));
  age(60);
  const auto first = fnLoadGameValueTable(ctx);
  EXPECT_EQ(fnLoadGameValueTable(ctx), first);
  EXPECT_EQ(fnReadGameValues(ctx, 0, maxScore)[0], 11);

  t.dir.write("GAMES.DAT", withMaxScore(22));  // same length, same file
  age(30);
  const auto rewritten = fnLoadGameValueTable(ctx);
  EXPECT_NE(rewritten, first);
  EXPECT_EQ(fnReadGameValues(ctx, 0, maxScore)[0], 22);

  // Another file put in its place, its time set back to the old one.
  const auto old = fs::last_write_time(file);
  t.dir.write("GAMES.NEW", withMaxScore(33));
  fs::last_write_time(t.dir.path() / "GAMES.NEW", old);
  fs::rename(t.dir.path() / "GAMES.NEW", file);
  EXPECT_EQ(fnReadGameValues(ctx, 0, maxScore)[0], 33);

  // Written just now: read again on every call until its time has settled.
  t.dir.write("GAMES.DAT", withMaxScore(44));
  const auto fresh = fnLoadGameValueTable(ctx);
  EXPECT_NE(fnLoadGameValueTable(ctx), fresh);
  EXPECT_EQ(fnReadGameValues(ctx, 0, maxScore)[0], 44);
}

TEST(GameValueTableTest, RowsKeepFileOrderAndIndexByWord) {
  std::string text = "[Sect1]\r\nxx\r\n[Sect2]\r\n" + test::rulesLine(34, {9, 4}) + "\r\n\r\n" +
                     "abcd" + test::rulesLine(5, {1, 2}).substr(4) + "\r\n" +
                     test::rulesLine(3, {1, 2}) + "\r\n[SectS]\r\n" + fnRotateChars("1") + "\r\n";
  auto table = GameValueTable::fromFileText(text);
  ASSERT_EQ(table.rows().size(), 3u);  // the blank line is not a row
  EXPECT_EQ(table.rows()[0].word, 34);
  EXPECT_FALSE(table.rows()[1].word.has_value());
  EXPECT_THROW(GameValueTable::wordOfLine(table.rows()[1].line), ConversionError);
  EXPECT_EQ(table.value(34, 1), 4);
  EXPECT_EQ(table.value(3, 0), 1);
  EXPECT_EQ(table.value(200, 1), 0);
  EXPECT_FALSE(table.hasWord(5));
  EXPECT_THROW(GameValueTable::valueOfLine(table.rows()[0].line, -1), ConversionError);
  EXPECT_THROW(GameValueTable::valueOfLine(table.rows()[0].line, 2), ConversionError);
}

TEST_F(CatalogueTest, ValuePairsFollowTheCatalogue) {
  auto pairs = fnListGameValuePairs(ctx, 33, 264);
  EXPECT_EQ(pairs, (std::vector<std::string>{"-0000000010000000052", "00000005200000000052",
                                             "-0000000010000000104"}));
}

}  // namespace
}  // namespace pz
