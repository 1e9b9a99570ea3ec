// The deal: a 13-digit game number gives the order of the cards (the deal
// array), and the rules record says where they go. No random generator takes
// part, so the same number always gives the same deal.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/cards.h"
#include "foundation/context.h"

namespace pz {

// The suit order of a turn (13 rows of 8 suits: 1 hearts, 2 diamonds,
// 3 clubs, 4 spades) and the slot increments of each digit (10 rows of 8).
extern const std::array<std::array<int, 8>, 13> SuitOrderTable;
extern const std::array<std::array<int, 8>, 10> IncrementTable;

inline constexpr const char* kDealOrderError = "Error 01 - fnGameNumberCardsArray";

// The card order of a game number for `numCards` cards: `deal` gets
// numCards entries, each a card code or 0 for a slot no card reached (only
// with fewer than 52 cards). The number is read as its last 13 digits, filled
// with zeros on the left; a character that is not a digit counts as 0.
// False (and `deal` empty) when numCards is not 1..52 or 104: no order exists.
bool fnGameNumberCardsArray(std::string_view dealNumber, int numCards, std::vector<int>& deal);
// The same for the current game (DealNumber, NumCards). An impossible card
// count is told by whoever deals (the new game, with kDealOrderError).
bool fnGameNumberCardsArray(GameContext& ctx, std::vector<int>& deal);

// Index of a free (0) slot: forward from the position to the end, backward
// from it down to 0; when none was found that way, the first from index 0
// upward; -1 when the array is full.
int fnFindFreeSlot(const std::vector<int>& deal, int position, bool forward);

// The deal array as text: the 3-digit codes, "000" for a free slot.
std::string fnDealArrayText(const std::vector<int>& deal);

// What a foundation deal code deals onto foundation `i` (0-based). The deal
// reads the codes through this one rule, and the catalogue's checks refuse
// every code the deal cannot honour through it too.
enum class FoundationDealKind {
  NoCard,      // 0; 92 (copies foundation 1's base); 96 (Aces come up after the deal)
  PickedCard,  // a card picked from the deal order: 20, 21, 91, 51..63
  FixedCard,   // one named card: 93, 94, 95 by foundation; c + 13 x i below 100; c - 100 from 100
  NoSuchCard,  // the code names no card (100, a code past the pack, 95 past foundation 8)
};
struct FoundationDeal {
  FoundationDealKind kind;
  int card;  // the named card of a FixedCard code, else 0
};
constexpr FoundationDeal fnFoundationDeal(int dealCode, int i) {
  using K = FoundationDealKind;
  if (dealCode == 0 || dealCode == 92 || dealCode == 96) return {K::NoCard, 0};
  if (dealCode == 20 || dealCode == 21 || dealCode == 91 || (dealCode >= 51 && dealCode <= 63))
    return {K::PickedCard, 0};
  int card = 0;
  if (dealCode == 93 || dealCode == 94)
    card = i * 13 + 1;
  else if (dealCode == 95)
    card = i < 4 ? (i + 1) * 13 : i < 8 ? (i - 4) * 13 + 1 : 0;
  else
    card = dealCode >= 100 ? dealCode - 100 : dealCode + 13 * i;
  if (card < 1 || card > CardCount) return {K::NoSuchCard, 0};
  return {K::FixedCard, card};
}
// The cards the code deals onto the foundation: 1 or 0.
constexpr int fnFoundationDealCount(int dealCode, int i) {
  const FoundationDealKind k = fnFoundationDeal(dealCode, i).kind;
  return k == FoundationDealKind::PickedCard || k == FoundationDealKind::FixedCard ? 1 : 0;
}

// Deals the current game onto the (cleared) piles: every step of the rules
// record, the foundation deal codes, face modes and post-deal arrangements.
// False when the card order could not be made (nothing is dealt then, and
// nothing is said: the caller tells the user).
bool fnDealGame(GameContext& ctx);

// count <= 1000: moves `count` cards from the front of the deal array to the
// end of the pile line, face down; count > 1000: the first card of rank
// count - 1000, face down. Stops quietly when the deal array runs out.
void fnDealCardsToPile(GameContext& ctx, int count, std::vector<int>& deal,
                       std::span<std::string> list, int index);
// Face flags of the cards of a pile line: mode n >= 1 the last n cards get
// `flag`; -1 cards 1, 3, 5, ... (bottom first) up, the others down; -2 the
// opposite; -3 the bottom card up, all others down; other modes nothing.
void fnSetPileFaceFlags(GameContext& ctx, std::string_view line, int mode, std::string_view flag);

// Puts the card on the first foundation that takes it (foundation `index`,
// or any of the foundations in play for -1), face up, and scores it.
bool fnDealCardToFoundation(GameContext& ctx, int card, int index);
// k 0..3 tries foundations 0-3, k 6..9 foundations 4-7, other k 0-7.
bool fnDealCardToFoundationGroup(GameContext& ctx, int card, int k);
// Foundation deal codes 93, 94, 95: every tableau card that fits goes up.
void fnDealAutoFoundations(GameContext& ctx);
// Each pile of the list whose bottom card is a King gives that King to the
// bottom of the stock and gets the first card of the stock that is not a
// King, face up, on top; the pile's other cards stay.
void fnMoveKingsToStock(GameContext& ctx, std::span<std::string> list);
// Writes the card into the first "000" slot of line `index`; refuses a card
// whose rank the line already holds, or a line with no free slot.
bool fnPlaceCardWithoutRankRepeat(GameContext& ctx, std::span<std::string> list, int index,
                                  int card);

}  // namespace pz
