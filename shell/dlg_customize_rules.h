// The customise-rules dialog (Tools > Customize rules...): derives a new
// customised game from the current one by changing what one click on the
// stock deals, how many redeals the stock allows and what may fill an
// empty tableau pile; and the dialog that asks for the new game's name.
// Both are thin views over foundation/custom_rules_model.h.
#pragma once

#include <string>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "foundation/context.h"
#include "foundation/custom_rules_model.h"

class QGroupBox;

namespace pz {

class TfrmMain;

// The up-down arrows beside a number box: they step the box's number within
// [min, max] (a box that holds no number starts from min).
class TUpDown : public QWidget {
 public:
  TUpDown(QLineEdit* box, int min, int max, QWidget* parent);
  void step(int delta);
  QToolButton *up, *down;

 private:
  QLineEdit* box_;
  int min_, max_;
};

// The name of the new game, checked when OK is pressed; a refused name is
// explained and the dialog stays open.
class TfrmCustomizeRules2 : public QDialog {
 public:
  TfrmCustomizeRules2(GameContext& ctx, QWidget* parent, const QString& caption,
                      const std::string& gameName);
  void done(int r) override;

  QLineEdit* edtName;
  QLabel* lblGameName;
  QPushButton *btnOK, *btnCancel, *btnHelp;
  std::string acceptedName;  // the trimmed name, once accepted

 private:
  GameContext& ctx_;
};

class TfrmCustomizeRules : public QDialog {
 public:
  // Result codes: Accepted when a game was added (addedId, addedName),
  // DlgOpenGame when the current game was deleted.
  TfrmCustomizeRules(GameContext& ctx, QWidget* parent);

  QLabel* lblFixedRules;  // why nothing can be changed, when so
  QTabWidget* tabs;
  QLabel* lblCardsShuffeled;
  QLineEdit* edtCardsShuffeled;
  TUpDown* spnCardsShuffeled;
  QGroupBox* grpRedeals;
  QRadioButton *rbtRedealsUnlimited, *rbtRedealsSpecified, *rbtRedealsNone;
  QLineEdit* edtRedealsNumber;
  TUpDown* spnRedealsNumber;
  QLabel* lblTotDeals;
  QGroupBox* grpTableau;
  QRadioButton *rbAnyCard, *rbKingOnly, *rbNone;
  QLabel* lblKingOnly;
  QPushButton *btnOK, *btnDelete, *btnCancel, *btnHelp;

  // What the controls stand for now.
  TCustomRulesForm form() const;
  const TCustomRulesOpening& opening() const { return opening_; }

  int addedId = -1;
  std::string addedName;

  void btnOKClick();
  void btnDefaultClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showForm(const TCustomRulesForm& f);
  void controlsChanged();  // the redeals box, the deals label, OK

  GameContext& ctx_;
  TCustomRulesOpening opening_;
};

// Gives Tools > Customize rules... its handler.
void fnConnectCustomizeRules(TfrmMain& w);

}  // namespace pz
