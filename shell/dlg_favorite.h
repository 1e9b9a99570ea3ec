// The favourite games window: every game of the catalogue on the left, the
// favourites on the right; items move between the lists with the buttons,
// a double click or a drag. OK stores the favourites in list order.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "foundation/context.h"

namespace pz {

// A sorted list of game names (letter case ignored) that takes the
// items dragged from its partner list.
class GameNameList : public QListWidget {
 public:
  explicit GameNameList(QWidget* parent);
  void addName(const QString& name);
  QListWidget* partner = nullptr;
  std::function<void()> onDropFromPartner;

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
};

class TfrmFavorite : public QDialog {
 public:
  // onSaved runs after OK has stored the list (the chooser's folder and the
  // favourites menu are rebuilt from it).
  TfrmFavorite(GameContext& ctx, QWidget* parent, std::function<void()> onSaved = {});

  GameNameList *lbAll, *lbSelected;
  QPushButton *btnAdd, *btnRemove, *btnRemoveAll, *btnOK, *btnCancel, *btnAiuto;

  void btnAddClick();
  void btnRemoveClick();
  void btnRemoveAllClick();
  void btnOKClick();

  QStringList favourites() const;

 private:
  // Moves every selected item of `from` to `to`.
  void moveSelected(QListWidget* from, QListWidget* to);

  GameContext& ctx_;
  std::function<void()> onSaved_;
  // The favourites as stored, and which of them the window cannot show:
  // games among the customised ones while their file cannot be read. Those
  // stay stored, in their places, and count towards the limit.
  std::vector<std::string> stored_;
  std::vector<bool> unseen_;
  int unseenCount_ = 0;
  QStringList shownAtStart_;
};

}  // namespace pz
