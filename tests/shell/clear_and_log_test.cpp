// The clear-statistics dialog in its four cases and the log window's
// filters, through their widgets.
#include <gtest/gtest.h>

#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "stats/log_view.h"
#include "shell/dlg_statis_canc.h"
#include "shell/dlg_statis_log.h"
#include "stats/player_stats.h"
#include "stats/players.h"
#include "stats/stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

// Two players, Anna and Bruno, each finish one won game of game 0 and of game 1, so every total
// starts at 1 and the log holds four entries; questions and messages go to the fixture's `ui`
// recorder.
struct Recorded : StatsFixture {
  Recorded() {
    ctx.svc.ui = &ui;
    TPlayerList l = fnOpenPlayerList(ctx);
    fnAddPlayer(l, "Anna");
    fnAddPlayer(l, "Bruno");
    fnSaveUsers(ctx, l, "Anna");
    // Played in the order game 0 Anna, Bruno, then game 1 Anna, Bruno, so Bruno on game 1 is the
    // newest log entry.
    for (int game : {0, 1})
      for (const char* p : {"Anna", "Bruno"}) {
        select(game, p);
        finish(true, 40, 100);
      }
    // Selecting Anna on game 1 last gives the dialog its starting choice: Anna and Klondike, game
    // 1's title as the cases show.
    select(1, "Anna");
  }
  // Anna's or Bruno's won total for one game, read back from the statistics.
  int64_t won(int game, const char* p) { return fnReadPlayerStats(ctx, -1, game, p).won; }
};

TEST(ClearStatisticsDialog, FourCasesAndNoSelection) {
  struct Case {
    const char* player;  // "" all players
    const char* game;    // "" all games
    int left[4];         // won of Anna/0, Bruno/0, Anna/1, Bruno/1 afterwards
  };
  // An empty name picks index 0, the boxes' "all" entry. Anna with Klondike clears only Anna/1,
  // leaving {1, 1, 0, 1}; all players with Klondike clears both game 1 totals, leaving {1, 1, 0,
  // 0}.
  const Case cases[] = {
      {"Anna", "Klondike", {1, 1, 0, 1}},
      {"Anna", "", {0, 1, 0, 1}},
      {"", "Klondike", {1, 1, 0, 0}},
      {"", "", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Recorded r;
    // A nonzero session count, so that its reset to "0000" after clearing shows.
    fnSetStateField(r.ctx, SessionGamesWon, "0002");
    TfrmStatisCanc d(r.ctx, nullptr);
    EXPECT_EQ(d.cboPlayers->currentText(), "Anna");
    EXPECT_EQ(d.cboGames->currentText(), "Klondike");
    d.cboPlayers->setCurrentIndex(*c.player ? d.cboPlayers->findText(c.player) : 0);
    d.cboGames->setCurrentIndex(*c.game ? d.cboGames->findText(c.game) : 0);
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // One confirmation is asked before anything is cleared.
    ASSERT_EQ(r.ui.questions.size(), 1u);
    EXPECT_EQ(r.ui.infos, std::vector<std::string>{"Statistics cleared."});
    const int64_t left[] = {r.won(0, "Anna"), r.won(0, "Bruno"), r.won(1, "Anna"), r.won(1, "Bruno")};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(left[i], c.left[i]) << c.player << "/" << c.game << " " << i;
    // The log keeps exactly the games whose totals were kept.
    const int kept = c.left[0] + c.left[1] + c.left[2] + c.left[3];
    // For {1, 1, 0, 1} three log rows remain.
    EXPECT_EQ(static_cast<int>(fnFillLogGrid(r.ctx, "", "").size()), kept);
    EXPECT_EQ(fnGetStateField(r.ctx, SessionGamesWon), "0000");
  }

  // Nothing chosen in a box is refused, never read as "all".
  Recorded r;
  TfrmStatisCanc d(r.ctx, nullptr);
  // Index -1 leaves the player box with nothing chosen.
  d.cboPlayers->setCurrentIndex(-1);
  d.btnOK->click();
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_TRUE(r.ui.questions.empty());
  EXPECT_EQ(r.ui.infos, std::vector<std::string>{"Select a player and a game."});
  EXPECT_EQ(r.won(0, "Bruno"), 1);
  // A No keeps everything.
  d.cboPlayers->setCurrentIndex(0);
  // The next confirmation is answered No.
  r.ui.answers = {false};
  d.btnOK->click();
  EXPECT_EQ(r.won(0, "Bruno"), 1);
}

// Clearing spans STAT.DAT and the log: when one cannot be read, neither
// changes, the file is named and the dialog stays.
TEST(ClearStatisticsDialog, AnUnreadableFileChangesNothing) {
  for (const char* bad : {"STAT.DAT", "STAT_LOG.DAT"}) {
    SCOPED_TRACE(bad);
    Recorded r;
    // Only the one file is spoiled; the other's content is kept to prove it is not rewritten.
    const char* other = std::string(bad) == "STAT.DAT" ? "STAT_LOG.DAT" : "STAT.DAT";
    const std::string kept = r.file(other);
    std::filesystem::remove(r.dir.data() / bad);
    // A folder under the file's name makes it impossible to read.
    std::filesystem::create_directory(r.dir.data() / bad);
    TfrmStatisCanc d(r.ctx, nullptr);
    // All games, so the clear reaches both files' records.
    d.cboGames->setCurrentIndex(0);
    d.btnOK->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(r.ui.infos,
              std::vector<std::string>{"Cannot open file " + (r.dir.data() / bad).string() +
                                       ": it is a folder, not a file."});
    EXPECT_EQ(r.file(other), kept);
  }
}

// The text shown in the log grid at row `r`, column `c`.
QString cell(const TfrmStatisLog& w, int r, int c) {
  return w.stgLog->model()->index(r, c).data().toString();
}

TEST(LogWindow, FiltersByPlayerAndGame) {
  Recorded r;
  TfrmStatisLog w(r.ctx, nullptr, fnReadUsers(r.ctx), fnBuildGameList(r.ctx));
  // Opening on all players shows all four games.
  EXPECT_EQ(w.cboPlayers->currentText(), "[All players]");
  EXPECT_EQ(w.stgLog->model()->rowCount(), 4);
  EXPECT_EQ(w.stgLog->model()->headerData(0, Qt::Horizontal).toString(), "Date");
  EXPECT_EQ(w.stgLog->model()->headerData(7, Qt::Horizontal).toString(), "Game number");
  // Column 6 holds the player, column 3 the game, column 4 the outcome.
  EXPECT_EQ(cell(w, 0, 6), "Bruno");  // newest first
  EXPECT_EQ(cell(w, 0, 3), "Klondike");
  w.cboPlayers->setCurrentText("Anna");
  EXPECT_EQ(w.stgLog->model()->rowCount(), 2);
  w.cboGames->setCurrentText("Klondike");
  EXPECT_EQ(w.stgLog->model()->rowCount(), 1);
  EXPECT_EQ(cell(w, 0, 6), "Anna");
  EXPECT_EQ(cell(w, 0, 4), "Won");
  // Back to all players, still on Klondike: its two games, Anna's and Bruno's.
  w.cboPlayers->setCurrentIndex(0);
  EXPECT_EQ(w.stgLog->model()->rowCount(), 2);
  // A filter that keeps nothing leaves one empty row.
  w.cboGames->setCurrentText("Forty Thieves");
  // No Forty Thieves game was played.
  EXPECT_EQ(w.stgLog->model()->rowCount(), 1);
  EXPECT_EQ(cell(w, 0, 6), "");
}

}  // namespace
}  // namespace pz
