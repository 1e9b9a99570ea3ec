#include "shell/dlg_customize.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "engine/piles.h"
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/file_io.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "foundation/state_record.h"
#include "platform/resources_qt.h"
#include "shell/bitmap_animated.h"
#include "shell/dlg_clear_values.h"
#include "shell/dlg_options_advanced.h"
#include "shell/dlg_pointers.h"
#include "shell/main_window.h"
#include "shell/when_modal.h"
#include "support/games_fixture.h"
#include "support/test_support.h"
#include "tableview/draw/table_view.h"
#include "table/table_state.h"

namespace pz {
namespace {

namespace fs = std::filesystem;

// The main window with a game on the table, the build's pictures and
// resource module, and a settings file the test writes.
struct CustomizeWin : test::TestContext {
  static inline ResourceModule* module = nullptr;
  std::unique_ptr<TfrmMain> frm;
  ScreenInfo screen;

  explicit CustomizeWin(const std::string& preferences = "", int screenWidth = 1280)
      : screen{screenWidth, 1024, 32, 1} {
    if (!module) {
      module = new ResourceModule;
      EXPECT_TRUE(module->load(fs::path(PZ_PROGRAM_DIR) / "QEN.RGF"));
    }
    fs::create_directories(dir.path() / "Images");
    for (const char* name : {"DB011", "DB018", "DB006", "DM006", "DL006", "B262"})
      fs::copy_file(fs::path(PZ_PROGRAM_DIR) / "Images" / (std::string(name) + ".bmp"),
                    dir.path() / "Images" / (std::string(name) + ".bmp"));
    dir.write("DATA/CFG.DAT", "[Preference]\r\nUserDefault=Anna\r\n" + preferences);
    fnSetStateField(ctx, CfgFileName, "DATA\\CFG.DAT");
    fnLoadPreferences(ctx, screen);
    frm = std::make_unique<TfrmMain>(ctx, screen);
    frm->resize(800, 600);
    frm->show();

    test::FixtureGame g{5, 0, "Seven Piles", false, {}};
    g.set(NumTableaus, 7).set(NumCards, 52).set(TableauLayoutRow, 2).set(TableauLayoutStyle, 1);
    g.set(NumFoundations, 4).set(FoundationLayoutRow, 1).set(FoundationLayoutStyle, 7);
    g.set(TableauFanMode, 1).set(FoundationCapacity, 13).set(NeedsLargeScreen, 1);
    g.group(FoundationBase, 4, 1).group(FoundationDirection, 4, 1);
    test::writeGamesDat(dir.path(), {{g}, {}, false});
    EXPECT_TRUE(fnLoadGameCatalogue(ctx));
    fnFillCardList(ctx);
    fnSetStateField(ctx, CurrentGameId, "0");
    fnSetCardSizeGlobals(ctx);
    EXPECT_TRUE(fnSetupTable(ctx));
    ctx.TableauPiles[0] = "014027";
    ctx.TableauPiles[1] = "005";
    ctx.FoundationPiles[2] = "040";
    for (int card : {27, 5, 40}) fnSetCardFaceFlag(ctx.CardList, card, "1");
    frm->fnApplyCardSize();
    frm->fnFullRepaint();
  }
  ~CustomizeWin() { ctx.Main.GameInProgress = 0; }

  std::string cfgBytes() const { return dir.read("DATA/CFG.DAT"); }
  std::string key(std::string_view k) const {
    return IniFile(dir.data() / "CFG.DAT").ReadString(SectionPreference, k, "?");
  }

  // Opens Tools > Customize... and runs `step` in the dialog; true when the
  // dialog came up.
  bool customize(std::function<void(TfrmCustomize&)> step) {
    const test::ModalStep dialog = test::whenModal<TfrmCustomize>(std::move(step));
    frm->mnuCustomize->trigger();
    return dialog.shown();
  }

  // The window against a full redraw of the same table by a fresh view.
  ::testing::AssertionResult showsFullRedraw() {
    GameContext copy = ctx;
    copy.engineSvc = nullptr;
    copy.tableSvc = nullptr;
    TableView ref(copy);
    ref.display = frm->view->display;
    ref.ScrollBarVisible = frm->view->ScrollBarVisible;
    ref.loadCardImages();
    const QSize b = logicalSize(frm->view->BackBuffer), w = logicalSize(frm->view->windowPicture());
    ref.resizeBuffers(b.width(), b.height());
    ref.resizeWindow(w.width(), w.height());
    ref.repaintAll();
    if (ref.windowPicture() == frm->view->windowPicture()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window differs from a full redraw";
  }
};

QTreeWidgetItem* nodeOf(QTreeWidget* tree, int value) {
  QTreeWidgetItemIterator it(tree);
  for (; *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toInt() == value) return *it;
  return nullptr;
}

void select(QTreeWidget* tree, int value) {
  QTreeWidgetItem* item = nodeOf(tree, value);
  ASSERT_NE(item, nullptr) << value;
  tree->setCurrentItem(item);
}

// Clicks the node of `tree` captioned `text`, as the player does.
void clickNode(QTreeWidget* tree, const char* text) {
  const QList<QTreeWidgetItem*> found =
      tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1) << text;
  tree->scrollToItem(found[0]);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    tree->visualItemRect(found[0]).center());
  ASSERT_TRUE(found[0]->isSelected()) << text;
}

void clickCard(TfrmCustomize& d, int index) {
  d.TabbedNotebook1->setCurrentIndex(1);
  QTest::mouseClick(d.imgCards[static_cast<std::size_t>(index)], Qt::LeftButton);
}

// Apply shows the new cards and background on the table at once (the
// window equals a full redraw), and nothing else, as the dialog's help page
// says; Cancel brings the old look back and the settings file is never
// touched.
TEST(CustomizeDialog, ApplyPreviewsThenCancelRestoresTheLookAndTheFile) {
  CustomizeWin w;
  const std::string before = w.cfgBytes();
  const QImage table = w.frm->view->windowPicture();
  const TStateRecord state = w.ctx.StateRecord;
  const std::string showTime = fnGetStateField(w.ctx, ShowTime);
  const std::string page =
      readFile(fs::path(TEST_SOURCE_DIR) / "assets" / "help" / "1019.html").value_or("");
  EXPECT_NE(page.find("<b>Apply</b> shows the chosen cards, card back and background"),
            std::string::npos);
  EXPECT_NE(page.find("every other option takes effect with <b>OK</b>"), std::string::npos);
  ASSERT_TRUE(w.customize([&](TfrmCustomize& d) {
    d.chkShowTime->click();  // waits for OK
    clickCard(d, 5);  // the middle-size cards
    d.TabbedNotebook1->setCurrentIndex(3);
    select(d.trvBackGround, 262);
    d.btnApply->click();
    EXPECT_EQ(fnGetStateField(w.ctx, CardSize), "M");
    EXPECT_EQ(fnGetStateField(w.ctx, BackgroundBitmap), "262");
    EXPECT_EQ(w.ctx.CardWidth, 59);
    EXPECT_NE(w.frm->view->windowPicture(), table);
    EXPECT_TRUE(w.showsFullRedraw());
    EXPECT_TRUE(w.ui.questions.empty());  // Apply asks nothing
    EXPECT_EQ(fnGetStateField(w.ctx, ShowTime), showTime);
    d.btnCancel->click();
  }));
  EXPECT_EQ(w.cfgBytes(), before);
  EXPECT_EQ(w.ctx.StateRecord.Block, state.Block);
  EXPECT_EQ(w.frm->view->windowPicture(), table);
}

// A node clicked in the backs or the backgrounds tree shows its picture
// and its name at once, and the colour controls follow it.
TEST(CustomizeDialog, ClickedNodesShowTheirSamples) {
  CustomizeWin w("Back_Card=11\r\n");
  w.customize([&](TfrmCustomize& d) {
    d.TabbedNotebook1->setCurrentIndex(2);
    const QImage back11 = d.imgDorsoEsempio->pixmap().toImage();
    clickNode(d.trvCardBack, nodeOf(d.trvCardBack, 18)->text(0).toLatin1().constData());
    EXPECT_EQ(d.lblDecks->text().toStdString(), nodeOf(d.trvCardBack, 18)->text(0).toStdString());
    EXPECT_NE(d.imgDorsoEsempio->pixmap().toImage(), back11);

    d.TabbedNotebook1->setCurrentIndex(3);
    const struct {
      const char* node;
      int value;
      bool colourButton, fade;
    } nodes[] = {{"Blue", 0xFF0000, false, true},
                 {"(Custom color)", 1, true, true},
                 {"Colors", 0, false, false}};
    for (const auto& n : nodes) {
      clickNode(d.trvBackGround, n.node);
      EXPECT_EQ(d.lblBackGround->text().toStdString(), n.node);
      EXPECT_EQ(d.imgBackground->pixmap().toImage(), d.backgroundPreview(n.value)) << n.node;
      EXPECT_EQ(d.btnColore->isEnabled(), n.colourButton) << n.node;
      EXPECT_EQ(d.chkFadeBackground->isEnabled(), n.fade) << n.node;
    }
    d.btnCancel->click();
  });
}

// OK without changes writes the values that were loaded, even after a
// look at every page: the small cards (whose type has no sample to mark)
// stay, and so does a speed between the slider's marks.
TEST(CustomizeDialog, OkWithoutChangesWritesTheSameValues) {
  CustomizeWin w(
      "Card=3\r\nCard_Size=L\r\nSpeed_Move_Card=7\r\nBackground_bmp=262\r\n"
      "Background_Fixed_Col=0\r\nToolBar_Large=Y\r\nConfirmQuit=Y\r\n");
  const TStateRecord state = w.ctx.StateRecord;
  const QImage table = w.frm->view->windowPicture();
  w.customize([](TfrmCustomize& d) {
    for (int page = 0; page < 6; ++page) d.TabbedNotebook1->setCurrentIndex(page);
    d.btnOK->click();
  });
  EXPECT_EQ(w.ctx.StateRecord.Block, state.Block);
  EXPECT_EQ(w.frm->view->windowPicture(), table);
  const std::pair<std::string_view, const char*> written[] = {
      {pref::Card, "3"},          {pref::Card_Size, "L"},       {pref::Speed_Move_Card, "7"},
      {pref::Background_bmp, "262"}, {pref::ToolBar_Large, "Y"}, {pref::ToolBar_Flat, "Y"},
      {pref::ConfirmQuit, "Y"},   {pref::Tips_StartUp, "N"},    {pref::Customized_Background, ""}};
  for (auto [k, v] : written) EXPECT_EQ(w.key(k), v) << k;
  // The next start reads the same.
  fnLoadPreferences(w.ctx, w.screen);
  fnSetStateField(w.ctx, CurrentGameId, "0");
  EXPECT_EQ(w.ctx.StateRecord.Block, state.Block);
}

// Options chosen in the dialog and its sub-dialogs change the running
// program and come back at the next start.
TEST(CustomizeDialog, ChosenOptionsChangeTheProgramAndSurviveARestart) {
  CustomizeWin w;
  w.customize([&](TfrmCustomize& d) {
    d.chooseColour = [](int) { return std::optional<int>(0); };  // black
    d.TabbedNotebook1->setCurrentIndex(3);
    select(d.trvBackGround, 1);
    d.btnColore->click();
    d.chkFadeBackground->setChecked(false);
    d.chkShowScore->setChecked(false);
    d.chkShadowed->setChecked(false);
    // The effect preview shows the animation the box chooses, playing.
    EXPECT_TRUE(d.Animated_Yes->play());
    d.chkAnimated->click();
    EXPECT_EQ(d.effectPreview->currentIndex(), 1);
    EXPECT_TRUE(d.Animated_No->play());
    EXPECT_FALSE(d.Animated_Yes->play());
    // Cancel in a sub-dialog hands nothing back.
    test::whenModal<TfrmOptionsAdvanced>([](TfrmOptionsAdvanced& a) {
      a.rgUndoOptions->button(1)->click();
      a.chkConfirmQuitGame->setChecked(false);
      a.btncancel->click();
    });
    d.btnAdvanced->click();
    test::whenModal<TfrmPointers>([](TfrmPointers& p) {
      p.lvCursors->setCurrentRow(4);
      p.btncancel->click();
    });
    d.btnPointers->click();
    EXPECT_EQ(d.model.undoMode, 0);
    EXPECT_TRUE(d.model.confirmQuitGame);
    EXPECT_EQ(d.model.pointerSet, 11);

    test::whenModal<TfrmOptionsAdvanced>([](TfrmOptionsAdvanced& a) {
      a.rgUndoOptions->button(2)->click();
      a.chkConfirmOnExit->setChecked(true);
      a.btnOK->click();
    });
    d.btnAdvanced->click();
    test::whenModal<TfrmPointers>([](TfrmPointers& p) {
      p.lvCursors->setCurrentRow(2);
      p.btnOK->click();
    });
    d.btnPointers->click();
    d.btnOK->click();
  });
  EXPECT_EQ(fnGetStateField(w.ctx, UndoEnabled), "2");
  EXPECT_EQ(w.ctx.Main.ShadowOffset, 0);
  EXPECT_FALSE(w.frm->pnlScore->isVisible());
  EXPECT_EQ(w.key(pref::ConfirmQuit), "Y");
  EXPECT_EQ(w.key(pref::Cursor), "12");
  EXPECT_EQ(w.key(pref::Cards_Animate), "N");
  EXPECT_TRUE(w.showsFullRedraw());
  EXPECT_EQ(w.frm->view->BackBuffer.pixelColor(5, 5), QColor(1, 1, 1));

  const TStateRecord afterOk = w.ctx.StateRecord;
  fnLoadPreferences(w.ctx, w.screen);
  fnSetStateField(w.ctx, CurrentGameId, "0");  // the game on the table
  EXPECT_EQ(w.ctx.StateRecord.Block, afterOk.Block);
  EXPECT_EQ(fnGetStateField(w.ctx, BackgroundColour), std::to_string(StoredBlack));
}

// A customised picture that is gone no longer keeps OK from closing: the
// dialog offers to stop using it; Cancel keeps the dialog open.
TEST(CustomizeDialog, MissingCustomPictureIsOfferedForClearing) {
  CustomizeWin w("Customized_Background=/no/such/picture.bmp\r\n");
  w.ui.answers = {false, true};
  bool stayedOpen = false;
  w.customize([&](TfrmCustomize& d) {
    d.btnOK->click();
    stayedOpen = d.isVisible();
    d.btnOK->click();
  });
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(w.ui.questions.size(), 2u);
  EXPECT_EQ(w.ui.questions[0].rfind("Customized background image not found: /no/such/picture.bmp", 0), 0u);
  EXPECT_EQ(w.key(pref::Customized_Background), "");
  EXPECT_EQ(fnGetStateField(w.ctx, CustomBackground), "N");
}

// The small-cards question comes only on a change to the middle size;
// Cancel keeps the dialog open with nothing written.
TEST(CustomizeDialog, MiddleSizeCardsAreConfirmed) {
  CustomizeWin w;
  const std::string before = w.cfgBytes();
  w.ui.answers = {false, true};
  bool stayedOpen = false, randomOffered = true;
  w.customize([&](TfrmCustomize& d) {
    clickCard(d, 5);
    randomOffered = d.chkRandomCard->isEnabled();
    d.btnOK->click();
    stayedOpen = d.isVisible();
    EXPECT_EQ(w.cfgBytes(), before);
    d.btnOK->click();
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(randomOffered);
  EXPECT_EQ(w.ui.questions.size(), 2u);
  EXPECT_EQ(w.key(pref::Card_Size), "M");
  EXPECT_EQ(w.key(pref::Back_Card), "6");
  EXPECT_TRUE(w.showsFullRedraw());
}

// The sound list: switches per sound, preview through the sound service,
// an explicit stop, and the master box that locks the list.
TEST(CustomizeDialog, SoundListPlaysStopsAndSwitches) {
  CustomizeWin w;
  w.dir.write("SOUNDS/Card_down.wav", "RIFF");
  w.customize([&](TfrmCustomize& d) {
    d.TabbedNotebook1->setCurrentIndex(5);
    const auto found = d.lsvSounds->findItems("Card down", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    d.lsvSounds->setCurrentItem(found.front());
    EXPECT_FALSE(d.btnSounds_Add->isEnabled());
    d.btnSounds_Delete->click();
    EXPECT_TRUE(d.btnSounds_Add->isEnabled());
    EXPECT_FALSE(d.btnSounds_Delete->isEnabled());
    d.btnSounds_Go->click();
    d.btnSounds_Stop->click();
    d.chkSoundsEnabled->click();
    EXPECT_FALSE(d.lsvSounds->isEnabled());
    EXPECT_FALSE(d.btnSounds_Go->isEnabled());
    d.btnOK->click();
  });
  ASSERT_EQ(w.sound.played.size(), 1u);
  EXPECT_EQ(w.sound.played[0].file.filename(), "Card_down.wav");
  EXPECT_EQ(w.sound.stops, 1);
  EXPECT_EQ(w.key(pref::Sounds_CardDown), "N");
  EXPECT_EQ(w.key(pref::Sounds_Enabled), "N");
  EXPECT_EQ(w.key(pref::Sounds_Undo), "Y");
}

// A game that needs more room than a narrow screen has plays with the
// middle-size cards, and Customize is withdrawn while it is on the table.
TEST(CustomizeDialog, NarrowScreenGameWithdrawsTheCommand) {
  CustomizeWin narrow("", 640);
  EXPECT_EQ(fnGetStateField(narrow.ctx, CardSize), "M");
  EXPECT_FALSE(narrow.frm->mnuCustomize->isEnabled());
  CustomizeWin wide;
  EXPECT_TRUE(wide.frm->mnuCustomize->isEnabled());
}

TEST(CustomizeDialog, PointerSetsAndTheirListItems) {
  // Set 0 shows the large arrow; an unknown set shows nothing.
  for (auto [set, item] : {std::pair{10, 0}, {11, 1}, {0, 1}, {14, 4}, {15, -1}, {99, -1}}) {
    TfrmPointers p({}, nullptr);
    p.ChosenSet = set;
    p.FormShow();
    EXPECT_EQ(p.lvCursors->selectedItems().isEmpty() ? -1 : p.lvCursors->currentRow(), item) << set;
  }
  TfrmPointers p({}, nullptr);
  p.ChosenSet = 99;
  p.FormShow();
  p.btnOKClick();
  EXPECT_TRUE(p.Accepted);
  EXPECT_EQ(p.ChosenSet, 0);  // OK with nothing selected
}

TEST(CustomizeDialog, ClearValuesClearsScoresAfterTheirQuestion) {
  CustomizeWin w;
  TfrmClearValues c(w.ctx, nullptr);
  w.ui.answers = {false, true};
  c.btnClearScores->click();
  EXPECT_TRUE(w.ui.infos.empty());
  c.btnClearScores->click();
  EXPECT_EQ(w.ui.questions.size(), 2u);
  ASSERT_EQ(w.ui.infos.size(), 1u);
  EXPECT_EQ(w.ui.infos[0], "Hi-Scores cleared.");
}

}  // namespace
}  // namespace pz
