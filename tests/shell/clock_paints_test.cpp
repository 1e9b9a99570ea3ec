// What the table and the clock paint for a new deal over a game in progress
// and for the clock's tick, counted by the program's paint probe: the table
// is painted once per deal and never for the clock, and the clock's value is
// painted when the program waits for input again, not at each change.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <functional>
#include <string>

#include "board_window.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "shell/main_window.h"
#include "shell/paint_probe.h"

namespace pz {
namespace {

// Everything the window has waiting, painted.
void paintPending() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

TEST(ClockPaints, NewDealPaintsTheTableOnceAndTheClockTicksAlone) {
  struct Paints {
    int table, wholeTable, clock;
  };
  struct Case {
    const char* what;
    std::function<void(test::BoardWindow&)> act;
    std::size_t gamesLogged;  // games ended and logged
    Paints atOnce;  // while the action runs
    Paints inAll;   // once the program waits for input again
  };
  auto tick = [](test::BoardWindow& w) {
    w.clock.tick += 1000;
    w.frm->Timer1Timer();
  };
  const Case cases[] = {
      // The clock's last value goes to the screen with the new deal.
      {"New game over a game in progress", [](test::BoardWindow& w) { w.frm->mnuNew->trigger(); },
       1, {1, 1, 1}, {1, 1, 1}},
      {"a clock tick", tick, 0, {0, 0, 0}, {0, 0, 1}},
      // A dialog has just closed and asked for the window's repaint.
      {"a clock tick with the table's repaint waiting",
       [&](test::BoardWindow& w) {
         w.frm->fnRepaintAll();
         tick(w);
       },
       0, {0, 0, 0}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::BoardWindow w({900, 600});
    fnSetStateField(w.ctx, ShowTime, "Y");
    w.frm->fnArrangeTopBar();
    ASSERT_TRUE(w.frm->lblTempo->isVisible());
    ASSERT_TRUE(w.play(test::KlondikeId, "Klondike"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.frm.get()));
    w.clock.tick += 5000;
    tick(w);  // the game has run for a while
    paintPending();

    WindowPaints paints(*w.frm);
    c.act(w);
    EXPECT_EQ(paints.table, c.atOnce.table);
    EXPECT_EQ(paints.wholeTable, c.atOnce.wholeTable);
    EXPECT_EQ(paints.clock, c.atOnce.clock);
    paintPending();
    EXPECT_EQ(paints.table, c.inAll.table);
    EXPECT_EQ(paints.wholeTable, c.inAll.wholeTable);
    EXPECT_EQ(paints.clock, c.inAll.clock);
    EXPECT_EQ(paints.clockText, w.frm->lblTempo->text().toStdString());
    EXPECT_TRUE(w.showsTheTable());
    EXPECT_EQ(w.ctx.Main.GameInProgress, 1);
    EXPECT_EQ(splitLines(w.dir.read("DATA/STAT_LOG.DAT")).size(), c.gamesLogged);
  }
}

}  // namespace
}  // namespace pz
