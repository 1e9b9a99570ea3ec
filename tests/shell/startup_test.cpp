#include "shell/startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <filesystem>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <sys/stat.h>

#include "foundation/cards.h"
#include "foundation/file_io.h"
#include "foundation/catalogue.h"
#include "foundation/text.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "shell/main_window.h"
#include "tableview/draw/table_view.h"
#include "shell/when_modal.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace pz {
namespace {

// Records the window's share of start-up.
struct Window : IStartupWindow {
  std::vector<std::string> log;
  void setToolbars(bool large, bool flat) override {
    log.push_back(std::string("toolbars ") + (large ? "L" : "S") + (flat ? "F" : "R"));
  }
  void showFewColoursAdvice() override { log.push_back("advice"); }
  void setCursorSet(int n) override { log.push_back("cursor " + std::to_string(n)); }
  void switchAutoPlayOn() override { log.push_back("autoplay"); }
  void setStatusBarVisible(bool v) override { log.push_back(v ? "status+" : "status-"); }
  void applyCardSize() override { log.push_back("cardsize"); }
};

struct StartupRun : test::TestContext {
  Window window;
  ScreenInfo screen;
  StartupRun() {
    test::writeSmallGamesDat(dir.path());
    fs::remove_all(dir.data());  // a first run: not even the DATA folder
    ctx.paths = Paths(dir.path());
  }
  void run() {
    fnGlobalsCreate(ctx);
    fnInitProgram(ctx, screen, window);
  }
  IniFile cfg() const { return IniFile(dir.data() / "CFG.DAT"); }
};

struct Startup : ::testing::Test, StartupRun {};


TEST_F(Startup, FirstRunMakesDataPlayersRunCountAndMarker) {
  run();
  EXPECT_TRUE(fs::is_directory(dir.data()));
  EXPECT_EQ(dir.read("QENV0360.DAT"), "Parvenza version: 03.60\r\n");
  IniFile ini = cfg();
  EXPECT_EQ(ini.ReadString(SectionPreference, pref::UserDefault, ""), "Player 1");
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(ini.ReadString(SectionUsers, fnUserKey(n), ""), "Player " + std::to_string(n));
  EXPECT_EQ(ini.ReadInteger(SectionParameters, KeyRunExe, -1), 1);
  EXPECT_EQ(fnGetStateField(ctx, CurrentPlayer), "Player 1");
  EXPECT_EQ(fnGetStateField(ctx, ScoringMode), "01");
  EXPECT_EQ(fnGetStateField(ctx, CursorSet), "11");
  EXPECT_EQ(ctx.TableState.SmallScreenSet(), 2);
  EXPECT_EQ(ctx.Main.ShadowOffset, 9);
  EXPECT_EQ(ctx.CardList[0].size(), 20u);
  EXPECT_FALSE(ctx.GameCatalogue.empty());
  // Defaults: small flat toolbar, auto-play on, status bar hidden, then the
  // card size once the catalogue is in.
  EXPECT_EQ(window.log, (std::vector<std::string>{"toolbars SF", "cursor 11", "autoplay",
                                                  "status-", "cardsize"}));
}

// The current player is always one of the players: a name the list does
// not hold (an older version took a demo's "Demo" from its file) gives way
// to the first player, and the settings say so for the next start.
TEST_F(Startup, CurrentPlayerIsOneOfThePlayers) {
  const struct {
    const char* stored;
    const char* current;
  } cases[] = {{"Bruno", "Bruno"}, {"bRUNO", "Bruno"}, {"Demo", "Anna"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    fs::create_directories(dir.data());
    IniFile ini = cfg();
    ini.WriteString(SectionUsers, fnUserKey(1), "Bruno");
    ini.WriteString(SectionUsers, fnUserKey(2), "Anna");
    ini.WriteString(SectionPreference, pref::UserDefault, c.stored);
    run();
    EXPECT_EQ(fnGetStateField(ctx, CurrentPlayer), c.current);
    EXPECT_EQ(cfg().ReadString(SectionPreference, pref::UserDefault, ""), c.current);
  }
}

TEST_F(Startup, LaterRunsCountUpToNineAndKeepTheMarker) {
  dir.write("QENV0360.DAT", "kept");
  run();
  run();
  EXPECT_EQ(cfg().ReadInteger(SectionParameters, KeyRunExe, -1), 2);
  EXPECT_EQ(dir.read("QENV0360.DAT"), "kept");
  cfg().WriteInteger(SectionParameters, KeyRunExe, 9);
  run();
  EXPECT_EQ(cfg().ReadInteger(SectionParameters, KeyRunExe, -1), 9);
}

TEST_F(Startup, SettingsShapeTheStart) {
  fs::create_directories(dir.data());
  IniFile ini = cfg();
  ini.WriteString(SectionPreference, pref::Card_Size, "M");
  ini.WriteString(SectionPreference, pref::Back_Card, "002");
  ini.WriteInteger(SectionPreference, pref::Game, 500);
  ini.WriteString(SectionPreference, pref::Game_name, "Gone");
  ini.WriteString(SectionPreference, pref::UserDefault, "Anna");
  ini.WriteString(SectionPreference, pref::Cards_Shadowed, "N");
  ini.WriteString(SectionPreference, pref::AutoPlay, "N");
  ini.WriteString(SectionPreference, pref::ToolBar_Large, "Y");
  ini.WriteInteger(SectionPreference, pref::Cursor, 13);
  screen.bitsPerPixel = 8;
  run();
  EXPECT_EQ(fnGetStateField(ctx, CardBack), "006");
  // Game 500 is not in the catalogue: the default game instead.
  EXPECT_EQ(fnGetStateField(ctx, CurrentGameId), "0001");
  EXPECT_EQ(fnGetStateField(ctx, CurrentGameName), fnGameNameFromId(ctx, 1));
  EXPECT_EQ(fnGetStateField(ctx, CurrentPlayer), "Anna");
  EXPECT_EQ(ctx.Main.ShadowOffset, 0);
  // An existing player: no default players are written.
  EXPECT_EQ(cfg().ReadString(SectionUsers, fnUserKey(1), ""), "");
  EXPECT_EQ(window.log, (std::vector<std::string>{"toolbars LF", "advice", "cursor 13", "status-",
                                                  "cardsize"}));
}

// The game the program starts with is one the program holds, named as the
// catalogue names it: an unknown id falls back to the default game (the
// first of the catalogue when the default is gone too), and a stale
// Game_name never stands for the game dealt.
TEST(StartupGame, StartingGameIsOneTheCatalogueHoldsUnderItsOwnName) {
  struct Case {
    const char* what;
    const char* game;  // nullptr: key absent
    bool removeDefault;
    int id;
  };
  const Case cases[] = {
      {"known game", "3", false, 3},
      {"no settings", nullptr, false, 1},
      {"unknown id", "500", false, 1},
      {"no game (-1)", "-1", false, 1},
      {"hidden game", "2", false, 1},
      {"customised game", "8000", false, 8000},
      {"deleted customised game", "8001", false, 1},
      {"unknown id and no default game", "500", true, 0},
  };
  for (const Case& c : cases) {
    StartupRun t;
    fs::create_directories(t.dir.data());
    test::writeCustomGamesDat(t.dir.path(), {{8000, "Anna's Klondike", 1, "0030011"}});
    if (c.removeDefault) {
      test::GamesFileContent g = test::smallGamesContent();
      for (test::FixtureGame& f : g.games) f.hidden = f.hidden || f.id == 1;
      test::writeGamesDat(t.dir.path(), g);
    }
    if (c.game) t.cfg().WriteString(SectionPreference, pref::Game, c.game);
    t.cfg().WriteString(SectionPreference, pref::Game_name, "Stale Name");
    t.run();
    EXPECT_EQ(fnGetStateField(t.ctx, CurrentGameId), zeroPad(c.id, 4)) << c.what;
    EXPECT_EQ(fnGetStateField(t.ctx, CurrentGameName), fnGameNameFromId(t.ctx, c.id)) << c.what;
    EXPECT_NE(fnGetStateField(t.ctx, CurrentGameName), "") << c.what;
  }
}

TEST_F(Startup, OlderVersionsFilesGoTheCurrentMarkerStays) {
  const std::vector<std::string> old{"QENV0150.DAT", "QENV0350.DAT", "PARVENZA.DLL",
                                     "Images/GAME0000.BMP", "Images/GAME0042.BMP",
                                     "Images/WB001.BMP", "Images/WM025.BMP", "Images/WP000.BMP",
                                     "Images/CB001C.BMP", "Images/CB005S.BMP", "Images/CM003H.BMP",
                                     "Images/CL003D.BMP"};
  for (const std::string& f : old) dir.write(f, "x");
  // Names that merely look alike, and the current marker.
  const std::vector<std::string> kept{"QENV0360.DAT", "Images/B101.bmp", "Images/DB001.bmp",
                                      "Images/GAME0101.BMP", "Images/CB006C.BMP"};
  for (const std::string& f : kept) dir.write(f, "x");
  run();
  for (const std::string& f : old) EXPECT_FALSE(fs::exists(dir.path() / f)) << f;
  for (const std::string& f : kept) EXPECT_TRUE(fs::exists(dir.path() / f)) << f;
}

TEST_F(Startup, GroupsWithoutTheirFirstFileAreLeftAlone) {
  // Without GAME0000 / WB001 / CB001C the groups are not touched.
  for (const char* f : {"Images/GAME0001.BMP", "Images/WB002.BMP", "Images/CB002C.BMP"})
    dir.write(f, "x");
  run();
  for (const char* f : {"Images/GAME0001.BMP", "Images/WB002.BMP", "Images/CB002C.BMP"})
    EXPECT_TRUE(fs::exists(dir.path() / f)) << f;
}

TEST_F(Startup, MissingCatalogueStopsWithItsMessage) {
  fs::remove(dir.path() / "GAMES.DAT");
  try {
    run();
    FAIL() << "start-up went on without GAMES.DAT";
  } catch (const FatalError& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot find file:"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("GAMES.DAT"), std::string::npos);
  }
  // The version marker is written only after the catalogue check.
  EXPECT_FALSE(fs::exists(dir.path() / "QENV0360.DAT"));
}

// A catalogue file that holds no games (empty, or the part that lists them
// cut away) is told at start-up, naming the file and how to get a good one,
// and start-up goes on with no game; a good one is not told. One that
// cannot be read (a folder, a pipe or a device in its place) ends start-up
// at once with the file, why and how to get a good one.
TEST(StartupCatalogue, FileWithoutGamesIsTold) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> content;
    bool told;
  };
  const Case cases[] = {
      {"empty", [](const std::string&) { return std::string(); }, true},
      {"games cut away", [](const std::string& good) { return good.substr(good.find("[Sect2]")); },
       true},
      {"whole", [](const std::string& good) { return good; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartupRun t;
    t.dir.write("GAMES.DAT", c.content(t.dir.read("GAMES.DAT")));
    t.run();
    const std::string file = (t.dir.path() / "GAMES.DAT").string();
    EXPECT_EQ(t.ui.warnings,
              c.told ? std::vector<std::string>{"The game catalogue " + file +
                                                " holds no games: it is empty or damaged.\r"
                                                "Reinstall the program to get a good copy of it."}
                     : std::vector<std::string>{});
    EXPECT_EQ(fnGetStateField(t.ctx, CurrentGameId), c.told ? "-001" : "0001");
  }
  for (const test::OddFile& odd : test::OddFiles) {
    SCOPED_TRACE(odd.kind);
    test::HangGuard guard(std::string("start-up over GAMES.DAT a ") + odd.kind, 60);
    StartupRun t;
    const fs::path file = t.dir.path() / "GAMES.DAT";
    odd.make(file);
    try {
      t.run();
      ADD_FAILURE() << "start-up went on";
    } catch (const FatalError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + file.string() + ": " + odd.why +
                                           ".\rReinstall the program to get a good copy of it.");
    }
  }
}

// A program folder that cannot be written: DATA is made in the user's own
// folder as a copy of the program's, once, and the player is told once
// where the records are kept now. A copy that cannot be made is told too.
TEST(StartupUserData, ReadOnlyProgramFolderCarriesTheRecordsOverOnce) {
  test::TempProgramDir home;
  const fs::path userData = home.path() / "parvenza" / "DATA";
  StartupRun first;
  fs::create_directories(first.dir.data());
  first.cfg().WriteString(SectionPreference, pref::UserDefault, "Anna");
  first.dir.write("DATA/STAT.DAT", "records\r\n");
  first.dir.write("DATA/Saved/one.gam", "game");
  fs::permissions(first.dir.data() / "STAT.DAT", fs::perms::owner_read);
  // A copy cut short at an earlier start leaves only its part.
  fs::create_directories(userData.parent_path() / "DATA.part");
  std::ofstream(userData.parent_path() / "DATA.part" / "half.DAT") << "x";
  const std::string programCfg = first.dir.read("DATA/CFG.DAT");

  auto start = [&](StartupRun& t) {
    t.ctx.paths = Paths::forProgram(first.dir.path(), false, userData);
    t.run();
  };
  start(first);
  EXPECT_EQ(fnGetStateField(first.ctx, CurrentPlayer), "Anna");
  ASSERT_EQ(first.ui.infos.size(), 1u);
  EXPECT_NE(first.ui.infos[0].find(userData.string()), std::string::npos) << first.ui.infos[0];
  EXPECT_TRUE(first.ui.warnings.empty());
  EXPECT_EQ(readFile(userData / "STAT.DAT"), "records\r\n");
  EXPECT_EQ(readFile(userData / "Saved" / "one.gam"), "game");
  EXPECT_FALSE(fs::exists(userData / "half.DAT"));
  EXPECT_FALSE(fs::exists(userData.parent_path() / "DATA.part"));
  EXPECT_NE(fs::status(userData / "STAT.DAT").permissions() & fs::perms::owner_write,
            fs::perms::none);
  // What the start writes goes to the user's folder; the program's stays.
  EXPECT_EQ(IniFile(userData / "CFG.DAT").ReadInteger(SectionParameters, KeyRunExe, -1), 1);
  EXPECT_EQ(first.dir.read("DATA/CFG.DAT"), programCfg);

  // The next start finds the user's folder: nothing copied over it, no word.
  StartupRun next;
  start(next);
  EXPECT_TRUE(next.ui.infos.empty());
  EXPECT_TRUE(next.ui.warnings.empty());
  EXPECT_EQ(IniFile(userData / "CFG.DAT").ReadInteger(SectionParameters, KeyRunExe, -1), 2);

  // A program DATA that cannot be copied: the player is told, the program
  // starts with a DATA of its own.
  fs::remove_all(home.path() / "parvenza");
  ASSERT_EQ(::mkfifo((first.dir.data() / "PIPE").c_str(), 0600), 0);
  StartupRun failed;
  start(failed);
  EXPECT_TRUE(failed.ui.infos.empty());
  ASSERT_EQ(failed.ui.warnings.size(), 1u);
  EXPECT_NE(failed.ui.warnings[0].find(userData.string()), std::string::npos);
  EXPECT_NE(failed.ui.warnings[0].find("could not be copied"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(userData));
  EXPECT_EQ(fnGetStateField(failed.ctx, CurrentPlayer), "Player 1");
}

// Which of two starts a thread is, for the stops planted in them.
thread_local const char* startName = "";

// Two starts at once on a program folder that cannot be written: the second
// waits while the first fills the user's DATA folder (the first stopped
// once its copy stands whole beside the folder), and both go on with their
// start-up in one whole folder, with nothing left beside it. The second
// waits as long as the first lives: held while the second looks again and
// again (longer than any time-out would allow), the first's copy is never
// cleared under it. A first start cut short there (its lock goes with it)
// is completed by the second.
TEST(StartupUserData, TwoStartsAtOnceEndWithOneWholeFolder) {
  enum First { Finishes, Slow, CutShort };
  for (const First firstStart : {Finishes, Slow, CutShort}) {
    const bool cutShort = firstStart == CutShort;
    SCOPED_TRACE(firstStart == Finishes ? "both starts finish"
                 : firstStart == Slow   ? "the first start slow"
                                        : "the first start cut short");
    test::TempProgramDir home;
    const fs::path userData = home.path() / "parvenza" / "DATA";
    StartupRun first, second;
    fs::create_directories(first.dir.data());
    first.dir.write("DATA/STAT.DAT", "records\r\n");
    first.dir.write("DATA/Saved/one.gam", "game");

    std::mutex m;
    std::condition_variable changed;
    std::map<std::string, int> reached;  // how often each start reached each step
    bool firstGoesOn = false, secondGoesOn = false, clearedUnderFirst = false;
    fnUserDataFillStep = [&](std::string_view step) {
      std::unique_lock lock(m);
      const std::string who = startName;
      ++reached[who + " " + std::string(step)];
      changed.notify_all();
      if (who == "first" && step == "copied") {
        changed.wait(lock, [&] { return firstGoesOn; });
        if (cutShort) throw std::runtime_error("cut short");
      }
      if (who == "second" && step == "cleared") {
        clearedUnderFirst = clearedUnderFirst || !firstGoesOn;
        changed.wait(lock, [&] { return secondGoesOn; });
      }
    };
    // The first step reached `times` times, or one of the others once.
    auto reaches = [&](std::initializer_list<const char*> steps, int times = 1) {
      std::unique_lock lock(m);
      return changed.wait_for(lock, std::chrono::seconds(20), [&] {
        if (reached[*steps.begin()] >= times) return true;
        for (auto s = steps.begin() + 1; s != steps.end(); ++s)
          if (reached[*s] > 0) return true;
        return false;
      });
    };
    auto start = [&](StartupRun& t, const char* name) {
      return std::thread([&t, name, &first, &userData] {
        startName = name;
        try {
          t.ctx.paths = Paths::forProgram(first.dir.path(), false, userData);
        } catch (const std::runtime_error&) {
          t.ctx.paths = Paths();  // cut short
        }
      });
    };
    std::thread a = start(first, "first");
    ASSERT_TRUE(reaches({"first copied"}));
    std::thread b = start(second, "second");
    const bool waits = reaches({"second waiting", "second cleared"});
    // The slow first start: the second looks again many times meanwhile.
    const bool waitsOn = firstStart != Slow || reaches({"second waiting", "second cleared"}, 8);
    {
      std::lock_guard lock(m);
      firstGoesOn = true;
      changed.notify_all();
    }
    a.join();
    if (!cutShort) first.run();
    {
      std::lock_guard lock(m);
      secondGoesOn = true;
      changed.notify_all();
    }
    b.join();
    second.run();
    fnUserDataFillStep = nullptr;
    EXPECT_TRUE(waits);
    EXPECT_TRUE(waitsOn);
    EXPECT_FALSE(clearedUnderFirst);
    EXPECT_EQ(reached["second cleared"], cutShort ? 1 : 0);

    EXPECT_EQ(readFile(userData / "STAT.DAT"), "records\r\n");
    EXPECT_EQ(readFile(userData / "Saved" / "one.gam"), "game");
    EXPECT_EQ(IniFile(userData / "CFG.DAT").ReadInteger(SectionParameters, KeyRunExe, -1),
              cutShort ? 1 : 2);
    std::vector<std::string> beside;
    for (const auto& e : fs::directory_iterator(userData.parent_path()))
      beside.push_back(e.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"DATA"});
    // The start that made the folder told so, and only that one; the copy
    // was whole.
    EXPECT_EQ(first.ctx.paths.userDataMadeNow(), !cutShort);
    EXPECT_EQ(second.ctx.paths.userDataMadeNow(), cutShort);
    for (StartupRun* t : {&first, &second}) {
      EXPECT_TRUE(t->ui.warnings.empty()) << ::testing::PrintToString(t->ui.warnings);
      EXPECT_EQ(t->ctx.paths.userDataCopyError(), "");
    }
  }
}

// The first activation of a window shown and then resized (maximised) while
// start-up was still pending: the newsletter offer, the tip of the day and
// the chooser come one after the other, each the only window open, and the
// table under them covers the whole window as a full redraw does.
TEST(FirstActivation, OneWindowAtATimeOverATableOfTheWindowsSize) {
  test::TestContext t;
  test::writeSmallGamesDat(t.dir.path());
  fnSetStateField(t.ctx, CfgFileName, "DATA\\CFG.DAT");
  {
    IniFile cfg(t.dir.data() / "CFG.DAT");
    cfg.WriteInteger(SectionParameters, KeyRunExe, 5);
    cfg.WriteString(SectionPreference, pref::Tips_StartUp, "Y");
  }
  fnLoadPreferences(t.ctx, ScreenInfo{});
  ASSERT_TRUE(fnLoadGameCatalogue(t.ctx));
  fnSetStateField(t.ctx, CurrentGameId, "0001");
  fnSetStateField(t.ctx, CurrentGameName, "Klondike");
  TfrmMain frm(t.ctx, ScreenInfo{});
  frm.StartupPending = 1;
  frm.resize(400, 300);
  frm.show();
  frm.resize(700, 500);

  std::vector<std::string> shown;
  std::function<void(QDialog&)> answer = [&](QDialog& d) {
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      open += (w->isVisible() && qobject_cast<QDialog*>(w)) ? 1 : 0;
    shown.push_back(d.windowTitle().toStdString() + (open == 1 ? "" : " (not alone)"));
    if (shown.size() < 3) test::whenModal<QDialog>(answer);
    d.reject();
  };
  test::whenModal<QDialog>(answer);
  // (QTest's own checks only return from the test: gtest would pass it.)
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown.size() == 3; }, 5000));
  EXPECT_EQ(shown, (std::vector<std::string>{"Newsletter", "Tip of the Day", "Open a game"}));

  const QImage after = frm.view->windowPicture().copy();
  frm.fnFullRepaint();
  EXPECT_EQ(after.size(), frm.view->windowPicture().size());
  EXPECT_TRUE(after == frm.view->windowPicture());
}

}  // namespace
}  // namespace pz
