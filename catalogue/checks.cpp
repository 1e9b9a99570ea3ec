#include "catalogue/checks.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/deal.h"
#include "foundation/text.h"

namespace pz::cat {

namespace {

bool isSpecificLayout(int style) { return (style >= 51 && style <= 101) || (style >= 103 && style <= 110); }

// The families that remove cards by selecting them (the selection is held
// in foundation line 0, so these games have no foundations of their own).
bool isSelectionFamily(int family) {
  static const std::set<int> f = {1, 7, 8, 14, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26};
  return f.count(family) > 0;
}

// Families whose tableau cards are never picked up and dragged.
bool isNoDragFamily(int family) {
  return family == 2 || family == 3 || family == 4 || family == 9 || family == 12 ||
         family == 15 || isSelectionFamily(family);
}

// What a game-specific tableau layout places: the most tableau piles,
// foundations and reserves, and whether it places the stock, the waste and
// the second waste.
struct SpecificLayout {
  int tableaus, foundations, reserves;
  bool stock, waste, second;
};

const std::map<int, SpecificLayout>& specificLayouts() {
  static const std::map<int, SpecificLayout> m = {
      {51, {16, 0, 0, true, false, true}},  {52, {5, 4, 0, true, true, false}},
      {53, {26, 0, 0, false, false, true}}, {54, {7, 0, 0, true, true, true}},
      {55, {4, 4, 0, true, true, false}},   {56, {12, 8, 2, true, true, false}},
      {57, {12, 4, 0, true, true, false}},  {58, {20, 4, 0, true, true, false}},
      {59, {8, 8, 0, true, true, false}},   {60, {8, 4, 8, false, false, false}},
      {61, {8, 12, 0, false, false, false}}, {62, {0, 12, 0, true, true, false}},
      {63, {10, 0, 0, true, false, true}},  {64, {4, 4, 4, true, true, false}},
      {65, {7, 4, 8, false, false, false}}, {66, {25, 0, 0, true, false, true}},
      {67, {8, 4, 0, false, false, false}}, {68, {25, 0, 0, false, true, false}},
      {69, {5, 8, 1, false, true, false}},  {70, {8, 5, 0, true, true, false}},
      {71, {17, 0, 0, false, false, true}}, {72, {26, 8, 8, false, false, false}},
      {73, {8, 9, 0, true, true, false}},   {74, {4, 1, 0, true, false, false}},
      {75, {0, 16, 0, true, true, false}},  {76, {9, 16, 0, true, false, false}},
      {77, {12, 0, 0, false, false, true}}, {78, {18, 4, 0, true, false, false}},
      {79, {9, 0, 0, true, false, true}},   {80, {0, 8, 0, true, true, false}},
      {81, {20, 8, 0, true, false, false}},  {82, {13, 8, 0, true, true, false}},
      {83, {9, 9, 1, true, true, false}},   {84, {12, 8, 0, true, false, false}},
      {85, {8, 4, 3, true, false, false}},  {86, {8, 8, 8, true, false, false}},
      {87, {5, 8, 1, true, true, false}},   {88, {20, 0, 0, false, false, true}},
      {89, {16, 4, 0, true, true, false}},  {90, {8, 8, 0, false, false, false}},
      {91, {9, 16, 0, true, true, false}},  {92, {20, 8, 0, true, true, false}},
      {93, {13, 0, 0, true, false, true}},  {94, {9, 0, 0, true, false, true}},
      {95, {12, 0, 0, true, false, true}},  {96, {1, 0, 0, true, false, true}},
      {97, {9, 8, 0, true, true, false}},   {98, {12, 0, 0, true, false, true}},
      {99, {20, 0, 0, false, false, true}}, {100, {17, 0, 0, false, false, true}},
      {101, {0, 1, 0, true, true, false}},  {103, {0, 8, 0, true, true, false}},
      {104, {7, 1, 0, true, true, false}},  {105, {8, 16, 0, false, true, false}},
      {106, {8, 4, 1, true, true, false}},  {107, {9, 8, 0, true, true, false}},
      {108, {16, 12, 0, true, true, false}}, {109, {12, 8, 1, true, true, false}},
      {110, {4, 4, 0, true, false, false}},
  };
  return m;
}

// Foundation build codes whose empty-pile test ignores the foundation's base.
bool buildIgnoresBase(int code) {
  static const std::set<int> c = {4, 12, 14, 15, 16, 17, 18, 19, 20, 33, 39, 40, 44};
  return c.count(code) > 0;
}

// The exact card a foundation deal code puts on foundation i, 0 for a code
// that picks its card from the deal order, -1 for no card (the deal's rule).
int fixedFoundationCard(int dealCode, int i) {
  const FoundationDeal rule = fnFoundationDeal(dealCode, i);
  if (rule.kind == FoundationDealKind::FixedCard) return rule.card;
  return rule.kind == FoundationDealKind::PickedCard ? 0 : -1;
}

class Checker {
 public:
  Checker(const GameSource& g, std::vector<Diagnostic>& errors) : g(g), errors(errors) {}

  void run() {
    catalogueFields();
    required();
    counts();
    cardCount();
    foundations();
    tableau();
    reserves();
    stock();
    family();
    layout();
    customisation();
  }

 private:
  const GameSource& g;
  std::vector<Diagnostic>& errors;

  int v(int word) const { return g[word]; }
  int nT() const { return std::clamp(v(w::NumTableaus), 0, kMaxTableaus); }
  int nF() const { return std::clamp(v(w::NumFoundations), 0, kMaxFoundations); }
  int nR() const { return std::clamp(v(w::NumReserves), 0, kMaxReserves); }
  bool selection() const { return v(w::PairingSum) != 0; }

  void fail(const std::string& field, const std::string& message) {
    errors.push_back({g.file, field, message, 0});
  }
  void failWord(int word, const std::string& message) { fail(wordLabel(word), message); }

  void catalogueFields() {
    if (!g.hasId) fail("id", "missing field");
    else if (g.id < 0 || g.id > 999) fail("id", std::to_string(g.id) + " is outside 0..999");
    if (!g.hasName) {
      fail("name", "missing field");
    } else {
      if (g.name.empty()) fail("name", "is empty");
      if (g.name.size() > 50) fail("name", "is longer than 50 characters");
      for (unsigned char c : g.name)
        if (c < 32 || c > 126) {
          fail("name", "holds a character outside plain ASCII");
          break;
        }
    }
    if (!g.hasCategory) fail("category", "missing field");
    else if (categoryName(g.category).empty())
      fail("category", std::to_string(g.category) + " is not a category (2..13)");
    if (g.hidden && g.featured) fail("featured", "a hidden game cannot be featured");
    for (unsigned char c : g.rulesText)
      if ((c < 32 && c != '\n') || c > 126) {
        fail("[rules]", "the rules text holds a character outside plain ASCII");
        break;
      }
  }

  void required() {
    for (int word = kFirstStoredWord; word <= kLastStoredWord; ++word)
      if (!g.given[word] && isRequiredWord(g, word)) failWord(word, "missing field");
  }

  // Per-pile words beyond the piles in play: the deal walks every pile, so
  // cards dealt there would vanish, and the other words would be dead.
  void beyond(int first, int size, int inPlay, const char* countName, int allowFrom = 0) {
    for (int p = std::max(inPlay, allowFrom); p < size; ++p)
      if (v(first + p) != 0)
        failWord(first + p, "pile " + std::to_string(p + 1) + " is beyond " + countName + " (" +
                                std::to_string(inPlay) + ")");
  }

  void counts() {
    // FoundationBase[1] is also the base rank of every tableau test, so it
    // may be set in a game without foundations.
    beyond(w::FoundationBase, kMaxFoundations, nF(), "NumFoundations", 1);
    beyond(w::FoundationDirection, kMaxFoundations, nF(), "NumFoundations");
    beyond(w::FoundationBuildRule, kMaxFoundations, nF(), "NumFoundations");
    beyond(w::FoundationDealSpec, kMaxFoundations, nF(), "NumFoundations");
    for (int first : {w::TableauEmptyRule, w::TableauDirection, w::TableauBuildRule,
                      w::TableauRuleFlag, w::TableauStockDeal, w::TableauDealCount,
                      w::TableauFaceMode})
      beyond(first, kMaxTableaus, nT(), "NumTableaus");
    for (int first : {w::ReserveRule, w::ReserveStockDeal, w::ReserveDealCount, w::ReserveFaceMode})
      beyond(first, kMaxReserves, nR(), "NumReserves");
  }

  void cardCount() {
    const int placed = cardsPlacedByDeal(g);
    const int arrangement = v(w::PostDealArrangement);
    if (arrangement == 2 || arrangement == 4) {
      if (placed > v(w::NumCards))
        fail("NumCards", "the deal places " + std::to_string(placed) + " cards before the "
                         "arrangement deals the rest, more than NumCards (" +
                             std::to_string(v(w::NumCards)) + ")");
    } else if (placed != v(w::NumCards)) {
      fail("NumCards", "the deal places " + std::to_string(placed) + " cards, NumCards is " +
                           std::to_string(v(w::NumCards)) +
                           " (stock, waste, second waste, tableau, reserves and foundation cards "
                           "must add up)");
    }
    // Cards named by the deal codes must exist, and only once.
    std::map<int, int> named;
    for (int i = 0; i < nF(); ++i) {
      const int code = v(w::FoundationDealSpec + i);
      if (fnFoundationDeal(code, i).kind == FoundationDealKind::NoSuchCard) {
        failWord(w::FoundationDealSpec + i, std::to_string(code) + " names no card the deal can place");
        continue;
      }
      int c = fixedFoundationCard(code, i);
      if (c > 0 && c > v(w::NumCards)) {
        failWord(w::FoundationDealSpec + i, "names card " + std::to_string(c) +
                                                ", which the pack does not hold");
      } else if (c > 0 && named[c]++ > 0) {
        failWord(w::FoundationDealSpec + i, "names card " + std::to_string(c) + " a second time");
      }
    }
    int start = v(w::SecondWasteStartCard);
    if (start > 100) start -= 100;
    if (start > v(w::NumCards)) failWord(w::SecondWasteStartCard, "names a card the pack does not hold");
    if (start > 0 && named[start] > 0)
      failWord(w::SecondWasteStartCard, "names a card a foundation deal code already takes");
    if (start > 0 && v(w::NumSecondWaste) != 1)
      failWord(w::SecondWasteStartCard, "deals to the second waste, but NumSecondWaste is 0");
    if (v(w::SecondWasteInitialCount) > 0 && v(w::NumSecondWaste) != 1)
      failWord(w::SecondWasteInitialCount, "deals to the second waste, but NumSecondWaste is 0");
    if (v(w::StockInitialCount) > 0 && v(w::HasStock) != 1)
      failWord(w::StockInitialCount, "deals to the stock, but HasStock is 0");
    if (v(w::WasteInitialCount) > 0 && v(w::HasWaste) != 1)
      failWord(w::WasteInitialCount, "deals to the waste, but HasWaste is 0");
  }

  void foundations() {
    if (nF() == 0) return;
    if (v(w::FoundationFanMode) == 0)
      failWord(w::FoundationFanMode, "0 leaves the foundations unclickable (use 3, squared)");
    bool capacityMatters = false;
    for (int i = 0; i < nF(); ++i) {
      int code = v(w::FoundationBuildRule + i);
      if (code != 4 && code != 10 && code != 20 && code != 22 && code != 29) capacityMatters = true;
      const int dealCode = v(w::FoundationDealSpec + i);
      const bool dealtCard = fixedFoundationCard(dealCode, i) >= 0 || dealCode == 92;
      const bool firstGetsCard =
          i == 0 && (v(w::FirstFoundationSetsBase) == 1 || v(w::FirstCardToFoundation) == 1);
      if (v(w::FoundationBase + i) == 0 && !dealtCard && !firstGetsCard &&
          !buildIgnoresBase(code) && v(w::FamilyCode) != 11 && v(w::FirstFoundationSetsBase) != 1)
        failWord(w::FoundationBase + i, "0 on a foundation in play: no card can ever start it");
    }
    if (capacityMatters && v(w::FoundationCapacity) == 0)
      failWord(w::FoundationCapacity, "0 makes every foundation refuse every card");
    for (int i = 0; i < nF(); ++i)
      if (v(w::FoundationBuildRule + i) == 22 && v(w::AutoPlayAvailable) != 0)
        fail("AutoPlayAvailable", "auto-play would throw Aces onto the discard foundation "
                                  "(FoundationBuildRule 22 takes an Ace at any time)");
  }

  void tableau() {
    if (nT() == 0) return;
    const int fan = v(w::TableauFanMode);
    if (fan == 0) failWord(w::TableauFanMode, "0 leaves the tableau piles unclickable");
    for (int p = 0; p < nT(); ++p) {
      const int dealt = v(w::TableauDealCount + p);
      if (dealt > 0 && v(w::TableauFaceMode + p) == 0)
        failWord(w::TableauFaceMode + p, "0 deals every card of the pile face down");
      if (dealt > 0 && fan == 8)
        failWord(w::TableauDealCount + p, "cards dealt onto a grid line get no place in the grid; "
                                          "the stock fills the grid");
      if (dealt > 1000 && dealt - 1000 > 13) failWord(w::TableauDealCount + p, "names no rank");
    }
    if (v(w::GroupMoveLimit) == 0 && !isNoDragFamily(v(w::FamilyCode)))
      failWord(w::GroupMoveLimit, "0 lets no tableau card be picked up");
    // A stock press deals to the tableau only through the first or the last
    // pile's word.
    bool any = false;
    for (int p = 0; p < nT(); ++p) any = any || v(w::TableauStockDeal + p) != 0;
    if (any && v(w::TableauStockDeal) == 0 && v(w::TableauStockDeal + nT() - 1) == 0)
      fail("TableauStockDeal", "a stock press looks only at the first and the last pile");
  }

  void reserves() {
    if (nR() == 0) return;
    if (v(w::ReserveFanMode) == 0) failWord(w::ReserveFanMode, "0 leaves the reserves unclickable");
    for (int p = 0; p < nR(); ++p)
      if (v(w::ReserveDealCount + p) > 0 && v(w::ReserveFaceMode + p) == 0)
        failWord(w::ReserveFaceMode + p,
                 "0 deals every card of the reserve face down, and reserve cards are never turned");
    bool any = false;
    for (int p = 0; p < nR(); ++p) any = any || v(w::ReserveStockDeal + p) != 0;
    const int firstMode = v(w::ReserveStockDeal), lastMode = v(w::ReserveStockDeal + nR() - 1);
    if (any && firstMode == 0 && lastMode != 1)
      fail("ReserveStockDeal", "a stock press looks only at the first (and for 1 the last) reserve");
  }

  // The stock-press actions; at most one may apply to a game.
  int stockActions(std::vector<std::string>* names = nullptr) const {
    int n = 0;
    auto add = [&](bool on, const char* what) {
      if (!on) return;
      ++n;
      if (names) names->push_back(what);
    };
    add(v(w::HasWaste) == 1 || v(w::RedealFromTableau) > 0, "the waste deal (HasWaste, RedealFromTableau)");
    const int tf = nT() > 0 ? v(w::TableauStockDeal) : 0;
    const int tl = nT() > 0 ? v(w::TableauStockDeal + nT() - 1) : 0;
    add(tf != 0 || tl != 0, "the tableau deal (TableauStockDeal)");
    const int rf = nR() > 0 ? v(w::ReserveStockDeal) : 0;
    const int rl = nR() > 0 ? v(w::ReserveStockDeal + nR() - 1) : 0;
    add(rf != 0 || rl == 1, "the reserve deal (ReserveStockDeal)");
    add(v(w::SecondWasteLayoutStyle) != 0, "the second-waste deal (SecondWasteLayoutStyle)");
    return n;
  }

  void stock() {
    const int expectPiles = v(w::HasStock) + v(w::HasWaste);
    if (v(w::NumStockPiles) != expectPiles)
      fail("NumStockPiles", std::to_string(v(w::NumStockPiles)) + " does not match HasStock + HasWaste (" +
                                std::to_string(expectPiles) + ")");
    const int family = v(w::FamilyCode);
    const bool stockCards = v(w::StockInitialCount) > 0;
    if (stockCards && v(w::StockFaceDown) == 0)
      failWord(w::StockFaceDown, "0 deals the stock face up");
    if (!selection() && family != 4) {
      std::vector<std::string> names;
      if (stockActions(&names) > 1) {
        std::string list;
        for (const auto& s : names) list += (list.empty() ? "" : ", ") + s;
        fail("stock", "more than one stock-press action applies: " + list);
      }
    }
    const bool dealsToWaste = v(w::HasWaste) == 1 || v(w::SecondWasteLayoutStyle) != 0;
    if (stockCards && dealsToWaste && v(w::StockDealCount) == 0 && !selection())
      failWord(w::StockDealCount, "0 makes a stock press deal nothing");
    const bool consumer = stockActions() > 0 || selection() || family == 4 ||
                          (v(w::EmptyTableauAutoFill) >= 2 && v(w::EmptyTableauAutoFill) <= 4) ||
                          v(w::FillTableausAfterFirstMove) == 1 ||
                          v(w::FoundationDealSpec) == 96 || v(w::PostDealArrangement) == 1;
    if (stockCards && !consumer)
      failWord(w::StockInitialCount, "the stock holds cards, but nothing ever deals from it");
    if (v(w::RedealFromTableau) > 0 && v(w::HasStock) != 1)
      failWord(w::RedealFromTableau, "the stock is the redeal button: HasStock must be 1");
  }

  void family() {
    const int f = v(w::FamilyCode);
    if (isSelectionFamily(f) && v(w::PairingSum) == 0)
      failWord(w::PairingSum, "0 in family " + std::to_string(f) + ": nothing can be selected");
    if (!isSelectionFamily(f) && v(w::PairingSum) != 0)
      failWord(w::PairingSum, "must be 0 in family " + std::to_string(f) +
                                  " (a sum turns on card selection)");
    if ((isSelectionFamily(f) || f == 3 || f == 4) && nF() > 0)
      failWord(w::NumFoundations, "a selection game keeps its selection where foundation 1 would be");
    auto needSecond = [&](const char* why) {
      if (v(w::NumSecondWaste) != 1) failWord(w::NumSecondWaste, why);
    };
    switch (f) {
      case 2:
      case 12:
      case 15:
        needSecond("cards are played onto the second waste");
        if (f == 15 && v(w::SecondWasteStartCard) == 0)
          failWord(w::SecondWasteStartCard, "family 15 starts from a card on the second waste");
        if (v(w::StockInitialCount) > 0 && v(w::SecondWasteLayoutStyle) == 0)
          failWord(w::SecondWasteLayoutStyle, "0: the stock never deals to the second waste");
        break;
      case 3:
        needSecond("removed pairs go to the second waste");
        break;
      case 4:
        needSecond("removed cards go to the second waste");
        if (v(w::TableauFanMode) != 4) failWord(w::TableauFanMode, "the pyramid needs fan mode 4");
        if (v(w::TableauLayoutStyle) != 54) failWord(w::TableauLayoutStyle, "the pyramid needs layout 54");
        break;
      case 8:
      case 9:
        if (nT() != 25) failWord(w::NumTableaus, "the grid has 25 cells");
        if (v(w::TableauLayoutStyle) != (f == 8 ? 66 : 68))
          failWord(w::TableauLayoutStyle, f == 8 ? "the grid needs layout 66" : "the grid needs layout 68");
        break;
      case 10:
        if (nF() < 4) failWord(w::NumFoundations, "family 10 labels four foundations");
        break;
      case 11:
        if (nR() < 1) failWord(w::NumReserves, "family 11 deals its Aces from reserve 1");
        if (v(w::HasWaste) != 1) failWord(w::HasWaste, "family 11 scans the waste after the deal");
        break;
      case 20:
      case 21:
      case 22:
        if (v(w::TableauFanMode) != 8) failWord(w::TableauFanMode, "row games lay their cards in a grid line (8)");
        break;
      case 28: {
        bool counter = false;
        for (int i = 0; i < nF(); ++i) counter = counter || v(w::FoundationBuildRule + i) == 40;
        if (!counter) failWord(w::FoundationBuildRule, "family 28 counts ranks for build code 40");
        break;
      }
      default:
        break;
    }
    if (v(w::TableauFanMode) == 8 && f != 20 && f != 21 && f != 22)
      failWord(w::TableauFanMode, "the grid line is only laid out for families 20, 21 and 22");
  }

  void layout() {
    const int tStyle = v(w::TableauLayoutStyle);
    struct Group {
      const char* name;
      int count, styleWord, rowWord;
    };
    const Group groups[] = {
        {"stock", v(w::NumStockPiles), w::StockLayoutStyle, w::StockLayoutRow},
        {"foundations", nF(), w::FoundationLayoutStyle, w::FoundationLayoutRow},
        {"tableau", nT(), w::TableauLayoutStyle, w::TableauLayoutRow},
        {"reserves", nR(), w::ReserveLayoutStyle, w::ReserveLayoutRow},
        {"second waste", v(w::NumSecondWaste), w::SecondWasteLayoutStyle, w::SecondWasteLayoutRow},
    };
    for (const auto& gr : groups)
      if (gr.count > 0 && (v(gr.rowWord) < 1 || v(gr.rowWord) > 6))
        failWord(gr.rowWord, "the " + std::string(gr.name) + " need a row 1..6");

    if ((tStyle == 10 || tStyle == 18 || tStyle == 53) && v(w::NumTableauRows) < 1)
      failWord(w::NumTableauRows, "layout " + std::to_string(tStyle) + " divides the piles into rows");
    if (isSpecificLayout(tStyle)) {
      auto it = specificLayouts().find(tStyle);
      if (it == specificLayouts().end()) return;
      const SpecificLayout& s = it->second;
      if (nT() > s.tableaus)
        failWord(w::NumTableaus, "layout " + std::to_string(tStyle) + " places at most " +
                                     std::to_string(s.tableaus) + " tableau piles");
      if (nF() > s.foundations)
        failWord(w::NumFoundations, "layout " + std::to_string(tStyle) + " places at most " +
                                        std::to_string(s.foundations) + " foundations");
      if (nR() > s.reserves)
        failWord(w::NumReserves, "layout " + std::to_string(tStyle) + " places at most " +
                                     std::to_string(s.reserves) + " reserves");
      if (v(w::HasStock) == 1 && !s.stock)
        failWord(w::HasStock, "layout " + std::to_string(tStyle) + " leaves the stock off the table");
      const bool wastePlaced = s.waste || (tStyle == 81 && v(w::HasStock) == 0);
      if (v(w::HasWaste) == 1 && !wastePlaced)
        failWord(w::HasWaste, "layout " + std::to_string(tStyle) + " leaves the waste off the table");
      if (v(w::NumSecondWaste) == 1 && !s.second)
        failWord(w::NumSecondWaste,
                 "layout " + std::to_string(tStyle) + " leaves the second waste off the table");
      return;
    }

    if (nT() > 0 && tStyle == 0) failWord(w::TableauLayoutStyle, "0 places no tableau pile");
    if (v(w::NumStockPiles) > 0) {
      static const std::set<int> placing = {3, 4, 5, 11, 13, 16, 19, 21};
      if (!placing.count(v(w::StockLayoutStyle)))
        failWord(w::StockLayoutStyle, std::to_string(v(w::StockLayoutStyle)) + " places no stock pile");
    }
    if (nF() > 0) {
      static const std::set<int> placing = {1, 2, 7, 8, 9, 13, 17};
      if (!placing.count(v(w::FoundationLayoutStyle)))
        failWord(w::FoundationLayoutStyle,
                 std::to_string(v(w::FoundationLayoutStyle)) + " places no foundation");
    }
    if (nR() > 0) {
      static const std::set<int> placing = {4, 5, 6, 7, 11, 12};
      if (!placing.count(v(w::ReserveLayoutStyle)))
        failWord(w::ReserveLayoutStyle, std::to_string(v(w::ReserveLayoutStyle)) + " places no reserve");
    }
    if (v(w::NumSecondWaste) > 0) {
      static const std::set<int> placing = {6, 7, 16};
      if (!placing.count(v(w::SecondWasteLayoutStyle)))
        failWord(w::SecondWasteLayoutStyle,
                 std::to_string(v(w::SecondWasteLayoutStyle)) + " does not place the second waste");
    }
  }

  void customisation() {
    // "King only" is stored as the rank below foundation 1's base; that is a
    // King only when the base is an Ace-type rank the deal knows.
    if (v(w::CustomEmptyRuleAllowed) != 0) {
      const int base = v(w::FoundationBase);
      const bool dealSetsBase = v(w::FirstFoundationSetsBase) == 1 ||
                                fixedFoundationCard(v(w::FoundationDealSpec), 0) >= 0;
      if (!(base >= 1 && base <= 13) && !dealSetsBase)
        failWord(w::CustomEmptyRuleAllowed,
                 "a customised \"King only\" rule would be read against FoundationBase[1] = " +
                     std::to_string(base) + ", which is no rank");
    }
  }
};

}  // namespace

int cardsPlacedByDeal(const GameSource& g) {
  using namespace w;
  const int nT = std::clamp(g[NumTableaus], 0, kMaxTableaus);
  const int nF = std::clamp(g[NumFoundations], 0, kMaxFoundations);
  int n = 0;
  for (int i = 0; i < nF; ++i)
    n += fnFoundationDealCount(g[FoundationDealSpec + i], i);
  if (g[SecondWasteStartCard] != 0) ++n;
  for (int p = 0; p < kMaxTableaus; ++p) {
    int c = g[TableauDealCount + p];
    if (p >= nT) continue;  // reported separately
    n += c > 1000 ? 1 : c;
  }
  n += g[StockInitialCount] + g[WasteInitialCount] + g[SecondWasteInitialCount];
  for (int r = 0; r < kMaxReserves; ++r) n += g[ReserveDealCount + r];
  n += g[FirstFoundationSetsBase] + g[FirstCardToFoundation];
  return n;
}

void checkGame(const GameSource& g, std::vector<Diagnostic>& errors) { Checker(g, errors).run(); }

void checkCatalogue(const std::vector<GameSource>& games, std::vector<Diagnostic>& errors) {
  std::map<int, const GameSource*> byId;
  std::map<std::string, const GameSource*> byName;
  for (const auto& g : games) {
    if (!g.hasId) continue;
    auto [it, fresh] = byId.emplace(g.id, &g);
    if (!fresh)
      errors.push_back({g.file, "id", "id " + std::to_string(g.id) + " is already used by " +
                                          it->second->file, 0});
    if (g.hasName) {
      auto [nit, nfresh] = byName.emplace(asciiUpper(g.name), &g);
      if (!nfresh)
        errors.push_back({g.file, "name", "\"" + g.name + "\" is already the name of " +
                                              nit->second->file, 0});
    }
  }
  int expected = 0;
  for (const auto& [id, g] : byId) {
    if (id != expected) {
      errors.push_back({g->file, "id", "ids must run from 0 without gaps: id " +
                                           std::to_string(expected) + " is missing", 0});
      break;
    }
    ++expected;
  }
  if (games.empty()) errors.push_back({"", "", "no game sources found", 0});
}

}  // namespace pz::cat
