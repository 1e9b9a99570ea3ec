// The players window driven through its buttons and keys.
#include <gtest/gtest.h>

#include <QTest>
#include <optional>

#include "foundation/cards.h"
#include "foundation/file_io.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "shell/dlg_player_name.h"
#include "shell/dlg_players.h"
#include "shell/startup.h"
#include "stats/maintenance.h"
#include "stats/player_stats.h"
#include "stats/stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

struct PlayersWindow : StatsFixture {
  std::deque<QString> typed;  // what the user types into the name dialog, in turn
  std::unique_ptr<TfrmOperatori> w;

  explicit PlayersWindow(std::vector<std::string> names = {"Anna", "Bruno", "Carla"}) {
    ctx.svc.ui = &ui;
    TPlayerList l = fnOpenPlayerList(ctx);
    for (const auto& n : names) fnAddPlayer(l, n);
    fnSaveUsers(ctx, l, "Anna");
    w = std::make_unique<TfrmOperatori>(ctx, nullptr);
    // Each typed name is confirmed with OK; the dialog is cancelled when
    // the names run out.
    w->runNameDialog = [this](QDialog& d) {
      auto& n = static_cast<TfrmOperatori2&>(d);
      while (!typed.empty()) {
        n.edtOperatore->setText(typed.front());
        typed.pop_front();
        n.btnOK->click();
        if (n.result() == QDialog::Accepted) return int(QDialog::Accepted);
      }
      return int(QDialog::Rejected);
    };
  }
  QStringList shown() const {
    QStringList s;
    for (int i = 0; i < w->lboOperatori->count(); ++i) s << w->lboOperatori->item(i)->text();
    return s;
  }
  void pick(const QString& name) {
    w->lboOperatori->setCurrentItem(w->lboOperatori->findItems(name, Qt::MatchExactly).value(0));
  }
};

TEST(PlayersDialog, AddRefusesBadNamesWithTheReasonThenStoresOnCancel) {
  PlayersWindow p;
  EXPECT_EQ(p.w->lboOperatori->currentItem()->text(), "Anna");
  p.typed = {"", "Bruno", "Eve[1]", QString::fromUtf8("\u03A9mega"), "  Dario  "};
  p.w->btnNuovo->click();
  ASSERT_EQ(p.ui.infos.size(), 4u);
  EXPECT_EQ(p.ui.infos[0], "Please enter at least 1 character.");
  EXPECT_EQ(p.ui.infos[1], "This player name already exists.");
  EXPECT_EQ(p.ui.infos[2], "The name may not contain the characters [ ] = or control characters.");
  EXPECT_EQ(p.ui.infos[3],
            "The name may contain only the letters and signs of Western European languages.");
  EXPECT_EQ(p.shown(), QStringList({"Anna", "Bruno", "Carla", "Dario"}));
  EXPECT_EQ(p.w->lboOperatori->currentItem()->text(), "Dario");
  // Insert opens the same dialog; cancelled, nothing changes.
  QTest::keyClick(p.w.get(), Qt::Key_Insert);
  EXPECT_EQ(p.shown().size(), 4);
  p.w->btnAnnulla->click();
  EXPECT_EQ(fnReadUsers(p.ctx), (std::vector<std::string>{"Anna", "Bruno", "Carla", "Dario"}));
}

TEST(PlayersDialog, TwentyFirstPlayerIsRefused) {
  std::vector<std::string> names;
  for (int i = 1; i <= 20; ++i) names.push_back("Player " + std::to_string(100 + i));
  PlayersWindow p(names);
  p.typed = {"One too many"};
  p.w->btnNuovo->click();
  ASSERT_EQ(p.ui.infos.size(), 1u);
  EXPECT_NE(p.ui.infos[0].find("at most 20 players"), std::string::npos);
  EXPECT_EQ(p.shown().size(), 20);
}

TEST(PlayersDialog, RenameCarriesTheRecordsAndDeleteClearsThem) {
  PlayersWindow p;
  p.select(1, "Bruno");
  p.finish(true, 40, 100);
  p.select(1, "Anna");
  p.pick("Bruno");
  p.typed = {"Carla", "Bruna"};
  p.w->btnModifica->click();
  EXPECT_EQ(p.ui.infos, std::vector<std::string>{"This player name already exists."});
  EXPECT_EQ(p.shown(), QStringList({"Anna", "Bruna", "Carla"}));
  EXPECT_EQ(p.w->lboOperatori->currentItem()->text(), "Bruna");
  EXPECT_EQ(fnReadPlayerStats(p.ctx, -1, 1, "Bruna").won, 1);
  EXPECT_EQ(fnReadPlayerStats(p.ctx, -1, 1, "Bruno").won, 0);

  // The current player cannot be deleted; another one can, with the Delete key.
  p.pick("Anna");
  p.w->btnCancella->click();
  EXPECT_EQ(p.ui.infos.back(),
            "It is impossible to delete the selected player.\rIt is the player playing now: "
            "select another player first, then delete this one.");
  p.pick("Bruna");
  p.w->lboOperatori->setFocus();
  QTest::keyClick(p.w.get(), Qt::Key_Delete);
  EXPECT_EQ(p.ui.questions.size(), 1u);
  EXPECT_EQ(p.shown(), QStringList({"Anna", "Carla"}));
  EXPECT_EQ(p.w->lboOperatori->currentRow(), 0);
  EXPECT_EQ(fnReadPlayerStats(p.ctx, -1, 1, "Bruna").won, 0);

  // Edit without a selection asks for one; the buttons follow the selection.
  p.w->lboOperatori->setCurrentRow(-1);
  EXPECT_FALSE(p.w->btnModifica->isEnabled());
  EXPECT_FALSE(p.w->btnOK->isEnabled());
}

TEST(PlayersDialog, RenamedCurrentPlayerCannotBeDeleted) {
  PlayersWindow p;
  p.finish(true, 40, 100);  // Anna, the current player, has a won game
  p.pick("Anna");
  p.typed = {"Annie"};
  p.w->btnModifica->click();
  p.pick("Annie");
  p.w->btnCancella->click();
  EXPECT_EQ(p.ui.infos.back(),
            "It is impossible to delete the selected player.\rIt is the player playing now: "
            "select another player first, then delete this one.");
  EXPECT_TRUE(p.ui.questions.empty());
  EXPECT_EQ(fnReadPlayerStats(p.ctx, -1, 1, "Annie").won, 1);
  p.w->btnAnnulla->click();
  EXPECT_EQ(trim(fnGetStateField(p.ctx, CurrentPlayer)), "Annie");
}

TEST(PlayersDialog, ChangeOfPlayerEndsTheGameAfterAsking) {
  PlayersWindow p;
  p.ctx.Main.GameInProgress = 1;
  fnSetStateField(p.ctx, SessionGamesWon, "0003");
  p.pick("Carla");
  p.ui.answers = {false};
  p.w->btnOK->click();
  EXPECT_EQ(p.ui.questions.back(), "Start new game for player Carla?");
  EXPECT_FALSE(p.w->playerChanged);
  EXPECT_EQ(p.ctx.Main.GameInProgress, 1);

  p.w->btnOK->click();  // Yes this time
  EXPECT_TRUE(p.w->playerChanged);
  EXPECT_EQ(p.w->result(), QDialog::Accepted);
  EXPECT_EQ(p.ctx.Main.GameInProgress, 0);
  EXPECT_EQ(trim(fnGetStateField(p.ctx, CurrentPlayer)), "Carla");
  EXPECT_EQ(fnGetStateField(p.ctx, SessionGamesWon), "0000");
  // The game that was abandoned counts as lost for the player who played it.
  EXPECT_EQ(fnReadPlayerStats(p.ctx, -1, 1, "Anna").lost, 1);
}

// Renamed in the window, the current player is still the current player:
// Select asks nothing and the game goes on; choosing another player ends
// the game as a loss of the renamed player.
TEST(PlayersDialog, RenamingTheCurrentPlayerThenSelecting) {
  struct Case {
    QString chosen;
    bool asked;
    std::string current;
    int64_t annieLost;
  };
  for (const Case& c : {Case{"Annie", false, "Annie", 0}, Case{"Bruno", true, "Bruno", 1}}) {
    SCOPED_TRACE(c.chosen.toStdString());
    PlayersWindow p;
    p.finish(true, 40, 100);
    p.ctx.Main.GameInProgress = 1;
    p.pick("Anna");
    p.typed = {"Annie"};
    p.w->btnModifica->click();
    p.pick(c.chosen);
    p.w->btnOK->click();
    EXPECT_EQ(p.w->result(), QDialog::Accepted);
    EXPECT_EQ(p.ui.questions.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(p.w->playerChanged, c.asked);
    EXPECT_EQ(p.ctx.Main.GameInProgress, c.asked ? 0 : 1);
    EXPECT_EQ(trim(fnGetStateField(p.ctx, CurrentPlayer)), c.current);
    const TPlayerStats annie = fnReadPlayerStats(p.ctx, -1, 1, "Annie");
    EXPECT_EQ(annie.won, 1);
    EXPECT_EQ(annie.lost, c.annieLost);
    EXPECT_EQ(p.file("STAT.DAT").find("Anna="), std::string::npos);
  }
}

// A rename cut short by a crash at any write step is finished by the next
// start, or when the players window opens: the statistics, the players list
// and the current player then all hold the new name (or, cut before the
// rename's intent stood, all the old one), and nothing is told.
TEST(PlayersDialog, ARenameCutShortIsFinishedAtStartOrWhenTheWindowOpens) {
  const std::vector<std::string> names{"STAT.DAT", "STAT_LOG.DAT", "STAT_SCR.DAT",
                                       "STAT_GLO.DAT"};
  const auto files = [&](const StatsFixture& f) {
    std::vector<std::string> out;
    for (const std::string& n : names) out.push_back(f.file(n));
    return out;
  };
  // Bruno, the current player, has won a game.
  const auto scene = [](StatsFixture& f) {
    TPlayerList list;
    for (const char* n : {"Anna", "Bruno"}) fnAddPlayer(list, n);
    fnSaveUsers(f.ctx, list, "Bruno");
    f.select(1, "Bruno");
    f.finish(true, 40, 100);
  };
  std::vector<std::string> before, after;
  int steps = 0;
  {
    StatsFixture f;
    scene(f);
    before = files(f);
    setWriteFault(WriteFault::None, 0);
    ASSERT_TRUE(fnRenamePlayer(f.ctx, "Bruno", "Bruna").ok());
    steps = writeStepsTaken();
    after = files(f);
  }
  for (const bool atStart : {true, false})
    for (int n = 1; n <= steps; ++n) {
      SCOPED_TRACE(std::string(atStart ? "start" : "players window") + ", crash at step " +
                   std::to_string(n) + " of " + std::to_string(steps));
      StatsFixture f;
      scene(f);
      setWriteFault(WriteFault::Stop, n);
      fnRenamePlayer(f.ctx, "Bruno", "Bruna");
      setWriteFault(WriteFault::None, 0);
      std::vector<std::string> shown = fnReadUsers(f.ctx);
      if (atStart) {
        IStartupWindow window;
        fnGlobalsCreate(f.ctx);
        fnInitProgram(f.ctx, ScreenInfo{}, window);
      } else {
        TfrmOperatori w(f.ctx, nullptr);
        shown.clear();
        for (int i = 0; i < w.lboOperatori->count(); ++i)
          shown.push_back(w.lboOperatori->item(i)->text().toStdString());
      }
      const bool renamed = files(f) == after;
      EXPECT_TRUE(renamed || files(f) == before);
      const std::vector<std::string> listed{"Anna", renamed ? "Bruna" : "Bruno"};
      EXPECT_EQ(fnReadUsers(f.ctx), listed);
      if (!atStart) {
        EXPECT_EQ(shown, listed);
      }
      EXPECT_EQ(trim(fnGetStateField(f.ctx, CurrentPlayer)), listed[1]);
      EXPECT_TRUE(f.ui.warnings.empty() && f.ui.infos.empty());
      if (!renamed) {
        // Not begun: the rename is made afresh.
        EXPECT_TRUE(fnRenamePlayer(f.ctx, "Bruno", "Bruna").ok());
        EXPECT_EQ(files(f), after);
      }
    }
}

// The window opened while a rename cut short could not be finished (the
// settings file read-only) tells so and lists the old name. A player deleted
// once the file may be written finishes the rename first, and the list
// follows it: closing the window stores the new name, never the old one.
TEST(PlayersDialog, ADeleteFinishesARenameTheWindowCouldNotAndTheListFollows) {
  const std::vector<std::string> names{"CFG.DAT", "STAT.DAT", "STAT_LOG.DAT", "STAT_SCR.DAT",
                                       "STAT_GLO.DAT"};
  StatsFixture f;
  f.ctx.svc.ui = &f.ui;
  TPlayerList l;
  for (const char* n : {"Anna", "Bruno", "Carla"}) fnAddPlayer(l, n);
  fnSaveUsers(f.ctx, l, "Anna");
  f.select(1, "Bruno");
  f.finish(true, 40, 100);
  f.select(1, "Anna");
  // Bruno's rename to Bruna stops, as in a crash, once it carried STAT.DAT.
  std::vector<std::string> scene;
  for (const std::string& n : names) scene.push_back(f.file(n));
  bool cut = false;
  for (int n = 1; n <= 40 && !cut; ++n) {
    for (std::size_t i = 0; i < names.size(); ++i) f.put(names[i], scene[i]);
    setWriteFault(WriteFault::Stop, n);
    fnRenamePlayer(f.ctx, "Bruno", "Bruna");
    setWriteFault(WriteFault::None, 0);
    cut = f.file("STAT.DAT").find("Bruna=") != std::string::npos &&
          f.file("STAT_LOG.DAT").find("Bruna") == std::string::npos;
  }
  ASSERT_TRUE(cut);

  const std::filesystem::path cfg = f.dir.data() / "CFG.DAT";
  std::optional<test::ReadOnlyFile> readOnly(std::in_place, cfg);
  if (!readOnly->mounted()) GTEST_SKIP() << "mounting needs root and mount namespaces";
  TfrmOperatori w(f.ctx, nullptr);
  EXPECT_EQ(f.ui.warnings,
            std::vector<std::string>{"Renaming the player Bruno to Bruna could not be finished.\r"
                                     "Write error on file " + cfg.string() +
                                     ": the disk is read-only.\r" + RenamePendingText});
  const auto shown = [&w] {
    QStringList s;
    for (int i = 0; i < w.lboOperatori->count(); ++i) s << w.lboOperatori->item(i)->text();
    return s;
  };
  EXPECT_EQ(shown(), QStringList({"Anna", "Bruno", "Carla"}));

  readOnly.reset();
  w.lboOperatori->setCurrentItem(w.lboOperatori->findItems("Carla", Qt::MatchExactly).value(0));
  w.btnCancella->click();
  EXPECT_EQ(shown(), QStringList({"Anna", "Bruna"}));
  w.btnAnnulla->click();
  EXPECT_EQ(fnReadUsers(f.ctx), (std::vector<std::string>{"Anna", "Bruna"}));
  EXPECT_EQ(fnReadPlayerStats(f.ctx, -1, 1, "Bruna").won, 1);
  EXPECT_EQ(f.file("STAT_LOG.DAT").find("Bruno"), std::string::npos);
}

// Cancel stores the list's changes and the current player as the one the
// next start begins with, but only a player of the list: a current player
// outside it (a name set by hand in the settings) leaves the stored one.
TEST(PlayersDialog, CancelStoresOnlyAListedPlayerForTheNextStart) {
  struct Case {
    const char* current;
    const char* stored;
  };
  for (const Case& c : {Case{"Bruno", "Bruno"}, Case{"bruno", "Bruno"}, Case{"Demo", "Anna"}}) {
    SCOPED_TRACE(c.current);
    PlayersWindow p;
    fnSetStateField(p.ctx, CurrentPlayer, c.current);
    p.w->FormShow();
    p.typed = {"Dario"};
    p.w->btnNuovo->click();
    p.w->btnAnnulla->click();
    EXPECT_EQ(fnReadUsers(p.ctx), (std::vector<std::string>{"Anna", "Bruno", "Carla", "Dario"}));
    EXPECT_EQ(fnOpenSettings(p.ctx).ReadString(SectionPreference, pref::UserDefault, ""), c.stored);
  }
}

// A statistics file that cannot be read stops a rename or a deletion before
// anything changes, with one message naming the file; the list stays.
TEST(PlayersDialog, AnUnreadableStatisticsFileChangesNothing) {
  const std::vector<std::string> files{"STAT.DAT", "STAT_LOG.DAT", "STAT_SCR.DAT",
                                       "STAT_GLO.DAT"};
  for (const bool rename : {true, false})
    for (const std::string& bad : files) {
      if (!rename && (bad == "STAT_SCR.DAT" || bad == "STAT_GLO.DAT")) continue;  // not touched
      SCOPED_TRACE((rename ? "rename, " : "delete, ") + bad);
      PlayersWindow p;
      p.select(1, "Bruno");
      p.finish(true, 40, 100);
      p.select(1, "Anna");
      std::filesystem::remove(p.dir.data() / bad);
      std::filesystem::create_directory(p.dir.data() / bad);
      std::vector<std::string> before;
      for (const std::string& f : files)
        if (f != bad) before.push_back(p.file(f));
      p.pick("Bruno");
      if (rename) {
        p.typed = {"Bruna"};
        p.w->btnModifica->click();
      } else {
        p.w->btnCancella->click();
      }
      EXPECT_EQ(p.ui.infos, std::vector<std::string>{"Cannot open file " +
                                                     (p.dir.data() / bad).string() +
                                                     ": it is a folder, not a file."});
      EXPECT_EQ(p.shown(), QStringList({"Anna", "Bruno", "Carla"}));
      std::vector<std::string> after;
      for (const std::string& f : files)
        if (f != bad) after.push_back(p.file(f));
      EXPECT_EQ(after, before);
    }
}

}  // namespace
}  // namespace pz
