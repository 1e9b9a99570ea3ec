#include "shell/dlg_select_number.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "engine/new_game.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "shell/dlg_common.h"

namespace pz {

namespace {
constexpr int MaxDigits = 13;
}  // namespace

DealNumberCheck fnCheckDealNumber(const std::string& text) {
  DealNumberCheck r;
  if (text.size() > MaxDigits) {
    r.message = "From 1 up to 13 ciphers.";
    return r;
  }
  for (char c : text)
    if (c < '0' || c > '9') {
      r.message = "Only numbers required.";
      return r;
    }
  if (text.find_first_not_of('0') == std::string::npos) return r;  // empty or zero: silently
  r.ok = true;
  r.number = std::string(MaxDigits - text.size(), '0') + text;
  return r;
}

TfrmSelectGameNumber::TfrmSelectGameNumber(GameContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
  setWindowTitle("Select a game number");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* label = new QLabel("&Enter a game number:", this);
  cboNumber = new QComboBox(this);
  cboNumber->setEditable(true);
  cboNumber->setInsertPolicy(QComboBox::NoInsert);
  // A number is dealt as typed: the recent ones are offered in the list,
  // never filled in behind the digits typed.
  cboNumber->setCompleter(nullptr);
  cboNumber->lineEdit()->setMaxLength(MaxDigits);
  cboNumber->setMinimumWidth(cboNumber->fontMetrics().horizontalAdvance("0000000000000") + 48);
  label->setBuddy(cboNumber);
  auto* hint = new QLabel("(from 1 to 9,999,999,999,999)", this);
  btnOk = new QPushButton("OK", this);
  btnOk->setDefault(true);
  btnAnnulla = new QPushButton("Cancel", this);
  btnAnnulla->setAutoDefault(false);
  btnAiuto = newHelpButton(this, 1001);

  auto* left = new QVBoxLayout;
  left->addWidget(label);
  left->addWidget(cboNumber);
  left->addWidget(hint);
  left->addStretch(1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btnOk, btnAnnulla, btnAiuto}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* main = new QHBoxLayout(this);
  main->addLayout(left, 1);
  main->addLayout(buttons);

  // The recent numbers in key order, then the current deal number.
  IniFile ini = fnOpenSettings(ctx_);
  for (int n = 1; n <= MaxGameNumbers; ++n) {
    const std::string v = ini.ReadString(SectionGameNumbers, fnGameNumberKey(n), "");
    if (!v.empty()) cboNumber->addItem(fromLatin1(v));
  }
  cboNumber->setEditText(fromLatin1(trim(fnGetStateField(ctx_, DealNumber))));

  connect(btnOk, &QPushButton::clicked, this, &TfrmSelectGameNumber::btnOkClick);
  connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelectGameNumber::btnOkClick() {
  const DealNumberCheck check = fnCheckDealNumber(cboNumber->currentText().toLatin1().toStdString());
  if (!check.ok) {
    if (!check.message.empty()) {
      ctx_.svc.ui->info(check.message);
      cboNumber->setFocus();
    }
    return;
  }
  hide();
  if (fnConfirmAbandonGame(ctx_, "")) {
    fnGameOver(ctx_);
    fnSetStateField(ctx_, DealNumber, check.number);
    engineServices(ctx_).flow->updateCaption(ctx_);
    fnNewGame(ctx_, true, true, false);
  }
  accept();
}

// The number shown is selected, with the focus in its field: what the
// player types or pastes takes its place (the field holds no more digits
// than a deal number has, so nothing typed could go after them).
void TfrmSelectGameNumber::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  cboNumber->setFocus();
  cboNumber->lineEdit()->selectAll();
}

}  // namespace pz
