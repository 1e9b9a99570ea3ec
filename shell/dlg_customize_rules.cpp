/*
 * Builds the customise-rules dialog, its name dialog and a small arrow widget that steps a number
 * in a line edit. TfrmCustomizeRules takes a TCustomRulesOpening from fnOpenCustomRules when it is
 * built, fills two tabs from its form and refreshes dependent controls on every edit through
 * controlsChanged. OK checks the form, then checks that the customised games can be stored, then
 * runs TfrmCustomizeRules2 modally for a name before calling fnAddCustomGame. Delete closes with
 * DlgOpenGame once fnDeleteGame succeeds.
 */
#include "shell/dlg_customize_rules.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include <stdexcept>

#include "foundation/custom_games.h"
#include "foundation/names.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/latin1.h"
#include "shell/dialog_chain.h"
#include "shell/dlg_common.h"
#include "stats/maintenance.h"

namespace pz {

namespace {

// Help contexts handed to newHelpButton: the first for the rules dialog, the second for the name
// dialog.
constexpr int kRulesHelpContext = 1023;
constexpr int kNameHelpContext = 1024;

// Text that is not all Latin-1 is never partly converted: the whole value becomes that one
// character. The rules check therefore never sees an empty box or stray digits in its place.
std::string latin1(const QString& s) {
  return toLatin1Strict(s).value_or(std::string(1, '\x7f'));  // a refused character
}

// The trailing stretch keeps the buttons packed at the top of the column, however tall the
// dialog's other side grows.
QVBoxLayout* buttonColumn(std::initializer_list<QPushButton*> buttons) {
  auto* col = new QVBoxLayout;
  for (QPushButton* b : buttons) col->addWidget(b);
  col->addStretch();
  return col;
}

}  // namespace

// ---- The up-down arrows -------------------------------------------------------

TUpDown::TUpDown(QLineEdit* box, int min, int max, QWidget* parent)
    : QWidget(parent), box_(box), min_(min), max_(max) {
  up = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  down = new QToolButton(this);
  down->setArrowType(Qt::DownArrow);
  // Auto-repeat keeps stepping while an arrow is held down. NoFocus leaves keyboard focus in the
  // number box.
  for (QToolButton* b : {up, down}) {
    b->setFixedSize(16, 11);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(up);
  l->addWidget(down);
  connect(up, &QToolButton::clicked, this, [this] { step(1); });
  connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

// Steps the box's current text and writes it back. With min 1 and max 10: "5" with +1 gives 6,
// "10" with +1 stays 10, and "abc" or an empty box gives 1.
void TUpDown::step(int delta) {
  bool isNumber = false;
  int n = box_->text().toInt(&isNumber);
  n = isNumber ? std::clamp(n + delta, min_, max_) : min_;
  box_->setText(QString::number(n));
}

// ---- The name of the new game -------------------------------------------------

TfrmCustomizeRules2::TfrmCustomizeRules2(GameContext& ctx, QWidget* parent, const QString& caption,
                                         const std::string& gameName)
    : QDialog(parent), ctx_(ctx) {
  setWindowTitle(caption);
  // Drops the title-bar help hint; help comes from the Help button instead.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // The trimmed name appears in the bold label followed by a period, and it is also offered as the
  // suggested new name.
  const std::string shown = trimRight(gameName);
  auto* lblWhy = new QLabel(
      "It is necessary to create a new game so to maintain statistics for ", this);
  lblGameName = newNameLabel(fromLatin1(shown + "."), this);
  QFont bold = lblGameName->font();
  bold.setBold(true);
  lblGameName->setFont(bold);
  auto* lblName = new QLabel("E&nter a name for the new game:", this);
  edtName = new QLineEdit(fromLatin1(shown), this);
  edtName->setMaxLength(static_cast<int>(kCustomGameNameLength));
  edtName->setMinimumWidth(320);
  // Selecting the suggested name means the first keystroke replaces it.
  edtName->selectAll();
  lblName->setBuddy(edtName);
  auto* lblFolder = new QLabel("This game will be added to the folder 'Customized games'.", this);

  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btnCancel = new QPushButton("Cancel", this);
  btnHelp = newHelpButton(this, kNameHelpContext);

  auto* text = new QVBoxLayout;
  text->addWidget(lblWhy);
  text->addWidget(lblGameName);
  text->addSpacing(8);
  text->addWidget(lblName);
  text->addWidget(edtName);
  text->addSpacing(8);
  text->addWidget(lblFolder);
  text->addStretch();
  auto* main = new QHBoxLayout(this);
  main->addLayout(text, 1);
  main->addLayout(buttonColumn({btnOK, btnCancel, btnHelp}));
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  edtName->setFocus();
}

// Every close passes through here, whether from OK, the default button on Enter or accept(). Only
// an accepted close is checked. Returning before QDialog::done keeps the dialog open, so it ends
// only with a valid name or a cancel.
void TfrmCustomizeRules2::done(int r) {
  if (r == QDialog::Accepted) {
    TCustomNameCheck c;
    // Text that cannot be held as Latin-1 never reaches fnCheckCustomGameName. It gets the
    // OutsideLatin1 message directly.
    if (const std::optional<std::string> typed = toLatin1Strict(edtName->text()))
      c = fnCheckCustomGameName(ctx_, *typed);
    else
      c.message = fnNameFaultMessage(NameFault::OutsideLatin1, kCustomGameNameLength);
    if (!c.ok()) {
      ctx_.svc.ui->info(c.message);
      edtName->setFocus();
      return;
    }
    // The stored name is the one the check returns, not the raw box text.
    acceptedName = c.name;
  }
  QDialog::done(r);
}

// ---- The rules ----------------------------------------------------------------

TfrmCustomizeRules::TfrmCustomizeRules(GameContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), opening_(fnOpenCustomRules(ctx)) {
  setWindowTitle(fromLatin1(opening_.caption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  tabs = new QTabWidget(this);

  // The stock page.
  auto* stock = new QWidget;
  lblCardsShuffeled = new QLabel("&Cards dealt by clicking on the stock:", stock);
  edtCardsShuffeled = new QLineEdit(stock);
  edtCardsShuffeled->setFixedWidth(48);
  lblCardsShuffeled->setBuddy(edtCardsShuffeled);
  // One click may deal from 1 to kMaxCardsDealt cards. The redeals box below allows 0 to
  // kMaxRedeals.
  spnCardsShuffeled = new TUpDown(edtCardsShuffeled, 1, kMaxCardsDealt, stock);
  grpRedeals = new QGroupBox("&Redeals of the stock: ", stock);
  rbtRedealsUnlimited = new QRadioButton("&Unlimited", grpRedeals);
  rbtRedealsSpecified = new QRadioButton("Specified nu&mber:", grpRedeals);
  rbtRedealsNone = new QRadioButton("No redeals (&only 1 deal)", grpRedeals);
  edtRedealsNumber = new QLineEdit(grpRedeals);
  edtRedealsNumber->setFixedWidth(48);
  spnRedealsNumber = new TUpDown(edtRedealsNumber, 0, kMaxRedeals, grpRedeals);
  lblTotDeals = new QLabel(grpRedeals);
  // The label comes and goes without moving the rest of the page.
  lblTotDeals->setMinimumWidth(lblTotDeals->fontMetrics().horizontalAdvance("(999 deals in all)"));
  QSizePolicy keep = lblTotDeals->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  lblTotDeals->setSizePolicy(keep);
  auto* cards = new QHBoxLayout;
  cards->addWidget(lblCardsShuffeled);
  cards->addWidget(edtCardsShuffeled);
  cards->addWidget(spnCardsShuffeled);
  cards->addStretch();
  auto* redeals = new QGridLayout(grpRedeals);
  redeals->addWidget(rbtRedealsUnlimited, 0, 0);
  redeals->addWidget(rbtRedealsSpecified, 1, 0);
  auto* number = new QHBoxLayout;
  number->addWidget(edtRedealsNumber);
  number->addWidget(spnRedealsNumber);
  number->addWidget(lblTotDeals);
  number->addStretch();
  redeals->addLayout(number, 1, 1);
  redeals->addWidget(rbtRedealsNone, 2, 0);
  auto* stockLayout = new QVBoxLayout(stock);
  stockLayout->addLayout(cards);
  stockLayout->addWidget(grpRedeals);
  stockLayout->addStretch();
  tabs->addTab(stock, " &Stock ");

  // The tableau page.
  auto* tableau = new QWidget;
  grpTableau = new QGroupBox("Spaces in empty tableau piles can be filled with: ", tableau);
  rbAnyCard = new QRadioButton("&Any card (or legal sequence)", grpTableau);
  rbKingOnly = new QRadioButton("&King only (or pile with a King at the top);", grpTableau);
  lblKingOnly = new QLabel("or 1 rank below the base card", grpTableau);
  // A plain label does not belong to the radio button. eventFilter lets a click on this second
  // line of text choose King only.
  lblKingOnly->installEventFilter(this);
  rbNone = new QRadioButton("&None (spaces cannot be filled)", grpTableau);
  auto* fill = new QVBoxLayout(grpTableau);
  fill->addWidget(rbAnyCard);
  fill->addWidget(rbKingOnly);
  // The label is indented by the radio button's hint height plus 4 pixels, so its text sits
  // roughly under the King-only caption.
  lblKingOnly->setIndent(rbKingOnly->sizeHint().height() + 4);
  fill->addWidget(lblKingOnly);
  fill->addWidget(rbNone);
  auto* tableauLayout = new QVBoxLayout(tableau);
  tableauLayout->addWidget(grpTableau);
  tableauLayout->addStretch();
  tabs->addTab(tableau, "&Tableau");

  btnOK = new QPushButton("OK", this);
  btnOK->setDefault(true);
  btnDelete = new QPushButton("De&lete", this);
  btnCancel = new QPushButton("Cancel", this);
  btnHelp = newHelpButton(this, kRulesHelpContext);
  // A game whose rules are all fixed says so above its greyed pages.
  lblFixedRules = newNameLabel(fromLatin1(opening_.fixedRulesNote), this);
  lblFixedRules->setWordWrap(true);
  auto* fixedIcon = new QLabel(this);
  fixedIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
  auto* fixed = new QHBoxLayout;
  fixed->addWidget(fixedIcon, 0, Qt::AlignTop);
  fixed->addWidget(lblFixedRules, 1);
  // An empty note means the rules can be changed. The note and its icon are then both hidden.
  const bool rulesFixed = !opening_.fixedRulesNote.empty();
  lblFixedRules->setVisible(rulesFixed);
  fixedIcon->setVisible(rulesFixed);
  auto* pages = new QVBoxLayout;
  pages->addLayout(fixed);
  pages->addWidget(tabs, 1);
  auto* main = new QHBoxLayout(this);
  main->addLayout(pages, 1);
  main->addLayout(buttonColumn({btnOK, btnDelete, btnCancel, btnHelp}));

  // The controls are filled before any signal is connected, so filling them triggers nothing. The
  // explicit controlsChanged call at the end sets the dependent controls once.
  showForm(opening_.form);
  btnDelete->setEnabled(opening_.deleteEnabled);

  for (QRadioButton* b : {rbtRedealsUnlimited, rbtRedealsSpecified, rbtRedealsNone, rbAnyCard,
                          rbKingOnly, rbNone})
    connect(b, &QRadioButton::toggled, this, [this] { controlsChanged(); });
  for (QLineEdit* e : {edtCardsShuffeled, edtRedealsNumber})
    connect(e, &QLineEdit::textChanged, this, [this] { controlsChanged(); });
  connect(btnOK, &QPushButton::clicked, this, &TfrmCustomizeRules::btnOKClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmCustomizeRules::btnDefaultClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  controlsChanged();
}

// Only the constructor calls this, before the change signals are connected.
void TfrmCustomizeRules::showForm(const TCustomRulesForm& f) {
  edtCardsShuffeled->setText(fromLatin1(f.cardsDealt));
  for (QWidget* w : std::initializer_list<QWidget*>{lblCardsShuffeled, edtCardsShuffeled,
                                                    spnCardsShuffeled})
    w->setEnabled(f.dealAllowed);

  edtRedealsNumber->setText(fromLatin1(f.redealsNumber));
  rbtRedealsUnlimited->setChecked(f.redeals == TRedealsChoice::Unlimited);
  rbtRedealsSpecified->setChecked(f.redeals == TRedealsChoice::Specified);
  rbtRedealsNone->setChecked(f.redeals == TRedealsChoice::None);
  grpRedeals->setEnabled(f.passesAllowed);

  // A disabled tableau group shows no choice at all.
  auto* group = new QButtonGroup(this);
  for (QRadioButton* b : {rbAnyCard, rbKingOnly, rbNone}) group->addButton(b);
  if (f.fillAllowed) {
    rbAnyCard->setChecked(f.fill == TFillChoice::AnyCard);
    rbKingOnly->setChecked(f.fill == TFillChoice::KingOnly);
    rbNone->setChecked(f.fill == TFillChoice::None);
  } else {
    group->setExclusive(false);
    for (QRadioButton* b : {rbAnyCard, rbKingOnly, rbNone}) b->setChecked(false);
  }
  grpTableau->setEnabled(f.fillAllowed);
}

TCustomRulesForm TfrmCustomizeRules::form() const {
  // Starting from the opening form keeps the fields no control edits (dealAllowed, passesAllowed,
  // fillAllowed) at their opening values.
  TCustomRulesForm f = opening_.form;
  f.cardsDealt = latin1(edtCardsShuffeled->text());
  f.redealsNumber = latin1(edtRedealsNumber->text());
  // With no redeals button checked, the result is Specified. With no fill button checked, as on a
  // disabled tableau page, the result is KingOnly.
  f.redeals = rbtRedealsUnlimited->isChecked() ? TRedealsChoice::Unlimited
              : rbtRedealsNone->isChecked()    ? TRedealsChoice::None
                                               : TRedealsChoice::Specified;
  f.fill = rbAnyCard->isChecked() ? TFillChoice::AnyCard
           : rbNone->isChecked()  ? TFillChoice::None
                                  : TFillChoice::KingOnly;
  return f;
}

// This runs on each radio toggle, so twice when the choice moves, and on each keystroke in either
// number box.
void TfrmCustomizeRules::controlsChanged() {
  const TCustomRulesForm f = form();
  const bool specified = f.passesAllowed && f.redeals == TRedealsChoice::Specified;
  edtRedealsNumber->setEnabled(specified);
  spnRedealsNumber->setEnabled(specified);
  // A nullopt, either because passes are not allowed or because fnTotalDealsText gives none, hides
  // the label. Its retained size keeps the row from shifting.
  const std::optional<std::string> deals = f.passesAllowed ? fnTotalDealsText(f) : std::nullopt;
  lblTotDeals->setText(fromLatin1(deals.value_or("")));
  lblTotDeals->setVisible(deals.has_value());
  // OK stays disabled until the chosen values differ from those the dialog opened with. An
  // unchanged rule set therefore cannot become a new game.
  btnOK->setEnabled(fnCustomRulesValues(f) != opening_.initial);
}

bool TfrmCustomizeRules::eventFilter(QObject* watched, QEvent* event) {
  // Controls inside a disabled group report themselves disabled. A click on the label of a greyed
  // page therefore changes nothing.
  if (watched == lblKingOnly && event->type() == QEvent::MouseButtonRelease &&
      rbKingOnly->isEnabled()) {
    rbKingOnly->setChecked(true);
    rbKingOnly->setFocus();
  }
  // The event still goes on to the base filter, so the label handles it as usual.
  return QDialog::eventFilter(watched, event);
}

// The order is: field check, then storage check, then name, then add. An error at any stage leaves
// this dialog open with the user's choices intact.
void TfrmCustomizeRules::btnOKClick() {
  const TCustomRulesForm f = form();
  const TCustomRulesFault fault = fnCheckCustomRules(f);
  if (!fault.ok()) {
    ctx_.svc.ui->info(fault.message);
    // Both number boxes are on the first tab, so it is brought forward before focusing the faulty
    // box.
    tabs->setCurrentIndex(0);
    (fault.box == TCustomRulesFault::Box::CardsDealt ? edtCardsShuffeled : edtRedealsNumber)
        ->setFocus();
    return;
  }
  // No name is asked for a game that cannot be stored.
  if (const std::string unreadable = fnCustomGamesFault(ctx_); !unreadable.empty()) {
    ctx_.svc.ui->warning(unreadable);
    return;
  }
  // exec blocks until the name dialog's done() accepts a valid name or the user cancels.
  TfrmCustomizeRules2 name(ctx_, this, windowTitle(), opening_.gameName);
  if (name.exec() != QDialog::Accepted) return;
  const TCustomGameAdded added =
      fnAddCustomGame(ctx_, opening_.gameId, name.acceptedName, fnCustomRulesValues(f));
  if (!added.ok()) {
    ctx_.svc.ui->warning(added.message);
    return;
  }
  // The caller reads these after exec returns Accepted, either to offer the new game or to start
  // it.
  addedId = added.id;
  addedName = name.acceptedName;
  accept();
}

void TfrmCustomizeRules::btnDefaultClick() {
  // Only a successful deletion closes the dialog, with DlgOpenGame, so the caller can open the
  // game chooser. Otherwise the dialog stays open.
  if (fnDeleteGame(ctx_, opening_.gameId, 1, opening_.gameName)) done(DlgOpenGame);
}

}  // namespace pz
