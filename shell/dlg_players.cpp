#include "shell/dlg_common.h"
#include "shell/dlg_players.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "foundation/program_texts.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "shell/dlg_player_name.h"
#include "stats/players_view.h"

namespace pz {

void fnFillPlayerList(GameContext& ctx, QComboBox* box) {
  box->clear();
  const std::string current = trim(fnGetStateField(ctx, CurrentPlayer));
  int selected = -1;
  const std::vector<std::string> players = fnReadUsers(ctx);
  for (const std::string& p : players) {
    if (p == current) selected = box->count();
    box->addItem(fromLatin1(p));
  }
  // A settings file that cannot be read lists no one: the box still shows
  // who is playing.
  if (players.empty() && !current.empty()) {
    selected = box->count();
    box->addItem(fromLatin1(current));
  }
  box->setCurrentIndex(selected);
}

namespace {

// Two heads and shoulders: the window's picture.
QPixmap playersPicture() {
  QPixmap pm(48, 48);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colours[] = {QColor(60, 110, 190), QColor(200, 90, 40)};
  const QPointF at[] = {{17, 8}, {31, 14}};
  for (int i = 0; i < 2; ++i) {
    p.setPen(colours[i].darker(140));
    p.setBrush(colours[i]);
    p.drawEllipse(QRectF(at[i].x() - 6, at[i].y(), 12, 12));
    p.drawChord(QRectF(at[i].x() - 12, at[i].y() + 14, 24, 28), 0, 180 * 16);
  }
  return pm;
}

}  // namespace

TfrmOperatori::TfrmOperatori(GameContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setWindowTitle("Players");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* lbl = new QLabel("&Select a player:", this);
  lboOperatori = new QListWidget(this);
  lboOperatori->setMinimumSize(220, 200);
  lbl->setBuddy(lboOperatori);
  btnOK = newPlainButton("Select", this);
  btnOK->setDefault(true);
  btnAnnulla = newPlainButton("Cancel", this);
  btnNuovo = newPlainButton("&New", this);
  btnModifica = newPlainButton("&Edit", this);
  btnCancella = newPlainButton("&Delete", this);
  btnAiuto = newHelpButton(this, 1002);
  auto* picture = new QLabel(this);
  picture->setPixmap(playersPicture());

  auto* left = new QVBoxLayout;
  left->addWidget(lbl);
  left->addWidget(lboOperatori, 1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btnOK, btnAnnulla}) buttons->addWidget(b);
  buttons->addSpacing(10);
  for (QPushButton* b : {btnNuovo, btnModifica, btnCancella}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(picture, 0, Qt::AlignHCenter);
  buttons->addWidget(btnAiuto);
  auto* main = new QHBoxLayout(this);
  main->addLayout(left, 1);
  main->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, &TfrmOperatori::btnOKClick);
  connect(lboOperatori, &QListWidget::itemDoubleClicked, this, &TfrmOperatori::btnOKClick);
  connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnNuovo, &QPushButton::clicked, this, &TfrmOperatori::btnNuovoClick);
  connect(btnModifica, &QPushButton::clicked, this, &TfrmOperatori::btnModificaClick);
  connect(btnCancella, &QPushButton::clicked, this, &TfrmOperatori::btnCancellaClick);
  connect(lboOperatori, &QListWidget::currentRowChanged, this,
          &TfrmOperatori::fnUpdatePlayerButtons);
  FormShow();
}

void TfrmOperatori::FormShow() {
  // A rename cut short is finished before the list is shown.
  if (const std::optional<TPendingRename> earlier = fnFinishPendingRename(ctx_);
      earlier && !earlier->outcome.ok())
    ctx_.svc.ui->warning(earlier->outcome.message + "\r" + RenamePendingText);
  list = fnOpenPlayerList(ctx_);
  list.current = trimRight(list.current);
  playerChanged = false;
  fill(list.current);
}

void TfrmOperatori::fill(const std::string& select) {
  lboOperatori->clear();
  for (const std::string& n : list.names) lboOperatori->addItem(fromLatin1(n));
  const auto it = std::find(list.names.begin(), list.names.end(), select);
  lboOperatori->setCurrentRow(it == list.names.end() ? -1
                                                     : static_cast<int>(it - list.names.begin()));
  fnUpdatePlayerButtons();
}

std::string TfrmOperatori::selected() const {
  const int row = lboOperatori->currentRow();
  return row >= 0 && row < static_cast<int>(list.names.size()) ? list.names[row] : std::string();
}

void TfrmOperatori::fnUpdatePlayerButtons() {
  const bool any = lboOperatori->currentRow() >= 0;
  for (QPushButton* b : {btnOK, btnModifica, btnCancella}) b->setEnabled(any);
}

void TfrmOperatori::btnOKClick() {
  const PlayerChoice c = fnSelectPlayer(ctx_, list, selected());
  if (c == PlayerChoice::Stay) return;
  playerChanged = c == PlayerChoice::Changed;
  selecting_ = true;
  accept();
}

void TfrmOperatori::btnNuovoClick() {
  TfrmOperatori2 d(ctx_, this, fnLoadText(ctx_, 1803), "");
  std::string added;
  d.acceptName = [&](const std::string& typed) {
    const std::string refusal = fnAddPlayer(list, typed);
    if (refusal.empty()) added = trim(typed);
    return refusal;
  };
  if (runNameDialog(d) == QDialog::Accepted) fill(added);
}

void TfrmOperatori::btnModificaClick() {
  const std::string old = selected();
  if (old.empty()) {
    ctx_.svc.ui->info(fnLoadText(ctx_, 1807));
    return;
  }
  TfrmOperatori2 d(ctx_, this, fnLoadText(ctx_, 1804), old);
  std::string renamed;
  d.acceptName = [&](const std::string& typed) {
    const std::string refusal = fnEditPlayer(ctx_, list, old, typed).message;
    if (refusal.empty()) renamed = trim(typed);
    return refusal;
  };
  if (runNameDialog(d) == QDialog::Accepted) fill(renamed);
}

void TfrmOperatori::btnCancellaClick() {
  const std::string who = selected();
  if (who.empty()) return;
  if (fnDeletePlayer(ctx_, list, who)) fill(list.names.empty() ? "" : list.names.front());
}

void TfrmOperatori::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Insert) return btnNuovoClick();
  if (e->key() == Qt::Key_Delete) return btnCancellaClick();
  QDialog::keyPressEvent(e);
}

void TfrmOperatori::done(int r) {
  // Closed without a choice: the list's changes are stored all the same.
  if (!selecting_) fnSaveUsers(ctx_, list, list.current);
  selecting_ = false;
  QDialog::done(r);
}

void showPlayersWindow(GameContext& ctx, QWidget* parent, const std::function<void()>& afterChange) {
  TfrmOperatori w(ctx, parent);
  w.exec();
  if (w.playerChanged && afterChange) afterChange();
}

}  // namespace pz
