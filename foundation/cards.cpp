/*
 * Decodes card codes of both decks into suit, rank and colour, and builds the 20-character
 * CardList records. Edits and counts the comma-closed groups of the move log. Also holds the
 * rectangle overlap tests, the random offsets of fanned piles, bounds-checked pile coordinates,
 * and the reset of the run's records and lists. Code groups are read 3 characters at a time
 * through groupAt, so a malformed group reads as -1 and matches no card.
 */
#include "foundation/cards.h"

#include <algorithm>
#include <array>

#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"

namespace pz {

// ---- Card helpers --------------------------------------------------------

namespace {

// Folds the second deck onto the first: 53-104 give 1-52. Other values, 0 and anything above 104,
// pass unchanged, which is how suit and rank give -1 above 104.
int firstDeck(int code) { return (code >= 53 && code <= 104) ? code - 52 : code; }

// The number of the 3-character group starting at i, or -1 when it is not a
// number (a malformed line never matches a card).
int groupAt(std::string_view codes, std::size_t i) {
  return strToIntDef(codes.substr(i, 3), -1);
}

}  // namespace

// Example: 66 folds to 14, diamonds (1); 0 and negative values fall below 14 and give 0.
int fnCardSuit(int code) {
  int c = firstDeck(code);
  if (c < 14) return 0;
  if (c <= 26) return 1;
  if (c <= 39) return 2;
  if (c <= 52) return 3;
  return -1;
}

// Example: 66 folds to 14, giving 14 - 13 = 1, an Ace.
int fnCardRank(int code) {
  int c = firstDeck(code);
  if (c < 14) return c;
  if (c <= 26) return c - 13;
  if (c <= 39) return c - 26;
  if (c <= 52) return c - 39;
  return -1;
}

bool fnIsFirstColour(int code) { return code < 27 || (code >= 53 && code <= 78); }

bool fnIsFaceCard(int code) {
  // The range check comes first because the rank above 104 is -1.
  if (code < 1 || code > 104) return false;
  int r = fnCardRank(code);
  return r >= 11 && r <= 13;
}

std::string fnRankName(int rank) {
  switch (rank) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return std::to_string(rank);
  }
}

int fnPrevRank(int rank) { return rank == 1 ? 13 : rank - 1; }

int fnNextRank(int rank) { return rank == 13 ? 1 : rank + 1; }

bool fnNoDuplicateRanks(std::string_view codes) {
  // Indexed by rank 1-13; slot 0 stays unused. Both decks share ranks, so "001053" (two Aces)
  // gives false.
  std::array<bool, 14> seen{};
  for (std::size_t i = 0; i + 3 <= codes.size(); i += 3) {
    int r = fnCardRank(groupAt(codes, i));
    // Non-numeric groups (-1), holes (0) and codes above 104 all rank 0 or below.
    if (r <= 0) continue;
    if (seen[static_cast<std::size_t>(r)]) return false;
    seen[static_cast<std::size_t>(r)] = true;
  }
  return true;
}

bool fnCodeInList(std::string_view code, std::string_view codes) {
  int c = 0;
  // The match is numeric, so "7" finds "007"; a code that is not a number matches nothing.
  if (!tryStrToInt(code, c)) return false;
  for (std::size_t i = 0; i + 3 <= codes.size(); i += 3)
    if (groupAt(codes, i) == c) return true;
  return false;
}

int fnLongestPileLength(const GameContext& ctx) {
  // Clamped so a bad rules word cannot index past the pile array; each card takes 3 characters of
  // a pile line.
  int n = std::clamp<int>(ctx.GameRules[NumTableausWord], 0, TableauPileCount);
  std::size_t longest = 0;
  for (int i = 0; i < n; ++i)
    longest = std::max(longest, ctx.TableauPiles[static_cast<std::size_t>(i)].size() / 3);
  return static_cast<int>(longest);
}

std::string fnCardCodeText(int code) { return zeroPad(code, 3); }

// ---- The card list -------------------------------------------------------

void fnFillCardList(GameContext& ctx) {
  static const char* const suits[4] = {"CUORI", "QUADR", "FIORI", "PICCH"};
  static const char* const ranks[13] = {"A",  "02", "03", "04", "05", "06", "07",
                                        "08", "09", "10", "J",  "Q",  "K"};
  for (int code = 1; code <= CardCount; ++code) {
    int c = firstDeck(code);
    int suit = (c - 1) / 13;
    int rank = (c - 1) % 13;
    std::string name = std::string(suits[suit]) + "_" + ranks[rank];
    // Name padded to 15 characters, then the suit digit 1-4, the 3-digit code and face flag "1":
    // 20 characters with the flag last. Example: code 53 folds to 1 and gives "CUORI_A", padded,
    // then "1053" and "1".
    ctx.CardList[static_cast<std::size_t>(code - 1)] =
        padRight(name, 15) + std::to_string(suit + 1) + fnCardCodeText(code) + "1";
  }
}

// ---- Overlap tests -------------------------------------------------------

namespace {

struct Box {
  int l, t, r, b;
  bool hasX(int x) const { return x >= l && x <= r; }
  bool hasY(int y) const { return y >= t && y <= b; }
  bool has(int x, int y) const { return hasX(x) && hasY(y); }
};

// Some y from the card's top in 50-pixel steps, not beyond its bottom, lies
// within the pile's vertical range.
bool sampleHits(const Box& card, const Box& pile) {
  for (int y = card.t; y <= card.b; y += 50)
    if (pile.hasY(y)) return true;
  return false;
}

}  // namespace

bool fnRectsOverlap(int16_t cardLeft, int16_t cardTop, int16_t cardRight, int16_t cardBottom,
                    int16_t pileLeft, int16_t pileTop, int16_t pileRight, int16_t pileBottom) {
  Box c{cardLeft, cardTop, cardRight, cardBottom};
  Box p{pileLeft, pileTop, pileRight, pileBottom};
  // A card corner inside the pile is a hit. Otherwise one of the card's vertical edges must lie
  // within the pile's x range before the y samples are tried.
  if (p.has(c.l, c.t) || p.has(c.r, c.t) || p.has(c.l, c.b) || p.has(c.r, c.b)) return true;
  if (!p.hasX(c.l) && !p.hasX(c.r)) return false;
  return sampleHits(c, p);
}

int fnOverlapArea(int16_t cardLeft, int16_t cardTop, int16_t cardRight, int16_t cardBottom,
                  int16_t pileLeft, int16_t pileTop, int16_t pileRight, int16_t pileBottom) {
  Box c{cardLeft, cardTop, cardRight, cardBottom};
  Box p{pileLeft, pileTop, pileRight, pileBottom};
  // The first corner found inside picks the formula, in the order top-left, bottom-right,
  // top-right, bottom-left. Example: card (100,100)-(171,196) and pile (150,150)-(221,246) have
  // only the bottom-right corner inside, giving 21*46 = 966.
  if (p.has(c.l, c.t)) return (p.r - c.l) * (p.b - c.t);
  if (p.has(c.r, c.b)) return (c.r - p.l) * (c.b - p.t);
  if (p.has(c.r, c.t)) return (c.r - p.l) * (p.b - c.t);
  if (p.has(c.l, c.b)) return (p.r - c.l) * (c.b - p.t);
  if (!(p.hasX(c.l) || p.hasX(c.r)) || !sampleHits(c, p)) return 0;
  // With no corner inside, the area is the full card height times the width from the crossing edge
  // to the pile's far side.
  int height = c.b - c.t;
  return p.hasX(c.l) ? (p.r - c.l) * height : (c.r - p.l) * height;
}

// ---- Move log ------------------------------------------------------------

namespace {

// The log without the comma that closes its last group.
std::string_view openLast(std::string_view log) {
  if (!log.empty() && log.back() == ',') log.remove_suffix(1);
  return log;
}

int countIn(std::string_view group, int code) {
  int n = 0;
  for (std::size_t i = 0; i + 3 <= group.size(); i += 3)
    if (groupAt(group, i) == code) ++n;
  return n;
}

}  // namespace

// Example: "001,002," becomes "001,"; "001," or a log with no comma becomes empty.
void fnDropLastGroup(std::string& log) {
  std::string_view s = openLast(log);
  std::size_t p = s.rfind(',');
  log = p == std::string_view::npos ? std::string() : std::string(s.substr(0, p + 1));
}

// Example: "001,002," gives "002", "001,," gives an empty group, and a log with no comma is
// returned whole.
std::string fnLastGroup(std::string_view log) {
  std::string_view s = openLast(log);
  std::size_t p = s.rfind(',');
  return std::string(p == std::string_view::npos ? s : s.substr(p + 1));
}

void fnDropPrevGroup(std::string& log) {
  std::string_view s = openLast(log);
  std::size_t p = s.rfind(',');
  if (p == std::string_view::npos) return;  // one group only: nothing before it
  std::string_view last = s.substr(p + 1);
  std::string_view before = s.substr(0, p);  // up to the end of the previous group
  std::size_t q = before.rfind(',');
  // Example: "001,002,003," becomes "001,003,"; with two groups only the last is left, "002,".
  std::string r = q == std::string_view::npos ? std::string() : std::string(before.substr(0, q + 1));
  r += last;
  r += ',';
  log = std::move(r);
}

void fnLogReplaceLast(GameContext& ctx, int code) {
  fnDropLastGroup(ctx.MoveLog);
  // Example: "001,002," with code 5 becomes "001,005,".
  ctx.MoveLog += fnCardCodeText(code) + ",";
}

int fnCountCodeInLog(std::string_view log, int code) {
  int n = 0;
  std::size_t start = 0;
  // Groups are read comma by comma; a last group with no closing comma is still counted.
  while (start < log.size()) {
    std::size_t end = log.find(',', start);
    if (end == std::string_view::npos) end = log.size();
    n += countIn(log.substr(start, end - start), code);
    start = end + 1;
  }
  return n;
}

bool fnLastGroupHasCode(std::string_view log, int code) {
  return countIn(fnLastGroup(log), code) > 0;
}

// ---- Random card offsets -------------------------------------------------

void fnRandomCardOffsets(GameContext& ctx, int slot) {
  if (slot < 1 || slot > 7) return;
  auto& row = ctx.CardOffsetTable[static_cast<std::size_t>(slot - 1)];
  IRandom& rnd = *ctx.svc.random;
  // Entry 0 is always 0; the first draw only seeds prev and is never stored.
  row[0] = 0;
  int prev = rnd.next(4);
  int sum = 0;
  for (std::size_t e = 1; e <= 12; ++e) {
    int r = rnd.next(4);
    // A draw above 2 after one above 2 becomes 0, and a positive draw not above 2 after one not
    // above 2 becomes 0. prev keeps the value from before the mapping below.
    if (prev > 2 && r > 2)
      r = 0;
    else if (r > 0 && prev <= 2 && r <= 2)
      r = 0;
    prev = r;
    // Draws above 2 turn negative: 3 gives -1, 4 gives -2.
    if (r > 2) r = 2 - r;
    sum += r;
    // Keeps the running sum within -2..2 by shifting the entry by 2. Example: sum 2 plus r 1 makes
    // 3, so the entry becomes -1 and the sum 1.
    if (sum > 2) {
      r -= 2;
      sum -= 2;
    } else if (sum < -2) {
      r += 2;
      sum += 2;
    }
    row[e] = static_cast<int16_t>(r);
  }
  // Entry 13 is left as it is.
}

void fnRandomCardOffsetsAll(GameContext& ctx) {
  for (int slot = 1; slot <= 7; ++slot) fnRandomCardOffsets(ctx, slot);
}

// ---- Pile coordinates ----------------------------------------------------

namespace {

template <std::size_t N>
int16_t getAt(const std::array<int16_t, N>& a, int i) {
  return (i >= 0 && static_cast<std::size_t>(i) < N) ? a[static_cast<std::size_t>(i)] : 0;
}

template <std::size_t N>
void setAt(std::array<int16_t, N>& a, int i, int16_t v) {
  if (i >= 0 && static_cast<std::size_t>(i) < N) a[static_cast<std::size_t>(i)] = v;
}

template <std::size_t N>
int16_t getY(const GameContext& ctx, const std::array<int16_t, N>& a, int i) {
  // Widened before the scroll is subtracted, then narrowed through toInt16.
  return toInt16(static_cast<long>(getAt(a, i)) - ctx.TableState.ScrollY());
}

}  // namespace

int16_t fnGetStockPileX(const GameContext& ctx, int i) { return getAt(ctx.StockPileX, i); }
int16_t fnGetStockPileY(const GameContext& ctx, int i) { return getY(ctx, ctx.StockPileY, i); }
void fnSetStockPileX(GameContext& ctx, int i, int16_t v) { setAt(ctx.StockPileX, i, v); }
void fnSetStockPileY(GameContext& ctx, int i, int16_t v) { setAt(ctx.StockPileY, i, v); }
int16_t fnGetFoundationX(const GameContext& ctx, int i) { return getAt(ctx.FoundationX, i); }
int16_t fnGetFoundationY(const GameContext& ctx, int i) { return getY(ctx, ctx.FoundationY, i); }
void fnSetFoundationX(GameContext& ctx, int i, int16_t v) { setAt(ctx.FoundationX, i, v); }
void fnSetFoundationY(GameContext& ctx, int i, int16_t v) { setAt(ctx.FoundationY, i, v); }
int16_t fnGetReserveX(const GameContext& ctx, int i) { return getAt(ctx.ReserveX, i); }
int16_t fnGetReserveY(const GameContext& ctx, int i) { return getY(ctx, ctx.ReserveY, i); }
void fnSetReserveX(GameContext& ctx, int i, int16_t v) { setAt(ctx.ReserveX, i, v); }
void fnSetReserveY(GameContext& ctx, int i, int16_t v) { setAt(ctx.ReserveY, i, v); }

// ---- Creation and release ------------------------------------------------

void fnGlobalsCreateFree(GameContext& ctx, bool create) {
  if (create) {
    ctx.StateRecord = TStateRecord{};
    fnSetStateField(ctx, ProgramDir, fnProgramDir(ctx));
    fnSetStateField(ctx, CfgFileName, "DATA\\CFG.DAT");
  }
  for (auto& r : ctx.CardList) r.clear();
  for (auto& l : ctx.StockPiles) l.clear();
  for (auto& l : ctx.FoundationPiles) l.clear();
  for (auto& l : ctx.TableauPiles) l.clear();
  for (auto& l : ctx.ReservePiles) l.clear();
  ctx.PileBackup = TPileSet{};
  for (auto* h : {&ctx.UndoStockList, &ctx.UndoFoundationList, &ctx.UndoTableauList,
                  &ctx.UndoReserveList, &ctx.RedoStockList, &ctx.RedoFoundationList,
                  &ctx.RedoTableauList, &ctx.RedoReserveList})
    h->clear();
  ctx.MoveLog.clear();
  ctx.RedoMoveLog.clear();
  ctx.GameCatalogue.clear();
}

void fnGlobalsCreate(GameContext& ctx) { fnGlobalsCreateFree(ctx, true); }

// Clears the same lists but keeps the state record.
void fnGlobalsFree(GameContext& ctx) { fnGlobalsCreateFree(ctx, false); }

}  // namespace pz
