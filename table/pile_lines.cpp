/*
 * Reads and names piles that are stored as strings of three-digit card codes in the game context.
 * The counts come from the game rules, clamped to the list sizes. Card lookups decode one group at
 * a time through fnPileCardAt, which the top-card and find functions build on. Face flags are kept
 * in the last character of each card's CardList record. Pile names map to and from PileRef, and
 * fnPileLine turns a PileRef into a pointer to the stored line.
 */
#include "table/pile_lines.h"

#include <algorithm>

#include "foundation/cards.h"
#include "foundation/rules_words.h"
#include "foundation/text.h"

namespace pz {

namespace {

// A negative count becomes 0, and a count above the list size becomes the size.
int clampCount(int16_t v, int most) { return std::clamp<int>(v, 0, most); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Pile number in `len` characters from 1-based position `from`; -1 when they
// are not a number.
int pileNumber(std::string_view name, int from, int len) {
  int n = 0;
  // Trimming the taken characters lets "Fila7" and "Fila07" both parse as 7.
  if (!tryStrToInt(trim(col(name, from, len)), n)) return -1;
  return n;
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

// ---- Pile counts ----------------------------------------------------------

int numFoundations(const TGameRules& r) { return clampCount(r[NumFoundations], MaxFoundations); }
int numTableaus(const TGameRules& r) { return clampCount(r[NumTableaus], MaxTableaus); }
int numReserves(const TGameRules& r) { return clampCount(r[NumReserves], MaxReserves); }

// ---- Card codes in a line -------------------------------------------------

int fnPileCardAt(std::string_view line, int k) {
  // k is checked against the number of whole groups, so a trailing partial group is never read;
  // e.g. a 7-character line has 2 groups.
  if (k < 0 || k >= fnPileCount(line)) return -1;
  const char* p = line.data() + static_cast<std::size_t>(k) * 3;
  // A group with any non-digit gives -1; "000" decodes to 0, the hole code.
  if (!isDigit(p[0]) || !isDigit(p[1]) || !isDigit(p[2])) return -1;
  return (p[0] - '0') * 100 + (p[1] - '0') * 10 + (p[2] - '0');
}

int fnPileTopCard(std::string_view line) {
  const int n = fnPileCount(line);
  // An empty line and an undecodable top group both give 0, the same value a hole gives.
  if (n == 0) return 0;
  const int c = fnPileCardAt(line, n - 1);
  return c < 0 ? 0 : c;
}

int fnPileFindCard(std::string_view line, int card) {
  const int n = fnPileCount(line);
  // The scan runs from the bottom of the line; searching for 0 finds the first hole.
  for (int k = 0; k < n; ++k)
    if (fnPileCardAt(line, k) == card) return k;
  return -1;
}

// ---- Face flags -----------------------------------------------------------

void fnSetCardFaceFlag(std::span<std::string> cardList, int card, std::string_view flag) {
  // card is 1-based, so card 1 is record 0. Only the first character of flag is stored.
  if (card < 1 || card > static_cast<int>(cardList.size()) || flag.empty()) return;
  std::string& rec = cardList[static_cast<std::size_t>(card - 1)];
  // A short record is padded with spaces so the flag position exists. A longer record keeps its
  // extra characters, and the flag still goes at CardRecordLength - 1.
  if (rec.size() < CardRecordLength) rec.resize(CardRecordLength, ' ');
  rec[CardRecordLength - 1] = flag[0];
}

char fnCardFaceFlag(const GameContext& ctx, int card) {
  // A code outside 1..CardCount gives 0, and so does a record too short to hold the flag.
  if (card < 1 || card > CardCount) return 0;
  const std::string& rec = ctx.CardList[static_cast<std::size_t>(card - 1)];
  return rec.size() >= CardRecordLength ? rec[CardRecordLength - 1] : 0;
}

// ---- Pile names -----------------------------------------------------------

PileRef fnPileFromName(std::string_view name) {
  // The three stock-group names must match in full. fnPileLine picks their StockPiles entry from
  // the kind and ignores the index.
  if (name == "Mazzo") return {PileKindStock, 0};
  if (name == "Mazzo_Vis") return {PileKindWaste, 1};
  if (name == "Mazzo_Waste") return {PileKindSecondWaste, 2};
  // Names number piles from 1 and PileRef from 0. A 0, a number above the list size, or a
  // non-number (-1) gives an invalid reference.
  auto numbered = [](int kind, int n, int most) {
    return n >= 1 && n <= most ? PileRef{kind, n - 1} : PileRef{};
  };
  if (startsWith(name, "Fila"))
    return numbered(PileKindTableau, pileNumber(name, 5, 2), MaxTableaus);
  if (startsWith(name, "Dest"))
    return numbered(PileKindFoundation, pileNumber(name, 5, 2), MaxFoundations);
  if (startsWith(name, "Appogg"))
    return numbered(PileKindReserve, pileNumber(name, 7, 2), MaxReserves);
  return {};
}

std::string fnPileName(PileRef pile) {
  // The number is index + 1 with no zero fill, so a name parsed from "Fila07" is written back as
  // "Fila7".
  const std::string n = std::to_string(pile.index + 1);
  switch (pile.kind) {
    case PileKindStock: return "Mazzo";
    case PileKindWaste: return "Mazzo_Vis";
    case PileKindSecondWaste: return "Mazzo_Waste";
    case PileKindTableau: return "Fila" + n;
    case PileKindFoundation: return "Dest" + n;
    case PileKindReserve: return "Appogg" + n;
    default: return {};
  }
}

std::string* fnPileLine(GameContext& ctx, PileRef pile) {
  // The non-const form reuses the const lookup and removes const from its result; the line belongs
  // to the non-const ctx passed in.
  return const_cast<std::string*>(fnPileLine(static_cast<const GameContext&>(ctx), pile));
}

const std::string* fnPileLine(const GameContext& ctx, PileRef pile) {
  const auto i = static_cast<std::size_t>(pile.index);
  switch (pile.kind) {
    // Stock, waste and second waste are entries 0, 1 and 2 of StockPiles, whatever the index.
    case PileKindStock: return &ctx.StockPiles[0];
    case PileKindWaste: return &ctx.StockPiles[1];
    case PileKindSecondWaste: return &ctx.StockPiles[2];
    // The numbered kinds check the index against their own list, so an out-of-range reference
    // gives null.
    case PileKindTableau: return pile.index >= 0 && pile.index < MaxTableaus ? &ctx.TableauPiles[i] : nullptr;
    case PileKindFoundation:
      return pile.index >= 0 && pile.index < MaxFoundations ? &ctx.FoundationPiles[i] : nullptr;
    case PileKindReserve: return pile.index >= 0 && pile.index < MaxReserves ? &ctx.ReservePiles[i] : nullptr;
    default: return nullptr;
  }
}

// ---- Positions ------------------------------------------------------------

int fnTableauPileY(const GameContext& ctx, int i) {
  if (i < 0 || i >= MaxTableaus) return 0;
  // The result is the on-screen Y: the stored table coordinate less the current ScrollY.
  return ctx.TableauY[static_cast<std::size_t>(i)] - ctx.TableState.ScrollY();
}

}  // namespace pz
