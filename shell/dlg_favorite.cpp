#include "shell/dlg_favorite.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>

#include "foundation/catalogue.h"
#include "foundation/custom_games.h"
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

// The favourites to store: the list shown, with the favourites the window
// could not show put back in their stored order, each after the one it
// followed when stored (the nearest before it that is still in the list;
// at the head when none is), or after the one put back before it.
std::vector<std::string> withUnseen(const std::vector<std::string>& stored,
                                    const std::vector<bool>& unseen,
                                    const std::vector<std::string>& shown) {
  std::map<std::string, std::size_t> place;  // name -> places after it
  for (std::size_t i = 0; i < shown.size(); ++i) place.emplace(shown[i], i + 1);
  std::vector<std::vector<std::string>> before(shown.size() + 1);  // put back before shown[i]
  std::size_t slot = 0, last = 0;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (unseen[i]) {
      last = std::max(last, slot);
      before[last].push_back(stored[i]);
    } else if (auto it = place.find(trimRight(stored[i])); it != place.end()) {
      slot = it->second;
    }
  }
  std::vector<std::string> names;
  for (std::size_t i = 0; i <= shown.size(); ++i) {
    names.insert(names.end(), before[i].begin(), before[i].end());
    if (i < shown.size()) names.push_back(shown[i]);
  }
  return names;
}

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
  // The stored favourites whose game still exists. While the customised
  // games cannot be read, a favourite not in the list may be one of them:
  // it is not shown, and not taken for gone.
  stored_ = fnReadFavouriteNames(fnOpenSettings(ctx_));
  const bool customUnread = !stored_.empty() && !fnCustomGamesFault(ctx_).empty();
  for (const std::string& name : stored_) {
    const bool listed = games.count(trimRight(name)) != 0;
    unseen_.push_back(!listed && customUnread);
    unseenCount_ += unseen_.back() ? 1 : 0;
    if (!listed) continue;
    const QString shown = fromLatin1(trimRight(name));
    if (!lbSelected->findItems(shown, Qt::MatchExactly).isEmpty()) continue;
    lbSelected->addName(shown);
    for (QListWidgetItem* i : lbAll->findItems(shown, Qt::MatchExactly)) delete i;
  }
  shownAtStart_ = favourites();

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
  if (lbSelected->count() + unseenCount_ + adding > MaxFavouriteGames) {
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
  const QStringList shown = favourites();
  // Unchanged, a list holding favourites the window could not show stands
  // as it is stored.
  if (unseenCount_ > 0 && shown == shownAtStart_) {
    accept();
    return;
  }
  std::vector<std::string> names;
  // The names came from the catalogue as Latin-1.
  for (const QString& name : shown) names.push_back(name.toLatin1().toStdString());
  if (unseenCount_ > 0) names = withUnseen(stored_, unseen_, names);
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
