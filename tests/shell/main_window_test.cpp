#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QMenuBar>
#include <functional>
#include <map>
#include <set>
#include <QTest>
#include <QToolButton>

#include "engine/game_flow.h"
#include "engine/undo.h"
#include "engine/session.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "platform/qt_services.h"
#include "shell/startup.h"
#include "shell/table_widget.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "support/games_fixture.h"
#include "support/test_support.h"
#include "tableview/draw/table_view.h"
#include "shell/dlg_game_won.h"
#include "shell/dlg_hi_score.h"
#include "shell/file_dialogs.h"
#include "shell/paint_probe.h"
#include "shell/when_modal.h"
#include "board_window.h"
#include "table/table_state.h"

namespace pz {
namespace {

struct RecordingShell : IShell {
  std::vector<std::string> opened;
  bool open(const std::string& t) override {
    opened.push_back(t);
    return true;
  }
};

struct MainWin : test::TestContext {
  RecordingShell shell;
  std::unique_ptr<TfrmMain> frm;
  MainWin() {
    ctx.svc.shell = &shell;
    fnSetStateField(ctx, CfgFileName, "DATA\\CFG.DAT");
    frm = std::make_unique<TfrmMain>(ctx, ScreenInfo{});
    frm->resize(640, 480);
    frm->show();
  }
  IniFile cfg() const { return IniFile(dir.data() / "CFG.DAT"); }
};

TEST(Window, ClickDuringWinAnimationStopsItAndNeverReachesTheTable) {
  MainWin w;
  w.ctx.Main.WinAnimationRunning = 1;
  w.frm->setWinAnimationFilter(w.ctx, true);
  QTest::mouseClick(w.frm->table, Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_EQ(w.ctx.Main.WinAnimationRunning, 0);
  EXPECT_EQ(w.ctx.TableState.MouseDownX(), 0);
  w.frm->setWinAnimationFilter(w.ctx, false);
  EXPECT_EQ(w.frm->gate.mode(), EventGate::Mode::Normal);
}

TEST(Window, CloseDuringWinAnimationIsDeferredThenHappens) {
  MainWin w;
  w.cfg().WriteString(SectionPreference, pref::ConfirmQuit, "Y");
  w.ctx.Main.WinAnimationRunning = 1;
  w.frm->setWinAnimationFilter(w.ctx, true);
  EXPECT_FALSE(w.frm->close());
  EXPECT_EQ(w.ctx.Main.WinAnimationRunning, 0);
  EXPECT_EQ(w.ctx.TableState.ClosingGame(), 1);  // kept for the game-over code
  EXPECT_TRUE(w.ui.questions.empty());
  // The geometry is stored even though this close was refused.
  EXPECT_EQ(w.cfg().ReadString(SectionPreference, pref::MainWindowState_Maximized, ""), "N");
  EXPECT_EQ(w.cfg().ReadInteger(SectionPreference, pref::MainWindowState_Width, 0), 640);

  // The game-over code, having seen ClosingGame, closes the window.
  w.frm->closeMainWindow(w.ctx);
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.frm->isVisible());
  EXPECT_EQ(w.cfg().ReadString(SectionPreference, pref::AutoPlay, ""), "N");
}

// What the main window's clock had last painted whenever another window
// came up, before that window ran or painted.
class ClockAtEachWindow : public QObject {
 public:
  explicit ClockAtEachWindow(TfrmMain& w) : w_(w), paints_(w) { qApp->installEventFilter(this); }
  ~ClockAtEachWindow() override { qApp->removeEventFilter(this); }
  std::vector<std::string> painted;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::Show && obj->isWidgetType() && obj != &w_ &&
        static_cast<QWidget*>(obj)->isWindow())
      painted.push_back(paints_.clockText);
    return false;
  }

 private:
  TfrmMain& w_;
  WindowPaints paints_;
};

// At a win the clock panel shows the time game over records before any of
// game over's windows opens: the last card of Klondike's demo picked up at
// 0:01:42 and let go on its foundation 2.6 s later, the hi-score and
// game-won windows show the time of the panel behind them, painted before
// they came up.
TEST(Window, WinShowsTheFinalTimeBeforeItsWindowsOpen) {
  test::BoardWindow w;
  fnSetStateField(w.ctx, ShowTime, "Y");
  w.frm->fnArrangeTopBar();
  ASSERT_TRUE(w.frm->lblTempo->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.frm.get()));
  ClockAtEachWindow clockAt(*w.frm);
  fnSetStateField(w.ctx, CurrentPlayer, "Anna");
  fnSetStateField(w.ctx, WinningAnimation, "N");
  fnSetStateField(w.ctx, SoundsEnabled, "Y");
  fnSetStateField(w.ctx, SoundCardDown, "Y");
  // Klondike's demo saved before its last move, made below.
  test::saveScriptedGame(w.dir.path() / "last.gam", test::KlondikeId, 1);
  ASSERT_TRUE(fnLoadGameFile(w.ctx, w.dir.path() / "last.gam", false));
  const demo::ScriptStep last = test::lastMove(test::KlondikeId);
  const std::optional<QPoint> from = test::tableauTopPoint(w.ctx, last.card);
  ASSERT_TRUE(from);
  int tx = 0, ty = 0;
  fnDropTargetPlace(w.ctx, DropKindFoundation, fnPileFromName(last.target).index, false, tx, ty);
  const QPoint to(tx + 20, ty + 20);

  std::string panelAtHiScores, hiScoreTime, panelAtGameWon;
  // A card laid down is asked for with a sound; with no sound files here
  // each one asked for stops the sound instead.
  int soundsAtHiScores = -1;
  test::whenModal<TfrmHiScore>([&](TfrmHiScore& h) {
    panelAtHiScores = w.frm->lblTempo->text().toStdString();
    soundsAtHiScores = w.sound.stops;
    hiScoreTime = h.slScores->item(h.slScores->currentRow(), 3)->text().toStdString();
    test::whenModal<TfrmGameWon>([&](TfrmGameWon& won) {
      panelAtGameWon = w.frm->lblTempo->text().toStdString();
      won.reject();
    });
    h.btnOK->click();
  });
  w.clock.tick += 102000;
  QTest::mousePress(w.frm->table, Qt::LeftButton, {}, *from);
  QTest::mouseMove(w.frm->table, to);
  QTest::mouseMove(w.frm->table, to + QPoint(1, 1));
  ASSERT_EQ(w.frm->lblTempo->text(), "0:01:42");
  w.clock.tick += 2600;
  const int stopsBefore = w.sound.stops;
  QTest::mouseRelease(w.frm->table, Qt::LeftButton, {}, to + QPoint(1, 1));
  EXPECT_FALSE(w.ctx.Main.GameInProgress);
  EXPECT_EQ(panelAtHiScores, "0:01:44");
  EXPECT_EQ(hiScoreTime, "0:01:44");
  EXPECT_EQ(panelAtGameWon, "0:01:44");
  EXPECT_EQ(soundsAtHiScores, stopsBefore)
      << "the winning card, still in the hand, flew back as the window opened";
  EXPECT_EQ(clockAt.painted, (std::vector<std::string>{"0:01:44", "0:01:44"}));
  const std::string log = w.dir.read("DATA/STAT_LOG.DAT");
  EXPECT_EQ(col(log, 19, 6), "000104") << log;
}

TEST(Window, ExitQuestionOnlyWhenAsked) {
  struct Case {
    const char* confirmQuit;  // nullptr: key absent
    bool answer;
    bool closed;
    size_t questions;
  };
  for (const Case& c : {Case{nullptr, false, true, 0}, Case{"Y", false, false, 1},
                        Case{"Y", true, true, 1}}) {
    MainWin w;
    if (c.confirmQuit) w.cfg().WriteString(SectionPreference, pref::ConfirmQuit, c.confirmQuit);
    w.ui.answers.push_back(c.answer);
    w.ctx.TableState.ClosingGame() = 1;
    EXPECT_EQ(w.frm->close(), c.closed);
    EXPECT_EQ(w.ui.questions.size(), c.questions);
    if (c.questions) {
      EXPECT_EQ(w.ui.questions[0], "Exit Parvenza 2000?");
    }
    if (!c.closed) {
      EXPECT_EQ(w.ctx.TableState.ClosingGame(), 0);
    }
  }
}

TEST(Window, CaptionAndLinks) {
  MainWin w;
  fnSetStateField(w.ctx, CurrentGameName, "Klondike");
  fnSetStateField(w.ctx, CurrentPlayer, "Anna");
  EXPECT_EQ(fnCaptionText(w.ctx), "Parvenza 2000 [Klondike]  [Anna]");
  fnSetStateField(w.ctx, DealNumber, "0000000012345");
  EXPECT_EQ(fnCaptionText(w.ctx), "Parvenza 2000 [Klondike]  [Anna]  [0000000012345]");

  struct Link {
    const char* kind;
    const char* target;
    const char* address;  // nullptr: refused
  };
  for (const Link& l : {Link{"EMAIL", "a@b.example", "mailto:a@b.example"},
                        Link{"http", "x.example/p", "http://x.example/p"},
                        Link{"HTTP", "https://x.example", "https://x.example"},
                        Link{"HTTP", "HTTP://x.example", "HTTP://x.example"},
                        Link{"FTP", "x.example", nullptr}}) {
    w.shell.opened.clear();
    w.ui.infos.clear();
    EXPECT_EQ(w.frm->fnOpenLink(l.kind, l.target), l.address != nullptr) << l.kind << l.target;
    if (l.address) {
      EXPECT_EQ(w.shell.opened, std::vector<std::string>{l.address});
    } else {
      EXPECT_TRUE(w.shell.opened.empty());
      EXPECT_EQ(w.ui.infos, std::vector<std::string>{"Error in parameters"});
    }
  }
}

TEST(Window, FileFiltersInQtForm) {
  EXPECT_EQ(fnQtFileFilter("Game|*.gam"), "Game (*.gam)");
  EXPECT_EQ(fnQtFileFilter("Game|*.gam *.GAM|All|*"), "Game (*.gam *.GAM);;All (*)");
}

TEST(Window, ClockAndScoreGiveWayToTheToolbarButtons) {
  MainWin w;
  fnSetStateField(w.ctx, ShowTime, "Y");
  fnSetStateField(w.ctx, ShowScore, "Y");
  w.frm->fnSetToolbarLarge(true, false);
  w.frm->resize(900, 480);
  w.frm->fnArrangeTopBar();
  EXPECT_TRUE(w.frm->pnlTempo->isVisible());
  EXPECT_TRUE(w.frm->pnlScore->isVisible());
  EXPECT_LT(w.frm->pnlScore->x(), w.frm->pnlTempo->x());
  // Too narrow for the score beside the buttons; narrower still, no clock.
  w.frm->resize(w.frm->tbExit->x() + w.frm->tbExit->width() + 150, 300);
  w.frm->fnArrangeTopBar();
  EXPECT_TRUE(w.frm->pnlTempo->isVisible());
  EXPECT_FALSE(w.frm->pnlScore->isVisible());
  w.frm->resize(w.frm->tbExit->x() + w.frm->tbExit->width(), 300);
  w.frm->fnArrangeTopBar();
  EXPECT_FALSE(w.frm->pnlTempo->isVisible());
}

// A resize lays the piles out for the new size and leaves the rules alone:
// the words the deal rewrote keep their dealt values, and a GAMES.DAT gone
// meanwhile changes nothing.
TEST(Window, ResizeLaysTheTableOutWithoutReloadingTheRules) {
  MainWin w;
  test::FixtureGame g{5, 0, "Seven Piles", false, {}};
  g.set(NumTableaus, 7).set(NumCards, 52).set(TableauLayoutRow, 1).set(TableauLayoutStyle, 1);
  g.set(TableauFanMode, 1).group(FoundationBase, MaxFoundations, 1);
  test::writeGamesDat(w.dir.path(), {{g}, {}, false});
  fnSetStateField(w.ctx, CurrentGameId, "0000");
  fnSetStateField(w.ctx, CardSize, "B");
  fnSetCardSizeGlobals(w.ctx);
  ASSERT_TRUE(fnSetupTable(w.ctx));
  w.ctx.Main.GameInProgress = 1;
  for (int i = 0; i < 4; ++i) w.ctx.GameRules[FoundationBase + i] = 7;  // as a deal leaves them
  const TGameRules dealt = w.ctx.GameRules;
  std::filesystem::remove(w.dir.path() / "GAMES.DAT");

  const int before = w.ctx.TableauX[6];
  w.frm->resize(1000, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.ctx.GameRules.w, dealt.w);
  EXPECT_NE(w.ctx.TableauX[6], before);
  EXPECT_GT(w.ctx.TableauX[6], w.ctx.TableauX[5]);
  // The same piles as a layout for this size gives.
  const auto placed = w.ctx.TableauX;
  fnLayoutTableForGame(w.ctx);
  EXPECT_EQ(w.ctx.TableauX, placed);
  EXPECT_TRUE(w.ui.warnings.empty());
  w.ctx.Main.GameInProgress = 0;
}

// An engine repaint (after an undo, a loaded game) redraws the table from
// the piles: a card put on a pile shows on the window without any other
// redraw.
TEST(Window, EngineRepaintDrawsThePilesAsTheyStand) {
  MainWin w;
  test::writeSmallGamesDat(w.dir.path());
  fnSetStateField(w.ctx, CurrentGameId, "0001");
  fnSetStateField(w.ctx, CardSize, "B");
  fnSetCardSizeGlobals(w.ctx);
  TableView& v = *w.frm->view;
  QImage face(w.ctx.CardWidth, w.ctx.CardHeight, QImage::Format_RGB32);
  face.fill(Qt::magenta);
  v.Images.CardFaceBitmaps[0] = face;
  w.ctx.Main.GameInProgress = 1;
  ASSERT_TRUE(fnSetupTable(w.ctx));
  w.frm->fnFullRepaint();
  // The small games file lays out no piles: put the first tableau pile on
  // the table by hand.
  w.ctx.TableauX[0] = 100;
  w.ctx.TableauY[0] = 120;
  const int x = w.ctx.TableauX[0] + w.ctx.CardWidth / 2;
  const int y = fnTableauPileY(w.ctx, 0) + w.ctx.CardHeight / 2;
  ASSERT_TRUE(v.windowPicture().valid(x, y));
  const QRgb empty = v.windowPicture().pixel(x, y);
  w.ctx.TableauPiles[0] = "001";
  v.repaintAll();
  EXPECT_EQ(v.windowPicture().pixel(x, y), QColor(Qt::magenta).rgb());
  EXPECT_NE(empty, QColor(Qt::magenta).rgb());
  w.ctx.TableauPiles[0].clear();
  v.repaintAll();
  EXPECT_EQ(v.windowPicture().pixel(x, y), empty);
  w.ctx.Main.GameInProgress = 0;
}

// The commands that need a game follow the game: with no game selected none
// of them is offered (both toolbars and the menu alike); once a game is
// dealt they are; Save only while that game is in progress, so that its
// short-cut cannot write a file of an empty table.
TEST(Window, GameCommandsFollowTheGame) {
  MainWin w;
  test::writeSmallGamesDat(w.dir.path());
  ASSERT_TRUE(fnLoadGameCatalogue(w.ctx));
  fnSetStateField(w.ctx, DealAnimation, "N");
  TfrmMain& f = *w.frm;
  auto offered = [&](std::vector<QToolButton*> buttons, std::vector<QAction*> items) {
    std::string off;
    for (QToolButton* b : buttons)
      if (!b->isEnabled()) off += b->toolTip().toStdString() + " ";
    for (QAction* a : items)
      if (!a->isEnabled()) off += a->text().toStdString() + " ";
    return off;
  };
  const std::vector<QToolButton*> gameButtons{f.tbNew,   f.tbNew1,  f.tbRestart, f.tbRestart1,
                                              f.tbRules, f.tbRules1, f.tbUndo,   f.tbUndo1,
                                              f.tbRedo,  f.tbRedo1,  f.tbAutoPlay, f.tbAutoPlay1};
  const std::vector<QAction*> gameItems{f.mnuNew,  f.mnuRestartGame, f.mnuRules, f.mnuQuitGame,
                                        f.mnuUndo, f.mnuRedo,        f.mnuAutoPlay};
  const std::vector<QToolButton*> save{f.tbSave, f.tbSave1};

  fnNoGameState(w.ctx);
  for (QToolButton* b : gameButtons) EXPECT_FALSE(b->isEnabled()) << b->toolTip().toStdString();
  for (QAction* a : gameItems) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  EXPECT_EQ(offered(save, {f.mnuSave}), "Save Save &Save... ");

  ASSERT_TRUE(fnSelectGameForUser(w.ctx, 1, "Klondike", "Anna", false));
  ASSERT_TRUE(w.ctx.Main.GameInProgress);
  EXPECT_EQ(offered({f.tbNew, f.tbNew1, f.tbRestart, f.tbRestart1, f.tbRules, f.tbRules1, f.tbSave,
                     f.tbSave1},
                    {f.mnuNew, f.mnuRestartGame, f.mnuRules, f.mnuQuitGame, f.mnuSave}),
            "");

  // The game ends: a new one can be dealt, nothing can be saved.
  fnGameOver(w.ctx);
  EXPECT_TRUE(f.mnuNew->isEnabled());
  EXPECT_EQ(offered(save, {f.mnuSave}), "Save Save &Save... ");
  const auto files = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(w.dir.path()))
      n += e.path().extension() == ".gam" || e.path().extension() == ".GAM";
    return n;
  };
  QTest::keyClick(&f, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
  f.mnuSaveClick();
  EXPECT_EQ(files(), 0);
}

// The web commands' boxes say "Click OK to continue": they offer OK and
// Cancel, and only OK opens the page.
TEST(Window, WebBoxesAskOkOrCancel) {
  struct Ui : test::RecordingUi {
    std::vector<std::string> okCancel;
    bool answer = false;
    bool askOkCancel(const std::string& t) override {
      okCancel.push_back(t);
      return answer;
    }
  };
  for (bool ok : {false, true}) {
    MainWin w;
    Ui ui;
    ui.answer = ok;
    w.ctx.svc.ui = &ui;
    w.frm->mnuWebClick();
    w.frm->mnuSeeChampionsClick();
    ASSERT_EQ(ui.okCancel.size(), 2u);
    EXPECT_TRUE(ui.questions.empty());
    for (const std::string& q : ui.okCancel)
      EXPECT_NE(q.find("\rClick OK to continue."), std::string::npos) << q;
    EXPECT_EQ(w.shell.opened.size(), ok ? 2u : 0u);
  }
  // The box itself has exactly those buttons.
  QtUi qt;
  EXPECT_EQ(qt.box(QtUi::Box::OkCancel, "x")->standardButtons(),
            QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(qt.box(QtUi::Box::YesNo, "x")->standardButtons(), QMessageBox::Yes | QMessageBox::No);
}

// The splash stays on top of every other window: a box shown while it is up
// hides it first, so the box is never covered.
TEST(Window, StartUpBoxIsNeverUnderTheSplash) {
  QtUi qt;
  QWidget splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  qt.setSplash(&splash);
  splash.show();
  for (QtUi::Box kind : {QtUi::Box::Fatal, QtUi::Box::Warning, QtUi::Box::Info}) {
    splash.show();
    auto b = qt.box(kind, "Cannot find file:");
    EXPECT_FALSE(splash.isVisible());
    EXPECT_NE(b->parentWidget(), &splash);
  }
}

// Every message box shows its text as written: a file, player or game name
// holding markup is never shown as a heading or a link.
TEST(Window, MessageBoxesShowTheirTextAsWritten) {
  const std::string text = "Write error on file /tmp/<h1>x</h1>/STAT.DAT: <b>Anna</b>.";
  QtUi qt;
  QtFileDialogs files(nullptr);
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"information", [&] { qt.info(text); }},
      {"warning", [&] { qt.warning(text); }},
      {"Yes or No", [&] { qt.confirm(text); }},
      {"OK or Cancel", [&] { qt.askOkCancel(text); }},
      {"Yes, No or Cancel", [&] { files.askYesNoCancel(text); }},
  };
  auto expectWritten = [&](const QMessageBox& box) {
    const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text().toStdString(), text);
  };
  for (const auto& [what, show] : ways) {
    SCOPED_TRACE(what);
    const test::ModalStep shown = test::whenModal<QMessageBox>([&](QMessageBox& box) {
      expectWritten(box);
      box.reject();
    });
    show();
    EXPECT_TRUE(shown.shown());
  }
  // The stop box ends the program once closed: only its box is looked at.
  SCOPED_TRACE("stop");
  expectWritten(*qt.box(QtUi::Box::Fatal, text, "Parvenza 2000"));
}

// A start-up that stops (GAMES.DAT missing) shows its one message: the
// activation the message box brings does not go on to deal a game.
TEST(Window, StartUpStopShowsOneMessageOnly) {
  test::TestContext t;
  fnSetStateField(t.ctx, CfgFileName, "DATA\\CFG.DAT");
  // The game of the last run is chosen, not yet dealt.
  test::writeGamesDat(t.dir.path(), test::smallGamesContent());
  ASSERT_TRUE(fnLoadGameCatalogue(t.ctx));
  fnSetStateField(t.ctx, CurrentGameId, "0001");
  TfrmMain frm(t.ctx, ScreenInfo{});
  fnGlobalsCreate(t.ctx);
  EXPECT_THROW(fnInitProgram(t.ctx, frm.screen, frm), FatalError);
  frm.m_AppActivate();  // the box became the active window
  EXPECT_TRUE(t.ui.warnings.empty());
  EXPECT_TRUE(t.ui.infos.empty());
  EXPECT_FALSE(t.ctx.Main.GameInProgress);
  EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "DATA" / "STAT_LOG.DAT"));

  // The resource module's message names the file as it is spelt.
  try {
    frm.FormCreate();
    FAIL() << "started without its resource module";
  } catch (const FatalError& e) {
    EXPECT_EQ(std::string(e.what()), "Can't find/load " + t.ctx.paths.resolve("QEN.RGF").string());
  }
}

// The menus, toolbars and short-cuts come from one table: every command once,
// no short-cut twice (Ctrl+Y is Redo), a hidden item's short-cut still the
// window's, and each toolbar button runs its menu item's command.
TEST(Window, CommandTableBuildsMenusToolbarsAndShortCuts) {
  MainWin w;
  std::set<std::string> names;
  std::map<std::string, std::string> keys;
  for (const auto& e : w.frm->commands().entries()) {
    EXPECT_TRUE(names.insert(e.def.name).second) << e.def.name;
    const std::string key = e.def.shortcut.toString().toStdString();
    if (!key.empty()) {
      EXPECT_TRUE(keys.emplace(key, e.def.name).second) << key;
    }
  }
  EXPECT_EQ(keys["Ctrl+Y"], "mnuRedo");
  EXPECT_EQ(keys["Ctrl+D"], "mnuDemo");
  EXPECT_FALSE(w.frm->mnuDemo->isVisible());
  EXPECT_TRUE(w.frm->actions().contains(w.frm->commands().find("mnuDemo")->key));
  EXPECT_EQ(w.frm->commands().find("mnuRules")->def.helpContext, 4013);

  // The Exit button closes the window as the menu item does.
  w.frm->tbExit1->click();
  EXPECT_FALSE(w.frm->isVisible());
}

// Switching Autoplay on while a game runs plays at once every card that can
// go home, one pass after another; the menu item and both buttons show the
// switch, and switching off unticks them all.
TEST(Window, AutoplaySwitchedOnPlaysWhatCanGoHome) {
  MainWin w;
  test::FixtureGame g{5, 0, "Seven Piles", false, {}};
  g.set(NumTableaus, 7).set(NumCards, 52).set(TableauLayoutRow, 2).set(TableauLayoutStyle, 1);
  g.set(NumFoundations, 4).set(FoundationLayoutRow, 1).set(FoundationLayoutStyle, 7);
  g.set(TableauFanMode, 1).set(AutoPlayAvailable, 1).set(FoundationCapacity, 13);
  g.group(FoundationBase, 4, 1).group(FoundationDirection, 4, 1);
  test::writeGamesDat(w.dir.path(), {{g}, {}, false});
  ASSERT_TRUE(fnLoadGameCatalogue(w.ctx));
  fnFillCardList(w.ctx);
  fnSetStateField(w.ctx, CurrentGameId, "0");
  fnSetStateField(w.ctx, CardSize, "B");
  fnSetCardSizeGlobals(w.ctx);
  ASSERT_TRUE(fnSetupTable(w.ctx));
  ASSERT_FALSE(fnIsOffTable(w.ctx.FoundationX[0]));
  w.ctx.Main.GameInProgress = 1;
  // The Ace of hearts under the two, then the two on top of another pile.
  w.ctx.TableauPiles[0] = "002";
  w.ctx.TableauPiles[1] = "001";
  w.ctx.TableauPiles[2] = "003";
  // A card that cannot go home keeps the game from being won.
  w.ctx.TableauPiles[3] = "020";
  for (int card : {1, 2, 3, 20}) fnSetCardFaceFlag(w.ctx.CardList, card, "1");
  ASSERT_FALSE(w.frm->mnuAutoPlay->isChecked());

  w.frm->mnuAutoPlay->trigger();
  EXPECT_TRUE(w.frm->mnuAutoPlay->isChecked());
  EXPECT_TRUE(w.frm->tbAutoPlay->isChecked());
  EXPECT_TRUE(w.frm->tbAutoPlay1->isChecked());
  EXPECT_EQ(w.ctx.FoundationPiles[0], "001002003");
  for (int p = 0; p < 3; ++p) EXPECT_EQ(w.ctx.TableauPiles[static_cast<std::size_t>(p)], "") << p;

  w.frm->tbAutoPlay1->click();
  EXPECT_FALSE(w.frm->mnuAutoPlay->isChecked());
  EXPECT_FALSE(w.frm->tbAutoPlay->isChecked());
  EXPECT_FALSE(w.frm->tbAutoPlay1->isChecked());
  w.ctx.Main.GameInProgress = 0;
}

// A window made larger than its buffers were shows the background over the
// new area too: by the player during a game, or by the desktop (maximised)
// after it was shown and before its first activation.
TEST(Window, GrownWindowIsCoveredAllOver) {
  for (bool starting : {false, true}) {
    SCOPED_TRACE(starting ? "starting" : "playing");
    MainWin w;
    test::FixtureGame g{5, 0, "Seven Piles", false, {}};
    g.set(NumTableaus, 7).set(NumCards, 52).set(TableauLayoutRow, 1).set(TableauLayoutStyle, 1);
    g.set(TableauFanMode, 1).group(FoundationBase, MaxFoundations, 1);
    test::writeGamesDat(w.dir.path(), {{g}, {}, false});
    fnSetStateField(w.ctx, CurrentGameId, "0000");
    fnSetStateField(w.ctx, CardSize, "B");
    fnSetCardSizeGlobals(w.ctx);
    // A plain white table: every point of the background is the same.
    fnSetStateField(w.ctx, BackgroundDefault, "N");
    fnSetStateField(w.ctx, BackgroundBitmap, "0");
    fnSetStateField(w.ctx, BackgroundFixedColour, "16777215");
    ASSERT_TRUE(fnSetupTable(w.ctx));
    w.frm->fnFullRepaint();
    QCoreApplication::processEvents();

    // Starting: shown, not yet activated.
    w.frm->StartupPending = starting ? 1 : 0;
    w.frm->resize(1100, 800);
    QCoreApplication::processEvents();
    w.frm->StartupPending = 0;
    const QImage& shown = w.frm->view->windowPicture();
    ASSERT_EQ(logicalSize(shown), w.frm->client->size());
    const QRgb white = qRgb(255, 255, 255);
    for (QPoint p : {QPoint(3, 3), QPoint(shown.width() - 3, shown.height() - 3),
                     QPoint(shown.width() - 3, 3), QPoint(3, shown.height() - 3)})
      EXPECT_EQ(shown.pixel(p), white) << p.x() << "," << p.y();
  }
}

}  // namespace
}  // namespace pz
