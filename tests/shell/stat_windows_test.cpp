// The statistics windows driven through their widgets, on records made
// through game over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QTimer>
#include <optional>

#include "shell/dlg_common.h"
#include "shell/dialog_chain.h"
#include "shell/failure_guard.h"
#include "foundation/sectioned_store.h"
#include "shell/dlg_game_won.h"
#include "shell/dlg_hi_score.h"
#include "shell/dlg_statistics.h"
#include "shell/stat_pictures.h"
#include "foundation/state_record.h"
#include "stats/players.h"
#include "shell/when_modal.h"
#include "stats/stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

using test::whenModal;

// Each letter of the string is one finished game: 'W' is won with 40, any other letter lost with
// 5, and both take 100 as the time. The hi-score test below reads these two numbers back as score
// and seconds, e.g. 30 and 100 shown as "30" and "0:01:40".
void play(StatsFixture& f, const std::string& results) {
  for (char r : results) f.finish(r == 'W', r == 'W' ? 40 : 5, 100);
}

// Counts pixels by colour alone. OR-ing the alpha byte to 0xFF makes a half-transparent edge pixel
// match the same opaque qRgb value, which always carries alpha 0xFF.
int countColour(const QImage& img, QRgb c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) | 0xFF000000u) == c;
  return n;
}

// Red and lime are the lost and won slices, and maroon and green their rims, as the swap test
// below maps them.
constexpr QRgb Red = qRgb(255, 0, 0), Lime = qRgb(0, 255, 0), Maroon = qRgb(128, 0, 0),
               Green = qRgb(0, 128, 0);

// Each showing of the dialog is closed with DlgSelectGame the first two times and DlgOpenGame the
// third. The close is armed by a zero-delay timer queued through next before the dialog is shown
// again.
TEST(DialogChain, ReopensUntilTheActionCloses) {
  QDialog d;
  std::vector<int> seen;
  int shows = 0;
  std::function<void()> next = [&] {
    QTimer::singleShot(0, [&] {
      // The timer can fire before the dialog is visible; it then queues itself again, so done()
      // only ever reaches the shown dialog.
      if (!d.isVisible()) return next();
      ++shows;
      d.done(shows < 3 ? DlgSelectGame : DlgOpenGame);
    });
  };
  next();
  // Trace: showing 1 gives DlgSelectGame and ShowAgain, showing 2 the same, showing 3 gives
  // DlgOpenGame and Close. That leaves three codes seen and DlgOpenGame returned. next() is called
  // before ShowAgain so the coming showing has its close waiting.
  const int code = fnRunDialogChain(d, [&](int c) {
    seen.push_back(c);
    if (c == DlgOpenGame) return ChainStep::Close;
    next();
    return ChainStep::ShowAgain;
  });
  EXPECT_EQ(code, DlgOpenGame);
  EXPECT_EQ(shows, 3);
  EXPECT_EQ(seen, (std::vector<int>{DlgSelectGame, DlgSelectGame, DlgOpenGame}));

  // Cancel ends the chain without an action.
  seen.clear();
  // A rejected dialog ends the chain with QDialog::Rejected and never calls the action, so seen
  // stays empty.
  QTimer::singleShot(0, [&] { d.reject(); });
  EXPECT_EQ(fnRunDialogChain(d, [&](int c) {
              seen.push_back(c);
              return ChainStep::ShowAgain;
            }),
            QDialog::Rejected);
  EXPECT_TRUE(seen.empty());

  // An action that fails is told, and the dialog comes back.
  test::RecordingUi ui;
  // Failures are routed to the recording ui only for this chain and unhooked right after, so no
  // later test writes into this local.
  setFailureUi(&ui);
  shows = 0;
  next();
  // Both DlgSelectGame showings throw after arming the next close. Each throw becomes one warning
  // and the dialog comes back, so the third showing still closes with DlgOpenGame.
  EXPECT_EQ(fnRunDialogChain(d,
                             [&](int c) -> ChainStep {
                               if (c != DlgSelectGame) return ChainStep::Close;
                               next();
                               throw StoreOpenError("DATA/STAT.DAT");
                             }),
            DlgOpenGame);
  setFailureUi(nullptr);
  EXPECT_EQ(shows, 3);
  EXPECT_EQ(ui.warnings, (std::vector<std::string>{"Cannot open file DATA/STAT.DAT",
                                                   "Cannot open file DATA/STAT.DAT"}));
}

// 650 draws the lost share as the larger one.
TEST(PiePictures, LargerShareAndColourSwap) {
  // Drawn for the lost share larger: mostly red, with a maroon rim.
  const QImage p650 = fnPiePicture(650);
  EXPECT_GT(countColour(p650, Red), countColour(p650, Lime));
  EXPECT_GT(countColour(p650, Maroon), 0);
  // The swap turns red into lime, lime into red and maroon into green, pixel for pixel, so the
  // counts carry over exactly and no maroon is left.
  const QImage swapped = fnSwapPieColours(p650);
  EXPECT_EQ(countColour(swapped, Lime), countColour(p650, Red));
  EXPECT_EQ(countColour(swapped, Red), countColour(p650, Lime));
  EXPECT_EQ(countColour(swapped, Green), countColour(p650, Maroon));
  EXPECT_EQ(countColour(swapped, Maroon), 0);

  // 67 % lost keeps red larger; 25 % lost shows the won share (lime) larger.
  const QImage lost67 = fnDrawPiePicture(67).toImage();
  EXPECT_GT(countColour(lost67, Red), countColour(lost67, Lime));
  const QImage lost25 = fnDrawPiePicture(25).toImage();
  EXPECT_GT(countColour(lost25, Lime), 2 * countColour(lost25, Red));
  EXPECT_GT(countColour(lost25, Green), 0);
  // All won: no red left at all; no values: no slices.
  EXPECT_EQ(countColour(fnDrawPiePicture(0).toImage(), Red), 0);
  // -1 stands for no values at all: no slice of either colour is drawn.
  const QImage none = fnDrawPiePicture(-1).toImage();
  EXPECT_EQ(countColour(none, Red) + countColour(none, Lime), 0);
  // The silver ground is transparent.
  EXPECT_EQ(qAlpha(lost25.pixel(0, 0)), 0);
}

// "WLW" here and the "W" played at the end make four games: 3 won and 1 lost, that is 75 % and 25
// %. shownPie holds the lost percentage, 25.
TEST(GameWonWindow, ShownAfterAWinWithTotalsAndPie) {
  StatsFixture f;
  play(f, "WLW");
  int newGames = 0;
  // The recorder's game-won hook is replaced so the window gets actions whose New game only
  // counts.
  f.recorder.gameWon = [&](GameContext& c) {
    GameWonActions a;
    a.newGame = [&] { ++newGames; };
    showGameWonWindow(c, nullptr, a);
  };
  bool checked = false;
  // The handler is armed before the winning game, since the window is modal and blocks until it is
  // closed.
  whenModal<TfrmGameWon>([&](TfrmGameWon& w) {
    EXPECT_EQ(w.windowTitle(), "Game won");
    EXPECT_EQ(w.grpTotal->title(), "Total [Klondike]");
    EXPECT_EQ(w.totals->lblGraphTotWon->text(), "3");
    EXPECT_EQ(w.totals->lblGraphTotLost->text(), "1");
    EXPECT_EQ(w.totals->lblGraphTotTotal->text(), "4");
    EXPECT_EQ(w.totals->lblGraphTotPercWon->text(), "(75%)");
    EXPECT_EQ(w.totals->lblGraphTotPercLost->text(), "(25%)");
    EXPECT_EQ(w.totals->shownPie, 25);
    const QImage pie = w.totals->imgGraphTot->pixmap().toImage();
    EXPECT_GT(countColour(pie, Lime), countColour(pie, Red));  // swapped: won is larger
    // The help button opens the window's page.
    struct : IHelp {
      std::vector<int> topics;
      void showTopic(const std::string&, int t) override { topics.push_back(t); }
    } help;
    setDialogHelp(&help);
    w.btnAiuto->click();
    setDialogHelp(nullptr);
    EXPECT_EQ(help.topics, std::vector<int>{1021});
    checked = true;
    w.btnNuova->click();
  });
  play(f, "W");
  EXPECT_TRUE(checked);
  EXPECT_EQ(newGames, 1);
}

// The first Open a game leaves no game running, so the window comes back. The second sets
// GameInProgress, and the window must then stay closed.
TEST(GameWonWindow, OpenAGameComesBackUnlessAGameRuns) {
  StatsFixture f;
  int opened = 0, shown = 0;
  f.recorder.gameWon = [&](GameContext& c) {
    GameWonActions a;
    a.openGame = [&] {
      // The first time the user cancels the chooser; then a game starts.
      if (++opened == 2) c.Main.GameInProgress = 1;
    };
    showGameWonWindow(c, nullptr, a);
  };
  // After the second showing the window must not come back; a third one
  // is closed all the same (and counted).
  std::optional<test::ModalStep> third;
  // Each showing arms the handler for the next before clicking. The third is armed only to close
  // an extra showing and is cancelled below so it cannot catch a later modal.
  std::function<void(TfrmGameWon&)> click = [&](TfrmGameWon& w) {
    ++shown;
    if (shown == 1) whenModal<TfrmGameWon>(click);
    if (shown == 2) third = whenModal<TfrmGameWon>(click);
    w.btnApriPartita->click();
  };
  whenModal<TfrmGameWon>(click);
  play(f, "W");
  if (third) third->cancel();
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(shown, 2);
  f.ctx.Main.GameInProgress = 0;
  // Without a deal-number dialog the Select button is disabled.
  EXPECT_FALSE(frmGameWon(f.ctx, nullptr).btnSelPartita->isEnabled());
}

// Anna plays W W W L L W W: 5 won and 2 lost, a current run of 2 won, a longest won run of 3 and a
// longest lost run of 2. Bruno has one won game.
TEST(StatisticsWindow, KnownSeriesAndAnotherPlayer) {
  StatsFixture f;
  TPlayerList players = fnOpenPlayerList(f.ctx);
  fnAddPlayer(players, "Anna");
  fnAddPlayer(players, "Bruno");
  fnSaveUsers(f.ctx, players, "Anna");
  f.select(1, "Bruno");
  play(f, "W");
  f.select(1, "Anna");
  play(f, "WWWLLWW");
  TfrmStatistics w(f.ctx, nullptr);
  EXPECT_EQ(w.windowTitle(), "Statistics [Klondike]");
  EXPECT_EQ(w.cboGames->currentText(), "Klondike");
  EXPECT_EQ(w.cboPlayers->currentText(), "Anna");
  EXPECT_EQ(w.totals->lblGraphTotWon->text(), "5");
  EXPECT_EQ(w.session->lblGraphTotLost->text(), "2");
  EXPECT_EQ(w.lblSerCur->text(), "Current: 2 won");
  EXPECT_EQ(w.lblGraphSerWon->text(), "Won: 3");
  EXPECT_EQ(w.lblGraphSerLost->text(), "Lost: 2");
  const QList<QBarSet*> bars = w.GraphSerSeries1->barSets();
  ASSERT_EQ(bars.size(), 2);
  EXPECT_EQ(bars[0]->at(0), 3.0);
  EXPECT_EQ(bars[0]->color(), QColor(0, 255, 0));
  EXPECT_EQ(bars[0]->label(), "Won");
  EXPECT_EQ(bars[1]->at(0), 2.0);
  EXPECT_EQ(bars[1]->color(), QColor(255, 0, 0));

  // Another player: the totals, no session games.
  w.cboPlayers->setCurrentText("Bruno");
  EXPECT_EQ(w.totals->lblGraphTotWon->text(), "1");
  EXPECT_EQ(w.session->lblGraphTotTotal->text(), "0");
  EXPECT_EQ(w.lblSerCur->text(), "Current: 1 won");
  // Another game.
  w.cboPlayers->setCurrentText("Anna");
  // FreeCell has no games here: totals 0, pie -1 as for no values, a bare "Current" label and a
  // zero bar.
  w.cboGames->setCurrentText("FreeCell");
  EXPECT_EQ(w.windowTitle(), "Statistics [FreeCell]");
  EXPECT_EQ(w.totals->lblGraphTotTotal->text(), "0");
  EXPECT_EQ(w.session->shownPie, -1);
  EXPECT_EQ(w.lblSerCur->text(), "Current");
  EXPECT_EQ(w.GraphSerSeries1->barSets()[0]->at(0), 0.0);
}

// Winning with 30 points in 100 seconds gives a new entry. The rank column is row+1 padded to two
// digits, e.g. row 0 shows "01".
TEST(HiScoreWindow, NewEntryShownWithItsRowSelected) {
  StatsFixture f;
  f.recorder.showHiScores = [&](GameContext& c, int rank, const std::string& caption) {
    fnShowHiScores(c, nullptr, false, rank, caption, -1);
  };
  bool checked = false;
  whenModal<TfrmHiScore>([&](TfrmHiScore& w) {
    EXPECT_EQ(w.windowTitle(), "Compliments! You entered the Klondike Hi-Scores!");
    const int row = w.slScores->currentRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(w.slScores->item(row, 1)->text(), "Anna");
    EXPECT_EQ(w.slScores->item(row, 2)->text(), "30");
    EXPECT_EQ(w.slScores->item(row, 3)->text(), "0:01:40");
    EXPECT_EQ(w.slScores->item(row, 0)->text(), QString("%1").arg(row + 1, 2, 10, QChar('0')));
    EXPECT_TRUE(w.imgNewScore->isVisibleTo(&w));
    EXPECT_FALSE(w.imgScore->isVisibleTo(&w));
    // Another game in the list: its own table and caption.
    w.lsbGames->setCurrentRow(0);
    EXPECT_TRUE(w.windowTitle().startsWith("Hi-Scores ["));
    EXPECT_EQ(w.slScores->currentRow(), 0);
    checked = true;
    w.btnOK->click();
  });
  f.finish(true, 30, 100);
  EXPECT_TRUE(checked);
}

// The sound files only need to exist. The three state fields switch on sounds in general and for
// both hi-score windows.
TEST(HiScoreWindow, SoundsOfTheNewEntryAndOfTheMenu) {
  StatsFixture f;
  f.dir.write("SOUNDS/Scores.wav", "RIFF");
  f.dir.write("SOUNDS/Hi-Scor.wav", "RIFF");
  for (StateField s : {SoundsEnabled, SoundNewHiScores, SoundHiScores}) fnSetStateField(f.ctx, s, "Y");
  f.recorder.showHiScores = [&](GameContext& c, int rank, const std::string& caption) {
    fnShowHiScores(c, nullptr, false, rank, caption, -1);
  };
  whenModal<TfrmHiScore>([](TfrmHiScore& w) { w.btnOK->click(); });
  f.finish(true, 30, 100);
  ASSERT_FALSE(f.sound.played.empty());
  EXPECT_EQ(f.sound.played.back().file.filename(), "Scores.wav");

  whenModal<TfrmHiScore>([](TfrmHiScore& w) {
    EXPECT_EQ(w.windowTitle(), "Hi-Scores [Klondike]");
    EXPECT_EQ(w.slScores->currentRow(), 0);
    EXPECT_TRUE(w.imgScore->isVisibleTo(&w));
    EXPECT_FALSE(w.imgNewScore->isVisibleTo(&w));
    w.btnOK->click();
  });
  // Opened as from the menu, with rank 0 and no caption: the plain caption, the top row selected,
  // the other picture and the other sound.
  fnShowHiScores(f.ctx, nullptr, true, 0, "", -1);
  EXPECT_EQ(f.sound.played.back().file.filename(), "Hi-Scor.wav");
}

}  // namespace
}  // namespace pz
