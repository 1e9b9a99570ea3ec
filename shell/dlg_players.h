// The players window: select, add, rename and delete players. Renames and
// deletions reach the statistics files at once; closing without a choice
// still stores the changes to the list.
#pragma once

#include <functional>

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "foundation/context.h"
#include "stats/players.h"

class QComboBox;

namespace pz {

// A player box of another window (the game chooser, clearing statistics):
// its items become the stored players in their sorted order, the current
// player selected (nothing selected when the current player is not stored).
void fnFillPlayerList(GameContext& ctx, QComboBox* box);

class TfrmOperatori : public QDialog {
 public:
  TfrmOperatori(GameContext& ctx, QWidget* parent);
  void FormShow();
  void fnUpdatePlayerButtons();
  void btnOKClick();
  void btnNuovoClick();
  void btnModificaClick();
  void btnCancellaClick();
  void done(int r) override;

  QListWidget* lboOperatori;
  QPushButton *btnOK, *btnAnnulla, *btnNuovo, *btnModifica, *btnCancella, *btnAiuto;
  TPlayerList list;
  bool playerChanged = false;
  // The name dialog; replaceable for tests (runs it and returns its result).
  std::function<int(QDialog&)> runNameDialog = [](QDialog& d) { return d.exec(); };

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void fill(const std::string& select);
  std::string selected() const;
  GameContext& ctx_;
  bool selecting_ = false;
};

// The File menu's Players command; afterChange runs when another player
// became the current one (the table is redrawn and a game chosen).
void showPlayersWindow(GameContext& ctx, QWidget* parent, const std::function<void()>& afterChange);

}  // namespace pz
