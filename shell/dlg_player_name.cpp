#include "shell/dlg_player_name.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/names.h"
#include "platform/latin1.h"
#include "shell/dlg_common.h"
#include "stats/stats_files.h"

namespace pz {

TfrmOperatori2::TfrmOperatori2(GameContext& ctx, QWidget* parent, const std::string& caption,
                               const std::string& name)
    : QDialog(parent), ctx_(ctx) {
  setWindowTitle(fromLatin1(caption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  grpName = new QGroupBox("&Player name: ", this);
  edtOperatore = new QLineEdit(fromLatin1(name), grpName);
  edtOperatore->setMaxLength(static_cast<int>(MaxPlayerNameLength));
  edtOperatore->setMinimumWidth(240);
  edtOperatore->selectAll();
  (new QVBoxLayout(grpName))->addWidget(edtOperatore);
  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btnAnnulla = new QPushButton("Cancel", this);
  btnAiuto = newHelpButton(this, name.empty() ? 1003 : 1018);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnOK);
  buttons->addWidget(btnAnnulla);
  buttons->addWidget(btnAiuto);
  buttons->addStretch();
  auto* main = new QHBoxLayout(this);
  main->addWidget(grpName, 1);
  main->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmOperatori2::done(int r) {
  if (r == QDialog::Accepted) {
    const std::optional<std::string> typed = toLatin1Strict(edtOperatore->text());
    const std::string refusal =
        !typed ? fnNameFaultMessage(NameFault::OutsideLatin1, MaxPlayerNameLength)
               : acceptName ? acceptName(*typed) : std::string();
    if (!refusal.empty()) {
      ctx_.svc.ui->info(refusal);
      edtOperatore->setFocus();
      return;
    }
  }
  QDialog::done(r);
}

}  // namespace pz
