#include "shell/dlg_pointers.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "shell/dlg_common.h"

namespace pz {

namespace {
constexpr const char* Captions[] = {"Arrow small", "Arrow large", "Hand 1", "Hand 2", "Cross"};
}

int fnPointerItemOfSet(int set) {
  if (set == 0) return 1;
  return set >= 10 && set <= 14 ? set - 10 : -1;
}

int fnPointerSetOfItem(int item) { return item >= 0 && item <= 4 ? 10 + item : 0; }

TfrmPointers::TfrmPointers(const std::map<int, QCursor>& cursors, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("Mouse pointers");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  lvCursors = new QListWidget(this);
  lvCursors->setViewMode(QListView::IconMode);
  lvCursors->setIconSize(QSize(35, 35));
  lvCursors->setMovement(QListView::Static);
  lvCursors->setGridSize(QSize(90, 70));
  lvCursors->setMinimumSize(300, 170);
  for (int i = 0; i < 5; ++i) {
    auto* item = new QListWidgetItem(Captions[i], lvCursors);
    if (auto it = cursors.find(fnPointerSetOfItem(i)); it != cursors.end()) {
      QPixmap icon(35, 35);
      icon.fill(Qt::white);
      QPainter p(&icon);
      const QPixmap pm = it->second.pixmap();
      p.drawPixmap((35 - pm.width()) / 2, (35 - pm.height()) / 2, pm);
      p.end();
      item->setIcon(icon);
    }
  }
  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btncancel = new QPushButton("Cancel", this);
  btnHelp = newHelpButton(this, 1019);  // the Customize page tells of it
  auto* buttons = newButtonColumn({btnOK, btncancel}, btnHelp);
  auto* main = new QHBoxLayout(this);
  main->addWidget(lvCursors, 1);
  main->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &TfrmPointers::btnOKClick);
  connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPointers::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TfrmPointers::FormShow() {
  lvCursors->clearSelection();
  lvCursors->setCurrentRow(-1);
  if (const int item = fnPointerItemOfSet(ChosenSet); item >= 0) lvCursors->setCurrentRow(item);
}

void TfrmPointers::btnOKClick() {
  Accepted = true;
  const auto selected = lvCursors->selectedItems();
  ChosenSet = selected.isEmpty() ? 0 : fnPointerSetOfItem(lvCursors->row(selected.front()));
  accept();
}

}  // namespace pz
