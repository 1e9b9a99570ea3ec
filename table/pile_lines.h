// Pile lines as the table reads them: how many piles of each kind the game
// has, the card codes of a line, the cards' face flags and the pile names.
// A pile is a line of 3-digit card codes, bottom card first; "000" is a hole
// that keeps the other cards in place. A card's face flag is character 20 of
// its CardList record ("1" up, "0" down). The engine's operations on the
// piles are in engine/piles.h.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "foundation/context.h"

namespace pz {

// Pile kinds, as the removal search reports them.
inline constexpr int PileKindNone = -1;
inline constexpr int PileKindStock = 1;        // "Mazzo"
inline constexpr int PileKindWaste = 2;        // "Mazzo_Vis"
inline constexpr int PileKindSecondWaste = 3;  // "Mazzo_Waste"
inline constexpr int PileKindTableau = 4;      // "Fila"n
inline constexpr int PileKindFoundation = 5;   // "Dest"n
inline constexpr int PileKindReserve = 6;      // "Appogg"n

// The pile counts, clamped to the sizes of the pile lists so that loops over
// them never run past a list whatever GAMES.DAT holds.
int numFoundations(const TGameRules& r);
int numTableaus(const TGameRules& r);
int numReserves(const TGameRules& r);

// ---- Card codes in a line -------------------------------------------------

// Number of 3-character groups of a line.
inline int fnPileCount(std::string_view line) { return static_cast<int>(line.size() / 3); }
// The code of group k (0-based from the bottom); -1 when k is outside the line
// or the group is not three digits.
int fnPileCardAt(std::string_view line, int k);
// The top card's code; 0 for an empty line.
int fnPileTopCard(std::string_view line);
// Group index of the card in the line (first match from the bottom), or -1.
int fnPileFindCard(std::string_view line, int card);

// ---- Face flags -----------------------------------------------------------

// Writes the flag ("1" or "0") as character 20 of the card's record; codes
// outside 1..104 and an empty flag are ignored. A short record is padded.
void fnSetCardFaceFlag(std::span<std::string> cardList, int card, std::string_view flag);
// The card's flag character ('1', '0'), or 0 when the card has no record.
char fnCardFaceFlag(const GameContext& ctx, int card);
inline bool fnIsFaceUp(const GameContext& ctx, int card) { return fnCardFaceFlag(ctx, card) == '1'; }

// ---- Pile names -----------------------------------------------------------

// A pile named by its identifier: "Mazzo", "Mazzo_Vis", "Mazzo_Waste",
// "Fila"n, "Dest"n (n in characters 5-6), "Appogg"n (n in characters 7-8);
// "Fila7" and "Fila07" are the same pile. kind is PileKindNone for any other
// name or a number outside the list.
struct PileRef {
  int kind = PileKindNone;
  int index = -1;  // 0-based line of the pile's list
  bool valid() const { return kind != PileKindNone; }
};
PileRef fnPileFromName(std::string_view name);
// "Mazzo", "Mazzo_Vis", "Mazzo_Waste", "Fila"n, "Dest"n, "Appogg"n (no zero fill).
std::string fnPileName(PileRef pile);
// The pile's line, or null for an invalid reference.
std::string* fnPileLine(GameContext& ctx, PileRef pile);
const std::string* fnPileLine(const GameContext& ctx, PileRef pile);

// ---- Positions ------------------------------------------------------------

// TableauY[i] less the table's scroll; 0 for an index outside 0..25.
int fnTableauPileY(const GameContext& ctx, int i);

}  // namespace pz
