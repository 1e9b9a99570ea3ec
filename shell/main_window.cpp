// The main window as the program's composition root: it builds and owns the
// table view, the command table and the board commands, wires the engine's
// and the table's ports to them, and runs the creation, activation and
// shut-down steps. Its commands live in main_commands.cpp, its layout in
// main_layout.cpp.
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
#include <QWindow>
#include <algorithm>

#include "engine/autoplay.h"
#include "engine/drop_targets.h"
#include "engine/game_flow.h"
#include "engine/held_card.h"
#include "engine/pointer.h"
#include "engine/rules.h"
#include "engine/saved_games.h"
#include "engine/session.h"
#include "engine/table_setup.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/custom_games.h"
#include "foundation/ini_file.h"
#include "foundation/program_texts.h"
#include "foundation/resources.h"
#include "foundation/settings.h"
#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "platform/qt_services.h"
#include "shell/dlg_card_counter.h"
#include "shell/table_widget.h"
#include "stats/player_stats.h"
#include "tableview/draw/card_images.h"
#include "tableview/draw/table_view.h"
#include "table/geometry.h"

namespace pz {

namespace {

constexpr const char* ResourceModuleFile = "QEN.RGF";

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
  return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

// Calls `then` once, from the event loop, when the widget's window is on the
// screen with its contents painted (the window system has exposed it), or
// after a second when it never is.
class WhenOnScreen : public QObject {
 public:
  WhenOnScreen(QWidget* w, std::function<void()> then) : QObject(w), then_(std::move(then)) {
    QWindow* win = w->windowHandle();
    if (!win || win->isExposed()) {
      finish();
      return;
    }
    win->installEventFilter(this);
    QTimer::singleShot(1000, this, [this] { finish(); });
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    // The window paints itself on this event; `then` runs after it.
    if (e->type() == QEvent::Expose && static_cast<QWindow*>(obj)->isExposed()) {
      obj->removeEventFilter(this);
      finish();
    }
    return false;
  }

 private:
  void finish() {
    if (!then_) return;
    QTimer::singleShot(0, parent(), std::move(then_));
    then_ = nullptr;
    deleteLater();
  }
  std::function<void()> then_;
};

}  // namespace

// Paints the clock's value at once, before another window opens over the
// main window, once it has been armed and until the value is painted. Game
// over may open the hi-score, game-won or a message window before the
// program waits for input again, and those show or record the time behind
// them. The repaint reaches the screen with whatever else of the window
// waits for its paint, which the window opening would paint as well.
class ClockBeforeWindows : public QObject {
 public:
  explicit ClockBeforeWindows(QLabel* clock) : QObject(clock), clock_(clock) {
    clock->installEventFilter(this);
  }
  void arm() {
    if (armed_ || !clock_->isVisible()) return;
    armed_ = true;
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (!armed_) return false;
    if (obj == clock_ && e->type() == QEvent::Paint) {
      disarm();
    } else if (e->type() == QEvent::Show && obj->isWidgetType()) {
      auto* w = static_cast<QWidget*>(obj);
      if (w->isWindow() && w != clock_->window()) {
        disarm();
        clock_->repaint();
      }
    }
    return false;
  }

 private:
  void disarm() {
    armed_ = false;
    qApp->removeEventFilter(this);
  }
  QLabel* clock_;
  bool armed_ = false;
};

std::string fnCaptionText(const GameContext& ctx, const std::string& player) {
  std::string caption(ProductTitle);
  // No game selected (no name): no brackets of a game.
  if (const std::string game = col(fnGetStateField(ctx, CurrentGameName), 1, 50);
      !trim(game).empty())
    caption += " [" + game + "] ";
  caption += " [" + col(player.empty() ? fnGetStateField(ctx, CurrentPlayer) : player, 1, 30) + "]";
  const std::string deal = trim(fnGetStateField(ctx, DealNumber));
  if (!deal.empty()) caption += "  [" + deal + "]";
  return caption;
}

std::optional<std::string> fnLinkAddress(const std::string& kind, const std::string& target) {
  if (iequals(kind, "EMAIL")) return "mailto:" + target;
  if (iequals(kind, "HTTP")) {
    // A scheme already written (in any case) is kept as it stands.
    if (startsWithNoCase(target, "http://") || startsWithNoCase(target, "https://")) return target;
    return "http://" + target;
  }
  return std::nullopt;
}

// ---- Creation --------------------------------------------------------------------

TfrmMain::TfrmMain(GameContext& c, const ScreenInfo& s, QWidget* parent)
    : QMainWindow(parent), ctx(c), screen(s) {
  setWindowTitle(fromLatin1(std::string(ProductTitle)));
  client = new QWidget(this);
  setCentralWidget(client);
  table = new TableWidget(this, client);

  view = std::make_unique<TableView>(ctx);
  view->display.screenWidth = screen.width;
  view->display.screenHeight = screen.height;
  view->display.colourCount = screen.fewColours() ? 256 : (int64_t{1} << 24);
  view->onWindowChanged = [this](const QRect& r) {
    if (table->isVisible()) table->repaint(r);
  };
  table->paintPicture = [this](QPainter& p, const QRect& r) {
    return view ? view->paintWindow(p, r) : QRect();
  };
  // The table is drawn at the screen's pixel density, in logical pixels.
  view->setDevicePixelRatio(table->devicePixelRatioF());
  table->onPixelRatioChanged = [this](double ratio) {
    if (closing_ || !view->setDevicePixelRatio(ratio)) return;
    if (StartupPending != 1 && !mnuPause->isChecked()) fnFullRepaint();
    table->update();
  };

  createMenus();
  createToolbars();
  createPanels();
  clockBeforeWindows_ = new ClockBeforeWindows(lblTempo);

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
  Timer1->start();

  // The engine and the table reach the window through these ports.
  engine_.view = view.get();
  engine_.uiState = this;
  engine_.flow = this;
  engine_.fileDialogs = &fileDialogs_;
  engine_.stats = &stats_;
  connectWindows();
  tableSvc_.window = this;
  ctx.engineSvc = &engine_;
  ctx.tableSvc = &tableSvc_;
  fnConnectCardCounter(ctx, {this, client, mnuCardCounter, &commands(), &screen,
                             [this] { fnRepaintAll(); }});

  gate.onStopWinAnimation = [this] { fnStopWinAnimation(); };
  gate.onEndPause = [this] {
    if (board->endPause) board->endPause();
  };
  gate.install();

  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState st) {
    if (st == Qt::ApplicationActive) m_AppActivate();
  });
}

TfrmMain::~TfrmMain() {
  Timer1->stop();
  if (ctx.engineSvc == &engine_) ctx.engineSvc = nullptr;
  if (ctx.tableSvc == &tableSvc_) ctx.tableSvc = nullptr;
}

// ---- Start-up ----------------------------------------------------------------------

void TfrmMain::FormCreate() {
  const std::filesystem::path module = ctx.paths.resolve(ResourceModuleFile);
  // The message names the file as it is spelt on disk.
  if (!resourceModule.load(module)) ctx.svc.ui->fatal("Error", "Can't find/load " + module.string());
  // Glyphs come from the module: now they can be put on the buttons.
  commands_->loadGlyphs();
  commands_->refresh();
  const QString sep = QLocale().timeFormat(QLocale::ShortFormat).contains('.') ? "." : ":";
  lblTempo->setText("0" + sep + "00" + sep + "00");
  fnInitProgram(ctx, screen, *this);
}

void TfrmMain::replaceProgramTitles() {
  for (QAction* a : {mnuWeb, mnuParvenzaontheWeb, mnuSeeChampions})
    a->setText(fromLatin1(fnReplaceProgramTitle(a->text().toLatin1().toStdString())));
  setWindowTitle(fromLatin1(std::string(ProductTitle)));
}

void TfrmMain::loadCursors() {
  static const std::pair<const char*, int> names[] = {
      {"CUR_ARROW1A", 10}, {"CUR_ARROW2A", 11}, {"CUR_HAND1A", 12}, {"CUR_HAND2A", 13},
      {"CUR_CROSS1A", 14}, {"CUR_ARROW1B", 20}, {"CUR_ARROW2B", 21}, {"CUR_HAND1B", 22},
      {"CUR_HAND2B", 23},  {"CUR_CROSS1B", 24}};
  for (const auto& [name, slot] : names) {
    QImage img = fnLoadResBitmap(name);
    if (img.isNull()) continue;
    cursors[slot] = QCursor(QPixmap::fromImage(img), img.text("HotspotX").toInt(),
                            img.text("HotspotY").toInt());
  }
}

QCursor TfrmMain::cursorFor(int n) const {
  auto it = cursors.find(n);
  return it != cursors.end() ? it->second : QCursor(Qt::ArrowCursor);
}

void TfrmMain::resetFlags() {
  StartupPending = 1;
  activated_ = false;
  gate.setMode(EventGate::Mode::Normal);
}

void TfrmMain::setToolbars(bool large, bool flat) {
  fnSetToolbarLarge(large, false);
  fnSetToolbarFlat(flat, false);
}

void TfrmMain::showFewColoursAdvice() {
  fnShowAdvice(ctx, adviceScreenUnder256Text(), AdviceScreenUnder256Id, 0,
               [this] { fnRepaintAll(); });
}

void TfrmMain::setCursorSet(int n) {
  cursorSet_ = n;
  table->setCursor(cursorFor(n));
}

void TfrmMain::showClockAndScore(bool time, bool score) {
  fnShowTimePanel(time, false);
  fnShowScorePanel(score, false);
}

void TfrmMain::switchAutoPlayOn() {
  if (!mnuAutoPlay->isChecked()) mnuAutoPlayClick();
}

void TfrmMain::setStatusBarVisible(bool visible) { pnlStatusBar->setVisible(visible); }

void TfrmMain::applyCardSize() { fnApplyCardSize(); }

void TfrmMain::fnRestoreMainWindow() {
  const int left = fnReadPreferenceInt(ctx, screen, pref::MainWindowState_Left);
  const int top = fnReadPreferenceInt(ctx, screen, pref::MainWindowState_Top);
  const int width = fnReadPreferenceInt(ctx, screen, pref::MainWindowState_Width);
  const int height = fnReadPreferenceInt(ctx, screen, pref::MainWindowState_Height);
  move(left, top);
  resize(std::max(width, 200), std::max(height, 150));
  if (fnReadPreference(ctx, screen, pref::MainWindowState_Maximized) == "Y")
    setWindowState(windowState() | Qt::WindowMaximized);
  else
    setWindowState(windowState() & ~Qt::WindowMaximized);
}

void TfrmMain::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (StartupPending) {
    fnFullRepaint();
    table->update();
    // The first activation deals the first game, animated: it waits until
    // the window is on the screen with its table painted. Activation may
    // never be reported (no window manager): its work then runs as soon as
    // the window is up.
    new WhenOnScreen(this, [this] {
      onScreen_ = true;
      if (StartupPending) m_AppActivate();
    });
  }
}

void TfrmMain::m_AppActivate() {
  // Before the window is up (a start-up message box is active) there is
  // nothing to activate: the first activation deals the first game.
  if (closing_ || !isVisible()) return;
  if (StartupPending && !activated_) {
    if (!onScreen_) return;  // the window is not up yet: see showEvent
    activated_ = true;
    fnUpgradeDataFiles(ctx);
    fnUpdateCaption();
    update();
    fnBuildFavoritesMenu(ctx);
    StartupPending = 0;
    showStartupInfoWindows();
    // The game chooser opens on the first activation; without one the
    // current game is dealt at once.
    if (gameChooser) {
      gameChooser();
    } else {
      const int id = strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1);
      if (id >= 0) {
        fnSelectGameForUser(ctx, id, fnGetStateField(ctx, CurrentGameName),
                            fnGetStateField(ctx, CurrentPlayer), false);
      } else {
        fnNoGameState(ctx);
      }
    }
    fnCardCounterLoadSettings(*this);
  }
  if (screen.fewColours() && fnGetStateField(ctx, FadeBackground) == "Y" &&
      (fnGetStateField(ctx, BackgroundDefault) == "Y" ||
       strToIntDef(trim(fnGetStateField(ctx, BackgroundBitmap)), -1) == 0))
    fnResizeMainWindow();
}

bool TfrmMain::fnStopWinAnimation() {
  if (ctx.Main.WinAnimationRunning == 1) {
    ctx.Main.WinAnimationRunning = 0;
    return true;
  }
  return false;
}

// ---- Timer and table events ----------------------------------------------------------

void TfrmMain::Timer1Timer() {
  if (closing_ || !ctx.Main.ClockRunning) return;
  fnRefreshClock(ctx);
  if (fnGetStateField(ctx, ShowPilesSize) == "Y" && ctx.HintHoverTick != -1 &&
      ctx.svc.clock->ticks() >= int64_t(ctx.HintHoverTick) + 500 && !pnlPilesSize->isVisible()) {
    ctx.HintHoverTick = -1;
    fnShowPileSizeHint();
  }
}

void TfrmMain::imgSfondoMouseDown(int button, int x, int y) {
  if (closing_) return;
  fnTableMouseDown(ctx, button, x, y);
}

void TfrmMain::imgSfondoMouseMove(int x, int y, bool leftDown) {
  if (closing_) return;
  const bool held = ctx.TableState.HeldCard() != 0;
  fnTableMouseMove(ctx, x, y, leftDown);
  if (ctx.TableState.HeldCard() != 0)
    table->setCursor(cursorFor(cursorSet_ + 10));
  else if (held)
    table->setCursor(cursorFor(cursorSet_));  // the hand let go
}

void TfrmMain::imgSfondoMouseUp(int button) {
  if (closing_) return;
  table->setCursor(cursorFor(cursorSet_));
  fnTableMouseUp(ctx, button);
  // Another button's release leaves the card in the hand.
  if (ctx.TableState.HeldCard() != 0) table->setCursor(cursorFor(cursorSet_ + 10));
}

void TfrmMain::dropHand() {
  if (closing_ || !table) return;
  fnDropHand(ctx);
  table->setCursor(cursorFor(cursorSet_));
}

void TfrmMain::imgSfondoDblClick() {
  if (closing_) return;
  fnTableDoubleClick(ctx, true, true);
}

void TfrmMain::keyPressEvent(QKeyEvent* e) {
  if (pnlPilesSize->isVisible()) pnlPilesSize->hide();
  QMainWindow::keyPressEvent(e);
}

// ---- Shut-down ---------------------------------------------------------------------------

void TfrmMain::writePreference(std::string_view key, const std::string& value) {
  try {
    IniFile ini = fnOpenSettings(ctx);
    ini.WriteString(SectionPreference, key, value);
  } catch (const std::exception& e) {
    fnTellSettingsNotSaved(ctx, e);
  }
}

void TfrmMain::writePreferenceInt(std::string_view key, int value) {
  try {
    IniFile ini = fnOpenSettings(ctx);
    ini.WriteInteger(SectionPreference, key, value);
  } catch (const std::exception& e) {
    fnTellSettingsNotSaved(ctx, e);
  }
}

bool TfrmMain::FormCloseQuery() {
  const std::string confirmQuit = fnReadPreference(ctx, screen, pref::ConfirmQuit);
  // The geometry is stored on every attempt; a maximised window keeps the
  // normal place and size stored before.
  if (isMaximized()) {
    writePreference(pref::MainWindowState_Maximized, "Y");
  } else {
    writePreference(pref::MainWindowState_Maximized, "N");
    writePreferenceInt(pref::MainWindowState_Left, pos().x());
    writePreferenceInt(pref::MainWindowState_Top, pos().y());
    writePreferenceInt(pref::MainWindowState_Width, width());
    writePreferenceInt(pref::MainWindowState_Height, height());
  }
  if (ctx.Main.WinAnimationRunning == 1) {
    // The animation stops; the game-over code closes the window once it
    // has ended (it sees ClosingGame).
    fnStopWinAnimation();
    gate.setMode(EventGate::Mode::Normal);
    ctx.TableState.ClosingGame() = 1;
    return false;
  }
  bool canClose = true;
  if (confirmQuit != "N") canClose = ctx.svc.ui->confirm("Exit Parvenza 2000?");
  if (!canClose) ctx.TableState.ClosingGame() = 0;
  return canClose;
}

void TfrmMain::FormClose() {
  Timer1->stop();
  board->endDemo();
  fnGameOver(ctx);
  hide();
  writePreference(pref::AutoPlay, mnuAutoPlay->isChecked() ? "Y" : "N");
  fnCardCounterMainWindowClosing(*this);
  // Nothing repaints or reacts from here on.
  closing_ = true;
  gate.setMode(EventGate::Mode::Normal);
  fnGlobalsFree(ctx);
  resourceModule.free();
}

void TfrmMain::closeEvent(QCloseEvent* e) {
  if (closing_) {
    e->accept();
    return;
  }
  if (!FormCloseQuery()) {
    e->ignore();
    return;
  }
  FormClose();
  e->accept();
}

// ---- IUiState --------------------------------------------------------------------------------

void TfrmMain::setUndoRedoButtons(bool enabled) {
  undoRedo_ = enabled;
  commands_->refresh();
}

void TfrmMain::setAutoPlayButton(bool enabled) {
  autoPlay_ = enabled;
  commands_->refresh();
}

void TfrmMain::refreshGameButtons(bool enabled) {
  gameCommands_ = enabled;
  commands_->refresh();
}

bool TfrmMain::gameButtonsEnabled() { return gameCommands_; }

void TfrmMain::setFavouritesMenu(const std::vector<FavouriteGameItem>& items) {
  // What an earlier build added goes first: the separator and the sub-menu.
  if (mnuFavourites) {
    mnuGameMenu->removeAction(mnuFavouritesSeparator);
    mnuGameMenu->removeAction(mnuFavourites->menuAction());
    mnuFavouritesSeparator->deleteLater();
    mnuFavourites->deleteLater();
    mnuFavourites = nullptr;
    mnuFavouritesSeparator = nullptr;
  }
  if (items.empty()) return;
  mnuFavouritesSeparator = mnuGameMenu->addSeparator();
  mnuFavourites = mnuGameMenu->addMenu("Favorites games");
  const QImage folder = fnLoadResBitmap("S_TREE2");
  if (!folder.isNull()) mnuFavourites->setIcon(QIcon(QPixmap::fromImage(folder)));
  for (const FavouriteGameItem& item : items) {
    // A name is shown as it stands: an "&" in it is no access key.
    QAction* a = mnuFavourites->addAction(fromLatin1(item.name).replace("&", "&&"));
    QImage icon = fnLoadResBitmap(item.categoryKey);
    if (!icon.isNull()) a->setIcon(QIcon(QPixmap::fromImage(icon)));
    const std::string name = item.name;
    connect(a, &QAction::triggered, this, [this, name] { fnFavouriteGameClick(name); });
  }
}

void TfrmMain::fnFavouriteGameClick(const std::string& caption) {
  // A caption that is no longer a known game does nothing.
  const int id = fnGameIdFromName(ctx, caption);
  if (id < 0) return;
  fnSelectGameForUser(ctx, id, caption, fnGetStateField(ctx, CurrentPlayer), true);
}

void TfrmMain::setBusy(bool busy) {
  if (busy) {
    ++busyDepth_;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0) {
    --busyDepth_;
    QGuiApplication::restoreOverrideCursor();
  }
}

void TfrmMain::showScore(int score) { lblScore->setText(QString::number(score)); }

void TfrmMain::setBusyFilter(bool on) {
  gate.setMode(on ? EventGate::Mode::Busy : EventGate::Mode::Normal);
}

void TfrmMain::hidePileSizeHint() { pnlPilesSize->hide(); }

// ---- IGameFlow -------------------------------------------------------------------------------

void TfrmMain::applyCardSize(GameContext&) { fnApplyCardSize(); }
void TfrmMain::updateCaption(GameContext&) { fnUpdateCaption(); }
void TfrmMain::repaintWindow(GameContext&) { fnRepaintAll(); }

void TfrmMain::showBareBackground(GameContext&) {
  view->fnPaintBackgroundFromOptions(view->bufferSurface());
  view->fnBlitBufferScrolled();
  table->update();
}

void TfrmMain::openGameChooser(GameContext&) {
  if (gameChooser) gameChooser();
}

void TfrmMain::showClock(GameContext&) { lblTempo->setText(fromLatin1(ctx.Main.ClockLabel)); }

void TfrmMain::showFinalClock(GameContext& c) {
  showClock(c);
  clockBeforeWindows_->arm();
}

void TfrmMain::setGameCommandsRunning(GameContext&, bool running) {
  running_ = running;
  commands_->refresh();
}

void TfrmMain::randomizeAppearance(GameContext&) { board->fnRandomizeAppearance(); }

void TfrmMain::hideBoardScrollBar(GameContext&) { board->fnHideBoardScrollBar(); }

void TfrmMain::updateBoardScrollBar(GameContext&) { board->fnUpdateBoardScrollBar(); }

int TfrmMain::boardScrollPosition(GameContext&) { return board->boardScrollPosition(); }

void TfrmMain::setWinAnimationFilter(GameContext&, bool on) {
  gate.setMode(on ? EventGate::Mode::WinAnimation : EventGate::Mode::Normal);
}

void TfrmMain::endDemo(GameContext&) { board->endDemo(); }

void TfrmMain::closeMainWindow(GameContext&) {
  // Asked for from inside the game-over code: the close runs once that code
  // has returned.
  gate.setMode(EventGate::Mode::Normal);
  QTimer::singleShot(0, this, [this] { close(); });
}

// ---- ITableWindow ------------------------------------------------------------------------------

TableWindowMetrics TfrmMain::metrics() {
  TableWindowMetrics m;
  m.screenWidth = screen.width;
  m.screenHeight = screen.height;
  // The outer size is taken as the client area plus a fixed frame, caption
  // and menu bar, so it does not depend on what the window manager reports.
  m.clientWidth = client->width();
  m.clientHeight = client->height();
  m.windowWidth = m.clientWidth + 8;
  m.windowHeight = m.clientHeight + menuBar()->sizeHint().height() + 38;
  m.scrollBarWidth = 16;
  m.scrollPosition = boardScrollPosition(ctx);
  if (pnlDemo->isVisibleTo(client))
    m.panelsBottom = pnlDemo->geometry().bottom() + 1;
  else
    m.panelsBottom = visibleToolbar()->geometry().bottom() + 1;
  m.statusBarVisible = pnlStatusBar->isVisibleTo(client);
  return m;
}

void TfrmMain::setCustomizeEnabled(bool enabled) {
  customizeEnabled_ = enabled;
  commands_->refresh();
}

void TfrmMain::invalidate(int left, int top, int right, int bottom, bool whole) {
  if (whole)
    table->repaint();
  else
    table->repaint(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

}  // namespace pz
