/*
 * Keeps one cell state per card code for the card counter window, plus the static arithmetic that
 * places rows, columns, pictures and suit icons. refreshCounts rebuilds every cell from the pile
 * lines. cardChanged and stockTopChanged change single cells as play goes on and tell the window
 * how much to redraw. The two filters decide which pile kinds may change a cell. Inverted changes
 * only what shown reports, never the recorded state.
 */
#include "engine/card_counter.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "engine/piles.h"
#include "engine/rules.h"
#include "foundation/cards.h"

namespace pz {

namespace {

bool isStockKind(int pileKind) { return pileKind == PileKindStock || pileKind == PileKindWaste; }

// The rules word as a count of piles, kept within the pile list.
int pilesInPlay(const GameContext& ctx, int word, std::size_t listSize) {
  // For example, a word of 30 over a list of 26 lines gives 26, and -1 gives 0, so the loop never
  // indexes past the list.
  return std::clamp<int>(ctx.GameRules[word], 0, static_cast<int>(listSize));
}

}  // namespace

// Thirteen codes per row: 1..13 give row 0, 27 gives row 2, 104 gives row 7.
int CardCounterModel::rowOf(int card) { return card >= 1 && card <= CardCount ? (card - 1) / 13 : -1; }

// Rank 1 lands at 16 and rank 13 at 184, which leaves column 0..15 free for the suit icon.
int CardCounterModel::columnX(int card) { return fnCardRank(card) * 14 + 2; }

std::string CardCounterModel::pictureName(int card, CounterCell shown) {
  switch (shown) {
    case CounterCell::None:
      return "Card_None";
    case CounterCell::Up:
      return "Card_" + std::to_string(fnCardRank(card)) + "_Up";
    case CounterCell::Down:
      return "Card_" + std::to_string(fnCardRank(card)) + "_Down";
    case CounterCell::Blank:
      break;
  }
  return {};
}

const char* CardCounterModel::suitIconName(int row) {
  static const char* const names[] = {"card_hearts", "card_diamonds", "card_clubs", "card_spades"};
  // The double modulo keeps any row inside 0..3: row 5 gives index 1, and row -1 gives 3.
  return names[((row % 4) + 4) % 4];
}

void CardCounterModel::setTableauOnly(bool on) {
  tableauOnly_ = on;
  if (on) stockOnly_ = false;
}

void CardCounterModel::setStockOnly(bool on) {
  stockOnly_ = on;
  if (on) tableauOnly_ = false;
}

CounterCell CardCounterModel::seen(int card) const {
  // Code 0 and codes above CardCount read as Blank, so callers can pass any code.
  return card >= 1 && card <= CardCount ? cells_[static_cast<std::size_t>(card)] : CounterCell::Blank;
}

CounterCell CardCounterModel::shown(int card) const {
  const CounterCell c = seen(card);
  if (!inverted_) return c;
  if (c == CounterCell::Up) return CounterCell::Down;
  if (c == CounterCell::Down) return CounterCell::Up;
  return c;
}

void CardCounterModel::set(int card, CounterCell c) {
  if (card >= 1 && card <= CardCount) cells_[static_cast<std::size_t>(card)] = c;
}

void CardCounterModel::prepareGrid(int numCards) {
  numCards_ = numCards;
  for (int card = 1; card <= CardCount; ++card)
    set(card, card <= numCards ? CounterCell::None : CounterCell::Blank);
}

void CardCounterModel::refreshCounts(const GameContext& ctx) {
  const TGameRules& r = ctx.GameRules;
  // The grid is reset first, so a card that lies on no pile the filters allow stays not met.
  prepareGrid(r[NumCards]);
  auto byFace = [&](int card) {
    if (card > 0) set(card, fnIsFaceUp(ctx, card) ? CounterCell::Up : CounterCell::Down);
  };
  auto eachCard = [](std::string_view line, auto&& f) {
    for (int k = 0; k < fnPileCount(line); ++k) f(fnPileCardAt(line, k));
  };

  if (!tableauOnly_) {
    // Stock cards always count as known face down, whatever their face flags say.
    eachCard(ctx.StockPiles[0], [&](int card) {
      if (card > 0) set(card, CounterCell::Down);
    });
    const std::string& waste = ctx.StockPiles[1];
    // With both a stock and a waste, every waste card has been turned up once, so all of them
    // count as seen face up.
    if (r[HasStock] == 1 && r[HasWaste] == 1) {
      eachCard(waste, [&](int card) {
        if (card > 0) set(card, CounterCell::Up);
      });
    } else if (r[HasStock] == 0 && r[HasWaste] == 1) {
      // Without a stock only the waste's top card has been seen face up.
      const int n = fnPileCount(waste);
      for (int k = 0; k < n; ++k) {
        const int card = fnPileCardAt(waste, k);
        if (card > 0) set(card, k == n - 1 ? CounterCell::Up : CounterCell::Down);
      }
    }
  }
  // With "Stock only" the third stock-group line is also skipped: it is read below with the other
  // piles, by each card's own face.
  if (stockOnly_) return;

  auto piles = [&](std::span<const std::string> list, int word) {
    const int n = pilesInPlay(ctx, word, list.size());
    for (int i = 0; i < n; ++i) eachCard(list[static_cast<std::size_t>(i)], byFace);
  };
  piles(ctx.TableauPiles, NumTableaus);
  piles(ctx.FoundationPiles, NumFoundations);
  piles(ctx.ReservePiles, NumReserves);
  eachCard(ctx.StockPiles[2], byFace);
}

CounterRedraw CardCounterModel::cardChanged(const GameContext& ctx, int card, int pileKind,
                                            bool faceUp, int mode) {
  if (card == -1) {
    // Every filter rebuilds what it shows: under "Tableau only" too, since
    // undo, redo and a loaded game report nothing but this request.
    refreshCounts(ctx);
    return CounterRedraw::All;
  }
  if (card < 1 || card > CardCount) return CounterRedraw::Nothing;
  // For example, with "Tableau only" a change on a waste (kind 2) is wanted false and leaves the
  // cell as it was.
  const bool wanted = (!tableauOnly_ && !stockOnly_) || (stockOnly_ && isStockKind(pileKind)) ||
                      (tableauOnly_ && !isStockKind(pileKind));
  if (!wanted) return CounterRedraw::Nothing;
  set(card, mode == 2 ? CounterCell::None : faceUp ? CounterCell::Up : CounterCell::Down);
  return CounterRedraw::Cell;
}

int CardCounterModel::stockTopChanged(const GameContext& ctx, int step) {
  // Only step 2, the deal from stock to waste, can uncover a card here, and "Tableau only" does
  // not show the waste.
  if (tableauOnly_ || step != 2) return 0;
  const TGameRules& r = ctx.GameRules;
  // When a stock exists, refreshCounts already counts every waste card as face up, so nothing new
  // shows.
  if (r[HasStock] != 0 || r[HasWaste] != 1) return 0;
  const int top = fnPileTopCard(ctx.StockPiles[1]);
  if (top <= 0) return 0;
  set(top, CounterCell::Up);
  return top;
}

}  // namespace pz
