// The game number, favourites, tips, about and newsletter windows, driven
// from the main window's commands, and the help pages behind the commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <regex>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/new_game.h"
#include "engine/session.h"
#include "foundation/catalogue.h"
#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "shell/dlg_about.h"
#include "shell/dlg_favorite.h"
#include "shell/dlg_news.h"
#include "shell/dlg_select_number.h"
#include "shell/dlg_tips.h"
#include "shell/info_menus.h"
#include "shell/main_window.h"
#include "shell/when_modal.h"
#include "stats/player_stats.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using test::whenModal;

struct RecordingShell : IShell {
  std::vector<std::string> opened;
  bool open(const std::string& t) override {
    opened.push_back(t);
    return true;
  }
};

struct RecordingHelp : IHelp {
  std::vector<int> topics;
  void showTopic(const std::string&, int topic) override { topics.push_back(topic); }
};

struct Window : test::TestContext {
  RecordingShell shell;
  RecordingHelp help;
  std::unique_ptr<TfrmMain> frm;
  explicit Window(const std::vector<test::FixtureCustomGame>& custom = {}) {
    ctx.svc.shell = &shell;
    ctx.svc.help = &help;
    fnSetStateField(ctx, CfgFileName, "DATA\\CFG.DAT");
    test::writeSmallGamesDat(dir.path());
    if (!custom.empty()) test::writeCustomGamesDat(dir.path(), custom);
    fnLoadGameCatalogue(ctx);
    fnSetStateField(ctx, DealAnimation, "N");
    frm = std::make_unique<TfrmMain>(ctx, ScreenInfo{});
    frm->resize(640, 480);
    frm->show();
  }
  IniFile cfg() const { return IniFile(dir.data() / "CFG.DAT"); }
  void run(const char* command) { frm->commands().action(command)->trigger(); }
  std::string piles() const {
    std::string all;
    auto add = [&all](const auto& list) {
      for (const auto& l : list) all += l + "|";
    };
    add(ctx.StockPiles);
    add(ctx.FoundationPiles);
    add(ctx.TableauPiles);
    add(ctx.ReservePiles);
    return all;
  }
};

QStringList items(const QListWidget* l) {
  QStringList s;
  for (int i = 0; i < l->count(); ++i) s << l->item(i)->text();
  return s;
}

// ---- Game number -------------------------------------------------------------

TEST(GameNumberWindow, RefusesWhatIsNoNumberWithItsMessage) {
  Window w;
  ASSERT_TRUE(fnSelectGameForUser(w.ctx, 1, "Klondike", "Anna", false));
  const std::string deal = fnGetStateField(w.ctx, DealNumber);
  w.cfg().WriteStrings(SectionGameNumbers, {{"Game001", "0000000000042"}, {"Game003", "0000000000007"}});
  struct Case {
    const char* typed;
    const char* message;  // nullptr: refused without a word
  };
  bool checked = false;
  whenModal<TfrmSelectGameNumber>([&](TfrmSelectGameNumber& d) {
    EXPECT_EQ(d.windowTitle(), "Select a game number");
    EXPECT_EQ(d.cboNumber->count(), 2);
    EXPECT_EQ(d.cboNumber->itemText(0), "0000000000042");
    EXPECT_EQ(d.cboNumber->itemText(1), "0000000000007");
    EXPECT_EQ(d.cboNumber->currentText().toStdString(), trim(deal));
    EXPECT_EQ(d.cboNumber->lineEdit()->maxLength(), 13);
    for (const Case& c : {Case{"", nullptr}, Case{"0", nullptr}, Case{"0000000000000", nullptr},
                          Case{" 12", "Only numbers required."},
                          Case{"12a", "Only numbers required."},
                          Case{"-5", "Only numbers required."},
                          Case{"1.5", "Only numbers required."}}) {
      w.ui.infos.clear();
      d.cboNumber->setEditText(c.typed);
      d.btnOk->click();
      EXPECT_TRUE(d.isVisible()) << c.typed;
      EXPECT_EQ(w.ui.infos, c.message ? std::vector<std::string>{c.message}
                                      : std::vector<std::string>{})
          << c.typed;
    }
    checked = true;
    d.btnAnnulla->click();
  });
  w.run("mnuSelect");
  EXPECT_TRUE(checked);
  EXPECT_EQ(fnGetStateField(w.ctx, DealNumber), deal);
  // Longer texts never reach the check; the check itself refuses them too.
  EXPECT_EQ(fnCheckDealNumber("12345678901234").message, "From 1 up to 13 ciphers.");
}

TEST(GameNumberWindow, ATypedNumberDealsThatDealAgain) {
  Window w;
  ASSERT_TRUE(fnSelectGameForUser(w.ctx, 1, "Klondike", "Anna", false));
  auto dealWith = [&](const char* typed) {
    whenModal<TfrmSelectGameNumber>([typed](TfrmSelectGameNumber& d) {
      d.cboNumber->setEditText(typed);
      d.btnOk->click();
    });
    w.run("mnuSelect");
    EXPECT_TRUE(w.ctx.Main.GameInProgress);
    return w.piles();
  };
  const std::string first = dealWith("1234567");
  EXPECT_EQ(fnGetStateField(w.ctx, DealNumber).substr(0, 13), "0000001234567");
  EXPECT_NE(w.frm->windowTitle().indexOf("[0000001234567]"), -1);
  EXPECT_EQ(w.cfg().ReadString(SectionGameNumbers, "Game001", ""), "0000001234567");
  EXPECT_NE(dealWith("9999999999999"), first);
  EXPECT_EQ(fnGetStateField(w.ctx, DealNumber).substr(0, 13), "9999999999999");
  EXPECT_EQ(dealWith("1234567"), first);
  // The same number dealt by a new game of the engine gives the same piles.
  fnSetStateField(w.ctx, DealNumber, "0000001234567");
  fnNewGame(w.ctx, true, false, false);
  EXPECT_EQ(w.piles(), first);
}

// F3 opens the box on the current number, selected, with the focus in its
// field: what is typed or pasted takes the number's place (a recent number
// beginning with the same digits is offered in the list, never filled in).
// Return asks to give up the game in progress; Yes records it lost, once,
// and deals the number typed. A text that is no number is refused with its
// message and nothing is given up.
TEST(GameNumberWindow, WhatIsTypedReplacesTheNumberShownAndIsDealt) {
  Window w;
  ASSERT_TRUE(fnSelectGameForUser(w.ctx, 0, "FreeCell", "Anna", false));
  fnSetStateField(w.ctx, DealNumber, "0000000000003");
  fnNewGame(w.ctx, true, false, false);
  w.cfg().WriteStrings(SectionGameNumbers, {{"Game001", "7712345678901"}});
  struct Case {
    const char* typed;
    bool pasted;
    const char* dealt;  // nullptr: refused with "Only numbers required."
  };
  int lost = 0;
  for (const Case& c : {Case{"77", false, "0000000000077"},
                        Case{"1464466007825", false, "1464466007825"},
                        Case{" 12 ", true, nullptr}, Case{"5", true, "0000000000005"}}) {
    SCOPED_TRACE(c.typed);
    const std::string before = fnGetStateField(w.ctx, DealNumber).substr(0, 13);
    w.ui.questions.clear();
    w.ui.infos.clear();
    bool typed = false;
    whenModal<TfrmSelectGameNumber>([&](TfrmSelectGameNumber& d) {
      QWidget* field = nullptr;
      if (!QTest::qWaitFor([&] { return (field = QApplication::focusWidget()) != nullptr; }) ||
          (field != d.cboNumber && field != d.cboNumber->lineEdit())) {
        ADD_FAILURE() << "the focus is not in the number's field";
        return d.reject();
      }
      EXPECT_EQ(d.cboNumber->currentText().toStdString(), before);
      if (c.pasted) {
        QGuiApplication::clipboard()->setText(c.typed);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
      } else {
        QTest::keyClicks(field, c.typed);
      }
      EXPECT_EQ(d.cboNumber->currentText().toStdString(), c.typed);
      typed = true;
      QTest::keyClick(field, Qt::Key_Return);
      if (d.isVisible()) d.reject();
    });
    // Back to the main window, as the window manager brings it back.
    w.frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.frm.get(); }));
    QTest::keyClick(w.frm.get(), Qt::Key_F3);
    ASSERT_TRUE(typed);
    if (c.dealt) {
      ++lost;
      EXPECT_EQ(w.ui.questions, std::vector<std::string>{"Quit this game?"});
      EXPECT_EQ(fnGetStateField(w.ctx, DealNumber).substr(0, 13), c.dealt);
      EXPECT_TRUE(w.ctx.Main.GameInProgress);
    } else {
      EXPECT_EQ(w.ui.infos, std::vector<std::string>{"Only numbers required."});
      EXPECT_TRUE(w.ui.questions.empty());
      EXPECT_EQ(fnGetStateField(w.ctx, DealNumber).substr(0, 13), before);
    }
    EXPECT_EQ(fnReadPlayerStats(w.ctx, -1, 0, "Anna").lost, lost);
  }
}

// ---- Favourites ----------------------------------------------------------------

TEST(FavouritesWindow, MovesNamesAndStoresThemInListOrder) {
  Window w;
  IniFile cfg = w.cfg();
  cfg.WriteStrings(SectionFavouriteGames,
                   {{"Game000", "Forty Thieves"}, {"Game001", "Gone Game"}, {"Game002", "FreeCell"}});
  int refreshed = 0;
  w.frm->refreshFavouritesFolder = [&] { ++refreshed; };
  whenModal<TfrmFavorite>([&](TfrmFavorite& d) {
    // The game that is gone is left out; the hidden game is not offered.
    EXPECT_EQ(items(d.lbSelected), QStringList({"Forty Thieves", "FreeCell"}));
    EXPECT_EQ(items(d.lbAll), QStringList({"Klondike"}));
    d.lbAll->item(0)->setSelected(true);
    d.btnAdd->click();
    EXPECT_EQ(items(d.lbSelected), QStringList({"Forty Thieves", "FreeCell", "Klondike"}));
    d.lbSelected->item(1)->setSelected(true);  // FreeCell
    d.btnRemove->click();
    EXPECT_EQ(items(d.lbAll), QStringList({"FreeCell"}));
    // A double click moves the item clicked.
    QListWidgetItem* item = d.lbAll->item(0);
    d.lbAll->setCurrentItem(item);
    emit d.lbAll->itemDoubleClicked(item);
    EXPECT_EQ(items(d.lbSelected), QStringList({"Forty Thieves", "FreeCell", "Klondike"}));
    d.lbSelected->item(1)->setSelected(true);
    d.btnRemove->click();
    d.btnOK->click();
  });
  w.run("mnuFavoriteGames");
  EXPECT_EQ(cfg.ReadString(SectionFavouriteGames, "Game000", ""), "Forty Thieves");
  EXPECT_EQ(cfg.ReadString(SectionFavouriteGames, "Game001", ""), "Klondike");
  EXPECT_EQ(cfg.ReadString(SectionFavouriteGames, "Game002", "none"), "none");
  EXPECT_EQ(refreshed, 1);
  ASSERT_NE(w.frm->mnuFavourites, nullptr);
  QStringList menu;
  for (QAction* a : w.frm->mnuFavourites->actions()) menu << a->text();
  EXPECT_EQ(menu, QStringList({"Forty Thieves", "Klondike"}));

  // "<<" and OK leave the section empty; Cancel writes nothing.
  whenModal<TfrmFavorite>([](TfrmFavorite& d) {
    d.btnRemoveAll->click();
    EXPECT_EQ(d.lbSelected->count(), 0);
    d.btnCancel->click();
  });
  w.run("mnuFavoriteGames");
  EXPECT_EQ(cfg.ReadString(SectionFavouriteGames, "Game000", ""), "Forty Thieves");
  whenModal<TfrmFavorite>([](TfrmFavorite& d) {
    d.btnRemoveAll->click();
    d.btnOK->click();
  });
  w.run("mnuFavoriteGames");
  EXPECT_EQ(cfg.ReadString(SectionFavouriteGames, "Game000", "none"), "none");
  EXPECT_TRUE(fnFavouriteGames(w.ctx).empty());
}

// OK stores the list in one rewrite of the settings file. Cut short at any
// write step (a full disk, a crash, the power gone) the file holds the old
// list or the new one, never none; a write that failed is told, naming the
// file, and the window stays up with its lists as they were, so that
// nothing is taken for saved.
TEST(FavouritesWindow, AWriteCutShortKeepsTheOldListOrTheNewOne) {
  Window w;
  w.cfg().WriteStrings(SectionFavouriteGames,
                       {{"Game000", "Forty Thieves"}, {"Game001", "FreeCell"}});
  const std::string before = w.dir.read("DATA/CFG.DAT");
  int refreshed = 0;
  w.frm->refreshFavouritesFolder = [&] { ++refreshed; };
  // Klondike in, FreeCell out; OK with the switch set as `arm` says.
  // Whether the window stayed up; `steps` gets the write steps taken.
  int steps = 0;
  const auto save = [&](const std::function<void()>& arm) {
    bool stayed = false;
    whenModal<TfrmFavorite>([&](TfrmFavorite& d) {
      d.lbAll->item(0)->setSelected(true);
      d.btnAdd->click();
      d.lbSelected->item(1)->setSelected(true);
      d.btnRemove->click();
      arm();
      d.btnOK->click();
      steps = writeStepsTaken();
      setWriteFault(WriteFault::None, 0);
      stayed = d.isVisible();
      if (stayed) {
        EXPECT_EQ(items(d.lbSelected), QStringList({"Forty Thieves", "Klondike"}));
        d.btnCancel->click();
      }
    });
    w.run("mnuFavoriteGames");
    return stayed;
  };
  ASSERT_FALSE(save([] { setWriteFault(WriteFault::None, 0); }));
  const int all = steps;
  const std::string after = w.dir.read("DATA/CFG.DAT");
  ASSERT_NE(after.find("Game001=Klondike\r\n"), std::string::npos) << after;
  for (const WriteFault kind : {WriteFault::Fail, WriteFault::Stop, WriteFault::PowerLoss})
    for (int n = 1; n <= all; ++n) {
      SCOPED_TRACE("fault " + std::to_string(static_cast<int>(kind)) + " at step " +
                   std::to_string(n) + " of " + std::to_string(all));
      w.dir.write("DATA/CFG.DAT", before);
      w.ui.warnings.clear();
      refreshed = 0;
      const bool stayed = save([&] { setWriteFault(kind, n); });
      const std::string cut = w.dir.read("DATA/CFG.DAT");
      EXPECT_TRUE(cut == before || cut == after) << cut;
      EXPECT_EQ(stayed, !w.ui.warnings.empty());
      EXPECT_EQ(refreshed, stayed ? 0 : 1);
      if (stayed) {
        ASSERT_EQ(w.ui.warnings.size(), 1u);
        EXPECT_NE(w.ui.warnings[0].find((w.dir.data() / "CFG.DAT").string()), std::string::npos)
            << w.ui.warnings[0];
      }
    }
}

// While the customised games cannot be read (a folder, a pipe or a device in
// the file's place) their favourites cannot be shown, yet they are not gone:
// OK without a change leaves the settings file as it was; OK after a change
// stores the list as edited with them kept, in their order, each after the
// favourite it followed; once the file can be read again they show.
TEST(FavouritesWindow, KeepsTheFavouritesItCannotShowWhileTheCustomisedGamesAreUnreadable) {
  using Names = std::vector<std::string>;
  for (const test::OddFile& odd : test::OddFiles) {
    SCOPED_TRACE(odd.kind);
    Window w({{8000, "My Klondike", 1}, {8001, "Other", 0}});
    const std::string games = w.dir.read("DATA/GAM_CUST.DAT");
    w.cfg().WriteStrings(SectionFavouriteGames, {{"Game000", "FreeCell"},
                                                 {"Game001", "My Klondike"},
                                                 {"Game002", "Forty Thieves"},
                                                 {"Game003", "Other"}});
    // A section after the favourites: a rewrite of the list moves it last.
    w.cfg().WriteString(SectionPreference, "Tips_Num", "3");
    odd.make(w.dir.data() / "GAM_CUST.DAT");
    const std::string before = w.dir.read("DATA/CFG.DAT");
    // The window's OK after `edit`; what it showed first.
    const auto ok = [&](const std::function<void(TfrmFavorite&)>& edit) {
      QStringList shown;
      whenModal<TfrmFavorite>([&](TfrmFavorite& d) {
        shown = items(d.lbSelected);
        edit(d);
        d.btnOK->click();
      });
      w.run("mnuFavoriteGames");
      return shown;
    };
    EXPECT_EQ(ok([](TfrmFavorite&) {}), QStringList({"Forty Thieves", "FreeCell"}));
    EXPECT_EQ(w.dir.read("DATA/CFG.DAT"), before);
    ok([](TfrmFavorite& d) {
      d.lbAll->findItems("Klondike", Qt::MatchExactly)[0]->setSelected(true);
      d.btnAdd->click();
    });
    EXPECT_EQ(fnReadFavouriteNames(w.cfg()),
              (Names{"Forty Thieves", "FreeCell", "My Klondike", "Other", "Klondike"}));
    ok([](TfrmFavorite& d) {
      d.lbSelected->findItems("FreeCell", Qt::MatchExactly)[0]->setSelected(true);
      d.btnRemove->click();
    });
    EXPECT_EQ(fnReadFavouriteNames(w.cfg()),
              (Names{"Forty Thieves", "My Klondike", "Other", "Klondike"}));

    std::filesystem::remove_all(w.dir.data() / "GAM_CUST.DAT");
    w.dir.write("DATA/GAM_CUST.DAT", games);
    whenModal<TfrmFavorite>([](TfrmFavorite& d) {
      EXPECT_EQ(items(d.lbSelected),
                QStringList({"Forty Thieves", "Klondike", "My Klondike", "Other"}));
      d.btnCancel->click();
    });
    w.run("mnuFavoriteGames");
  }
}

// The keys have three digits: a thousand favourites at most.
TEST(FavouritesWindow, NoMoreFavouritesThanTheKeysCanNumber) {
  std::vector<test::FixtureCustomGame> custom;
  for (int i = 0; i < 998; ++i) custom.push_back({8000 + i, "Custom " + std::to_string(1000 + i), 1});
  Window w(custom);
  whenModal<TfrmFavorite>([&](TfrmFavorite& d) {
    ASSERT_EQ(d.lbAll->count(), 1001);
    d.lbAll->selectAll();
    d.btnAdd->click();
    ASSERT_EQ(w.ui.infos.size(), 1u);
    EXPECT_EQ(w.ui.infos[0], "You can have at most 1000 favorite games.");
    EXPECT_EQ(d.lbSelected->count(), 0);
    d.lbAll->item(0)->setSelected(false);
    d.btnAdd->click();
    EXPECT_EQ(d.lbSelected->count(), 1000);
    d.btnCancel->click();
  });
  w.run("mnuFavoriteGames");

  // The favourites the window cannot show while the customised games cannot
  // be read count too.
  std::vector<std::pair<std::string, std::string>> stored;
  for (const test::FixtureCustomGame& g : custom)
    stored.emplace_back(fnFavouriteGameKey(static_cast<int>(stored.size())), g.name);
  w.cfg().WriteStrings(SectionFavouriteGames, stored);
  test::OddFiles[1].make(w.dir.data() / "GAM_CUST.DAT");
  w.ui.infos.clear();
  whenModal<TfrmFavorite>([&](TfrmFavorite& d) {
    EXPECT_EQ(d.lbAll->count(), 3);
    d.lbAll->selectAll();
    d.btnAdd->click();
    EXPECT_EQ(w.ui.infos.size(), 1u);
    EXPECT_EQ(d.lbSelected->count(), 0);
    d.lbAll->item(0)->setSelected(false);
    d.btnAdd->click();
    EXPECT_EQ(d.lbSelected->count(), 2);
    d.btnCancel->click();
  });
  w.run("mnuFavoriteGames");
}

// ---- Tips ---------------------------------------------------------------------------

TEST(TipsWindow, StartsAfterTheTipShownLastAndGoesRoundBothWays) {
  struct Case {
    const char* stored;  // Tips_Num; nullptr: absent
    int shown;           // page, from 0
  };
  for (const Case& c : {Case{nullptr, 1}, Case{"0", 1}, Case{"17", 18}, Case{"18", 0},
                        Case{"19", 0}, Case{"-1", 0}, Case{"-5", 0}, Case{"99999", 0},
                        Case{"x", 1}}) {
    Window w;
    if (c.stored) w.cfg().WriteString(SectionPreference, pref::Tips_Num, c.stored);
    int shown = -1;
    whenModal<TfrmTips>([&](TfrmTips& d) {
      shown = d.page();
      d.btnClose->click();
    });
    w.run("mnuTips");
    EXPECT_EQ(shown, c.shown) << (c.stored ? c.stored : "absent");
    // Closing stores the page shown even when the user did not move.
    EXPECT_EQ(w.cfg().ReadString(SectionPreference, pref::Tips_Num, ""), std::to_string(c.shown));
  }

  Window w;
  w.cfg().WriteString(SectionPreference, pref::Tips_Num, "18");
  whenModal<TfrmTips>([](TfrmTips& d) {
    EXPECT_EQ(d.windowTitle(), "Tip of the Day");
    EXPECT_FALSE(d.chkStartup->isChecked());
    d.btnPrevious->click();
    EXPECT_EQ(d.page(), 18);  // before the first tip, the last
    d.btnNext->click();
    EXPECT_EQ(d.page(), 0);  // after the last, the first
    d.btnNext->click();
    auto* tip = static_cast<QLabel*>(d.Notebook1->currentWidget());
    EXPECT_EQ(tip->objectName(), "02");
    EXPECT_EQ(tip->text(), "You can restart the current game by pressing Ctrl+F2.");
    EXPECT_TRUE(tip->wordWrap());
    d.chkStartup->setChecked(true);
    d.reject();
  });
  w.run("mnuTips");
  EXPECT_EQ(w.cfg().ReadString(SectionPreference, pref::Tips_Num, ""), "1");
  EXPECT_EQ(w.cfg().ReadString(SectionPreference, pref::Tips_StartUp, ""), "Y");
}

// The tips name the program's real keys and windows.
TEST(TipsWindow, TipsNameRealKeysAndWindows) {
  Window w;
  std::set<std::string> shortcuts;
  for (const auto& e : w.frm->commands().entries())
    if (!e.def.shortcut.isEmpty()) shortcuts.insert(e.def.shortcut.toString().toStdString());
  const QRegularExpression key("\\b((?:Shift\\+)?(?:Ctrl\\+)?(?:F\\d+|[A-Z]))\\b(?!\\w)");
  for (int i = 0; i < TipCount; ++i) {
    const QString tip = QString::fromLatin1(fnTipText(i).data(), qsizetype(fnTipText(i).size()));
    EXPECT_FALSE(tip.contains("Options dialog")) << i + 1;
    for (auto m = key.globalMatch(tip); m.hasNext();) {
      const QString k = m.next().captured(1);
      if (!k.contains('+') && !k.startsWith('F')) continue;  // a plain capital
      EXPECT_TRUE(shortcuts.count(k.toStdString())) << "tip " << i + 1 << ": " << k.toStdString();
    }
  }
  EXPECT_NE(std::string(fnTipText(3)).find("Ctrl+Z and Ctrl+Y to move to the previous and next"),
            std::string::npos);
}

// ---- About and newsletter ---------------------------------------------------------

TEST(AboutWindow, LinksOpenTheirAddresses) {
  Window w;
  fnSetStateField(w.ctx, SoundsEnabled, "Y");
  fnSetStateField(w.ctx, SoundAbout, "Y");
  w.dir.write("SOUNDS/About.wav", "RIFF");
  whenModal<TfrmAbout>([](TfrmAbout& d) {
    EXPECT_EQ(d.windowTitle(), "About Parvenza 2000");
    EXPECT_TRUE(d.lblVersion->text().startsWith("Parvenza 2000"));
    for (LinkLabel* l : {d.lblWeb, d.lblMail, d.lblMailMark, d.lblMailSupport})
      QTest::mouseClick(l, Qt::LeftButton);
    d.btnOK->click();
  });
  w.run("Informazionisu1");
  EXPECT_EQ(w.shell.opened,
            (std::vector<std::string>{"http://www.halvorne.example/parvenza",
                                      "mailto:info@halvorne.example",
                                      "mailto:sales@halvorne.example",
                                      "mailto:support@halvorne.example"}));
  ASSERT_EQ(w.sound.played.size(), 1u);
  EXPECT_EQ(w.sound.played[0].file.stem().string(), "About");
}

TEST(NewsletterWindows, TheMailLinkCarriesTheTypedTextEncoded) {
  Window w;
  whenModal<TfrmNews>([&](TfrmNews& d) {
    EXPECT_NE(d.lblDesc1->text().indexOf("Parvenza 2000"), -1);
    EXPECT_FALSE(d.chkNotDisplay->isVisibleTo(&d));  // from the menu: never offered
    whenModal<TfrmNews2>([&](TfrmNews2& n) {
      n.edtWhere->setText("ab");
      n.btnOK->click();
      EXPECT_EQ(w.ui.infos, std::vector<std::string>{"Please enter at least 3 characters."});
      EXPECT_TRUE(w.shell.opened.empty());
      n.edtWhere->setText("a&cc=x@y.example#z%?b   ");
      n.btnOK->click();
    });
    d.btnSend->click();
  });
  w.run("mnuNews");
  EXPECT_EQ(w.shell.opened,
            std::vector<std::string>{"mailto:news@halvorne.example?subject=News%20%28a%26cc%3Dx%"
                                     "40y.example%23z%25%3Fb%29"});
  EXPECT_EQ(w.waiter.pumpedMs, 5000);
}

TEST(NewsletterWindows, OfferedAtStartUpFromTheFifthRunUntilDeclined) {
  Window w;
  IniFile cfg = w.cfg();
  int offers = 0;
  bool boxShown = false, tick = false;
  auto answer = [&] {
    whenModal<TfrmNews>([&](TfrmNews& d) {
      ++offers;
      boxShown = d.chkNotDisplay->isVisibleTo(&d);
      d.chkNotDisplay->setChecked(tick);
      d.btnCancel->click();
    });
  };
  cfg.WriteString(SectionParameters, "Run_Exe", "4");
  fnStartupInfoWindows(*w.frm);
  EXPECT_EQ(offers, 0);

  cfg.WriteString(SectionParameters, "Run_Exe", "5");
  answer();
  fnStartupInfoWindows(*w.frm);
  EXPECT_EQ(offers, 1);
  EXPECT_FALSE(boxShown);  // not on the first offer
  EXPECT_EQ(cfg.ReadString(SectionPreference, pref::News_First_Display, ""), "N");

  tick = true;
  answer();
  fnStartupInfoWindows(*w.frm);
  EXPECT_EQ(offers, 2);
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(cfg.ReadString(SectionPreference, pref::News_Question, ""), "N");
  fnStartupInfoWindows(*w.frm);
  EXPECT_EQ(offers, 2);

  // The tip of the day follows when it is asked for at start-up.
  cfg.WriteString(SectionPreference, pref::Tips_StartUp, "Y");
  bool tips = false;
  whenModal<TfrmTips>([&](TfrmTips& d) {
    tips = d.chkStartup->isChecked();
    d.btnClose->click();
  });
  fnStartupInfoWindows(*w.frm);
  EXPECT_TRUE(tips);
}

// The "&?" button and F1 open each window's own page.
TEST(HelpKeys, EachWindowOpensItsOwnPage) {
  Window w;
  ASSERT_TRUE(fnSelectGameForUser(w.ctx, 1, "Klondike", "Anna", false));
  struct Case {
    const char* command;
    int topic;
    bool button;  // the window has a "&?" button
  };
  for (const Case& c : {Case{"mnuSelect", 1001, true}, Case{"mnuFavoriteGames", 1011, true},
                        Case{"Informazionisu1", 2005, false}, Case{"mnuNews", 4017, false},
                        Case{"mnuOpen", 1000, true}, Case{"mnuCustomizeRules", 1023, true},
                        Case{"mnuPlayers", 1002, true}, Case{"mnuGameStatistics", 4008, true},
                        Case{"mnuPlayersStatistics", 1007, true},
                        Case{"mnuAllGamesStatistics", 1008, true},
                        Case{"mnuLogStatistics", 1009, true}, Case{"mnuHiScores", 1020, true},
                        Case{"mnuOverallScore", 4022, true},
                        Case{"mnuTourManager", 1040, true}}) {
    w.help.topics.clear();
    whenModal<QDialog>([&](QDialog& d) {
      QApplication::setActiveWindow(&d);  // shortcuts work in the active window
      QTest::keyClick(&d, Qt::Key_F1);
      if (c.button) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
          if (b->text() == "&?") b->click();
      }
      d.reject();
    });
    w.run(c.command);
    EXPECT_EQ(w.help.topics, std::vector<int>(c.button ? 2 : 1, c.topic)) << c.command;
  }
  // "Contents" opens the contents page.
  w.help.topics.clear();
  w.run("Sommario1");
  EXPECT_EQ(w.help.topics, std::vector<int>{4012});
}

// ---- Help pages -------------------------------------------------------------------------

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every help topic the program opens has its page, and every link between
// the pages leads to a page.
TEST(HelpPages, EveryTopicHasAPageAndEveryLinkALandingPage) {
  const std::filesystem::path dir = std::filesystem::path(TEST_SOURCE_DIR) / "assets" / "help";
  Window w;
  std::set<int> topics{1000, 1001, 1002, 1003, 1007, 1008, 1009, 1010, 1011, 1018, 1019,
                       1020, 1021, 1022, 1023, 1024, 1040, 1042, 2005, 4017, 4022, 4023,
                       4024, 4025};
  for (const auto& e : w.frm->commands().entries())
    if (e.def.helpContext > 0) topics.insert(e.def.helpContext);
  for (int t : topics)
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / (std::to_string(t) + ".html"))) << t;

  const std::regex link("href=\"([^\"]+)\"");
  for (const auto& page : std::filesystem::directory_iterator(dir)) {
    const std::string text = readFile(page.path());
    EXPECT_NE(text.find("<title>"), std::string::npos) << page.path();
    for (auto m = std::sregex_iterator(text.begin(), text.end(), link); m != std::sregex_iterator();
         ++m) {
      const std::string target = (*m)[1];
      if (target == "games.html") continue;  // the rules index the catalogue writes
      EXPECT_TRUE(std::filesystem::is_regular_file(dir / target)) << page.path() << " -> " << target;
    }
  }
}

}  // namespace
}  // namespace pz
