#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QTest>
#include <QToolButton>

#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "shell/table_widget.h"
#include "support/test_support.h"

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

}  // namespace
}  // namespace pz
