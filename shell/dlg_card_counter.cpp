/*
 * Shows a grid with one cell per card of the game and keeps it in step with a CardCounterModel.
 * The model decides what each cell shows. The form draws the whole grid into the image_ member,
 * which a small picture widget paints as it stands. Engine reports (cardChanged, stockTopChanged)
 * redraw either one cell or the whole grid, as the model answers. The three menu options flip
 * model flags and then go through optionChanged, which updates the ticks, recounts and saves. The
 * free functions at the end connect the counter to the main window; fnConnectCardCounter must run
 * first, because the others find the counter as a direct child of that window.
 */
#include "shell/dlg_card_counter.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "platform/resources_qt.h"
#include "shell/commands.h"
#include "table/table_state.h"

namespace pz {

namespace {

// imgBack: the counter's picture, as drawn last.
class CounterPicture : public QWidget {
 public:
  // Keeps the address of the form's image_, not a copy, so when showAll assigns a new image the
  // next paint shows it without anything being handed over.
  CounterPicture(const QImage* image, QWidget* parent) : QWidget(parent), image_(image) {}

 protected:
  // Paints at the origin without scaling; the widget is given the image's size as a fixed size, so
  // the image fills it exactly.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, *image_);
  }

 private:
  const QImage* image_;
};

// The settings store flags as "Y" or "N"; LoadSettings tests only for "Y", so any other stored
// text reads as off.
std::string yesNo(bool on) { return on ? "Y" : "N"; }

}  // namespace

// Builds the menu, the sunken panel holding the picture widget and the layout, then draws a first
// grid before any game rules are known.
TfrmCardCounter::TfrmCardCounter(GameContext& c, QWidget* parent)
    // A single-border tool window: a caption with its close button only.
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      ctx(c) {
  setWindowTitle("Card counter");
  setObjectName("frmCardCounter");

  menuBar = new QMenuBar(this);
  mnuOptions = menuBar->addMenu("&Options");
  mnuTableau = mnuOptions->addAction("&Tableau only");
  mnuStock = mnuOptions->addAction("&Stock only");
  mnuInverted = mnuOptions->addAction("&Inverted");
  // Checkable, so that applyOptions can show the model's flags as ticks.
  for (QAction* a : {mnuTableau, mnuStock, mnuInverted}) a->setCheckable(true);
  connect(mnuTableau, &QAction::triggered, this, [this] { mnuTableauClick(); });
  connect(mnuStock, &QAction::triggered, this, [this] { mnuStockClick(); });
  connect(mnuInverted, &QAction::triggered, this, [this] { mnuInvertedClick(); });

  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  imgBack = new CounterPicture(&image_, Panel1);
  auto* inner = new QVBoxLayout(Panel1);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(imgBack);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menuBar);
  layout->addWidget(Panel1);
  // The window is as large as its grid, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // A first grid sized for 52 cards; PrepareGrid later replaces it with the current game's
  // NumCards.
  model_.prepareGrid(52);
  image_ = drawGrid(model_);
  // The picture's fixed size drives the window's size under SetFixedSize, and activate applies it
  // now rather than at the first show.
  imgBack->setFixedSize(image_.size());
  layout->activate();
}

// Looks in the pictures_ cache first. A loaded picture is stored in the std::map, whose references
// stay valid when later entries are added, so returning a reference into it is sound. A null load
// returns a shared empty image and is not cached.
const QImage& TfrmCardCounter::resourcePicture(const std::string& name) {
  auto it = pictures_.find(name);
  if (it != pictures_.end()) return it->second;
  QImage img = fnLoadResBitmap(name);
  static const QImage none;
  // A picture the module does not hold (yet) is asked for again next time.
  if (img.isNull()) return none;
  return pictures_.emplace(name, std::move(img)).first->second;
}

// Cards whose row lies outside the rows the model shows are skipped. The cell is filled with the
// window colour first, so an old picture never shows through; an empty picture name leaves the
// cell blank.
void TfrmCardCounter::drawCell(QImage& image, const CardCounterModel& model, int card) {
  const int row = CardCounterModel::rowOf(card);
  if (row < 0 || row >= model.rowsShown()) return;
  const QRect cell(CardCounterModel::columnX(card), CardCounterModel::rowTop(row),
                   CardCounterModel::CellWidth, CardCounterModel::CellHeight);
  QPainter p(&image);
  p.fillRect(cell, palette().color(QPalette::Window));
  const std::string name = CardCounterModel::pictureName(card, model.shown(card));
  if (!name.empty()) p.drawImage(cell.topLeft(), resourcePicture(name));
}

// The image height comes from the model, so it changes with the number of rows shown. The suit
// icons go down the left edge, one per row.
QImage TfrmCardCounter::drawGrid(const CardCounterModel& model) {
  QImage image(CardCounterModel::GridWidth, model.gridHeight(), QImage::Format_RGB32);
  image.fill(palette().color(QPalette::Window));
  {
    QPainter p(&image);
    for (int row = 0; row < model.rowsShown(); ++row)
      p.drawImage(0, CardCounterModel::rowTop(row),
                  resourcePicture(CardCounterModel::suitIconName(row)));
  }
  // Cards are numbered from 1 to CardCount.
  for (int card = 1; card <= CardCount; ++card) drawCell(image, model, card);
  return image;
}

// Redraws the whole grid. The window is resized only when the image size differs from the
// widget's, which happens when the number of rows changes.
void TfrmCardCounter::showAll() {
  image_ = drawGrid(model_);
  if (imgBack->size() != image_.size()) {
    imgBack->setFixedSize(image_.size());
    // The window takes its new height at once.
    Panel1->layout()->activate();
    // Invalidating and then activating the outer layout makes SetFixedSize work out the window
    // size again from the new picture height.
    layout()->invalidate();
    layout()->activate();
  }
  imgBack->update();
}

void TfrmCardCounter::PrepareGrid() {
  // The grid follows the current game's card count from its rules.
  model_.prepareGrid(ctx.GameRules[NumCards]);
  showAll();
}

void TfrmCardCounter::RefreshCounts() {
  model_.refreshCounts(ctx);
  showAll();
}

// Sets the menu ticks from the model; this runs after loading and after every option change.
void TfrmCardCounter::applyOptions() {
  mnuTableau->setChecked(model_.tableauOnly());
  mnuStock->setChecked(model_.stockOnly());
  mnuInverted->setChecked(model_.inverted());
}

// The order matters: the ticks first, then the counts rebuilt under the new filters, then the
// options stored.
void TfrmCardCounter::optionChanged() {
  applyOptions();
  RefreshCounts();
  SaveSettings();
}

void TfrmCardCounter::mnuTableauClick() {
  model_.setTableauOnly(!model_.tableauOnly());
  optionChanged();
}

void TfrmCardCounter::mnuStockClick() {
  model_.setStockOnly(!model_.stockOnly());
  optionChanged();
}

void TfrmCardCounter::mnuInvertedClick() {
  model_.setInverted(!model_.inverted());
  optionChanged();
}

// All values go out in one WriteStrings call. An exception is reported through
// fnTellSettingsNotSaved and is not passed on, so a failed save never stops the caller.
void TfrmCardCounter::SaveSettings() {
  try {
    IniFile ini = fnOpenSettings(ctx);
    std::vector<std::pair<std::string, std::string>> values = {
        {std::string(pref::CardCounter_Stock), yesNo(model_.stockOnly())},
        {std::string(pref::CardCounter_Tableau), yesNo(model_.tableauOnly())},
        {std::string(pref::CardCounter_Inverse), yesNo(model_.inverted())}};
    // A window never shown has no place of its own yet: what is stored stays.
    if (placed) {
      values.push_back({std::string(pref::CardCounter_Left), std::to_string(pos().x())});
      values.push_back({std::string(pref::CardCounter_Top), std::to_string(pos().y())});
    }
    // What is stored is whether the window is visible at the moment of saving.
    values.push_back({std::string(pref::CardCounter_Visible), yesNo(isVisible())});
    ini.WriteStrings(SectionPreference, values);
  } catch (const std::exception& e) {
    fnTellSettingsNotSaved(ctx, e);
  }
}

// When both Stock and Tableau read "Y", only Stock is applied. Inverse is always set from the
// stored value, so a missing key turns it off.
void TfrmCardCounter::LoadSettings(const ScreenInfo& screen, const std::function<void()>& show) {
  auto flag = [&](std::string_view key) { return fnReadPreference(ctx, screen, key) == "Y"; };
  const int left = fnReadPreferenceInt(ctx, screen, pref::CardCounter_Left);
  const int top = fnReadPreferenceInt(ctx, screen, pref::CardCounter_Top);
  // -1 stands for "never saved"; a window at the screen's edge (0) comes
  // back there. Both are the frame's place, as pos() gives it.
  if (left >= 0 && top >= 0) {
    move(left, top);
    placed = true;
  }
  if (flag(pref::CardCounter_Stock))
    model_.setStockOnly(true);
  else if (flag(pref::CardCounter_Tableau))
    model_.setTableauOnly(true);
  model_.setInverted(flag(pref::CardCounter_Inverse));
  applyOptions();
  // show runs only when the window was saved visible, is not visible now and a callback was given.
  if (flag(pref::CardCounter_Visible) && !isVisible() && show) show();
}

void TfrmCardCounter::cardChanged(int card, int pileKind, bool faceUp, int mode) {
  // The model decides the redraw scope: the whole grid, one cell or nothing.
  switch (model_.cardChanged(ctx, card, pileKind, faceUp, mode)) {
    case CounterRedraw::All:
      showAll();
      break;
    case CounterRedraw::Cell:
      // Only this card's cell is redrawn in image_; update then repaints the widget from it.
      drawCell(image_, model_, card);
      imgBack->update();
      break;
    case CounterRedraw::Nothing:
      break;
  }
}

void TfrmCardCounter::stockTopChanged(int step) {
  const int card = model_.stockTopChanged(ctx, step);
  // A card number of 0 or less means no cell changed.
  if (card <= 0) return;
  drawCell(image_, model_, card);
  imgBack->update();
}

void TfrmCardCounter::refreshIfReady() { fnCardCounterRefreshIfReady(*this); }

void fnCardCounterRefreshIfReady(TfrmCardCounter& form) {
  // Counts are rebuilt only while the table shows cards, so nothing is counted before a game is
  // dealt.
  if (fnTableShowsCards(form.ctx)) form.RefreshCounts();
}

// The event is accepted but the window is only hidden, so the same object is shown again later;
// onClosed unticks the menu item and repaints.
void TfrmCardCounter::closeEvent(QCloseEvent* e) {
  e->accept();
  hide();
  if (onClosed) onClosed();
}

void TfrmCardCounter::keyPressEvent(QKeyEvent* e) {
  // F1 with no modifier opens the counter's help topic; any other key goes to QWidget.
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    ctx.svc.help->showTopic("main", CardCounterHelpContext);
    return;
  }
  QWidget::keyPressEvent(e);
}

// ---- In the main window ----------------------------------------------------------

TfrmCardCounter* fnCardCounterOf(QWidget& w) {
  // Searches only the main window's direct children and returns the first counter found, or
  // nullptr.
  return w.findChild<TfrmCardCounter*>(QString(), Qt::FindDirectChildrenOnly);
}

void mnuCardCounterClick(QWidget& w) {
  TfrmCardCounter* counter = fnCardCounterOf(w);
  if (!counter) return;
  // A reference to the counter's own copy of the host, set by fnConnectCardCounter.
  const CardCounterHost& host = counter->host;
  const bool wasShown = counter->isVisible();
  // The counter is hidden and the main window repainted before the grid is rebuilt; the wanted
  // visibility is applied at the end.
  counter->hide();
  w.update();
  counter->PrepareGrid();
  fnCardCounterRefreshIfReady(*counter);
  if (!wasShown && !counter->placed) {
    // First shown with no saved place: in the table's top right corner,
    // clear of the menus and the toolbar.
    // Its frame is not known before it is shown: the main window's title bar
    // stands in for the frame's top.
    counter->adjustSize();
    const int margin = 8;
    // The gap between the client top and the frame top, never below 0. Example: frame top 100 and
    // client top 131 give 31.
    const int titleBar = std::max(0, w.geometry().top() - w.frameGeometry().top());
    // With a table 800 wide, a frame 200 wide and margin 8, x = 800 - 200 - 8 = 592 and y = 8 + 31
    // = 39, in table coordinates mapped to the screen. A table narrower than the frame gives x =
    // 0.
    counter->move(host.table->mapToGlobal(
        QPoint(std::max(0, host.table->width() - counter->frameGeometry().width() - margin),
               margin + titleBar)));
    // From here on the window keeps wherever it is, as if its place had been loaded.
    counter->placed = true;
  }
  // Flips the visibility from the state read before hiding.
  counter->setVisible(!wasShown);
  // The tick follows the window's real visibility.
  host.menuItem->setChecked(counter->isVisible());
}

TfrmCardCounter* fnConnectCardCounter(GameContext& ctx, const CardCounterHost& host) {
  QWidget& w = *host.window;
  auto* counter = new TfrmCardCounter(ctx, &w);
  counter->host = host;
  // Never the shared do-nothing set: the window's own services only.
  if (ctx.engineSvc) ctx.engineSvc->cardCounter = counter;
  // Captures the host by value, so the callback holds its own copy of the pointers and the repaint
  // function.
  counter->onClosed = [host] {
    host.menuItem->setChecked(false);
    host.repaintAll();
  };
  host.menuItem->setCheckable(true);
  // The command captures the main window by reference and looks up the counter on every run, so
  // the window must outlive the command table.
  host.commands->setRun("mnuCardCounter", [&w] { mnuCardCounterClick(w); });
  return counter;
}

void fnCardCounterLoadSettings(QWidget& w) {
  if (TfrmCardCounter* counter = fnCardCounterOf(w))
    counter->LoadSettings(*counter->host.screen, [&w] { mnuCardCounterClick(w); });
}

void fnCardCounterMainWindowClosing(QWidget& w) {
  TfrmCardCounter* counter = fnCardCounterOf(w);
  if (!counter) return;
  // Saves before hiding, so Visible is stored as it was while the main window was open.
  counter->SaveSettings();
  counter->hide();
}

}  // namespace pz
