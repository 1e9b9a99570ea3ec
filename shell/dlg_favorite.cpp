#include "shell/dlg_favorite.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <set>

#include "foundation/catalogue.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "shell/dlg_common.h"
#include "shell/dlg_list_picker.h"

namespace pz {

namespace {

// Sorted as the game lists are: letter case ignored.
class NameItem : public QListWidgetItem {
 public:
  using QListWidgetItem::QListWidgetItem;
  bool operator<(const QListWidgetItem& other) const override {
    const int c = text().compare(other.text(), Qt::CaseInsensitive);
    return c != 0 ? c < 0 : text() < other.text();
  }
};

}  // namespace

GameNameList::GameNameList(QWidget* parent) : QListWidget(parent) {
  setSortingEnabled(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::CopyAction);
}

void GameNameList::addName(const QString& name) { addItem(new NameItem(name)); }

void GameNameList::dragEnterEvent(QDragEnterEvent* e) {
  if (e->source() == partner) e->acceptProposedAction(); else e->ignore();
}

void GameNameList::dragMoveEvent(QDragMoveEvent* e) {
  if (e->source() == partner) e->acceptProposedAction(); else e->ignore();
}

void GameNameList::dropEvent(QDropEvent* e) {
  if (e->source() != partner) {
    e->ignore();
    return;
  }
  // The items are moved here; the list they came from keeps nothing to
  // remove itself.
  e->setDropAction(Qt::CopyAction);
  e->accept();
  if (onDropFromPartner) onDropFromPartner();
}

TfrmFavorite::TfrmFavorite(GameContext& ctx, QWidget* parent, std::function<void()> onSaved)
    : QDialog(parent), ctx_(ctx), onSaved_(std::move(onSaved)) {
  setWindowTitle("Favorite games");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  lbAll = new GameNameList(this);
  lbSelected = new GameNameList(this);
  lbAll->partner = lbSelected;
  lbSelected->partner = lbAll;
  const ListPicker picker = newListPicker(this, "&Games list:", lbAll, "&Favorite games:",
                                          lbSelected, 40);
  btnAdd = picker.add;
  btnRemove = picker.remove;
  btnRemoveAll = picker.removeAll;
  btnOK = newPlainButton("OK", this);
  btnOK->setDefault(true);
  btnCancel = newPlainButton("Cancel", this);
  btnAiuto = newHelpButton(this, 1011);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {btnOK, btnCancel, btnAiuto}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(picker.grid, 1);
  main->addLayout(buttons);
  resize(520, 380);

  std::set<std::string> games;
  for (const std::string& name : fnBuildGameList(ctx_)) {
    games.insert(trimRight(name));
    lbAll->addName(fromLatin1(trimRight(name)));
  }
  // The stored favourites whose game still exists.
  for (const std::string& name : fnReadFavouriteNames(fnOpenSettings(ctx_))) {
    if (!games.count(trimRight(name))) continue;
    const QString shown = fromLatin1(trimRight(name));
    if (!lbSelected->findItems(shown, Qt::MatchExactly).isEmpty()) continue;
    lbSelected->addName(shown);
    for (QListWidgetItem* i : lbAll->findItems(shown, Qt::MatchExactly)) delete i;
  }

  connect(btnAdd, &QPushButton::clicked, this, &TfrmFavorite::btnAddClick);
  connect(btnRemove, &QPushButton::clicked, this, &TfrmFavorite::btnRemoveClick);
  connect(btnRemoveAll, &QPushButton::clicked, this, &TfrmFavorite::btnRemoveAllClick);
  connect(btnOK, &QPushButton::clicked, this, &TfrmFavorite::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(lbAll, &QListWidget::itemDoubleClicked, this, &TfrmFavorite::btnAddClick);
  connect(lbSelected, &QListWidget::itemDoubleClicked, this, &TfrmFavorite::btnRemoveClick);
  lbSelected->onDropFromPartner = [this] { btnAddClick(); };
  lbAll->onDropFromPartner = [this] { btnRemoveClick(); };
}

void TfrmFavorite::moveSelected(QListWidget* from, QListWidget* to) {
  for (QListWidgetItem* item : from->selectedItems()) {
    static_cast<GameNameList*>(to)->addName(item->text());
    delete item;
  }
}

void TfrmFavorite::btnAddClick() {
  const int adding = static_cast<int>(lbAll->selectedItems().size());
  if (adding == 0) return;
  // The keys are numbered with three digits: 000 to 999.
  if (lbSelected->count() + adding > MaxFavouriteGames) {
    ctx_.svc.ui->info("You can have at most " + std::to_string(MaxFavouriteGames) +
                      " favorite games.");
    return;
  }
  moveSelected(lbAll, lbSelected);
}

void TfrmFavorite::btnRemoveClick() { moveSelected(lbSelected, lbAll); }

void TfrmFavorite::btnRemoveAllClick() {
  lbSelected->selectAll();
  btnRemoveClick();
}

QStringList TfrmFavorite::favourites() const {
  QStringList names;
  for (int i = 0; i < lbSelected->count(); ++i) names << lbSelected->item(i)->text();
  return names;
}

void TfrmFavorite::btnOKClick() {
  std::vector<std::string> names;
  // The names came from the catalogue as Latin-1.
  for (const QString& name : favourites()) names.push_back(name.toLatin1().toStdString());
  try {
    IniFile ini = fnOpenSettings(ctx_);
    fnWriteFavouriteNames(ini, names);
  } catch (const std::exception& e) {
    // Nothing was stored: the window stays, to try again or cancel.
    ctx_.svc.ui->warning(e.what());
    return;
  }
  if (onSaved_) onSaved_();
  accept();
}

}  // namespace pz
