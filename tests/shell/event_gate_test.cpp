#include "shell/event_gate.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

namespace pz {
namespace {

// A widget that counts the input reaching it.
struct Target : QWidget {
  int presses = 0, releases = 0, keys = 0, moves = 0, doubles = 0;
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
  void mouseMoveEvent(QMouseEvent*) override { ++moves; }
  void mouseDoubleClickEvent(QMouseEvent*) override { ++doubles; }
  void keyPressEvent(QKeyEvent*) override { ++keys; }
};

struct Gate : ::testing::Test {
  EventGate gate;
  Target target;
  Gate() {
    gate.install();
    target.resize(100, 100);
    target.setFocusPolicy(Qt::StrongFocus);
    target.show();
  }
  ~Gate() override { gate.setMode(EventGate::Mode::Normal); }
};

TEST_F(Gate, BusySwallowsPressesAndLetsTheRestPass) {
  struct Case {
    EventGate::Mode mode;
    int presses, releases, keys;
  };
  for (const Case& c : {Case{EventGate::Mode::Normal, 2, 2, 1}, Case{EventGate::Mode::Busy, 0, 2, 0}}) {
    gate.setMode(c.mode);
    target.presses = target.releases = target.keys = 0;
    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&target, Qt::RightButton, {}, QPoint(10, 10));
    QTest::keyClick(&target, Qt::Key_A);
    EXPECT_EQ(target.presses, c.presses);
    EXPECT_EQ(target.releases, c.releases);
    EXPECT_EQ(target.keys, c.keys);
  }
}

TEST_F(Gate, InputQueuedWhileBusyIsDiscardedNotDeferred) {
  gate.setMode(EventGate::Mode::Busy);
  // Input that arrives while a busy loop runs waits in the queue...
  QCoreApplication::postEvent(&target, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5),
                                                       QPointF(5, 5), Qt::LeftButton,
                                                       Qt::LeftButton, {}));
  QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, {}));
  // ...and is let through the closed gate when the loop ends.
  gate.setMode(EventGate::Mode::Normal);
  QCoreApplication::processEvents();
  EXPECT_EQ(target.presses, 0);
  EXPECT_EQ(target.keys, 0);
}

TEST_F(Gate, MenuShortcutsDoNotFireWhileBusy) {
  QMainWindow window;
  QAction* undo = window.menuBar()->addMenu("&Game")->addAction("&Undo");
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  int fired = 0;
  QObject::connect(undo, &QAction::triggered, [&] { ++fired; });
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  gate.setMode(EventGate::Mode::Busy);
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(fired, 0);
  gate.setMode(EventGate::Mode::Normal);
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(fired, 1);
}

TEST_F(Gate, WinAnimationAndPauseEndOnAnyPressOrKey) {
  int stops = 0, ends = 0;
  gate.onStopWinAnimation = [&] { ++stops; };
  gate.onEndPause = [&] { ++ends; };
  gate.setMode(EventGate::Mode::WinAnimation);
  QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseClick(&target, Qt::MiddleButton, {}, QPoint(3, 3));
  QTest::keyClick(&target, Qt::Key_Escape);
  EXPECT_EQ(stops, 3);
  gate.setMode(EventGate::Mode::Pause);
  QTest::mouseClick(&target, Qt::RightButton, {}, QPoint(3, 3));
  QTest::keyClick(&target, Qt::Key_X);
  EXPECT_EQ(ends, 2);
  // The presses that stopped something never reached the window.
  EXPECT_EQ(target.presses + target.keys, 0);
}

// The pause keeps the pointer from the window under it: the release and
// the moves of a press made before it, and of the click that ends it the
// release and a double-click made of it. The click that stops the win
// animation is taken whole too; the animation lets releases and moves pass.
// The next click is the window's again.
TEST_F(Gate, TheClickThatEndsThePauseNeverReachesTheWindow) {
  struct Case {
    EventGate::Mode mode;
    int releases, moves;  // of the press made before, reaching the window
  };
  auto back = [this] { gate.setMode(EventGate::Mode::Normal); };
  gate.onEndPause = back;
  gate.onStopWinAnimation = back;
  for (const Case& c :
       {Case{EventGate::Mode::Pause, 0, 0}, Case{EventGate::Mode::WinAnimation, 1, 1}}) {
    target.presses = target.releases = target.moves = target.doubles = 0;
    QTest::mousePress(&target, Qt::LeftButton, {}, QPoint(5, 5));
    gate.setMode(c.mode);
    QTest::mouseMove(&target, QPoint(8, 8));
    QTest::mouseRelease(&target, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(target.releases, c.releases);
    EXPECT_EQ(target.moves, c.moves);

    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(gate.mode(), EventGate::Mode::Normal);
    QTest::mouseDClick(&target, Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseRelease(&target, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(target.presses, 1);
    EXPECT_EQ(target.releases, c.releases);
    EXPECT_EQ(target.doubles, 0);

    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(target.presses, 2);
    EXPECT_EQ(target.releases, c.releases + 1);
  }
}

}  // namespace
}  // namespace pz
