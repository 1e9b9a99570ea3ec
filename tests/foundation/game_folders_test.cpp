#include "foundation/game_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "foundation/catalogue.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using test::FixtureGame;

std::vector<int> ids(const std::vector<TGameNode>& nodes) {
  std::vector<int> out;
  for (const auto& n : nodes) out.push_back(n.id);
  return out;
}

// Time (339), difficulty (340), skill (341), chance (342) of a game.
FixtureGame game(int category, int id, const std::string& name, int time, int level, int skill,
                 int chance) {
  FixtureGame g{category, id, name, false, {}};
  g.set(339, time).set(340, level).set(341, skill).set(342, chance);
  g.set(264, 104).set(13, 1);
  return g;
}

// Replaces the lines of `text` that begin with `prefix` by edit(line).
template <class F>
std::string editLine(std::string text, const std::string& prefix, F edit) {
  std::size_t at = text.find("\r\n" + prefix);
  at += 2;
  const std::size_t end = text.find("\r\n", at);
  return text.replace(at, end - at, edit(text.substr(at, end - at)));
}

struct GameFoldersTest : ::testing::Test {
  test::TestContext t;
  GameContext& ctx = t.ctx;

  void SetUp() override {
    test::GamesFileContent c;
    c.games = {game(4, 0, "zebra cell", 2, 0, 0, 4), game(5, 1, "Apple Klondike", 0, 2, 2, 0),
               game(4, 2, "Middle Cell", 1, 1, 1, 2), game(14, 3, "Odd Category", 2, 0, 0, 4),
               game(4, 4, "Hidden One", 2, 0, 0, 4)};
    c.games[4].hidden = true;
    c.selected = {3, 0, 99};
    std::string text = test::buildGamesDat(c);
    // Word 340's row stops before game 3's field; game 2's skill is not a
    // number.
    text = editLine(text, "0340", [](std::string l) { return l.substr(0, 16 + 11 * 3); });
    text = editLine(text, "0341", [](std::string l) {
      return l.replace(16 + 11 * 2, 10, fnRotateChars(padRight("x1", 10)));
    });
    t.dir.write("GAMES.DAT", text);
    test::writeCustomGamesDat(t.dir.path(), {{8001, "beta custom", 1, "001-011"},
                                             {8000, "Alpha custom", 0, "0030031"}});
    ASSERT_TRUE(fnLoadGameCatalogue(ctx));
  }
};

TEST_F(GameFoldersTest, FoldersClassifyTheCatalogue) {
  GameFolders f(ctx);
  struct Case {
    int folder;
    std::vector<int> games;
  };
  const Case cases[] = {
      {node::AllGames, {1, 2, 3, 0}},  // by name, ignoring case; the hidden game never
      {-202025, {2, 0}},               // FreeCell type
      {-202030, {1}},                  // Klondike type
      {-202010, {}},                   // Canfield type: none
      {node::Selected, {3, 0}},        // sorted by name; an unknown id left out
      {-203010, {3, 0}},               // Quick
      {-203020, {2}},                  // Medium
      {-203030, {1}},                  // Long
      {-204010, {0}},                  // Easy: game 3's row is short, so it is not listed
      {-204030, {1}},                  // Hard
      {-205010, {3, 0}},               // Skill
      {-205020, {}},                   // Balanced: game 2's value is not a number
      {-206010, {3, 0}},               // Very low
      {-206050, {1}},                  // Very high
      {node::Custom, {8000, 8001}},
  };
  for (const Case& c : cases) EXPECT_EQ(ids(f.fnFillFolder(c.folder)), c.games) << c.folder;

  // Game nodes carry their category's picture; a category outside the table
  // none; customised games their own.
  const auto all = f.fnFillAllGamesFolder();
  EXPECT_EQ(all[0].caption, "Apple Klondike");
  EXPECT_EQ(all[0].image, 15);
  EXPECT_EQ(all[2].image, treeimage::None);
  EXPECT_EQ(f.fnFillCustomGamesFolder()[0].image, treeimage::Customised);
}

TEST_F(GameFoldersTest, FavouritesAndMessageNodes) {
  // No favourites at all: the message node.
  GameFolders f(ctx);
  auto fav = f.fnFillFavouritesFolder();
  ASSERT_EQ(fav.size(), 1u);
  EXPECT_EQ(fav[0].id, node::FavouritesMessage);
  EXPECT_EQ(fav[0].caption, "(Double click to customize)");

  IniFile ini = fnOpenSettings(ctx);
  ini.WriteString(SectionFavouriteGames, "Game000", "Middle Cell");
  ini.WriteString(SectionFavouriteGames, "Game001", "Gone Game");
  ini.WriteString(SectionFavouriteGames, "Game002", "beta custom");
  fav = f.fnFillFavouritesFolder();
  EXPECT_EQ(ids(fav), (std::vector<int>{2, 8001}));  // in list order, the unknown one skipped
  EXPECT_EQ(fav[0].image, treeimage::Favourite);
  EXPECT_EQ(fav[1].image, treeimage::Customised);

  // No customised games file: the customised folder's message node.
  std::filesystem::remove(t.dir.data() / "GAM_CUST.DAT");
  const auto custom = f.fnFillCustomGamesFolder();
  ASSERT_EQ(custom.size(), 1u);
  EXPECT_EQ(custom[0].id, node::CustomMessage);
  EXPECT_EQ(custom[0].caption, "(How to customize a game)");
}

TEST_F(GameFoldersTest, DescriptionValues) {
  // Redeals from the passes word, the deck count, the odds suffix.
  struct Case {
    int passes;
    int cards;
    int won, played;
    const char* redeal;
    const char* decks;
    const char* chance;
    int time = 0;
    const char* timePicture = "PROG_TIME_LONG";
  };
  const Case cases[] = {
      {-1, 52, 0, 0, "Unlimited", "1", "Very low"},
      {0, 104, 3, 10, "0", "2", "Very low (about 3 in 10)"},
      {1, 103, 5, 0, "0", "1", "Very low"},
      {4, 156, 0, 7, "3", "3", "Very low (about 0 in 7)"},
      // A time outside the list: no text, the picture left as it was.
      {2, 52, 0, 0, "1", "1", "Very low", 5, ""},
  };
  for (const Case& c : cases) {
    test::GamesFileContent content;
    FixtureGame g = game(4, 0, "Solo", c.time, 2, 0, 4);
    g.set(13, c.passes).set(264, c.cards).set(343, c.won).set(344, c.played);
    content.games = {g};
    test::writeGamesDat(t.dir.path(), content);
    ASSERT_TRUE(fnLoadGameCatalogue(ctx));
    GameFolders f(ctx);
    const TGameDescription d = fnShowGameDescription(ctx, f, 0, "Solo");
    EXPECT_TRUE(d.game);
    EXPECT_EQ(d.lblRedeal, c.redeal) << c.passes;
    EXPECT_EQ(d.lblDeck, c.decks) << c.cards;
    EXPECT_EQ(d.lblDiffWin, c.chance) << c.played;
    EXPECT_EQ(d.lblGameTime, c.time == 0 ? "Long" : "");
    EXPECT_EQ(d.imgGameTime, c.timePicture);
    EXPECT_EQ(d.lblDiffRules, "Hard");
    EXPECT_EQ(d.imgWinning, "PROG_CHAN_VERYLOW");
    EXPECT_EQ(d.previewId, 0);
  }
}

TEST_F(GameFoldersTest, CustomisedAndFolderDescriptions) {
  GameFolders f(ctx);
  // A customised game: its own passes, its base game's preview and decks.
  struct Case {
    int id;
    const char* redeal;
    int preview;
  };
  for (const Case& c : {Case{8001, "Unlimited", 1}, Case{8000, "2", 0}}) {
    const TGameDescription d = fnShowGameDescription(ctx, f, c.id, "x");
    EXPECT_EQ(d.lblGameTime, "Customized game");
    EXPECT_EQ(d.lblDiffRules, "Customized game");
    EXPECT_EQ(d.lblDiffWin, "Customized game");
    EXPECT_EQ(d.imgDifficult, "PROG_DISABLED");
    EXPECT_EQ(d.lblRedeal, c.redeal);
    EXPECT_EQ(d.lblDeck, "2");
    EXPECT_EQ(d.previewId, c.preview);
  }
  EXPECT_FALSE(fnShowGameDescription(ctx, f, node::AllGames, "").game);
  EXPECT_EQ(fnGamePreviewName(42), "GAME0042");
}

TEST(GameFolderTree, EveryFolderIdOnce) {
  std::vector<int> seen;
  std::function<void(const std::vector<TFolderNode>&)> walk = [&](const auto& nodes) {
    for (const auto& n : nodes) {
      seen.push_back(n.id);
      EXPECT_EQ(n.filledOnDemand, n.children.empty()) << n.id;
      walk(n.children);
    }
  };
  walk(fnGameFolderTree());
  EXPECT_EQ(seen.size(), 3u + 7u + 12u + 3u + 3u + 3u + 5u);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(fnTreeImageNames().size(), 35u);
  for (const auto& c : fnCategoryFolderTable())
    EXPECT_EQ(fnTreeImageNames()[static_cast<std::size_t>(c.image)].rfind("TREE5_", 0), 0u);
}

}  // namespace
}  // namespace pz
