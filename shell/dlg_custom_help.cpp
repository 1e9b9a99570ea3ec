/*
 * Shows the rules of a game in one of two ways, chosen by fnRulesHelpFor. A built-in game's topic
 * opens in the help viewer. A customised game's TCustomRulesPage is shown in this dialog: its name
 * and base game at the top, then a grid with one column per game name and rows for cards dealt,
 * redeals and tableau spaces. The button beside the base game's name calls fnShowRulesHelp again
 * for BaseGameId, so the base game's rules open on top of this dialog.
 */
#include "shell/dlg_custom_help.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <stdexcept>

#include "platform/latin1.h"
#include "shell/dlg_common.h"

namespace pz {

namespace {

// Every rule value is a sunken, centred panel at least 120 pixels wide, with its text converted
// from Latin-1.
QLabel* cell(const std::string& text, QWidget* parent) {
  auto* l = new QLabel(fromLatin1(text), parent);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumWidth(120);
  return l;
}

}  // namespace

TfrmCustomHelp::TfrmCustomHelp(GameContext& ctx, const TCustomRulesPage& page, QWidget* parent)
    : QDialog(parent), BaseGameId(page.BaseGameId), ctx_(ctx) {
  setWindowTitle(fromLatin1(page.Caption));
  auto* from = new QLabel(fromLatin1(page.lblGameFromCaption), this);
  // The game names use plain-text labels, so a name holding tags shows as written.
  lblGameFrom = newNameLabel(fromLatin1(page.lblGameFrom), this);
  QFont bold = lblGameFrom->font();
  bold.setBold(true);
  lblGameFrom->setFont(bold);
  auto* from2 = new QLabel(fromLatin1(page.lblGameFrom2Caption), this);
  lblGameFrom2 = newNameLabel(fromLatin1(page.lblGameFrom2), this);
  btnHelpStandard = new QPushButton(fromLatin1(page.btnHelpStandard), this);

  lblName1 = newNameLabel(fromLatin1(page.lblName1), this);
  lblName2 = newNameLabel(fromLatin1(page.lblName2), this);
  for (QLabel* l : {lblName1, lblName2}) {
    l->setFont(bold);
    l->setAlignment(Qt::AlignCenter);
  }
  pnlCardShuffeled1 = cell(page.pnlCardShuffeled1, this);
  pnlCardShuffeled2 = cell(page.pnlCardShuffeled2, this);
  pnlRedeals1 = cell(page.pnlRedeals1, this);
  pnlRedeals2 = cell(page.pnlRedeals2, this);
  pnlTableauFirstCard1 = cell(page.pnlTableauFirstCard1, this);
  pnlTableauFirstCard2 = cell(page.pnlTableauFirstCard2, this);
  auto* grid = new QGridLayout;
  grid->addWidget(lblName1, 0, 1);
  grid->addWidget(lblName2, 0, 2);
  grid->addWidget(new QLabel(fromLatin1(page.lblCardsDealt), this), 1, 0);
  grid->addWidget(pnlCardShuffeled1, 1, 1);
  grid->addWidget(pnlCardShuffeled2, 1, 2);
  grid->addWidget(new QLabel(fromLatin1(page.lblRedeals), this), 2, 0);
  grid->addWidget(pnlRedeals1, 2, 1);
  grid->addWidget(pnlRedeals2, 2, 2);
  grid->addWidget(new QLabel(fromLatin1(page.lblTableauSpaces), this), 3, 0);
  grid->addWidget(pnlTableauFirstCard1, 3, 1);
  grid->addWidget(pnlTableauFirstCard2, 3, 2);

  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  auto* top = new QHBoxLayout;
  top->addWidget(from);
  top->addWidget(lblGameFrom, 1);
  auto* rules = new QHBoxLayout;
  rules->addWidget(from2);
  rules->addWidget(lblGameFrom2, 1);
  rules->addWidget(btnHelpStandard);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(btnOK);
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addLayout(rules);
  main->addSpacing(8);
  main->addLayout(grid);
  main->addLayout(bottom);

  connect(btnHelpStandard, &QPushButton::clicked, this, &TfrmCustomHelp::btnHelpStandardClick);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmCustomHelp::btnHelpStandardClick() { fnShowRulesHelp(ctx_, this, BaseGameId); }

void fnShowRulesHelp(GameContext& ctx, QWidget* parent, int id) {
  TRulesHelp help;
  // Only std::runtime_error is caught. A failed lookup shows a warning and opens nothing.
  try {
    help = fnRulesHelpFor(ctx, id);
  } catch (const std::runtime_error& e) {
    ctx.svc.ui->warning(e.what());
    return;
  }
  // Topic opens in the rules help window, and Page opens as a modal dialog built under the
  // hourglass. Any other kind does nothing.
  if (help.kind == TRulesHelp::Kind::Topic) {
    ctx.svc.help->showTopic(kRulesHelpWindow, help.topic);
  } else if (help.kind == TRulesHelp::Kind::Page) {
    buildUnderWaitCursor<TfrmCustomHelp>(ctx, help.page, parent)->exec();
  }
}

}  // namespace pz
