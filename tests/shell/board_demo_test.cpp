// The demo player in the main window, on the built games and a demo saved
// from a scripted win: the demo bar, playing by itself, the commands and
// windows that start a game over it, and what closing it gives back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QComboBox>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/card_counter.h"
#include "engine/game_flow.h"
#include "engine/new_game.h"
#include "engine/saved_games.h"
#include "engine/undo.h"
#include "shell/dlg_card_counter.h"
#include "shell/dlg_open_game.h"
#include "shell/dlg_select_number.h"
#include "shell/dlg_statis_overall.h"
#include "shell/dlg_statis_overall_details.h"
#include "shell/dlg_statistics.h"
#include "stats/overall_score.h"
#include "foundation/game_folders.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "shell/when_modal.h"
#include "board_window.h"

namespace pz {
namespace {

using test::BoardWindow;
using test::KlondikeId;
using test::saveDemo;
using test::SpiderId;
namespace fs = std::filesystem;

// ---- The demo player ---------------------------------------------------------------

// Ctrl+D loads the saved demo and takes it back to the deal. Walked a step
// at a time it passes through the table after every move of the game it was
// saved from, completed runs and all, and its last position is the won
// table; the buttons jump to the same positions, clamped at both ends, and
// the counter and the bar always agree. Switching off leaves no game.
TEST(BoardDemo, ReplaysASavedGameWithCompletedRunsToTheEnd) {
  BoardWindow w;
  const auto moves = saveDemo(w.dir.path());
  ASSERT_TRUE(w.playSpider());
  BoardCommands& b = w.board();
  // The demo's player is a player of the list here, and still not made current.
  fnOpenSettings(w.ctx).WriteString(SectionUsers, fnUserKey(1), "Demo");

  QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(w.ctx.DemoModeActive);
  // The caption names the demo's player; the program's player stays, and no
  // game is in progress.
  EXPECT_TRUE(w.frm->windowTitle().contains("[Demo]"));
  EXPECT_EQ(trim(fnGetStateField(w.ctx, CurrentPlayer)), "Anna");
  EXPECT_FALSE(w.ctx.Main.GameInProgress);
  EXPECT_FALSE(w.ctx.Main.ClockRunning);
  EXPECT_TRUE(w.frm->mnuDemo->isChecked());
  EXPECT_FALSE(w.frm->pnlDemo->isHidden());
  const int last = b.scbDemoMove->maximum();
  EXPECT_EQ(b.scbDemoMove->minimum(), 1);
  EXPECT_EQ(b.pnlDemoCount->text().toStdString(), "1/" + std::to_string(last));
  EXPECT_TRUE(w.showsTheTable()) << "the deal";
  const QString dealScore = w.frm->lblScore->text();

  auto at = [&](int k) {
    EXPECT_EQ(b.scbDemoMove->value(), k);
    EXPECT_EQ(b.pnlDemoCount->text().toStdString(),
              std::to_string(k) + "/" + std::to_string(last));
    return test::position(w.ctx);
  };
  std::vector<std::vector<std::string>> walk{at(1)};
  for (int k = 2; k <= last; ++k) {
    b.scbDemoMove->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    walk.push_back(at(k));
  }
  EXPECT_EQ(walk.front(), moves.front());
  EXPECT_EQ(walk.back(), moves.back());
  // Every move's table comes in its turn (a card turned up after a move is
  // a step of its own).
  std::size_t found = 0;
  for (const auto& p : walk)
    if (found < moves.size() && p == moves[found]) ++found;
  EXPECT_EQ(found, moves.size());
  EXPECT_TRUE(w.showsTheTable()) << "the end";
  const QString endScore = w.frm->lblScore->text();
  EXPECT_NE(endScore, dealScore);

  struct Click {
    QToolButton* button;
    int to;
  };
  const std::vector<Click> clicks = {
      {b.btnDemoNext, last},     {b.btnDemoFirst, 1},        {b.btnDemoPrior, 1},
      {b.btnDemoNext, 4},        {b.btnDemoNext, 7},         {b.btnDemoPrior, 4},
      {b.btnDemoLast, last},     {b.btnDemoPrior, last - 3},
  };
  b.scbDemoMove->triggerAction(QAbstractSlider::SliderToMaximum);
  for (const Click& c : clicks) {
    QTest::mouseClick(c.button, Qt::LeftButton);
    EXPECT_EQ(at(c.to), walk[static_cast<std::size_t>(c.to - 1)])
        << c.button->objectName().toStdString() << " to " << c.to;
    // The score follows the table on every jump.
    if (c.to == 1) {
      EXPECT_EQ(w.frm->lblScore->text(), dealScore);
    } else if (c.to == last) {
      EXPECT_EQ(w.frm->lblScore->text(), endScore);
    }
  }
  EXPECT_TRUE(w.showsTheTable()) << "three back";
  b.scbDemoMove->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(at(last - 4), walk[static_cast<std::size_t>(last - 5)]);
  EXPECT_TRUE(w.showsTheTable()) << "one back";

  QTest::mouseClick(b.btnDemoClose, Qt::LeftButton);
  EXPECT_FALSE(w.ctx.DemoModeActive);
  EXPECT_FALSE(w.frm->mnuDemo->isChecked());
  EXPECT_TRUE(w.frm->pnlDemo->isHidden());
  EXPECT_FALSE(w.ctx.Main.GameInProgress);
  EXPECT_FALSE(w.ctx.Main.ClockRunning);
  // The demo was played under its own name; the player is back.
  EXPECT_EQ(trim(fnGetStateField(w.ctx, CurrentPlayer)), "Anna");
}

// A demo played in a small window brings the board scroll bar when its
// tableau grows past the window; switched off, no game is left on the
// table and the bar goes with it. A demo started from a game scrolled down
// a long tableau starts at the top of its deal.
TEST(BoardDemo, ScrollBarComesAndGoesWithTheDemo) {
  BoardWindow w({760, 360});
  saveDemo(w.dir.path());
  ASSERT_TRUE(w.playSpider());
  QScrollBar* bar = w.frm->scrBarMain;
  for (int i = 0; i < 5 && bar->isHidden(); ++i) w.clickStock();
  ASSERT_FALSE(bar->isHidden());
  bar->setValue(bar->maximum());
  QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(w.ctx.DemoModeActive);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(w.ctx.TableState.ScrollY(), 0);
  EXPECT_TRUE(w.showsTheTable()) << "the demo's deal";
  for (int i = 0; i < 60 && bar->isHidden(); ++i)
    QTest::keyClick(w.frm.get(), Qt::Key_Y, Qt::ControlModifier);
  ASSERT_FALSE(bar->isHidden());
  bar->setValue(bar->maximum());
  EXPECT_TRUE(w.showsTheTable()) << "scrolled";

  QTest::mouseClick(w.board().btnDemoClose, Qt::LeftButton);
  EXPECT_FALSE(w.ctx.DemoModeActive);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(w.ctx.TableState.ScrollY(), 0);
  EXPECT_TRUE(w.showsTheTable()) << "the demo closed";
}

// A demo without moves keeps a valid bar: one position, Next and Last stay
// on it. A game without a demo file says so and keeps the game on the table.
// A pause over the demo leaves its background as it was.
TEST(BoardDemo, NoMovesAndNoFile) {
  BoardWindow w;
  ASSERT_TRUE(w.playSpider());
  const auto dealt = test::position(w.ctx);
  w.frm->mnuDemo->setVisible(false);
  w.board().fnToggleDemo();
  EXPECT_FALSE(w.ctx.DemoModeActive);
  ASSERT_EQ(w.ui.infos.size(), 1u);
  EXPECT_NE(w.ui.infos[0].find("File not found"), std::string::npos);
  EXPECT_TRUE(w.ctx.Main.GameInProgress);
  EXPECT_EQ(test::position(w.ctx), dealt);

  ASSERT_TRUE(fnWriteSavedGame(w.ctx, w.dir.path() / "Demos" / "G0004.GAM"));
  w.board().fnToggleDemo();
  ASSERT_TRUE(w.ctx.DemoModeActive) << (w.ui.warnings.empty() ? "" : w.ui.warnings.back())
                                    << w.ui.infos.back();
  BoardCommands& b = w.board();
  EXPECT_EQ(b.scbDemoMove->minimum(), 1);
  EXPECT_EQ(b.scbDemoMove->maximum(), 1);
  EXPECT_EQ(b.pnlDemoCount->text().toStdString(), "1/1");
  for (QToolButton* button : {b.btnDemoNext, b.btnDemoLast, b.btnDemoPrior}) {
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(b.scbDemoMove->value(), 1);
    EXPECT_EQ(test::position(w.ctx), dealt);
  }
  EXPECT_TRUE(w.showsTheTable());

  // A pause over the demo gives the demo's background back: the table's
  // repairs take the bare background from it.
  const QImage bare = w.frm->view->BackgroundCopy.copy();
  b.fnPauseGame(true);
  b.fnPauseGame(false);
  EXPECT_EQ(w.frm->view->BackgroundCopy, bare);
  EXPECT_TRUE(w.showsTheTable()) << "after a pause";
}

// The games log's lines, each cut to its player and result.
std::vector<std::string> loggedGames(BoardWindow& w) {
  std::ifstream in(w.ctx.paths.resolve(GamesLogFile), std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  std::vector<std::string> out;
  for (std::size_t at = 0; at + GamesLogLineLength <= text.size(); at += GamesLogLineLength + 2)
    out.push_back(trim(text.substr(at + 81, 30)) + " " + trim(text.substr(at + 112, 5)));
  return out;
}

// Whatever starts a game while the demo shows (a key, the chooser, the
// deal-number dialog, a favourite, "Play this game" from any statistics
// window) switches the demo off first: its bar goes, the new game takes
// presses, and nothing is ever recorded under the demo's name. A dialog
// cancelled starts nothing and leaves the demo on; Quit game, Save and
// Restart are not offered (no game is in progress, and the demo's deal is
// no game of the player's). The game the demo replaced was recorded as lost
// for the player.
TEST(BoardDemo, EveryGameStartedEndsTheDemoFirst) {
  using Act = std::function<void(BoardWindow&)>;
  struct Case {
    const char* what;
    Act act;
    bool gameAfter;
  };
  auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = {}) -> Act {
    return [k, mods](BoardWindow& w) { QTest::keyClick(w.frm.get(), k, mods); };
  };
  auto before = [](auto step, Act act) -> Act {
    return [step, act](BoardWindow& w) {
      step();
      act(w);
    };
  };
  auto cancel = [](auto type) {
    using W = typename decltype(type)::type;
    return [] { test::whenModal<W>([](W& d) { d.reject(); }); };
  };
  // Overall score > Details > Play this game, on Spider.
  auto playSpiderFromDetails = [] {
    test::whenModal<TfrmStatisOverall>([](TfrmStatisOverall& o) { o.btnDetails->click(); });
    test::whenModal<TfrmStatisOverallDetails>([](TfrmStatisOverallDetails& d) {
      for (std::size_t r = 0; r < d.rows.size(); ++r)
        if (d.rows[r].gameId == SpiderId) d.slDetails->selectRow(static_cast<int>(r));
      d.btnPlay->click();
    });
  };
  auto chooseSpider = [] {
    test::whenModal<TfrmOpenGame>([](TfrmOpenGame& c) {
      QTreeWidgetItem* all = c.findNode(node::AllGames);
      all->setExpanded(true);
      for (int i = 0; i < all->childCount(); ++i)
        if (all->child(i)->data(0, Qt::UserRole).toInt() == SpiderId)
          c.trvGames->setCurrentItem(all->child(i));
      c.btnOK->click();
    });
  };
  auto typeNumber = [] {
    test::whenModal<TfrmSelectGameNumber>([](TfrmSelectGameNumber& d) {
      d.cboNumber->setEditText("12345");
      d.btnOk->click();
    });
  };
  const std::vector<Case> cases = {
      {"New (F2)", key(Qt::Key_F2), true},
      {"Restart (Ctrl+F2)", key(Qt::Key_F2, Qt::ControlModifier), false},
      {"Open (Ctrl+F12), a game chosen", before(chooseSpider, key(Qt::Key_F12, Qt::ControlModifier)),
       true},
      {"Open (Ctrl+F12), cancelled",
       before(cancel(std::type_identity<TfrmOpenGame>{}), key(Qt::Key_F12, Qt::ControlModifier)),
       false},
      {"Select a number (F3)", before(typeNumber, key(Qt::Key_F3)), true},
      {"Select a number (F3), cancelled",
       before(cancel(std::type_identity<TfrmSelectGameNumber>{}), key(Qt::Key_F3)), false},
      {"Quit game (Ctrl+Q)", key(Qt::Key_Q, Qt::ControlModifier), false},
      {"a favourite game", [](BoardWindow& w) { w.frm->fnFavouriteGameClick("Spider"); }, true},
      {"Game statistics (F4) > Overall score > Details > Play this game",
       before(
           [&] {
             test::whenModal<TfrmStatistics>([](TfrmStatistics& s) { s.btnOverall->click(); });
             playSpiderFromDetails();
           },
           key(Qt::Key_F4)),
       true},
      {"Overall score > Details > Play this game",
       before(playSpiderFromDetails, [](BoardWindow& w) { w.frm->mnuOverallScore->trigger(); }),
       true},
      {"Publishing your overall score > Details > Play this game",
       before(playSpiderFromDetails, [](BoardWindow& w) { w.frm->mnuPublishOvrScore->trigger(); }),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardWindow w;
    saveDemo(w.dir.path());
    ASSERT_TRUE(w.playSpider());
    fnUpdateOverallScore(w.ctx, SpiderId, "Anna", 100, 200);
    QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(w.ctx.DemoModeActive);
    EXPECT_EQ(loggedGames(w), std::vector<std::string>{"Anna Lost"});
    for (const char* name : {"mnuRestartGame", "mnuSave", "mnuQuitGame"}) {
      const CommandTable::Entry& e = *w.frm->commands().find(name);
      EXPECT_FALSE(e.action->isEnabled()) << name;
      for (QToolButton* b : {e.large, e.small})
        if (b) {
          EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        }
    }
    QTest::mouseClick(w.board().btnDemoNext, Qt::LeftButton);

    c.act(w);
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(w.ctx.DemoModeActive != 0, !c.gameAfter);
    EXPECT_EQ(w.frm->mnuDemo->isChecked(), !c.gameAfter);
    EXPECT_EQ(w.frm->pnlDemo->isHidden(), c.gameAfter);
    EXPECT_EQ(w.ctx.Main.GameInProgress != 0, c.gameAfter);
    EXPECT_EQ(trim(fnGetStateField(w.ctx, CurrentPlayer)), "Anna");
    EXPECT_TRUE(w.showsTheTable());
    if (c.gameAfter) {
      EXPECT_TRUE(w.frm->windowTitle().contains("[Anna]"));
      // The demo's moves are not the new game's to redo; the table takes
      // presses.
      EXPECT_TRUE(w.ctx.RedoStockList.empty());
      const std::string stock = w.ctx.StockPiles[0];
      w.clickStock();
      EXPECT_NE(w.ctx.StockPiles[0], stock);
      EXPECT_TRUE(w.showsTheTable()) << "after a deal from the stock";
    }
    // Exit records a game on the table, never the demo.
    w.frm->close();
    const std::vector<std::string> lost(c.gameAfter ? 2 : 1, "Anna Lost");
    EXPECT_EQ(loggedGames(w), lost);
  }
}

// Play steps the demo on by itself, one move at the pace of the animation
// speed, the counter and the bar following, until Stop, its end, another
// control of the bar or any command; Stop stops it where it is.
TEST(BoardDemo, PlayGoesOnByItselfUntilStopItsEndOrACommand) {
  BoardWindow w;
  const auto moves = saveDemo(w.dir.path());
  ASSERT_TRUE(w.playSpider());
  QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(w.ctx.DemoModeActive);
  BoardCommands& b = w.board();
  const QTimer& timer = *b.demoPlayTimer();
  const int last = b.scbDemoMove->maximum();
  auto playing = [&] {
    return timer.isActive() && b.btnDemoPlay->isChecked() && !b.btnDemoStop->isChecked();
  };
  auto bothUp = [&] { return !b.btnDemoPlay->isChecked() && !b.btnDemoStop->isChecked(); };

  // The preferences' slowest, default and fastest animation.
  struct Pace {
    const char* speed;
    int ms;
  };
  for (const Pace& p : {Pace{"50", 1500}, Pace{"10", 500}, Pace{"00", 250}}) {
    fnSetStateField(w.ctx, MoveSpeed, p.speed);
    QTest::mouseClick(b.btnDemoPlay, Qt::LeftButton);
    EXPECT_TRUE(playing()) << p.speed;
    EXPECT_EQ(timer.interval(), p.ms);
    QTest::mouseClick(b.btnDemoStop, Qt::LeftButton);
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(b.btnDemoStop->isChecked());
    EXPECT_FALSE(b.btnDemoPlay->isChecked());
  }
  EXPECT_EQ(b.scbDemoMove->value(), 1);

  // Played and stopped.
  QTest::mouseClick(b.btnDemoPlay, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.scbDemoMove->value() >= 3; }, 10000));
  QTest::mouseClick(b.btnDemoStop, Qt::LeftButton);
  const int stopped = b.scbDemoMove->value();
  EXPECT_EQ(b.pnlDemoCount->text(), QString("%1/%2").arg(stopped).arg(last));
  EXPECT_TRUE(w.showsTheTable()) << "stopped";
  QTest::qWait(600);
  EXPECT_EQ(b.scbDemoMove->value(), stopped);
  // The table the bar's own steps reach.
  const auto played = test::position(w.ctx);
  QTest::mouseClick(b.btnDemoFirst, Qt::LeftButton);
  for (int k = 1; k < stopped; ++k) b.scbDemoMove->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(test::position(w.ctx), played);

  // A command stops it where it is: one that leaves the demo alone (the
  // card counter), and Undo, which takes one move back from there.
  struct Command {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int back;
  };
  for (const Command& c : {Command{"the card counter", Qt::Key_F8, Qt::NoModifier, 0},
                           Command{"Undo", Qt::Key_Z, Qt::ControlModifier, 1}}) {
    SCOPED_TRACE(c.what);
    const int from = b.scbDemoMove->value();
    QTest::mouseClick(b.btnDemoPlay, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.scbDemoMove->value() > from; }, 10000));
    const int at = b.scbDemoMove->value();
    QTest::keyClick(w.frm.get(), c.key, c.modifiers);
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(bothUp());
    EXPECT_EQ(b.scbDemoMove->value(), at - c.back);
    QTest::qWait(600);
    EXPECT_EQ(b.scbDemoMove->value(), at - c.back);
    EXPECT_TRUE(w.showsTheTable());
  }
  EXPECT_TRUE(fnCardCounterOf(*w.frm)->isVisible());

  // Another control of the bar stops it too.
  QTest::mouseClick(b.btnDemoPlay, Qt::LeftButton);
  QTest::mouseClick(b.btnDemoFirst, Qt::LeftButton);
  EXPECT_FALSE(timer.isActive());
  EXPECT_TRUE(bothUp());

  // At its end it stops by itself on the demo's last table, and Play has
  // nothing more to play there.
  QTest::mouseClick(b.btnDemoLast, Qt::LeftButton);
  QTest::mouseClick(b.btnDemoPrior, Qt::LeftButton);
  QTest::mouseClick(b.btnDemoPlay, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !timer.isActive(); }, 10000));
  EXPECT_TRUE(bothUp());
  EXPECT_EQ(b.scbDemoMove->value(), last);
  EXPECT_EQ(b.pnlDemoCount->text(), QString("%1/%2").arg(last).arg(last));
  EXPECT_EQ(test::position(w.ctx), moves.back());
  EXPECT_TRUE(w.showsTheTable()) << "the end";
  QTest::mouseClick(b.btnDemoPlay, Qt::LeftButton);
  EXPECT_FALSE(timer.isActive());
  EXPECT_TRUE(bothUp());

  // Closed while it plays, it plays no more.
  QTest::mouseClick(b.btnDemoFirst, Qt::LeftButton);
  QTest::mouseClick(b.btnDemoPlay, Qt::LeftButton);
  QTest::mouseClick(b.btnDemoClose, Qt::LeftButton);
  EXPECT_FALSE(w.ctx.DemoModeActive);
  EXPECT_FALSE(timer.isActive());
}

// The commands as they are offered now, by name.
std::map<std::string, bool> offeredCommands(BoardWindow& w) {
  std::map<std::string, bool> on;
  for (const CommandTable::Entry& e : w.frm->commands().entries()) {
    on[e.def.name] = e.action->isEnabled();
    for (QToolButton* button : {e.large, e.small})
      if (button && button->isEnabled() != e.action->isEnabled()) on[e.def.name + std::string("?")] = true;
  }
  return on;
}

// Closing the demo leaves no game on the table, the game still selected. A
// game in progress when the demo began was recorded as lost then, once, and
// nothing of it comes back: no deal number, score or time, no deal to
// restart. With nothing dealt before, the commands are those from before the
// demo. New game deals either way and records nothing more.
TEST(BoardDemo, ClosedItLeavesNoGame) {
  for (const bool gameBefore : {true, false}) {
    SCOPED_TRACE(gameBefore ? "a game in progress" : "nothing dealt");
    BoardWindow w;
    const auto moves = saveDemo(w.dir.path());
    if (gameBefore) {
      ASSERT_TRUE(w.playSpider());
      w.clickStock();
      w.clock.tick += 7000;
      w.frm->Timer1Timer();
      ASSERT_EQ(w.frm->lblTempo->text(), "0:00:07");
    } else {
      // The program's first start with the chooser cancelled.
      fnSetStateField(w.ctx, CurrentGameId, "0004");
      fnSetStateField(w.ctx, CurrentGameName, "Spider");
      fnSetStateField(w.ctx, CurrentPlayer, "Anna");
      w.frm->fnUpdateCaption();
      fnRefreshClock(w.ctx);
    }
    const std::map<std::string, bool> offeredBefore = offeredCommands(w);

    QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(w.ctx.DemoModeActive);
    QTest::mouseClick(w.board().btnDemoLast, Qt::LeftButton);
    ASSERT_EQ(test::position(w.ctx), moves.back());
    QTest::mouseClick(w.board().btnDemoClose, Qt::LeftButton);

    EXPECT_FALSE(w.ctx.DemoModeActive);
    EXPECT_FALSE(w.ctx.Main.GameInProgress);
    EXPECT_FALSE(w.ctx.Main.ClockRunning);
    EXPECT_EQ(w.frm->windowTitle(), "Parvenza 2000 [Spider]  [Anna]");
    EXPECT_EQ(w.frm->lblScore->text(), "0");
    EXPECT_EQ(w.frm->lblTempo->text(), "0:00:00");
    EXPECT_FALSE(w.frm->mnuRestartGame->isEnabled());
    if (!gameBefore) {
      EXPECT_EQ(offeredCommands(w), offeredBefore);
    }
    EXPECT_TRUE(w.showsTheTable()) << "closed";
    const std::vector<std::string> logged = loggedGames(w);
    EXPECT_EQ(logged, gameBefore ? std::vector<std::string>{"Anna Lost"}
                                 : std::vector<std::string>{});

    QApplication::setActiveWindow(w.frm.get());
    QTest::keyClick(w.frm.get(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_FALSE(w.ctx.Main.GameInProgress);
    QTest::keyClick(w.frm.get(), Qt::Key_F2);
    ASSERT_TRUE(w.ctx.Main.GameInProgress);
    EXPECT_TRUE(w.showsTheTable()) << "dealt";
    EXPECT_EQ(loggedGames(w), logged);
  }
}

// While the demo runs, Undo and Redo take its moves back and make them
// again with the bar and its count following.
TEST(BoardDemo, UndoRedoFollowTheBar) {
  BoardWindow w;
  saveDemo(w.dir.path());
  ASSERT_TRUE(w.playSpider());
  QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(w.ctx.DemoModeActive);
  BoardCommands& b = w.board();
  const int last = b.scbDemoMove->maximum();
  const auto deal = test::position(w.ctx);
  struct Key {
    Qt::Key key;
    int at;
  };
  for (const Key& k : std::vector<Key>{{Qt::Key_Y, 2}, {Qt::Key_Y, 3}, {Qt::Key_Z, 2}, {Qt::Key_Z, 1},
                                       {Qt::Key_Z, 1}}) {
    QTest::keyClick(w.frm.get(), k.key, Qt::ControlModifier);
    EXPECT_EQ(b.scbDemoMove->value(), k.at);
    EXPECT_EQ(b.pnlDemoCount->text().toStdString(),
              std::to_string(k.at) + "/" + std::to_string(last));
  }
  EXPECT_EQ(test::position(w.ctx), deal);
  EXPECT_TRUE(w.showsTheTable());
}

// Autoplay ticked while the demo runs plays no card of the demo's table
// (that would cut the demo's history): Klondike's demo begins with an Ace
// that auto-play would take.
TEST(BoardDemo, AutoplayLeavesTheDemoAlone) {
  BoardWindow w;
  const auto moves = saveDemo(w.dir.path(), KlondikeId);
  ASSERT_TRUE(w.play(KlondikeId, "Klondike"));
  QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(w.ctx.DemoModeActive);
  BoardCommands& b = w.board();
  EXPECT_EQ(test::position(w.ctx), moves.front());
  QTest::keyClick(w.frm.get(), Qt::Key_F7);
  EXPECT_TRUE(w.frm->mnuAutoPlay->isChecked());
  EXPECT_EQ(test::position(w.ctx), moves.front());
  QTest::mouseClick(b.btnDemoLast, Qt::LeftButton);
  EXPECT_EQ(test::position(w.ctx), moves.back());
  EXPECT_TRUE(w.showsTheTable());
}

// The card counter open beside the demo follows it through the rewind,
// the jumps of the bar and its single steps, and back to the deal.
TEST(BoardDemo, CardCounterFollowsTheDemo) {
  BoardWindow w;
  saveDemo(w.dir.path());
  ASSERT_TRUE(w.playSpider());
  QTest::keyClick(w.frm.get(), Qt::Key_F8);
  TfrmCardCounter& counter = *fnCardCounterOf(*w.frm);
  ASSERT_TRUE(counter.isVisible());
  auto follows = [&](const char* after) {
    CardCounterModel fresh;
    fresh.prepareGrid(counter.model().numCards());
    fresh.refreshCounts(w.ctx);
    std::string differ;
    for (int card = 1; card <= 104; ++card)
      if (counter.model().shown(card) != fresh.shown(card)) differ += std::to_string(card) + " ";
    EXPECT_EQ(differ, "") << after;
    EXPECT_TRUE(counter.picture() == counter.drawGrid(fresh)) << after;
  };
  BoardCommands& b = w.board();
  QTest::keyClick(w.frm.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(w.ctx.DemoModeActive);
  follows("the rewind");
  for (QToolButton* button : {b.btnDemoLast, b.btnDemoPrior, b.btnDemoFirst, b.btnDemoNext}) {
    QTest::mouseClick(button, Qt::LeftButton);
    follows(button->objectName().toUtf8().constData());
  }
  b.scbDemoMove->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  follows("one step");
  b.scbDemoMove->triggerAction(QAbstractSlider::SliderToMaximum);
  follows("dragged to the end");
  QTest::mouseClick(b.btnDemoClose, Qt::LeftButton);
  follows("the demo closed");
}

// The card counter open beside Spider follows the scripted game card by
// card: the deals from the stock, the moves and every completed run that
// leaves for the foundations (the game is left one move short of its end).
TEST(BoardDemo, CardCounterFollowsSpiderCardByCard) {
  BoardWindow w;
  const auto moves = saveDemo(w.dir.path());
  ASSERT_TRUE(w.playSpider());
  const auto script = test::storedScripts().at(SpiderId);
  fnSetStateField(w.ctx, DealNumber, script.dealNumber);
  ASSERT_TRUE(fnNewGame(w.ctx, true, false, false));
  ASSERT_EQ(test::position(w.ctx), moves.front());
  QTest::keyClick(w.frm.get(), Qt::Key_F8);
  TfrmCardCounter& counter = *fnCardCounterOf(*w.frm);
  ASSERT_TRUE(counter.isVisible());
  auto home = [&] {
    int n = fnPileCount(w.ctx.StockPiles[2]);
    for (const std::string& f : w.ctx.FoundationPiles) n += fnPileCount(f);
    return n;
  };
  int runs = 0;
  for (std::size_t i = 0; i + 1 < script.steps.size(); ++i) {
    const int before = home();
    ASSERT_TRUE(demo::playStep(w.ctx, script.steps[i])) << i;
    if (home() > before) ++runs;
    CardCounterModel fresh;
    fresh.prepareGrid(counter.model().numCards());
    fresh.refreshCounts(w.ctx);
    std::string differ;
    for (int card = 1; card <= 104; ++card)
      if (counter.model().shown(card) != fresh.shown(card)) differ += std::to_string(card) + " ";
    ASSERT_EQ(differ, "") << "after step " << i << ": " << demo::scriptLine(script.steps[i]);
  }
  EXPECT_GE(runs, 7);
  w.ctx.Main.GameInProgress = 0;
}


}  // namespace
}  // namespace pz
