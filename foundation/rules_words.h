// The words of a game's rules line (GAMES.DAT and the rules record on the
// table) by number, and the sizes of the per-pile groups. A per-pile group
// is named by the word of its first pile.
#pragma once

namespace pz {

enum RuleWord : int {
  FirstFoundationSetsBase = 1,  // 1: after the deal one card to foundation 1 sets every base
  GroupSequenceRule = 2,        // run check onto a tableau pile: 0 none, 1 pile rule, 10 same suit
  TableauFanMode = 3,           // 1 down, 2 right, 3 squared, 4/6 horizontal, 8 grid
  FoundationFanMode = 4,        // 1, 2, 3
  ReserveFanMode = 5,           // 1, 2, 3, 4, 7
  StockFaceDown = 6,            // 0: the stock is dealt face up
  HasStock = 7,                 // 1: "Mazzo" on the table
  HasWaste = 8,                 // 1: "Mazzo_Vis" on the table
  FirstCardToFoundation = 10,   // 1: at the end of the deal one card to foundation 1
  GroupMoveLimit = 11,          // -1 unlimited, n >= 0 at most n, other negatives computed
  ReserveSpecialMode = 12,      // -11: reserves with their own hit height and clicks
  StockPasses = 13,             // passes through the stock, -1 unlimited
  RedealFromTableau = 14,       // > 0: the stock action gathers and redeals the tableau
  FoundationPlayBack = 15,      // 1 any, 2 from a foundation of 2 or more cards
  AutoPlayAvailable = 16,       // non-zero: the auto-play command is enabled
  StockDealCount = 18,          // cards dealt per stock click
  EmptyTableauAutoFill = 19,    // 0..4: automatic filling of empty tableau piles
  DealByPile = 20,              // non-zero: deal pile by pile, 0: row by row
  ReorderAfterFoundation = 22,  // 1: reorder after a card reaches a foundation
  PostDealEdit = 23,            // 1: the card-code edit runs at the end of the deal
  FoundationCapacity = 24,      // a foundation takes a drop only while it holds fewer
  PostDealArrangement = 25,     // 1 Kings to the stock, 2 King rows, 4 Queen rows, 3 no rank repeat
  NeedsLargeScreen = 28,        // 1: narrow screens get the small card set
  PairingSum = 29,              // 0 no selection, else the total selected cards must make
  FirstMoveToFoundation = 30,   // 1: the first move must take a tableau card to a foundation
  FillTableausAfterFirstMove = 31,
  ScoreBase = 32,               // score factor
  MaxScore = 33,                // maximum of the overall score; -1 = 4 x NumCards
  FamilyCode = 34,              // game family; 0 purely data-driven

  // Per-foundation groups (16 words each).
  FoundationBase = 35,          // base rank 1..13, -1 any, or 81..87, 92
  FoundationDirection = 51,     // 0 down, 1 up, 2 either
  FoundationBuildRule = 67,     // build code
  FoundationDealSpec = 83,      // what the deal puts there

  // Per-tableau-pile groups (26 words each).
  TableauEmptyRule = 99,        // -1 any, 0 none, 1..13 rank, 81..87, 91, 92
  TableauDirection = 125,       // 0 down, 1 up, 2 either
  TableauBuildRule = 151,       // build code
  TableauRuleFlag = 177,        // > 0 allows the King-Ace wrap
  TableauStockDeal = 203,       // 1 "Add_Tableaus", 2 once the gaps are filled

  // Per-reserve groups (8 words each).
  ReserveRule = 229,            // 4, 8, 13, 9, other
  ReserveStockDeal = 237,       // 1, 3, 4

  SecondWasteStartCard = 245,   // card dealt face up to "Mazzo_Waste" (value - 100 above 100)
  WasteDropRule = 246,          // 2: the waste takes suit-and-next-rank drops
  WasteTargetMode = 247,        // 4: the waste is no drop target

  // Layout group.
  StockLayoutStyle = 248,
  StockLayoutRow = 249,
  FoundationLayoutStyle = 250,
  FoundationLayoutRow = 251,
  TableauLayoutStyle = 252,
  TableauLayoutRow = 253,
  NumTableauRows = 254,
  ReserveLayoutStyle = 255,
  ReserveLayoutRow = 256,
  SecondWasteLayoutStyle = 257,
  SecondWasteLayoutRow = 258,

  NumStockPiles = 259,
  NumFoundations = 260,         // at most 16
  NumTableaus = 261,            // at most 26
  NumReserves = 262,            // at most 8
  NumSecondWaste = 263,         // 1: "Mazzo_Waste" is used
  NumCards = 264,               // 52 (or fewer) or 104
  StockInitialCount = 265,
  WasteInitialCount = 266,
  TableauDealCount = 267,       // per tableau pile (26); above 1000: one card of rank value - 1000
  TableauFaceMode = 293,        // per tableau pile (26)
  SecondWasteInitialCount = 319,
  ReserveDealCount = 320,       // per reserve (8)
  ReserveFaceMode = 328,        // per reserve (8)
  CustomDealAllowed = 336,
  CustomPassesAllowed = 337,
  CustomEmptyRuleAllowed = 338,
  PlayTime = 339,               // 0 long, 1 medium, 2 quick
  Difficulty = 340,             // 0 easy .. 2 hard
  SkillOrChance = 341,
  WinChance = 342,              // 0 very high .. 4 very low
  WinOddsWins = 343,
  WinOddsGames = 344,           // 0: no odds text
};

// Sizes of the pile groups.
inline constexpr int MaxFoundations = 16;
inline constexpr int MaxTableaus = 26;
inline constexpr int MaxReserves = 8;

}  // namespace pz
