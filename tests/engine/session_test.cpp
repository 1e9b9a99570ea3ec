#include "engine/new_game.h"
#include "engine/session.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "engine/engine_ports.h"
#include "engine/table_setup.h"
#include "foundation/catalogue.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "support/games_fixture.h"
#include "support/test_support.h"
#include "table/table_state.h"

namespace pz {
namespace {

// Records what the session routines make the rest of the program do: the
// abandon question, a finished game reaching the statistics, the table
// set-up, a new game's start, and the window's caption, buttons and
// background.
struct Calls : test::RecordingUi, IGameFlow, IUiState, IStats, ITableWindow {
  std::vector<std::string> log;
  bool abandon = true;
  bool buttonsEnabled = true;
  std::vector<FavouriteGameItem> favourites{{"stale", ""}};

  bool confirm(const std::string&) override {
    log.push_back("abandon?");
    return abandon;
  }
  void updatePlayerStats(GameContext&, bool) override { log.push_back("gameOver"); }
  void setCustomizeEnabled(bool) override { log.push_back("setup"); }
  void setGameCommandsRunning(GameContext&, bool running) override {
    if (running) log.push_back("newGame");
  }
  void updateCaption(GameContext&) override { log.push_back("caption"); }
  void showBareBackground(GameContext&) override { log.push_back("background"); }
  void openGameChooser(GameContext&) override { log.push_back("chooser"); }
  void refreshGameButtons(bool e) override {
    log.push_back(std::string("buttons") + (e ? "+" : "-"));
  }
  bool gameButtonsEnabled() override { return buttonsEnabled; }
  void setFavouritesMenu(const std::vector<FavouriteGameItem>& items) override {
    favourites = items;
  }
};

struct Session : test::TestContext {
  Calls calls;
  EngineServices services;
  TableServices table;
  Session() {
    test::writeSmallGamesDat(dir.path());
    EXPECT_TRUE(fnLoadGameCatalogue(ctx));
    services.flow = &calls;
    services.uiState = &calls;
    services.stats = &calls;
    table.window = &calls;
    ctx.engineSvc = &services;
    ctx.tableSvc = &table;
    ctx.svc.ui = &calls;
    fnSetStateField(ctx, CurrentGameId, "1");
    fnSetStateField(ctx, CurrentGameName, "Klondike");
    fnSetStateField(ctx, CurrentPlayer, "Anna");
    fnSetStateField(ctx, SessionGamesWon, "0004");
    fnSetupTable(ctx);  // Klondike's table is set up and in play
    calls.log.clear();
    ctx.Main.GameInProgress = 1;
  }
  IniFile cfg() const { return fnOpenSettings(ctx); }
  std::vector<std::string> numbers() const {
    std::vector<std::string> v;
    for (int n = 1; n <= 20; ++n)
      v.push_back(cfg().ReadString("Game_Numbers", fnGameNumberKey(n), ""));
    return v;
  }
};

TEST(SessionGameNumbers, NewestFirstWithoutRepeats) {
  auto numbered = [](int from, int count) {
    std::vector<std::string> v;
    for (int i = 0; i < count; ++i) v.push_back(zeroPad(from + i, 13));
    return v;
  };
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::string number;
    std::vector<std::string> after;
  } cases[] = {
      {"first", {}, "0000000000007", {"0000000000007"}},
      {"moved to the front",
       {"a", "b", "0000000000007", "c"},
       "0000000000007",
       {"0000000000007", "a", "b", "c"}},
      {"every copy removed", {"x", "y", "x", "z"}, "x", {"x", "y", "z"}},
      {"the oldest falls out", numbered(1, 20), "n",
       [&] {
         auto v = numbered(1, 19);
         v.insert(v.begin(), "n");
         return v;
       }()},
      {"an empty number changes nothing", {"a", "b"}, "", {"a", "b"}},
  };
  for (const auto& c : cases) {
    Session s;
    for (std::size_t i = 0; i < c.before.size(); ++i)
      s.cfg().WriteString("Game_Numbers", fnGameNumberKey(static_cast<int>(i) + 1), c.before[i]);
    fnRememberGameNumber(s.ctx, c.number);
    auto expected = c.after;
    expected.resize(20);
    EXPECT_EQ(s.numbers(), expected) << c.what;
  }
}

// A new deal number shifts every number of a full list: the settings file
// is replaced once for all of them, and nothing else of it changes.
TEST(SessionGameNumbers, WholeListInOneRewrite) {
  Session s;
  s.cfg().WriteString("Preference", "Game", "1");
  for (int n = 1; n <= 20; ++n) s.cfg().WriteString("Game_Numbers", fnGameNumberKey(n), zeroPad(n, 13));
  s.cfg().WriteString("Users", "User001", "Anna");
  const std::filesystem::path file = fnSettingsFile(s.ctx);

  const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_GE(::inotify_add_watch(fd, file.parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
  fnRememberGameNumber(s.ctx, "0000000000099");
  int replaced = 0;
  alignas(inotify_event) char buf[8192];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
    for (char* p = buf; p < buf + n;) {
      auto* e = reinterpret_cast<inotify_event*>(p);
      if ((e->mask & IN_MOVED_TO) && e->len && file.filename() == e->name) ++replaced;
      p += sizeof(inotify_event) + e->len;
    }
  ::close(fd);
  EXPECT_EQ(replaced, 1);

  std::vector<std::string> expected{"0000000000099"};
  for (int n = 1; n <= 19; ++n) expected.push_back(zeroPad(n, 13));
  EXPECT_EQ(s.numbers(), expected);
  EXPECT_EQ(s.cfg().ReadString("Users", "User001", ""), "Anna");
  EXPECT_EQ(s.cfg().ReadString("Preference", "Game", ""), "1");
}

TEST(SessionSelectGame, WhatChangesDecidesWhatHappens) {
  struct Case {
    const char* what;
    int id;
    std::string player;
    bool inProgress;
    bool abandon;
    std::vector<std::string> log;
    std::string sessionWon;
  } cases[] = {
      {"same game and player in progress", 1, "Anna", true, true, {}, "0004"},
      {"same game after it ended", 1, "Anna", false, true, {"caption", "newGame"}, "0004"},
      {"another player",
       1,
       "Bruno",
       true,
       true,
       {"abandon?", "gameOver", "caption", "caption", "newGame"},
       "0000"},
      {"another game",
       3,
       "Anna",
       true,
       true,
       {"abandon?", "gameOver", "setup", "caption", "newGame"},
       "0000"},
      {"abandon refused", 3, "Anna", true, false, {"abandon?"}, "0004"},
  };
  for (const auto& c : cases) {
    Session s;
    s.ctx.Main.GameInProgress = c.inProgress;
    s.ctx.TableState.SmallScreenSet() = 1;
    s.calls.abandon = c.abandon;
    const bool ok =
        fnSelectGameForUser(s.ctx, c.id, c.id == 3 ? "Forty Thieves" : "Klondike", c.player, false);
    EXPECT_EQ(ok, c.abandon) << c.what;
    EXPECT_EQ(s.calls.log, c.log) << c.what;
    EXPECT_EQ(fnGetStateField(s.ctx, SessionGamesWon), c.sessionWon) << c.what;
    if (!c.abandon) {
      EXPECT_EQ(fnGetStateField(s.ctx, CurrentGameId), "1") << c.what;
      continue;
    }
    EXPECT_EQ(fnGetStateField(s.ctx, CurrentGameId), std::to_string(c.id)) << c.what;
    EXPECT_EQ(fnGetStateField(s.ctx, CurrentPlayer), c.player) << c.what;
    // The small-card set is dropped for another game only.
    EXPECT_EQ(s.ctx.TableState.SmallScreenSet(), c.id == 3 ? 0 : 1) << c.what;
    EXPECT_EQ(s.cfg().ReadString("Preference", "UserDefault", "-"),
              c.player == "Bruno" ? "Bruno" : "-")
        << c.what;
  }
}

TEST(SessionSelectGame, SavesTheChoiceAndEnablesTheButtons) {
  Session s;
  s.ctx.Main.GameInProgress = 0;  // the same game again, after it ended
  s.calls.buttonsEnabled = false;
  s.ctx.TableState.SmallScreenSet() = 2;
  ASSERT_TRUE(fnSelectGameForUser(s.ctx, 1, "Klondike", "Anna", true));
  EXPECT_EQ(s.ctx.TableState.SmallScreenSet(), 0);
  EXPECT_EQ(s.calls.log, (std::vector<std::string>{"buttons+", "caption", "newGame"}));
  EXPECT_EQ(s.cfg().ReadInteger("Preference", "Game", 0), 1);
  EXPECT_EQ(s.cfg().ReadString("Preference", "Game_name", ""), "Klondike");
  EXPECT_EQ(s.cfg().ReadInteger("Preference", "Game_TreeNum", 0), -30);
}

// Every visible entry can be drawn, the last one included; the hidden game
// (id 2) never is.
TEST(SessionRandomGame, DrawsFromEveryVisibleEntry) {
  for (auto [draw, id] : {std::pair{0, 0}, {1, 1}, {2, 3}}) {
    Session s;
    s.ctx.Main.GameInProgress = 0;
    s.random.values = {draw};
    ASSERT_TRUE(fnRandomGame(s.ctx));
    EXPECT_EQ(fnGetStateField(s.ctx, CurrentGameId), std::to_string(id)) << draw;
    EXPECT_EQ(fnGetStateField(s.ctx, CurrentGameName), fnGameNameFromId(s.ctx, id));
    EXPECT_EQ(fnGetStateField(s.ctx, CurrentPlayer), "Anna");
    EXPECT_EQ(s.cfg().ReadInteger("Preference", "Game", -1), id);
  }
  Session empty;
  empty.ctx.GameCatalogue.clear();
  EXPECT_FALSE(fnRandomGame(empty.ctx));
  EXPECT_TRUE(empty.calls.log.empty());
}

TEST(SessionFavourites, ExistingGamesUpToTheFirstGap) {
  Session s;
  auto ini = s.cfg();
  ini.WriteString("Favourite Games", "Game000", "Klondike");
  ini.WriteString("Favourite Games", "Game001", "Deleted Patience");
  ini.WriteString("Favourite Games", "Game002", "FreeCell");
  ini.WriteString("Favourite Games", "Game004", "Forty Thieves");  // after the gap
  fnBuildFavoritesMenu(s.ctx);
  ASSERT_EQ(s.calls.favourites.size(), 2u);
  EXPECT_EQ(s.calls.favourites[0].name, "Klondike");
  EXPECT_EQ(s.calls.favourites[0].categoryKey, fnGameCategoryKey(s.ctx, 5));
  EXPECT_EQ(s.calls.favourites[1].name, "FreeCell");
  EXPECT_EQ(s.calls.favourites[1].categoryKey, fnGameCategoryKey(s.ctx, 4));

  ini.EraseSection("Favourite Games");
  fnBuildFavoritesMenu(s.ctx);
  EXPECT_TRUE(s.calls.favourites.empty());
}

TEST(SessionLeaveGame, NoGameStateAndQuitAndOpen) {
  Session s;
  fnNoGameState(s.ctx);
  EXPECT_EQ(fnGetStateField(s.ctx, CurrentGameId), "-1");
  EXPECT_EQ(fnGetStateField(s.ctx, CurrentGameName), "");
  EXPECT_EQ(s.calls.log,
            (std::vector<std::string>{"gameOver", "caption", "buttons-", "background"}));

  Session q;
  fnQuitAndOpen(q.ctx);
  EXPECT_EQ(q.calls.log,
            (std::vector<std::string>{"gameOver", "caption", "background", "chooser"}));
  EXPECT_EQ(fnGetStateField(q.ctx, CurrentGameId), "1");
}

}  // namespace
}  // namespace pz
