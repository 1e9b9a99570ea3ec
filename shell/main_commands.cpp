// The main window's commands: the command table the menus, toolbars and
// short-cuts are built from, the commands' handlers, and the windows that
// other files connect to them.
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
#include "engine/new_game.h"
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
#include "foundation/web_addresses.h"
#include "platform/latin1.h"
#include "platform/qt_services.h"
#include "shell/board_commands.h"
#include "shell/dlg_custom_help.h"
#include "shell/dlg_customize.h"
#include "shell/dlg_customize_rules.h"
#include "shell/dlg_open_game.h"
#include "shell/info_menus.h"
#include "shell/stat_menus.h"
#include "shell/table_widget.h"
#include "tableview/draw/card_images.h"
#include "tableview/draw/table_view.h"
#include "table/geometry.h"

namespace pz {

using web::ChampionsPage;
using web::DownloadPage;

// Builds every menu through the command table, so later code can give each named item its run with
// setRun and have it enabled by its own test. The items with no run here are mnuSelect, the
// favourites, tips, newsletter, about, pause and demo items, which get theirs in
// fnConnectInfoWindows and fnConnectBoardCommands.
void TfrmMain::createMenus() {
  commands_ = new CommandTable(this);
  // Wraps a member function of this window into a run callback.
  auto always = [this](void (TfrmMain::*f)()) { return [this, f] { (this->*f)(); }; };
  // The flag is captured by reference, so each refresh reads the member's current value rather
  // than its value at build time. The flags passed here are members of this window and live as
  // long as the table.
  auto when = [](const bool& flag) { return [&flag] { return flag; }; };
  // The commands that act on the game on the table are offered only while
  // there is one: a game in progress (Undo and Redo also step the demo).
  const auto running = [this] { return gameCommands_ && running_; };
  // Unlike running, this is also true while the demo is active and no game is in progress.
  const auto onTable = [this] { return undoRedo_ && (running_ || ctx.DemoModeActive); };
  CommandTable& t = *commands_;
  QMenuBar* bar = menuBar();
  using K = QKeySequence;

  mnuPartita = bar->addMenu("&File");
  mnuNew = t.add(mnuPartita, {"mnuNew", "&New game", K(Qt::Key_F2), 4014,
                              always(&TfrmMain::mnuNewClick), when(gameCommands_), "NEW", "New"});
  // Enabled only while a game chooser is set.
  mnuOpen = t.add(mnuPartita, {"mnuOpen", "&Open a game", K(Qt::CTRL | Qt::Key_F12), 4015,
                               [this] { openGameChooser(ctx); }, [this] { return bool(gameChooser); },
                               "OPEN", "Open"});
  // Restart is offered while there is a deal of the player's to go back to.
  mnuRestartGame = t.add(mnuPartita, {"mnuRestartGame", "&Restart game", K(Qt::CTRL | Qt::Key_F2),
                                      4001, always(&TfrmMain::mnuRestartGameClick),
                                      [this] { return gameCommands_ && fnDealToRestart(ctx); },
                                      "RESTART", "Restart"});
  // Its run comes from fnConnectInfoWindows.
  mnuSelect = t.add(mnuPartita, {"mnuSelect", "S&elect a game number...", K(Qt::Key_F3), 4002,
                                 {}, when(gameCommands_)});
  // Never offered.
  mnuRandomGame = t.add(mnuPartita, {"mnuRandomGame", "Rand&om game", {}, 0, {}, {}, nullptr,
                                     nullptr, false, false});
  mnuSave = t.add(mnuPartita, {"mnuSave", "&Save...", K(Qt::SHIFT | Qt::CTRL | Qt::Key_F12), 4003,
                               always(&TfrmMain::mnuSaveClick), running, "SAVE", "Save"});
  // Neither a run nor an enabled test is given here.
  mnuPlayers = t.add(mnuPartita, {"mnuPlayers", "&Players...", K(Qt::CTRL | Qt::Key_L), 1002});
  mnuPartita->addSeparator();
  // No enabled test is given, so Exit stays available during a game. close() goes through the
  // window's normal close handling.
  mnuEsci = t.add(mnuPartita, {"mnuEsci", "E&xit", {}, 4004, always(&TfrmMain::mnuEsciClick), {},
                               "EXIT", "Exit"});

  mnuGameMenu = bar->addMenu("&Game");
  mnuUndo = t.add(mnuGameMenu, {"mnuUndo", "&Undo", K(Qt::CTRL | Qt::Key_Z), 4005,
                                always(&TfrmMain::mnuUndoClick), onTable, "UNDO", "Undo",
                                false, true, true});
  mnuRedo = t.add(mnuGameMenu, {"mnuRedo", "&Redo", K(Qt::CTRL | Qt::Key_Y), 4006,
                                always(&TfrmMain::mnuRedoClick), onTable, "REDO", "Redo",
                                false, true, true});
  mnuGameMenu->addSeparator();
  // Its run comes from fnConnectBoardCommands, which reads the tick to decide between pausing and
  // resuming.
  mnuPause = t.add(mnuGameMenu, {"mnuPause", "P&ause", K(Qt::CTRL | Qt::Key_P), 0, {}, running,
                                 nullptr, nullptr, true});
  mnuQuitGame = t.add(mnuGameMenu, {"mnuQuitGame", "&Quit game", K(Qt::CTRL | Qt::Key_Q), 0,
                                    always(&TfrmMain::mnuQuitGameClick), running});
  // Enabled by autoPlay_. mnuAutoPlayClick keeps its tick in step with both toolbar buttons.
  mnuAutoPlay = t.add(mnuGameMenu, {"mnuAutoPlay", "Au&toplay", K(Qt::Key_F7), 4007,
                                    always(&TfrmMain::mnuAutoPlayClick), when(autoPlay_),
                                    "AUTOPLAY", "Autoplay", true, true, true});
  // Hidden; its short-cut works all the same.
  mnuDemo = t.add(mnuGameMenu, {"mnuDemo", "&Demo", K(Qt::CTRL | Qt::Key_D), 0, {},
                                when(gameCommands_), nullptr, nullptr, false, false});

  mnuStatistics = bar->addMenu("&Statistics");
  // Game statistics and the items after it get no run here.
  mnuGameStatistics = t.add(mnuStatistics, {"mnuGameStatistics", "&Game statistics...",
                                            K(Qt::Key_F4), 0, {}, {}, "STAT", "Statistics"});
  mnuPlayersStatistics = t.add(mnuStatistics, {"mnuPlayersStatistics", "&Players statistics..."});
  mnuAllGamesStatistics =
      t.add(mnuStatistics, {"mnuAllGamesStatistics", "&All games statistics..."});
  mnuLogStatistics = t.add(mnuStatistics, {"mnuLogStatistics", "&Log statistics..."});
  mnuStatistics->addSeparator();
  mnuHiScores = t.add(mnuStatistics, {"mnuHiScores", "&Hi-Scores...", K(Qt::Key_F9), 4009});
  mnuOverallScore = t.add(mnuStatistics, {"mnuOverallScore", "Overall score..."});
  // The menu is parented to the window, so it is deleted with it even though the bar never shows
  // it.
  mnuTournament = new QMenu("&Tournament", this);  // never reachable
  t.add(mnuTournament, {"mnuTourManager", "&Tournament manager..."});
  t.add(mnuTournament, {"mnuTourPlay", "&Play tournament..."});
  t.add(mnuTournament, {"mnuTourNext", "&Next game"});
  t.add(mnuTournament, {"mnuTourScore", "&Tournament score..."});
  t.add(mnuTournament, {"mnuTourEnd", "&End tournament"});

  mnuOpzioni = bar->addMenu("&Tools");
  // Customize is withheld while a game plays with the smaller card set a
  // narrow screen forces on it.
  mnuCustomize = t.add(mnuOpzioni, {"mnuCustomize", "C&ustomize...", K(Qt::CTRL | Qt::Key_U), 1019,
                                    {}, when(customizeEnabled_)});
  mnuCustomizeRules = t.add(mnuOpzioni, {"mnuCustomizeRules", "Customize &rules...",
                                         K(Qt::CTRL | Qt::Key_R), 0, {}, when(gameCommands_)});
  mnuFavoriteGames = t.add(mnuOpzioni, {"mnuFavoriteGames", "&Favorite games...",
                                        K(Qt::CTRL | Qt::Key_F), 1011});
  // Ticked while the counter window is shown.
  mnuCardCounter = t.add(mnuOpzioni, {"mnuCardCounter", "&Card counter...", K(Qt::Key_F8), 1022,
                                      {}, {}, nullptr, nullptr, true});

  mnuAiuto = bar->addMenu("&?");
  mnuRules = t.add(mnuAiuto, {"mnuRules", "&Rules", K(Qt::Key_F1), 4013,
                              always(&TfrmMain::mnuRulesClick), when(gameCommands_), "RULES",
                              "Rules"});
  Sommario1 = t.add(mnuAiuto, {"Sommario1", "&Contents", {}, 4012,
                               [this] { ctx.svc.help->showTopic("proc", 4012); }});
  mnuTips = t.add(mnuAiuto, {"mnuTips", "&Tip of the Day...", {}, 4018});
  mnuParvenzaontheWebMenu = mnuAiuto->addMenu("[Program] on the &Web...");
  // The submenu's own action is kept, so the item can be handled as a QAction like the other
  // commands.
  mnuParvenzaontheWeb = mnuParvenzaontheWebMenu->menuAction();
  mnuWeb = t.add(mnuParvenzaontheWebMenu, {"mnuWeb", "[Program] &Update...", {}, 4021,
                                           always(&TfrmMain::mnuWebClick)});
  mnuNews = t.add(mnuParvenzaontheWebMenu, {"mnuNews", "&Newsletter...", {}, 4017});
  mnuPublishOvrScore =
      t.add(mnuParvenzaontheWebMenu,
            {"mnuPublishOvrScore", "Publishing your Overall Score on the Internet..."});
  mnuSeeChampions =
      t.add(mnuParvenzaontheWebMenu, {"mnuSeeChampions",
                                      "Check \"[Program_sw] Champions\" out on the Web...", {}, 0,
                                      always(&TfrmMain::mnuSeeChampionsClick)});
  mnuAiuto->addSeparator();
  Informazionisu1 = t.add(mnuAiuto, {"Informazionisu1", "A&bout...", {}, 4011});

  // Pop-up menus of the toolbars and the two panels.
  popTB = new QMenu(this);
  // Each toolbar and panel action calls its setter with true as the second argument.
  Largeicons1 = popTB->addAction("Large icons", this, [this] { fnSetToolbarLarge(true, true); });
  Smallicons1 = popTB->addAction("Small icons", this, [this] { fnSetToolbarLarge(false, true); });
  popTB->addSeparator();
  Buttonflat1 = popTB->addAction("Flat button", this, [this] { fnSetToolbarFlat(true, true); });
  Buttonnoflat1 =
      popTB->addAction("No flat button", this, [this] { fnSetToolbarFlat(false, true); });
  popTB->addSeparator();
  mnuShowTime = popTB->addAction("Show time", this, [this] { fnShowTimePanel(true, true); });
  mnuShowScore = popTB->addAction("Show score", this, [this] { fnShowScorePanel(true, true); });
  // Only the icon-size and flat-button pairs are checkable.
  for (QAction* a : {Largeicons1, Smallicons1, Buttonflat1, Buttonnoflat1}) a->setCheckable(true);
  // The starting state is large icons and flat buttons.
  Largeicons1->setChecked(true);
  Buttonflat1->setChecked(true);
  // Show time and Show score start disabled.
  mnuShowTime->setEnabled(false);
  mnuShowScore->setEnabled(false);
  popTime = new QMenu(this);
  mnuHideTime = popTime->addAction("&Hide", this, [this] { fnShowTimePanel(false, true); });
  popScore = new QMenu(this);
  mnuHideScore = popScore->addAction("Hide", this, [this] { fnShowScorePanel(false, true); });
}

// ---- Commands -------------------------------------------------------------------------

// What the board commands reach of the window.
int TfrmMain::topBarLineY() const { return pnlLineaNera->y(); }
void TfrmMain::setDemoChecked(bool on) {
  mnuDemo->setChecked(on);
  // What the demo withholds (Restart) follows it at once.
  commands_->refresh();
}
// Only the tick changes; the pause itself is run through the board commands.
void TfrmMain::setPauseChecked(bool on) { mnuPause->setChecked(on); }

void fnConnectBoardCommands(TfrmMain& w) {
  BoardCommands& b = *w.board;
  // Attached first, because the runs set below reach the board through w.
  b.attach(w);
  CommandTable& t = w.commands();
  // The item ticked itself back: its state is still the one before the click.
  t.setRun("mnuPause", [&w] { w.board->fnPauseGame(!w.mnuPause->isChecked()); });
  t.setRun("mnuDemo", [&w] { w.board->fnToggleDemo(); });
  // The demo playing by itself stops for any command (Undo and Redo step it
  // from where it stopped).
  QObject::connect(&t, &CommandTable::commandStarting, &b, [&b] {
    // Only a demo that is playing by itself is stopped; a stopped demo is left as it is.
    if (b.demoPlaying()) b.fnReleaseDemoPlayButtons();
  });
  // The item is hidden; the command table gives its Ctrl+D to the window.
  w.mnuDemo->setCheckable(true);  // its tick shows the demo player is on
}

// Each connect call gives runs to items made in createMenus, so createMenus must have run first.
// Board commands come last.
void TfrmMain::connectWindows() {
  fnConnectStatisticsWindows(*this, stats_);
  fnConnectCustomizeRules(*this);
  fnConnectGameChooser(*this);
  fnConnectInfoWindows(*this);
  fnConnectCustomize(*this);
  fnConnectBoardCommands(*this);
}

void TfrmMain::showStartupInfoWindows() { fnStartupInfoWindows(*this); }

void TfrmMain::mnuNewClick() {
  // The current game id is trimmed and parsed. An empty or non-numeric field gives -1 and nothing
  // happens, while " 12 " gives 12 and the command goes on.
  if (strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1) < 0) return;
  // If the user declines to abandon the game in progress, nothing changes.
  if (!fnConfirmAbandonGame(ctx, "")) return;
  // The current game is ended before the new deal number is drawn and the new game starts, with
  // the sound played in between.
  fnGameOver(ctx);
  fnPlaySoundWait(ctx, "New", fnGetStateField(ctx, SoundNewGame) == "Y");
  fnNewDealNumber(ctx);
  fnNewGame(ctx, true, true, false);
}

// Goes back to the deal through fnLoadGame.
void TfrmMain::mnuRestartGameClick() { fnLoadGame(ctx, false, false); }
void TfrmMain::mnuSaveClick() {
  // Checked again at run time, on top of the menu's enabled test.
  if (ctx.Main.GameInProgress) fnSaveGame(ctx);
}
void TfrmMain::mnuEsciClick() { close(); }
// While the demo runs its moves are taken back and made again through its
// bar, which keeps its count.
void TfrmMain::mnuUndoClick() {
  // While the demo is active, the step goes to the demo bar and the game's own undo is not
  // touched.
  if (ctx.DemoModeActive) return board->demoStep(-1);
  fnUndoRedo(ctx, true, false);
}
void TfrmMain::mnuRedoClick() {
  if (ctx.DemoModeActive) return board->demoStep(1);
  fnUndoRedo(ctx, false, false);
}

void TfrmMain::mnuQuitGameClick() {
  if (!fnConfirmAbandonGame(ctx, "")) return;
  fnQuitAndOpen(ctx);
}

void TfrmMain::mnuAutoPlayClick() {
  // The menu tick is taken as the autoplay state. Turning it off clears all three ticks and
  // AutoPlayTicked without playing; turning it on sets them and plays at once.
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
  fnAutoPlayAndFill(ctx);
}

void TfrmMain::mnuRulesClick() { fnShowRulesHelp(ctx, this, -1); }

void TfrmMain::mnuWebClick() {
  // The "\r" breaks the message line.
  if (ctx.svc.ui->askOkCancel(std::string(ProductTitle) +
                          " will now open the download page from our Web site.\rClick OK to continue."))
    fnOpenLink("HTTP", DownloadPage);
}

void TfrmMain::mnuSeeChampionsClick() {
  if (ctx.svc.ui->askOkCancel(std::string(ProductTitle) + " will now open the page: " + ChampionsPage +
                          "\rClick OK to continue."))
    fnOpenLink("HTTP", ChampionsPage);
}

bool TfrmMain::fnOpenLink(const std::string& kind, const std::string& target) {
  // An address that cannot be built is told as a parameter error and nothing is opened.
  std::optional<std::string> address = fnLinkAddress(kind, target);
  if (!address) {
    ctx.svc.ui->info("Error in parameters");
    return false;
  }
  // The busy state is set around the shell call and cleared again before the shell's result is
  // returned.
  setBusy(true);
  const bool ok = ctx.svc.shell->open(*address);
  setBusy(false);
  return ok;
}

}  // namespace pz
