// The game chooser: a tree of folders on the left (each folder filled only
// when it is first opened), the description and preview of the selected game
// on the right. Created once and shown modally as often as the main window
// asks for it.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "foundation/context.h"
#include "foundation/game_folders.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;

namespace pz {

class TfrmMain;

class TfrmOpenGame : public QDialog {
 public:
  // What the chooser asks of the main window.
  struct Hooks {
    std::function<void()> repaintAll;
    std::function<void()> favouriteGames;  // the favourite games dialog
    std::function<void()> openChampions;   // for the statistics window
  };
  TfrmOpenGame(GameContext& ctx, Hooks hooks, QWidget* parent);

  // Shows the chooser until it closes, then does what was chosen: deals the
  // game chosen with OK, opens a saved game (coming back when none was
  // opened) or plays the game the statistics window chose. Closed, the
  // chooser keeps no native window (see releaseWindow).
  void run();

  // ---- Components ---------------------------------------------------------------
  QTreeWidget* trvGames;
  QComboBox* cboPlayers;
  QPushButton *btnStatistics, *btnRules, *btnOK, *btnOpen, *btnCancel, *btnAiuto;
  QScrollArea* ScrollBox1;
  QWidget *pnlDescGame, *pnlDesc1, *pnlDesc2;
  QLabel *lblGameName, *imgGame, *lblGameTime, *lblDiffRules, *lblDiffWin, *lblDeck, *lblRedeal;
  QLabel *imgGameTime, *imgDifficult, *imgWinning, *imgShareware;
  QCheckBox* chkPreview;
  QMenu* PopupMenu1;
  QAction *mnuRules, *mnuStatistics, *mnuFavoriteGames, *mnuDeleteCustomGame;

  // ---- Routines -----------------------------------------------------------------
  void fnFillFolder(QTreeWidgetItem* folder, int selectId);
  void fnShowGameDescription(bool showHourglass);
  void fnShowGamePreviewImage(int gameId);
  void fnRefreshFavouritesFolder();
  void fnRefreshCustomGamesFolder();
  void btnOKClick();
  void btnOpenClick();
  void btnStatisticsClick();
  void btnRulesClick();
  void chkPreviewClick();
  void mnuDeleteCustomGameClick();
  void Customizefavouritegames1Click();
  void FormClose();

  // The selected node's id (-1 when none) and the first node, in tree
  // order, carrying `id` (null when none).
  int selectedId() const;
  QTreeWidgetItem* findNode(int id) const;

  GameFolders folders;
  int RestoreNodeId = -1;
  QImage PreviewBackground;

 protected:
  void showEvent(QShowEvent* e) override;  // each showing
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  enum Outcome { Chosen = 100, OpenSaved, PlayFromStatistics };
  // Gives back the native window and its backing store of a closed chooser.
  void releaseWindow();
  void buildTree();
  void addNodes(QTreeWidgetItem* folder, const std::vector<TGameNode>& nodes, int selectId);
  void clearFolder(QTreeWidgetItem* folder);
  void trvGamesDblClick(QTreeWidgetItem* item);
  QIcon icon(int image, int selectedImage) const;

  GameContext& ctx_;
  Hooks hooks_;
  std::vector<QImage> images_;  // the tree's pictures, masked
  bool filling_ = false;        // the tree is being changed by code
  int chosenId_ = -1;
  std::string chosenName_, chosenPlayer_;
};

// Attaches the chooser to the main window: its open hook (the chooser is
// made when first needed, once the catalogue is loaded) and the refills of
// its favourites and customised-games folders.
void fnConnectGameChooser(TfrmMain& w);

}  // namespace pz
