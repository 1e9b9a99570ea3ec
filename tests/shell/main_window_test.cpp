#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QTest>
#include <QToolButton>

#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "shell/table_widget.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "support/games_fixture.h"
#include "support/test_support.h"
#include "tableview/draw/table_view.h"
#include "tableview/table_state.h"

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

// A resize lays the table out afresh, which reloads the rules: the words the
// deal rewrote (foundation bases, empty-pile rules following them) must keep
// the dealt values while the game runs, and only then.
TEST(Window, ResizeMidGameKeepsTheDealtPileRules) {
  for (bool inProgress : {true, false}) {
    MainWin w;
    test::writeSmallGamesDat(w.dir.path());
    fnSetStateField(w.ctx, CurrentGameId, "0001");
    ASSERT_TRUE(fnSetupTable(w.ctx));
    ASSERT_EQ(w.ctx.GameRules[FoundationBase], 1);
    w.ctx.Main.GameInProgress = inProgress ? 1 : 0;
    for (int i = 0; i < 4; ++i) w.ctx.GameRules[FoundationBase + i] = 7;
    w.ctx.GameRules[TableauEmptyRule + 2] = 6;
    w.frm->resize(700, 520);
    w.frm->fnFullRepaint();
    EXPECT_EQ(w.ctx.GameRules[FoundationBase + 3], inProgress ? 7 : 1);
    EXPECT_EQ(w.ctx.GameRules[TableauEmptyRule + 2], inProgress ? 6 : 13);
    // Rules that no deal touches are read afresh either way.
    EXPECT_EQ(w.ctx.GameRules[NumTableaus], 7);
    w.ctx.Main.GameInProgress = 0;
  }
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
  w.frm->fnFullRepaint();
  // The small games file lays out no piles: put the first tableau pile on
  // the table by hand.
  w.ctx.TableauX[0] = 100;
  w.ctx.TableauY[0] = 120;
  const int x = w.ctx.TableauX[0] + w.ctx.CardWidth / 2;
  const int y = fnTableauPileY(w.ctx, 0) + w.ctx.CardHeight / 2;
  ASSERT_TRUE(v.WindowImage.valid(x, y));
  const QRgb empty = v.WindowImage.pixel(x, y);
  w.ctx.TableauPiles[0] = "001";
  v.repaintAll();
  EXPECT_EQ(v.WindowImage.pixel(x, y), QColor(Qt::magenta).rgb());
  EXPECT_NE(empty, QColor(Qt::magenta).rgb());
  w.ctx.TableauPiles[0].clear();
  v.repaintAll();
  EXPECT_EQ(v.WindowImage.pixel(x, y), empty);
  w.ctx.Main.GameInProgress = 0;
}

}  // namespace
}  // namespace pz
