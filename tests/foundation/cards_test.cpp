#include <gtest/gtest.h>

#include <random>

#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "support/test_support.h"

namespace pz {

TEST(CardCodes, SuitRankColourAndFaceCards) {
  struct Case { int code, suit, rank; bool red, face; };
  const Case cases[] = {
      {1, 0, 1, true, false},    {13, 0, 13, true, true},   {14, 1, 1, true, false},
      {26, 1, 13, true, true},   {27, 2, 1, false, false},  {37, 2, 11, false, true},
      {40, 3, 1, false, false},  {52, 3, 13, false, true},  {53, 0, 1, true, false},
      {63, 0, 11, true, true},   {78, 1, 13, true, true},   {79, 2, 1, false, false},
      {104, 3, 13, false, true}, {105, -1, -1, false, false}, {65535, -1, -1, false, false},
      // The empty slot looks like a red heart of rank 0: callers test it first.
      {0, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fnCardSuit(c.code), c.suit) << c.code;
    EXPECT_EQ(fnCardRank(c.code), c.rank) << c.code;
    EXPECT_EQ(fnIsFirstColour(c.code), c.red) << c.code;
    EXPECT_EQ(fnIsFaceCard(c.code), c.face) << c.code;
  }
  EXPECT_EQ(fnCardSuit(-1), 0);
}

TEST(CardCodes, RankNamesAndNeighbours) {
  EXPECT_EQ(fnRankName(1), "A");
  EXPECT_EQ(fnRankName(7), "7");
  EXPECT_EQ(fnRankName(10), "10");
  EXPECT_EQ(fnRankName(11), "J");
  EXPECT_EQ(fnRankName(12), "Q");
  EXPECT_EQ(fnRankName(13), "K");
  EXPECT_EQ(fnNextRank(13), 1);
  EXPECT_EQ(fnNextRank(5), 6);
  EXPECT_EQ(fnPrevRank(1), 13);
  EXPECT_EQ(fnPrevRank(5), 4);
  EXPECT_EQ(fnCardCodeText(7), "007");
  EXPECT_EQ(fnCardCodeText(104), "104");
}

TEST(CardCodes, CodeListsAndDuplicateRanks) {
  EXPECT_FALSE(fnNoDuplicateRanks("001014"));  // two Aces
  EXPECT_TRUE(fnNoDuplicateRanks("001002"));
  EXPECT_FALSE(fnNoDuplicateRanks("013065"));  // King of hearts in both decks
  EXPECT_TRUE(fnNoDuplicateRanks("000000001"));  // empty slots are skipped
  EXPECT_TRUE(fnNoDuplicateRanks(""));
  EXPECT_TRUE(fnNoDuplicateRanks("0010"));  // trailing fragment ignored

  EXPECT_TRUE(fnCodeInList("014", "001014027"));
  EXPECT_TRUE(fnCodeInList("14", "001014027"));
  EXPECT_FALSE(fnCodeInList("010", "001014027"));  // "010" straddles two codes
  EXPECT_FALSE(fnCodeInList("abc", "001014027"));
  EXPECT_FALSE(fnCodeInList("001", ""));
}

TEST(CardCodes, LongestPileCountsOnlyPilesInPlay) {
  test::TestContext t;
  t.ctx.TableauPiles[0] = "001002";
  t.ctx.TableauPiles[2] = "003004005";
  t.ctx.TableauPiles[3] = "006007008009010";  // not in play
  t.ctx.GameRules[NumTableausWord] = 3;
  EXPECT_EQ(fnLongestPileLength(t.ctx), 3);
  t.ctx.GameRules[NumTableausWord] = 0;
  EXPECT_EQ(fnLongestPileLength(t.ctx), 0);
  t.ctx.GameRules[NumTableausWord] = 400;  // a bad rules word reads only the 26 piles
  EXPECT_EQ(fnLongestPileLength(t.ctx), 5);
}

TEST(CardList, HoldsTheHundredAndFourRecords) {
  GameContext ctx;
  fnFillCardList(ctx);
  EXPECT_EQ(ctx.CardList[0], "CUORI_A        10011");
  EXPECT_EQ(ctx.CardList[1], "CUORI_02       10021");
  EXPECT_EQ(ctx.CardList[9], "CUORI_10       10101");
  EXPECT_EQ(ctx.CardList[13], "QUADR_A        20141");
  EXPECT_EQ(ctx.CardList[36], "FIORI_J        30371");
  EXPECT_EQ(ctx.CardList[51], "PICCH_K        40521");
  EXPECT_EQ(ctx.CardList[52], "CUORI_A        10531");
  EXPECT_EQ(ctx.CardList[103], "PICCH_K        41041");
  for (int i = 0; i < CardCount; ++i) {
    const std::string& r = ctx.CardList[static_cast<std::size_t>(i)];
    ASSERT_EQ(r.size(), 20u) << i;
    EXPECT_EQ(r.substr(16, 3), fnCardCodeText(i + 1));
    EXPECT_EQ(r[15] - '1', fnCardSuit(i + 1));
  }
}

TEST(Overlap, CornersEdgesAndSamples) {
  // Pile 0..71 x 110..190.
  struct Case { int l, t, r, b; bool overlaps; int area; };
  const Case cases[] = {
      {50, 170, 121, 266, true, (71 - 50) * (190 - 170)},   // top-left corner inside
      {-40, 60, 31, 156, true, (31 - 0) * (156 - 110)},     // bottom-right inside
      {-40, 170, 31, 266, true, (31 - 0) * (190 - 170)},    // top-right inside
      {50, 60, 121, 156, true, (71 - 50) * (156 - 110)},    // bottom-left inside
      {10, 0, 30, 300, true, (71 - 10) * 300},              // tall thin card: a sample hits
      {100, 100, 171, 196, false, 0},                       // beside the pile
      {10, 0, 30, 40, false, 0},                            // above the pile
      {10, 111, 30, 111, true, (71 - 10) * (190 - 111)},    // flat card on the top edge
  };
  for (const Case& c : cases) {
    auto s = [](int v) { return static_cast<int16_t>(v); };
    EXPECT_EQ(fnRectsOverlap(s(c.l), s(c.t), s(c.r), s(c.b), 0, 110, 71, 190), c.overlaps)
        << c.l << "," << c.t;
    EXPECT_EQ(fnOverlapArea(s(c.l), s(c.t), s(c.r), s(c.b), 0, 110, 71, 190), c.area)
        << c.l << "," << c.t;
  }
  // A card whose samples all step over the pile does not count: the tests are
  // made for card-wide rectangles.
  EXPECT_FALSE(fnRectsOverlap(10, 0, 30, 300, 0, 120, 71, 140));
  EXPECT_EQ(fnOverlapArea(10, 0, 30, 300, 0, 120, 71, 140), 0);
}

TEST(MoveLog, GroupHelpers) {
  std::string log = "001,002003,004,";
  fnDropPrevGroup(log);
  EXPECT_EQ(log, "001,004,");
  EXPECT_EQ(fnLastGroup("001,002003,"), "002003");
  EXPECT_EQ(fnLastGroup("001,"), "001");
  EXPECT_EQ(fnLastGroup("001"), "001");
  EXPECT_EQ(fnLastGroup(",,"), "");

  struct Case { const char* before; const char* after; };
  const Case drops[] = {{"001,002003,", "001,"}, {"001,", ""}, {"", ""},
                        {",,001,", ",,"},       {",", ""},     {",,", ","}};
  for (const Case& c : drops) {
    std::string l = c.before;
    fnDropLastGroup(l);
    EXPECT_EQ(l, c.after) << c.before;
  }
  std::string one = "005,";
  fnDropPrevGroup(one);
  EXPECT_EQ(one, "005,");
  std::string two = ",001,";
  fnDropPrevGroup(two);
  EXPECT_EQ(two, "001,");

  EXPECT_EQ(fnCountCodeInLog("001,,001002,001,", 1), 3);
  EXPECT_EQ(fnCountCodeInLog("001,,001002,001,", 2), 1);
  EXPECT_EQ(fnCountCodeInLog("010,", 1), 0);
  EXPECT_EQ(fnCountCodeInLog("", 1), 0);
  EXPECT_TRUE(fnLastGroupHasCode("001,003002,", 2));
  EXPECT_FALSE(fnLastGroupHasCode("002,003,", 2));

  GameContext ctx;
  ctx.MoveLog = "001,,";
  fnLogReplaceLast(ctx, 2);
  EXPECT_EQ(ctx.MoveLog, "001,002,");
  ctx.MoveLog.clear();
  fnLogReplaceLast(ctx, 1);
  EXPECT_EQ(ctx.MoveLog, "001,");
}

TEST(CardOffsets, ScriptedDrawsFollowTheRules) {
  test::TestContext t;
  t.ctx.CardOffsetTable[0][13] = 7;
  t.ctx.CardOffsetTable[1][0] = 9;
  t.random.values = {3, 2, 3, 2, 3, 3};  // the third step pushes the sum past 2
  fnRandomCardOffsets(t.ctx, 1);
  EXPECT_EQ(t.ctx.CardOffsetTable[0],
            (std::array<int16_t, 14>{0, 2, -1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 7}));
  t.random.values = {0, 3, 0, 3, 0, 3};  // the fifth step pushes it below -2
  fnRandomCardOffsets(t.ctx, 2);
  EXPECT_EQ(t.ctx.CardOffsetTable[1],
            (std::array<int16_t, 14>{0, -1, 0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  auto before = t.ctx.CardOffsetTable;
  fnRandomCardOffsets(t.ctx, 0);
  fnRandomCardOffsets(t.ctx, 8);
  EXPECT_EQ(t.ctx.CardOffsetTable, before);
}

namespace {
struct SeededRandom : IRandom {
  explicit SeededRandom(unsigned seed) : gen(seed) {}
  int next(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(gen); }
  std::mt19937 gen;
};
}  // namespace

TEST(CardOffsets, RunningSumStaysSmallForAnySeed) {
  for (unsigned seed = 1; seed <= 50; ++seed) {
    GameContext ctx;
    SeededRandom rnd(seed);
    ctx.svc.random = &rnd;
    for (auto& row : ctx.CardOffsetTable) row[13] = 5;
    fnRandomCardOffsetsAll(ctx);
    for (const auto& row : ctx.CardOffsetTable) {
      EXPECT_EQ(row[0], 0);
      EXPECT_EQ(row[13], 5);
      int sum = 0;
      for (int e = 1; e <= 12; ++e) {
        sum += row[static_cast<std::size_t>(e)];
        EXPECT_GE(sum, -2) << seed;
        EXPECT_LE(sum, 2) << seed;
      }
    }
  }
}

TEST(PileCoordinates, YGettersSubtractTheScroll) {
  GameContext ctx;
  ctx.TableState.ScrollY() = 40;
  fnSetFoundationX(ctx, 3, 250);
  fnSetFoundationY(ctx, 3, 100);
  fnSetStockPileX(ctx, 1, 10);
  fnSetStockPileY(ctx, 1, 20);
  fnSetReserveX(ctx, 7, -10003);
  fnSetReserveY(ctx, 7, 300);
  EXPECT_EQ(ctx.FoundationY[3], 100);  // stored in table coordinates
  EXPECT_EQ(fnGetFoundationY(ctx, 3), 60);
  EXPECT_EQ(fnGetFoundationX(ctx, 3), 250);
  EXPECT_EQ(fnGetStockPileY(ctx, 1), -20);
  EXPECT_EQ(fnGetStockPileX(ctx, 1), 10);
  EXPECT_EQ(fnGetReserveX(ctx, 7), -10003);
  EXPECT_EQ(fnGetReserveY(ctx, 7), 260);
  // Out-of-range indexes read 0 and write nothing.
  fnSetFoundationY(ctx, 16, 5);
  fnSetStockPileX(ctx, -1, 5);
  EXPECT_EQ(fnGetReserveX(ctx, 8), 0);
  EXPECT_EQ(fnGetStockPileX(ctx, 3), 0);
}

TEST(Globals, CreateAndFreeEmptyEveryList) {
  test::TestContext t;
  GameContext& ctx = t.ctx;
  fnFillCardList(ctx);
  ctx.StockPiles[0] = "001";
  ctx.FoundationPiles[15] = "002";
  ctx.TableauPiles[25] = "003";
  ctx.ReservePiles[7] = "004";
  ctx.PileBackup.Tableau[0] = "005";
  ctx.UndoTableauList = {"0051"};
  ctx.RedoReserveList = {"0061"};
  ctx.MoveLog = "001,";
  ctx.RedoMoveLog = "002,";
  ctx.GameCatalogue = {"004 001      FreeCell"};

  auto expectEmpty = [&] {
    for (const auto& r : ctx.CardList) EXPECT_TRUE(r.empty());
    for (const auto& l : ctx.StockPiles) EXPECT_TRUE(l.empty());
    for (const auto& l : ctx.FoundationPiles) EXPECT_TRUE(l.empty());
    for (const auto& l : ctx.TableauPiles) EXPECT_TRUE(l.empty());
    for (const auto& l : ctx.ReservePiles) EXPECT_TRUE(l.empty());
    EXPECT_TRUE(ctx.PileBackup.Tableau[0].empty());
    EXPECT_TRUE(ctx.UndoTableauList.empty());
    EXPECT_TRUE(ctx.RedoReserveList.empty());
    EXPECT_TRUE(ctx.MoveLog.empty());
    EXPECT_TRUE(ctx.RedoMoveLog.empty());
    EXPECT_TRUE(ctx.GameCatalogue.empty());
  };
  fnGlobalsCreate(ctx);
  expectEmpty();
  EXPECT_EQ(fnGetStateField(ctx, CfgFileName), "DATA\\CFG.DAT");

  fnFillCardList(ctx);
  ctx.MoveLog = "001,";
  fnSetStateField(ctx, CurrentPlayer, "Ann");
  fnGlobalsFree(ctx);
  expectEmpty();
  EXPECT_EQ(fnGetStateField(ctx, CurrentPlayer), "Ann");  // the record is not blanked on release
}

}  // namespace pz
