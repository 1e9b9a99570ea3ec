// The rules words of a game as the catalogue sources name them: one field
// per word, or one field per per-pile group (written with a 1-based pile
// index, e.g. TableauBuildRule[3]), and the values each word accepts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pz::cat {

inline constexpr int kWordCount = 345;  // words 0..344; word 0 has no field
inline constexpr int kFirstStoredWord = 1;
inline constexpr int kLastStoredWord = 344;

struct RulesField {
  std::string_view name;
  int first = 0;  // word number of the field (of pile 1 for a group)
  int size = 1;   // 1 for a single word, else the group's pile count
  bool isGroup() const { return size > 1; }
};

// Every field in word order.
const std::vector<RulesField>& rulesFields();
// The field of that exact name, or null.
const RulesField* findField(std::string_view name);
// The field a word belongs to, or null (words 0, 9, 17, 21, 26, 27).
const RulesField* fieldOfWord(int word);
// How a source names a word: "NumCards" or "TableauBuildRule[3]".
std::string wordLabel(int word);

// Why `value` is not a valid value of `word`, or nothing when it is. Only the
// word's own code set is judged here; rules that involve other words are the
// catalogue checks'.
std::optional<std::string> valueProblem(int word, int value);

// Word numbers by name, for the checks.
namespace w {
enum : int {
  FirstFoundationSetsBase = 1, GroupSequenceRule = 2, TableauFanMode = 3, FoundationFanMode = 4,
  ReserveFanMode = 5, StockFaceDown = 6, HasStock = 7, HasWaste = 8, FirstCardToFoundation = 10,
  GroupMoveLimit = 11, ReserveSpecialMode = 12, StockPasses = 13, RedealFromTableau = 14,
  FoundationPlayBack = 15, AutoPlayAvailable = 16, StockDealCount = 18, EmptyTableauAutoFill = 19,
  DealByPile = 20, ReorderAfterFoundation = 22, PostDealEdit = 23, FoundationCapacity = 24,
  PostDealArrangement = 25, NeedsLargeScreen = 28, PairingSum = 29, FirstMoveToFoundation = 30,
  FillTableausAfterFirstMove = 31, ScoreBase = 32, MaxScore = 33, FamilyCode = 34,
  FoundationBase = 35, FoundationDirection = 51, FoundationBuildRule = 67, FoundationDealSpec = 83,
  TableauEmptyRule = 99, TableauDirection = 125, TableauBuildRule = 151, TableauRuleFlag = 177,
  TableauStockDeal = 203, ReserveRule = 229, ReserveStockDeal = 237, SecondWasteStartCard = 245,
  WasteDropRule = 246, WasteTargetMode = 247, StockLayoutStyle = 248, StockLayoutRow = 249,
  FoundationLayoutStyle = 250, FoundationLayoutRow = 251, TableauLayoutStyle = 252,
  TableauLayoutRow = 253, NumTableauRows = 254, ReserveLayoutStyle = 255, ReserveLayoutRow = 256,
  SecondWasteLayoutStyle = 257, SecondWasteLayoutRow = 258, NumStockPiles = 259,
  NumFoundations = 260, NumTableaus = 261, NumReserves = 262, NumSecondWaste = 263, NumCards = 264,
  StockInitialCount = 265, WasteInitialCount = 266, TableauDealCount = 267, TableauFaceMode = 293,
  SecondWasteInitialCount = 319, ReserveDealCount = 320, ReserveFaceMode = 328,
  CustomDealAllowed = 336, CustomPassesAllowed = 337, CustomEmptyRuleAllowed = 338, PlayTime = 339,
  Difficulty = 340, SkillOrChance = 341, WinChance = 342, WinOddsWins = 343, WinOddsGames = 344,
};
}  // namespace w

inline constexpr int kMaxFoundations = 16;
inline constexpr int kMaxTableaus = 26;
inline constexpr int kMaxReserves = 8;

// The chooser's category folders 2..13 by number ("" for any other).
std::string_view categoryName(int category);

}  // namespace pz::cat
