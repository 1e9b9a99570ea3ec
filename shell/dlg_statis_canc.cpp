#include "shell/dlg_statis_canc.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "shell/dlg_common.h"
#include "stats/log_view.h"
#include "stats/players.h"

namespace pz {

TfrmStatisCanc::TfrmStatisCanc(GameContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setWindowTitle("Clear statistics");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* group = new QGroupBox("Clear statistics ", this);
  cboPlayers = new QComboBox(group);
  cboGames = new QComboBox(group);
  cboGames->setMinimumWidth(240);
  auto* form = new QFormLayout;
  form->addRow("For player:", cboPlayers);
  form->addRow("For game:", cboGames);
  auto* note = new QLabel("<b>Note</b>: Select (All players) and (All games) to delete all statistics.",
                          group);
  note->setWordWrap(true);
  auto* g = new QVBoxLayout(group);
  g->addLayout(form);
  g->addWidget(note);
  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btnAnnulla = new QPushButton("Cancel", this);
  btnAiuto = newHelpButton(this);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnOK);
  buttons->addWidget(btnAnnulla);
  buttons->addStretch();
  buttons->addWidget(btnAiuto);
  auto* main = new QHBoxLayout(this);
  main->addWidget(group, 1);
  main->addLayout(buttons);

  cboPlayers->addItem("[All players]");
  const std::string current = trim(fnGetStateField(ctx, CurrentPlayer));
  int selected = -1;
  for (const std::string& p : fnReadUsers(ctx)) {
    if (p == current) selected = cboPlayers->count();
    cboPlayers->addItem(fromLatin1(p));
  }
  cboPlayers->setCurrentIndex(selected);
  cboGames->addItem("[All games]");
  const GameListChoice games = fnGameListChoice(ctx, strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1));
  for (const std::string& n : games.items) cboGames->addItem(fromLatin1(trimRight(n)));
  cboGames->setCurrentIndex(games.selected < 0 ? -1 : games.selected + 1);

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
