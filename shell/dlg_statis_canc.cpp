#include "shell/dlg_statis_canc.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "shell/dlg_common.h"
#include "shell/dlg_players.h"
#include "shell/game_lists.h"
#include "stats/log_view.h"

namespace pz {

namespace {

// The window's three small pictures, drawn like the other statistics
// pictures: a chart being wiped, a player and a game's cards.
QPixmap picture(int kind) {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  if (kind == 0) {
    const int heights[] = {8, 14, 11};
    for (int i = 0; i < 3; ++i) {
      p.setBrush(i == 1 ? QColor(220, 40, 40) : QColor(40, 170, 40));
      p.drawRect(QRectF(3 + 6 * i, 21 - heights[i], 5, heights[i]));
    }
    p.setPen(QPen(QColor(200, 20, 20), 2.5));
    p.drawLine(QPointF(14, 3), QPointF(22, 11));
    p.drawLine(QPointF(22, 3), QPointF(14, 11));
  } else if (kind == 1) {
    p.setBrush(QColor(70, 110, 200));
    p.drawEllipse(QRectF(7, 2, 10, 10));
    p.drawChord(QRectF(3, 13, 18, 18), 0, 180 * 16);
  } else {
    for (int i = 0; i < 2; ++i) {
      p.save();
      p.translate(12, 13);
      p.rotate(i == 0 ? -12 : 10);
      p.setBrush(Qt::white);
      p.drawRoundedRect(QRectF(-6 + 3 * i, -9, 11, 16), 2, 2);
      p.restore();
    }
    p.setPen(QColor(200, 20, 20));
    p.setFont(QFont("DejaVu Sans", 7, QFont::Bold));
    p.drawText(QRectF(9, 6, 10, 10), Qt::AlignCenter, "A");
  }
  return pm;
}

// A picture with its text, as the label of a row.
QWidget* pictureLabel(int kind, const QString& text, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  auto* pic = new QLabel(w);
  pic->setPixmap(picture(kind));
  row->addWidget(pic);
  row->addWidget(new QLabel(text, w));
  return w;
}

}  // namespace

TfrmStatisCanc::TfrmStatisCanc(GameContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setWindowTitle("Clear statistics");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* group = new QGroupBox("Clear statistics ", this);
  cboPlayers = new QComboBox(group);
  cboGames = new QComboBox(group);
  cboGames->setMinimumWidth(240);
  auto* form = new QFormLayout;
  form->addRow(pictureLabel(1, "For player:", group), cboPlayers);
  form->addRow(pictureLabel(2, "For game:", group), cboGames);
  auto* note = new QLabel("<b>Note</b>: Select (All players) and (All games) to delete all statistics.",
                          group);
  note->setWordWrap(true);
  auto* g = new QVBoxLayout(group);
  auto* wipe = new QLabel(group);
  wipe->setPixmap(picture(0));
  g->addWidget(wipe);
  g->addLayout(form);
  g->addWidget(note);
  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btnAnnulla = new QPushButton("Cancel", this);
  btnAiuto = newHelpButton(this, 1010);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnOK);
  buttons->addWidget(btnAnnulla);
  buttons->addStretch();
  buttons->addWidget(btnAiuto);
  auto* main = new QHBoxLayout(this);
  main->addWidget(group, 1);
  main->addLayout(buttons);

  fnFillPlayerList(ctx, cboPlayers);
  cboPlayers->insertItem(0, "[All players]");  // the current player stays selected
  fnFillGameCombo(ctx, cboGames, strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1));
  cboGames->insertItem(0, "[All games]");  // the current game stays selected

  connect(btnOK, &QPushButton::clicked, this, &TfrmStatisCanc::btnOKClick);
  connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmStatisCanc::btnOKClick() {
  auto text = [](const QComboBox* b) { return toLatin1Strict(b->currentText()).value_or(""); };
  if (fnClearStatisticsChoice(ctx_, cboPlayers->currentIndex(), text(cboPlayers),
                              cboGames->currentIndex(), text(cboGames)))
    accept();
}

bool fnShowClearStatistics(GameContext& ctx, QWidget* parent) {
  TfrmStatisCanc w(ctx, parent);
  return w.exec() == QDialog::Accepted;
}

}  // namespace pz
