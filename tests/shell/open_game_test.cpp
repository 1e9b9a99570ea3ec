// The game chooser driven through its widgets: the lazily filled tree, the
// restore of the last folder, the description panel, OK, Rules and Delete.
#include "shell/dlg_open_game.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <optional>

#include "engine/engine_ports.h"
#include "engine/rules.h"
#include "engine/saved_games.h"
#include "engine/session.h"
#include "engine/undo.h"
#include "foundation/catalogue.h"
#include "foundation/custom_games.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "platform/draw_fixture.h"
#include "shell/dlg_custom_help.h"
#include "shell/dlg_customize_rules.h"
#include "shell/dlg_favorite.h"
#include "shell/dlg_statis_canc.h"
#include "shell/dlg_statistics.h"
#include "shell/main_window.h"
#include "shell/when_modal.h"
#include "support/games_fixture.h"
#include "support/test_support.h"
#include "tableview/draw/table_view.h"

namespace pz {
namespace {

using test::whenModal;

struct RecordingHelp : IHelp {
  std::vector<std::pair<std::string, int>> topics;
  void showTopic(const std::string& window, int topic) override { topics.push_back({window, topic}); }
};

struct Chooser : test::TestContext {
  RecordingHelp help;
  Chooser() {
    ctx.svc.help = &help;
    fnSetStateField(ctx, CfgFileName, "DATA\\CFG.DAT");
    fnSetStateField(ctx, DealAnimation, "N");
    test::writeSmallGamesDat(dir.path());
    test::writeCustomGamesDat(dir.path(), {{8000, "Easy Klondike", 1, "0010011"}});
    EXPECT_TRUE(fnLoadGameCatalogue(ctx));
    cfg().WriteString(SectionUsers, "User001", "Anna");
    cfg().WriteString(SectionUsers, "User002", "Bruno");
    fnSetStateField(ctx, CurrentPlayer, "Anna");
  }
  IniFile cfg() const { return IniFile(dir.data() / "CFG.DAT"); }
};

int idOf(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toInt() : -1; }

std::vector<int> childIds(const QTreeWidgetItem* item) {
  std::vector<int> ids;
  for (int i = 0; i < item->childCount(); ++i) ids.push_back(idOf(item->child(i)));
  return ids;
}

QTreeWidgetItem* child(TfrmOpenGame& c, int folder, int id) {
  QTreeWidgetItem* f = c.findNode(folder);
  for (int i = 0; f && i < f->childCount(); ++i)
    if (idOf(f->child(i)) == id) return f->child(i);
  return nullptr;
}

// Folders fill only when opened or selected. The tree starts on its first
// folder, the favourites, which bring the customised games up to date first.
TEST(OpenGame, FoldersFillOnlyWhenOpened) {
  Chooser t;
  t.cfg().WriteInteger(SectionPreference, pref::Game_TreeNum, 5);  // not a folder: no restore
  TfrmOpenGame c(t.ctx, {}, nullptr);
  c.show();
  EXPECT_EQ(childIds(c.findNode(node::Favourites)), std::vector<int>{node::FavouritesMessage});
  EXPECT_EQ(childIds(c.findNode(node::Custom)), std::vector<int>{8000});
  for (int folder : {node::Selected, node::AllGames, -202025, -203010, -206050})
    EXPECT_EQ(childIds(c.findNode(folder)), std::vector<int>{node::Placeholder}) << folder;

  c.findNode(node::AllGames)->setExpanded(true);
  EXPECT_EQ(childIds(c.findNode(node::AllGames)), (std::vector<int>{3, 0, 1}));
  EXPECT_EQ(c.findNode(node::AllGames)->child(0)->text(0), "Forty Thieves");
  EXPECT_EQ(childIds(c.findNode(-202025)), std::vector<int>{node::Placeholder});
  c.trvGames->setCurrentItem(c.findNode(-202025));
  EXPECT_EQ(childIds(c.findNode(-202025)), std::vector<int>{0});
  EXPECT_EQ(childIds(c.findNode(node::Selected)), std::vector<int>{node::Placeholder});
}

TEST(OpenGame, RestoresTheLastFolderOnce) {
  struct Case {
    const char* treeNum;  // nullptr: no key
    int folder;           // the folder that opens with the game selected; 0: none
    int game = 0;         // the current game
    const char* name = "FreeCell";
  };
  const Case cases[] = {
      {nullptr, node::AllGames},  // first start
      {"-202025", -202025},       // FreeCell type
      // The favourites and the customised games, filled as the tree comes up.
      {"-10", node::Favourites},
      {"-2070", node::Custom, 8000, "Easy Klondike"},
      // Ids that name no folder waiting to be filled do nothing.
      {"-2", 0},        // a message node
      {"-20", 0},       // a folder with real children
      {"-2020", 0},
      {"-777", 0},      // no node at all
      {"12", 0},        // not negative
  };
  for (const Case& k : cases) {
    Chooser t;
    if (k.treeNum) t.cfg().WriteString(SectionPreference, pref::Game_TreeNum, k.treeNum);
    t.cfg().WriteString(SectionFavouriteGames, "Game000", "FreeCell");
    fnSetStateField(t.ctx, CurrentGameId, zeroPad(k.game, 4));
    TfrmOpenGame c(t.ctx, {}, nullptr);
    c.show();
    if (k.folder) {
      EXPECT_EQ(c.selectedId(), k.game) << k.treeNum;
      ASSERT_NE(c.trvGames->currentItem(), nullptr) << k.treeNum;
      EXPECT_EQ(idOf(c.trvGames->currentItem()->parent()), k.folder);
      EXPECT_TRUE(c.findNode(k.folder)->isExpanded());
      EXPECT_TRUE(c.btnOK->isEnabled());
      EXPECT_EQ(c.lblGameName->text(), k.name);
    } else {
      EXPECT_LT(c.selectedId(), 0) << k.treeNum;  // a folder
      EXPECT_FALSE(c.btnOK->isEnabled());
    }
    // Only at the first showing.
    c.hide();
    c.trvGames->setCurrentItem(c.findNode(node::Selected));
    c.show();
    EXPECT_EQ(c.selectedId(), node::Selected);
  }
}

TEST(OpenGame, DescriptionPanelFollowsTheSelection) {
  Chooser t;
  TfrmOpenGame c(t.ctx, {}, nullptr);
  c.show();
  c.findNode(node::AllGames)->setExpanded(true);
  c.trvGames->setCurrentItem(child(c, node::AllGames, 1));
  EXPECT_TRUE(c.pnlDescGame->isVisibleTo(&c));
  EXPECT_FALSE(c.imgShareware->isVisibleTo(&c));
  EXPECT_EQ(c.lblGameName->text(), "Klondike");
  EXPECT_TRUE(c.btnRules->isEnabled());

  c.findNode(node::Custom)->setExpanded(true);
  c.trvGames->setCurrentItem(child(c, node::Custom, 8000));
  EXPECT_EQ(c.lblGameTime->text(), "Customized game");
  EXPECT_EQ(c.lblDiffWin->text(), "Customized game");
  EXPECT_EQ(c.lblRedeal->text(), "0");

  c.trvGames->setCurrentItem(c.findNode(node::Custom));
  EXPECT_FALSE(c.pnlDescGame->isVisibleTo(&c));
  EXPECT_TRUE(c.imgShareware->isVisibleTo(&c));
  for (QWidget* w : std::initializer_list<QWidget*>{c.btnOK, c.btnRules, c.btnStatistics, c.chkPreview})
    EXPECT_FALSE(w->isEnabled());
  QTest::mouseClick(c.btnRules, Qt::LeftButton);  // disabled: nothing
  EXPECT_TRUE(t.ui.infos.empty());
  c.btnOKClick();
  EXPECT_EQ(t.ui.infos, std::vector<std::string>{"Open a game"});
}

// The chooser's player box and the clear-statistics window's list the
// stored players through one routine: sorted, a name stored twice or
// refused left out, the current player selected; a current player that is
// not stored selects nobody in either, so that neither acts for a player
// the user did not pick.
TEST(OpenGame, PlayerBoxesListTheStoredPlayers) {
  struct Case {
    const char* current;
    const char* selected;  // "" nobody
  };
  for (const Case& c : {Case{"Carla", "Carla"}, Case{"Zeno", ""}}) {
    SCOPED_TRACE(c.current);
    Chooser t;
    t.cfg().WriteStrings(SectionUsers, {{"User001", "Carla"},
                                        {"User002", "Anna"},
                                        {"User003", "Eve[1]"},
                                        {"User005", "Bruno"}});
    fnSetStateField(t.ctx, CurrentPlayer, c.current);
    TfrmOpenGame chooser(t.ctx, {}, nullptr);
    chooser.show();
    TfrmStatisCanc clear(t.ctx, nullptr);
    auto names = [](const QComboBox* box, int from) {
      QStringList s;
      for (int i = from; i < box->count(); ++i) s << box->itemText(i);
      return s;
    };
    const QStringList stored{"Anna", "Bruno", "Carla"};
    EXPECT_EQ(names(chooser.cboPlayers, 0), stored);
    EXPECT_EQ(clear.cboPlayers->itemText(0), "[All players]");
    EXPECT_EQ(names(clear.cboPlayers, 1), stored);
    EXPECT_EQ(chooser.cboPlayers->currentText().toStdString(), c.selected);
    EXPECT_EQ(clear.cboPlayers->currentText().toStdString(), c.selected);
  }
}

// Statistics opens on the chooser's game and player.
TEST(OpenGame, StatisticsOfTheChosenGameAndPlayer) {
  Chooser t;
  TfrmOpenGame c(t.ctx, {}, nullptr);
  c.show();
  c.findNode(node::AllGames)->setExpanded(true);
  c.trvGames->setCurrentItem(child(c, node::AllGames, 3));
  c.cboPlayers->setCurrentIndex(c.cboPlayers->findText("Bruno"));
  std::string game, player;
  whenModal<TfrmStatistics>([&](TfrmStatistics& w) {
    game = w.cboGames->currentText().toStdString();
    player = w.cboPlayers->currentText().toStdString();
    w.btnOK->click();
  });
  QTest::mouseClick(c.btnStatistics, Qt::LeftButton);
  EXPECT_EQ(game, "Forty Thieves");
  EXPECT_EQ(trim(fnGetStateField(t.ctx, CurrentPlayer)), "Anna");  // only shown
}

// The rules of a built-in game open its page in the help viewer; a customised
// game shows its own page, whose button opens the base game's.
TEST(OpenGame, RulesOfBuiltInAndCustomisedGames) {
  Chooser t;
  TfrmOpenGame c(t.ctx, {}, nullptr);
  c.show();
  c.findNode(node::AllGames)->setExpanded(true);
  c.trvGames->setCurrentItem(child(c, node::AllGames, 3));
  QTest::mouseClick(c.btnRules, Qt::LeftButton);
  ASSERT_EQ(t.help.topics.size(), 1u);
  EXPECT_EQ(t.help.topics[0], (std::pair<std::string, int>{"rules", 3003}));

  c.findNode(node::Custom)->setExpanded(true);
  c.trvGames->setCurrentItem(child(c, node::Custom, 8000));
  std::string caption, cards;
  whenModal<TfrmCustomHelp>([&](TfrmCustomHelp& page) {
    caption = page.windowTitle().toStdString();
    cards = page.pnlCardShuffeled1->text().toStdString();
    QTest::mouseClick(page.btnHelpStandard, Qt::LeftButton);
    page.btnOK->click();
  });
  QTest::mouseClick(c.btnRules, Qt::LeftButton);
  EXPECT_EQ(caption, "Help [Easy Klondike]");
  EXPECT_EQ(cards, "1");
  ASSERT_EQ(t.help.topics.size(), 2u);
  EXPECT_EQ(t.help.topics[1].second, 3001);
}

TEST(OpenGame, DeleteKeyRemovesACustomisedGame) {
  Chooser t;
  t.cfg().WriteString(SectionFavouriteGames, "Game000", "Easy Klondike");
  TfrmOpenGame c(t.ctx, {}, nullptr);
  c.show();
  c.findNode(node::Favourites)->setExpanded(true);
  EXPECT_EQ(childIds(c.findNode(node::Favourites)), std::vector<int>{8000});
  c.findNode(node::Custom)->setExpanded(true);
  // A built-in game is never deleted.
  c.findNode(node::AllGames)->setExpanded(true);
  c.trvGames->setCurrentItem(child(c, node::AllGames, 1));
  QTest::keyClick(c.trvGames, Qt::Key_Delete);
  EXPECT_TRUE(t.ui.questions.empty());

  c.trvGames->setCurrentItem(child(c, node::Custom, 8000));
  ASSERT_TRUE(c.btnOK->isEnabled());
  QTest::keyClick(c.trvGames, Qt::Key_Delete);
  ASSERT_EQ(t.ui.questions.size(), 1u);
  EXPECT_EQ(fnCustomGameNameFromId(t.ctx, 8000), "");
  // The deleted game's description goes with it.
  EXPECT_FALSE(c.btnOK->isEnabled());
  EXPECT_FALSE(c.pnlDescGame->isVisibleTo(&c));
  EXPECT_EQ(childIds(c.findNode(node::Custom)), std::vector<int>{node::CustomMessage});
  EXPECT_EQ(childIds(c.findNode(node::Favourites)), std::vector<int>{node::FavouritesMessage});
}

// Deleting the customised game on the table (from the chooser) leaves the
// program with no game: the caption names the player only, the score and
// the clock are cleared and stay so, the table is bare as a full redraw
// shows it, and the game commands are not offered (F2, Ctrl+F2 and Ctrl+D
// start nothing) until another game is chosen; Exit records nothing more.
TEST(OpenGame, DeletingTheGameOnTheTableLeavesNoGame) {
  Chooser t;
  fnSetStateField(t.ctx, ScoringMode, "01");
  TfrmMain frm(t.ctx, ScreenInfo{});
  frm.resize(640, 480);
  frm.show();
  ASSERT_TRUE(fnSelectGameForUser(t.ctx, 8000, "Easy Klondike", "Anna", false));
  t.clock.tick += 20000;
  frm.Timer1Timer();
  ASSERT_EQ(frm.lblTempo->text(), "0:00:20");
  ASSERT_NE(frm.lblScore->text(), "0");
  whenModal<TfrmOpenGame>([](TfrmOpenGame& c) {
    c.findNode(node::Custom)->setExpanded(true);
    c.trvGames->setCurrentItem(child(c, node::Custom, 8000));
    QTest::keyClick(c.trvGames, Qt::Key_Delete);
    c.btnCancel->click();
  });
  frm.mnuOpen->trigger();
  ASSERT_EQ(fnCustomGameNameFromId(t.ctx, 8000), "");
  const auto log = t.ctx.paths.resolve("DATA\\STAT_LOG.DAT");
  auto logged = [&] { return std::filesystem::exists(log) ? t.dir.read("DATA/STAT_LOG.DAT") : ""; };
  const std::string loggedBefore = logged();

  EXPECT_EQ(frm.windowTitle(), "Parvenza 2000 [Anna]");
  EXPECT_EQ(frm.lblScore->text(), "0");
  EXPECT_EQ(frm.lblTempo->text(), "0:00:00");
  t.clock.tick += 5000;
  frm.Timer1Timer();
  EXPECT_EQ(frm.lblTempo->text(), "0:00:00");
  for (QAction* a : {frm.mnuNew, frm.mnuRestartGame, frm.mnuSelect, frm.mnuSave, frm.mnuQuitGame,
                     frm.mnuUndo, frm.mnuRedo, frm.mnuPause, frm.mnuAutoPlay, frm.mnuDemo,
                     frm.mnuCustomizeRules, frm.mnuRules})
    EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  for (QToolButton* b : {frm.tbNew, frm.tbNew1, frm.tbRestart, frm.tbRestart1, frm.tbSave,
                         frm.tbSave1})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(frm.mnuOpen->isEnabled());
  QApplication::setActiveWindow(&frm);
  QTest::keyClick(&frm, Qt::Key_F2);
  QTest::keyClick(&frm, Qt::Key_F2, Qt::ControlModifier);
  QTest::keyClick(&frm, Qt::Key_D, Qt::ControlModifier);
  EXPECT_FALSE(t.ctx.Main.GameInProgress);
  EXPECT_FALSE(t.ctx.DemoModeActive);
  EXPECT_FALSE(t.ctx.Main.ClockRunning);
  const QImage shown = frm.view->windowPicture().copy();
  frm.fnFullRepaint();
  EXPECT_TRUE(shown == frm.view->windowPicture());
  frm.close();
  EXPECT_EQ(logged(), loggedBefore);
}

// From the main window: the chooser opens, OK deals the chosen game and
// remembers it with its folder; the next opening shows that folder.
TEST(OpenGame, OkStartsTheChosenGame) {
  Chooser t;
  TfrmMain frm(t.ctx, ScreenInfo{});
  frm.resize(640, 480);
  frm.show();
  ASSERT_TRUE(frm.mnuOpen->isEnabled());
  whenModal<TfrmOpenGame>([](TfrmOpenGame& c) {
    QTreeWidgetItem* folder = c.findNode(-202030);  // Klondike type
    folder->parent()->setExpanded(true);
    folder->setExpanded(true);
    c.trvGames->setCurrentItem(folder->child(0));
    c.cboPlayers->setCurrentIndex(c.cboPlayers->findText("Bruno"));
    QTest::mouseClick(c.btnOK, Qt::LeftButton);
  });
  frm.mnuOpen->trigger();
  EXPECT_EQ(trim(fnGetStateField(t.ctx, CurrentGameId)), "1");
  EXPECT_TRUE(t.ctx.Main.GameInProgress);
  EXPECT_EQ(trim(fnGetStateField(t.ctx, CurrentPlayer)), "Bruno");
  EXPECT_EQ(t.cfg().ReadInteger(SectionPreference, pref::Game, -1), 1);
  EXPECT_EQ(t.cfg().ReadString(SectionPreference, pref::Game_name, ""), "Klondike");
  EXPECT_EQ(t.cfg().ReadInteger(SectionPreference, pref::Game_TreeNum, 0), -202030);
  EXPECT_EQ(t.cfg().ReadString(SectionPreference, pref::Open_Preview_Game, ""), "Y");

  // F1 opens the rules page of the game on the table.
  frm.mnuRules->trigger();
  ASSERT_EQ(t.help.topics.size(), 1u);
  EXPECT_EQ(t.help.topics[0], (std::pair<std::string, int>{"rules", 3001}));

  // Cancel leaves the game as it is.
  int selected = -1;
  whenModal<TfrmOpenGame>([&](TfrmOpenGame& c) {
    selected = c.selectedId();
    c.btnCancel->click();
  });
  frm.mnuOpen->trigger();
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(t.ctx.Main.GameInProgress);
}

// Closed, the chooser gives back its native window (and the backing store
// with it); opened again it shows the same selection, at the
// same place and size.
TEST(OpenGame, ClosedChooserKeepsNoWindowButItsState) {
  Chooser t;
  TfrmMain frm(t.ctx, ScreenInfo{});
  frm.resize(640, 480);
  frm.show();
  QPointer<TfrmOpenGame> chooser;
  QRect placed;
  whenModal<TfrmOpenGame>([&](TfrmOpenGame& c) {
    chooser = &c;
    QTreeWidgetItem* folder = c.findNode(-202030);  // Klondike type
    folder->parent()->setExpanded(true);
    folder->setExpanded(true);
    c.trvGames->setCurrentItem(folder->child(0));
    c.setGeometry(c.geometry().translated(13, 7).adjusted(0, 0, 40, 30));
    placed = c.geometry();
    c.btnCancel->click();
  });
  frm.mnuOpen->trigger();
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->windowHandle(), nullptr);
  EXPECT_FALSE(chooser->testAttribute(Qt::WA_WState_Created));

  int selected = -1;
  QRect shown;
  whenModal<TfrmOpenGame>([&](TfrmOpenGame& c) {
    EXPECT_EQ(&c, chooser.data());
    EXPECT_NE(c.windowHandle(), nullptr);
    selected = c.selectedId();
    shown = c.geometry();
    c.btnCancel->click();
  });
  frm.mnuOpen->trigger();
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(shown, placed);
}

// A player reaches every game of the built catalogue from a fresh start:
// each one sits in "All games" and in one of the Game Type folders, and OK
// on it deals it for the chosen player with every card on the table.
TEST(OpenGame, EveryCatalogueGameIsReachedAndDealt) {
  test::TestContext t;
  std::filesystem::copy_file(std::filesystem::path(PZ_PROGRAM_DIR) / "GAMES.DAT",
                             t.dir.path() / "GAMES.DAT");
  fnSetStateField(t.ctx, CfgFileName, "DATA\\CFG.DAT");
  fnSetStateField(t.ctx, DealAnimation, "N");
  fnSetStateField(t.ctx, ConfirmQuitGame, "N");
  fnSetStateField(t.ctx, CurrentPlayer, "Anna");
  ASSERT_TRUE(fnLoadGameCatalogue(t.ctx));
  ASSERT_GT(t.ctx.GameCatalogue.size(), 50u);
  TfrmMain frm(t.ctx, ScreenInfo{});
  frm.resize(640, 480);
  frm.show();

  for (const std::string& entry : t.ctx.GameCatalogue) {
    const int id = fnCatalogueEntryId(entry);
    SCOPED_TRACE(fnGameNameFromId(t.ctx, id));
    int typeFolders = 0;
    whenModal<TfrmOpenGame>([&](TfrmOpenGame& c) {
      QTreeWidgetItem* types = c.findNode(node::GameType);
      for (int i = 0; i < types->childCount(); ++i) {
        types->child(i)->setExpanded(true);
        typeFolders += child(c, idOf(types->child(i)), id) ? 1 : 0;
      }
      c.findNode(node::AllGames)->setExpanded(true);
      QTreeWidgetItem* game = child(c, node::AllGames, id);
      if (!game) return c.btnCancel->click();
      c.trvGames->setCurrentItem(game);
      QTest::mouseClick(c.btnOK, Qt::LeftButton);
    });
    frm.mnuOpen->trigger();
    EXPECT_EQ(typeFolders, 1);
    ASSERT_EQ(strToIntDef(trim(fnGetStateField(t.ctx, CurrentGameId)), -1), id);
    EXPECT_TRUE(t.ctx.Main.GameInProgress);
    std::vector<std::string> piles;
    fnPilesToStrings(t.ctx, piles);
    std::size_t cards = 0;
    for (const std::string& p : piles) cards += p.size() / 4;
    EXPECT_EQ(static_cast<int>(cards), t.ctx.GameRules[NumCards]);
  }
}

// The chooser's favourites and customised-games folders follow the windows
// that change them at once: a favourite added from the chooser's pop-up
// menu is in its folder and in the Game menu, and a game customised from
// the Tools menu is in the customised games' folder at the next opening
// (and F1 on the table shows its page).
TEST(OpenGame, FavouritesAndCustomisedGamesShowAtOnce) {
  Chooser t;
  TfrmMain frm(t.ctx, ScreenInfo{});
  frm.resize(640, 480);
  frm.show();
  ASSERT_TRUE(fnSelectGameForUser(t.ctx, 1, "Klondike", "Anna", false));

  std::vector<int> favourites;
  whenModal<TfrmOpenGame>([&](TfrmOpenGame& c) {
    c.findNode(node::Favourites)->setExpanded(true);
    whenModal<TfrmFavorite>([](TfrmFavorite& d) {
      const QList<QListWidgetItem*> found = d.lbAll->findItems("Forty Thieves", Qt::MatchExactly);
      if (found.size() == 1) found[0]->setSelected(true);
      d.btnAdd->click();
      d.btnOK->click();
    });
    c.mnuFavoriteGames->trigger();
    favourites = childIds(c.findNode(node::Favourites));
    c.btnCancel->click();
  });
  frm.mnuOpen->trigger();
  EXPECT_EQ(favourites, std::vector<int>{3});
  ASSERT_NE(frm.mnuFavourites, nullptr);
  QStringList menu;
  for (QAction* a : frm.mnuFavourites->actions()) menu << a->text();
  EXPECT_EQ(menu, QStringList{"Forty Thieves"});

  whenModal<TfrmCustomizeRules>([](TfrmCustomizeRules& d) {
    d.edtCardsShuffeled->setText("1");
    d.btnOK->click();
  });
  whenModal<TfrmCustomizeRules2>([](TfrmCustomizeRules2& n) {
    n.edtName->setText("One at a Time");
    n.btnOK->click();
  });
  frm.mnuCustomizeRules->trigger();
  // F1 on the table now shows the new game's own rules page.
  std::string page;
  whenModal<TfrmCustomHelp>([&](TfrmCustomHelp& p) {
    page = p.windowTitle().toStdString();
    p.btnOK->click();
  });
  QApplication::setActiveWindow(&frm);
  QTest::keyClick(&frm, Qt::Key_F1);
  EXPECT_EQ(page, "Help [One at a Time]");
  QStringList custom;
  whenModal<TfrmOpenGame>([&](TfrmOpenGame& c) {
    QTreeWidgetItem* folder = c.findNode(node::Custom);
    for (int i = 0; i < folder->childCount(); ++i) custom << folder->child(i)->text(0);
    c.btnCancel->click();
  });
  frm.mnuOpen->trigger();
  EXPECT_EQ(custom, QStringList({"Easy Klondike", "One at a Time"}));
}

// A customised game deleted from the Customize rules window is gone from the
// chooser that opens next: from its customised games and from the
// favourites it was one of.
TEST(OpenGame, GameDeletedFromCustomizeRulesLeavesTheChooser) {
  Chooser t;
  t.cfg().WriteString(SectionFavouriteGames, "Game000", "Easy Klondike");
  TfrmMain frm(t.ctx, ScreenInfo{});
  frm.resize(640, 480);
  frm.show();
  ASSERT_TRUE(fnSelectGameForUser(t.ctx, 8000, "Easy Klondike", "Anna", false));
  whenModal<TfrmOpenGame>([](TfrmOpenGame& c) {
    c.findNode(node::Favourites)->setExpanded(true);
    c.btnCancel->click();
  });
  frm.mnuOpen->trigger();

  whenModal<TfrmCustomizeRules>([](TfrmCustomizeRules& d) { d.btnDelete->click(); });
  std::vector<int> custom, favourites;
  whenModal<TfrmOpenGame>([&](TfrmOpenGame& c) {
    custom = childIds(c.findNode(node::Custom));
    favourites = childIds(c.findNode(node::Favourites));
    c.btnCancel->click();
  });
  frm.mnuCustomizeRules->trigger();
  EXPECT_EQ(fnCustomGameNameFromId(t.ctx, 8000), "");
  EXPECT_EQ(custom, std::vector<int>{node::CustomMessage});
  EXPECT_EQ(favourites, std::vector<int>{node::FavouritesMessage});
}

// "Open a saved game..." hides the chooser for the file dialog; with no game
// opened the chooser comes back.
TEST(OpenGame, NoSavedGameOpenedBringsTheChooserBack) {
  struct Files : IFileDialogs {
    int opens = 0;
    std::optional<std::filesystem::path> openFile(const std::string&, const std::filesystem::path&,
                                                  const std::string&) override {
      ++opens;
      return std::nullopt;
    }
  } files;
  Chooser t;
  TfrmMain frm(t.ctx, ScreenInfo{});
  t.ctx.engineSvc->fileDialogs = &files;
  frm.show();
  int shows = 0;
  whenModal<TfrmOpenGame>([&](TfrmOpenGame& c) {
    ++shows;
    QTest::mouseClick(c.btnOpen, Qt::LeftButton);
    whenModal<TfrmOpenGame>([&](TfrmOpenGame& again) {
      ++shows;
      again.btnCancel->click();
    });
  });
  frm.mnuOpen->trigger();
  EXPECT_EQ(files.opens, 1);
  EXPECT_EQ(shows, 2);
  EXPECT_FALSE(t.ctx.Main.GameInProgress);
}

// A saved game opened from the chooser goes on for its player when that is
// one of the players (found without regard to case, as the list spells it);
// a name that is no player leaves the player as it was, so that the caption
// and the chooser's player box still name a player of the list.
TEST(OpenGame, SavedGameGoesOnForItsPlayerOnlyWhenListed) {
  struct Files : IFileDialogs {
    std::filesystem::path file;
    std::optional<std::filesystem::path> openFile(const std::string&, const std::filesystem::path&,
                                                  const std::string&) override {
      return file;
    }
  };
  struct Case {
    const char* inFile;
    const char* player;  // who plays it
  };
  for (const Case& c : {Case{"Bruno", "Bruno"}, Case{"bRUNO", "Bruno"}, Case{"Demo", "Anna"}}) {
    SCOPED_TRACE(c.inFile);
    Chooser t;
    test::copyTablePictures(t.dir.path());  // the opened game's cards are drawn
    test::setTableAppearance(t.ctx);
    TfrmMain frm(t.ctx, ScreenInfo{});
    frm.resize(640, 480);
    frm.show();
    Files files;
    files.file = t.dir.path() / "saved.gam";
    t.ctx.engineSvc->fileDialogs = &files;
    ASSERT_TRUE(fnSelectGameForUser(t.ctx, 1, "Klondike", "Anna", false));
    fnSetStateField(t.ctx, CurrentPlayer, c.inFile);
    ASSERT_TRUE(fnWriteSavedGame(t.ctx, files.file));
    fnSetStateField(t.ctx, CurrentPlayer, "Anna");

    whenModal<TfrmOpenGame>([](TfrmOpenGame& chooser) {
      QTest::mouseClick(chooser.btnOpen, Qt::LeftButton);
    });
    frm.mnuOpen->trigger();
    EXPECT_TRUE(t.ctx.Main.GameInProgress);
    EXPECT_EQ(fnGetStateField(t.ctx, CurrentPlayer), c.player);
    EXPECT_TRUE(frm.windowTitle().contains(QString(" [%1] ").arg(c.player)))
        << frm.windowTitle().toStdString();
    std::string box;
    whenModal<TfrmOpenGame>([&](TfrmOpenGame& chooser) {
      box = chooser.cboPlayers->currentText().toStdString();
      chooser.btnCancel->click();
    });
    frm.mnuOpen->trigger();
    EXPECT_EQ(box, c.player);
  }
}

// The favourite games dialog opens through the main window's command, from
// the empty favourites' message node and from the pop-up menu's short-cut.
TEST(OpenGame, FavouritesEditorThroughTheCommand) {
  Chooser t;
  TfrmMain frm(t.ctx, ScreenInfo{});
  int opened = 0;
  frm.commands().setRun("mnuFavoriteGames", [&] { ++opened; });
  frm.commands().refresh();
  frm.show();
  whenModal<TfrmOpenGame>([&](TfrmOpenGame& c) {
    QTreeWidgetItem* folder = c.findNode(node::Favourites);
    folder->setExpanded(true);
    QTreeWidgetItem* message = c.findNode(node::FavouritesMessage);
    if (!message) {
      ADD_FAILURE() << "no message node";
      return c.btnCancel->click();
    }
    const QPoint at = c.trvGames->visualItemRect(message).center();
    QTest::mouseClick(c.trvGames->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(c.trvGames->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(opened, 1);
    c.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&c));
    QTest::keyClick(c.trvGames, Qt::Key_F, Qt::ControlModifier);
    c.btnCancel->click();
  });
  frm.mnuOpen->trigger();
  EXPECT_EQ(opened, 2);
}

// Every label that shows a game's name shows it as written: tags in a
// customised game's name, or in a name of the catalogue, are never read as
// markup, whichever window shows it.
TEST(NameLabels, ShowGameNamesAsWritten) {
  const std::string custom = "Forty Thieves <b>Twice</b>", fixed = "Fixed <i>Rules</i>",
                    base = "Klondike <u>Old</u>";
  test::TestContext t;
  fnSetStateField(t.ctx, CfgFileName, "DATA\\CFG.DAT");
  fnSetStateField(t.ctx, DealAnimation, "N");
  test::GamesFileContent games = test::smallGamesContent();
  for (test::FixtureGame& g : games.games)
    if (g.id == 1) g.name = base;
  test::writeGamesDat(t.dir.path(), games);
  test::writeCustomGamesDat(t.dir.path(), {{8000, custom, 1}, {8001, fixed, 2}});
  ASSERT_TRUE(fnLoadGameCatalogue(t.ctx));
  TfrmMain frm(t.ctx, ScreenInfo{});
  frm.show();

  using Labels = std::vector<std::pair<const QLabel*, std::string>>;
  struct Case {
    const char* window;
    // Opens the window as the user does and hands its labels to `check`
    // while it is up.
    std::function<void(const std::function<void(const Labels&)>& check)> open;
  };
  const auto chooserOn = [&](int folder, int id) {
    auto c = std::make_unique<TfrmOpenGame>(t.ctx, TfrmOpenGame::Hooks{}, nullptr);
    c->show();
    c->findNode(folder)->setExpanded(true);
    c->trvGames->setCurrentItem(child(*c, folder, id));
    return c;
  };
  const auto customizeRules = [&](int id, const std::string& name,
                                  const std::function<void(TfrmCustomizeRules&)>& step) {
    ASSERT_TRUE(fnSelectGameForUser(t.ctx, id, name, "Anna", false));
    whenModal<TfrmCustomizeRules>([&](TfrmCustomizeRules& d) {
      step(d);
      d.btnCancel->click();
    });
    frm.mnuCustomizeRules->trigger();
    t.ctx.Main.GameInProgress = 0;
  };
  const Case cases[] = {
      {"the chooser's preview, a customised game",
       [&](const auto& check) {
         auto c = chooserOn(node::Custom, 8000);
         check({{c->lblGameName, custom}});
       }},
      {"the chooser's preview, a catalogue game",
       [&](const auto& check) {
         auto c = chooserOn(node::AllGames, 1);
         check({{c->lblGameName, base}});
       }},
      {"the rules page of a customised game",
       [&](const auto& check) {
         auto c = chooserOn(node::Custom, 8000);
         whenModal<TfrmCustomHelp>([&](TfrmCustomHelp& page) {
           check({{page.lblName1, custom},
                  {page.lblName2, base},
                  {page.lblGameFrom, base},
                  {page.lblGameFrom2, base + " rules"}});
           page.btnOK->click();
         });
         QTest::mouseClick(c->btnRules, Qt::LeftButton);
       }},
      {"the new game's name box of Customize rules",
       [&](const auto& check) {
         whenModal<TfrmCustomizeRules2>([&](TfrmCustomizeRules2& n) {
           check({{n.lblGameName, custom + "."}});
           n.btnCancel->click();
         });
         customizeRules(8000, custom, [](TfrmCustomizeRules& d) {
           d.edtCardsShuffeled->setText("1");
           d.btnOK->click();
         });
       }},
      {"the note of Customize rules on a game that cannot be customised",
       [&](const auto& check) {
         customizeRules(8001, fixed, [&](TfrmCustomizeRules& d) {
           check({{d.lblFixedRules,
                   "The rules of " + fixed +
                       " cannot be customized: none of these rules may be changed in this game."}});
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    bool checked = false;
    c.open([&](const Labels& labels) {
      for (const auto& [label, text] : labels) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << text;
        EXPECT_EQ(label->text().toStdString(), text);
      }
      checked = true;
    });
    EXPECT_TRUE(checked);
  }
}

}  // namespace
}  // namespace pz
