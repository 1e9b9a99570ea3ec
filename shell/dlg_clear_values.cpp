/*
 * A dialog with two group boxes, each holding a label and a "Clear..." button. The statistics
 * button opens the statistics-clearing dialog with this dialog as its parent. The scores button
 * calls fnClearHiScoresAndOverall and confirms only when that call returns true. Close rejects the
 * dialog.
 */
#include "shell/dlg_clear_values.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/dlg_common.h"
#include "shell/dlg_statis_canc.h"
#include "stats/hi_scores.h"

namespace pz {

TfrmClearValues::TfrmClearValues(GameContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setWindowTitle("Clear values");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // Builds one group box and hands its button back through the reference parameter. The label is
  // the button's buddy, so the label's mnemonic moves the focus to the button.
  auto group = [this](const char* title, const char* text, QPushButton*& button) {
    auto* g = new QGroupBox(title, this);
    auto* label = new QLabel(text, g);
    button = new QPushButton("Clear...", g);
    label->setBuddy(button);
    auto* row = new QHBoxLayout(g);
    row->addWidget(label, 1);
    row->addWidget(button);
    return g;
  };
  auto* stats = group("          Clear statistics ", "Click this button to clear &statistics:",
                      btnClearStatistics);
  auto* scores = group("          Clear Hi-Scores ",
                       "Clic&k this button to clear Hi-Scores and Overall score:", btnClearScores);
  btncancel = new QPushButton("Close", this);
  btncancel->setDefault(true);
  btnHelp = newHelpButton(this, 1019);  // the Customize page tells of it
  auto* buttons = newButtonColumn({btncancel}, btnHelp);
  auto* groups = new QVBoxLayout;
  groups->addWidget(stats);
  groups->addWidget(scores);
  auto* main = new QHBoxLayout(this);
  main->addLayout(groups, 1);
  main->addLayout(buttons);
  connect(btnClearStatistics, &QPushButton::clicked, this,
          &TfrmClearValues::btnClearStatisticsClick);
  connect(btnClearScores, &QPushButton::clicked, this, &TfrmClearValues::btnClearScoresClick);
  connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmClearValues::btnClearStatisticsClick() { fnShowClearStatistics(ctx_, this); }

void TfrmClearValues::btnClearScoresClick() {
  // The confirmation appears only when the clearing reports success; otherwise nothing is shown.
  if (fnClearHiScoresAndOverall(ctx_)) ctx_.svc.ui->info("Hi-Scores cleared.");
}

}  // namespace pz
