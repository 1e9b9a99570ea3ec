// The overall-score ranking, the way to a player's details and to the page
// for publishing the score.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "foundation/context.h"
#include "stats/overall_view.h"

namespace pz {

class TfrmStatisOverall : public QDialog {
 public:
  TfrmStatisOverall(GameContext& ctx, QWidget* parent);
  void fill();
  void updateButtons();

  QTableWidget* slScores;
  QPushButton *btnOK, *btnAiuto, *btnDetails, *btnInternet;
  QLabel *lblChampionship, *lblWWWChampion;
  QAction* mnuClearScores;
  std::vector<TOverallRow> rows;
  int playGameId = -1;  // with DlgPlayGame: the game chosen in the details
  // The champions page (the main window's command); none: the link is off.
  std::function<void()> openChampions;
  // Runs a window modally and returns its result; replaceable for tests.
  std::function<int(QDialog&)> runDialog = [](QDialog& d) { return d.exec(); };

 private:
  GameContext& ctx_;
};

// The publishing page: the encoded score, selected for copying, and the
// address where it is entered.
class TfrmStatisOverallInternet1 : public QDialog {
 public:
  TfrmStatisOverallInternet1(GameContext& ctx, QWidget* parent, const std::string& encoded);
  QLineEdit *edtScore, *edtWeb;
  QPushButton *btnCancel, *btnHelp;
  std::function<void()> openWeb;  // a click on the address opens it

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

// Opens the ranking. Returns its result code: DlgPlayGame with *playGameId
// when a game was chosen in the details (the caller plays it).
int fnShowOverallScore(GameContext& ctx, QWidget* parent, int* playGameId,
                       const std::function<void()>& openChampions = {});

}  // namespace pz
