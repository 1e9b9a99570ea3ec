// The rules of a game: a built-in game's rules page opens in the help
// viewer; a customised game gets a page of its own that sets its three rule
// groups beside its base game's, with a button to the base game's rules.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "foundation/context.h"
#include "foundation/custom_game_rules.h"

namespace pz {

class TfrmCustomHelp : public QDialog {
 public:
  TfrmCustomHelp(GameContext& ctx, const TCustomRulesPage& page, QWidget* parent);
  void btnHelpStandardClick();

  QLabel *lblGameFrom, *lblGameFrom2, *lblName1, *lblName2;
  QLabel *pnlCardShuffeled1, *pnlCardShuffeled2, *pnlRedeals1, *pnlRedeals2,
      *pnlTableauFirstCard1, *pnlTableauFirstCard2;
  QPushButton *btnHelpStandard, *btnOK;
  int BaseGameId = -1;

 private:
  GameContext& ctx_;
};

// Shows the rules of game `id` (negative: the current game). A file that
// cannot be read is reported in a warning.
void fnShowRulesHelp(GameContext& ctx, QWidget* parent, int id);

}  // namespace pz
