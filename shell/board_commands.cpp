// The board scroll bar, the demo bar's controls and the wiring of the board
// commands into the main window.
#include "shell/board_commands.h"

#include <QButtonGroup>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "engine/demo_player.h"
#include "engine/rules.h"
#include "foundation/state_record.h"
#include "platform/resources_qt.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "shell/table_widget.h"
#include "tableview/draw/table_view.h"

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

void BoardCommands::attach(TfrmMain& w) {
  main_ = &w;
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

// ---- The board scroll bar ----------------------------------------------------------

bool BoardCommands::scrollBarVisible() const { return !scrBarMain->isHidden(); }

int BoardCommands::boardScrollPosition() const {
  return scrollBarVisible() ? scrBarMain->value() : 0;
}

void BoardCommands::fnScrollBoard(bool redraw) {
  if (!main_) return;
  GameContext& ctx = main_->ctx;
  const int pos = boardScrollPosition();
  ctx.TableState.ScrollY() = static_cast<int16_t>(pos);
  // The stock group and the poker panel keep on-screen copies of their Y;
  // every other pile's Y is read through getters that subtract the scroll.
  for (std::size_t i = 0; i < 3; ++i)
    ctx.StockDrawY[i] = static_cast<int16_t>(ctx.StockBaseY[i] - pos);
  ctx.TableState.PokerPanelY() = static_cast<int16_t>(ctx.TableState.PokerPanelBufferY() - pos);
  if (redraw) view_.fnBlitBufferScrolled();
}

void BoardCommands::fnUpdateBoardScrollBar() {
  if (!main_) return;
  // A full repaint asked for below draws the table again, which comes back
  // here: the scroll is only brought in line then.
  if (updatingBar_) return fnScrollBoard(false);
  updatingBar_ = true;
  GameContext& ctx = main_->ctx;
  const int fan = ctx.GameRules[TableauFanMode];
  const bool wanted = fnGetStateField(ctx, VertScrollBar) == "Y" && (fan == 1 || fan == 8);
  const int clientH = client_->height();
  const int cardH = ctx.CardHeight;
  const int lowest = ctx.TableState.LowestDrawnY();
  const QSize buffer = logicalSize(view_.BackBuffer);
  const bool shown = scrollBarVisible();
  const bool needs = shown ? buffer.height() - 2 * cardH < lowest : clientH < lowest;
  const int extra = 2 * cardH + (lowest - clientH);
  const int margin = !wanted && shown ? -10000 : 0;

  if (shown && clientH - margin >= lowest) {
    {
      const QSignalBlocker quiet(scrBarMain);
      scrBarMain->setValue(0);
      scrBarMain->setMaximum(100);
    }
    scrBarMain->hide();
    view_.ScrollBarVisible = false;
    fnScrollBoard(false);
    main_->fnResizeMainWindow();
  } else if (needs && wanted) {
    const int max = scrBarMain->maximum() + extra - 30;
    // The buffers hold every row the bar can bring into the window.
    const int height = std::max(buffer.height() + extra, max + clientH);
    view_.resizeBuffers(buffer.width(), height);
    {
      const QSignalBlocker quiet(scrBarMain);
      scrBarMain->setMaximum(max);
    }
    scrBarMain->show();
    view_.ScrollBarVisible = true;
    fnPlaceBoardScrollBar();
    main_->fnFullRepaint();
  }
  fnScrollBoard(false);
  updatingBar_ = false;
}

void BoardCommands::fnHideBoardScrollBar() {
  {
    const QSignalBlocker quiet(scrBarMain);
    scrBarMain->setValue(0);
    // A new deal starts from the bar's first range: enlargements of an
    // earlier game do not carry over.
    scrBarMain->setMaximum(100);
  }
  scrBarMain->hide();
  view_.ScrollBarVisible = false;
  if (main_) fnScrollBoard(false);
}

void BoardCommands::placeScrollBar(int top) {
  if (!scrollBarVisible()) return;
  constexpr int w = 16;  // the width the table's layout leaves for it
  scrBarMain->setGeometry(client_->width() - w, top, w, std::max(client_->height() - top, 0));
  scrBarMain->raise();
}

void BoardCommands::fnPlaceBoardScrollBar() {
  // Below the top bar's closing line (the toolbar, and the demo bar while
  // it shows).
  if (main_) placeScrollBar(main_->pnlLineaNera->y() + 1);
}

// ---- Wiring ----------------------------------------------------------------------------

void fnConnectBoardCommands(TfrmMain& w) {
  BoardCommands& b = *w.board;
  b.attach(w);
  CommandTable& t = w.commands();
  // The item ticked itself back: its state is still the one before the click.
  t.setRun("mnuPause", [&w] { w.board->fnPauseGame(!w.mnuPause->isChecked()); });
  t.setRun("mnuDemo", [&w] { w.board->fnToggleDemo(); });
  // The demo playing by itself stops for any command (Undo and Redo step it
  // from where it stopped).
  QObject::connect(&t, &CommandTable::commandStarting, &b, [&b] {
    if (b.demoPlaying()) b.fnReleaseDemoPlayButtons();
  });
  // The item is hidden; the command table gives its Ctrl+D to the window.
  w.mnuDemo->setCheckable(true);  // its tick shows the demo player is on
}

}  // namespace pz
