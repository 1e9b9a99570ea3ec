#include "engine/pointer.h"

#include <algorithm>
#include <numeric>

#include "engine/autoplay.h"
#include "engine/drop_targets.h"
#include "engine/engine_ports.h"
#include "engine/face_up.h"
#include "engine/game_flow.h"
#include "engine/held_card.h"
#include "engine/legality.h"
#include "engine/moves.h"
#include "engine/piles.h"
#include "engine/placement.h"
#include "engine/rules.h"
#include "engine/tableau_fill.h"
#include "engine/undo.h"
#include "foundation/cards.h"
#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "table/table_state.h"

namespace pz {

namespace {

constexpr int StockIdleWait = 50;  // ms after the stock's normal picture

int family(const GameContext& ctx) { return ctx.GameRules[FamilyCode]; }

// Rank with the face cards counting 10.
int faceTen(int card) { return std::min(10, fnCardRank(card)); }

int rankSum(const std::vector<int>& cards) {
  int s = 0;
  for (int c : cards) s += fnCardRank(c);
  return s;
}

bool sameRank(const std::vector<int>& cards) {
  return std::all_of(cards.begin(), cards.end(),
                     [&](int c) { return fnCardRank(c) == fnCardRank(cards.front()); });
}

bool ranksDistinct(const std::vector<int>& cards) {
  for (std::size_t i = 0; i < cards.size(); ++i)
    for (std::size_t j = i + 1; j < cards.size(); ++j)
      if (fnCardRank(cards[i]) == fnCardRank(cards[j])) return false;
  return true;
}

// Number cards rank below `firstHigh`; the others ("high" cards) may only
// go together as the rule of the family says.
struct Split {
  std::vector<int> number, high;
};
Split split(const std::vector<int>& cards, int firstHigh) {
  Split s;
  for (int c : cards) (fnCardRank(c) < firstHigh ? s.number : s.high).push_back(c);
  return s;
}

// One J, one Q and one K (or, from 10, one of each of 10..K).
bool onePerRankFrom(const std::vector<int>& cards, int from) {
  if (static_cast<int>(cards.size()) != 14 - from || !ranksDistinct(cards)) return false;
  return std::all_of(cards.begin(), cards.end(), [&](int c) { return fnCardRank(c) >= from; });
}

// Tableau pile (0-based) holding the card, -1 when none. The tableau is
// searched itself: a selected card is also on the selection line, which a
// search of every pile meets first.
int tableauIndexOf(const GameContext& ctx, int card) {
  for (int i = 0; i < numTableaus(ctx.GameRules); ++i)
    if (fnPileFindCard(ctx.TableauPiles[static_cast<std::size_t>(i)], card) >= 0) return i;
  return -1;
}

SelectionVerdict verdict(bool valid, bool complete) { return {valid, valid && complete}; }

// ---- Press helpers ---------------------------------------------------------

bool leftButton(int button) { return button == MouseButtonLeft; }

// Draws a face-up card whole on the window at its place (a peek).
bool peek(GameContext& ctx, int card, const TableRect& rect) {
  if (card <= 0 || !fnIsFaceUp(ctx, card)) return false;
  engineServices(ctx).view->drawFloatingCard(card, rect.left, rect.top);
  ctx.Main.FloatX = rect.left;
  ctx.Main.FloatY = rect.top;
  return true;
}

// Moves the drag image's top left to (x, y) and records its new frame;
// nothing when it stands there already.
void dragTo(GameContext& ctx, int x, int y) {
  MainFlags& m = ctx.Main;
  if (x == m.DragStartX && y == m.DragStartY) return;
  engineServices(ctx).view->moveDragImage(x, y);
  m.DragFrameRect = {x, y, x + ctx.CardWidth, y + m.DragImageHeight};
  m.DragStartX = x;
  m.DragStartY = y;
}

// Takes the card (or the run from it) into the hand: drag rectangles and
// image, the lifted picture, the shadow and the "card_up" sound.
void pickUp(GameContext& ctx, int card, const TableRect& rect, bool liftImage, bool special) {
  MainFlags& m = ctx.Main;
  TTableState& t = ctx.TableState;
  if (t.HeldCard() == 0) {
    m.DragStartX = t.MouseDownX();
    m.DragStartY = t.MouseDownY();
  }
  t.HeldCard() = static_cast<int16_t>(card);
  if (m.DragImageHeight == ctx.CardHeight) t.HeldRunTopCard() = static_cast<int16_t>(card);
  m.GrabOffsetX = t.MouseDownX() - rect.left;
  m.GrabOffsetY = t.MouseDownY() - rect.top;
  fnSetDragRects(ctx, rect.left, rect.top, rect.left + ctx.CardWidth,
                 rect.top + m.DragImageHeight);
  fnBuildDragImage(ctx);
  const bool single = m.DragImageHeight == ctx.CardHeight;
  if (liftImage) fnLiftCardImage(ctx, card, single);
  if (fnGetStateField(ctx, CardsShadowed) != "N") {
    const int shift = m.ShadowOffset - 2;
    dragTo(ctx, rect.left - shift, rect.top - shift);
    m.GrabOffsetX += shift;
    m.GrabOffsetY += shift;
    fnPlaySound(ctx, "card_up.wav", fnGetStateField(ctx, SoundCardUp) == "Y");
  } else if (special || fnGetStateField(ctx, IrregularPiles) != "N") {
    dragTo(ctx, rect.left, rect.top);
  }
}

// Families 2, 12 and 15 do not drag: the picked card flies to the second
// waste pile at once and is moved there.
void throwToWaste(GameContext& ctx, int card, const TableRect& rect) {
  pickUp(ctx, card, rect, true, false);
  // The flight starts where the picked-up image stands (lifted by the
  // shadow offset), so that it leaves nothing of it behind.
  const TRect from = ctx.Main.DragFrameRect;
  engineServices(ctx).view->flyCard(card, from.Left, from.Top, fnGetStockPileX(ctx, 2),
                                    fnGetStockPileY(ctx, 2));
  fnExecuteMove(ctx, card, "Waste");
  fnEmptyHand(ctx, from);
  if (ctx.Main.GameWon) fnGameOver(ctx);
}

// Removes a complete selection, keys and clicks held off meanwhile.
void removeSelection(GameContext& ctx) {
  IUiState& ui = *engineServices(ctx).uiState;
  ui.setBusyFilter(true);
  fnRemoveSelection(ctx);
  if (ctx.Main.GameWon) fnGameOver(ctx);
  ui.setBusyFilter(false);
}

// Adds the card to the selection line, or takes it out when present.
void toggleSelected(GameContext& ctx, int card) {
  std::string& line = ctx.FoundationPiles[0];
  if (fnPileFindCard(line, card) >= 0)
    fnPileLineHasCard(line, card, PileDelete);
  else
    line += fnCardCodeText(card);
}

// Families 3 and 4: a selection holds at most two cards.
bool pairSelectionTakes(const GameContext& ctx, int card) {
  const std::vector<int> cards = fnSelectedCards(ctx);
  const bool selected = std::find(cards.begin(), cards.end(), card) != cards.end();
  return selected || cards.size() < 2;
}

// A pairing game's press on a tableau card.
void pairingSelect(GameContext& ctx, int card, const TableRect& rect) {
  const int fam = family(ctx);
  if ((fam == 25 || fam == 26) && !fnIsFaceUp(ctx, card)) {
    const int i = tableauIndexOf(ctx, card);
    if (i >= 0 && fnPileTopCard(ctx.TableauPiles[static_cast<std::size_t>(i)]) == card)
      fnFaceUpCard(ctx, card, rect.left, rect.top, i);
    return;
  }
  if (!fnPressSelects(ctx, card)) {
    ctx.svc.ui->beep();
    return;
  }
  toggleSelected(ctx, card);
  engineServices(ctx).view->invertCardRect(rect.left, rect.top, rect.right, rect.bottom);
  if (fnSelectionComplete(ctx)) removeSelection(ctx);
}

void pairingPress(GameContext& ctx, int button, const PileHit& hit) {
  if (!leftButton(button)) return;
  const PileRef pile = fnPileFromName(hit.name);
  if (pile.kind == PileKindTableau) {
    if (hit.card > 0) pairingSelect(ctx, hit.card, hit.rect);
    return;
  }
  if (hit.name != "Mazzo") return;
  const std::string action = fnStockPressAction(ctx).action;
  if (!action.empty()) fnExecuteMove(ctx, fnPileTopCard(ctx.StockPiles[0]), action);
}

// A press on a card of tableau pile i (the non-pairing games). Returns
// whether a card was peeked.
bool tableauPress(GameContext& ctx, int button, int i, const PileHit& hit) {
  const int card = hit.card;
  const int fam = family(ctx);
  const std::string& line = ctx.TableauPiles[static_cast<std::size_t>(i)];
  const bool isTop = fnPileTopCard(line) == card;

  if (fam == 2 || fam == 15 || fam == 12) {
    if (!leftButton(button)) return peek(ctx, card, hit.rect);
    if (!fnPressThrowsToWaste(ctx, card)) {
      ctx.svc.ui->beep();
      return false;
    }
    throwToWaste(ctx, card, hit.rect);
    return false;
  }
  if (fam == 3 || fam == 4) {
    if (!leftButton(button)) return peek(ctx, card, hit.rect);
    if (fnPressSelects(ctx, card))
      fnSelectCard(ctx, card, hit.rect);
    else
      ctx.svc.ui->beep();
    return false;
  }

  if (!leftButton(button)) return peek(ctx, card, hit.rect);
  if (isTop && !fnIsFaceUp(ctx, card)) {
    fnFaceUpCard(ctx, card, hit.rect.left, hit.rect.top, i);
    return false;
  }
  const PressHold hold = fnPressHold(ctx, card, PileRef{PileKindTableau, i});
  if (hold == PressHold::Run) {
    ctx.Main.DragImageHeight = fnPileExtent(ctx, hit.name) - hit.rect.top;
    // The run leaves the picture of its pile while it is carried.
    pickUp(ctx, card, hit.rect, true, false);
  } else if (hold == PressHold::Card) {
    pickUp(ctx, card, hit.rect, true, false);
  }
  return false;
}

// A left press on the stock: the first rule of the game's stock that applies.
void stockPress(GameContext& ctx, const PileHit& hit) {
  const int fam = family(ctx);
  const StockPress press = fnStockPressAction(ctx);
  if (press.selects)
    fnSelectCard(ctx, fnPileTopCard(ctx.StockPiles[0]), hit.rect);
  else if (press.waitsForGaps)
    ctx.svc.ui->info("Before deal, fill any gaps in the tableau");
  else
    fnPlayStockPress(ctx);
  // The games played to the second waste can be won by the stock's last
  // card going there.
  if ((fam == 2 || fam == 12 || fam == 15) && ctx.Main.GameWon) fnGameOver(ctx);
}

// A left press on a card of the waste, a foundation or a reserve.
void otherPilePress(GameContext& ctx, const PileRef& pile, const PileHit& hit) {
  const int card = hit.card;
  if (pile.kind == PileKindWaste && family(ctx) == 4) {
    fnSelectCard(ctx, card, hit.rect);
    return;
  }
  const PressHold hold = fnPressHold(ctx, card, pile);
  if (hold != PressHold::Nothing) pickUp(ctx, card, hit.rect, true, hold == PressHold::CoveredCard);
}

}  // namespace

// ---- Selection rules --------------------------------------------------------

std::vector<int> fnSelectedCards(const GameContext& ctx) {
  std::vector<int> cards;
  const std::string& line = ctx.FoundationPiles[0];
  for (int k = 0; k < fnPileCount(line); ++k) {
    const int c = fnPileCardAt(line, k);
    if (c > 0) cards.push_back(c);
  }
  return cards;
}

SelectionVerdict fnJudgeSelection(const GameContext& ctx, const std::vector<int>& cards) {
  const int n = static_cast<int>(cards.size());
  const int pairingSum = ctx.GameRules[PairingSum];
  if (n == 0) return verdict(true, false);
  switch (family(ctx)) {
    case 8: {
      bool ok = n <= 2;
      if (ok && n == 2) {
        const int a = tableauIndexOf(ctx, cards[0]), b = tableauIndexOf(ctx, cards[1]);
        ok = sameRank(cards) && a >= 0 && b >= 0 && fnGridCellsAdjacent(a, b);
      }
      return verdict(ok, n == 2);
    }
    case 20: {
      int sum = 0;
      for (int c : cards) sum += faceTen(c);
      return verdict(true, fnRowSelectionContiguous(ctx) && n >= 2 &&
                               (sum == 10 || sum == 20 || sum == 30));
    }
    case 21:
    case 22: {
      bool ok = n <= 2 && fnRowSelectionContiguous(ctx);
      if (family(ctx) == 22)
        for (int c : cards)
          if (c == 12 || c == 13) ok = false;
      return verdict(ok, fnRowNeighboursMatch(ctx));
    }
    case 23: {
      const int sum = rankSum(cards);
      return verdict(fnRowSelectionContiguous(ctx), sum > 0 && sum % 7 == 0);
    }
    case 25:
    case 14:
    case 16: {
      bool ok = n <= 2 && sameRank(cards);
      if (family(ctx) != 25)
        for (int c : cards)
          if (!fnIsExposedCard(ctx, c)) ok = false;
      return verdict(ok, n == 2);
    }
    case 26:
    case 17: {
      // Number cards (below J) pair up to 11; J, Q and K go together.
      const Split s = split(cards, 11);
      bool ok = s.number.empty() || s.high.empty();
      ok = ok && s.number.size() <= 2 && ranksDistinct(s.high) && n <= 3;
      const bool complete = (s.number.size() == 2 && rankSum(s.number) == 11) ||
                            (s.number.empty() && onePerRankFrom(s.high, 11));
      return verdict(ok, complete);
    }
    case 1: {
      // Number cards (below 10) with number cards; 10..K only with their own rank.
      const Split s = split(cards, 10);
      bool ok = (s.number.empty() || s.high.empty()) && sameRank(s.high);
      if (pairingSum == 10 && s.number.size() > 2) ok = false;
      bool complete = !s.high.empty() && s.high.size() == 4;
      if (pairingSum == 15 && s.high.empty()) complete = rankSum(s.number) == 15;
      if (pairingSum == 10 && s.high.empty())
        complete = s.number.size() == 2 && rankSum(s.number) == 10;
      return verdict(ok, complete);
    }
    case 18: {
      int faces = 0, middle = 0, aces = 0;
      for (int c : cards) {
        const int r = fnCardRank(c);
        if (r >= 11) ++faces;
        else if (r >= 2) ++middle;
        else ++aces;
      }
      const bool ok = n <= 4 && faces <= 1 && middle <= 3 && (aces == 0 || n == 1) &&
                      ranksDistinct(cards);
      bool complete = n == 1 && aces == 1;
      if (n == 4 && faces == 1) {
        int sum = 0;
        for (int c : cards)
          if (fnCardRank(c) < 11) sum += fnCardRank(c);
        complete = sum == 18;
      }
      return verdict(ok, complete);
    }
    case 24: {
      // Number cards (below 10) up to 9; 10, J, Q and K go together.
      const Split s = split(cards, 10);
      const bool ok = (s.number.empty() || s.high.empty()) && s.number.size() <= 2 &&
                      ranksDistinct(s.high);
      const bool complete = (s.high.empty() && rankSum(s.number) == 9) ||
                            (s.number.empty() && onePerRankFrom(s.high, 10));
      return verdict(ok, complete);
    }
    case 7:
      return verdict(n <= 2, rankSum(cards) == pairingSum);
    default:
      return verdict(true, rankSum(cards) == pairingSum);
  }
}

void fnSelectCard(GameContext& ctx, int card, const TableRect& rect) {
  if (card <= 0) return;
  if (!pairSelectionTakes(ctx, card)) {
    ctx.svc.ui->beep();
    return;
  }
  toggleSelected(ctx, card);
  engineServices(ctx).view->invertCardRect(rect.left, rect.top, rect.right, rect.bottom);
  if (fnSelectionComplete(ctx)) removeSelection(ctx);
}

// ---- What a press may do ------------------------------------------------------

PressHold fnPressHold(GameContext& ctx, int card, const PileRef& pile) {
  const TGameRules& r = ctx.GameRules;
  const std::string* line = fnPileLine(ctx, pile);
  if (card <= 0 || !line || fnPileFindCard(*line, card) < 0 || r[PairingSum] != 0)
    return PressHold::Nothing;
  const int fam = family(ctx);
  const bool isTop = fnPileTopCard(*line) == card;
  switch (pile.kind) {
    case PileKindTableau:
      // These families select or throw a tableau card instead.
      if (fam == 2 || fam == 3 || fam == 4 || fam == 12 || fam == 15) return PressHold::Nothing;
      if (isTop)
        return fnIsFaceUp(ctx, card) && fnMaxMovableRun(ctx, card, false) ? PressHold::Card
                                                                          : PressHold::Nothing;
      if (fnIsFaceUp(ctx, card) && fnRunFollowsPileRule(ctx, card, pile.index) &&
          fnMaxMovableRun(ctx, card, false))
        return PressHold::Run;
      return r[TableauFanMode] == 8 ? PressHold::Card : PressHold::Nothing;
    case PileKindWaste:
      return isTop && fam != 4 ? PressHold::Card : PressHold::Nothing;
    case PileKindFoundation: {
      const int n = fnPileCount(*line);
      const bool back = r[FoundationPlayBack] == 1 || (r[FoundationPlayBack] == 2 && n > 1);
      return isTop && back ? PressHold::Card : PressHold::Nothing;
    }
    case PileKindReserve:
      if (isTop) return fnIsFaceUp(ctx, card) ? PressHold::Card : PressHold::Nothing;
      return r[ReserveSpecialMode] == -11 ? PressHold::CoveredCard : PressHold::Nothing;
    default:
      return PressHold::Nothing;
  }
}

bool fnPressThrowsToWaste(const GameContext& ctx, int card) {
  const int fam = family(ctx);
  const int top = fnPileTopCard(ctx.StockPiles[2]);
  const int i = tableauIndexOf(ctx, card);
  if (i < 0) return false;
  if (fam == 12) {
    // The tableau pile's top card against the second waste's top card.
    if (top <= 0 || fnPileTopCard(ctx.TableauPiles[static_cast<std::size_t>(i)]) != card) return false;
    const int a = fnCardRank(card), b = fnCardRank(top);
    return a == b + 1 || a == b - 1 || (a == 1 && b == 13) || (a == 13 && b == 1);
  }
  if (fam != 2 && fam != 15) return false;
  // An exposed card one rank apart from the second waste's top card; King
  // and Ace are accepted in family 15 and refused in family 2.
  if (!fnIsExposedCard(ctx, card)) return false;
  if (top > 0) {
    const int a = fnCardRank(card), b = fnCardRank(top);
    if ((a == 1 && b == 13) || (a == 13 && b == 1)) return fam == 15;
  }
  return fnCardFits(ctx, top, card, -1, -1, 1, 2, false, false, 0, false) ||
         (top > 0 && fnCardFits(ctx, card, top, -1, -1, 1, 2, false, false, 0, false));
}

StockPress fnStockPressAction(const GameContext& ctx) {
  const TGameRules& r = ctx.GameRules;
  const int fam = family(ctx);
  const std::string& stock = ctx.StockPiles[0];
  StockPress press;
  if (r[PairingSum] != 0) {
    if (fam == 8) press.action = "Stock_To_Pile_Monte_Carlo";
    else if (fam >= 20 && fam <= 23) press.action = "Add_Tableaus";
    return press;
  }
  const int lastTableau = std::max(0, numTableaus(r) - 1);
  const int lastReserve = std::max(0, numReserves(r) - 1);
  const int firstT = ruleOf(r, TableauStockDeal, 0), lastT = ruleOf(r, TableauStockDeal, lastTableau);
  const int firstR = ruleOf(r, ReserveStockDeal, 0), lastR = ruleOf(r, ReserveStockDeal, lastReserve);
  if (fam == 4 && !stock.empty() && !ctx.FoundationPiles[0].empty()) {
    press.selects = true;
  } else if (r[HasWaste] == 1 || r[RedealFromTableau] > 0) {
    press.action = "Mazzo_Vis";
  } else if (firstT == 1 || lastT == 1) {
    press.action = "Add_Tableaus";
  } else if (firstT == 2 || lastT == 2) {
    for (int i = 0; i < numTableaus(r); ++i)
      if (ctx.TableauPiles[static_cast<std::size_t>(i)].empty()) press.waitsForGaps = true;
    if (!press.waitsForGaps) press.action = "Add_Tableaus";
  } else if (firstR == 1 || lastR == 1) {
    press.action = "Add_Reserves";
  } else if (firstR == 3) {
    press.action = stock.size() == 24 ? "Add_Tableaus_Last" : "Add_Reserves";
  } else if (firstR == 4) {
    // The press raises the counter first: odd deals go to reserve 1.
    if (!stock.empty()) press.action = (ctx.RankCounter + 1) % 2 == 0 ? "Add_Reserve_2" : "Add_Reserve_1";
  } else if (r[SecondWasteLayoutStyle] != 0) {
    press.action = "Mazzo_Waste";
  }
  return press;
}

bool fnPlayStockPress(GameContext& ctx) {
  const std::string action = fnStockPressAction(ctx).action;
  if (action.empty()) return false;
  auto deal = [&] { return fnExecuteMove(ctx, fnPileTopCard(ctx.StockPiles[0]), action); };
  if (action == "Add_Reserves" && ruleOf(ctx.GameRules, ReserveStockDeal, 0) == 3) {
    const bool first = deal();
    return deal() || first;
  }
  if (action.rfind("Add_Reserve_", 0) == 0) {
    // Up to three cards onto one reserve, as one step.
    ++ctx.RankCounter;
    int count = 0;
    for (int k = 0; k < 3 && !ctx.StockPiles[0].empty(); ++k)
      if (deal()) ++count;
    if (count > 1) fnDropUndoSteps(ctx, true, count - 1);
    if (count > 0) fnLogReplaceLast(ctx, 2);
    return count > 0;
  }
  return deal();
}

bool fnPressSelects(GameContext& ctx, int card) {
  const int fam = family(ctx);
  if (card <= 0 || fnSelectionComplete(ctx)) return false;
  if (ctx.GameRules[PairingSum] != 0) {
    // A tableau card, face up where a press turns a face-down card up, that
    // leaves a valid selection.
    if (tableauIndexOf(ctx, card) < 0) return false;
    if ((fam == 25 || fam == 26) && !fnIsFaceUp(ctx, card)) return false;
    std::string& line = ctx.FoundationPiles[0];
    const std::string before = line;
    toggleSelected(ctx, card);
    const bool valid = fnJudgeSelection(ctx, fnSelectedCards(ctx)).valid;
    line = before;
    return valid;
  }
  if (fam != 3 && fam != 4) return false;
  bool reached = false;
  if (tableauIndexOf(ctx, card) >= 0)
    reached = fam == 3 ? fnIsExposedCard(ctx, card) : fnIsPyramidCardFree(ctx, card);
  else if (fam == 4)
    reached = fnPileTopCard(ctx.StockPiles[1]) == card ||
              (fnPileTopCard(ctx.StockPiles[0]) == card && !ctx.FoundationPiles[0].empty());
  return reached && pairSelectionTakes(ctx, card);
}

bool fnSelectionRefills(const GameContext& ctx) {
  return ctx.GameRules[PairingSum] != 0 && family(ctx) != 8 && ctx.TableState.ClosingGame() != 1;
}

bool fnRemoveSelection(GameContext& ctx) {
  const bool done = fnExecuteMove(ctx, 0, "Selezionate_Dest");
  if (fnSelectionRefills(ctx)) fnExecuteMove(ctx, 0, "Selezionate_Fila");
  return done;
}

bool fnSelectionComplete(const GameContext& ctx) {
  const std::vector<int> cards = fnSelectedCards(ctx);
  if (cards.empty()) return false;
  if (ctx.GameRules[PairingSum] != 0) return fnJudgeSelection(ctx, cards).complete;
  const int fam = family(ctx);
  return (fam == 3 || fam == 4) && cards.size() <= 2 && rankSum(cards) == (fam == 3 ? 14 : 13);
}

// ---- Small tests ---------------------------------------------------------------

bool fnIsAllZeros(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == '0'; });
}

bool fnIsPyramidCardFree(const GameContext& ctx, int card) {
  if (card <= 0) return false;
  bool laterEmpty = true;
  for (int i = numTableaus(ctx.GameRules) - 1; i >= 0; --i) {
    const std::string& line = ctx.TableauPiles[static_cast<std::size_t>(i)];
    const int g = fnPileFindCard(line, card);
    if (g < 0) {
      laterEmpty = laterEmpty && fnIsAllZeros(line);
      continue;
    }
    if (laterEmpty) return true;
    if (i + 1 >= MaxTableaus) return false;
    // A place past the end of the next line holds no card.
    const std::string& next = ctx.TableauPiles[static_cast<std::size_t>(i + 1)];
    auto hole = [&](int k) { return k >= fnPileCount(next) || fnPileCardAt(next, k) == 0; };
    return hole(g) && hole(g + 1);
  }
  return false;
}

// ---- Stock pictures ---------------------------------------------------------

void fnDrawStockClickImage(GameContext& ctx) {
  engineServices(ctx).view->drawStockImage(fnGetStockPileX(ctx, 0),
                                           fnGetStockPileY(ctx, 0), true);
  ctx.TableState.PendingStockClick() = 1;
}

void fnDrawStockIdleImage(GameContext& ctx) {
  engineServices(ctx).view->drawStockImage(fnGetStockPileX(ctx, 0),
                                           fnGetStockPileY(ctx, 0), false);
  ctx.svc.waiter->busyWait(StockIdleWait);
}

// ---- Press, move, release -----------------------------------------------------

bool fnTableTakesInput(const GameContext& ctx) {
  return !fnHandInUse(ctx) && ctx.Main.GameInProgress &&
         ctx.TableState.ClosingGame() != 1 && !ctx.DemoModeActive;
}

void fnTableMouseDown(GameContext& ctx, int button, int x, int y) {
  // A card in the hand, or the pressed stock, stays so until the left
  // button lets it go: another button's press changes nothing meanwhile.
  if (fnHandInUse(ctx)) return;
  ctx.HintHoverTick = -1;
  engineServices(ctx).uiState->hidePileSizeHint();
  if (ctx.DemoModeActive) {
    ctx.svc.ui->beep();
    return;
  }
  if (!fnTableTakesInput(ctx)) return;
  ctx.TableState.DragMoved() = 0;
  if (ctx.Main.IgnoreNextMouseDown) {
    ctx.Main.IgnoreNextMouseDown = 0;
    return;
  }
  fnRefreshClock(ctx);
  ctx.TableState.MouseDownX() = static_cast<int16_t>(x);
  ctx.TableState.MouseDownY() = static_cast<int16_t>(y);
  const PileHit hit = fnLocatePileCard(ctx, x, y);
  ctx.Main.DragImageHeight = ctx.CardHeight;

  if (ctx.GameRules[PairingSum] != 0) {
    pairingPress(ctx, button, hit);
    return;
  }

  const PileRef pile = fnPileFromName(hit.name);
  bool peeked = false;
  if (pile.kind == PileKindTableau) {
    if (hit.card > 0)
      peeked = tableauPress(ctx, button, pile.index, hit);
    else if (leftButton(button) && (family(ctx) == 3 || family(ctx) == 4))
      ctx.svc.ui->beep();
  } else if (pile.kind == PileKindReserve && !leftButton(button)) {
    const int fan = ctx.GameRules[ReserveFanMode];
    if (fan == 1 || fan == 2) peeked = peek(ctx, hit.card, hit.rect);
  } else if (hit.name == "Mazzo") {
    if (leftButton(button)) stockPress(ctx, hit);
  } else if (pile.valid() && hit.card > 0 && leftButton(button)) {
    otherPilePress(ctx, pile, hit);
  }
  if (!leftButton(button) && !peeked) ctx.svc.ui->beep();
}

void fnTableMouseMove(GameContext& ctx, int x, int y, bool leftDown) {
  ctx.HintHoverTick = -1;
  TTableState& t = ctx.TableState;
  EngineServices& svc = engineServices(ctx);
  // The left button is up while its press still holds something: its
  // release went to another window (a menu or a window that took the
  // pointer meanwhile), so the press is over.
  if (!leftDown && fnHandInUse(ctx)) fnDropHand(ctx);
  if (t.HeldCard() != 0) {
    t.DragMoved() = 1;
    dragTo(ctx, x - ctx.Main.GrabOffsetX, y - ctx.Main.GrabOffsetY);
  } else if (t.PendingStockClick() == 1) {
    const int sx = fnGetStockPileX(ctx, 0), sy = fnGetStockPileY(ctx, 0);
    if (x < sx || x > sx + ctx.CardWidth || y < sy || y > sy + ctx.CardHeight)
      fnEndStockPress(ctx);
  } else if (ctx.Main.GameInProgress) {
    ctx.HintHoverTick = static_cast<int32_t>(ctx.svc.clock->ticks());
    if (x != t.HintMouseX() || y != t.HintMouseY()) svc.uiState->hidePileSizeHint();
    t.HintMouseX() = static_cast<int16_t>(x);
    t.HintMouseY() = static_cast<int16_t>(y);
  }
}

void fnTableMouseUp(GameContext& ctx, int button) {
  // After the game has ended (or before one starts) a release changes nothing.
  if (!ctx.Main.GameInProgress) return;
  TTableState& t = ctx.TableState;
  // Only the left button's release puts a held card down or deals from the
  // pressed stock: it was the left button that pressed.
  if (fnHandInUse(ctx) && !leftButton(button)) return;
  if (t.PendingStockClick() == 1) {
    fnDrawStockIdleImage(ctx);
    fnExecuteMove(ctx, fnPileTopCard(ctx.StockPiles[0]), "Mazzo_Vis");
    t.PendingStockClick() = 0;
  }
  if (t.HeldCard() != 0) {
    const int card = t.HeldCard();
    const TRect f = ctx.Main.DragFrameRect;
    bool moved = false;
    if (t.DragMoved())
      moved = fnTryMove(ctx, card, f.Left, f.Top, f.Right, f.Bottom, false, true, false,
                        DropKindNone, -1);
    if (!moved) fnReturnHeldCard(ctx, card);
    // The won table is shown without the image before the game ends.
    fnEmptyHand(ctx, f);
    if (moved && ctx.Main.GameWon) fnGameOver(ctx);
  }
  fnEraseFloatingCard(ctx);
  if (!ctx.Main.GameInProgress) return;
  fnAutoFillEmptyTableaus(ctx);
  if (fnAutoPlayActive(ctx)) fnAutoPlayAndFill(ctx, true);
}

bool fnTableDoubleClick(GameContext& ctx, bool click, bool topCard) {
  // What a press may not reach, a double-click may not either; it then
  // marks nothing, as the press that goes with it finds no game to clear
  // the mark.
  if (!click || !topCard || !fnTableTakesInput(ctx)) return false;
  const PileHit hit =
      fnLocatePileCard(ctx, ctx.TableState.MouseDownX(), ctx.TableState.MouseDownY());
  const int card = hit.card;
  if (hit.name == "Mazzo") {
    ctx.Main.IgnoreNextMouseDown = 0;
    return false;
  }
  if (card > 0 && fnCardFaceFlag(ctx, card) == '0') return false;
  ctx.Main.IgnoreNextMouseDown = 1;

  // The card goes only when a press there would take it into the hand by
  // itself: not a card under the top of a reserve the press cannot reach,
  // nor one that would carry the cards above it.
  bool eligible = false;
  const PileRef pile = fnPileFromName(hit.name);
  if (card > 0 && (pile.kind == PileKindWaste || pile.kind == PileKindTableau ||
                   pile.kind == PileKindReserve)) {
    // Asking leaves the hand as it was.
    const int16_t runTop = ctx.TableState.HeldRunTopCard();
    const PressHold hold = fnPressHold(ctx, card, pile);
    ctx.TableState.HeldRunTopCard() = runTop;
    eligible = hold == PressHold::Card || hold == PressHold::CoveredCard;
  }
  bool moved = false;
  if (eligible)
    moved = fnAutoMoveToFoundation(ctx, card, hit.rect.left, hit.rect.top, false, true,
                                   ctx.CardWidth, ctx.CardHeight);
  if (ctx.Main.GameWon) fnGameOver(ctx);
  // Nor does a double-click that ended the game leave its mark.
  if (!ctx.Main.GameInProgress) ctx.Main.IgnoreNextMouseDown = 0;
  return moved;
}

}  // namespace pz
