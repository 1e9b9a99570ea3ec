#include "engine/undo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/deal.h"
#include "engine/engine_ports.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

// Counts the score shown (each recount of scoring mode "01" shows it).
struct CountingFlow : IUiState {
  int scores = 0;
  void showScore(int) override { ++scores; }
};

struct CountingView : IView {
  int repaints = 0;
  void repaintAll() override { ++repaints; }
};

// Klondike of the small fixture catalogue, dealt, with a game in progress.
struct UndoTable : test::TestContext {
  CountingFlow flow;
  CountingView view;
  EngineServices services;

  explicit UndoTable(int pairingSum = 0) {
    test::writeSmallGamesDat(dir.path());
    dir.write("SOUNDS/Undo.wav", "RIFF");
    dir.write("SOUNDS/Redo.wav", "RIFF");
    fnFillCardList(ctx);
    fnSetStateField(ctx, CurrentGameId, "1");
    fnSetStateField(ctx, DealNumber, "0000000004711");
    fnSetStateField(ctx, UndoEnabled, "0");
    fnSetStateField(ctx, SoundsEnabled, "Y");
    fnSetStateField(ctx, SoundUndo, "Y");
    fnSetStateField(ctx, SoundRedo, "Y");
    EXPECT_TRUE(fnLoadGameRules(ctx));
    ctx.GameRules[PairingSum] = toInt16(pairingSum);
    EXPECT_TRUE(fnDealGame(ctx));
    ctx.TableState.StockPass() = 1;
    ctx.Main.GameInProgress = 1;
    fnSetStateField(ctx, ScoringMode, "01");
    services.uiState = &flow;
    services.view = &view;
    ctx.engineSvc = &services;
  }

  // A move as the move execution makes it: the snapshot, the change, the
  // redo side cleared, the move counted.
  template <class Change>
  void move(Change change) {
    fnPushUndoState(ctx, true, true);
    change();
    fnPushUndoState(ctx, false, true);
    auto& made = ctx.TableState.MovesMade();
    if (made < 2) ++made;
  }
  // The top card of tableau pile `from` goes onto tableau pile `to`, and the
  // card it uncovered turns face up.
  void tableauMove(int from, int to) {
    move([&] {
      const int card = fnPileTopCard(ctx.TableauPiles[from]);
      fnRemoveCard(ctx, card);
      fnPileAppendCard(ctx, ctx.TableauPiles, to, card, "1");
      const int under = fnPileTopCard(ctx.TableauPiles[from]);
      if (under > 0) fnSetCardFaceFlag(ctx.CardList, under, "1");
    });
  }
  // The whole table with face flags: the 53 snapshot lines.
  std::vector<std::string> position() const {
    std::vector<std::string> lines;
    fnPilesToStrings(ctx, lines);
    return lines;
  }
};

TEST(UndoSnapshot, PileLinesCarryCodesFaceFlagsAndHoles) {
  test::TestContext t;
  fnFillCardList(t.ctx);
  struct Case {
    std::string pile, line;
  } cases[] = {
      {"", ""},
      {"005018", "00500181"},         // 5 face down under 18 face up
      {"000018000", "000001810000"},  // holes keep their places
      {"104", "1041"},
  };
  for (const auto& c : cases) {
    fnSetCardFaceFlag(t.ctx.CardList, 5, "0");
    EXPECT_EQ(fnPileToSnapshotLine(t.ctx, c.pile), c.line) << c.pile;
    // Back from the line: the pile, and the face flags with it.
    fnSetCardFaceFlag(t.ctx.CardList, 5, "1");
    std::array<std::string, 2> list{"999", "012"};
    fnStringToPile(t.ctx, list, 0, c.line);
    EXPECT_EQ(list[0], c.pile);
    EXPECT_EQ(list[1], "012");
    EXPECT_EQ(fnCardFaceFlag(t.ctx, 5), c.pile == "005018" ? '0' : '1');
  }
  // A line read from outside: a group that is not a code is passed over, a
  // pile number outside the list changes nothing.
  std::array<std::string, 1> one{"777"};
  fnStringToPile(t.ctx, one, 0, "0011xx1a0021");
  EXPECT_EQ(one[0], "001002");
  fnStringToPile(t.ctx, one, 3, "0031");
  EXPECT_EQ(one[0], "001002");
}

TEST(UndoSnapshot, SectionsOfTheSavedGame) {
  test::TestContext t;
  t.ctx.UndoStockList = {"a", "b", "c"};
  t.ctx.UndoFoundationList.assign(16, "f");
  t.ctx.UndoTableauList.assign(26, "t");
  t.ctx.UndoReserveList.assign(8, "r");
  t.ctx.MoveLog = "002,";
  t.ctx.RedoStockList = {"x", "y", "z"};
  std::vector<std::string> lines{"old"};
  fnUndoListsToStrings(t.ctx, lines);
  ASSERT_EQ(lines.size(), 5u + 3 + 16 + 26 + 8 + 1);
  EXPECT_EQ(lines[0], "[UNDO - Stock]");
  EXPECT_EQ(lines[1], "a");
  EXPECT_EQ(lines[4], "[UNDO - Foundations]");
  EXPECT_EQ(lines[21], "[UNDO - Piles]");
  EXPECT_EQ(lines[48], "[UNDO - Reserves]");
  EXPECT_EQ(lines[57], "[UNDO - Log]");
  EXPECT_EQ(lines[58], "002,");
}

// Undo to the deal and redo to the end give back every position byte for
// byte, face flags included; MovesMade is 0 at the deal and 2 elsewhere.
TEST(UndoRedo, WalksTheWholeHistoryBothWays) {
  UndoTable t;
  std::vector<std::vector<std::string>> positions{t.position()};
  for (auto [from, to] : {std::pair{6, 0}, {5, 1}, {4, 2}, {3, 6}}) {
    t.tableauMove(from, to);
    positions.push_back(t.position());
  }
  ASSERT_EQ(fnUndoStepCount(t.ctx), 4);
  EXPECT_EQ(t.ctx.MoveLog, ",,,,");

  for (int k = 3; k >= 0; --k) {
    ASSERT_TRUE(fnUndoRedo(t.ctx, true, false));
    EXPECT_EQ(t.position(), positions[static_cast<std::size_t>(k)]) << "undo to " << k;
    EXPECT_EQ(t.ctx.TableState.MovesMade(), k == 0 ? 0 : 2);
  }
  EXPECT_EQ(t.ui.beeps, 0);
  EXPECT_FALSE(fnUndoRedo(t.ctx, true, false));  // at the deal: a beep, nothing else
  EXPECT_EQ(t.ui.beeps, 1);
  EXPECT_EQ(t.ctx.RedoMoveLog, ",,,,");

  for (int k = 1; k <= 4; ++k) {
    ASSERT_TRUE(fnUndoRedo(t.ctx, false, false));
    EXPECT_EQ(t.position(), positions[static_cast<std::size_t>(k)]) << "redo to " << k;
    // Past the deal the first-move rules must not apply again.
    EXPECT_EQ(t.ctx.TableState.MovesMade(), 2);
  }
  EXPECT_FALSE(fnUndoRedo(t.ctx, false, false));
  EXPECT_EQ(t.ui.beeps, 2);
  EXPECT_EQ(fnUndoStepCount(t.ctx), 4);
  EXPECT_EQ(fnRedoStepCount(t.ctx), 0);
  EXPECT_EQ(t.ctx.MoveLog, ",,,,");
  EXPECT_TRUE(t.ctx.RedoMoveLog.empty());

  // Every step sounded, repainted and recomputed the score.
  EXPECT_EQ(t.sound.played.size(), 8u);
  EXPECT_EQ(t.sound.played[0].file.filename().string().substr(0, 4), "Undo");
  EXPECT_EQ(t.sound.played[4].file.filename().string().substr(0, 4), "Redo");
  EXPECT_EQ(t.view.repaints, 8);
  EXPECT_EQ(t.flow.scores, 8);
}

TEST(UndoRedo, ANewMoveAfterUndoClearsTheRedoSide) {
  UndoTable t;
  t.tableauMove(6, 0);
  t.tableauMove(5, 1);
  ASSERT_TRUE(fnUndoRedo(t.ctx, true, false));
  EXPECT_EQ(fnRedoStepCount(t.ctx), 1);
  t.tableauMove(4, 2);
  EXPECT_EQ(fnRedoStepCount(t.ctx), 0);
  EXPECT_TRUE(t.ctx.RedoStockPass.empty());
  EXPECT_FALSE(fnUndoRedo(t.ctx, false, false));
}

// The modes of UndoEnabled and the one-step alternation.
TEST(UndoRedo, UndoModes) {
  struct Case {
    const char* mode;
    bool inProgress;
    std::string script;    // u = undo, r = redo
    std::string expected;  // 1 done, 0 refused (a beep)
  } cases[] = {
      {"0", true, "uur", "111"},
      {"1", true, "uurrur", "101011"},
      {"2", true, "ur", "00"},
      {"0", false, "u", "0"},
  };
  for (const auto& c : cases) {
    UndoTable t;
    fnSetStateField(t.ctx, UndoEnabled, c.mode);
    t.ctx.Main.GameInProgress = c.inProgress;
    t.tableauMove(6, 0);
    t.tableauMove(5, 1);
    t.tableauMove(4, 2);
    std::string got;
    int refusals = 0;
    for (char step : c.script) {
      const bool done = fnUndoRedo(t.ctx, step == 'u', false);
      got += done ? '1' : '0';
      refusals += done ? 0 : 1;
    }
    EXPECT_EQ(got, c.expected) << "mode " << c.mode << " " << c.script;
    EXPECT_EQ(t.ui.beeps, refusals);
  }
}

// A turn-over of the waste that deals the refilled stock straight out again
// leaves the stock empty before and after; the pass still comes back.
TEST(UndoRedo, StockPassTravelsWithEachStep) {
  UndoTable t;
  auto& stock = t.ctx.StockPiles[0];
  auto& waste = t.ctx.StockPiles[1];
  // Deal the stock out three cards at a time until one card is left in it.
  while (fnPileCount(stock) > 3)
    t.move([&] {
      for (int i = 0; i < 3; ++i) {
        const int card = fnPileTopCard(stock);
        stock.resize(stock.size() - 3);
        fnPileAppendCard(t.ctx, t.ctx.StockPiles, 1, card, "1");
      }
    });
  stock.clear();  // (the last cards gone elsewhere)
  ASSERT_GE(fnPileCount(waste), 3);
  const std::string wasteBefore = waste;

  // The turn-over: the waste goes back to the stock and the new pass deals
  // everything that came back.
  t.move([&] {
    std::string back;
    for (int k = fnPileCount(waste) - 1; k >= 0; --k) back += waste.substr(k * 3, 3);
    stock = back;
    waste.clear();
    ++t.ctx.TableState.StockPass();
    while (!stock.empty()) {
      const int card = fnPileTopCard(stock);
      stock.resize(stock.size() - 3);
      fnPileAppendCard(t.ctx, t.ctx.StockPiles, 1, card, "1");
    }
  });
  ASSERT_TRUE(stock.empty());
  ASSERT_EQ(t.ctx.TableState.StockPass(), 2);

  ASSERT_TRUE(fnUndoRedo(t.ctx, true, false));
  EXPECT_EQ(t.ctx.TableState.StockPass(), 1);
  EXPECT_EQ(waste, wasteBefore);
  ASSERT_TRUE(fnUndoRedo(t.ctx, false, false));
  EXPECT_EQ(t.ctx.TableState.StockPass(), 2);

  // Steps whose pass is not known (a history read from a file) fall back on
  // the stock: cards in it before the undo and none after is an undone
  // turn-over.
  t.ctx.UndoStockPass.assign(static_cast<std::size_t>(fnUndoStepCount(t.ctx)), int16_t{-1});
  stock = "001";
  ASSERT_TRUE(fnUndoRedo(t.ctx, true, false));
  EXPECT_EQ(t.ctx.TableState.StockPass(), 1);
}

// Other code may empty the lists (a new deal) without the passes: the steps
// recorded afterwards still get their own passes back.
TEST(UndoRedo, PassesStayInStepWhenTheListsAreClearedElsewhere) {
  UndoTable t;
  t.ctx.TableState.StockPass() = 7;
  t.tableauMove(6, 0);
  t.tableauMove(5, 1);
  t.ctx.UndoStockList.clear();
  t.ctx.UndoFoundationList.clear();
  t.ctx.UndoTableauList.clear();
  t.ctx.UndoReserveList.clear();
  t.ctx.MoveLog.clear();
  t.ctx.TableState.StockPass() = 1;
  t.tableauMove(4, 2);
  t.ctx.TableState.StockPass() = 3;
  t.tableauMove(3, 2);
  EXPECT_EQ(t.ctx.UndoStockPass.size(), 2u);  // the cleared steps' passes are gone
  ASSERT_TRUE(fnUndoRedo(t.ctx, true, false));
  EXPECT_EQ(t.ctx.TableState.StockPass(), 3);
  ASSERT_TRUE(fnUndoRedo(t.ctx, true, false));
  EXPECT_EQ(t.ctx.TableState.StockPass(), 1);
  EXPECT_FALSE(fnUndoRedo(t.ctx, true, false));
}

// A selection made after the last move is gone after an undo and after a
// redo: the selection line is recorded empty.
TEST(UndoRedo, SelectionIsClearedBySteps) {
  UndoTable t(13);
  t.tableauMove(6, 0);
  t.ctx.FoundationPiles[0] = "005012";
  ASSERT_TRUE(fnUndoRedo(t.ctx, true, false));
  EXPECT_EQ(t.ctx.FoundationPiles[0], "");
  t.ctx.FoundationPiles[0] = "007";
  ASSERT_TRUE(fnUndoRedo(t.ctx, false, false));
  EXPECT_EQ(t.ctx.FoundationPiles[0], "");
}

// The code-2 group of a move travels between the logs and RankCounter
// follows it.
TEST(UndoRedo, MoveLogGroupsAndRankCounterFollowTheSteps) {
  UndoTable t;
  t.tableauMove(6, 0);
  t.move([&] {
    ++t.ctx.RankCounter;
    fnLogReplaceLast(t.ctx, 2);
  });
  ASSERT_EQ(t.ctx.MoveLog, ",002,");
  ASSERT_TRUE(fnUndoRedo(t.ctx, true, false));
  EXPECT_EQ(t.ctx.RankCounter, 0);
  EXPECT_EQ(t.ctx.MoveLog, ",");
  EXPECT_EQ(t.ctx.RedoMoveLog, "002,");
  ASSERT_TRUE(fnUndoRedo(t.ctx, true, false));
  EXPECT_EQ(t.ctx.RedoMoveLog, "002,,");
  ASSERT_TRUE(fnUndoRedo(t.ctx, false, false));
  ASSERT_TRUE(fnUndoRedo(t.ctx, false, false));
  EXPECT_EQ(t.ctx.RankCounter, 1);
  EXPECT_EQ(t.ctx.MoveLog, ",002,");
  EXPECT_TRUE(t.ctx.RedoMoveLog.empty());
}

// Merging the newest n + 1 steps: one undo goes back over the whole action,
// and the log keeps one group per step (the newest group of the merge).
TEST(UndoRedo, DropUndoStepsMergesStepsAndLogGroups) {
  UndoTable t;
  t.tableauMove(6, 0);
  const auto before = t.position();
  t.ctx.TableState.StockPass() = 2;
  t.tableauMove(5, 1);
  t.tableauMove(4, 2);
  t.move([&] {
    fnLogReplaceLast(t.ctx, 2);
    const int card = fnPileTopCard(t.ctx.TableauPiles[3]);
    fnRemoveCard(t.ctx, card);
    fnPileAppendCard(t.ctx, t.ctx.TableauPiles, 2, card, "1");
  });
  ASSERT_EQ(t.ctx.MoveLog, ",,,002,");
  fnDropUndoSteps(t.ctx, false, 2);
  EXPECT_EQ(fnUndoStepCount(t.ctx), 4);
  fnDropUndoSteps(t.ctx, true, 2);
  EXPECT_EQ(fnUndoStepCount(t.ctx), 2);
  EXPECT_EQ(t.ctx.UndoFoundationList.size(), 32u);
  EXPECT_EQ(t.ctx.UndoTableauList.size(), 52u);
  EXPECT_EQ(t.ctx.UndoReserveList.size(), 16u);
  EXPECT_EQ(t.ctx.UndoStockPass.size(), 2u);
  EXPECT_EQ(t.ctx.MoveLog, ",002,");

  ASSERT_TRUE(fnUndoRedo(t.ctx, true, false));
  EXPECT_EQ(t.position(), before);
  EXPECT_EQ(t.ctx.TableState.StockPass(), 2);
  EXPECT_EQ(t.ctx.MoveLog, ",");
}

// The demo player's quiet steps: no checks, no flags, no sound or repaint;
// an empty history is never popped.
TEST(UndoRedo, SilentStepsSkipChecksAndSideEffects) {
  UndoTable t;
  t.tableauMove(6, 0);
  t.ctx.Main.GameInProgress = 0;
  fnSetStateField(t.ctx, UndoEnabled, "2");
  ASSERT_TRUE(fnUndoRedo(t.ctx, true, true));
  EXPECT_FALSE(fnUndoRedo(t.ctx, true, true));
  EXPECT_EQ(t.ui.beeps, 0);
  EXPECT_TRUE(t.sound.played.empty());
  EXPECT_EQ(t.view.repaints, 0);
  EXPECT_EQ(fnGetStateField(t.ctx, UndoTaken), "0");
  EXPECT_EQ(fnRedoStepCount(t.ctx), 1);
}

}  // namespace
}  // namespace pz
