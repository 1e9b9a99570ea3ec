// The main window's layout: the toolbars, the clock and score panels, the
// top bar, the status bar, the pile-size hint, resizing and repainting.
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "engine/autoplay.h"
#include "engine/drop_targets.h"
#include "engine/game_flow.h"
#include "engine/pointer.h"
#include "engine/rules.h"
#include "engine/saved_games.h"
#include "engine/session.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/custom_games.h"
#include "foundation/ini_file.h"
#include "foundation/program_texts.h"
#include "foundation/resources.h"
#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "platform/qt_services.h"
#include "shell/table_widget.h"
#include "tableview/draw/card_images.h"
#include "tableview/draw/table_view.h"
#include "table/geometry.h"

namespace pz {

namespace {

// Calls `hook` on the widget's events of the given types; the event is
// consumed when the hook says so.
class EventHook : public QObject {
 public:
  // The hook object is a child of the widget, so it is deleted together with it; the filter goes
  // on the widget itself, so it sees only that widget's events.
  EventHook(QWidget* w, std::vector<QEvent::Type> types, std::function<bool()> hook)
      : QObject(w), types_(std::move(types)), hook_(std::move(hook)) {
    w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // The hook runs only for the listed event types, because the `&&` stops before calling it
    // otherwise. Its return value then decides whether Qt drops the event.
    return std::find(types_.begin(), types_.end(), e->type()) != types_.end() && hook_();
  }

 private:
  std::vector<QEvent::Type> types_;
  std::function<bool()> hook_;
};

}  // namespace

// Builds two toolbars that hold the same commands: a large one that is shown and a small one that
// starts hidden. Each button of both is then stored under its own name.
void TfrmMain::createToolbars() {
  Panel1 = new QFrame(client);
  Panel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Panel1->setGeometry(0, 0, 2000, 2);
  pnlTB = new QFrame(client);
  pnlTB1 = new QFrame(client);
  pnlTB->setAutoFillBackground(true);
  pnlTB1->setAutoFillBackground(true);
  // The buttons of both toolbars, in order; "" is a separator.
  const std::vector<std::string_view> order{
      "mnuNew",      "mnuOpen", "", "mnuRestartGame",    "mnuSave",  "", "mnuUndo",
      "mnuRedo", "mnuAutoPlay", "", "mnuGameStatistics", "mnuRules", "", "mnuEsci"};
  // The large bar (1) is built before the small one (0). The ten named entries of `order` fill
  // indices 0 to 9 of each button list in turn, with the separators left out. For example, index 6
  // is mnuAutoPlay, the seventh name.
  for (int large = 1; large >= 0; --large) {
    QFrame* bar = large ? pnlTB : pnlTB1;
    commands_->buildToolbar(bar, large, order, large ? largeButtons : smallButtons, separators,
                            [this] { update(); });
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](const QPoint& p) { popTB->exec(bar->mapToGlobal(p)); });
    // pnlTB1MouseMove: over a toolbar the pointer is the plain arrow, not
    // the table's pointer set.
    bar->setCursor(Qt::ArrowCursor);
  }
  // These indices must match the positions of the names in `order`. If that list is reordered,
  // these assignments must change with it.
  tbNew = largeButtons[0], tbOpen = largeButtons[1], tbRestart = largeButtons[2];
  tbSave = largeButtons[3], tbUndo = largeButtons[4], tbRedo = largeButtons[5];
  tbAutoPlay = largeButtons[6], tbStat = largeButtons[7], tbRules = largeButtons[8];
  tbExit = largeButtons[9];
  tbNew1 = smallButtons[0], tbOpen1 = smallButtons[1], tbRestart1 = smallButtons[2];
  tbSave1 = smallButtons[3], tbUndo1 = smallButtons[4], tbRedo1 = smallButtons[5];
  tbAutoPlay1 = smallButtons[6], tbStat1 = smallButtons[7], tbRules1 = smallButtons[8];
  tbExit1 = smallButtons[9];
  // The buttons' hints show only while the preferences ask for them.
  for (auto* list : {&largeButtons, &smallButtons})
    for (QToolButton* b : *list) new EventHook(b, {QEvent::ToolTip}, [this] { return !toolTips_; });
  // The 2000-pixel width is only a starting value: fnArrangeTopBar resizes the visible bar to the
  // client width.
  pnlTB->setGeometry(0, 2, 2000, 46);
  pnlTB1->setGeometry(0, 2, 2000, 24);
  // visibleToolbar() picks the large bar whenever it is visible, so the small bar has to start
  // hidden.
  pnlTB1->hide();
  commands_->refresh();

  // The grey and black one-pixel lines under the top bar have no geometry yet. fnArrangeTopBar
  // places them.
  pnlLineaGrigia = new QFrame(client);
  pnlLineaGrigia->setStyleSheet("background: #808080");
  pnlLineaNera = new QFrame(client);
  pnlLineaNera->setStyleSheet("background: #000000");
  pnlLineUpDemo = new QFrame(client);
  pnlLineUpDemo->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  pnlLineUpDemo->hide();
}

void TfrmMain::createPanels() {
  QFont bold = font();
  bold.setBold(true);
  // Each panel is 110 by 24 pixels. It holds a bold caption at x 4 to 48 and a right-aligned value
  // at x 46 to 104, and its right-click opens `pop` at the pointer.
  auto panel = [&](const char* caption, QLabel*& title, QLabel*& value, QMenu* pop) {
    auto* p = new QFrame(client);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setAutoFillBackground(true);
    p->resize(110, 24);
    title = new QLabel(caption, p);
    title->setFont(bold);
    title->setGeometry(4, 4, 44, 16);
    value = new QLabel(p);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setGeometry(46, 4, 58, 16);
    p->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(p, &QWidget::customContextMenuRequested, this,
            [p, pop](const QPoint& pt) { pop->exec(p->mapToGlobal(pt)); });
    return p;
  };
  pnlTempo = panel("Time:", lblTempo2, lblTempo, popTime);
  pnlScore = panel("Score:", lblScore2, lblScore, popScore);
  // The score shows 0 until a game sets it.
  lblScore->setText("0");

  // The board commands need the table view, so `view` must exist before this call. The demo panel
  // and the main scroll bar belong to the board and are only referred to here.
  board = std::make_unique<BoardCommands>(client, *view);
  pnlDemo = board->pnlDemo;
  scrBarMain = board->scrBarMain;

  pnlPilesSize = new QLabel(client);
  pnlPilesSize->setAutoFillBackground(true);
  pnlPilesSize->setFrameStyle(QFrame::Box | QFrame::Plain);
  {
    QPalette pal = pnlPilesSize->palette();
    // The hint uses the tooltip colours of the current style.
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    pnlPilesSize->setPalette(pal);
  }
  pnlPilesSize->setAlignment(Qt::AlignCenter);
  pnlPilesSize->hide();
  // pnlPilesSizeMouseMove: the hint gives way to the pointer that reaches it.
  new EventHook(pnlPilesSize, {QEvent::Enter, QEvent::MouseMove}, [this] {
    pnlPilesSize->hide();
    update();
    return false;
  });

  pnlStatusBar = new QFrame(client);
  // The status bar starts at zero size. fnResizeMainWindow gives it a place only while it is
  // visible.
  pnlStatusBar->resize(0, 0);
  pnl_sb_giocatori = new QLabel(pnlStatusBar);
  pnl_sb_livello = new QLabel(pnlStatusBar);
}

// ---- Layout -----------------------------------------------------------------------

QFrame* TfrmMain::visibleToolbar() const { return pnlTB->isVisibleTo(client) ? pnlTB : pnlTB1; }

QToolButton* TfrmMain::visibleExitButton() const {
  return visibleToolbar() == pnlTB ? tbExit : tbExit1;
}

// Places the clock and score panels from the right edge, centres them on the toolbar, stacks the
// demo panel and the two lines below, and shows each panel only if it is enabled and clears the
// exit button.
void TfrmMain::fnArrangeTopBar() {
  const int w = client->width();
  pnlTempo->hide();
  pnlScore->hide();
  pnlTempo->move(w - pnlTempo->width() - 15, pnlTempo->y());
  // With the clock hidden, the score takes the rightmost slot. Otherwise it sits 5 pixels left of
  // the clock. For example, with w 800 and both panels 110 wide, the clock is at x 675 and the
  // score at x 560.
  pnlScore->move(fnGetStateField(ctx, ShowTime) != "Y" ? w - pnlScore->width() - 15
                                                         : pnlTempo->x() - pnlScore->width() - 5,
                 pnlScore->y());
  QFrame* bar = visibleToolbar();
  // This centres the panels on the bar, two pixels lower. For a 46-pixel bar and a 24-pixel panel,
  // the top is (46-24)/2+2 = 13.
  const int tempoTop = (bar->height() - pnlTempo->height()) / 2 + 2;
  pnlTempo->move(pnlTempo->x(), tempoTop);
  pnlScore->move(pnlScore->x(), tempoTop);
  int top = bar->y(), height = bar->height();
  const int width = w;
  QToolButton* exit = visibleExitButton();
  const int rightEnd = bar->x() + exit->x() + exit->width();
  bar->resize(width, height);
  // In demo mode a line and the demo panel sit under the toolbar, and `height` grows so that the
  // grey and black lines go below them.
  if (ctx.DemoModeActive) {
    pnlLineUpDemo->setGeometry(0, top + height, width, 2);
    pnlLineUpDemo->show();
    pnlDemo->setGeometry(0, top + height + 2, width, pnlDemo->height());
    pnlDemo->show();
    height += 2 + pnlDemo->height();
  } else {
    pnlLineUpDemo->hide();
    pnlDemo->hide();
  }
  pnlLineaGrigia->setGeometry(0, top + height, width, 1);
  pnlLineaNera->setGeometry(0, top + height + 1, width, 1);
  Panel1->resize(width, 2);
  // A panel shows only if its left edge lies more than 3 pixels right of the exit button's right
  // edge. So a narrow window loses the score first, then the clock.
  if (pnlScore->x() > rightEnd + 3 && fnGetStateField(ctx, ShowScore) == "Y") pnlScore->show();
  if (pnlTempo->x() > rightEnd + 3 && fnGetStateField(ctx, ShowTime) == "Y") pnlTempo->show();
  pnlTempo->raise();
  pnlScore->raise();
}

void TfrmMain::fnResizeMainWindow() {
  if (closing_) return;
  // The table fills the whole client area and is lowered, so the toolbars and panels stay painted
  // over it.
  table->setGeometry(client->rect());
  table->lower();
  fnArrangeTopBar();
  // The scroll bar starts just below the black line, so fnArrangeTopBar must run first.
  board->placeScrollBar(pnlLineaNera->y() + 1);
  // The table's pictures are made once the window is to be shown, at its
  // real size, not at the size start-up arranges it in.
  if (!isHidden()) view->resizeWindow(client->width(), client->height());
  if (pnlStatusBar->isVisible())
    pnlStatusBar->setGeometry(0, client->height() - pnlStatusBar->height(), client->width(),
                              pnlStatusBar->height());
  // A paused game lets the board handle the new size. Otherwise the table is repainted, unless
  // start-up is still pending and the window is hidden.
  if (mnuPause->isChecked()) {
    board->pauseWindowResized();
  } else if (StartupPending != 1 || !isHidden()) {
    // While starting, a window already shown (the desktop may maximise it
    // before the first activation) is painted at its new size too.
    fnFullRepaint();
  }
}

void TfrmMain::resizeEvent(QResizeEvent* e) {
  // The table is laid out afresh for the new size: a card carried over the
  // old layout goes back to its pile first.
  dropHand();
  QMainWindow::resizeEvent(e);
  fnResizeMainWindow();
}

bool TfrmMain::event(QEvent* e) {
  // A window over this one takes the pointer: the release of a press made
  // on the table goes to that window, never here.
  if (e->type() == QEvent::WindowBlocked) dropHand();
  return QMainWindow::event(e);
}

// The view must know whether the scroll bar is shown before the piles are laid out.
void TfrmMain::fnFullRepaint() {
  if (closing_) return;
  view->ScrollBarVisible = board->scrollBarVisible();
  // With no game selected the window shows the bare background, whatever
  // rules and piles an earlier game left.
  if (strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1) < 0) {
    showBareBackground(ctx);
    return;
  }
  // The piles are laid out afresh over the window as it now is; the rules
  // stay as the set-up and the deal left them.
  fnResetPilePositions(ctx);
  // The fan steps and the table layout depend on the pile positions reset just above, so this
  // order is needed.
  fnSetFanSteps(ctx);
  fnLayoutTableForGame(ctx);
  fnRedrawTable();
}

// Rebuilds the view's whole picture and then schedules the table's paint. fnRepaintAll only
// schedules paints.
void TfrmMain::fnRedrawTable() {
  if (closing_) return;
  view->repaintAll();
  table->update();
}

void TfrmMain::fnRepaintAll() {
  table->update();
  update();
}

// The menu item is enabled only while the panel is hidden. fnArrangeTopBar then re-shows the panel
// according to the stored ShowTime field, so with `save` false the stored field decides what stays
// visible.
void TfrmMain::fnShowTimePanel(bool show, bool save) {
  pnlTempo->setVisible(show);
  mnuShowTime->setEnabled(!show);
  const std::string value = show ? "Y" : "N";
  if (save) {
    fnSetStateField(ctx, ShowTime, value);
    writePreference(pref::Show_Time, value);
  }
  fnArrangeTopBar();
}

void TfrmMain::fnShowScorePanel(bool show, bool save) {
  pnlScore->setVisible(show);
  mnuShowScore->setEnabled(!show);
  const std::string value = show ? "Y" : "N";
  if (save) {
    fnSetStateField(ctx, ShowScore, value);
    writePreference(pref::Show_Score, value);
  }
  fnArrangeTopBar();
}

void TfrmMain::fnSetToolbarLarge(bool large, bool save) {
  pnlTB->setVisible(large);
  pnlTB1->setVisible(!large);
  Largeicons1->setChecked(large);
  Smallicons1->setChecked(!large);
  // Large toolbars get 24-pixel panels with labels at y 4, small ones 20-pixel panels with labels
  // at y 3.
  const int h = large ? 24 : 20, labelTop = large ? 4 : 3;
  for (QFrame* p : {pnlTempo, pnlScore}) p->resize(p->width(), h);
  for (QLabel* l : {lblTempo2, lblTempo, lblScore2, lblScore}) l->move(l->x(), labelTop);
  // The buttons are placed before the top bar is arranged, because that arrangement reads the bar
  // height and the exit button's position.
  fnArrangeToolbarButtons();
  fnArrangeTopBar();
  fnRepaintAll();
  fnResizeMainWindow();
  if (save) writePreference(pref::ToolBar_Large, large ? "Y" : "N");
}

void TfrmMain::fnSetToolbarFlat(bool flat, bool save) {
  for (auto* list : {&largeButtons, &smallButtons})
    for (QToolButton* b : *list) b->setAutoRaise(flat);
  Buttonflat1->setChecked(flat);
  Buttonnoflat1->setChecked(!flat);
  fnArrangeToolbarButtons();
  // The tooltip flag is re-read from the state here. The EventHooks on the buttons suppress hints
  // while it is false.
  toolTips_ = fnGetStateField(ctx, ShowToolTips) == "Y";
  fnArrangeTopBar();
  if (save) writePreference(pref::ToolBar_Flat, flat ? "Y" : "N");
}

// The flat style is read from one small button, since fnSetToolbarFlat sets it on all of them
// together. Flat bars are 46 and 24 pixels high, raised ones 45 and 25.
void TfrmMain::fnArrangeToolbarButtons() {
  const bool flat = tbNew1->autoRaise();
  pnlTB1->resize(pnlTB1->width(), flat ? 24 : 25);
  pnlTB->resize(pnlTB->width(), flat ? 46 : 45);
  for (QWidget* s : separators) s->setVisible(flat);
  for (QToolButton* b : smallButtons) b->setFixedSize(23, flat ? 22 : 23);
  // Buttons sit at y 1 while the small bar shows, and at y 2 otherwise.
  const int top = pnlTB1->isVisibleTo(client) ? 1 : 2;
  for (auto* list : {&largeButtons, &smallButtons})
    for (QToolButton* b : *list) b->move(b->x(), top);
}

void TfrmMain::fnUpdateCaption() {
  const QString caption = fromLatin1(
      fnCaptionText(ctx, ctx.DemoModeActive && board ? board->demoPlayer() : std::string()));
  // Setting the title only when it has changed avoids needless title updates on each call.
  if (windowTitle() != caption) setWindowTitle(caption);
}

void TfrmMain::fnApplyCardSize() {
  // The corner parameter is reset before the size globals are recomputed.
  CornerParameter = 0;
  fnSetCardSizeGlobals(ctx);
  cardSizeChanged();
}

void TfrmMain::cardSizeChanged() {
  CardRect = QRect(0, 0, ctx.CardWidth, ctx.CardHeight);
  view->loadCardImages();
  // The drag image copies the first face bitmap, so the card images must be loaded first.
  view->DragImageBitmap = view->Images.CardFaceBitmaps[0].copy();
}

// Works out which pile lies under the recorded hover point and counts its cards, three characters
// per card. For example, a 12-character line gives 4.
void TfrmMain::fnShowPileSizeHint() {
  const int x = ctx.TableState.HintMouseX(), y = ctx.TableState.HintMouseY();
  const PileHit hit = fnLocatePileCard(ctx, x, y);
  const std::string& name = hit.name;
  int count = -1;
  auto lineCount = [](const std::string& line) { return int(line.size() / 3); };
  if (name == "Mazzo") count = lineCount(ctx.StockPiles[0]);
  else if (name == "Mazzo_Vis") count = lineCount(ctx.StockPiles[1]);
  else if (name == "Mazzo_Waste") count = lineCount(ctx.StockPiles[2]);
  else if (name.rfind("Fila", 0) == 0 || name.rfind("Dest", 0) == 0) {
    // The pile number comes from two characters of the name. A number that is out of range or
    // unreadable becomes 0 and leaves the count at -1.
    int n = strToIntDef(trim(col(name, 5, 2)), 0);
    if (name[0] == 'F' && n >= 1 && n <= 26) count = lineCount(ctx.TableauPiles[std::size_t(n - 1)]);
    if (name[0] == 'D' && n >= 1 && n <= 16)
      count = lineCount(ctx.FoundationPiles[std::size_t(n - 1)]);
  } else if (name.rfind("Appogg", 0) == 0) {
    int n = strToIntDef(trim(col(name, 7, 2)), 0);
    if (n >= 1 && n <= 8) count = lineCount(ctx.ReservePiles[std::size_t(n - 1)]);
  }
  // Nothing is shown if the hover point has changed since it was read, the name matched no pile,
  // or the pile is empty.
  if (x != ctx.TableState.HintMouseX() || y != ctx.TableState.HintMouseY() || count <= 0) return;
  pnlPilesSize->hide();
  const QString caption = QString("Pile cards: %1").arg(count);
  pnlPilesSize->setText(caption);
  const int width = QFontMetrics(font()).horizontalAdvance(caption) + 20;
  const int height = QFontMetrics(font()).height() + 6;
  // The hint's top is placed at y + 47 - height. It moves left of the pointer or above it when it
  // would come within 47 pixels of the client's right or bottom edge. For example, with a client
  // 800 wide, x 700 and a hint 120 wide, 820 > 753, so left becomes 578.
  int left = x, top = y - height + 47;
  if (left + width > client->width() - 47) left = x - width - 2;
  if (top + height > client->height() - 47) top = y - height - 2;
  pnlPilesSize->setGeometry(left, top, width, height);
  pnlPilesSize->show();
  pnlPilesSize->raise();
  // repaint() paints the hint at once instead of waiting for the event loop.
  pnlPilesSize->repaint();
}

}  // namespace pz
