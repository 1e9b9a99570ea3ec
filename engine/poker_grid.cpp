/*
 * Scores and draws the board displays of three families: the family-9 poker grid, the family-10
 * next-rank labels and the family-23 deal counter. fnPokerTotals reads each grid pile's bottom
 * card, scores every complete row and column with fnPokerHandScore, and flashes each new hand with
 * fnHighlightPokerHand (invert, wait, invert back). It keeps the hand it names in
 * ctx.PokerHandPiles/PokerHandCards so a later call can name it again. The panel text is drawn at
 * the place fnDrawPokerPanel records in the table state, so the panel must be drawn before any
 * text. The counter's text and boundary test both come from fnDealCounter.
 */
#include "engine/poker_grid.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "table/geometry.h"
#include "table/table_state.h"

namespace pz {

namespace {

constexpr int PanelTextWait = 500;  // ms a new hand stays inverted
constexpr int LabelWidth = 21, LabelHeight = 14;
constexpr int CounterWidth = 40, CounterHeight = 16;
// The counter works on logged drops taken modulo this round length.
constexpr int DealsPerRound = 20;

// Sorted ranks form A-10-J-Q-K.
bool isHighStraight(const std::array<int, 5>& r) {
  // Sorting puts the Ace (rank 1) first, so this is the only straight in which the Ace counts
  // high.
  return r == std::array<int, 5>{1, 10, 11, 12, 13};
}

// Sorted ranks rise by one each (the Ace only at the bottom).
bool isRun(const std::array<int, 5>& r) {
  // A repeated rank breaks the rise, so a hand with a pair is never a run.
  for (std::size_t i = 1; i < r.size(); ++i)
    if (r[i] != r[i - 1] + 1) return false;
  return true;
}

// A scoring line through the moved card, kept until every line is totalled so it can be shown with
// a running total.
struct NewHand {
  std::string name;
  int score = 0;
  std::array<int, 5> piles{}, cards{};
};

// A grid pile's card: its bottom card, 0 when the pile is empty.
int gridCard(const GameContext& ctx, int pile) {
  // Any non-positive value becomes 0, so "empty" has a single test in the callers.
  const int c = fnPileCardAt(ctx.TableauPiles[static_cast<std::size_t>(pile)], 0);
  return c > 0 ? c : 0;
}

std::string points(int n) { return std::to_string(n) + " points"; }

}  // namespace

int fnPokerHandScore(int c1, int c2, int c3, int c4, int c5, std::string& handName) {
  handName.clear();
  const std::array<int, 5> cards{c1, c2, c3, c4, c5};
  std::array<int, 5> ranks{};
  bool oneSuit = true;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // One bad code makes the whole hand score 0, and handName stays empty because it was cleared
    // above.
    if (cards[i] < 1 || cards[i] > 104) return 0;
    ranks[i] = fnCardRank(cards[i]);
    if (fnCardSuit(cards[i]) != fnCardSuit(cards[0])) oneSuit = false;
  }
  std::sort(ranks.begin(), ranks.end());

  auto result = [&](const char* name, int score) {
    handName = name;
    return score;
  };
  // Suit is tested before ranks, so five cards of one suit never reach the pair counts and always
  // score at least a Flush.
  if (oneSuit) {
    if (isHighStraight(ranks)) return result(HandRoyalFlush, 100);
    if (isRun(ranks)) return result(HandStraightFlush, 75);
    return result(HandFlush, 20);
  }
  if (isHighStraight(ranks) || isRun(ranks)) return result(HandStraight, 15);

  // Indexed by rank; the test for four of a kind returns at once, and the other counts are
  // tallied.
  std::array<int, 14> count{};
  for (int r : ranks) ++count[static_cast<std::size_t>(r)];
  int threes = 0, pairs = 0;
  for (int n : count) {
    if (n == 4) return result(HandFourOfAKind, 50);
    if (n == 3) ++threes;
    if (n == 2) ++pairs;
  }
  // Example: ranks {5,5,5,9,9} give threes 1 and pairs 1, so Full House, 25.
  if (threes == 1 && pairs == 1) return result(HandFullHouse, 25);
  if (threes == 1) return result(HandThreeOfAKind, 10);
  if (pairs == 2) return result(HandTwoPair, 5);
  if (pairs == 1) return result(HandOnePair, 2);
  return 0;
}

int fnPokerTotals(GameContext& ctx, int movedCard) {
  EngineServices& svc = engineServices(ctx);
  int total = 0;
  std::vector<NewHand> fresh;
  // Rows first, then columns: line l < 5 is row l, else column l - 5.
  for (int l = 0; l < 10; ++l) {
    std::array<int, 5> piles{}, cards{};
    bool complete = true;
    for (int j = 0; j < 5; ++j) {
      piles[static_cast<std::size_t>(j)] = l < 5 ? 5 * l + j : 5 * j + (l - 5);
      cards[static_cast<std::size_t>(j)] = gridCard(ctx, piles[static_cast<std::size_t>(j)]);
      if (cards[static_cast<std::size_t>(j)] == 0) complete = false;
    }
    if (!complete) continue;
    std::string name;
    const int score = fnPokerHandScore(cards[0], cards[1], cards[2], cards[3], cards[4], name);
    if (score <= 0) continue;
    total += score;
    // Lines without the moved card still add to the total but are not shown as new.
    if (movedCard > 0 && std::find(cards.begin(), cards.end(), movedCard) != cards.end())
      fresh.push_back({name, score, piles, cards});
  }
  // A placed card makes its last new hand the one the panel names; without
  // one the panel names none.
  if (movedCard > 0) {
    // Cleared first, so a move that makes no new hand leaves PokerHandCards[0] at 0 and nothing is
    // named.
    ctx.PokerHandCards.fill(0);
    if (!fresh.empty())
      for (std::size_t j = 0; j < 5; ++j) {
        ctx.PokerHandPiles[j] = static_cast<int16_t>(fresh.back().piles[j]);
        ctx.PokerHandCards[j] = static_cast<int16_t>(fresh.back().cards[j]);
      }
  }

  // Each new hand in turn, the total growing by it as it is shown.
  int notShown = 0;
  // notShown starts as the sum of the new hands and shrinks as each is shown. Example: total 30
  // with new hands of 10 and 5 shows 25, then 30.
  for (const NewHand& h : fresh) notShown += h.score;
  for (const NewHand& h : fresh) {
    notShown -= h.score;
    const int running = total - notShown;
    fnDrawPokerPanelText(ctx, h.name, points(h.score), "Total", ": " + points(running));
    svc.uiState->showScore(running);
    const auto& p = h.piles;
    fnHighlightPokerHand(ctx, p[0], p[1], p[2], p[3], p[4]);
    fnPlaySound(ctx, "Pairing", fnGetStateField(ctx, SoundPairing) == "Y");
    // The hand stays inverted during this wait; the second highlight call then restores it.
    ctx.svc.waiter->busyWait(PanelTextWait);
    fnHighlightPokerHand(ctx, p[0], p[1], p[2], p[3], p[4]);
  }

  // The hand named last, while its cards are where they were: a redraw
  // and the undo of a later step show what the move showed.
  std::string name;
  int score = 0;
  // The stored hand is named again only if every pile index lies in 0..24 and still holds the same
  // card.
  bool named = ctx.PokerHandCards[0] > 0;
  for (std::size_t j = 0; named && j < 5; ++j)
    named = ctx.PokerHandPiles[j] >= 0 && ctx.PokerHandPiles[j] < 25 &&
            gridCard(ctx, ctx.PokerHandPiles[j]) == ctx.PokerHandCards[j];
  if (named) {
    const auto& c = ctx.PokerHandCards;
    score = fnPokerHandScore(c[0], c[1], c[2], c[3], c[4], name);
  }
  if (total > 0 && score > 0)
    fnDrawPokerPanelText(ctx, name, points(score), "Total", ": " + points(total));
  else
    fnDrawPokerPanelText(ctx, "", "", "Total", ": " + points(total));
  svc.uiState->showScore(total);
  fnSetStateField(ctx, CurrentScore, std::to_string(total));
  ctx.Main.GameWon = fnIsGameWon(ctx) ? 1 : 0;
  return total;
}

void fnDrawPokerPanel(GameContext& ctx) {
  EngineServices& svc = engineServices(ctx);
  int width = 0, height = 0;
  svc.view->pokerPanelSize(width, height);
  TTableState& t = ctx.TableState;
  // The waste's place as the layout gives it: a stacked waste is drawn up
  // and left of it by its thickness, which changes with every card taken.
  int x = ctx.StockDrawX[1] - (width - ctx.CardWidth) / 2;
  int y = fnTableauPileY(ctx, 10) + (ctx.CardHeight - height) / 2;
  // Small cards leave too little room there: the panel keeps clear of the
  // waste above it and of the grid beside it.
  const int gap = 4;
  int gridLeft = ctx.TableauX[0];
  for (std::size_t p = 1; p < 25; ++p) gridLeft = std::min<int>(gridLeft, ctx.TableauX[p]);
  if (ctx.StockDrawX[1] < gridLeft) {
    x = std::min(x, gridLeft - gap - width);
    // StockBaseY is a board coordinate; subtracting ScrollY gives the window row just below the
    // waste.
    y = std::max(y, ctx.StockBaseY[1] - ctx.TableState.ScrollY() + ctx.CardHeight + gap);
  }
  t.PokerPanelX() = static_cast<int16_t>(x);
  t.PokerPanelY() = static_cast<int16_t>(y);
  t.PokerPanelWidth() = static_cast<int16_t>(width);
  // Stored without the scroll offset, so the text can be placed correctly after the board scrolls.
  t.PokerPanelBufferY() = static_cast<int16_t>(y + t.ScrollY());
  svc.view->drawPokerPanel(x, y);
}

void fnDrawPokerPanelText(GameContext& ctx, const std::string& line1, const std::string& line2,
                          const std::string& label, const std::string& value) {
  const TTableState& t = ctx.TableState;
  // Window y is the stored board y minus the current scroll.
  engineServices(ctx).view->drawPokerPanelText(t.PokerPanelX(), t.PokerPanelBufferY() - t.ScrollY(),
                                               t.PokerPanelWidth(), line1, line2, label, value);
}

void fnHighlightPokerHand(GameContext& ctx, int p1, int p2, int p3, int p4, int p5) {
  IView& view = *engineServices(ctx).view;
  for (int p : {p1, p2, p3, p4, p5}) {
    // Indexes outside the tableau range are skipped, so a partly filled hand record inverts only
    // its valid piles.
    if (p < 0 || p >= MaxTableaus) continue;
    const int x = ctx.TableauX[static_cast<std::size_t>(p)];
    const int y = fnTableauPileY(ctx, p);
    view.invertCardRect(x, y, x + ctx.CardWidth, y + ctx.CardHeight);
  }
}

bool fnNextRankLabel(const GameContext& ctx, int i, std::string& text) {
  text.clear();
  if (i < 0 || i >= MaxFoundations) return false;
  const std::string& pile = ctx.FoundationPiles[static_cast<std::size_t>(i)];
  const int n = fnPileCount(pile);
  // An empty or a full foundation shows no label.
  if (n < 1 || n >= ctx.GameRules[FoundationCapacity]) return false;
  const int top = fnCardRank(fnPileTopCard(pile));
  if (top < 1) return false;
  // Example: foundation i = 1 with a Queen (12) on top gives 12 + 2 = 14, which wraps to 1, the
  // Ace.
  int rank = top + i + 1;
  while (rank > 13) rank -= 13;
  text = fnRankName(rank);
  return true;
}

void fnDrawNextRankLabel(GameContext& ctx, int i, int y) {
  if (i < 0 || i >= MaxFoundations) return;
  std::string text;
  // The result is not needed: on false the text is empty, and the box is still drawn to clear the
  // old label.
  fnNextRankLabel(ctx, i, text);
  const int x = fnGetFoundationX(ctx, i) + (ctx.CardWidth - LabelWidth) / 2;
  engineServices(ctx).view->drawLabelBox(x, y, LabelWidth, LabelHeight, text);
}

void fnDrawFoundationNextRankLabels(GameContext& ctx) {
  for (int i = 0; i < 4; ++i) {
    // Foundations placed off the table get no label.
    if (fnIsOffTable(fnGetFoundationX(ctx, i))) continue;
    const int y = fnGetFoundationY(ctx, i) - LabelHeight - 2;
    fnDrawNextRankLabel(ctx, i, y);
  }
}

int fnDealCounter(const GameContext& ctx, bool& atBoundary) {
  const int w = fnPileCount(ctx.StockPiles[1]);
  // k is the number of drops already made in the current round of 20.
  const int k = fnCountCodeInLog(ctx.MoveLog, 1) % DealsPerRound;
  atBoundary = k == 0 || w == 0;
  // Example: 7 waste cards and 45 drops give k = 5, and min(7, 15) = 7.
  return std::min(w, DealsPerRound - k);
}

bool fnDealCounterAtBoundary(const GameContext& ctx) {
  bool atBoundary = false;
  fnDealCounter(ctx, atBoundary);
  return atBoundary;
}

std::string fnDealCounterText(const GameContext& ctx) {
  bool atBoundary = false;
  const int value = fnDealCounter(ctx, atBoundary);
  // With a value of 7 the text reads "13/20".
  return std::to_string(DealsPerRound - value) + "/" + std::to_string(DealsPerRound);
}

void fnDrawDealCounterBox(GameContext& ctx) {
  const int x = fnGetStockPileX(ctx, 0) + (ctx.CardWidth - CounterWidth) / 2;
  const int y = fnGetStockPileY(ctx, 0) + ctx.CardHeight + 4;
  engineServices(ctx).view->drawLabelBox(x, y, CounterWidth, CounterHeight,
                                         fnDealCounterText(ctx));
}

}  // namespace pz
