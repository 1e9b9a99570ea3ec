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
#include "engine/tableau_fill.h"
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
#include "platform/qt_services.h"
#include "stats/player_stats.h"
#include "shell/stat_menus.h"
#include "shell/table_widget.h"
#include "tableview/draw/card_images.h"
#include "tableview/draw/table_view.h"
#include "tableview/geometry.h"

namespace pz {

namespace {

constexpr const char* ResourceModuleFile = "QEN.RGF";
// Pages the web commands open.
constexpr const char* DownloadPage = "www.halvorne.example/parvenza/download.html";
constexpr const char* ChampionsPage = "www.halvorne.example/parvenza/champions.html";

QString latin1(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
  return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

}  // namespace

std::string fnCaptionText(const GameContext& ctx) {
  std::string caption = std::string(ProductTitle) + " [" +
                        col(fnGetStateField(ctx, CurrentGameName), 1, 50) + "]  [" +
                        col(fnGetStateField(ctx, CurrentPlayer), 1, 30) + "]";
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
  setWindowTitle(latin1(std::string(ProductTitle)));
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
  table->picture = [this]() -> const QImage* { return view ? &view->WindowImage : nullptr; };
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
  fnConnectStatisticsWindows(*this, stats_);
  tableSvc_.window = this;
  ctx.engineSvc = &engine_;
  ctx.tableSvc = &tableSvc_;

  gate.onStopWinAnimation = [this] { fnStopWinAnimation(); };
  gate.onEndPause = [this] {
    if (endPause) endPause();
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

void TfrmMain::createMenus() {
  auto add = [this](QMenu* menu, const char* caption, const QKeySequence& key,
                    void (TfrmMain::*slot)() = nullptr) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    if (!key.isEmpty()) a->setShortcut(key);
    if (slot)
      connect(a, &QAction::triggered, this, slot);
    else
      notYetAvailable_.push_back(a);
    return a;
  };
  QMenuBar* bar = menuBar();
  mnuPartita = bar->addMenu("&File");
  mnuNew = add(mnuPartita, "&New game", Qt::Key_F2, &TfrmMain::mnuNewClick);
  mnuOpen = add(mnuPartita, "&Open a game", QKeySequence(Qt::CTRL | Qt::Key_F12));
  connect(mnuOpen, &QAction::triggered, this, [this] { openGameChooser(ctx); });
  mnuRestartGame = add(mnuPartita, "&Restart game", QKeySequence(Qt::CTRL | Qt::Key_F2),
                       &TfrmMain::mnuRestartGameClick);
  mnuSelect = add(mnuPartita, "S&elect a game number...", Qt::Key_F3);
  mnuRandomGame = add(mnuPartita, "Rand&om game", {});
  mnuRandomGame->setVisible(false);
  mnuSave = add(mnuPartita, "&Save...", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F12),
                &TfrmMain::mnuSaveClick);
  mnuPlayers = add(mnuPartita, "&Players...", QKeySequence(Qt::CTRL | Qt::Key_L));
  mnuPartita->addSeparator();
  mnuEsci = add(mnuPartita, "E&xit", {}, &TfrmMain::mnuEsciClick);

  mnuGameMenu = bar->addMenu("&Game");
  mnuUndo = add(mnuGameMenu, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), &TfrmMain::mnuUndoClick);
  mnuRedo = add(mnuGameMenu, "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), &TfrmMain::mnuRedoClick);
  mnuGameMenu->addSeparator();
  mnuPause = add(mnuGameMenu, "P&ause", QKeySequence(Qt::CTRL | Qt::Key_P));
  mnuPause->setCheckable(true);
  mnuQuitGame = add(mnuGameMenu, "&Quit game", QKeySequence(Qt::CTRL | Qt::Key_Q),
                    &TfrmMain::mnuQuitGameClick);
  mnuAutoPlay = mnuGameMenu->addAction("Au&toplay");
  mnuAutoPlay->setShortcut(Qt::Key_F7);
  mnuAutoPlay->setCheckable(true);
  connect(mnuAutoPlay, &QAction::triggered, this, [this] {
    // The item ticked or unticked itself; the command decides from the
    // state before the click.
    mnuAutoPlay->setChecked(!mnuAutoPlay->isChecked());
    mnuAutoPlayClick();
  });
  // The demo item is hidden; its short-cut still belongs to the window.
  mnuDemo = add(mnuGameMenu, "&Demo", QKeySequence(Qt::CTRL | Qt::Key_D));
  mnuDemo->setVisible(false);
  addAction(mnuDemo);

  mnuStatistics = bar->addMenu("&Statistics");
  mnuGameStatistics = add(mnuStatistics, "&Game statistics...", Qt::Key_F4);
  mnuPlayersStatistics = add(mnuStatistics, "&Players statistics...", {});
  mnuAllGamesStatistics = add(mnuStatistics, "&All games statistics...", {});
  mnuLogStatistics = add(mnuStatistics, "&Log statistics...", {});
  mnuStatistics->addSeparator();
  mnuHiScores = add(mnuStatistics, "&Hi-Scores...", Qt::Key_F9);
  mnuOverallScore = add(mnuStatistics, "Overall score...", {});
  mnuTournament = new QMenu("&Tournament", this);  // never reachable
  for (const char* c : {"&Tournament manager...", "&Play tournament...", "&Next game",
                        "&Tournament score...", "&End tournament"})
    add(mnuTournament, c, {});

  mnuOpzioni = bar->addMenu("&Tools");
  mnuCustomize = add(mnuOpzioni, "C&ustomize...", QKeySequence(Qt::CTRL | Qt::Key_U));
  mnuCustomizeRules = add(mnuOpzioni, "Customize &rules...", QKeySequence(Qt::CTRL | Qt::Key_R));
  mnuFavoriteGames = add(mnuOpzioni, "&Favorite games...", QKeySequence(Qt::CTRL | Qt::Key_F));
  mnuCardCounter = add(mnuOpzioni, "&Card counter...", Qt::Key_F8);

  mnuAiuto = bar->addMenu("&?");
  mnuRules = add(mnuAiuto, "&Rules", Qt::Key_F1, &TfrmMain::mnuRulesClick);
  Sommario1 = add(mnuAiuto, "&Contents", {});
  connect(Sommario1, &QAction::triggered, this, [this] { ctx.svc.help->showTopic("proc", 4012); });
  notYetAvailable_.pop_back();  // Contents works now
  mnuTips = add(mnuAiuto, "&Tip of the Day...", {});
  mnuParvenzaontheWebMenu = mnuAiuto->addMenu("[Program] on the &Web...");
  mnuParvenzaontheWeb = mnuParvenzaontheWebMenu->menuAction();
  mnuWeb = add(mnuParvenzaontheWebMenu, "[Program] &Update...", {}, &TfrmMain::mnuWebClick);
  mnuNews = add(mnuParvenzaontheWebMenu, "&Newsletter...", {});
  mnuPublishOvrScore =
      add(mnuParvenzaontheWebMenu, "Publishing your Overall Score on the Internet...", {});
  mnuSeeChampions = add(mnuParvenzaontheWebMenu, "Check \"[Program_sw] Champions\" out on the Web...",
                        {}, &TfrmMain::mnuSeeChampionsClick);
  mnuAiuto->addSeparator();
  Informazionisu1 = add(mnuAiuto, "A&bout...", {});

  // Commands whose windows are not part of the program yet stay disabled.
  for (QAction* a : notYetAvailable_) a->setEnabled(false);

  // Pop-up menus of the toolbars and the two panels.
  popTB = new QMenu(this);
  Largeicons1 = popTB->addAction("Large icons", this, [this] { fnSetToolbarLarge(true, true); });
  Smallicons1 = popTB->addAction("Small icons", this, [this] { fnSetToolbarLarge(false, true); });
  popTB->addSeparator();
  Buttonflat1 = popTB->addAction("Flat button", this, [this] { fnSetToolbarFlat(true, true); });
  Buttonnoflat1 = popTB->addAction("No flat button", this, [this] { fnSetToolbarFlat(false, true); });
  popTB->addSeparator();
  mnuShowTime = popTB->addAction("Show time", this, [this] { fnShowTimePanel(true, true); });
  mnuShowScore = popTB->addAction("Show score", this, [this] { fnShowScorePanel(true, true); });
  for (QAction* a : {Largeicons1, Smallicons1, Buttonflat1, Buttonnoflat1}) a->setCheckable(true);
  Largeicons1->setChecked(true);
  Buttonflat1->setChecked(true);
  mnuShowTime->setEnabled(false);
  mnuShowScore->setEnabled(false);
  popTime = new QMenu(this);
  mnuHideTime = popTime->addAction("&Hide", this, [this] { fnShowTimePanel(false, true); });
  popScore = new QMenu(this);
  mnuHideScore = popScore->addAction("Hide", this, [this] { fnShowScorePanel(false, true); });
}

QToolButton* TfrmMain::toolButton(QWidget* parent, const char* glyph, bool large, const char* hint,
                                  void (TfrmMain::*action)()) {
  auto* b = new QToolButton(parent);
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolTip(hint);
  b->setFixedSize(large ? QSize(44, 42) : QSize(23, 22));
  b->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
  b->setProperty("glyph", glyph);
  setButtonGlyph(b, glyph, large, true);
  connect(b, &QToolButton::clicked, this, [this, action] {
    // Pending paints first, then the command.
    update();
    (this->*action)();
  });
  return b;
}

void TfrmMain::setButtonGlyph(QToolButton* b, const char* glyph, bool large, bool enabled) {
  QString name = QString(large ? "TB_LARGE_" : "TB_SMALL_") + glyph + (enabled ? "" : "_DIS");
  QImage img = fnLoadResBitmap(name.toStdString());
  if (!img.isNull()) b->setIcon(QIcon(QPixmap::fromImage(img)));
}

void TfrmMain::createToolbars() {
  Panel1 = new QFrame(client);
  Panel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Panel1->setGeometry(0, 0, 2000, 2);
  pnlTB = new QFrame(client);
  pnlTB1 = new QFrame(client);
  pnlTB->setAutoFillBackground(true);
  pnlTB1->setAutoFillBackground(true);
  struct Def {
    const char* glyph;
    const char* hint;
    void (TfrmMain::*action)();
  };
  const Def defs[] = {{"NEW", "New", &TfrmMain::mnuNewClick},
                      {"OPEN", "Open", nullptr},
                      {"RESTART", "Restart", &TfrmMain::mnuRestartGameClick},
                      {"SAVE", "Save", &TfrmMain::mnuSaveClick},
                      {"UNDO", "Undo", &TfrmMain::mnuUndoClick},
                      {"REDO", "Redo", &TfrmMain::mnuRedoClick},
                      {"AUTOPLAY", "Autoplay", &TfrmMain::mnuAutoPlayClick},
                      {"STAT", "Statistics", nullptr},
                      {"RULES", "Rules", &TfrmMain::mnuRulesClick},
                      {"EXIT", "Exit", &TfrmMain::mnuEsciClick}};
  for (int large = 1; large >= 0; --large) {
    QFrame* bar = large ? pnlTB : pnlTB1;
    auto& list = large ? largeButtons : smallButtons;
    int x = 2;
    for (int i = 0; i < 10; ++i) {
      const Def& d = defs[i];
      QToolButton* b;
      if (d.action) {
        b = toolButton(bar, d.glyph, large, d.hint, d.action);
      } else if (i == 1) {
        b = toolButton(bar, d.glyph, large, d.hint, &TfrmMain::mnuEsciClick);
        b->disconnect();
        connect(b, &QToolButton::clicked, this, [this] { openGameChooser(ctx); });
      } else {
        b = toolButton(bar, d.glyph, large, d.hint, &TfrmMain::mnuEsciClick);
        b->disconnect();
        b->setEnabled(false);  // its window is not part of the program yet
      }
      b->move(x, 2);
      x += b->width();
      list.push_back(b);
      if (i == 1 || i == 3 || i == 6 || i == 8) {
        auto* sep = new QFrame(bar);
        sep->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        sep->setGeometry(x + 2, 3, 2, large ? 38 : 18);
        separators.push_back(sep);
        x += 6;
      }
    }
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](const QPoint& p) { popTB->exec(bar->mapToGlobal(p)); });
  }
  tbNew = largeButtons[0], tbOpen = largeButtons[1], tbRestart = largeButtons[2];
  tbSave = largeButtons[3], tbUndo = largeButtons[4], tbRedo = largeButtons[5];
  tbAutoPlay = largeButtons[6], tbStat = largeButtons[7], tbRules = largeButtons[8];
  tbExit = largeButtons[9];
  tbNew1 = smallButtons[0], tbOpen1 = smallButtons[1], tbRestart1 = smallButtons[2];
  tbSave1 = smallButtons[3], tbUndo1 = smallButtons[4], tbRedo1 = smallButtons[5];
  tbAutoPlay1 = smallButtons[6], tbStat1 = smallButtons[7], tbRules1 = smallButtons[8];
  tbExit1 = smallButtons[9];
  tbAutoPlay->setCheckable(true);
  tbAutoPlay1->setCheckable(true);
  pnlTB->setGeometry(0, 2, 2000, 46);
  pnlTB1->setGeometry(0, 2, 2000, 24);
  pnlTB1->hide();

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
  lblScore->setText("0");

  // The demo bar (its buttons act once the demo player exists).
  pnlDemo = new QFrame(client);
  pnlDemo->setAutoFillBackground(true);
  pnlDemo->setFixedHeight(26);
  {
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
  }
  pnlDemo->hide();

  scrBarMain = new QScrollBar(Qt::Vertical, client);
  scrBarMain->setRange(0, 100);
  scrBarMain->setSingleStep(2);
  scrBarMain->setPageStep(50);
  scrBarMain->hide();

  pnlPilesSize = new QLabel(client);
  pnlPilesSize->setAutoFillBackground(true);
  pnlPilesSize->setFrameStyle(QFrame::Box | QFrame::Plain);
  {
    QPalette pal = pnlPilesSize->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    pnlPilesSize->setPalette(pal);
  }
  pnlPilesSize->setAlignment(Qt::AlignCenter);
  pnlPilesSize->hide();

  pnlStatusBar = new QFrame(client);
  pnlStatusBar->resize(0, 0);
  pnl_sb_giocatori = new QLabel(pnlStatusBar);
  pnl_sb_livello = new QLabel(pnlStatusBar);
}

// ---- Start-up ----------------------------------------------------------------------

void TfrmMain::FormCreate() {
  const std::filesystem::path module = ctx.paths.resolve(ResourceModuleFile);
  if (!resourceModule.load(module)) {
    std::string path = module.string();
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    ctx.svc.ui->fatal("Error", "Can't find/load " + path);
  }
  // Glyphs come from the module: now they can be put on the buttons.
  for (QToolButton* b : largeButtons) setButtonGlyph(b, b->property("glyph").toByteArray(), true, true);
  for (QToolButton* b : smallButtons)
    setButtonGlyph(b, b->property("glyph").toByteArray(), false, true);
  const QString sep = QLocale().timeFormat(QLocale::ShortFormat).contains('.') ? "." : ":";
  lblTempo->setText("0" + sep + "00" + sep + "00");
  fnInitProgram(ctx, screen, *this);
}

void TfrmMain::replaceProgramTitles() {
  for (QAction* a : {mnuWeb, mnuParvenzaontheWeb, mnuSeeChampions})
    a->setText(latin1(fnReplaceProgramTitle(a->text().toLatin1().toStdString())));
  setWindowTitle(latin1(std::string(ProductTitle)));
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
    // Activation may never be reported (no window manager): the first
    // activation's work then runs once the window is up.
    QTimer::singleShot(0, this, [this] {
      if (StartupPending) m_AppActivate();
    });
  }
}

void TfrmMain::m_AppActivate() {
  if (closing_) return;
  if (StartupPending && !activated_) {
    activated_ = true;
    fnUpgradeDataFiles(ctx);
    fnUpdateCaption();
    update();
    fnBuildFavoritesMenu(ctx);
    StartupPending = 0;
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
  }
  if (screen.fewColours() && fnGetStateField(ctx, FadeBackground) == "Y" &&
      (fnGetStateField(ctx, BackgroundDefault) == "Y" ||
       strToIntDef(trim(fnGetStateField(ctx, BackgroundBitmap)), -1) == 0))
    fnResizeMainWindow();
}

// ---- Layout -----------------------------------------------------------------------

QFrame* TfrmMain::visibleToolbar() const { return pnlTB->isVisibleTo(client) ? pnlTB : pnlTB1; }

QToolButton* TfrmMain::visibleExitButton() const {
  return visibleToolbar() == pnlTB ? tbExit : tbExit1;
}

void TfrmMain::fnArrangeTopBar() {
  const int w = client->width();
  pnlTempo->hide();
  pnlScore->hide();
  pnlTempo->move(w - pnlTempo->width() - 15, pnlTempo->y());
  pnlScore->move(fnGetStateField(ctx, ShowTime) != "Y" ? w - pnlScore->width() - 15
                                                         : pnlTempo->x() - pnlScore->width() - 5,
                 pnlScore->y());
  QFrame* bar = visibleToolbar();
  const int tempoTop = (bar->height() - pnlTempo->height()) / 2 + 2;
  pnlTempo->move(pnlTempo->x(), tempoTop);
  pnlScore->move(pnlScore->x(), tempoTop);
  int top = bar->y(), height = bar->height();
  const int width = w;
  QToolButton* exit = visibleExitButton();
  const int rightEnd = bar->x() + exit->x() + exit->width();
  bar->resize(width, height);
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
  if (pnlScore->x() > rightEnd + 3 && fnGetStateField(ctx, ShowScore) == "Y") pnlScore->show();
  if (pnlTempo->x() > rightEnd + 3 && fnGetStateField(ctx, ShowTime) == "Y") pnlTempo->show();
  pnlTempo->raise();
  pnlScore->raise();
}

void TfrmMain::fnResizeMainWindow() {
  if (closing_) return;
  table->setGeometry(client->rect());
  table->lower();
  fnArrangeTopBar();
  if (scrBarMain->isVisible()) {
    scrBarMain->setGeometry(client->width() - 16, pnlLineaNera->y() + 1, 16,
                            client->height() - pnlLineaNera->y() - 1);
  }
  view->resizeWindow(client->width(), client->height());
  if (pnlStatusBar->isVisible())
    pnlStatusBar->setGeometry(0, client->height() - pnlStatusBar->height(), client->width(),
                              pnlStatusBar->height());
  if (StartupPending != 1 && !mnuPause->isChecked()) fnFullRepaint();
}

void TfrmMain::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  fnResizeMainWindow();
}

void TfrmMain::fnFullRepaint() {
  if (closing_) return;
  // The layout is made afresh for the new window size, which reloads the
  // game's rules. The deal rewrote some of them (the foundation bases and
  // the empty-pile rules that follow them); mid-game those words keep what
  // the deal gave them, or the piles would take other cards after a resize.
  const bool keepDealt = ctx.Main.GameInProgress != 0;
  const std::string gameBefore = fnGetStateField(ctx, CurrentGameId);
  const TGameRules rulesBefore = ctx.GameRules;
  fnSetupTable(ctx);
  if (keepDealt && fnGetStateField(ctx, CurrentGameId) == gameBefore) {
    for (int i = 0; i < MaxFoundations; ++i)
      ctx.GameRules[FoundationBase + i] = rulesBefore[FoundationBase + i];
    for (int p = 0; p < MaxTableaus; ++p)
      ctx.GameRules[TableauEmptyRule + p] = rulesBefore[TableauEmptyRule + p];
  }
  view->ScrollBarVisible = scrBarMain->isVisible();
  fnRedrawTable();
}

void TfrmMain::fnRedrawTable() {
  if (closing_) return;
  view->repaintAll();
  table->update();
}

void TfrmMain::fnRepaintAll() {
  table->update();
  update();
}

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
  const int h = large ? 24 : 20, labelTop = large ? 4 : 3;
  for (QFrame* p : {pnlTempo, pnlScore}) p->resize(p->width(), h);
  for (QLabel* l : {lblTempo2, lblTempo, lblScore2, lblScore}) l->move(l->x(), labelTop);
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
  const bool tips = fnGetStateField(ctx, ShowToolTips) == "Y";
  for (auto* list : {&largeButtons, &smallButtons})
    for (QToolButton* b : *list) b->setAttribute(Qt::WA_AlwaysShowToolTips, tips);
  fnArrangeTopBar();
  if (save) writePreference(pref::ToolBar_Flat, flat ? "Y" : "N");
}

void TfrmMain::fnArrangeToolbarButtons() {
  const bool flat = tbNew1->autoRaise();
  pnlTB1->resize(pnlTB1->width(), flat ? 24 : 25);
  pnlTB->resize(pnlTB->width(), flat ? 46 : 45);
  for (QFrame* s : separators) s->setVisible(flat);
  for (QToolButton* b : smallButtons) b->setFixedSize(23, flat ? 22 : 23);
  const int top = pnlTB1->isVisibleTo(client) ? 1 : 2;
  for (auto* list : {&largeButtons, &smallButtons})
    for (QToolButton* b : *list) b->move(b->x(), top);
}

void TfrmMain::fnUpdateCaption() {
  const QString caption = latin1(fnCaptionText(ctx));
  if (windowTitle() != caption) setWindowTitle(caption);
}

void TfrmMain::fnApplyCardSize() {
  CornerParameter = 0;
  fnSetCardSizeGlobals(ctx);
  cardSizeChanged();
}

void TfrmMain::cardSizeChanged() {
  CardRect = QRect(0, 0, ctx.CardWidth, ctx.CardHeight);
  view->loadCardImages();
  view->DragImageBitmap = view->Images.CardFaceBitmaps[0].copy();
}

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
    int n = strToIntDef(trim(col(name, 5, 2)), 0);
    if (name[0] == 'F' && n >= 1 && n <= 26) count = lineCount(ctx.TableauPiles[std::size_t(n - 1)]);
    if (name[0] == 'D' && n >= 1 && n <= 16)
      count = lineCount(ctx.FoundationPiles[std::size_t(n - 1)]);
  } else if (name.rfind("Appogg", 0) == 0) {
    int n = strToIntDef(trim(col(name, 7, 2)), 0);
    if (n >= 1 && n <= 8) count = lineCount(ctx.ReservePiles[std::size_t(n - 1)]);
  }
  if (x != ctx.TableState.HintMouseX() || y != ctx.TableState.HintMouseY() || count <= 0) return;
  pnlPilesSize->hide();
  const QString caption = QString("Pile cards: %1").arg(count);
  pnlPilesSize->setText(caption);
  const int width = QFontMetrics(font()).horizontalAdvance(caption) + 20;
  const int height = QFontMetrics(font()).height() + 6;
  int left = x, top = y - height + 47;
  if (left + width > client->width() - 47) left = x - width - 2;
  if (top + height > client->height() - 47) top = y - height - 2;
  pnlPilesSize->setGeometry(left, top, width, height);
  pnlPilesSize->show();
  pnlPilesSize->raise();
  pnlPilesSize->repaint();
}

bool TfrmMain::fnOpenLink(const std::string& kind, const std::string& target) {
  std::optional<std::string> address = fnLinkAddress(kind, target);
  if (!address) {
    ctx.svc.ui->info("Error in parameters");
    return false;
  }
  setBusy(true);
  const bool ok = ctx.svc.shell->open(*address);
  setBusy(false);
  return ok;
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

void TfrmMain::imgSfondoMouseMove(int x, int y) {
  if (closing_) return;
  fnTableMouseMove(ctx, x, y);
  if (ctx.TableState.HeldCard() != 0) table->setCursor(cursorFor(cursorSet_ + 10));
}

void TfrmMain::imgSfondoMouseUp() {
  if (closing_) return;
  table->setCursor(cursorFor(cursorSet_));
  fnTableMouseUp(ctx);
}

void TfrmMain::imgSfondoDblClick() {
  if (closing_) return;
  fnTableDoubleClick(ctx, true, true);
}

void TfrmMain::keyPressEvent(QKeyEvent* e) {
  if (pnlPilesSize->isVisible()) pnlPilesSize->hide();
  QMainWindow::keyPressEvent(e);
}

// ---- Commands -------------------------------------------------------------------------

void TfrmMain::mnuNewClick() {
  if (strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1) < 0) return;
  if (!fnConfirmAbandonGame(ctx, "")) return;
  fnGameOver(ctx);
  fnPlaySoundWait(ctx, "New", fnGetStateField(ctx, SoundNewGame) == "Y");
  fnNewDealNumber(ctx);
  fnNewGame(ctx, true, true, false);
}

void TfrmMain::mnuRestartGameClick() { fnLoadGame(ctx, false, false); }
void TfrmMain::mnuSaveClick() { fnSaveGame(ctx); }
void TfrmMain::mnuEsciClick() { close(); }
void TfrmMain::mnuUndoClick() { fnUndoRedo(ctx, true, false); }
void TfrmMain::mnuRedoClick() { fnUndoRedo(ctx, false, false); }

void TfrmMain::mnuQuitGameClick() {
  if (!fnConfirmAbandonGame(ctx, "")) return;
  fnQuitAndOpen(ctx);
}

void TfrmMain::mnuAutoPlayClick() {
  if (mnuAutoPlay->isChecked()) {
    mnuAutoPlay->setChecked(false);
    tbAutoPlay->setChecked(false);
    tbAutoPlay1->setChecked(false);
    ctx.Main.AutoPlayTicked = 0;
    return;
  }
  mnuAutoPlay->setChecked(true);
  tbAutoPlay->setChecked(true);
  tbAutoPlay1->setChecked(true);
  ctx.Main.AutoPlayTicked = 1;
  if (!ctx.Main.GameInProgress) return;
  bool moved = fnAutoPlay(ctx, false);
  while (moved && ctx.Main.GameInProgress) {
    fnAutoFillEmptyTableaus(ctx);
    moved = fnAutoPlay(ctx, false);
  }
}

void TfrmMain::mnuRulesClick() {
  try {
    TRulesHelp help = fnRulesHelpFor(ctx, -1);
    if (help.kind == TRulesHelp::Kind::Topic) ctx.svc.help->showTopic(kRulesHelpWindow, help.topic);
  } catch (const std::exception& e) {
    ctx.svc.ui->warning(e.what());
  }
}

void TfrmMain::mnuWebClick() {
  if (ctx.svc.ui->confirm(std::string(ProductTitle) +
                          " will now open the download page from our Web site.\rClick OK to continue."))
    fnOpenLink("HTTP", DownloadPage);
}

void TfrmMain::mnuSeeChampionsClick() {
  if (ctx.svc.ui->confirm(std::string(ProductTitle) + " will now open the page: " + ChampionsPage +
                          "\rClick OK to continue."))
    fnOpenLink("HTTP", ChampionsPage);
}

// ---- Shut-down ---------------------------------------------------------------------------

void TfrmMain::writePreference(std::string_view key, const std::string& value) {
  try {
    IniFile ini = fnOpenSettings(ctx);
    ini.WriteString(SectionPreference, key, value);
  } catch (const std::exception& e) {
    ctx.svc.ui->warning(e.what());
  }
}

void TfrmMain::writePreferenceInt(std::string_view key, int value) {
  try {
    IniFile ini = fnOpenSettings(ctx);
    ini.WriteInteger(SectionPreference, key, value);
  } catch (const std::exception& e) {
    ctx.svc.ui->warning(e.what());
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
  fnGameOver(ctx);
  hide();
  writePreference(pref::AutoPlay, mnuAutoPlay->isChecked() ? "Y" : "N");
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
  for (QToolButton* b : {tbUndo, tbRedo}) {
    b->setEnabled(enabled);
    setButtonGlyph(b, b == tbUndo ? "UNDO" : "REDO", true, enabled);
  }
  tbUndo1->setEnabled(enabled);
  tbRedo1->setEnabled(enabled);
  {
    QImage u = fnLoadResBitmap(enabled ? "TB_UNDO" : "TB_UNDO_DIS");
    QImage r = fnLoadResBitmap(enabled ? "TB_REDO" : "TB_REDO_DIS");
    if (!u.isNull()) tbUndo1->setIcon(QIcon(QPixmap::fromImage(u)));
    if (!r.isNull()) tbRedo1->setIcon(QIcon(QPixmap::fromImage(r)));
  }
  mnuUndo->setEnabled(enabled);
  mnuRedo->setEnabled(enabled);
}

void TfrmMain::setAutoPlayButton(bool enabled) {
  tbAutoPlay->setEnabled(enabled);
  setButtonGlyph(tbAutoPlay, "AUTOPLAY", true, enabled);
  tbAutoPlay1->setEnabled(enabled);
  QImage a = fnLoadResBitmap(enabled ? "TB_AUTOPLAY" : "TB_AUTOPLAY_DIS");
  if (!a.isNull()) tbAutoPlay1->setIcon(QIcon(QPixmap::fromImage(a)));
  mnuAutoPlay->setEnabled(enabled);
}

void TfrmMain::refreshGameButtons(bool enabled) {
  for (QToolButton* b : {tbNew, tbNew1, tbRestart, tbRestart1, tbSave, tbSave1, tbRules, tbRules1})
    b->setEnabled(enabled);
  for (QAction* a : {mnuNew, mnuRestartGame, mnuSave, mnuRules, mnuQuitGame}) a->setEnabled(enabled);
}

bool TfrmMain::gameButtonsEnabled() { return tbNew->isEnabled(); }

void TfrmMain::setFavouritesMenu(const std::vector<FavouriteGameItem>& items) {
  if (mnuFavourites) {
    mnuGameMenu->removeAction(mnuFavourites->menuAction());
    mnuFavourites->deleteLater();
    mnuFavourites = nullptr;
  }
  if (items.empty()) return;
  mnuFavourites = mnuGameMenu->addMenu("Favorite games");
  for (const FavouriteGameItem& item : items) {
    QAction* a = mnuFavourites->addAction(latin1(item.name));
    QImage icon = fnLoadResBitmap(item.categoryKey);
    if (!icon.isNull()) a->setIcon(QIcon(QPixmap::fromImage(icon)));
    const std::string name = item.name;
    connect(a, &QAction::triggered, this, [this, name] {
      // A caption that is no longer a known game does nothing.
      const int id = fnGameIdFromName(ctx, name);
      if (id >= 0) fnSelectGameForUser(ctx, id, name, fnGetStateField(ctx, CurrentPlayer), true);
    });
  }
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

void TfrmMain::showBareBackground(GameContext&) {
  view->fnPaintBackgroundFromOptions(view->bufferSurface());
  view->fnBlitBufferScrolled();
  table->update();
}

void TfrmMain::openGameChooser(GameContext&) {
  if (gameChooser) gameChooser();
}

void TfrmMain::showClock(GameContext&) { lblTempo->setText(latin1(ctx.Main.ClockLabel)); }

void TfrmMain::setGameCommandsRunning(GameContext&, bool running) {
  mnuQuitGame->setEnabled(running);
}

void TfrmMain::hideBoardScrollBar(GameContext&) {
  scrBarMain->setValue(0);
  scrBarMain->hide();
  view->ScrollBarVisible = false;
}

int TfrmMain::boardScrollPosition(GameContext&) {
  return scrBarMain->isVisible() ? scrBarMain->value() : 0;
}

void TfrmMain::setWinAnimationFilter(GameContext&, bool on) {
  gate.setMode(on ? EventGate::Mode::WinAnimation : EventGate::Mode::Normal);
}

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

void TfrmMain::setCustomizeEnabled(bool) {
  // The preferences dialog is not part of the program yet: its command
  // stays disabled.
}

void TfrmMain::invalidate(int left, int top, int right, int bottom, bool whole) {
  if (whole)
    table->repaint();
  else
    table->repaint(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

}  // namespace pz
