// The customise-rules dialogs through their widgets, and a customised game
// made, played and deleted from the main window.
#include "shell/dlg_customize_rules.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <functional>

#include "engine/game_flow.h"
#include "engine/session.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/custom_games.h"
#include "foundation/game_folders.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "shell/dlg_open_game.h"
#include "shell/main_window.h"
#include "shell/table_widget.h"
#include "shell/when_modal.h"
#include "stats/player_stats.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using test::whenModal;

// The small catalogue with Klondike (game 1: deals 3, unlimited redeals,
// King only) being played by Anna.
struct KlondikeWindow : test::TestContext {
  std::unique_ptr<TfrmMain> frm;
  int chooserOpened = 0, folderRefreshed = 0;
  // With `realChooser` the main window keeps its own game chooser.
  explicit KlondikeWindow(bool realChooser = false) {
    test::writeSmallGamesDat(dir.path());
    EXPECT_TRUE(fnLoadGameCatalogue(ctx));
    fnSetStateField(ctx, CfgFileName, "DATA\\CFG.DAT");
    fnSetStateField(ctx, DealAnimation, "N");
    frm = std::make_unique<TfrmMain>(ctx, ScreenInfo{});
    if (!realChooser) {
      frm->gameChooser = [this] { ++chooserOpened; };
      frm->refreshCustomGamesFolder = [this] { ++folderRefreshed; };
      frm->refreshFavouritesFolder = [this] { ++folderRefreshed; };
    }
    frm->resize(640, 480);
    frm->show();
    EXPECT_TRUE(fnSelectGameForUser(ctx, 1, "Klondike", "Anna", false));
  }
  ~KlondikeWindow() { ctx.Main.GameInProgress = 0; }
  int currentGame() const { return strToIntDef(trim(fnGetStateField(ctx, CurrentGameId)), -1); }
  TPlayerStats stats(int game) { return fnReadPlayerStats(ctx, -1, game, "Anna"); }
};

TEST(CustomizeRulesDialog, ControlsFollowTheChoicesAndOkOnlyForAChange) {
  KlondikeWindow w;
  TfrmCustomizeRules d(w.ctx, w.frm.get());
  EXPECT_EQ(d.windowTitle(), "Customize rules [Klondike]");
  EXPECT_EQ(d.edtCardsShuffeled->text(), "3");
  EXPECT_TRUE(d.rbtRedealsUnlimited->isChecked());
  EXPECT_FALSE(d.edtRedealsNumber->isEnabled());
  EXPECT_TRUE(d.lblTotDeals->isHidden());
  EXPECT_TRUE(d.rbKingOnly->isChecked());
  EXPECT_FALSE(d.btnDelete->isEnabled());
  EXPECT_FALSE(d.btnOK->isEnabled());

  d.rbtRedealsSpecified->click();
  EXPECT_TRUE(d.edtRedealsNumber->isEnabled());
  d.edtRedealsNumber->setText("2");
  EXPECT_FALSE(d.lblTotDeals->isHidden());
  EXPECT_EQ(d.lblTotDeals->text(), "(3 deals in all)");
  EXPECT_TRUE(d.btnOK->isEnabled());
  d.edtRedealsNumber->setText("0");
  EXPECT_EQ(d.lblTotDeals->text(), "(1 deal in all)");
  d.edtRedealsNumber->setText("2x");
  EXPECT_TRUE(d.lblTotDeals->isHidden());
  d.rbtRedealsNone->click();
  EXPECT_EQ(d.lblTotDeals->text(), "(1 deal in all)");
  d.rbtRedealsUnlimited->click();
  EXPECT_FALSE(d.btnOK->isEnabled());  // back where it started

  d.spnCardsShuffeled->up->click();
  EXPECT_EQ(d.edtCardsShuffeled->text(), "4");
  EXPECT_TRUE(d.btnOK->isEnabled());
  d.spnCardsShuffeled->down->click();
  EXPECT_FALSE(d.btnOK->isEnabled());
  d.rbNone->click();
  EXPECT_TRUE(d.btnOK->isEnabled());
  QTest::mouseClick(d.lblKingOnly, Qt::LeftButton);
  EXPECT_TRUE(d.rbKingOnly->isChecked());
  EXPECT_FALSE(d.btnOK->isEnabled());

  // Refusals keep the dialog open on the stock page; no name is asked.
  d.tabs->setCurrentIndex(1);
  const struct {
    const char *cards, *redeals, *message;
  } refused[] = {
      {"3a", "1", "Only numbers required."},
      {"0", "1", "The cards dealt must be from 1 to 104."},
      {"105", "1", "The cards dealt must be from 1 to 104."},
      {"3", "999", "The redeals must be from 0 to 998."},
  };
  d.rbtRedealsSpecified->click();
  for (const auto& r : refused) {
    d.edtCardsShuffeled->setText(r.cards);
    d.edtRedealsNumber->setText(r.redeals);
    w.ui.infos.clear();
    d.btnOK->click();
    ASSERT_EQ(w.ui.infos.size(), 1u) << r.cards;
    EXPECT_EQ(w.ui.infos[0], r.message);
    EXPECT_EQ(d.tabs->currentIndex(), 0);
  }
  EXPECT_EQ(d.result(), 0);
  EXPECT_FALSE(std::filesystem::exists(w.dir.data() / "GAM_CUST.DAT"));
}

// A game that lets the user change none of the rule groups says why its
// controls are all greyed; one that lets any group be changed says nothing.
TEST(CustomizeRulesDialog, SaysWhyNothingCanBeChanged) {
  struct Case {
    int id;
    const char* name;
    bool anyGroup;
  };
  for (const Case& c : {Case{1, "Klondike", true}, Case{0, "FreeCell", true},
                        Case{2, "Hidden Patience", false}}) {
    SCOPED_TRACE(c.name);
    KlondikeWindow w;
    ASSERT_TRUE(fnSelectGameForUser(w.ctx, c.id, c.name, "Anna", false));
    TfrmCustomizeRules d(w.ctx, w.frm.get());
    d.show();
    const bool anyEnabled = d.edtCardsShuffeled->isEnabled() || d.grpRedeals->isEnabled() ||
                            d.grpTableau->isEnabled();
    EXPECT_EQ(anyEnabled, c.anyGroup);
    EXPECT_EQ(d.lblFixedRules->isVisible(), !c.anyGroup);
    if (!c.anyGroup) {
      EXPECT_EQ(d.lblFixedRules->text().toStdString(),
                "The rules of " + std::string(c.name) +
                    " cannot be customized: none of these rules may be changed in this game.");
    }
  }
}

// Made from the Tools menu, the new game replaces Klondike, deals one card a
// click and keeps its own statistics; deleted from the same dialog, its
// record and statistics go and the chooser opens.
TEST(CustomizeRulesDialog, CustomisedGameIsMadePlayedAndDeleted) {
  KlondikeWindow w;
  TfrmMain& f = *w.frm;
  ASSERT_TRUE(f.mnuCustomizeRules->isEnabled());
  whenModal<TfrmCustomizeRules>([](TfrmCustomizeRules& d) {
    d.edtCardsShuffeled->setText("1");
    d.btnOK->click();
  });
  whenModal<TfrmCustomizeRules2>([&w](TfrmCustomizeRules2& n) {
    EXPECT_EQ(n.lblGameName->text(), "Klondike.");
    n.edtName->setText("klondike");  // the built-in game's name
    n.btnOK->click();
    EXPECT_EQ(w.ui.infos.back(), "This name already exists.");
    n.edtName->setText(QString::fromUtf8("\u041A\u043B\u043E\u043D\u0434\u0430\u0439\u043A"));
    n.btnOK->click();
    EXPECT_EQ(w.ui.infos.back(),
              "The name may contain only the letters and signs of Western European languages.");
    n.edtName->setText("  One at a Time ");
    n.btnOK->click();
  });
  f.mnuCustomizeRules->trigger();
  ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
  ASSERT_EQ(w.ui.questions.size(), 1u);
  EXPECT_EQ(w.ui.questions[0],
            "Do you want to start the new game\rOne at a Time\rand quit the current game now?");
  EXPECT_EQ(w.folderRefreshed, 1);
  int base = -1;
  std::string ovr;
  fnReadCustomGameRules(w.ctx, 8000, base, ovr);
  EXPECT_EQ(base, 1);
  EXPECT_EQ(ovr, "001-011");

  // It is being played with its own rules: a click on the stock deals one.
  ASSERT_EQ(w.currentGame(), 8000);
  EXPECT_EQ(trimRight(fnGetStateField(w.ctx, CurrentGameName)), "One at a Time");
  ASSERT_TRUE(w.ctx.Main.GameInProgress);
  EXPECT_EQ(w.stats(1).lost, 1);  // Klondike was given up
  fnSetStockPileX(w.ctx, 0, 20);
  fnSetStockPileY(w.ctx, 0, 20);
  const std::size_t stock = w.ctx.StockPiles[0].size() / 3;
  ASSERT_GT(stock, 1u);
  QTest::mouseClick(f.table, Qt::LeftButton, {}, QPoint(25, 25));
  EXPECT_EQ(w.ctx.StockPiles[1].size() / 3, 1u);
  EXPECT_EQ(w.ctx.StockPiles[0].size() / 3, stock - 1);
  fnGameOver(w.ctx);
  EXPECT_EQ(w.stats(8000).lost, 1);
  EXPECT_EQ(w.stats(1).lost, 1);

  // Deleted from the dialog opened on it.
  ASSERT_TRUE(fnSelectGameForUser(w.ctx, 8000, "One at a Time", "Anna", false));
  whenModal<TfrmCustomizeRules>([](TfrmCustomizeRules& d) {
    EXPECT_EQ(d.edtCardsShuffeled->text(), "1");
    ASSERT_TRUE(d.btnDelete->isEnabled());
    d.btnDelete->click();
  });
  w.ui.questions.clear();
  f.mnuCustomizeRules->trigger();
  ASSERT_EQ(w.ui.questions.size(), 1u);  // the deletion's own question
  EXPECT_EQ(fnCustomGameNameFromId(w.ctx, 8000), "");
  EXPECT_EQ(w.stats(8000).lost, 0);
  EXPECT_EQ(w.stats(1).lost, 1);
  EXPECT_EQ(w.chooserOpened, 1);
  EXPECT_EQ(w.folderRefreshed, 3);  // the customised games again, and the favourites
  EXPECT_FALSE(w.ctx.Main.GameInProgress);
}

// Without a game in progress the new game is only stored; customising a
// customised game derives from the built-in game behind it.
TEST(CustomizeRulesDialog, WithoutAGameInProgressTheNewGameIsOnlyStored) {
  KlondikeWindow w;
  test::writeCustomGamesDat(w.dir.path(), {{8000, "Slow", 1, "0010011"}});
  ASSERT_TRUE(fnSelectGameForUser(w.ctx, 8000, "Slow", "Anna", false));
  fnGameOver(w.ctx);
  whenModal<TfrmCustomizeRules>([](TfrmCustomizeRules& d) {
    d.rbtRedealsNone->click();
    d.rbAnyCard->click();
    d.btnOK->click();
  });
  whenModal<TfrmCustomizeRules2>([](TfrmCustomizeRules2& n) {
    n.edtName->setText("Slower");
    n.btnOK->click();
  });
  w.ui.questions.clear();
  w.frm->mnuCustomizeRules->trigger();
  EXPECT_TRUE(w.ui.questions.empty());
  EXPECT_EQ(w.currentGame(), 8000);
  int base = -1;
  std::string ovr;
  fnReadCustomGameRules(w.ctx, 8001, base, ovr);
  EXPECT_EQ(base, 1);
  EXPECT_EQ(ovr, "0010002");
}

// A statistics file that cannot be read keeps the Delete button from
// changing anything: one message names the file, the dialog stays open and
// the game stays, on the table and in the chooser's folder.
TEST(CustomizeRulesDialog, DeleteStopsOnAFileItCannotUse) {
  KlondikeWindow w;
  test::writeCustomGamesDat(w.dir.path(), {{8000, "Slow", 1, "0010011"}});
  ASSERT_TRUE(fnSelectGameForUser(w.ctx, 8000, "Slow", "Anna", false));
  ASSERT_TRUE(w.ctx.Main.GameInProgress);
  const std::string custom = w.dir.read("DATA/GAM_CUST.DAT");
  const std::filesystem::path log = w.dir.data() / "STAT_LOG.DAT";
  std::filesystem::remove(log);
  std::filesystem::create_directory(log);
  bool stayed = false;
  whenModal<TfrmCustomizeRules>([&](TfrmCustomizeRules& d) {
    d.btnDelete->click();
    stayed = d.isVisible() && d.result() == 0;
    d.btnCancel->click();
  });
  w.frm->mnuCustomizeRules->trigger();
  EXPECT_TRUE(stayed);
  ASSERT_EQ(w.ui.infos.size() + w.ui.warnings.size(), 1u);
  const std::string said = w.ui.infos.empty() ? w.ui.warnings[0] : w.ui.infos[0];
  EXPECT_NE(said.find(log.string()), std::string::npos) << said;
  EXPECT_EQ(w.dir.read("DATA/GAM_CUST.DAT"), custom);
  EXPECT_EQ(w.currentGame(), 8000);
  EXPECT_TRUE(w.ctx.Main.GameInProgress);
  EXPECT_EQ(w.chooserOpened, 0);
}

// A customised games file that stands but cannot be read (no right to read
// it, a folder, a pipe or a device in its place) is neither added to nor
// deleted from: OK on Klondike's changed rules asks no name (and when the
// file is spoilt while the name is typed, stores nothing), and the Delete
// button of the customised game being played deletes nothing. Each tells
// one message naming the file and why. The file stays as it was, and so do
// the game's records (written from nothing, the file would give the next
// game 8000 and with it these records).
TEST(CustomizeRulesDialog, AnUnreadableCustomGamesFileIsLeftAsItIs) {
  namespace fs = std::filesystem;
  struct Kind {
    const char* what;
    const char* why;
    std::function<void(const fs::path&)> make;
  };
  std::vector<Kind> kinds{{"file without the right to read it", "access is denied",
                           [](const fs::path& f) { fs::permissions(f, fs::perms::none); }}};
  for (const test::OddFile& odd : test::OddFiles)
    kinds.push_back({odd.kind, odd.why, [&odd](const fs::path& f) { odd.make(f); }});
  // What stands at a path: a regular file's bytes, else its kind.
  const auto standing = [](const fs::path& f) {
    const fs::file_type type = fs::symlink_status(f).type();
    if (type != fs::file_type::regular) return std::to_string(static_cast<int>(type));
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  enum When { Ok, SpoiltWhileNamed, Delete };
  for (const Kind& kind : kinds) {
    for (const When when : {Ok, SpoiltWhileNamed, Delete}) {
      SCOPED_TRACE(std::string(when == Ok                 ? "OK, "
                               : when == SpoiltWhileNamed ? "spoilt while named, "
                                                          : "Delete, ") +
                   kind.what);
      test::HangGuard guard(kind.what, 60);
      KlondikeWindow w;
      test::writeCustomGamesDat(w.dir.path(), {{8000, "Slow", 1, "0010011"}});
      ASSERT_TRUE(fnSelectGameForUser(w.ctx, 8000, "Slow", "Anna", false));
      fnGameOver(w.ctx);  // a lost game of Slow on record
      // Klondike customised, or Slow deleted while it is played.
      ASSERT_TRUE(when == Delete ? fnSelectGameForUser(w.ctx, 8000, "Slow", "Anna", false)
                                 : fnSelectGameForUser(w.ctx, 1, "Klondike", "Anna", false));
      const fs::path file = w.dir.data() / "GAM_CUST.DAT";
      const std::string bytes = standing(file);
      std::string before;  // what stands once it is spoilt
      const auto spoil = [&] {
        kind.make(file);
        before = fs::is_regular_file(file) ? bytes : standing(file);
      };
      if (when != SpoiltWhileNamed) spoil();
      bool stayed = false;
      test::ModalStep named = whenModal<TfrmCustomizeRules2>([&](TfrmCustomizeRules2& n) {
        if (when == SpoiltWhileNamed) spoil();
        n.edtName->setText("Quick");
        n.btnOK->click();
      });
      whenModal<TfrmCustomizeRules>([&](TfrmCustomizeRules& d) {
        if (when == Delete) {
          d.btnDelete->click();
        } else {
          d.rbtRedealsNone->click();
          d.btnOK->click();
        }
        stayed = d.isVisible();
        d.btnCancel->click();
      });
      {
        test::WithoutFileRights user;
        w.frm->mnuCustomizeRules->trigger();
      }
      EXPECT_TRUE(stayed);
      EXPECT_EQ(named.shown(), when == SpoiltWhileNamed);
      named.cancel();
      std::vector<std::string> said = w.ui.warnings;
      said.insert(said.end(), w.ui.infos.begin(), w.ui.infos.end());
      EXPECT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
      for (const std::string& m : said)
        EXPECT_NE(m.find(file.string() + ": " + kind.why + "."), std::string::npos) << m;
      EXPECT_EQ(standing(file), before);
      EXPECT_EQ(w.stats(8000).lost, 1);
      EXPECT_EQ(w.chooserOpened, 0);
    }
  }
}

// The game names in one folder of the chooser.
std::vector<std::string> namesIn(const TfrmOpenGame& chooser, int folder) {
  std::vector<std::string> out;
  if (const QTreeWidgetItem* f = chooser.findNode(folder))
    for (int i = 0; i < f->childCount(); ++i) out.push_back(f->child(i)->text(0).toStdString());
  return out;
}

// A chooser opened before the deletion shows, when the rules dialog sends
// the player back to it, neither the deleted game nor its favourite entry.
TEST(CustomizeRulesDialog, ChooserOpenedAfterADeletionNoLongerShowsTheGame) {
  KlondikeWindow w(true);
  test::writeCustomGamesDat(w.dir.path(), {{8000, "Slow", 1, "0010011"}});
  w.dir.write("DATA/CFG.DAT", "[Favourite Games]\r\nGame000=Slow\r\nGame001=Klondike\r\n");
  ASSERT_TRUE(fnSelectGameForUser(w.ctx, 8000, "Slow", "Anna", false));
  const std::vector<std::string> none{"(How to customize a game)"}, slow{"Slow"},
      both{"Slow", "Klondike"}, klondike{"Klondike"};
  whenModal<TfrmOpenGame>([&](TfrmOpenGame& c) {
    c.fnRefreshFavouritesFolder();
    EXPECT_EQ(namesIn(c, node::Custom), slow);
    EXPECT_EQ(namesIn(c, node::Favourites), both);
    c.btnCancel->click();
  });
  w.frm->openGameChooser(w.ctx);

  whenModal<TfrmCustomizeRules>([](TfrmCustomizeRules& d) { d.btnDelete->click(); });
  bool shown = false;
  whenModal<TfrmOpenGame>([&](TfrmOpenGame& c) {
    shown = true;
    EXPECT_EQ(namesIn(c, node::Custom), none);
    EXPECT_EQ(namesIn(c, node::Favourites), klondike);
    c.btnCancel->click();
  });
  w.frm->mnuCustomizeRules->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(fnCustomGameNameFromId(w.ctx, 8000), "");
}

}  // namespace
}  // namespace pz
