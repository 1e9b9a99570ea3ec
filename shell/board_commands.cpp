// The board's controls: the scroll bar and the demo bar, made and connected
// to the commands.
#include "shell/board_commands.h"

#include <QButtonGroup>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "platform/resources_qt.h"

namespace pz {

BoardCommands::BoardCommands(QWidget* client, TableView& view)
    : QObject(client), client_(client), view_(view) {
  createDemoBar();
  scrBarMain = new QScrollBar(Qt::Vertical, client);
  scrBarMain->setObjectName("scrBarMain");
  scrBarMain->setRange(0, 100);
  scrBarMain->setSingleStep(2);
  scrBarMain->setPageStep(50);
  scrBarMain->hide();
  demoPlay_ = new QTimer(this);
  demoPlay_->setObjectName("demoPlay");
}

BoardCommands::~BoardCommands() = default;

void BoardCommands::createDemoBar() {
  pnlDemo = new QFrame(client_);
  pnlDemo->setAutoFillBackground(true);
  pnlDemo->setFixedHeight(26);
  int x = 2;
  auto btn = [&](const char* glyph, const char* name, const char* hint) {
    auto* b = new QToolButton(pnlDemo);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(hint);
    b->setProperty("glyph", QString("BTN_DEMO_") + glyph);
    b->setGeometry(x, 2, 23, 22);
    x += 24;
    return b;
  };
  btnDemoPlay = btn("PLAY", "btnDemoPlay", "");
  btnDemoStop = btn("STOP", "btnDemoStop", "");
  // Play and Stop: the one pressed stays down (and the other pops up) until
  // another control of the bar is used.
  auto* group = new QButtonGroup(pnlDemo);
  group->setExclusive(false);
  for (QToolButton* b : {btnDemoPlay, btnDemoStop}) {
    b->setCheckable(true);
    group->addButton(b);
  }
  btnDemoFirst = btn("FIRST", "btnDemoFirst", "First");
  btnDemoPrior = btn("PRIOR", "btnDemoPrior", "Previous 3 moves");
  scbDemoMove = new QScrollBar(Qt::Horizontal, pnlDemo);
  scbDemoMove->setObjectName("scbDemoMove");
  scbDemoMove->setRange(1, 1);
  scbDemoMove->setValue(1);
  // The table follows a dragged thumb when it is let go.
  scbDemoMove->setTracking(false);
  scbDemoMove->setToolTip("Previous/Next move");
  scbDemoMove->setGeometry(x, 4, 160, 18);
  x += 162;
  btnDemoNext = btn("NEXT", "btnDemoNext", "Next 3 moves");
  btnDemoLast = btn("LAST", "btnDemoLast", "Last");
  pnlDemoCount = new QLabel(pnlDemo);
  pnlDemoCount->setObjectName("pnlDemoCount");
  pnlDemoCount->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pnlDemoCount->setGeometry(x, 3, 60, 20);
  x += 62;
  btnDemoClose = btn("CLOSE", "btnDemoClose", "Close");
  pnlDemo->hide();
}

void BoardCommands::loadDemoGlyphs() {
  // The pictures come from the resource module, loaded after the window is
  // made: they are put on the buttons when the bar is first shown.
  for (QToolButton* b : pnlDemo->findChildren<QToolButton*>()) {
    if (!b->icon().isNull()) continue;
    const QImage img = fnLoadResBitmap(b->property("glyph").toString().toStdString());
    if (!img.isNull()) b->setIcon(QIcon(QPixmap::fromImage(img)));
  }
}

void BoardCommands::attach(BoardHost& host) {
  host_ = &host;
  // scrBarMainChange
  connect(scrBarMain, &QScrollBar::valueChanged, this, [this] { fnScrollBoard(true); });
  connect(btnDemoFirst, &QToolButton::clicked, this, &BoardCommands::btnDemoFirstClick);
  connect(btnDemoPrior, &QToolButton::clicked, this, &BoardCommands::btnDemoPriorClick);
  connect(btnDemoNext, &QToolButton::clicked, this, &BoardCommands::btnDemoNextClick);
  connect(btnDemoLast, &QToolButton::clicked, this, &BoardCommands::btnDemoLastClick);
  connect(btnDemoPlay, &QToolButton::clicked, this, &BoardCommands::btnDemoPlayClick);
  connect(btnDemoStop, &QToolButton::clicked, this, &BoardCommands::btnDemoStopClick);
  connect(demoPlay_, &QTimer::timeout, this, &BoardCommands::demoPlayTick);
  // btnDemoCloseClick
  connect(btnDemoClose, &QToolButton::clicked, this, [this] {
    fnReleaseDemoPlayButtons();
    fnToggleDemo();
  });
  // scbDemoMoveChange
  connect(scbDemoMove, &QScrollBar::valueChanged, this, [this] { fnReleaseDemoPlayButtons(); });
  connect(scbDemoMove, &QScrollBar::actionTriggered, this, &BoardCommands::scbDemoMoveScroll);
  // The pause message filter (fnPauseMessageFilter) is the input gate's
  // pause mode: its first press or key comes here.
  endPause = [this] { fnPauseGame(false); };
}

}  // namespace pz
