/*
 * Checks fnSetupTable: it picks a card set for the screen and game, saves and restores the user's
 * own set, shows the small-screen message, and lays out the table. It also checks fnSetFanSteps,
 * fnSetCardSizeGlobals and fnLayoutCode. SetupTest writes a three-game games file, then wires
 * fakes for the window, the UI state and the view into the context's services. The fakes record
 * each call in order, so tests can count messages, repaints, card size changes and the customize
 * and auto-play states.
 */
#include "table/table_state.h"

#include <gtest/gtest.h>

#include "engine/engine_ports.h"
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "foundation/state_record.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using test::TestContext;

// Returns whatever metrics the test stores in m, and records each customize state and each card
// size change in the order they come.
struct FakeWindow : ITableWindow {
  TableWindowMetrics m;
  std::vector<bool> customize;
  int sizeChanges = 0;
  TableWindowMetrics metrics() override { return m; }
  void setCustomizeEnabled(bool e) override { customize.push_back(e); }
  void cardSizeChanged() override { ++sizeChanges; }
};

// Records every auto-play button state passed in, oldest first.
struct RecordingUiState : IUiState {
  std::vector<bool> autoPlay;
  void setAutoPlayButton(bool e) override { autoPlay.push_back(e); }
};

struct RecordingView : IView {
  int repaints = 0;
  void repaintAll() override { ++repaints; }
};

// Game 0 needs a wide screen; game 1 does not; game 2 sets no layout words.
test::FixtureGame game(int id, const char* name) {
  test::FixtureGame g;
  g.category = 5, g.id = id, g.name = name;
  return g;
}

// Only the wide game sets NeedsLargeScreen and AutoPlayAvailable. The plain game has the same
// tableau words without them. The bare game sets no layout row or style.
test::GamesFileContent games() {
  test::FixtureGame wide = game(0, "Roomy Patience");
  wide.set(NeedsLargeScreen, 1).set(AutoPlayAvailable, 1).set(TableauFanMode, 1);
  wide.set(TableauLayoutRow, 1).set(TableauLayoutStyle, 1).set(NumTableaus, 7);
  test::FixtureGame plain = game(1, "Plain Patience");
  plain.set(TableauFanMode, 1).set(TableauLayoutRow, 1).set(TableauLayoutStyle, 1);
  plain.set(NumTableaus, 7);
  test::FixtureGame bare = game(2, "Bare Patience");
  bare.set(NumCards, 52);
  return {{wide, plain, bare}, {}, false};
}

struct SetupTest : ::testing::Test {
  TestContext t;
  FakeWindow window;
  RecordingUiState uiState;
  RecordingView view;
  EngineServices engine;
  TableServices table;

  // The games file is written before any setup reads it. The 640 x 480 screen counts as narrow for
  // the wide game, and the user's set starts as big cards, deck 001, back 011.
  SetupTest() {
    test::writeGamesDat(t.dir.path(), games());
    engine.uiState = &uiState;
    engine.view = &view;
    t.ctx.engineSvc = &engine;
    table.window = &window;
    t.ctx.tableSvc = &table;
    window.m.screenWidth = 640;
    window.m.screenHeight = 480;
    setCards("B", "001", "011");
  }
  // fnSetCardSizeGlobals runs after the fields are written, so CardWidth and CardHeight follow the
  // new letter.
  void setCards(const char* size, const char* deck, const char* back) {
    fnSetStateField(t.ctx, CardSize, size);
    fnSetStateField(t.ctx, CardDeck, deck);
    fnSetStateField(t.ctx, CardBack, back);
    fnSetCardSizeGlobals(t.ctx);
  }
  void select(int id, const char* name) {
    fnSetStateField(t.ctx, CurrentGameId, std::to_string(id));
    fnSetStateField(t.ctx, CurrentGameName, name);
  }
  std::string field(StateField f) { return fnGetStateField(t.ctx, f); }
};

// Big cards on a narrow screen are replaced by medium, deck 003, back 006, at 59 x 80. The user's
// set goes into the Saved fields, customizing is turned off, and auto play is on because the game
// allows it.
TEST_F(SetupTest, NarrowScreenForcesTheMediumSetAndAnnouncesItOncePerRun) {
  select(0, "Roomy Patience");
  ASSERT_TRUE(fnSetupTable(t.ctx));
  EXPECT_EQ(field(CardSize), "M");
  EXPECT_EQ(field(CardDeck), "003");
  EXPECT_EQ(field(CardBack), "006");
  EXPECT_EQ(field(SavedCardSize), "B");
  EXPECT_EQ(field(SavedCardDeck), "001");
  EXPECT_EQ(field(SavedCardBack), "011");
  EXPECT_EQ(window.customize, std::vector<bool>{false});
  EXPECT_EQ(window.sizeChanges, 1);
  EXPECT_EQ(t.ctx.CardWidth, 59);
  EXPECT_EQ(t.ctx.CardHeight, 80);
  ASSERT_EQ(t.ui.infos.size(), 1u);
  EXPECT_EQ(t.ui.infos[0],
            "Your video card runs at 640x480 pixels.\rFor best graphics display, screen "
            "resolution should be set to 800x600 pixels or higher. However, it's possible to "
            "play Roomy Patience using a predefined card and deck set.");
  EXPECT_EQ(view.repaints, 1);
  EXPECT_EQ(t.ctx.TableState.SmallScreenSet(), 1);
  EXPECT_EQ(t.ctx.TableState.SmallScreenWarned(), 1);
  EXPECT_EQ(uiState.autoPlay, std::vector<bool>{true});

  // The next game that needs room, after the user chose big cards again:
  // the set is forced again, but the message is not repeated.
  setCards("B", "002", "012");
  // Clearing the saved deck and SmallScreenSet lets the next set-up save the user's new set, B and
  // 002. SmallScreenWarned stays 1, so the message count stays at one while the view is repainted
  // again.
  fnSetStateField(t.ctx, SavedCardDeck, "");
  t.ctx.TableState.SmallScreenSet() = 0;  // the game switch clears it
  fnSetupTable(t.ctx);
  EXPECT_EQ(field(CardSize), "M");
  EXPECT_EQ(field(SavedCardDeck), "002");
  EXPECT_EQ(t.ui.infos.size(), 1u);
  EXPECT_EQ(view.repaints, 2);
}

// Medium and small sets are kept and nothing is saved. SmallScreenSet still becomes 1 and
// customizing is still turned off, but no message, repaint or card size change follows.
TEST_F(SetupTest, MediumOrSmallCardsOnANarrowScreenStayAsTheyAre) {
  for (const char* size : {"M", "L"}) {
    setCards(size, "004", "009");
    t.ctx.TableState.SmallScreenSet() = 0;
    select(0, "Roomy Patience");
    fnSetupTable(t.ctx);
    EXPECT_EQ(field(CardSize), size);
    EXPECT_EQ(field(CardDeck), "004");
    EXPECT_EQ(field(CardBack), "009");
    EXPECT_EQ(field(SavedCardDeck), "");
    EXPECT_EQ(t.ctx.TableState.SmallScreenSet(), 1);
    EXPECT_EQ(window.customize.back(), false);
  }
  EXPECT_TRUE(t.ui.infos.empty());
  EXPECT_EQ(view.repaints, 0);
  EXPECT_EQ(window.sizeChanges, 0);
}

// The saved B/001/011 set comes back and the Saved fields are emptied. Customizing is turned on
// again, the size changes a second time to width 71, and auto play goes off for a game that does
// not allow it.
TEST_F(SetupTest, AGameThatNeedsNoRoomRestoresTheUsersSet) {
  select(0, "Roomy Patience");
  fnSetupTable(t.ctx);
  ASSERT_EQ(field(CardSize), "M");

  select(1, "Plain Patience");  // does not need a wide screen
  fnSetupTable(t.ctx);
  EXPECT_EQ(field(CardSize), "B");
  EXPECT_EQ(field(CardDeck), "001");
  EXPECT_EQ(field(CardBack), "011");
  EXPECT_EQ(field(SavedCardSize), "");
  EXPECT_EQ(field(SavedCardDeck), "");
  EXPECT_EQ(field(SavedCardBack), "");
  EXPECT_EQ(window.customize, (std::vector<bool>{false, true}));
  EXPECT_EQ(window.sizeChanges, 2);  // the card pictures are rebuilt
  EXPECT_EQ(t.ctx.CardWidth, 71);
  EXPECT_EQ(uiState.autoPlay, (std::vector<bool>{true, false}));
}

// Start-up leaves 2 in SmallScreenSet until the first game switch clears it;
// a set-up meanwhile forces the set without a message or a repaint.
TEST_F(SetupTest, StartUpMarkerSuppressesTheMessage) {
  // With the start-up value 2 the set is still forced, but the value is not overwritten.
  t.ctx.TableState.SmallScreenSet() = 2;
  select(0, "Roomy Patience");
  fnSetupTable(t.ctx);
  EXPECT_EQ(field(CardSize), "M");
  EXPECT_TRUE(t.ui.infos.empty());
  EXPECT_EQ(view.repaints, 0);
  EXPECT_EQ(t.ctx.TableState.SmallScreenSet(), 2);
}

TEST_F(SetupTest, LaysTheTableOutOverThePlayArea) {
  // The table top is 40 and one 10-pixel gap puts the tableau at Y 50. With the usable width of
  // 798 the seven piles sit at 90 + k * 91, and big cards fanned down give FanStepUpV 18.
  window.m.screenWidth = 1280;
  window.m.screenHeight = 1024;
  window.m.windowWidth = 816;  // less the 16-pixel scroll bar: usable width 798
  window.m.windowHeight = 600;
  window.m.panelsBottom = 40;
  window.m.scrollPosition = 12;
  select(1, "Plain Patience");
  ASSERT_TRUE(fnSetupTable(t.ctx));
  EXPECT_EQ(t.ctx.TableauX[0], 90);
  EXPECT_EQ(t.ctx.TableauX[6], 90 + 6 * 91);
  EXPECT_EQ(t.ctx.TableauY[0], 50);  // below the toolbar, one gap down
  EXPECT_EQ(t.ctx.TableauX[7], TableauSentinel);
  EXPECT_EQ(t.ctx.StockPileX[0], StockSentinel);
  EXPECT_EQ(t.ctx.FoundationY[15], FoundationSentinel);
  EXPECT_EQ(t.ctx.ReserveX[0], ReserveSentinel);
  EXPECT_EQ(t.ctx.TableState.ScrollY(), 12);
  EXPECT_EQ(t.ctx.TableState.FanStepUpV(), 18);
}

TEST_F(SetupTest, WithoutRulesEveryPileStaysOffTheTable) {
  window.m.screenWidth = 1280;
  // Positions are filled with 100 first, so the sentinels show the set-up reset them. Game 2
  // returns true but places nothing, and id -1 returns false.
  t.ctx.TableauX.fill(100);
  t.ctx.StockPileY.fill(100);
  for (int id : {2, -1}) {  // no layout words; no game at all
    select(id, "");
    EXPECT_EQ(fnSetupTable(t.ctx), id == 2);
    for (int i = 0; i < 26; ++i) EXPECT_EQ(t.ctx.TableauX[i], TableauSentinel) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.ctx.StockPileY[i], StockSentinel) << i;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(t.ctx.FoundationX[i], FoundationSentinel) << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t.ctx.ReserveY[i], ReserveSentinel) << i;
  }
}

TEST(FanSteps, DependOnCardSizeAndFanModes) {
  struct Case {
    const char* size;
    int tableauFan, reserveFan;
    int upV, downV, upH, downH, step6;
  };
  // FanStep6H starts at 99 in each case, and every mode other than 6 leaves it at 0. The fixed
  // steps are 6 and 3 in every case.
  const Case cases[] = {
      {"B", 1, 0, 18, 4, 0, 0, 0},  {"M", 1, 0, 14, 4, 0, 0, 0},  {"L", 1, 0, 3, 3, 0, 0, 0},
      {"B", 2, 0, 0, 0, 12, 4, 0},  {"M", 2, 0, 0, 0, 10, 4, 0},  {"L", 2, 0, 0, 0, 3, 3, 0},
      // Reserves fanned right give the horizontal steps to a downward tableau.
      {"B", 1, 2, 18, 4, 12, 4, 0}, {"B", 6, 0, 0, 0, 0, 0, 7},   {"M", 6, 0, 0, 0, 0, 0, 5},
      {"L", 6, 0, 0, 0, 0, 0, 3},   {"B", 3, 0, 0, 0, 0, 0, 0},
      // An unknown letter keeps only the size-free first step of a branch.
      {"X", 1, 2, 0, 4, 0, 4, 0},
  };
  for (const Case& c : cases) {
    GameContext ctx;
    fnSetStateField(ctx, CardSize, c.size);
    ctx.GameRules[TableauFanMode] = static_cast<int16_t>(c.tableauFan);
    ctx.GameRules[ReserveFanMode] = static_cast<int16_t>(c.reserveFan);
    ctx.TableState.FanStep6H() = 99;  // left over from another game
    fnSetFanSteps(ctx);
    const TTableState& s = ctx.TableState;
    SCOPED_TRACE(std::string(c.size) + " fan " + std::to_string(c.tableauFan));
    EXPECT_EQ(s.FanStepUpV(), c.upV);
    EXPECT_EQ(s.FanStepDownV(), c.downV);
    EXPECT_EQ(s.FanStepUpH(), c.upH);
    EXPECT_EQ(s.FanStepDownH(), c.downH);
    EXPECT_EQ(s.FanStep6H(), c.step6);
    EXPECT_EQ(s.FanStep6V(), c.step6);
    EXPECT_EQ(s.FanStepFixedH(), 6);
    EXPECT_EQ(s.FanStepFixedV(), 3);
  }
}

TEST(CardSize, LetterGivesTheCardSize) {
  struct Case {
    const char* letter;
    int height, width;
  };
  const Case cases[] = {{"B", 96, 71}, {"M", 80, 59}, {"L", 32, 25}, {"Q", 32, 25}};
  GameContext ctx;
  // All cases share one context, so "Q" keeps the 32 x 25 that "L" set before it.
  for (const Case& c : cases) {
    fnSetStateField(ctx, CardSize, c.letter);
    fnSetCardSizeGlobals(ctx);  // "Q" keeps the size before it
    EXPECT_EQ(ctx.CardHeight, c.height) << c.letter;
    EXPECT_EQ(ctx.CardWidth, c.width) << c.letter;
  }
}

// The code is the first character of the row number followed by the style padded to three digits:
// row 12 style 51 gives "1051".
TEST(LayoutCode, RowCharacterAndThreeDigitStyle) {
  EXPECT_EQ(fnLayoutCode(1, 5), "1005");
  EXPECT_EQ(fnLayoutCode(0, 1), "0001");
  EXPECT_EQ(fnLayoutCode(2, 101), "2101");
  EXPECT_EQ(fnLayoutCode(12, 51), "1051");  // only the first character of the row
}

}  // namespace
}  // namespace pz
