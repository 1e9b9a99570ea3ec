// The card counter window: a small tool window, always on top, showing one
// cell per card of the game (seen face up, known face down, not met). It
// draws the cells of a CardCounterModel (engine/card_counter.h) and is the
// engine's card counter port: the move code reports every card that
// changes place or face. Tools > "Card counter..." shows and hides it.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "engine/card_counter.h"
#include "engine/engine_ports.h"
#include "foundation/context.h"
#include "foundation/settings.h"

class QAction;
class QFrame;
class QMenu;
class QMenuBar;

namespace pz {

class CommandTable;

inline constexpr int CardCounterHelpContext = 1022;

// What the counter needs of the window it belongs to, handed to it when it
// is connected.
struct CardCounterHost {
  QWidget* window = nullptr;           // the main window: the counter's parent
  QWidget* table = nullptr;            // its client area, the table
  QAction* menuItem = nullptr;         // Tools > "Card counter...", ticked while shown
  CommandTable* commands = nullptr;    // where the item's command is set
  const ScreenInfo* screen = nullptr;  // the screen the saved place is read for
  std::function<void()> repaintAll;    // the window's full repaint
};

class TfrmCardCounter : public QWidget, public ICardCounter {
  Q_OBJECT
 public:
  TfrmCardCounter(GameContext& ctx, QWidget* parent = nullptr);

  GameContext& ctx;
  QMenuBar* menuBar;
  QMenu* mnuOptions;
  QAction *mnuTableau, *mnuStock, *mnuInverted;
  QFrame* Panel1;
  QWidget* imgBack;  // shows picture()

  // The window it belongs to, as fnConnectCardCounter gave it.
  CardCounterHost host;
  // Closing the window by its frame: the main window unticks its menu item
  // and repaints.
  std::function<void()> onClosed;
  // The window has a place of its own: a saved one, or the one it was first
  // shown at.
  bool placed = false;

  const CardCounterModel& model() const { return model_; }
  // What the window shows.
  const QImage& picture() const { return image_; }
  // The whole grid of a model, as a full refresh draws it.
  QImage drawGrid(const CardCounterModel& model);

  // Sizes the window for the game's cards and shows them all as not met.
  void PrepareGrid();
  // Rebuilds every cell from the piles.
  void RefreshCounts();
  void mnuTableauClick();
  void mnuStockClick();
  void mnuInvertedClick();

  // The options, position and visibility in CFG.DAT [Preference].
  void SaveSettings();
  // Reads them back; a saved visible window is shown through `show`, the
  // main window's command, so that its menu item is ticked with it.
  void LoadSettings(const ScreenInfo& screen, const std::function<void()>& show);

  // ---- ICardCounter ----
  bool isVisible() override { return QWidget::isVisible(); }
  void cardChanged(int card, int pileKind, bool faceUp, int mode) override;
  void stockTopChanged(int step) override;
  void refreshIfReady() override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // A picture of the resource module, loaded once.
  const QImage& resourcePicture(const std::string& name);
  void drawCell(QImage& image, const CardCounterModel& model, int card);
  void applyOptions();
  // After an option of the menu changed: the ticks, the counts and the
  // stored options follow it.
  void optionChanged();
  void showAll();

  CardCounterModel model_;
  QImage image_;
  std::map<std::string, QImage> pictures_;
};

// Refreshes the counter while a game is in progress.
void fnCardCounterRefreshIfReady(TfrmCardCounter& form);

// ---- In the main window ----

// Creates the main window's card counter (a child of host.window), makes it
// the engine's counter and gives Tools > "Card counter..." its handler and
// check mark. Call once the window's engine services are attached.
TfrmCardCounter* fnConnectCardCounter(GameContext& ctx, const CardCounterHost& host);
// The main window's card counter; nullptr before fnConnectCardCounter.
TfrmCardCounter* fnCardCounterOf(QWidget& w);
// Tools > "Card counter...": shows the window when hidden and hides it when
// shown, its grid prepared and refreshed; the item is ticked exactly when
// the window is now shown.
void mnuCardCounterClick(QWidget& w);
// The first activation: the saved options, position and visibility.
void fnCardCounterLoadSettings(QWidget& w);
// The main window closes: the settings are saved and the window goes with it.
void fnCardCounterMainWindowClosing(QWidget& w);

}  // namespace pz
