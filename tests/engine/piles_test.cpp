/*
 * Checks the pile-line primitives, where each pile is a string of three-digit card codes with
 * '000' as a hole, and each card's face flag is kept in ctx.CardList apart from the line. The
 * tests cover appending by index or name, parsing names into PileRef kind and index, finding and
 * removing cards in the four find modes, the order piles are searched in, copying and cutting
 * runs, and automatic face-up. RecordingView and RecordingCounter turn each engine callback into a
 * string, so a test can compare a whole call sequence at once. Each case rebuilds state with
 * fnGlobalsCreate where earlier lines could interfere.
 */
#include <gtest/gtest.h>

#include "engine/engine_ports.h"
#include "engine/face_up.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "support/card_fixture.h"
#include "support/test_support.h"

namespace pz {
namespace {

using test::TestContext;

// Records what the engine asks the picture to do.
struct RecordingView : IView {
  std::vector<std::string> calls;
  void drawPileTop(const std::string& name, int index) override {
    calls.push_back("top " + name + " " + std::to_string(index));
  }
  void redrawPileChange(const std::string& newPile, const std::string& oldPile, int x,
                        const std::string& name) override {
    // Logged as old line then new line, though the engine passes the new line first.
    calls.push_back("change " + name + " " + oldPile + ">" + newPile + " x" + std::to_string(x));
  }
  void redrawPile(const std::string& name) override { calls.push_back("pile " + name); }
  void restoreBackground(int l, int t, int r, int b) override {
    calls.push_back("restore " + std::to_string(l) + "," + std::to_string(t) + "," +
                    std::to_string(r) + "," + std::to_string(b));
  }
  void drawCardFaceUp(int card, int x, int y, bool shadowed) override {
    calls.push_back("faceup " + std::to_string(card) + " " + std::to_string(x) + "," +
                    std::to_string(y) + (shadowed ? " shadow" : ""));
  }
  void redrawTableauPileCorners(int i) override { calls.push_back("corners " + std::to_string(i)); }
};

// cardChanged logs card, kind, direction and mode, for example "2 4 up 1"; isVisible reports the
// visible field.
struct RecordingCounter : ICardCounter {
  bool visible = true;
  std::vector<std::string> calls;
  bool isVisible() override { return visible; }
  void cardChanged(int card, int kind, bool up, int mode) override {
    calls.push_back(std::to_string(card) + " " + std::to_string(kind) + (up ? " up " : " down ") +
                    std::to_string(mode));
  }
};

// Every pile slot the engine can address: the three stock lines at indexes 0 to 2, 16 foundations,
// 26 tableau piles and 8 reserves. Tests scan it to see where a card landed.
std::vector<PileRef> allPiles() {
  std::vector<PileRef> v{{PileKindStock, 0}, {PileKindWaste, 1}, {PileKindSecondWaste, 2}};
  for (int i = 0; i < 16; ++i) v.push_back({PileKindFoundation, i});
  for (int i = 0; i < 26; ++i) v.push_back({PileKindTableau, i});
  for (int i = 0; i < 8; ++i) v.push_back({PileKindReserve, i});
  return v;
}

struct PileFixture : test::ViewTable<RecordingView> {
  RecordingCounter counter;
  void SetUp() override {
    ViewTable::SetUp();
    // The counter is wired into the engine, so face-up turns reach it.
    eng.cardCounter = &counter;
    ctx.GameRules[NumTableaus] = 7;
    ctx.GameRules[NumReserves] = 4;
    ctx.GameRules[NumFoundations] = 4;
  }
};

TEST_F(PileFixture, AppendWritesCodeAndFaceFlag) {
  fnPileAppendCard(ctx, ctx.TableauPiles, 2, 7, "0");
  fnPileAppendCard(ctx, ctx.TableauPiles, 2, 0, "0");  // a hole: no flag anywhere
  fnPileAppendCard(ctx, ctx.TableauPiles, 2, 45);      // no face text: flag kept
  fnPileAppendCard(ctx, ctx.TableauPiles, 26, 9, "0");  // no such pile
  // Groups are three digits each, the hole is '000', and the append to pile 26 added nothing.
  EXPECT_EQ(ctx.TableauPiles[2], "007000045");
  EXPECT_EQ(fnCardFaceFlag(ctx, 7), '0');
  EXPECT_EQ(fnCardFaceFlag(ctx, 45), '1');
  EXPECT_EQ(fnCardFaceFlag(ctx, 9), '1');
  // Only card 7 changed its flag. Every other code up to 104, including 9 from the refused append,
  // keeps '1'.
  for (int c = 1; c <= 104; ++c)
    if (c != 7) {
      ASSERT_EQ(fnCardFaceFlag(ctx, c), '1') << c;
    }
}

TEST_F(PileFixture, AppendByNameAndPileNames) {
  struct Case {
    const char* name;
    const char* line;  // where the card lands: "" when nowhere
    int kind, index;
  };
  const Case cases[] = {
      {"Fila3", "Fila3", PileKindTableau, 2},     {"Fila03", "Fila3", PileKindTableau, 2},
      {"Fila26", "Fila26", PileKindTableau, 25},  {"Dest12", "Dest12", PileKindFoundation, 11},
      {"Appogg1", "Appogg1", PileKindReserve, 0}, {"Mazzo_Vis", "Mazzo_Vis", PileKindWaste, 1},
      {"Mazzo", "", PileKindStock, 0},            {"Mazzo_Waste", "", PileKindSecondWaste, 2},
      {"Fila27", "", PileKindNone, -1},           {"Fila0", "", PileKindNone, -1},
      {"Dest_Autoplay1", "", PileKindNone, -1},   {"Appogg9", "", PileKindNone, -1},
      {"Bogus", "", PileKindNone, -1},            {"", "", PileKindNone, -1},
  };
  for (const auto& c : cases) {
    // Rebuilt before each case, so the previous case's card and flag are gone.
    fnGlobalsCreate(ctx);
    fnFillCardList(ctx);
    fnAppendCardByName(ctx, c.name, 30, "0");
    EXPECT_EQ(fnCardFaceFlag(ctx, 30), '0') << c.name;  // written in every case
    const PileRef p = fnPileFromName(c.name);
    EXPECT_EQ(p.kind, c.kind) << c.name;
    EXPECT_EQ(p.index, c.index) << c.name;
    int found = 0;
    for (const PileRef& r : allPiles())
      if (const std::string* l = fnPileLine(ctx, r); !l->empty()) {
        ++found;
        EXPECT_EQ(fnPileName(r), c.line) << c.name;
        EXPECT_EQ(*l, "030") << c.name;
      }
    EXPECT_EQ(found, std::string(c.line).empty() ? 0 : 1) << c.name;
    EXPECT_EQ(fnPileTopCardByName(ctx, c.name), std::string(c.line).empty() ? 0 : 30) << c.name;
  }
  // The stock by name; the second waste has no top card by name.
  ctx.StockPiles[0] = "005012";
  ctx.StockPiles[2] = "007";
  // The last group is the top, so the stock reports 12.
  EXPECT_EQ(fnPileTopCardByName(ctx, "Mazzo"), 12);
  EXPECT_EQ(fnPileTopCardByName(ctx, "Mazzo_Waste"), 0);
  // Only the top cards of the game's own tableau piles count.
  ctx.GameRules[NumTableaus] = 7;
  // Pile 6 is the last counted pile; pile 7 lies beyond NumTableaus, so its 11 is no top card.
  ctx.TableauPiles[6] = "004009";
  ctx.TableauPiles[7] = "011";
  EXPECT_TRUE(fnIsTableauTopCard(ctx, 9));
  EXPECT_FALSE(fnIsTableauTopCard(ctx, 4));
  EXPECT_FALSE(fnIsTableauTopCard(ctx, 11));
  EXPECT_FALSE(fnIsTableauTopCard(ctx, 0));
}

TEST_F(PileFixture, FindAndRemovalModes) {
  struct Case {
    const char* line;
    int card, mode;
    bool found;
    const char* after;
  };
  // PileDeleteWithHole also drops holes left at the end: removing 3 from 001000003 leaves 001, and
  // removing 2 from 000002 leaves an empty line.
  const Case cases[] = {
      {"001002003", 2, PileFindOnly, true, "001002003"},
      {"001002003", 2, PileDelete, true, "001003"},
      {"001002003", 2, PileBlank, true, "001000003"},
      {"001000003", 3, PileDeleteWithHole, true, "001"},
      {"001002003", 3, PileDeleteWithHole, true, "001002"},
      {"000002", 2, PileDeleteWithHole, true, ""},
      {"001002003", 4, PileDelete, false, "001002003"},
      {"010203", 20, PileDelete, false, "010203"},  // codes compared as whole groups
      {"", 1, PileDelete, false, ""},
  };
  for (const auto& c : cases) {
    ctx.TableauPiles[0] = c.line;
    // PileFindOnly reports without touching the line, and a missing card leaves the line as it
    // was.
    EXPECT_EQ(fnPileHasCard(ctx.TableauPiles, 0, c.card, c.mode), c.found) << c.line;
    EXPECT_EQ(ctx.TableauPiles[0], c.after) << c.line << " " << c.mode;
  }
}

TEST_F(PileFixture, SearchOrdersOfTakeAndPileOfCard) {
  // The same code on the waste and a tableau pile: the waste goes first.
  ctx.StockPiles[1] = "005";
  ctx.TableauPiles[0] = "005";
  // The waste is searched before the tableau, so only its 005 is deleted.
  EXPECT_EQ(fnTakeCard(ctx, 5, PileDelete), PileKindWaste);
  EXPECT_EQ(ctx.StockPiles[1], "");
  EXPECT_EQ(ctx.TableauPiles[0], "005");

  fnGlobalsCreate(ctx);
  ctx.StockPiles = {"001", "002", "003"};
  ctx.FoundationPiles[1] = "004";
  ctx.TableauPiles[4] = "005";
  ctx.TableauPiles[7] = "008";  // beyond NumTableaus
  ctx.ReservePiles[2] = "006";
  struct Case {
    int card, source, kind;
  };
  // fnPileOfCard gives -2 for foundation index 1, 5 for tableau index 4 and -23 for reserve index
  // 2. It gives 0 for the second waste and for card 8, which lies beyond NumTableaus.
  const Case cases[] = {
      {1, SourceStock, PileKindStock},  {2, SourceWaste, PileKindWaste},
      {3, 0, PileKindSecondWaste},      {4, -2, PileKindFoundation},
      {5, 5, PileKindTableau},          {6, -23, PileKindReserve},
      {8, 0, PileKindNone},             {9, 0, PileKindNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fnPileOfCard(ctx, c.card), c.source) << c.card;
    EXPECT_EQ(fnTakeCard(ctx, c.card, PileFindOnly), c.kind) << c.card;
  }
  // fnBlankCard leaves a hole where fnRemoveCard deletes the group.
  EXPECT_EQ(fnBlankCard(ctx, 4), PileKindFoundation);
  EXPECT_EQ(ctx.FoundationPiles[1], "000");
  EXPECT_EQ(fnRemoveCard(ctx, 6), PileKindReserve);
  EXPECT_EQ(ctx.ReservePiles[2], "");
}

TEST_F(PileFixture, RunsAreCopiedOrCut) {
  ctx.TableauPiles[1] = "013012011";
  ctx.ReservePiles[0] = "040041";
  std::vector<std::string> run{"999"};
  // The card and every card above it are copied, earlier vector contents are dropped, and the pile
  // stays whole.
  EXPECT_TRUE(fnCopyRun(ctx, run, 12));
  EXPECT_EQ(run, (std::vector<std::string>{"012", "011"}));
  EXPECT_EQ(ctx.TableauPiles[1], "013012011");
  EXPECT_TRUE(fnCopyRun(ctx, run, 40));
  EXPECT_EQ(run, (std::vector<std::string>{"040", "041"}));
  // An unknown card returns false and leaves the vector empty.
  EXPECT_FALSE(fnCopyRun(ctx, run, 77));
  EXPECT_TRUE(run.empty());

  // Cutting removes the card and all above it: cutting 12 from 013012011 leaves 013.
  EXPECT_TRUE(fnCutRun(ctx, 12));
  EXPECT_EQ(ctx.TableauPiles[1], "013");
  EXPECT_TRUE(fnCutRun(ctx, 41));
  EXPECT_EQ(ctx.ReservePiles[0], "040");
  ctx.StockPiles[1] = "020";
  EXPECT_FALSE(fnCutRun(ctx, 20));  // the waste holds no runs
  EXPECT_EQ(ctx.StockPiles[1], "020");
}

TEST_F(PileFixture, RemoveAndRedrawByKindAndFanMode) {
  struct Case {
    int fan, reserveMode;
    const char* pile;
    const char* line;
    int card;
    bool single;
    const char* after;
    std::vector<std::string> calls;
  };
  // Fan 1 deletes and fan 4 blanks on a tableau pile, while waste, stock and foundation redraw
  // only their top with the pile index. With single false, the card leaves with everything above
  // it: 2 from 001002003 leaves 001.
  const Case cases[] = {
      {1, 0, "Fila2", "001002003", 2, true, "001003", {"change Fila2 001002003>001003 x50"}},
      {4, 0, "Fila2", "001002003", 2, true, "001000003", {"change Fila2 001002003>001000003 x50"}},
      {4, 0, "Mazzo_Vis", "001002", 2, true, "001", {"top Mazzo_Vis 1"}},
      {4, 0, "Mazzo", "001002", 2, true, "001", {"top Mazzo 0"}},
      {1, 0, "Dest3", "001002", 2, true, "001", {"top Dest3 2"}},
      // Grid games keep the grid on the first tableau line: the card's cell is cleared.
      {8, 0, "Fila1", "001002", 1, true, "002", {"restore 0,0,71,96", "change Fila1 001002>002 x0"}},
      {1, 0, "Fila2", "001002003", 2, false, "001", {"change Fila2 001002003>001 x50"}},
      {1, 0, "Appogg2", "001002", 1, false, "", {"change Appogg2 001002> x70"}},
      {1, -11, "Appogg2", "001002", 2, true, "001", {"pile Appogg2"}},
      // Not on a tableau pile or reserve: the card leaves alone even for a run.
      {1, 0, "Mazzo_Vis", "001002", 1, false, "002", {"top Mazzo_Vis 1"}},
  };
  for (const auto& c : cases) {
    fnGlobalsCreate(ctx);
    view.calls.clear();
    ctx.GameRules[TableauFanMode] = static_cast<int16_t>(c.fan);
    ctx.GameRules[ReserveSpecialMode] = static_cast<int16_t>(c.reserveMode);
    // Distinct x values show which coordinate each change call used: 50 for Fila2, 70 for Appogg2.
    ctx.TableauX[1] = 50;
    ctx.ReserveX[1] = 70;
    std::string* line = fnPileLine(ctx, fnPileFromName(c.pile));
    *line = c.line;
    fnRemoveCardAndRedrawPile(ctx, c.card, c.single);
    EXPECT_EQ(*line, c.after) << c.pile << " fan " << c.fan;
    EXPECT_EQ(view.calls, c.calls) << c.pile << " fan " << c.fan;
  }
}

TEST_F(PileFixture, LiftShowsTheCardGoneButKeepsThePiles) {
  ctx.TableauPiles[0] = "010011012";
  ctx.StockPiles[0] = "030";
  // The redraw shows card 11 and the card above it gone, while the line keeps all three.
  fnLiftCardImage(ctx, 11, false);
  EXPECT_EQ(ctx.TableauPiles[0], "010011012");
  EXPECT_EQ(view.calls, (std::vector<std::string>{"change Fila1 010011012>010 x0"}));

  // The backup round trip restores both cleared lines.
  fnCopyPilesToBackup(ctx);
  ctx.TableauPiles[0].clear();
  ctx.StockPiles[0].clear();
  fnCopyBackupToPiles(ctx);
  EXPECT_EQ(ctx.TableauPiles[0], "010011012");
  EXPECT_EQ(ctx.StockPiles[0], "030");
}

TEST_F(PileFixture, AutoFaceUpTurnsFaceDownTopCards) {
  ctx.TableauPiles[0] = "001002";  // 2 down on 1 up
  ctx.TableauPiles[1] = "003";     // alone, down
  ctx.TableauPiles[2] = "004";     // up
  ctx.TableauPiles[7] = "005";     // beyond NumTableaus
  for (int c : {2, 3, 5}) fnSetCardFaceFlag(ctx.CardList, c, "0");
  // With ScrollY at 40, a pile at y 100 draws at 60, as the faceup calls show.
  ctx.TableauX = {10, 20, 30};
  ctx.TableauY = {100, 100, 100};
  ctx.TableState.ScrollY() = 40;

  // With automatic face-up off, nothing turns and nothing is drawn.
  fnSetStateField(ctx, AutomaticFaceUp, "N");
  EXPECT_FALSE(fnAutoFaceUp(ctx));
  EXPECT_EQ(fnCardFaceFlag(ctx, 2), '0');
  EXPECT_TRUE(view.calls.empty());

  fnSetStateField(ctx, AutomaticFaceUp, "Y");
  fnSetStateField(ctx, SoundFaceUp, "Y");
  fnSetStateField(ctx, SoundsEnabled, "Y");
  fnSetStateField(ctx, CardsShadowed, "Y");
  // A sound file is written so each turn has a sound to play; two turns give two sounds.
  t.dir.write("SOUNDS/Face_up.wav", "RIFF");
  EXPECT_TRUE(fnAutoFaceUp(ctx));
  EXPECT_EQ(fnCardFaceFlag(ctx, 2), '1');
  EXPECT_EQ(fnCardFaceFlag(ctx, 3), '1');
  // Card 5 lies on pile 7, outside NumTableaus, so it stays down.
  EXPECT_EQ(fnCardFaceFlag(ctx, 5), '0');
  // Pile 1: card 2 lies on a face-up card, so its image is lifted first;
  // pile 2: a one-card pile, lifted and its corners restored.
  EXPECT_EQ(view.calls, (std::vector<std::string>{
                            "change Fila1 001002>001 x10", "faceup 2 10,60 shadow",
                            "change Fila2 003> x20", "faceup 3 20,60 shadow", "corners 1"}));
  EXPECT_EQ(counter.calls, (std::vector<std::string>{"2 4 up 1", "3 4 up 1"}));
  EXPECT_EQ(t.sound.played.size(), 2u);
  // Each turn is an undo step of its own, taken with the card still down.
  ASSERT_EQ(ctx.UndoTableauList.size(), 2u * 26);
  EXPECT_EQ(ctx.UndoTableauList[0], "00110020");
  EXPECT_FALSE(fnAutoFaceUp(ctx));  // nothing left to turn
}

TEST(PilePrimitives, TableauPileYIsScrolled) {
  GameContext ctx;
  ctx.TableauY[3] = 100;
  ctx.TableState.ScrollY() = 40;
  // y is the stored position less ScrollY: 100 - 40 = 60. Indexes 26 and -1 give 0.
  EXPECT_EQ(fnTableauPileY(ctx, 3), 60);
  EXPECT_EQ(fnTableauPileY(ctx, 26), 0);
  EXPECT_EQ(fnTableauPileY(ctx, -1), 0);
}

}  // namespace
}  // namespace pz
