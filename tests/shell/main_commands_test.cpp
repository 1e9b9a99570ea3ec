// The main window's commands as the user reaches them: menu items, toolbar
// buttons, short-cuts and the pop-up menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/game_flow.h"
#include "engine/moves.h"
#include "engine/piles.h"
#include "engine/session.h"
#include "engine/table_setup.h"
#include "foundation/catalogue.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "shell/dlg_open_game.h"
#include "shell/main_window.h"
#include "shell/when_modal.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

struct Window : test::TestContext {
  std::unique_ptr<TfrmMain> frm;
  Window() {
    fnSetStateField(ctx, CfgFileName, "DATA\\CFG.DAT");
    fnSetStateField(ctx, DealAnimation, "N");
    test::writeSmallGamesDat(dir.path());
    frm = std::make_unique<TfrmMain>(ctx, ScreenInfo{});
    frm->resize(640, 480);
    frm->show();
    frm->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    EXPECT_TRUE(fnLoadGameCatalogue(ctx));
  }
  ~Window() { ctx.Main.GameInProgress = 0; }
  IniFile cfg() const { return IniFile(dir.data() / "CFG.DAT"); }
  std::string preference(std::string_view key) const {
    return cfg().ReadString(SectionPreference, key, "");
  }
};

// Each command is offered exactly while its condition holds, from its menu
// item, its short-cut and both toolbars alike: the game commands only with
// a game selected; Save, Undo, Redo, Pause and Quit game only while that
// game is in progress.
// The hidden Demo item's short-cut works as any other; Ctrl+Y is Redo.
TEST(Commands, OfferedWithAndWithoutAGame) {
  Window w;
  TfrmMain& f = *w.frm;
  f.gameChooser = [] {};
  // Commands whose windows come from elsewhere get a stand-in, so that only
  // the condition decides; the never-offered items stay without one.
  std::map<std::string, int> runs;
  for (const auto& e : f.commands().entries()) {
    const std::string name = e.def.name;
    // The demo's own handler is replaced too: its short-cut is counted below.
    if ((e.def.run && name != "mnuDemo") || name == "mnuRandomGame" || name.rfind("mnuTour", 0) == 0)
      continue;
    f.commands().setRun(name, [&runs, name] { ++runs[name]; });
  }
  struct Case {
    const char* name;
    bool noGame, playing, ended;
  };
  const Case cases[] = {
      {"mnuNew", false, true, true},           {"mnuOpen", true, true, true},
      {"mnuRestartGame", false, true, true},   {"mnuSelect", false, true, true},
      {"mnuRandomGame", false, false, false},  {"mnuSave", false, true, false},
      {"mnuPlayers", true, true, true},        {"mnuEsci", true, true, true},
      {"mnuUndo", false, true, false},         {"mnuRedo", false, true, false},
      {"mnuPause", false, true, false},        {"mnuQuitGame", false, true, false},
      {"mnuDemo", false, true, true},          {"mnuGameStatistics", true, true, true},
      {"mnuPlayersStatistics", true, true, true}, {"mnuAllGamesStatistics", true, true, true},
      {"mnuLogStatistics", true, true, true},  {"mnuHiScores", true, true, true},
      {"mnuOverallScore", true, true, true},   {"mnuCustomize", true, true, true},
      {"mnuCustomizeRules", false, true, true}, {"mnuFavoriteGames", true, true, true},
      {"mnuCardCounter", true, true, true},    {"mnuRules", false, true, true},
      {"Sommario1", true, true, true},         {"mnuTips", true, true, true},
      {"mnuWeb", true, true, true},            {"mnuNews", true, true, true},
      {"mnuPublishOvrScore", true, true, true}, {"mnuSeeChampions", true, true, true},
      {"Informazionisu1", true, true, true},
  };
  const Case& demo = *std::find_if(std::begin(cases), std::end(cases), [](const Case& c) {
    return std::string_view(c.name) == "mnuDemo";
  });
  auto check = [&](const char* stage, bool Case::*expected) {
    for (const Case& c : cases) {
      const CommandTable::Entry* e = f.commands().find(c.name);
      ASSERT_NE(e, nullptr) << c.name;
      const bool want = c.*expected;
      if (e->def.visible) {
        EXPECT_EQ(e->action->isEnabled(), want) << stage << " " << c.name;
      } else {
        EXPECT_FALSE(e->action->isEnabled()) << c.name;  // never shown in the menu
      }
      for (QToolButton* b : {e->large, e->small})
        if (b) {
          EXPECT_EQ(b->isEnabled(), want) << stage << " " << b->objectName().toStdString();
        }
    }
    // The hidden item through its short-cut.
    const int before = runs["mnuDemo"];
    QTest::keyClick(&f, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(runs["mnuDemo"] - before, (demo.*expected) ? 1 : 0) << stage;
  };
  fnNoGameState(w.ctx);
  check("no game", &Case::noGame);
  ASSERT_TRUE(fnSelectGameForUser(w.ctx, 1, "Klondike", "Anna", false));
  ASSERT_TRUE(w.ctx.Main.GameInProgress);
  check("playing", &Case::playing);
  fnGameOver(w.ctx);
  check("ended", &Case::ended);
}

// The program's first start on Klondike, the chooser cancelled: nothing is
// dealt.
std::unique_ptr<TfrmMain> firstStartCancelled(test::TestContext& t) {
  fnSetStateField(t.ctx, CfgFileName, "DATA\\CFG.DAT");
  fnSetStateField(t.ctx, DealAnimation, "N");
  test::writeSmallGamesDat(t.dir.path());
  EXPECT_TRUE(fnLoadGameCatalogue(t.ctx));
  fnSetStateField(t.ctx, CurrentGameId, "0001");
  fnSetStateField(t.ctx, CurrentGameName, "Klondike");
  fnSetStateField(t.ctx, CurrentPlayer, "Anna");
  auto f = std::make_unique<TfrmMain>(t.ctx, ScreenInfo{});
  bool cancelled = false;
  test::whenModal<TfrmOpenGame>([&cancelled](TfrmOpenGame& c) {
    cancelled = true;
    c.btnCancel->click();
  });
  f->StartupPending = 1;
  f->resize(640, 480);
  f->show();
  f->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
  EXPECT_TRUE(QTest::qWaitFor([&cancelled] { return cancelled; }, 5000));
  QApplication::setActiveWindow(f.get());
  return f;
}

// Restart is offered only while there is a deal to go back to. With nothing
// dealt (the first start, the chooser cancelled) neither its item, its
// buttons, its short-cut nor the game-won window's call start anything: no
// game, no clock, nothing to save, nothing recorded at Exit. A game in
// progress restarts from its deal; once it is quit (the chooser cancelled)
// the table is empty and there is nothing to restart.
TEST(Commands, RestartOnlyWithADealToRestart) {
  {
    test::TestContext t;
    std::unique_ptr<TfrmMain> f = firstStartCancelled(t);
    EXPECT_FALSE(f->mnuRestartGame->isEnabled());
    EXPECT_FALSE(f->tbRestart->isEnabled());
    EXPECT_FALSE(f->tbRestart1->isEnabled());
    EXPECT_TRUE(f->mnuNew->isEnabled());
    QTest::keyClick(f.get(), Qt::Key_F2, Qt::ControlModifier);
    f->mnuRestartGameClick();
    t.clock.tick += 3000;
    f->Timer1Timer();
    EXPECT_FALSE(t.ctx.Main.GameInProgress);
    EXPECT_FALSE(t.ctx.Main.ClockRunning);
    EXPECT_EQ(t.ctx.Main.ClockLabel, "0:00:00");
    EXPECT_FALSE(f->mnuSave->isEnabled());
    EXPECT_FALSE(f->tbSave->isEnabled());
    f->close();
    EXPECT_FALSE(std::filesystem::exists(t.ctx.paths.resolve(GamesLogFile)));
  }
  test::TestContext t;
  std::unique_ptr<TfrmMain> f = firstStartCancelled(t);
  QTest::keyClick(f.get(), Qt::Key_F2);
  ASSERT_TRUE(t.ctx.Main.GameInProgress);
  EXPECT_TRUE(f->mnuRestartGame->isEnabled());
  const std::array<std::string, 26> dealt = t.ctx.TableauPiles;
  const std::string stock = t.ctx.StockPiles[0];
  // A card turned from the stock (the table is not laid out here).
  fnExecuteMove(t.ctx, fnPileTopCard(stock), "Mazzo_Vis");
  ASSERT_NE(t.ctx.StockPiles[0], stock);
  QTest::keyClick(f.get(), Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(t.ctx.Main.GameInProgress);
  EXPECT_EQ(t.ctx.TableauPiles, dealt);
  EXPECT_EQ(t.ctx.StockPiles[0], stock);

  test::whenModal<TfrmOpenGame>([](TfrmOpenGame& c) { c.btnCancel->click(); });
  QTest::keyClick(f.get(), Qt::Key_Q, Qt::ControlModifier);
  ASSERT_FALSE(t.ctx.Main.GameInProgress);
  EXPECT_FALSE(f->mnuRestartGame->isEnabled());
  EXPECT_FALSE(f->tbRestart->isEnabled());
  QApplication::setActiveWindow(f.get());  // the chooser has closed
  QTest::keyClick(f.get(), Qt::Key_F2, Qt::ControlModifier);
  EXPECT_FALSE(t.ctx.Main.GameInProgress);
  EXPECT_TRUE(t.ctx.StockPiles[0].empty());
}

// The favourites make a sub-menu at the end of the Game menu with the games
// still known, in the settings' order; a rebuild replaces it. Clicking an
// item deals that game for the current player and keeps the choice; an item
// whose game has gone since does nothing; no favourites, no sub-menu.
TEST(Commands, FavouritesMenuStartsTheGameItNames) {
  Window w;
  TfrmMain& f = *w.frm;
  fnSetStateField(w.ctx, CurrentPlayer, "Anna");
  const qsizetype plain = f.mnuGameMenu->actions().size();
  {
    IniFile ini = w.cfg();
    ini.WriteString(SectionFavouriteGames, fnFavouriteGameKey(0), "Klondike");
    ini.WriteString(SectionFavouriteGames, fnFavouriteGameKey(1), "Gone Away");
    ini.WriteString(SectionFavouriteGames, fnFavouriteGameKey(2), "FreeCell");
  }
  fnBuildFavoritesMenu(w.ctx);
  fnBuildFavoritesMenu(w.ctx);
  const QList<QAction*> items = f.mnuGameMenu->actions();
  ASSERT_EQ(items.size(), plain + 2);
  EXPECT_TRUE(items[plain]->isSeparator());
  QMenu* sub = items[plain + 1]->menu();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->title(), "Favorites games");
  QStringList captions;
  for (QAction* a : sub->actions()) captions << a->text();
  EXPECT_EQ(captions, QStringList({"Klondike", "FreeCell"}));

  sub->actions()[1]->trigger();
  EXPECT_EQ(strToIntDef(trim(fnGetStateField(w.ctx, CurrentGameId)), -1), 0);
  EXPECT_EQ(fnGetStateField(w.ctx, CurrentPlayer), "Anna");
  EXPECT_TRUE(w.ctx.Main.GameInProgress);
  EXPECT_EQ(w.preference(pref::Game), "0");

  // Klondike leaves the catalogue while its item is still in the menu.
  std::erase_if(w.ctx.GameCatalogue,
                [](const std::string& entry) { return fnCatalogueEntryId(entry) == 1; });
  sub->actions()[0]->trigger();
  EXPECT_EQ(strToIntDef(trim(fnGetStateField(w.ctx, CurrentGameId)), -1), 0);
  EXPECT_EQ(w.preference(pref::Game), "0");

  w.cfg().EraseSection(SectionFavouriteGames);
  fnBuildFavoritesMenu(w.ctx);
  EXPECT_EQ(f.mnuGameMenu->actions().size(), plain);
}

// The toolbar's pop-up menu: each choice shows at once and is kept in the
// settings for the next start.
TEST(Commands, ToolbarPopUpChoicesShowAndAreKept) {
  Window w;
  TfrmMain& f = *w.frm;
  fnSetStateField(w.ctx, ShowTime, "Y");
  fnSetStateField(w.ctx, ShowScore, "Y");
  f.resize(900, 480);
  struct Case {
    QAction* item;
    std::string_view key;
    const char* value;
    std::function<bool()> shown;
  };
  const Case cases[] = {
      {f.Smallicons1, pref::ToolBar_Large, "N",
       [&] {
         return f.pnlTB1->isVisible() && !f.pnlTB->isVisible() && f.Smallicons1->isChecked() &&
                !f.Largeicons1->isChecked();
       }},
      {f.Largeicons1, pref::ToolBar_Large, "Y",
       [&] {
         return f.pnlTB->isVisible() && !f.pnlTB1->isVisible() && f.Largeicons1->isChecked() &&
                !f.Smallicons1->isChecked();
       }},
      {f.Buttonnoflat1, pref::ToolBar_Flat, "N",
       [&] {
         return !f.tbNew->autoRaise() && !f.tbExit1->autoRaise() && f.Buttonnoflat1->isChecked() &&
                !f.Buttonflat1->isChecked();
       }},
      {f.Buttonflat1, pref::ToolBar_Flat, "Y",
       [&] {
         return f.tbNew->autoRaise() && f.tbExit1->autoRaise() && f.Buttonflat1->isChecked() &&
                !f.Buttonnoflat1->isChecked();
       }},
      {f.mnuHideTime, pref::Show_Time, "N",
       [&] { return !f.pnlTempo->isVisible() && f.mnuShowTime->isEnabled(); }},
      {f.mnuShowTime, pref::Show_Time, "Y",
       [&] { return f.pnlTempo->isVisible() && !f.mnuShowTime->isEnabled(); }},
      {f.mnuHideScore, pref::Show_Score, "N",
       [&] { return !f.pnlScore->isVisible() && f.mnuShowScore->isEnabled(); }},
      {f.mnuShowScore, pref::Show_Score, "Y",
       [&] { return f.pnlScore->isVisible() && !f.mnuShowScore->isEnabled(); }},
  };
  for (const Case& c : cases) {
    c.item->trigger();
    EXPECT_TRUE(c.shown()) << c.item->text().toStdString();
    EXPECT_EQ(w.preference(c.key), c.value) << c.item->text().toStdString();
  }
  // The buttons' hints follow the preference as the style is set.
  for (const char* tips : {"N", "Y"}) {
    fnSetStateField(w.ctx, ShowToolTips, tips);
    f.Buttonflat1->trigger();
    QToolTip::hideText();
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), f.tbNew->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(f.tbNew, &hover);
    EXPECT_EQ(QToolTip::isVisible(), std::string_view(tips) == "Y") << tips;
    QToolTip::hideText();
  }
  // The menu is the toolbars' own.
  EXPECT_TRUE(f.popTB->actions().contains(f.Smallicons1));
  EXPECT_EQ(f.pnlTB->contextMenuPolicy(), Qt::CustomContextMenu);
  EXPECT_EQ(f.pnlTB1->contextMenuPolicy(), Qt::CustomContextMenu);
}

// The pile-size hint gives way to the pointer that reaches it and to any key.
TEST(Commands, PileSizeHintGivesWayToPointerAndKeys) {
  Window w;
  TfrmMain& f = *w.frm;
  f.pnlPilesSize->setGeometry(100, 100, 80, 20);
  f.pnlPilesSize->show();
  QEnterEvent enter(QPointF(5, 5), QPointF(105, 105), f.pnlPilesSize->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(f.pnlPilesSize, &enter);
  EXPECT_FALSE(f.pnlPilesSize->isVisible());
  f.pnlPilesSize->show();
  QTest::keyClick(&f, Qt::Key_A);
  EXPECT_FALSE(f.pnlPilesSize->isVisible());
}

}  // namespace
}  // namespace pz
