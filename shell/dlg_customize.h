// The Customize dialog: six pages of preferences over a PreferencesModel.
// Apply previews the look (cards, back, background, irregular piles) on the
// running table and writes nothing; Cancel after Apply puts the old look
// back; OK writes every preference to CFG.DAT and the state record and
// passes the window options to the main window.
#pragma once

#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "foundation/context.h"
#include "foundation/preferences_model.h"

namespace pz {

class C_TBitmapAnimated;
class TfrmMain;
class TableView;

// What the dialog asks of the program around it.
struct CustomizeHooks {
  // Redraws the table from the look fields of the state record: card size
  // and pictures, layout, background, cards.
  std::function<void()> applyLook;
  // OK's options of the main window: shadow offset, toolbar buttons, clock,
  // score and pointer set.
  std::function<void(const PreferencesModel&)> applyWindowOptions;
  // The repaint of the main window after a sub-dialog.
  std::function<void()> repaintAll;
  // The pointer pictures by set number, for the pointers dialog.
  std::map<int, QCursor> cursors;
  // The screen the large background pictures are painted for: its width and
  // its height less the toolbar.
  int screenWidth = 1024, screenHeight = 700;
};

class TfrmCustomize : public QDialog {
 public:
  TfrmCustomize(GameContext& ctx, CustomizeHooks hooks, QWidget* parent);
  ~TfrmCustomize() override;

  // ---- Fields ----------------------------------------------------------------
  PreferencesModel model;  // the working values
  bool RestoreOnClose = true;
  bool ManyColours = true;  // the screen shows more than 256 colours
  // The sample pictures of the six card types: the type's card, then six
  // cards of its face set (empty until the Cards page is first shown).
  struct CardSamples {
    QImage typeImage;
    std::array<QImage, 6> cards;
  };
  std::array<CardSamples, 6> SampleBitmaps;

  // ---- Components ------------------------------------------------------------
  QTabWidget* TabbedNotebook1;
  QPushButton *btnOK, *btnApply, *btnCancel, *btnHelp;
  // General.
  QCheckBox *chkTBLargeIcons, *chkTBFlatBtn, *chkShowTime, *chkShowScore, *chkShowToolTips,
      *chkWinningAnimation, *chkVertScrollBar, *chkPilesSize;
  QPushButton *btnPointers, *btnAdvanced, *btnClearValues;
  // Cards.
  std::array<QLabel*, 6> imgCards{};  // imgCard01..imgCard05, imgCard50
  QFrame* shpCard;
  QLabel* imgCardSample;
  QCheckBox* chkRandomCard;
  // Decks.
  QTreeWidget* trvCardBack;
  QLabel *imgDorsoEsempio, *lblDecks;
  QCheckBox* chkRandomDeck;
  // Backgrounds.
  QTreeWidget* trvBackGround;
  QLabel *imgBackground, *lblBackGround;
  QPushButton* btnColore;
  QCheckBox *chkFadeBackground, *chkRandomBackground;
  QLineEdit* edtCustomizedBackground;  // hidden
  QPushButton* tbOpen;                 // hidden
  // Animations.
  QCheckBox *chkShadowed, *chkAnimated, *chkIrregularPiles, *chkAutomaticFaceUp,
      *chkDealAnimation, *chkRedealAnimation;
  QStackedWidget* effectPreview;
  C_TBitmapAnimated *Animated_No, *Animated_Yes;
  QLabel *imgShadow, *imgIrregular;
  QSlider* trbSpeed;
  // Sounds.
  QCheckBox* chkSoundsEnabled;
  QListWidget* lsvSounds;
  QPushButton *btnSounds_Add, *btnSounds_Delete, *btnSounds_Go, *btnSounds_Stop;

  // ---- Handlers ----------------------------------------------------------------
  void FormShow();  // the load sequence
  void TabbedNotebook1Change(int page);
  void imgCardMouseDown(int index);  // 0..5
  void trvCardBackChange();
  void trvBackGroundChange();
  void btnColoreClick();
  void chkFadeBackgroundClick();
  void showEffectPreview(int page);
  void chkSoundsEnabledClick();
  void btnSounds_AddClick();
  void btnSounds_DeleteClick();
  void btnSounds_GoClick();
  void btnSounds_StopClick();
  void updateSoundButtons();
  void btnPointersClick();
  void btnAdvancedClick();
  void btnClearValuesClick();
  void tbOpenClick();
  void btnApplyClick();
  void btnOKClick();

  // The colour dialog: the colour chosen (0x00BBGGRR), nothing on Cancel.
  // Tests put their own chooser here.
  std::function<std::optional<int>(int initial)> chooseColour;

  // The value of the selected node of a tree; nothing when none is selected.
  static std::optional<int> selectedValue(const QTreeWidget* tree);
  // Selects the first node of the tree with the value; false when none has it.
  static bool selectValue(QTreeWidget* tree, int value);

  // The preview of the background of a node value, at the preview's size.
  QImage backgroundPreview(int nodeValue);

 protected:
  void done(int r) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void buildGeneral();
  void buildCards();
  void buildDecks();
  void buildBackgrounds();
  void buildAnimations();
  void buildSounds();
  void collect();  // the check boxes into the model
  void previewApply();
  void FormClose();
  void buildCardSamples();
  void drawCardSample();
  void drawBackSample();
  void markCardSample(int index);
  void paintBackgroundPreview();
  QImage currentBackground();
  QListWidgetItem* focusedSound() const;

  GameContext& ctx_;
  CustomizeHooks hooks_;
  PreviewFields saved_;
  std::string loadedSize_;  // the card size when the dialog opened
  std::unique_ptr<TableView> painter_;  // paints the previews' backgrounds
  bool samplesBuilt_ = false;
  bool closing_ = false;
  QImage enabledIcon_;
};

// The hooks of the dialog over the main window.
CustomizeHooks fnCustomizeHooks(TfrmMain& w);
// Tools > Customize...
void showCustomizeDialog(GameContext& ctx, TfrmMain& w);
// Gives the Customize command its handler.
void fnConnectCustomize(TfrmMain& w);

}  // namespace pz
