// What the engine asks of the table picture and of the program's window:
// repaints, card flights, the animated deal, the card counter and the
// enabling of commands. The Qt program implements these; tests use fakes or
// the do-nothing defaults. Every method has an empty default body, so an
// implementation overrides only what it draws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ports.h"

namespace pz {

struct GameContext;

// The table picture.
class IView {
 public:
  virtual ~IView() = default;
  // The whole window and the card counter window.
  virtual void repaintAll() {}
  // The top of one named pile after a change ("Mazzo", "Mazzo_Vis",
  // "Mazzo_Waste", "Dest"NN, "Appogg"NN); index is the pile's 0-based index.
  virtual void drawPileTop(const std::string& /*name*/, int /*index*/) {}
  // Repairs a tableau pile ("Fila"NN) or reserve ("Appogg"NN) after cards
  // left it: newPile and oldPile are its line after and before, x its X.
  virtual void redrawPileChange(const std::string& /*newPile*/, const std::string& /*oldPile*/,
                                int /*x*/, const std::string& /*name*/) {}
  // A reserve in special mode -11 is repainted whole.
  virtual void redrawPile(const std::string& /*name*/) {}
  // Draws a card just turned face up at (x, y) (window coordinates), with the
  // shadow offset when `shadowed`, animating in place.
  virtual void drawCardFaceUp(int /*card*/, int /*x*/, int /*y*/, bool /*shadowed*/) {}
  // Draws the card's face at (x, y) (window coordinates) on its new place.
  virtual void drawCard(int /*card*/, int /*x*/, int /*y*/) {}
  // Restores the corners of tableau pile i's first card from the background.
  virtual void redrawTableauPileCorners(int /*pileIndex*/) {}
  // The animated deal of a new game (the piles are already dealt).
  virtual void animateDeal() {}
  // One card flying from one place to another (window coordinates).
  virtual void flyCard(int /*card*/, int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/) {}
  // The flight of the drag image (or of a fresh one-card image when
  // buildImage) from (fromX, fromY) to (toX, toY); lift drops it from the
  // shadow offset, quick takes deal steps, landInBuffer leaves it in the
  // back buffer.
  virtual void animateCardMove(int /*card*/, int /*fromX*/, int /*fromY*/, bool /*buildImage*/,
                               bool /*lift*/, bool /*quick*/, bool /*landInBuffer*/,
                               int /*toY*/, int /*toX*/) {}
  // Composes the drag image: the faces (codes 1-52) bottom first, each
  // `step` pixels below the previous one.
  virtual void buildDragImage(const std::vector<int>& /*faces*/, int /*step*/) {}
  // Draws the whole table into the back buffer and shows it.
  virtual void redrawTable() {}
  // The same, right after paintBackground(): the background just painted
  // may be taken as it stands.
  virtual void redrawTableOnBackground() { redrawTable(); }
  // The empty-pile marker of "Mazzo" or "Mazzo_Vis", on the window and in
  // the back buffer.
  virtual void drawEmptyPileMarker(const std::string& /*name*/) {}
  // The background repainted into the back buffer (a new appearance).
  virtual void paintBackground() {}
  // The whole table drawn with the deal animation.
  virtual void drawTableDealing() {}
  // The win animation of a won game (style 1 or 2); ends on a click or key.
  virtual void winAnimation(int /*style*/) {}

  // ---- Pointer and board displays (window coordinates throughout) ----
  // Marks or unmarks a card rectangle by inverting it, on the window and in
  // the back buffer alike (corners kept); a second call restores it.
  virtual void invertCardRect(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}
  // The stock's pressed (a card back) or normal picture at (x, y), shown at once.
  virtual void drawStockImage(int /*x*/, int /*y*/, bool /*pressed*/) {}
  // A whole card face drawn on the window only (a peek at a covered card),
  // and the back buffer copied back over such a card at (x, y).
  virtual void drawFloatingCard(int /*card*/, int /*x*/, int /*y*/) {}
  virtual void eraseFloatingCard(int /*x*/, int /*y*/) {}
  // Moves the drag image (with its shadow) so that its top left is (x, y),
  // repairing what it uncovers; ctx.Main.DragFrameRect still holds the old
  // place during the call and the new one after it.
  virtual void moveDragImage(int /*x*/, int /*y*/) {}
  // The drag image and its shadow, standing at the frame (left, top, right,
  // bottom), leave the window once the hand is empty (its card put down,
  // flown or not): the window shows the back buffer again there.
  virtual void eraseDragImage(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}
  // Copies the bare background over a rectangle of the back buffer and shows it.
  virtual void restoreBackground(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}
  // Size of the poker panel picture ("Panel_pk"); left alone when unknown.
  virtual void pokerPanelSize(int& /*width*/, int& /*height*/) {}
  virtual void drawPokerPanel(int /*x*/, int /*y*/) {}
  // The panel's texts: line 1 bold at (x + 7, y + 5), line 2 at y + 21, the
  // label bold at y + 41 followed by the value; each line cleared in white
  // up to 10 pixels before the right edge (x + width).
  virtual void drawPokerPanelText(int /*x*/, int /*y*/, int /*width*/, const std::string& /*line1*/,
                                  const std::string& /*line2*/, const std::string& /*label*/,
                                  const std::string& /*value*/) {}
  // A white box with the text centred in it; an empty text restores the
  // background over the box instead.
  virtual void drawLabelBox(int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                            const std::string& /*text*/) {}
};

// The card counter window.
class ICardCounter {
 public:
  virtual ~ICardCounter() = default;
  virtual bool isVisible() { return false; }
  // A card changed place or face: mode 2 for the place it left, 1 for the
  // place it reached; card -1 asks for a full refresh. pileKind as the pile
  // kinds of the removal search (1 stock .. 6 reserve).
  virtual void cardChanged(int /*card*/, int /*pileKind*/, bool /*faceUp*/, int /*mode*/) {}
  virtual void stockTopChanged(int /*step*/) {}
  virtual void refreshIfReady() {}
};

// One entry of the favourite-games menu: the game's name and the key of its
// category picture.
struct FavouriteGameItem {
  std::string name;
  std::string categoryKey;
};

// Enabling and checking of commands in the window's menus and toolbars.
class IUiState {
 public:
  virtual ~IUiState() = default;
  // Undo and redo on both toolbars and in the menu (enabled glyphs or the
  // greyed ones).
  virtual void setUndoRedoButtons(bool /*enabled*/) {}
  // Auto-play on the toolbars and in the menu.
  virtual void setAutoPlayButton(bool /*enabled*/) {}
  // Every other command that needs a game: new, restart, save, rules, select,
  // quit game, pause, demo, customised rules.
  virtual void refreshGameButtons(bool /*enabled*/) {}
  // Whether the New button is enabled (false while no game is selected).
  virtual bool gameButtonsEnabled() { return true; }
  // Replaces the favourite games at the end of the game menu; no items: no
  // favourites sub-menu at all.
  virtual void setFavouritesMenu(const std::vector<FavouriteGameItem>& /*items*/) {}
  // The hourglass cursor on (true) or the previous cursor back (false).
  virtual void setBusy(bool /*busy*/) {}
  // The score label.
  virtual void showScore(int /*score*/) {}
  // Swallows key and button presses (true) until put back (false), around
  // animations that let messages run.
  virtual void setBusyFilter(bool /*on*/) {}
  // Hides the pile-size hint.
  virtual void hidePileSizeHint() {}
};

// What a game's life asks of the main window: its caption, the card
// pictures, the bare background, the game chooser, the clock label, the
// commands that need a running game, the win-animation filter and closing.
// The defaults do nothing.
class IGameFlow {
 public:
  virtual ~IGameFlow() = default;
  // Applies the state field CardSize to the card pictures and the table.
  virtual void applyCardSize(GameContext& /*ctx*/) {}
  virtual void updateCaption(GameContext& /*ctx*/) {}
  // Asks the main window and the card counter to repaint from the pictures
  // they hold, when the program next waits for input; nothing is redrawn.
  virtual void repaintWindow(GameContext& /*ctx*/) {}
  // Covers the window and the back buffer with the bare background.
  virtual void showBareBackground(GameContext& /*ctx*/) {}
  // Opens the game chooser.
  virtual void openGameChooser(GameContext& /*ctx*/) {}
  // Shows the clock label (ctx.Main.ClockLabel); it is painted when the
  // program next waits for input.
  virtual void showClock(GameContext& /*ctx*/) {}
  // Shows the game's final time on the clock label at game over: a window
  // that opens over the main window before the program waits for input
  // (the hi-scores, the game won, a message) finds it painted.
  virtual void showFinalClock(GameContext& ctx) { showClock(ctx); }
  // Enables the pause and quit-game commands (a game runs) or disables them.
  virtual void setGameCommandsRunning(GameContext& /*ctx*/, bool /*running*/) {}
  // A new random background, deck or card back as the options ask.
  virtual void randomizeAppearance(GameContext& /*ctx*/) {}
  // The board scroll bar: hidden for a new deal, updated after a move for
  // the lowest card drawn; its position.
  virtual void hideBoardScrollBar(GameContext& /*ctx*/) {}
  virtual void updateBoardScrollBar(GameContext& /*ctx*/) {}
  virtual int boardScrollPosition(GameContext& /*ctx*/) { return 0; }
  // During the win animation a click or key ends it (true); false puts the
  // saved message handler back.
  virtual void setWinAnimationFilter(GameContext& /*ctx*/, bool /*on*/) {}
  // Closes the main window (a close asked for during the win animation).
  virtual void closeMainWindow(GameContext& /*ctx*/) {}
  // Switches the demo player off, its bar and background with it, before a
  // game starts or the program is left without one.
  virtual void endDemo(GameContext& /*ctx*/) {}
};

// The statistics, hi-scores, overall score and game-won window of a
// finished game.
class IStats {
 public:
  virtual ~IStats() = default;
  // Whether the game ending now may be recorded; when not, the user has
  // been told why, and game over records nothing.
  virtual bool mayRecord(GameContext& /*ctx*/) { return true; }
  // The player's statistics of the current game: one more game, won or lost.
  virtual void updatePlayerStats(GameContext& /*ctx*/, bool /*won*/) {}
  // The hi-score table of the game (and the overall score with it).
  virtual void enterHiScore(GameContext& /*ctx*/, int /*gameId*/, const std::string& /*player*/,
                            const std::string& /*scoringMode*/, int /*score*/,
                            int64_t /*gameSeconds*/, const DateTime& /*end*/) {}
  // The game-won window, shown modally.
  virtual void showGameWon(GameContext& /*ctx*/) {}
};

// The open and save dialogs and the three-way question of the save command.
class IFileDialogs {
 public:
  enum class Answer { Yes, No, Cancel };
  virtual ~IFileDialogs() = default;
  // The file chosen, or nothing when the dialog was cancelled. `filter` is
  // "Name|patterns" (blank-separated patterns); `defaultExt` is added to a
  // name typed without one. The save dialog does not ask about overwriting.
  virtual std::optional<std::filesystem::path> saveFile(const std::string& /*title*/,
                                                        const std::filesystem::path& /*dir*/,
                                                        const std::string& /*filter*/,
                                                        const std::string& /*defaultExt*/) {
    return std::nullopt;
  }
  virtual std::optional<std::filesystem::path> openFile(const std::string& /*title*/,
                                                        const std::filesystem::path& /*dir*/,
                                                        const std::string& /*filter*/) {
    return std::nullopt;
  }
  // A warning with the buttons Yes, No and Cancel.
  virtual Answer askYesNoCancel(const std::string& /*text*/) { return Answer::Cancel; }
};

// Do-nothing implementations (shared, stateless).
IView& nullView();
ICardCounter& nullCardCounter();
IUiState& nullUiState();
IGameFlow& nullGameFlow();
IStats& nullStats();
IFileDialogs& nullFileDialogs();

// The engine's services; every pointer defaults to its do-nothing instance.
struct EngineServices {
  IView* view = &nullView();
  ICardCounter* cardCounter = &nullCardCounter();
  IUiState* uiState = &nullUiState();
  IGameFlow* flow = &nullGameFlow();
  IStats* stats = &nullStats();
  IFileDialogs* fileDialogs = &nullFileDialogs();
};

// The engine services of a context (GameContext::engineSvc), or the
// do-nothing set when none was attached.
EngineServices& engineServices(GameContext& ctx);

}  // namespace pz
