// What the engine asks of the table picture and of the program's window:
// repaints, card flights, the animated deal, the card counter and the
// enabling of commands. The Qt program implements these; tests use fakes or
// the do-nothing defaults. Every method has an empty default body, so an
// implementation overrides only what it draws.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
  // Copies the background over the grid cell of a card (grid games).
  virtual void clearGridCell(int /*card*/) {}
  // Window place of card k (0-based from the bottom) of a named pile; leaves
  // x and y alone when the view cannot tell (they then hold the pile's place).
  virtual void cardPlace(const std::string& /*name*/, int /*index*/, int /*k*/, int& /*x*/,
                         int& /*y*/) {}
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
  // The deal counter box of the families that count deals.
  virtual void drawDealCounterBox() {}
  // The pile and card under a window point: the card (0 = none), the pile's
  // name ("" = none) and the card's rectangle.
  virtual int locatePileCard(int /*x*/, int /*y*/, std::string& name, int& left, int& top,
                             int& right, int& bottom) {
    name.clear();
    left = top = right = bottom = 0;
    return 0;
  }
  // Window place of slot `slot` (0-based) of the grid line; leaves x and y
  // alone when the view cannot tell.
  virtual void gridSlotPlace(int /*slot*/, int& /*x*/, int& /*y*/) {}
};

// The play routines that carry a decided move out: the move execution by
// target name, the merging of undo steps and the end of a game.
class IPlay {
 public:
  virtual ~IPlay() = default;
  virtual bool executeMove(GameContext& /*ctx*/, int /*card*/, const std::string& /*target*/) {
    return false;
  }
  virtual void dropUndoSteps(GameContext& /*ctx*/, int /*count*/) {}
  virtual void gameOver(GameContext& /*ctx*/) {}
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
};

// The steps of a game's life that the undo, saved-game and session routines
// ask for besides IPlay: dealing a game, the abandon question, the table
// set-up, the score, the clock and the main window. The program wires them
// to its routines; the defaults do nothing (a new game and the abandon
// question say yes, the set-up says no rules were loaded).
class IGameFlow {
 public:
  virtual ~IGameFlow() = default;
  // Starts play on the table: deals a new game (deal true) or takes the piles
  // as they stand (deal false).
  virtual bool newGame(GameContext& /*ctx*/, bool /*deal*/, bool /*animateDeal*/,
                       bool /*keepAppearance*/) {
    return true;
  }
  // May the game in progress be thrown away? An empty text asks the
  // standard question.
  virtual bool confirmAbandonGame(GameContext& /*ctx*/, const std::string& /*text*/) {
    return true;
  }
  // Loads the current game's rules and lays the table out; false without rules.
  virtual bool setupTable(GameContext& /*ctx*/) { return false; }
  virtual void recomputeScore(GameContext& /*ctx*/) {}
  // Applies the state field CardSize to the card pictures and the table.
  virtual void applyCardSize(GameContext& /*ctx*/) {}
  virtual void updateCaption(GameContext& /*ctx*/) {}
  // Seconds the running game has been played (0 when the clock is stopped).
  virtual int elapsedSeconds(GameContext& /*ctx*/) { return 0; }
  // Starts the clock as if the game had been played for `seconds` already.
  virtual void startClockAt(GameContext& /*ctx*/, int /*seconds*/) {}
  // Shows a stopped clock at 0:00:00.
  virtual void resetClockLabel(GameContext& /*ctx*/) {}
  // Covers the window and the back buffer with the bare background.
  virtual void showBareBackground(GameContext& /*ctx*/) {}
  // Opens the game chooser.
  virtual void openGameChooser(GameContext& /*ctx*/) {}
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
IPlay& nullPlay();
IGameFlow& nullGameFlow();
IFileDialogs& nullFileDialogs();

// The engine's services; every pointer defaults to its do-nothing instance.
struct EngineServices {
  IView* view = &nullView();
  ICardCounter* cardCounter = &nullCardCounter();
  IUiState* uiState = &nullUiState();
  IPlay* play = &nullPlay();
  IGameFlow* flow = &nullGameFlow();
  IFileDialogs* fileDialogs = &nullFileDialogs();
};

// The engine services of a context (GameContext::engineSvc), or the
// do-nothing set when none was attached.
EngineServices& engineServices(GameContext& ctx);

}  // namespace pz
