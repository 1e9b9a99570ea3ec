// The table without a game, whichever way the program gets there: the
// first start with the chooser cancelled, another player chosen, the demo
// closed over a game, Quit game with the chooser cancelled, the customised
// game on the table deleted, a deal that fails on a damaged games file; what
// a double-click does there; and a saved game opened already won, a
// finished game. Each is the program as the user runs it, from its start-up
// on.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "board_window.h"
#include "engine/card_counter.h"
#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "engine/piles.h"
#include "foundation/cards.h"
#include "foundation/game_folders.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "shell/board_commands.h"
#include "shell/dlg_card_counter.h"
#include "shell/dlg_open_game.h"
#include "shell/dlg_players.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/when_modal.h"
#include "shell/window_driver.h"
#include "support/games_fixture.h"
#include "support/test_support.h"
#include "tableview/draw/table_view.h"

namespace pz {
namespace {

namespace fs = std::filesystem;
using test::whenModal;

constexpr int FreeCellId = 1;

// Selects the game `id` in the chooser's tree.
void pick(TfrmOpenGame& c, int id) {
  QTreeWidgetItem* folder = c.findNode(id >= 8000 ? node::Custom : node::AllGames);
  folder->setExpanded(true);
  for (int i = 0; i < folder->childCount(); ++i)
    if (folder->child(i)->data(0, Qt::UserRole).toInt() == id)
      c.trvGames->setCurrentItem(folder->child(i));
}

// The open dialog answers with one file.
struct OneFile : IFileDialogs {
  fs::path file;
  std::optional<fs::path> openFile(const std::string&, const fs::path&,
                                   const std::string&) override {
    return file;
  }
};

// A program folder with the built games, demos and pictures, started as
// the user starts the program.
struct Started : test::TestContext {
  std::unique_ptr<Program> program;
  OneFile files;

  // The settings remember `game` and `player`; `damaged`: the games file is
  // cut in half.
  Started(int game, const char* player, bool damaged = false) {
    const fs::path app(PZ_PROGRAM_DIR);
    for (const char* part : {"QEN.RGF", "Images", "Demos"})
      fs::create_symlink(app / part, dir.path() / part);
    std::ifstream in(app / "GAMES.DAT", std::ios::binary);
    std::string games{std::istreambuf_iterator<char>(in), {}};
    if (damaged) games.resize(games.size() / 2);
    dir.write("GAMES.DAT", games);
    test::writeCustomGamesDat(dir.path(), {{8000, "Easy FreeCell", FreeCellId}});
    IniFile ini(dir.data() / "CFG.DAT");
    ini.WriteString(SectionUsers, fnUserKey(1), "Anna");
    ini.WriteString(SectionUsers, fnUserKey(2), "Bob");
    ini.WriteStrings(SectionPreference,
                     {{std::string(pref::UserDefault), player},
                      {std::string(pref::Game), std::to_string(game)},
                      {std::string(pref::Deal_Animation), "N"},
                      {std::string(pref::Random_Background), "N"},
                      {std::string(pref::MainWindowState_Maximized), "N"},
                      {std::string(pref::MainWindowState_Width), "800"},
                      {std::string(pref::MainWindowState_Height), "600"}});
  }
  ~Started() { close(); }
  // Exit. A window the program should not open then cannot hold the test up.
  void close() {
    test::WindowDriver closeAny;
    if (program && program->frmMain) program->frmMain->close();
  }
  TfrmMain& frm() { return *program->frmMain; }

  // Starts the program; the chooser of the first activation deals the game
  // `choose` (-1: the chooser is cancelled).
  void start(int choose) {
    program = std::make_unique<Program>(dir.path(), ScreenInfo{});
    GameContext& c = program->ctx;
    c.svc.ui = &ui;
    c.svc.clock = &clock;
    c.svc.random = &random;
    c.svc.sound = &sound;
    c.svc.waiter = &waiter;
    bool answered = false;
    whenModal<TfrmOpenGame>([&](TfrmOpenGame& chooser) {
      answered = true;
      if (choose < 0) return chooser.btnCancel->click();
      pick(chooser, choose);
      chooser.btnOK->click();
    });
    ASSERT_TRUE(program->start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000));
    QApplication::setActiveWindow(&frm());
  }
  // A game played a while with the card counter open beside it.
  void playAWhile() {
    ASSERT_TRUE(program->ctx.Main.GameInProgress);
    QTest::keyClick(&frm(), Qt::Key_F8);
    clock.tick += 7000;
    frm().Timer1Timer();
    ASSERT_NE(frm().lblTempo->text(), "0:00:00");
    ASSERT_FALSE(counterShowsNoMarks());
  }
  ::testing::AssertionResult counterShowsNoMarks() {
    TfrmCardCounter& counter = *fnCardCounterOf(frm());
    const CardCounterModel& m = counter.model();
    for (int card = 1; card <= CardCount; ++card)
      if (m.shown(card) == CounterCell::Up || m.shown(card) == CounterCell::Down)
        return ::testing::AssertionFailure() << "card " << card << " is marked";
    CardCounterModel blank;
    blank.prepareGrid(m.numCards());
    if (counter.picture() != counter.drawGrid(blank))
      return ::testing::AssertionFailure() << "the window shows marks its cells no longer hold";
    return ::testing::AssertionSuccess();
  }
  std::string logged() const {
    const fs::path log = dir.data() / "STAT_LOG.DAT";
    return fs::exists(log) ? dir.read("DATA/STAT_LOG.DAT") : "";
  }
  // What the games log, the statistics, the hi-scores and the overall score
  // hold.
  std::map<std::string, std::string> records() const {
    std::map<std::string, std::string> r;
    for (const char* name : {"STAT_LOG.DAT", "STAT.DAT", "STAT_SCR.DAT", "STAT_GLO.DAT"})
      r[name] = fs::exists(dir.data() / name) ? dir.read(std::string("DATA/") + name) : "(none)";
    return r;
  }
  // Opens `file` with the chooser's "Open a saved game" button; the number
  // of other windows that came up meanwhile (each closed).
  int openSaved(const fs::path& file) {
    files.file = file;
    program->ctx.engineSvc->fileDialogs = &files;
    QApplication::setActiveWindow(&frm());
    int others = 0;
    bool opened = false;
    {
      test::WindowDriver drive([&](QWidget& w) {
        auto* chooser = dynamic_cast<TfrmOpenGame*>(&w);
        if (!chooser || opened) return void(++others);
        opened = true;
        QTest::mouseClick(chooser->btnOpen, Qt::LeftButton);
        // The chooser is kept for its next showing, which a driver must see.
        chooser->setProperty("driven", false);
      });
      QTest::keyClick(&frm(), Qt::Key_F12, Qt::ControlModifier);
    }
    EXPECT_TRUE(opened);
    QApplication::setActiveWindow(&frm());
    return others;
  }
  // Deals game `id` from the chooser.
  void choose(int id) {
    QApplication::setActiveWindow(&frm());
    whenModal<TfrmOpenGame>([id](TfrmOpenGame& c) {
      pick(c, id);
      c.btnOK->click();
    });
    QTest::keyClick(&frm(), Qt::Key_F12, Qt::ControlModifier);
    QApplication::setActiveWindow(&frm());
  }
  // A point on the top card of tableau pile `i` (0-based).
  QPoint tableauTop(int i) {
    const GameContext& c = program->ctx;
    return test::tableauTopPoint(c, fnPileTopCard(c.TableauPiles[static_cast<std::size_t>(i)]))
        .value_or(QPoint());
  }
  void clickTable(QPoint at) { QTest::mouseClick(frm().table, Qt::LeftButton, {}, at); }
  // The double-click as the mouse gives it: press, release, the double
  // click, release.
  void doubleClick(QPoint at) {
    clickTable(at);
    QTest::mouseDClick(frm().table, Qt::LeftButton, {}, at);
    QTest::mouseRelease(frm().table, Qt::LeftButton, {}, at);
  }
};

// What the window shows of the empty table.
struct EmptyTable {
  std::string caption, score, time;
  std::map<std::string, bool> offered;  // every command, by name
  // The picture on each toolbar button: "<command> large", "<command> small".
  std::map<std::string, QImage> glyphs;
  QImage window;
};

EmptyTable emptyTable(Started& s) {
  TfrmMain& f = s.frm();
  EmptyTable e;
  e.caption = f.windowTitle().toStdString();
  e.score = f.lblScore->text().toStdString();
  e.time = f.lblTempo->text().toStdString();
  for (const CommandTable::Entry& c : f.commands().entries()) {
    e.offered[c.def.name] = c.action->isEnabled();
    for (QToolButton* b : {c.large, c.small})
      if (b) {
        EXPECT_EQ(b->isEnabled(), c.action->isEnabled()) << b->objectName().toStdString();
        e.glyphs[c.def.name + std::string(b == c.large ? " large" : " small")] =
            b->icon().pixmap(b->iconSize()).toImage();
      }
  }
  e.window = f.view->windowPicture().copy();
  return e;
}

// Every way to an empty table leaves the window of a fresh start whose
// chooser was cancelled: the caption without a deal number, score 0, the
// clock at 0:00:00 and standing still, a card counter without marks, the
// window as a full redraw shows it, and the same commands offered (with
// the same pictures on their buttons): none that needs a game on the table
// (Undo, Redo, Pause, Save, Quit game, Restart), so that their short-cuts
// start nothing either. A way that
// leaves no game selected (the game was deleted, or cannot be dealt) also
// takes the commands that need a selected game. Nothing more is recorded,
// at once or at Exit; a deal that fails records nothing at all and says
// which file is damaged and what to do.
TEST(NoGame, EveryWayToAnEmptyTableLooksLikeAFreshStart) {
  struct Path {
    const char* name;
    int game;             // remembered in the settings
    const char* player;   // at start-up
    bool damaged;         // the games file is cut in half
    bool dealt;           // the chooser at start-up deals the game (else: Cancel)
    bool gameKept;        // the game stays selected
    int recorded;         // lines in the games log once the table is empty
    std::function<void(Started&)> go;
  };
  const Path paths[] = {
      {"first start, chooser cancelled", FreeCellId, "Anna", false, false, true, 0,
       [](Started&) {}},
      {"another player chosen", FreeCellId, "Bob", false, true, true, 1,
       [](Started& s) {
         s.playAWhile();
         whenModal<TfrmOperatori>([](TfrmOperatori& p) {
           p.lboOperatori->setCurrentItem(p.lboOperatori->findItems("Anna", Qt::MatchExactly)[0]);
           p.btnOK->click();
         });
         whenModal<TfrmOpenGame>([](TfrmOpenGame& c) { c.btnCancel->click(); });
         s.frm().mnuPlayers->trigger();
       }},
      {"demo closed over a game", FreeCellId, "Anna", false, true, true, 1,
       [](Started& s) {
         s.playAWhile();
         QTest::keyClick(&s.frm(), Qt::Key_D, Qt::ControlModifier);
         ASSERT_TRUE(s.program->ctx.DemoModeActive);
         QTest::mouseClick(s.frm().board->btnDemoLast, Qt::LeftButton);
         QTest::mouseClick(s.frm().board->btnDemoClose, Qt::LeftButton);
       }},
      {"quit game, chooser cancelled", FreeCellId, "Anna", false, true, true, 1,
       [](Started& s) {
         s.playAWhile();
         whenModal<TfrmOpenGame>([](TfrmOpenGame& c) { c.btnCancel->click(); });
         QTest::keyClick(&s.frm(), Qt::Key_Q, Qt::ControlModifier);
       }},
      // Its lines go with the game's statistics.
      {"customised game on the table deleted", 8000, "Anna", false, true, false, 0,
       [](Started& s) {
         s.playAWhile();
         whenModal<TfrmOpenGame>([](TfrmOpenGame& c) {
           pick(c, 8000);
           QTest::keyClick(c.trvGames, Qt::Key_Delete);
           c.btnCancel->click();
         });
         QTest::keyClick(&s.frm(), Qt::Key_F12, Qt::ControlModifier);
       }},
      {"deal failed on a damaged games file", FreeCellId, "Anna", true, true, false, 0,
       [](Started& s) {
         EXPECT_EQ(s.ui.warnings.size(), 1u);
         const std::string told = s.ui.warnings.empty() ? "" : s.ui.warnings[0];
         EXPECT_NE(told.find((s.dir.path() / "GAMES.DAT").string()), std::string::npos) << told;
         EXPECT_NE(told.find("damaged"), std::string::npos) << told;
         EXPECT_NE(told.find("Reinstall"), std::string::npos) << told;
         EXPECT_TRUE(s.ui.infos.empty());
       }},
  };

  EmptyTable fresh;
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    Started s(p.game, p.player, p.damaged);
    s.start(p.dealt ? p.game : -1);
    if (::testing::Test::HasFatalFailure()) return;
    p.go(s);
    if (::testing::Test::HasFatalFailure()) return;
    TfrmMain& f = s.frm();
    GameContext& ctx = s.program->ctx;
    const std::string loggedBefore = s.logged();
    EXPECT_EQ(std::count(loggedBefore.begin(), loggedBefore.end(), '\n'), p.recorded);
    if (!f.mnuCardCounter->isChecked()) QTest::keyClick(&f, Qt::Key_F8);

    EXPECT_FALSE(ctx.Main.GameInProgress);
    EXPECT_FALSE(ctx.DemoModeActive);
    EmptyTable now = emptyTable(s);
    EXPECT_TRUE(s.counterShowsNoMarks());
    f.fnFullRepaint();
    EXPECT_TRUE(now.window == f.view->windowPicture()) << "the window is not as a full redraw";

    if (&p == &paths[0]) {
      fresh = now;
      EXPECT_EQ(fresh.caption, "Parvenza 2000 [FreeCell]  [Anna]");
      EXPECT_EQ(fresh.score, "0");
      EXPECT_EQ(fresh.time, "0:00:00");
      EXPECT_TRUE(fresh.offered["mnuNew"]);
      for (const char* name :
           {"mnuUndo", "mnuRedo", "mnuPause", "mnuSave", "mnuQuitGame", "mnuRestartGame"})
        EXPECT_FALSE(fresh.offered[name]) << name;
    } else {
      EmptyTable want = fresh;
      if (!p.gameKept) {
        want.caption = "Parvenza 2000 [Anna]";
        for (const char* name : {"mnuNew", "mnuSelect", "mnuDemo", "mnuAutoPlay",
                                 "mnuCustomizeRules", "mnuRules"})
          want.offered[name] = false;
      }
      EXPECT_EQ(now.caption, want.caption);
      EXPECT_EQ(now.score, want.score);
      EXPECT_EQ(now.time, want.time);
      EXPECT_EQ(now.offered, want.offered);
      // A button offered (or not) as at the fresh start shows the same picture.
      for (const auto& [button, picture] : want.glyphs) {
        const std::string command = button.substr(0, button.find(' '));
        if (want.offered[command] == fresh.offered[command]) {
          EXPECT_TRUE(now.glyphs[button] == picture) << button;
        }
      }
      EXPECT_TRUE(now.window == want.window) << "not the window of a fresh start";
    }

    // The short-cuts of what is not offered start nothing; the clock stands.
    // (A window they should not open is closed again.)
    test::WindowDriver closeAny;
    QApplication::setActiveWindow(&f);
    QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(f.board->paused());
    for (auto key : {Qt::Key_Z, Qt::Key_Y, Qt::Key_Q, Qt::Key_F2})
      QTest::keyClick(&f, key, Qt::ControlModifier);
    EXPECT_FALSE(ctx.Main.GameInProgress);
    s.clock.tick += 5000;
    f.Timer1Timer();
    EXPECT_EQ(f.lblTempo->text().toStdString(), "0:00:00");
    s.close();
    EXPECT_EQ(s.logged(), loggedBefore);
    if (p.damaged) {
      EXPECT_FALSE(fs::exists(s.dir.data() / "STAT_LOG.DAT"));
      EXPECT_FALSE(fs::exists(s.dir.data() / "STAT.DAT"));
    }
  }
}

// A double-click where no game is played does nothing and leaves nothing
// behind: on the table emptied by Quit game, in the demo, on a game won
// (by a click, or by a double-click, which leaves nothing behind either).
// Each time the press before it was made in the game, on a card a
// double-click would send to a free cell or a foundation. No card moves,
// the window stays as it was, nothing more is recorded, the demo goes on
// from where it stood, and the first press of the next game (Klondike,
// dealt from the chooser) deals from the stock.
TEST(NoGame, DoubleClickWithoutAGameDoesNothing) {
  struct Path {
    const char* name;
    int game;  // dealt at start-up (-1: the chooser cancelled)
    bool demo;
    // Leaves the table without a game; `at`: the point double-clicked then.
    std::function<void(Started&, QPoint& at)> go;
  };
  const Path paths[] = {
      {"quit game, Yes, chooser cancelled", FreeCellId, false,
       [](Started& s, QPoint& at) {
         at = s.tableauTop(0);
         s.clickTable(at);
         whenModal<TfrmOpenGame>([](TfrmOpenGame& c) { c.btnCancel->click(); });
         QTest::keyClick(&s.frm(), Qt::Key_Q, Qt::ControlModifier);
       }},
      // The first pile holds seven cards in every deal: its top card lies
      // at the same place in the demo's deal.
      {"the demo", FreeCellId, true,
       [](Started& s, QPoint& at) {
         at = s.tableauTop(0);
         s.clickTable(at);
         QTest::keyClick(&s.frm(), Qt::Key_D, Qt::ControlModifier);
         ASSERT_TRUE(s.program->ctx.DemoModeActive);
       }},
      {"a game won", -1, false,
       [](Started& s, QPoint& at) {
         const fs::path saved = s.dir.path() / "golf.gam";
         test::saveScriptedGame(saved, test::GolfId, 1);
         s.openSaved(saved);
         at = test::tableauTopPoint(s.program->ctx, test::lastMove(test::GolfId).card)
                  .value_or(QPoint());
         test::WindowDriver closeEach;  // the hi-score and game-won windows
         s.clickTable(at);
         ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 10000));
         QApplication::setActiveWindow(&s.frm());
         ASSERT_NE(s.logged().find("Won  "), std::string::npos);
       }},
      // Its last card goes to a foundation.
      {"a game won with a double-click", -1, false,
       [](Started& s, QPoint& at) {
         const fs::path saved = s.dir.path() / "klondike.gam";
         test::saveScriptedGame(saved, test::KlondikeId, 1);
         // Else auto-play would take it there on opening.
         if (s.frm().mnuAutoPlay->isChecked()) s.frm().mnuAutoPlay->trigger();
         s.openSaved(saved);
         at = test::tableauTopPoint(s.program->ctx, test::lastMove(test::KlondikeId).card)
                  .value_or(QPoint());
         test::WindowDriver closeEach;
         s.doubleClick(at);
         ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 10000));
         QApplication::setActiveWindow(&s.frm());
         ASSERT_NE(s.logged().find("Won  "), std::string::npos);
       }},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    Started s(p.game < 0 ? FreeCellId : p.game, "Anna");
    s.start(p.game);
    if (::testing::Test::HasFatalFailure()) return;
    QPoint at;
    p.go(s, at);
    if (::testing::Test::HasFatalFailure()) return;
    GameContext& ctx = s.program->ctx;
    ASSERT_FALSE(ctx.Main.GameInProgress);
    ASSERT_FALSE(at.isNull());

    const std::vector<std::string> piles = test::position(ctx);
    const QImage window = s.frm().view->windowPicture().copy();
    const std::string logged = s.logged();
    s.doubleClick(at);
    EXPECT_EQ(test::position(ctx), piles);
    EXPECT_TRUE(window == s.frm().view->windowPicture()) << "the window changed";
    EXPECT_EQ(s.logged(), logged);
    if (p.demo) {
      QTest::mouseClick(s.frm().board->btnDemoNext, Qt::LeftButton);
      EXPECT_NE(test::position(ctx), piles) << "the demo does not go on";
    }

    s.choose(test::KlondikeId);
    ASSERT_TRUE(ctx.Main.GameInProgress);
    const std::string stock = ctx.StockPiles[0];
    s.clickTable(QPoint(fnGetStockPileX(ctx, 0) + 10, fnGetStockPileY(ctx, 0) + 10));
    EXPECT_NE(ctx.StockPiles[0], stock) << "the first press of the next game was lost";
  }
}

// A saved game whose table is won already (Golf's demo file, score 208)
// opens as a finished game: the table as it stands, the clock stopped at
// the time the file holds, its score, no game in progress (nothing to save,
// quit, pause or undo; Restart plays the deal from its start) and no
// window of a game won. The player did not win it: nothing is recorded when
// it opens, nor when a new game, Quit game, Exit or Restart follows; the
// demo played to that end records nothing either.
TEST(NoGame, SavedGameOpenedWonIsAFinishedGame) {
  struct Path {
    const char* name;
    bool demo;  // the game's demo played to its end (else: the file opened)
    std::function<void(Started&)> then;
  };
  const auto newGame = [](Started& s) { QTest::keyClick(&s.frm(), Qt::Key_F2); };
  const Path paths[] = {
      {"opened, then New game (F2)", false, newGame},
      {"opened, then Quit game (Ctrl+Q)", false,
       [](Started& s) { QTest::keyClick(&s.frm(), Qt::Key_Q, Qt::ControlModifier); }},
      {"opened, then Exit", false, [](Started& s) { s.close(); }},
      {"opened, then Restart (Ctrl+F2)", false,
       [](Started& s) {
         QTest::keyClick(&s.frm(), Qt::Key_F2, Qt::ControlModifier);
         EXPECT_TRUE(s.program->ctx.Main.GameInProgress);
       }},
      {"the demo played to its end, then New game (F2)", true,
       [&](Started& s) {
         QTest::mouseClick(s.frm().board->btnDemoLast, Qt::LeftButton);
         newGame(s);
       }},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    Started s(test::GolfId, "Anna");
    s.start(p.demo ? test::GolfId : -1);
    if (::testing::Test::HasFatalFailure()) return;
    TfrmMain& f = s.frm();
    GameContext& ctx = s.program->ctx;
    if (p.demo) {
      QTest::keyClick(&f, Qt::Key_D, Qt::ControlModifier);  // the game dealt is recorded lost
      ASSERT_TRUE(ctx.DemoModeActive);
    }
    const auto before = s.records();
    if (!p.demo) {
      const QImage bare = f.view->windowPicture().copy();
      EXPECT_EQ(s.openSaved(test::programDemo(test::GolfId)), 0) << "a window came up";
      EXPECT_FALSE(ctx.Main.GameInProgress);
      EXPECT_EQ(f.lblScore->text().toStdString(), "208");
      EXPECT_TRUE(f.windowTitle().contains("[0000000000024]"));
      s.clock.tick += 5000;
      f.Timer1Timer();
      EXPECT_EQ(f.lblTempo->text().toStdString(), "0:00:00");
      EmptyTable now = emptyTable(s);
      for (const char* name : {"mnuSave", "mnuQuitGame", "mnuPause", "mnuUndo", "mnuRedo"})
        EXPECT_FALSE(now.offered[name]) << name;
      EXPECT_TRUE(now.offered["mnuRestartGame"]);
      EXPECT_FALSE(now.window == bare) << "the table is not shown";
      f.fnFullRepaint();
      EXPECT_TRUE(now.window == f.view->windowPicture()) << "the window is not as a full redraw";
      EXPECT_EQ(s.records(), before);
    }
    int windows = 0;  // none should come up: each is closed and counted
    {
      test::WindowDriver count([&windows](QWidget&) { ++windows; });
      p.then(s);
    }
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(s.records(), before);
  }
}

}  // namespace
}  // namespace pz
