#include "shell/board_commands.h"

#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QToolButton>
#include <string>

#include "platform/resources_qt.h"
#include "tableview/draw/table_view.h"

namespace pz {

BoardCommands::BoardCommands(QWidget* client, TableView& view)
    : QObject(client), client_(client), view_(view) {
  createDemoBar();
  scrBarMain = new QScrollBar(Qt::Vertical, client);
  scrBarMain->setRange(0, 100);
  scrBarMain->setSingleStep(2);
  scrBarMain->setPageStep(50);
  scrBarMain->hide();
}

void BoardCommands::createDemoBar() {
  // The buttons act once the demo player exists.
  pnlDemo = new QFrame(client_);
  pnlDemo->setAutoFillBackground(true);
  pnlDemo->setFixedHeight(26);
  int x = 2;
  auto btn = [&](const char* glyph, const char* hint) {
    auto* b = new QToolButton(pnlDemo);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(hint);
    QImage img = fnLoadResBitmap(std::string("BTN_DEMO_") + glyph);
    if (!img.isNull()) b->setIcon(QIcon(QPixmap::fromImage(img)));
    b->setGeometry(x, 2, 23, 22);
    x += 24;
    return b;
  };
  btn("PLAY", "");
  btn("STOP", "");
  btn("FIRST", "First");
  btn("PRIOR", "Previous 3 moves");
  auto* scb = new QScrollBar(Qt::Horizontal, pnlDemo);
  scb->setObjectName("scbDemoMove");
  scb->setMinimum(1);
  scb->setValue(1);
  scb->setToolTip("Previous/Next move");
  scb->setGeometry(x, 4, 160, 18);
  x += 162;
  btn("NEXT", "Next 3 moves");
  btn("LAST", "Last");
  auto* count = new QLabel(pnlDemo);
  count->setObjectName("pnlDemoCount");
  count->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  count->setGeometry(x, 3, 60, 20);
  x += 62;
  btn("CLOSE", "Close");
  pnlDemo->hide();
}

void BoardCommands::hideBoardScrollBar() {
  scrBarMain->setValue(0);
  scrBarMain->hide();
  view_.ScrollBarVisible = false;
}

int BoardCommands::boardScrollPosition() const {
  return scrBarMain->isVisible() ? scrBarMain->value() : 0;
}

bool BoardCommands::scrollBarVisible() const { return scrBarMain->isVisible(); }

void BoardCommands::placeScrollBar(int top) {
  if (!scrBarMain->isVisible()) return;
  scrBarMain->setGeometry(client_->width() - 16, top, 16, client_->height() - top);
}

}  // namespace pz
