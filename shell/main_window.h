// The main window: menu bar, the two toolbars, clock and score panels, the
// demo bar, the board scroll bar, the pile-size hint, the status bar and the
// table itself. It is the composition root of the window's parts: it owns
// the table view, the command table (menus, toolbars, short-cuts) and the
// board commands, serves the engine's window ports (commands, caption,
// clock, input filter, table metrics) and holds the start-up and shut-down
// steps that run inside the window.
#pragma once

#include <QCursor>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_ports.h"
#include "foundation/context.h"
#include "foundation/settings.h"
#include "platform/resources_qt.h"
#include "shell/board_commands.h"
#include "shell/commands.h"
#include "shell/event_gate.h"
#include "shell/file_dialogs.h"
#include "shell/startup.h"
#include "shell/table_widget.h"
#include "stats/stats_recorder.h"
#include "table/table_state.h"

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QTimer;
class QToolButton;
class QFrame;

namespace pz {

class ClockBeforeWindows;
class TableView;

// The window caption: "Parvenza 2000 [game]  [player]" and, when a deal
// number is set, "  [deal]"; with no game selected (no game name) only
// "Parvenza 2000 [player]". `player`, when given, is shown in place of CurrentPlayer (the
// name a demo is played under).
std::string fnCaptionText(const GameContext& ctx, const std::string& player = {});

// The address fnOpenLink opens for a link kind ("EMAIL" or "HTTP", any
// case) and target; nothing for another kind.
std::optional<std::string> fnLinkAddress(const std::string& kind, const std::string& target);

class TfrmMain : public QMainWindow,
                 public IUiState,
                 public IGameFlow,
                 public ITableWindow,
                 public IStartupWindow,
                 public ITableMouse,
                 public BoardHost {
  Q_OBJECT
 public:
  TfrmMain(GameContext& ctx, const ScreenInfo& screen, QWidget* parent = nullptr);
  ~TfrmMain() override;

  GameContext& ctx;
  ScreenInfo screen;

  // ---- Components (the names the commands use) ------------------------------
  QMenu *mnuPartita, *mnuGameMenu, *mnuStatistics, *mnuOpzioni, *mnuAiuto, *mnuParvenzaontheWebMenu,
      *mnuTournament, *mnuFavourites = nullptr;
  QAction* mnuFavouritesSeparator = nullptr;
  QAction *mnuNew, *mnuOpen, *mnuRestartGame, *mnuSelect, *mnuRandomGame, *mnuSave, *mnuPlayers,
      *mnuEsci;
  QAction *mnuUndo, *mnuRedo, *mnuPause, *mnuQuitGame, *mnuAutoPlay, *mnuDemo;
  QAction *mnuGameStatistics, *mnuPlayersStatistics, *mnuAllGamesStatistics, *mnuLogStatistics,
      *mnuHiScores, *mnuOverallScore;
  QAction *mnuCustomize, *mnuCustomizeRules, *mnuFavoriteGames, *mnuCardCounter;
  QAction *mnuRules, *Sommario1, *mnuTips, *mnuParvenzaontheWeb, *mnuWeb, *mnuNews,
      *mnuPublishOvrScore, *mnuSeeChampions, *Informazionisu1;
  QMenu *popTB, *popTime, *popScore;
  QAction *Largeicons1, *Smallicons1, *Buttonflat1, *Buttonnoflat1, *mnuShowTime, *mnuShowScore,
      *mnuHideTime, *mnuHideScore;

  QWidget* client;  // the client area: the table with the panels over it
  TableWidget* table = nullptr;
  QFrame *Panel1, *pnlTB, *pnlTB1, *pnlLineaGrigia, *pnlLineaNera, *pnlLineUpDemo;
  // Buttons of the large toolbar, then of the small one, in toolbar order:
  // New, Open, Restart, Save, Undo, Redo, AutoPlay, Stat, Rules, Exit.
  std::vector<QToolButton*> largeButtons, smallButtons;
  std::vector<QWidget*> separators;  // sep_tb_large_1..4, sep_tb_small_1..4
  QToolButton *tbNew, *tbOpen, *tbRestart, *tbSave, *tbUndo, *tbRedo, *tbAutoPlay, *tbStat,
      *tbRules, *tbExit;
  QToolButton *tbNew1, *tbOpen1, *tbRestart1, *tbSave1, *tbUndo1, *tbRedo1, *tbAutoPlay1,
      *tbStat1, *tbRules1, *tbExit1;
  QFrame *pnlTempo, *pnlScore;
  QLabel *lblTempo2, *lblTempo, *lblScore2, *lblScore;
  QFrame* pnlDemo;         // board->pnlDemo
  QScrollBar* scrBarMain;  // board->scrBarMain
  QLabel* pnlPilesSize;
  QFrame* pnlStatusBar;
  QLabel *pnl_sb_giocatori, *pnl_sb_livello;
  QTimer* Timer1;

  // ---- Fields -------------------------------------------------------------------
  uint8_t StartupPending = 0;
  QRect CardRect;
  int CornerParameter = 0;
  EventGate gate;
  ResourceModule resourceModule;
  std::unique_ptr<TableView> view;
  // Scroll, demo, pause and random appearance.
  std::unique_ptr<BoardCommands> board;
  // The pointer table: pointer sets 10-14 and their held variants 20-24.
  std::map<int, QCursor> cursors;

  // Opens the game chooser; until one is attached, the first activation
  // deals the current game instead.
  std::function<void()> gameChooser;
  // Refill the chooser's folders that other windows change: the favourites
  // (the favourite games dialog) and the customised games (the customised
  // rules dialog). Nothing until the chooser is attached.
  std::function<void()> refreshFavouritesFolder, refreshCustomGamesFolder;

  // The command table the menus, toolbars and short-cuts are built from.
  const CommandTable& commands() const { return *commands_; }
  CommandTable& commands() { return *commands_; }

  // ---- Creation, activation, shut-down -------------------------------------------
  // Loads the resource module (a missing or damaged one stops the program)
  // and runs the start-up routine.
  void FormCreate();
  // The first activation's one-time work, then the activation's own.
  void m_AppActivate();
  void fnRestoreMainWindow();
  // The close protocol; true when the window may close.
  bool FormCloseQuery();
  void FormClose();

  // ---- Layout and repaint -------------------------------------------------------
  void fnUpdateCaption() override;
  void fnApplyCardSize() override;
  void fnArrangeTopBar() override;
  void fnResizeMainWindow() override;
  void fnFullRepaint() override;
  // Background and table into the back buffer, then onto the window.
  void fnRedrawTable();
  void fnRepaintAll() override;
  void fnShowTimePanel(bool show, bool save);
  void fnShowScorePanel(bool show, bool save);
  void fnSetToolbarLarge(bool large, bool save);
  void fnSetToolbarFlat(bool flat, bool save);
  void fnArrangeToolbarButtons();
  void fnShowPileSizeHint();
  bool fnOpenLink(const std::string& kind, const std::string& target);
  bool fnStopWinAnimation();

  // ---- Events of the table and the timer -----------------------------------------
  void Timer1Timer();
  void imgSfondoMouseDown(int button, int x, int y) override;
  void imgSfondoMouseMove(int x, int y, bool leftDown) override;
  void imgSfondoMouseUp(int button) override;
  void imgSfondoDblClick() override;

  // ---- Commands -----------------------------------------------------------------
  void mnuNewClick();
  void mnuRestartGameClick();
  void mnuSaveClick();
  void mnuEsciClick();
  void mnuUndoClick();
  void mnuRedoClick();
  void mnuQuitGameClick();
  void mnuAutoPlayClick();
  void mnuRulesClick();
  void mnuWebClick();
  void mnuSeeChampionsClick();
  // A favourite-games item: plays the game it names for the current player
  // and keeps the choice.
  void fnFavouriteGameClick(const std::string& caption);

  // ---- IUiState -------------------------------------------------------------------
  void setUndoRedoButtons(bool enabled) override;
  void setAutoPlayButton(bool enabled) override;
  void refreshGameButtons(bool enabled) override;
  bool gameButtonsEnabled() override;
  // Whether the game on the table lets Autoplay be offered.
  bool autoPlayOffered() const override { return autoPlay_; }
  void setFavouritesMenu(const std::vector<FavouriteGameItem>& items) override;
  void setBusy(bool busy) override;
  void showScore(int score) override;
  void setBusyFilter(bool on) override;
  void hidePileSizeHint() override;

  // ---- IGameFlow ------------------------------------------------------------------
  void applyCardSize(GameContext& ctx) override;
  void updateCaption(GameContext& ctx) override;
  void repaintWindow(GameContext& ctx) override;
  void showBareBackground(GameContext& ctx) override;
  void openGameChooser(GameContext& ctx) override;
  void showClock(GameContext& ctx) override;
  void showFinalClock(GameContext& ctx) override;
  void setGameCommandsRunning(GameContext& ctx, bool running) override;
  void randomizeAppearance(GameContext& ctx) override;
  void hideBoardScrollBar(GameContext& ctx) override;
  void updateBoardScrollBar(GameContext& ctx) override;
  int boardScrollPosition(GameContext& ctx) override;
  void setWinAnimationFilter(GameContext& ctx, bool on) override;
  void closeMainWindow(GameContext& ctx) override;
  void endDemo(GameContext& ctx) override;

  // ---- ITableWindow ---------------------------------------------------------------
  TableWindowMetrics metrics() override;
  void setCustomizeEnabled(bool enabled) override;
  void cardSizeChanged() override;
  void invalidate(int left, int top, int right, int bottom, bool whole) override;

  // ---- BoardHost ------------------------------------------------------------------
  GameContext& context() override { return ctx; }
  int topBarLineY() const override;
  void setDemoChecked(bool on) override;
  void setPauseChecked(bool on) override;
  EventGate& inputGate() override { return gate; }
  void dropHand() override;

  // ---- IStartupWindow -------------------------------------------------------------
  void replaceProgramTitles() override;
  void loadCursors() override;
  void resetFlags() override;
  void setToolbars(bool large, bool flat) override;
  void showFewColoursAdvice() override;
  void setCursorSet(int n) override;
  void showClockAndScore(bool time, bool score) override;
  void switchAutoPlayOn() override;
  void setStatusBarVisible(bool visible) override;
  void applyCardSize() override;

 protected:
  // The form's events: FormCloseQuery then FormClose, FormResize, FormShow,
  // FormKeyPress. FormPaint is the table widget's paint event (the window
  // picture onto the screen).
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // A window opening over this one (it is blocked) lets the hand go.
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void createMenus();  // the command table: menus, short-cuts
  // The windows behind the commands: each gets its command's handler and
  // what it needs of the window.
  void connectWindows();
  // The first activation's newsletter offer and tip of the day.
  void showStartupInfoWindows();
  void createToolbars();
  void createPanels();
  void writePreference(std::string_view key, const std::string& value);
  void writePreferenceInt(std::string_view key, int value);
  QCursor cursorFor(int n) const;
  QToolButton* visibleExitButton() const;
  QFrame* visibleToolbar() const;

  QtFileDialogs fileDialogs_{this};
  EngineServices engine_;
  StatsRecorder stats_;  // the statistics files behind game over
  TableServices tableSvc_;
  bool closing_ = false;
  bool activated_ = false;
  bool onScreen_ = false;  // the window has been shown and painted once
  int busyDepth_ = 0;
  int cursorSet_ = 11;
  CommandTable* commands_ = nullptr;
  ClockBeforeWindows* clockBeforeWindows_ = nullptr;  // the final time, painted before a window
  // What the commands' conditions read: a game is selected (the game
  // commands), undo and redo, auto-play, a game is running, the
  // preferences may be changed.
  bool gameCommands_ = true, undoRedo_ = true, autoPlay_ = true, running_ = false,
       customizeEnabled_ = true;
  bool toolTips_ = true;  // the toolbar buttons show their hints
};

}  // namespace pz
