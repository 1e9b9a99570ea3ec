/*
 * Describes the rules words of a game. A table names each field with its first word number and,
 * for per-pile fields, how many consecutive words the field spans. Lookups work by name or by
 * word, labels name a word for messages, each word's value is checked against its allowed codes,
 * and categories get display names. The table is built once, on first use, and every lookup scans
 * it in order. A word that no field covers, such as 9 or 17, has no name, is labelled by its
 * number and accepts any value.
 */
#include "catalogue/words.h"

#include <algorithm>
#include <initializer_list>

namespace pz::cat {

// The table is a function-local static, so it is built on the first call and the returned
// reference stays valid after that. Per-pile groups lie back to back, for example FoundationBase
// from 35 and FoundationDirection from 51; since lookups take the first field that covers a word,
// group sizes must not make fields overlap.
const std::vector<RulesField>& rulesFields() {
  static const std::vector<RulesField> fields = {
      {"FirstFoundationSetsBase", 1},
      {"GroupSequenceRule", 2},
      {"TableauFanMode", 3},
      {"FoundationFanMode", 4},
      {"ReserveFanMode", 5},
      {"StockFaceDown", 6},
      {"HasStock", 7},
      {"HasWaste", 8},
      {"FirstCardToFoundation", 10},
      {"GroupMoveLimit", 11},
      {"ReserveSpecialMode", 12},
      {"StockPasses", 13},
      {"RedealFromTableau", 14},
      {"FoundationPlayBack", 15},
      {"AutoPlayAvailable", 16},
      {"StockDealCount", 18},
      {"EmptyTableauAutoFill", 19},
      {"DealByPile", 20},
      {"ReorderAfterFoundation", 22},
      {"PostDealEdit", 23},
      {"FoundationCapacity", 24},
      {"PostDealArrangement", 25},
      {"NeedsLargeScreen", 28},
      {"PairingSum", 29},
      {"FirstMoveToFoundation", 30},
      {"FillTableausAfterFirstMove", 31},
      {"ScoreBase", 32},
      {"MaxScore", 33},
      {"FamilyCode", 34},
      {"FoundationBase", 35, kMaxFoundations},
      {"FoundationDirection", 51, kMaxFoundations},
      {"FoundationBuildRule", 67, kMaxFoundations},
      {"FoundationDealSpec", 83, kMaxFoundations},
      {"TableauEmptyRule", 99, kMaxTableaus},
      {"TableauDirection", 125, kMaxTableaus},
      {"TableauBuildRule", 151, kMaxTableaus},
      {"TableauRuleFlag", 177, kMaxTableaus},
      {"TableauStockDeal", 203, kMaxTableaus},
      {"ReserveRule", 229, kMaxReserves},
      {"ReserveStockDeal", 237, kMaxReserves},
      {"SecondWasteStartCard", 245},
      {"WasteDropRule", 246},
      {"WasteTargetMode", 247},
      {"StockLayoutStyle", 248},
      {"StockLayoutRow", 249},
      {"FoundationLayoutStyle", 250},
      {"FoundationLayoutRow", 251},
      {"TableauLayoutStyle", 252},
      {"TableauLayoutRow", 253},
      {"NumTableauRows", 254},
      {"ReserveLayoutStyle", 255},
      {"ReserveLayoutRow", 256},
      {"SecondWasteLayoutStyle", 257},
      {"SecondWasteLayoutRow", 258},
      {"NumStockPiles", 259},
      {"NumFoundations", 260},
      {"NumTableaus", 261},
      {"NumReserves", 262},
      {"NumSecondWaste", 263},
      {"NumCards", 264},
      {"StockInitialCount", 265},
      {"WasteInitialCount", 266},
      {"TableauDealCount", 267, kMaxTableaus},
      {"TableauFaceMode", 293, kMaxTableaus},
      {"SecondWasteInitialCount", 319},
      {"ReserveDealCount", 320, kMaxReserves},
      {"ReserveFaceMode", 328, kMaxReserves},
      {"CustomDealAllowed", 336},
      {"CustomPassesAllowed", 337},
      {"CustomEmptyRuleAllowed", 338},
      {"PlayTime", 339},
      {"Difficulty", 340},
      {"SkillOrChance", 341},
      {"WinChance", 342},
      {"WinOddsWins", 343},
      {"WinOddsGames", 344},
  };
  return fields;
}

// Needs an exact match of the whole name; returns nullptr for an unknown name.
const RulesField* findField(std::string_view name) {
  for (const auto& f : rulesFields())
    if (f.name == name) return &f;
  return nullptr;
}

// Returns the first field whose words first..first+size-1 include `word`, or nullptr when no field
// does.
const RulesField* fieldOfWord(int word) {
  for (const auto& f : rulesFields())
    if (word >= f.first && word < f.first + f.size) return &f;
  return nullptr;
}

// Word 268 gives "TableauDealCount[2]", the first word of a group gives "[1]", a single field
// gives its bare name, and a word no field covers gives "word 9".
std::string wordLabel(int word) {
  const RulesField* f = fieldOfWord(word);
  if (!f) return "word " + std::to_string(word);
  std::string s(f->name);
  if (f->isGroup()) s += "[" + std::to_string(word - f->first + 1) + "]";
  return s;
}

namespace {

bool oneOf(int v, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}

std::string listText(std::initializer_list<int> set) {
  std::string s;
  for (int v : set) s += (s.empty() ? "" : ", ") + std::to_string(v);
  return s;
}

// Returns nullopt when v is allowed; otherwise a message that lists the codes, such as "5 is not
// one of its codes (0, 1, 2)".
std::optional<std::string> notOneOf(int v, std::initializer_list<int> set) {
  if (oneOf(v, set)) return std::nullopt;
  return std::to_string(v) + " is not one of its codes (" + listText(set) + ")";
}

// Both ends are included: notIn(-1, -1, 99) passes, and notIn(100, -1, 99) gives "100 is outside
// -1..99".
std::optional<std::string> notIn(int v, int lo, int hi) {
  if (v >= lo && v <= hi) return std::nullopt;
  return std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi);
}

std::optional<std::string> flag(int v) { return notOneOf(v, {0, 1}); }

bool inGroup(int word, int first, int size) { return word >= first && word < first + size; }

}  // namespace

// Returns a message when v is not allowed for the word, and nullopt when it is. The per-pile
// groups are tested first, by range from each group's first word, because the switch below matches
// single word numbers and would miss every pile after the first.
std::optional<std::string> valueProblem(int word, int v) {
  using namespace w;
  if (inGroup(word, FoundationBase, kMaxFoundations))
    return notOneOf(v, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 81, 82, 83, 84, 85, 86,
                        87, 92});
  if (inGroup(word, FoundationDirection, kMaxFoundations) ||
      inGroup(word, TableauDirection, kMaxTableaus))
    return notOneOf(v, {0, 1, 2});
  if (inGroup(word, FoundationBuildRule, kMaxFoundations) ||
      inGroup(word, TableauBuildRule, kMaxTableaus))
    return notIn(v, 0, 54);
  if (inGroup(word, FoundationDealSpec, kMaxFoundations)) return notIn(v, 0, 204);
  if (inGroup(word, TableauEmptyRule, kMaxTableaus)) {
    // 91 gets its own message, although the list below would reject it too, so that the message
    // can say what to write instead.
    if (v == 91)
      return std::string(
          "91 is resolved only by the deal and is lost when a saved game is reopened; "
          "write the rank it stands for");
    return notOneOf(v, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 81, 82, 83, 84, 85, 86,
                        87, 92});
  }
  if (inGroup(word, TableauRuleFlag, kMaxTableaus)) return flag(v);
  if (inGroup(word, TableauStockDeal, kMaxTableaus)) return notOneOf(v, {0, 1, 2});
  if (inGroup(word, ReserveRule, kMaxReserves)) return notOneOf(v, {0, 1, 4, 8, 9, 13});
  if (inGroup(word, ReserveStockDeal, kMaxReserves)) return notOneOf(v, {0, 1, 3, 4});
  if (inGroup(word, TableauDealCount, kMaxTableaus)) {
    // Two separate ranges pass, 0..104 as a card count and 1001..1013 for one card of a rank, so
    // 105..1000 and anything above 1013 are refused.
    if ((v >= 0 && v <= 104) || (v >= 1001 && v <= 1013)) return std::nullopt;
    return std::to_string(v) + " is neither a card count 0..104 nor 1001..1013 (one card of a rank)";
  }
  if (inGroup(word, TableauFaceMode, kMaxTableaus) || inGroup(word, ReserveFaceMode, kMaxReserves))
    return notIn(v, -3, 104);
  if (inGroup(word, ReserveDealCount, kMaxReserves)) return notIn(v, 0, 104);

  // The remaining words are single fields. A word not listed here, including a word that no field
  // covers, accepts any value.
  switch (word) {
    case FirstFoundationSetsBase:
    case StockFaceDown:
    case HasStock:
    case HasWaste:
    case FirstCardToFoundation:
    case AutoPlayAvailable:
    case DealByPile:
    case ReorderAfterFoundation:
    case PostDealEdit:
    case NeedsLargeScreen:
    case FirstMoveToFoundation:
    case FillTableausAfterFirstMove:
    case NumSecondWaste:
      return flag(v);
    case GroupSequenceRule: return notOneOf(v, {0, 1, 10});
    case TableauFanMode: return notOneOf(v, {0, 1, 2, 3, 4, 6, 8});
    case FoundationFanMode: return notOneOf(v, {0, 1, 2, 3});
    case ReserveFanMode: return notOneOf(v, {0, 1, 2, 3, 4, 5, 7});
    case GroupMoveLimit: return notIn(v, -12, 104);
    case ReserveSpecialMode: return notOneOf(v, {0, -11});
    case StockPasses: return notIn(v, -1, 99);
    case RedealFromTableau: return notIn(v, 0, 99);
    case FoundationPlayBack: return notOneOf(v, {0, 1, 2});
    case StockDealCount: return notIn(v, 0, 104);
    case EmptyTableauAutoFill: return notIn(v, 0, 4);
    case FoundationCapacity: return notIn(v, 0, 104);
    case PostDealArrangement: return notIn(v, 0, 4);
    case PairingSum: return notIn(v, 0, 99);
    case ScoreBase: return notIn(v, 0, 255);
    case MaxScore: return notIn(v, -1, 32767);
    case FamilyCode:
      // 19 gets its own reason before the list is checked; the list leaves 19 out as well.
      if (v == 19)
        return std::string("19 is not playable: the move of its drop rule is not settled");
      return notOneOf(v, {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 20, 21, 22, 23,
                          24, 25, 26, 27, 28});
    case SecondWasteStartCard:
      if ((v >= 0 && v <= 104) || (v >= 101 && v <= 204)) return std::nullopt;
      return std::to_string(v) + " is not a card code";
    case WasteDropRule: return notOneOf(v, {0, 2});
    case WasteTargetMode: return notOneOf(v, {0, 4});
    case StockLayoutStyle: return notOneOf(v, {0, 3, 4, 5, 11, 13, 16, 19, 21});
    case FoundationLayoutStyle: return notOneOf(v, {0, 1, 2, 7, 8, 9, 13, 17});
    case TableauLayoutStyle:
      // The ranges 51..101 and 103..110 pass before the list of single codes is tried, so 102
      // falls to the list and is refused.
      if ((v >= 51 && v <= 101) || (v >= 103 && v <= 110)) return std::nullopt;
      return notOneOf(v, {0, 1, 2, 3, 10, 11, 12, 13, 14, 15, 18, 20, 21});
    case ReserveLayoutStyle: return notOneOf(v, {0, 4, 5, 6, 7, 11, 12});
    case SecondWasteLayoutStyle: return notOneOf(v, {0, 4, 6, 7, 16});
    case StockLayoutRow:
    case FoundationLayoutRow:
    case TableauLayoutRow:
    case ReserveLayoutRow:
    case SecondWasteLayoutRow:
      return notIn(v, 0, 6);
    case NumTableauRows: return notIn(v, 0, kMaxTableaus);
    case NumStockPiles: return notIn(v, 0, 2);
    case NumFoundations: return notIn(v, 0, kMaxFoundations);
    case NumTableaus: return notIn(v, 0, kMaxTableaus);
    case NumReserves: return notIn(v, 0, kMaxReserves);
    case NumCards:
      // Only whole packs are accepted: 52 or 104.
      if (v == 52 || v == 104) return std::nullopt;
      return std::to_string(v) + " is not 52 or 104 (fewer cards give a random part of a pack, " +
             "not a stripped pack)";
    case StockInitialCount:
    case WasteInitialCount:
    case SecondWasteInitialCount:
      return notIn(v, 0, 104);
    case CustomDealAllowed:
    case CustomPassesAllowed:
    case CustomEmptyRuleAllowed:
      return notOneOf(v, {0, 1, 2});
    case PlayTime:
    case Difficulty:
    case SkillOrChance:
      return notIn(v, 0, 2);
    case WinChance: return notIn(v, 0, 4);
    case WinOddsWins:
    case WinOddsGames:
      return notIn(v, 0, 32767);
    default:
      return std::nullopt;
  }
}

// Any code not listed, including 0 and 1, gives "". The help page then leaves out its Category
// row.
std::string_view categoryName(int category) {
  switch (category) {
    case 2: return "Canfield type";
    case 3: return "Forty Thieves type";
    case 4: return "FreeCell type";
    case 5: return "Klondike type";
    case 6: return "Pairing games";
    case 7: return "Simple games";
    case 8: return "Spider type";
    case 9: return "1 deck games";
    case 10: return "2 decks games";
    case 11: return "Fan type";
    case 12: return "Baker's Dozen type";
    case 13: return "Row type";
    default: return "";
  }
}

}  // namespace pz::cat
