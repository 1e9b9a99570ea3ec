// The overall-score ranking, a player's details with "maximum reached",
// publishing, and "Play this game" closing the chain of windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "shell/dialog_chain.h"
#include "shell/dlg_statis_overall.h"
#include "shell/dlg_statis_overall_details.h"
#include "shell/dlg_statistics.h"
#include "shell/when_modal.h"
#include "stats/stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

// Records each target handed to open and reports success, so the test can check what publishing
// asks the shell to open.
struct RecordingShell : IShell {
  std::vector<std::string> opened;
  bool open(const std::string& t) override {
    opened.push_back(t);
    return true;
  }
};

using test::whenModal;

// Anna: FreeCell 208 (its maximum, 4 x 52 cards) and Klondike 100 (of 520);
// Bruno: Klondike 50.
struct Ranked : StatsFixture {
  // The final select chooses Anna again after Bruno's game, so the fixture ends with her selected.
  Ranked() {
    select(0, "Anna");
    finish(true, 208, 300);
    select(1, "Anna");
    finish(true, 100, 200);
    select(1, "Bruno");
    finish(true, 50, 100);
    select(1, "Anna");
  }
};

TEST(OverallWindow, RankingDetailsAndPublishing) {
  Ranked f;
  RecordingShell shell;
  f.ctx.svc.shell = &shell;
  TfrmStatisOverall w(f.ctx, nullptr);
  ASSERT_EQ(w.slScores->rowCount(), 10);
  EXPECT_EQ(w.slScores->item(0, 1)->text(), "Anna");
  // Anna's total adds her best scores across games: 208 + 100 = 308.
  EXPECT_EQ(w.slScores->item(0, 2)->text(), "308");
  // Times in the one form of every window: the ranking's as the hi-scores'.
  EXPECT_EQ(w.slScores->item(0, 3)->text(), "0:08:20");
  EXPECT_EQ(w.slScores->item(1, 1)->text(), "Bruno");
  // The ranking always has 10 rows, so rows past the two players are blank.
  EXPECT_EQ(w.slScores->item(2, 1)->text(), "");
  // On a blank row, Details and Publish have no player to act on and stay disabled.
  w.slScores->setCurrentCell(2, 1);
  EXPECT_FALSE(w.btnDetails->isEnabled());
  EXPECT_FALSE(w.btnInternet->isEnabled());
  w.slScores->setCurrentCell(0, 1);
  EXPECT_TRUE(w.btnDetails->isEnabled());

  bool detailsSeen = false, published = false;
  // Stands in for running each modal dialog and tells them apart by type: first the details
  // window, then the publishing one.
  w.runDialog = [&](QDialog& d) {
    if (auto* det = dynamic_cast<TfrmStatisOverallDetails*>(&d)) {
      detailsSeen = true;
      EXPECT_EQ(det->windowTitle(), "Overall score details [Anna]");
      EXPECT_EQ(det->lblScore->text(), "308");
      EXPECT_EQ(det->lblTime->text(), "0:08:20");
      EXPECT_EQ(det->slDetails->rowCount(), 3);
      // A game Anna never finished has an empty row; "Yes" marks FreeCell's 208 as its maximum;
      // Klondike's 200 seconds show as 0:03:20.
      const QStringList want[] = {{"Forty Thieves", "", "", ""},
                                  {"FreeCell", "208", "Yes", "0:05:00"},
                                  {"Klondike", "100", "", "0:03:20"}};
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(det->slDetails->item(r, c)->text(), want[r][c]);
      return int(QDialog::Accepted);
    }
    auto* pub = dynamic_cast<TfrmStatisOverallInternet1*>(&d);
    EXPECT_NE(pub, nullptr);
    if (!pub) return 0;
    published = true;
    EXPECT_EQ(pub->edtScore->text().size(), 68);
    EXPECT_EQ(pub->edtScore->selectedText(), pub->edtScore->text());
    // Clicking the web field is what makes the shell open the submit page checked below.
    QTest::mouseClick(pub->edtWeb, Qt::LeftButton);
    return int(QDialog::Accepted);
  };
  w.btnDetails->click();
  w.btnInternet->click();
  EXPECT_TRUE(detailsSeen);
  EXPECT_TRUE(published);
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_NE(shell.opened[0].find("submit_score"), std::string::npos);
}

TEST(OverallWindow, PlayThisGameClosesTheChain) {
  Ranked f;
  // The handlers answer the nested windows in order: statistics, then ranking, then details.
  whenModal<TfrmStatistics>([](TfrmStatistics& s) {
    EXPECT_TRUE(s.btnOverall->isEnabled());
    s.btnOverall->click();
  });
  whenModal<TfrmStatisOverall>([](TfrmStatisOverall& o) {
    o.slScores->setCurrentCell(1, 1);  // Bruno
    o.btnDetails->click();
  });
  whenModal<TfrmStatisOverallDetails>([](TfrmStatisOverallDetails& d) {
    d.slDetails->selectRow(2);  // Klondike
    d.btnPlay->click();
  });
  int id = -1;
  // The Play choice travels back out through every window, and id gives the chosen row's game, 1.
  EXPECT_EQ(showStatisticsWindow(f.ctx, nullptr, &id), DlgPlayGame);
  EXPECT_EQ(id, 1);
}

}  // namespace
}  // namespace pz
