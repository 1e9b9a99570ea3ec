// The main window's board commands: the board scroll bar, the demo player
// with its bar, the pause screen and the random appearance of a new deal.
// The controls are children of the client area; the commands reach the rest
// of the window (menus, panels, the input gate, repaints) through the
// BoardHost they are attached to.
//
// Files: board_commands.cpp (the controls), board_scroll.cpp (the scroll bar),
// board_demo.cpp, board_pause.cpp, board_appearance.cpp; their wiring to the
// window's commands is in main_commands.cpp.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "foundation/context.h"
#include "shell/event_gate.h"

class QFrame;
class QLabel;
class QScrollBar;
class QTimer;
class QToolButton;
class QWidget;

namespace pz {

class TableView;
class TfrmMain;

// What the board commands need of the window they belong to (the main
// window implements it).
class BoardHost {
 public:
  virtual ~BoardHost() = default;
  virtual GameContext& context() = 0;
  // The y of the black line closing the top bar (the toolbar, and the demo
  // bar while it shows).
  virtual int topBarLineY() const = 0;
  virtual void fnResizeMainWindow() = 0;
  virtual void fnFullRepaint() = 0;
  virtual void fnRepaintAll() = 0;
  virtual void fnUpdateCaption() = 0;
  virtual void fnArrangeTopBar() = 0;
  virtual void fnApplyCardSize() = 0;
  virtual void setBusy(bool busy) = 0;
  // Whether the game on the table lets Autoplay be offered, and its button.
  virtual bool autoPlayOffered() const = 0;
  virtual void setAutoPlayButton(bool enabled) = 0;
  virtual void setGameCommandsRunning(GameContext& ctx, bool running) = 0;
  // The ticks of the Demo and Pause menu items.
  virtual void setDemoChecked(bool on) = 0;
  virtual void setPauseChecked(bool on) = 0;
  virtual EventGate& inputGate() = 0;
  // The table lets go of what a press left in it (a held card goes back,
  // the pressed stock comes up without dealing): its release will not reach
  // the table.
  virtual void dropHand() = 0;
};

class BoardCommands : public QObject {
  Q_OBJECT
 public:
  // The scroll bar and the demo bar are children of `client`, the area the
  // table is drawn on.
  BoardCommands(QWidget* client, TableView& view);
  ~BoardCommands() override;

  // The window the commands act on; until then they only keep their
  // controls in order.
  void attach(BoardHost& host);

  QScrollBar* scrBarMain;  // vertical, hidden until the table outgrows the window
  QFrame* pnlDemo;         // the demo bar, hidden
  QToolButton *btnDemoPlay, *btnDemoStop, *btnDemoFirst, *btnDemoPrior, *btnDemoNext,
      *btnDemoLast, *btnDemoClose;
  QScrollBar* scbDemoMove;  // demo position 1 (the deal) .. Max (every move made)
  QLabel* pnlDemoCount;     // "k/Max"

  // Ends the pause screen (the pause filter's action).
  std::function<void()> endPause;

  // ---- The board scroll bar ---------------------------------------------------
  // Takes the bar's position as the table's scroll; redraw copies the back
  // buffer to the window at it.
  void fnScrollBoard(bool redraw);
  // Shows the bar (growing the buffers) once the lowest card drawn passes
  // the window, hides it when everything fits or the option is off; keeps
  // the table's scroll in line with it either way.
  void fnUpdateBoardScrollBar();
  // Hidden and back at the top (and its range reset) for a new deal.
  void fnHideBoardScrollBar();
  // Along the right edge of the client area, below the top bar.
  void fnPlaceBoardScrollBar();
  // Along the right edge of the client area, from `top` down.
  void placeScrollBar(int top);
  // Its position while it shows, else 0.
  int boardScrollPosition() const;
  bool scrollBarVisible() const;

  // ---- The demo player ------------------------------------------------------------
  // On: asks before the game in progress is thrown away and ends it (it is
  // recorded as lost), loads the current game's demo and takes it back to
  // the deal. The demo is no game: nothing of it runs a clock or is
  // recorded, and the player stays the program's. Off: the table without a
  // game, the game still selected.
  void fnToggleDemo();
  // From demo position `from` to `to` (1 = the deal): one move is shown as
  // an ordinary step, longer jumps are redrawn once at the end.
  void fnDemoGoTo(int from, int to);
  // Switches the demo player off when it is on, giving way to a game about
  // to start (or to no game): its bar and background go, the table is laid
  // out without the bar. Nothing while the demo itself is being loaded.
  void endDemo();
  // One move back (-1) or on (1), as the bar's arrows go.
  void demoStep(int direction);
  void btnDemoFirstClick();
  void btnDemoPriorClick();
  void btnDemoNextClick();
  void btnDemoLastClick();
  // Play steps the demo on by itself at the animation speed until Stop, its
  // end, another control of the bar or any command; Stop stops it.
  void btnDemoPlayClick();
  void btnDemoStopClick();
  bool demoPlaying() const;
  // Pops Play and Stop up, which stops the play.
  void fnReleaseDemoPlayButtons();
  // The timer of Play: one move each time it fires.
  QTimer* demoPlayTimer() const { return demoPlay_; }
  // The name the demo is played under (its file's), for the caption.
  const std::string& demoPlayer() const { return demoPlayer_; }

  // ---- The pause screen -------------------------------------------------------------
  // On: the clock stops, input only ends the pause, the table is covered by
  // the pause pictures that slide on a timer. Off: the table comes back and
  // the clock runs on as it did before (a pause with no game running starts
  // nothing).
  void fnPauseGame(bool pause);
  bool paused() const { return paused_; }
  // One step of the sliding picture (the pause timer's tick).
  void pauseTick();
  // The window changed size during the pause: the pause screen covers it
  // again.
  void pauseWindowResized();
  // Where the sliding picture stands now (window coordinates).
  QRect pausePictureRect() const { return QRect(slideX_, pauseY1_, pic1_.width(), pic1_.height()); }

  // ---- Random appearance -----------------------------------------------------------
  // A random background (a picture of Images or one of six colours), card
  // faces and back, as the options ask; only files that exist are chosen.
  void fnRandomizeAppearance();

 private:
  void createDemoBar();
  void loadDemoGlyphs();
  void showDemoCount(int position);
  void scbDemoMoveScroll(int action);
  void openDemo();
  void closeDemo();
  // Demo on or off: the flag, the menu tick, the background and the bar.
  void setDemoMode(bool on);
  void demoPlayTick();
  void endPauseScreen();
  // The gradient and both pictures over the window, the upper one back at
  // the start of its slide.
  void drawPauseScreen();

  QWidget* client_;
  TableView& view_;
  BoardHost* host_ = nullptr;
  bool updatingBar_ = false;
  // Demo player.
  std::string demoPlayer_;
  bool loadingDemo_ = false;
  bool autoPlayBefore_ = false;  // Autoplay offered before the demo
  QTimer* demoPlay_ = nullptr;

  // Pause screen.
  bool paused_ = false;
  bool clockWasRunning_ = false;
  EventGate::Mode gateBefore_ = EventGate::Mode::Normal;
  QTimer* pauseTimer_ = nullptr;
  QImage pic1_, pic2_, savedBackground_;
  int pauseX1_ = 0, pauseY1_ = 0, slideX_ = 0, slideRange_ = 0;
  bool slideRight_ = true;
};

// The background picture numbers whose Images\B<nnn>.bmp exists (any
// case), ascending; with `fewColours` only those up to 256.
std::vector<int> fnExistingBackgrounds(const GameContext& ctx, bool fewColours);

// Attaches the window's board commands to it and gives the pause and demo
// commands their handlers (with the window's other commands).
void fnConnectBoardCommands(TfrmMain& w);

}  // namespace pz
