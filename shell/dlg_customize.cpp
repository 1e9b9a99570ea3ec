// The Customize dialog: its pages, the load sequence, the sounds, the
// sub-dialogs, Apply, OK and the close sequence. The pictures of the Cards,
// Decks and Backgrounds pages are in dlg_customize_look.cpp.
#include "shell/dlg_customize.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <filesystem>

#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/sound.h"
#include "foundation/text.h"
#include "platform/colors.h"
#include "platform/latin1.h"
#include "platform/resources_qt.h"
#include "shell/bitmap_animated.h"
#include "shell/dlg_clear_values.h"
#include "shell/dlg_common.h"
#include "shell/dlg_options_advanced.h"
#include "shell/dlg_pointers.h"
#include "tableview/draw/table_view.h"

namespace pz {

namespace {

// Each sound item stores its index into fnSoundItems(); the list is sorted, so a row number does
// not match the index.
constexpr int SoundIndexRole = Qt::UserRole;

QCheckBox* check(const char* text, QWidget* parent, QLayout* into) {
  auto* c = new QCheckBox(text, parent);
  into->addWidget(c);
  return c;
}

// The colour dialog in the stored colour order; a system colour starts the
// dialog at the colour it stands for.
std::optional<int> pickColour(QWidget* parent, int initial) {
  // A cancelled dialog returns an invalid colour, which gives no value.
  const QColor c = QColorDialog::getColor(colorFromWin(initial), parent);
  if (!c.isValid()) return std::nullopt;
  // Red in the low byte, green next and blue above it: red 255, green 128 and blue 0 give
  // 0x0080FF, that is 33023.
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

}  // namespace

// The pages are built before FormShow because FormShow fills their widgets. currentChanged is
// connected afterwards, so the tab set in FormShow does not call TabbedNotebook1Change.
TfrmCustomize::TfrmCustomize(GameContext& ctx, CustomizeHooks hooks, QWidget* parent)
    : QDialog(parent), ctx_(ctx), hooks_(std::move(hooks)) {
  setWindowTitle("Customize");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // The default colour chooser; it can be replaced through the public chooseColour member.
  chooseColour = [this](int initial) { return pickColour(this, initial); };
  enabledIcon_ = fnMakeTransparent(fnLoadResBitmap("SOUND_ENABLED"), 0x00FF00);
  painter_ = std::make_unique<TableView>(ctx_);

  TabbedNotebook1 = new QTabWidget(this);
  buildGeneral();
  buildCards();
  buildDecks();
  buildBackgrounds();
  buildAnimations();
  buildSounds();

  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btnApply = new QPushButton("&Apply", this);
  btnCancel = new QPushButton("Cancel", this);
  btnHelp = newHelpButton(this, 1019);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {btnOK, btnApply, btnCancel, btnHelp}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addWidget(TabbedNotebook1);
  main->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, &TfrmCustomize::btnOKClick);
  connect(btnApply, &QPushButton::clicked, this, &TfrmCustomize::btnApplyClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  FormShow();
  connect(TabbedNotebook1, &QTabWidget::currentChanged, this,
          &TfrmCustomize::TabbedNotebook1Change);
}

TfrmCustomize::~TfrmCustomize() = default;

// ---- Pages -----------------------------------------------------------------------

void TfrmCustomize::buildGeneral() {
  auto* page = new QWidget;
  auto* left = new QVBoxLayout;
  chkTBLargeIcons = check("&Large buttons", page, left);
  chkTBFlatBtn = check("&Flat buttons", page, left);
  chkShowTime = check("Show &time", page, left);
  chkShowScore = check("Show sco&re", page, left);
  chkShowToolTips = check("&Show ToolTips", page, left);
  chkWinningAnimation = check("&Winning animation", page, left);
  chkVertScrollBar = check("Ver&tical Scroll bar", page, left);
  chkPilesSize = check("Show piles size after the pointer", page, left);
  // Hidden but still loaded and collected, so its stored value passes through unchanged.
  chkPilesSize->hide();
  left->addStretch();
  auto* right = new QVBoxLayout;
  btnPointers = new QPushButton("&Pointers...", page);
  btnAdvanced = new QPushButton("A&dvanced...", page);
  btnClearValues = new QPushButton("Clear &values...", page);
  for (QPushButton* b : {btnPointers, btnAdvanced, btnClearValues}) right->addWidget(b);
  right->addStretch();
  auto* row = new QHBoxLayout(page);
  row->addLayout(left, 1);
  row->addLayout(right);
  TabbedNotebook1->addTab(page, "&General");
  connect(btnPointers, &QPushButton::clicked, this, &TfrmCustomize::btnPointersClick);
  connect(btnAdvanced, &QPushButton::clicked, this, &TfrmCustomize::btnAdvancedClick);
  connect(btnClearValues, &QPushButton::clicked, this, &TfrmCustomize::btnClearValuesClick);
}

void TfrmCustomize::buildAnimations() {
  auto* page = new QWidget;
  auto* left = new QVBoxLayout;
  chkShadowed = check("&Shadowed", page, left);
  chkAnimated = check("&Animated", page, left);
  chkIrregularPiles = check("&Irregular piles", page, left);
  chkAutomaticFaceUp = check("&Automatic face up", page, left);
  chkDealAnimation = check("D&eal animation", page, left);
  chkRedealAnimation = check("&Redeal animation", page, left);
  left->addStretch();

  effectPreview = new QStackedWidget(page);
  effectPreview->setFixedSize(160, 80);
  imgShadow = new QLabel(effectPreview);
  auto* animated = new QWidget(effectPreview);
  // Both strips sit at the same place in one page; showEffectPreview shows and plays only one of
  // them.
  Animated_No = new C_TBitmapAnimated(animated);
  Animated_Yes = new C_TBitmapAnimated(animated);
  const struct {
    C_TBitmapAnimated* control;
    const char* strip;
    int frames, interval;
  } strips[] = {{Animated_No, "Animated_No", 2, 500}, {Animated_Yes, "Animated_Yes", 12, 100}};
  for (const auto& s : strips) {
    s.control->setFixedSize(160, 80);
    s.control->setBitmap(QPixmap::fromImage(fnLoadResBitmap(s.strip)));
    s.control->setFrameCount(s.frames);
    s.control->setInterval(s.interval);
    s.control->setTransparentColor(QColor(192, 192, 192));
    s.control->move(0, 0);
  }
  imgIrregular = new QLabel(effectPreview);
  // The page order gives indexes 0 for shadow, 1 for animation and 2 for irregular piles, as the
  // check boxes' handlers pass them.
  effectPreview->addWidget(imgShadow);
  effectPreview->addWidget(animated);
  effectPreview->addWidget(imgIrregular);

  auto* speedBox = new QGroupBox("Speed ", page);
  trbSpeed = new QSlider(Qt::Horizontal, speedBox);
  trbSpeed->setRange(1, 5);
  trbSpeed->setPageStep(1);
  trbSpeed->setTickPosition(QSlider::TicksBelow);
  auto* speedRow = new QGridLayout(speedBox);
  speedRow->addWidget(trbSpeed, 0, 0, 1, 2);
  speedRow->addWidget(new QLabel("Slow", speedBox), 1, 0, Qt::AlignLeft);
  speedRow->addWidget(new QLabel("Fast", speedBox), 1, 1, Qt::AlignRight);

  auto* right = new QVBoxLayout;
  right->addWidget(effectPreview, 0, Qt::AlignHCenter);
  right->addWidget(speedBox);
  right->addStretch();
  auto* row = new QHBoxLayout(page);
  row->addLayout(left, 1);
  row->addLayout(right);
  TabbedNotebook1->addTab(page, "Anima&tions");

  connect(chkShadowed, &QCheckBox::clicked, this, [this] { showEffectPreview(0); });
  connect(chkAnimated, &QCheckBox::clicked, this, [this] { showEffectPreview(1); });
  connect(chkIrregularPiles, &QCheckBox::clicked, this, [this] { showEffectPreview(2); });
  for (QCheckBox* box : {chkShadowed, chkAnimated, chkIrregularPiles}) box->installEventFilter(this);
  // Each slider position from 1 to 5 is converted to a speed and written straight into the model.
  connect(trbSpeed, &QSlider::valueChanged, this,
          [this](int position) { model.speed = fnPositionToSpeed(position); });
}

void TfrmCustomize::buildSounds() {
  auto* page = new QWidget;
  // Checked means all sounds are off; collect stores isChecked as model.soundsDisabled.
  chkSoundsEnabled = new QCheckBox("Disable all &sounds", page);
  lsvSounds = new QListWidget(page);
  lsvSounds->setViewMode(QListView::ListMode);
  lsvSounds->setFlow(QListView::TopToBottom);
  lsvSounds->setWrapping(true);
  lsvSounds->setResizeMode(QListView::Adjust);
  lsvSounds->setSortingEnabled(true);
  const auto items = fnSoundItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* item = new QListWidgetItem(fromLatin1(items[i].caption));
    item->setData(SoundIndexRole, static_cast<int>(i));
    lsvSounds->addItem(item);
  }
  btnSounds_Add = new QPushButton("E&nable", page);
  btnSounds_Delete = new QPushButton("D&isable", page);
  btnSounds_Go = new QPushButton("Play", page);
  btnSounds_Stop = new QPushButton("Stop", page);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btnSounds_Add, btnSounds_Delete, btnSounds_Go, btnSounds_Stop})
    buttons->addWidget(b);
  buttons->addStretch();
  auto* row = new QHBoxLayout;
  row->addWidget(lsvSounds, 1);
  row->addLayout(buttons);
  auto* col = new QVBoxLayout(page);
  col->addWidget(chkSoundsEnabled);
  col->addLayout(row);
  TabbedNotebook1->addTab(page, " &Sounds ");

  connect(chkSoundsEnabled, &QCheckBox::clicked, this, &TfrmCustomize::chkSoundsEnabledClick);
  connect(btnSounds_Add, &QPushButton::clicked, this, &TfrmCustomize::btnSounds_AddClick);
  connect(btnSounds_Delete, &QPushButton::clicked, this, &TfrmCustomize::btnSounds_DeleteClick);
  connect(btnSounds_Go, &QPushButton::clicked, this, &TfrmCustomize::btnSounds_GoClick);
  connect(btnSounds_Stop, &QPushButton::clicked, this, &TfrmCustomize::btnSounds_StopClick);
  // Both selection changes and current-row changes refresh the four buttons.
  connect(lsvSounds, &QListWidget::itemSelectionChanged, this, &TfrmCustomize::updateSoundButtons);
  connect(lsvSounds, &QListWidget::currentRowChanged, this, &TfrmCustomize::updateSoundButtons);
}

// ---- Load ------------------------------------------------------------------------

void TfrmCustomize::FormShow() {
  WaitCursor busy;
  // A fresh model is read each time. All the widgets below are filled from it and from nothing
  // else.
  model = fnLoadPreferencesModel(ctx_);
  edtCustomizedBackground->setText(fromLatin1(model.customizedBackground));
  const std::pair<QCheckBox*, bool> general[] = {
      {chkTBLargeIcons, model.toolBarLarge},   {chkTBFlatBtn, model.toolBarFlat},
      {chkShowTime, model.showTime},           {chkShowScore, model.showScore},
      {chkShowToolTips, model.showToolTips},   {chkWinningAnimation, model.winningAnimation},
      {chkVertScrollBar, model.vertScrollBar}, {chkPilesSize, model.showPilesSize}};
  for (auto [box, on] : general) box->setChecked(on);

  // Marks the dialog for restore on close and takes a snapshot of the preview fields. Closing by
  // any route other than OK restores that snapshot, even after Apply.
  RestoreOnClose = true;
  saved_ = PreviewFields::save(ctx_);
  // The card size at opening, which OK compares against the chosen size.
  loadedSize_ = fnGetStateField(ctx_, CardSize);
  chkFadeBackground->setChecked(model.fade);
  {
    // Deck and size; a type cut short (no game has set it yet) marks no sample.
    const std::string_view type = model.cardType;
    // A type of four characters or more splits into its first three and the rest. A shorter type
    // is taken whole, with an empty size.
    const std::size_t split = std::min<std::size_t>(3, type.size());
    markCardSample(fnMarkedCardSample(type.substr(0, split), type.substr(split)) - 1);
  }
  {
    // Blocks the tree's signals so that selecting the stored value does not run its change handler
    // while loading.
    const QSignalBlocker quiet(trvCardBack);
    selectValue(trvCardBack, model.backNode);
  }
  {
    const QSignalBlocker quiet(trvBackGround);
    // A background node that is missing or cannot be found in the tree is cleared from the model.
    if (!model.backgroundNode || !selectValue(trvBackGround, *model.backgroundNode))
      model.backgroundNode.reset();
  }
  paintBackgroundPreview();

  chkRandomCard->setChecked(model.randomCard);
  chkRandomDeck->setChecked(model.randomDeck);
  chkRandomBackground->setChecked(model.randomBackground);
  chkSoundsEnabled->setChecked(model.soundsDisabled);
  for (int r = 0; r < lsvSounds->count(); ++r) {
    QListWidgetItem* item = lsvSounds->item(r);
    const auto i = static_cast<std::size_t>(item->data(SoundIndexRole).toInt());
    // The enabled icon comes from model.sounds, read through each item's stored index.
    item->setIcon(model.sounds[i] ? QIcon(QPixmap::fromImage(enabledIcon_)) : QIcon());
  }
  // Sets the list's enabled state and the buttons from the box just loaded.
  chkSoundsEnabledClick();

  const std::pair<QCheckBox*, bool> effects[] = {
      {chkShadowed, model.shadowed},           {chkAnimated, model.animated},
      {chkIrregularPiles, model.irregularPiles}, {chkAutomaticFaceUp, model.automaticFaceUp},
      {chkDealAnimation, model.dealAnimation}, {chkRedealAnimation, model.redealAnimation}};
  for (auto [box, on] : effects) box->setChecked(on);
  showEffectPreview(0);
  // Blocked so that placing the slider does not convert the position back and overwrite
  // model.speed.
  const QSignalBlocker quiet(trbSpeed);
  trbSpeed->setValue(fnSpeedToPosition(model.speed));
  TabbedNotebook1->setCurrentIndex(0);
}

void TfrmCustomize::collect() {
  // Text that cannot be written in Latin-1 keeps the previous stored value.
  model.customizedBackground =
      toLatin1Strict(edtCustomizedBackground->text()).value_or(model.customizedBackground);
  model.toolBarLarge = chkTBLargeIcons->isChecked();
  model.toolBarFlat = chkTBFlatBtn->isChecked();
  model.showTime = chkShowTime->isChecked();
  model.showScore = chkShowScore->isChecked();
  model.showToolTips = chkShowToolTips->isChecked();
  model.winningAnimation = chkWinningAnimation->isChecked();
  model.vertScrollBar = chkVertScrollBar->isChecked();
  model.showPilesSize = chkPilesSize->isChecked();
  model.randomCard = chkRandomCard->isChecked();
  model.randomDeck = chkRandomDeck->isChecked();
  model.randomBackground = chkRandomBackground->isChecked();
  model.fade = chkFadeBackground->isChecked();
  model.shadowed = chkShadowed->isChecked();
  model.animated = chkAnimated->isChecked();
  model.irregularPiles = chkIrregularPiles->isChecked();
  model.automaticFaceUp = chkAutomaticFaceUp->isChecked();
  model.dealAnimation = chkDealAnimation->isChecked();
  model.redealAnimation = chkRedealAnimation->isChecked();
  model.soundsDisabled = chkSoundsEnabled->isChecked();
  model.backgroundNode = selectedValue(trvBackGround);
  const std::optional<int> back = selectedValue(trvCardBack);
  // With no card back selected, node 0 is stored.
  model.backNode = back.value_or(0);
}

// ---- Animations and sounds ------------------------------------------------------

void TfrmCustomize::showEffectPreview(int page) {
  effectPreview->setCurrentIndex(page);
  // Both preview pictures are reloaded from their boxes on every call, so each page is up to date
  // whichever page is shown.
  imgShadow->setPixmap(QPixmap::fromImage(
      fnLoadResBitmap(chkShadowed->isChecked() ? "CARD_WITH_SHADOW" : "CARD_WITHOUT_SHADOW")));
  imgIrregular->setPixmap(QPixmap::fromImage(
      fnLoadResBitmap(chkIrregularPiles->isChecked() ? "CARD_IRR_PILES_YES" : "CARD_IRR_PILES_NO")));
  // The box's state plays, the other strip rests hidden.
  const bool on = chkAnimated->isChecked();
  Animated_Yes->setVisible(on);
  Animated_Yes->setPlay(on);
  Animated_No->setVisible(!on);
  Animated_No->setPlay(!on);
}

void TfrmCustomize::chkSoundsEnabledClick() {
  // While all sounds are disabled the list is off, and updateSoundButtons then finds no item.
  lsvSounds->setEnabled(!chkSoundsEnabled->isChecked());
  updateSoundButtons();
}

QListWidgetItem* TfrmCustomize::focusedSound() const {
  // The first selected item, or nullptr when nothing is selected.
  const auto selected = lsvSounds->selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

void TfrmCustomize::updateSoundButtons() {
  QListWidgetItem* item = lsvSounds->isEnabled() ? focusedSound() : nullptr;
  // Enable is available only for a sound that is off and Disable only for one that is on; with no
  // item, all four buttons are disabled.
  const bool on = item && model.sounds[static_cast<std::size_t>(item->data(SoundIndexRole).toInt())];
  btnSounds_Add->setEnabled(item && !on);
  btnSounds_Delete->setEnabled(item && on);
  btnSounds_Go->setEnabled(item != nullptr);
  btnSounds_Stop->setEnabled(item != nullptr);
}

void TfrmCustomize::btnSounds_AddClick() {
  if (QListWidgetItem* item = focusedSound()) {
    model.sounds[static_cast<std::size_t>(item->data(SoundIndexRole).toInt())] = true;
    item->setIcon(QIcon(QPixmap::fromImage(enabledIcon_)));
  }
  updateSoundButtons();
}

void TfrmCustomize::btnSounds_DeleteClick() {
  if (QListWidgetItem* item = focusedSound()) {
    model.sounds[static_cast<std::size_t>(item->data(SoundIndexRole).toInt())] = false;
    item->setIcon(QIcon());
  }
  updateSoundButtons();
}

void TfrmCustomize::btnSounds_GoClick() {
  if (QListWidgetItem* item = focusedSound())
    fnPlaySound(ctx_, fnSoundItems()[static_cast<std::size_t>(item->data(SoundIndexRole).toInt())].preview,
                true);
}

void TfrmCustomize::btnSounds_StopClick() { ctx_.svc.sound->stop(); }

// ---- Sub-dialogs ----------------------------------------------------------------

void TfrmCustomize::btnPointersClick() {
  // The dialog starts from the model's pointer set, and its choice is kept only when accepted. The
  // main window is repainted either way.
  auto w = buildUnderWaitCursor<TfrmPointers>(hooks_.cursors, this);
  w->ChosenSet = model.pointerSet;
  w->exec();
  if (w->Accepted) model.pointerSet = w->ChosenSet;
  if (hooks_.repaintAll) hooks_.repaintAll();
}

void TfrmCustomize::btnAdvancedClick() {
  auto w = buildUnderWaitCursor<TfrmOptionsAdvanced>(this);
  w->chkConfirmOnExit->setChecked(model.confirmExit);
  w->chkConfirmQuitGame->setChecked(model.confirmQuitGame);
  w->chkConfirmEnterHiScores->setChecked(model.confirmHiScores);
  w->chkShowTipsOfTheDay->setChecked(model.tipsAtStart);
  w->setUndoMode(model.undoMode);
  w->exec();
  if (w->Accepted) {
    model.confirmExit = w->chkConfirmOnExit->isChecked();
    model.confirmQuitGame = w->chkConfirmQuitGame->isChecked();
    model.confirmHiScores = w->chkConfirmEnterHiScores->isChecked();
    model.tipsAtStart = w->chkShowTipsOfTheDay->isChecked();
    model.undoMode = w->undoMode();
  }
  if (hooks_.repaintAll) hooks_.repaintAll();
}

void TfrmCustomize::btnClearValuesClick() {
  buildUnderWaitCursor<TfrmClearValues>(ctx_, this)->exec();
  if (hooks_.repaintAll) hooks_.repaintAll();
}

void TfrmCustomize::tbOpenClick() {
  // The file dialog starts in the folder of the current entry.
  const QString start = QFileInfo(edtCustomizedBackground->text()).absolutePath();
  const QString file =
      QFileDialog::getOpenFileName(this, QString(), start, "Bitmaps (*.bmp)");
  if (!file.isEmpty()) edtCustomizedBackground->setText(file);
}

// ---- Apply, OK, close --------------------------------------------------------------

void TfrmCustomize::previewApply() {
  // Only when restore is off (during Apply, or on closing after OK) are the widgets collected and
  // applied; the look hook runs every time.
  if (!RestoreOnClose) {
    collect();
    fnApplyPreviewFields(ctx_, model);
  }
  if (hooks_.applyLook) hooks_.applyLook();
}

void TfrmCustomize::btnApplyClick() {
  WaitCursor busy;
  // Turning restore off lets previewApply apply the fields. Turning it back on makes a later
  // Cancel restore the snapshot taken at opening.
  RestoreOnClose = false;
  previewApply();
  RestoreOnClose = true;
}

void TfrmCustomize::btnOKClick() {
  collect();
  // A four-character type ending in 'M', when the size at opening was not "M", asks first; Cancel
  // leaves the dialog open.
  if (model.cardType.size() == 4 && model.cardType[3] == 'M' &&
      loadedSize_ != "M" &&
      !ctx_.svc.ui->askOkCancel(
          "You have selected the small size cards.\rYou will play using a predesignated deck set."))
    return;
  // A customised picture that is gone would keep OK from ever closing the
  // dialog (the entry is not shown): offer to forget it instead.
  if (!model.customizedBackground.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(model.customizedBackground, ec)) {
      if (!ctx_.svc.ui->askOkCancel("Customized background image not found: " +
                                    model.customizedBackground +
                                    "\rClick OK to stop using it, Cancel to keep it."))
        return;
      model.customizedBackground.clear();
      edtCustomizedBackground->clear();
    }
  }
  // Set before saving so that closing applies the model instead of restoring the snapshot; a
  // failed save turns restore back on and keeps the dialog open.
  RestoreOnClose = false;
  try {
    fnSavePreferencesModel(ctx_, model);
  } catch (const IniFileError& e) {
    RestoreOnClose = true;
    ctx_.svc.ui->warning(e.what());
    return;
  }
  if (hooks_.applyWindowOptions) hooks_.applyWindowOptions(model);
  // Accepting runs done, which then runs FormClose.
  accept();
}

void TfrmCustomize::done(int r) {
  // FormClose runs once, however often done is called.
  if (!closing_) {
    closing_ = true;
    FormClose();
  }
  QDialog::done(r);
}

void TfrmCustomize::FormClose() {
  WaitCursor busy;
  hide();
  if (hooks_.repaintAll) hooks_.repaintAll();
  // After Cancel the snapshot comes back, and previewApply then runs only the look hook. After OK
  // nothing is restored and the collected model is applied.
  if (RestoreOnClose) saved_.restore(ctx_);
  previewApply();
}

}  // namespace pz
