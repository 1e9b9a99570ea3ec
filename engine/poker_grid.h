// The small board displays some families keep beside the piles: the poker
// grid (family 9: tableau piles 1..25 as a 5 x 5 grid, each complete row and
// column scored as a poker hand, with the score panel), the next-rank labels
// above the foundations (family 10) and the deal counter box (family 23).
// Drawing goes through the view port (engine/engine_ports.h).
#pragma once

#include <string>

#include "foundation/context.h"

namespace pz {

// Hand names as the panel shows them.
inline constexpr const char* HandRoyalFlush = "Royal Flush";
inline constexpr const char* HandStraightFlush = "Straight Flush";
inline constexpr const char* HandFlush = "Flush";
inline constexpr const char* HandStraight = "Straight";
inline constexpr const char* HandFourOfAKind = "Four of a Kind";
inline constexpr const char* HandFullHouse = "Full House";
inline constexpr const char* HandThreeOfAKind = "Three of a Kind";
inline constexpr const char* HandTwoPair = "Two Pair";
inline constexpr const char* HandOnePair = "One Pair";

// The score of five cards as a poker hand (Royal Flush 100, Straight Flush
// 75, Four of a Kind 50, Full House 25, Flush 20, Straight 15, Three of a
// Kind 10, Two Pair 5, One Pair 2), tested suit first, then the straights,
// then the rank counts; the Ace is low, or high only in A-10-J-Q-K. handName
// gets the hand's name, empty for 0. A code outside 1..104 scores 0.
int fnPokerHandScore(int c1, int c2, int c3, int c4, int c5, std::string& handName);

// Family 9, after a move (movedCard: the card just placed, 0 for none):
// scores every complete row, then every complete column; each new hand (a
// scoring line through the moved card) is shown in turn on the panel with
// the running total, inverted for half a second with the "Pairing" sound;
// then the panel and the score label show the total, CurrentScore takes it
// and GameWon follows the win test. The panel goes on naming the last new
// hand (0: the one named before) while its cards stay where they are.
// Returns the total.
int fnPokerTotals(GameContext& ctx, int movedCard);

// Draws the "Panel_pk" picture beside the grid (centred on the waste's
// place and on tableau pile 11's row) and records its place in the table state.
void fnDrawPokerPanel(GameContext& ctx);
// Writes the panel's two lines, its label and its value.
void fnDrawPokerPanelText(GameContext& ctx, const std::string& line1, const std::string& line2,
                          const std::string& label, const std::string& value);
// Inverts the card of each of the five grid piles (0-based tableau indexes);
// a second call restores them.
void fnHighlightPokerHand(GameContext& ctx, int p1, int p2, int p3, int p4, int p5);

// Family 10: foundation i (0-based) shows the rank after its top card,
// counted i + 1 further on (Ace after King), while it holds at least one
// card and fewer than FoundationCapacity. True and the rank's name in text
// when a label shows; false and an empty text otherwise.
bool fnNextRankLabel(const GameContext& ctx, int i, std::string& text);
// Draws foundation i's label box (21 x 14, centred over the foundation) with
// its top at window y; without a label the background comes back.
void fnDrawNextRankLabel(GameContext& ctx, int i, int y);
// The labels of foundations 1..4 that lie on the table, just above them.
void fnDrawFoundationNextRankLabels(GameContext& ctx);

// Family 23: W cards on the waste, M drops logged (code 1 in MoveLog),
// k = M mod 20. Returns min(W, 20 - k); atBoundary is k = 0 or W = 0.
int fnDealCounter(const GameContext& ctx, bool& atBoundary);
bool fnDealCounterAtBoundary(const GameContext& ctx);
// The counter text: (20 - value) + "/20".
std::string fnDealCounterText(const GameContext& ctx);
// The 40-pixel box below the stock showing the counter text.
void fnDrawDealCounterBox(GameContext& ctx);

}  // namespace pz
