/*
 * Finds and tries the piles that can receive a dropped card. fnListDropCandidates measures how
 * much the drop rectangle overlaps the top-card place of each foundation, tableau pile and reserve
 * on the table, and of the waste, and keeps the four largest. fnTryMove passes them in order to
 * fnTryDropOnPile, which repeats the hit test, checks legality, flies the image and executes the
 * move by pile name. fnAutoMoveToFoundation sets a one-card hold and offers the card to each
 * foundation, then to each reserve, in the same way.
 */
#include "engine/drop_targets.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine_ports.h"
#include "engine/legality.h"
#include "engine/moves.h"
#include "engine/piles.h"
#include "engine/placement.h"
#include "engine/poker_grid.h"
#include "engine/rules.h"
#include "engine/tableau_fill.h"
#include "foundation/cards.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "table/geometry.h"

namespace pz {

namespace {

// A pile whose X is at or below this lies off the table and is never a candidate.
constexpr int OffTable = -10000;

// These are the pile names that fnCardXInPile, fnCanDropOn and fnExecuteMove take: the index is
// 0-based and the name's number 1-based (foundation index 2 gives "Dest3"); an unknown kind gives
// an empty name.
std::string pileName(int kind, int index) {
  switch (kind) {
    case DropKindFoundation:
      return "Dest" + std::to_string(index + 1);
    case DropKindTableau:
      return "Fila" + std::to_string(index + 1);
    case DropKindReserve:
      return "Appogg" + std::to_string(index + 1);
    case DropKindWaste:
      return "Mazzo_Vis";
    default:
      return {};
  }
}

const std::string* pileLine(const GameContext& ctx, int kind, int index) {
  switch (kind) {
    case DropKindFoundation:
      return index >= 0 && index < FoundationPileCount
                 ? &ctx.FoundationPiles[static_cast<std::size_t>(index)]
                 : nullptr;
    case DropKindTableau:
      return index >= 0 && index < TableauPileCount
                 ? &ctx.TableauPiles[static_cast<std::size_t>(index)]
                 : nullptr;
    case DropKindReserve:
      return index >= 0 && index < ReservePileCount
                 ? &ctx.ReservePiles[static_cast<std::size_t>(index)]
                 : nullptr;
    case DropKindWaste:
      return &ctx.StockPiles[1];
    default:
      return nullptr;
  }
}

// Every coordinate goes through toInt16 before the test against the card-sized rectangle whose top
// left is (x, y).
bool overlaps(const GameContext& ctx, int left, int top, int right, int bottom, int x, int y) {
  return fnRectsOverlap(toInt16(left), toInt16(top), toInt16(right), toInt16(bottom), toInt16(x),
                        toInt16(y), toInt16(x + ctx.CardWidth), toInt16(y + ctx.CardHeight));
}

// The waste takes drops unless WasteTargetMode is 4 or the waste lies off the table.
bool wasteIsTarget(const GameContext& ctx) {
  return ctx.GameRules[WasteTargetMode] != 4 && fnGetStockPileX(ctx, 1) > OffTable;
}

struct Entry {
  std::string key;
  int kind;
  int index;
};

void addEntry(const GameContext& ctx, std::vector<Entry>& entries, int left, int top, int right,
              int bottom, int x, int y, int kind, int index) {
  // A pile the rectangle does not meet gets no entry.
  if (!overlaps(ctx, left, top, right, bottom, x, y)) return;
  int area = fnOverlapArea(toInt16(left), toInt16(top), toInt16(right), toInt16(bottom), toInt16(x),
                           toInt16(y), toInt16(x + ctx.CardWidth), toInt16(y + ctx.CardHeight));
  // Clamping keeps the area within six digits, so a larger area never makes a longer key.
  area = std::clamp(area, 0, 999999);
  char key[32];
  // The fields are fixed-width and zero-padded, so comparing keys as strings compares area, then
  // kind, then index as numbers: area 1200, kind 4, index 2 gives "001200004002", which sorts
  // below area 1500's "001500005000".
  std::snprintf(key, sizeof key, "%06d%03d%03d", area, std::clamp(kind, 0, 999),
                std::clamp(index, 0, 999));
  entries.push_back({key, kind, index});
}

}  // namespace

// x and y stay 0 for an unknown kind, or for a tableau index outside TableauX. The waste answers
// with its own place at once. Any other pile answers with the fnCardXInPile/fnCardYInPile place
// for its name when it holds cards or when next is set, so an empty pile keeps its own place.
void fnDropTargetPlace(GameContext& ctx, int kind, int index, bool next, int& x, int& y) {
  x = y = 0;
  switch (kind) {
    case DropKindFoundation:
      x = fnGetFoundationX(ctx, index);
      y = fnGetFoundationY(ctx, index);
      break;
    case DropKindTableau:
      if (index >= 0 && index < TableauPileCount) x = ctx.TableauX[static_cast<std::size_t>(index)];
      y = fnTableauPileY(ctx, index);
      break;
    case DropKindReserve:
      x = fnGetReserveX(ctx, index);
      y = fnGetReserveY(ctx, index);
      break;
    case DropKindWaste:
      x = fnGetStockPileX(ctx, 1);
      y = fnGetStockPileY(ctx, 1);
      return;
    default:
      return;
  }
  const std::string* line = pileLine(ctx, kind, index);
  const int count = line ? fnPileCount(*line) : 0;
  if (count > 0 || next) {
    const std::string name = pileName(kind, index);
    x = fnCardXInPile(ctx, name, index, 0, next);
    y = fnCardYInPile(ctx, name, index, 0, next);
  }
}

bool fnListDropCandidates(GameContext& ctx, int left, int top, int right, int bottom,
                          std::array<int, 4>& kinds, std::array<int, 4>& indexes) {
  kinds.fill(DropKindNone);
  indexes.fill(DropKindNone);
  const TGameRules& r = ctx.GameRules;
  std::vector<Entry> entries;
  int x = 0, y = 0;

  const int foundations = numFoundations(r);
  for (int i = 0; i < foundations; ++i) {
    if (fnGetFoundationX(ctx, i) <= OffTable) continue;
    fnDropTargetPlace(ctx, DropKindFoundation, i, false, x, y);
    addEntry(ctx, entries, left, top, right, bottom, x, y, DropKindFoundation, i);
  }

  const int piles = numTableaus(r);
  for (int i = 0; i < piles; ++i) {
    if (ctx.TableauX[static_cast<std::size_t>(i)] <= OffTable) continue;
    if (r[TableauFanMode] == 8) {
      // Grid games: every card of the line is a cell of its own.
      const std::string& line = ctx.TableauPiles[static_cast<std::size_t>(i)];
      // cell counts only the slots holding a card (code > 0), so a gap takes no cell number; the
      // entry's kind is that 1-based number, fnGridSlotPosition gets the 0-based one, and its row
      // output is unused.
      int cell = 0;
      for (int k = 0; k < fnPileCount(line); ++k) {
        if (fnPileCardAt(line, k) <= 0) continue;
        ++cell;
        int row = 0;
        fnGridSlotPosition(ctx, x, y, row, cell - 1);
        addEntry(ctx, entries, left, top, right, bottom, x, y, cell, i);
      }
      continue;
    }
    fnDropTargetPlace(ctx, DropKindTableau, i, false, x, y);
    addEntry(ctx, entries, left, top, right, bottom, x, y, DropKindTableau, i);
  }

  const int reserves = numReserves(r);
  for (int i = 0; i < reserves; ++i) {
    if (fnGetReserveX(ctx, i) <= OffTable) continue;
    fnDropTargetPlace(ctx, DropKindReserve, i, false, x, y);
    addEntry(ctx, entries, left, top, right, bottom, x, y, DropKindReserve, i);
  }

  if (wasteIsTarget(ctx)) {
    fnDropTargetPlace(ctx, DropKindWaste, 0, false, x, y);
    addEntry(ctx, entries, left, top, right, bottom, x, y, DropKindWaste, 0);
  }

  if (entries.empty()) return false;
  // The entries are sorted ascending and read from the end, so the largest overlap comes first,
  // with the higher kind and then the higher index winning ties. With areas 800 and 2000, slot 0
  // gets the 2000 entry; at most four entries are kept.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  for (std::size_t c = 0; c < kinds.size() && c < entries.size(); ++c) {
    const Entry& e = entries[entries.size() - 1 - c];
    kinds[c] = e.kind;
    indexes[c] = e.index;
  }
  return true;
}

bool fnTryMove(GameContext& ctx, int card, int left, int top, int right, int bottom, bool lift,
               bool animate, bool autoPlay, int kind, int index) {
  std::array<int, 4> kinds{};
  std::array<int, 4> indexes{};
  if (kind == DropKindNone) {
    if (!fnListDropCandidates(ctx, left, top, right, bottom, kinds, indexes)) return false;
  } else {
    kinds = {kind, DropKindNone, DropKindNone, DropKindNone};
    indexes = {index, DropKindNone, DropKindNone, DropKindNone};
  }
  // fnFirstMoveGate sees every candidate kind before any is tried; when it refuses, nothing is
  // attempted.
  if (!fnFirstMoveGate(ctx, card, "", kinds)) return false;

  // The grid pairing family has no settled move of its own: a drop there is
  // refused rather than reported as made.
  if (ctx.GameRules[FamilyCode] == 19) return false;

  // The first candidate that takes the card ends the search, and later candidates are never tried.
  for (std::size_t c = 0; c < kinds.size(); ++c) {
    if (kinds[c] == DropKindNone) continue;
    if (fnTryDropOnPile(ctx, card, left, top, right, bottom, lift, animate, autoPlay, kinds[c],
                        indexes[c]))
      return true;
  }
  return false;
}

bool fnTryDropOnPile(GameContext& ctx, int card, int left, int top, int right, int bottom,
                     bool lift, bool animate, bool autoPlay, int kind, int index) {
  EngineServices& svc = engineServices(ctx);
  const TGameRules& r = ctx.GameRules;
  // Animation needs both the caller's animate and a CardsAnimate state field other than "N".
  const bool animated = animate && fnGetStateField(ctx, CardsAnimate) != "N";
  // The frame is copied here, before the lift and the rebuild of the drag image, so every flight
  // starts from the frame as it stood when this call began.
  const TRect frame = ctx.Main.DragFrameRect;
  int x = 0, y = 0;
  std::string target;
  // A single card's drop: lifted off the table, then flown straight to (x, y).
  auto flySingleCard = [&] {
    if (lift) {
      fnLiftCardImage(ctx, card, true);
      fnBuildDragImage(ctx);
    }
    if (animated)
      svc.view->animateCardMove(card, frame.Left, frame.Top, false, true, false, false, y, x);
  };

  switch (kind) {
    case DropKindFoundation:
    case DropKindReserve: {
      // An index outside the pile arrays refuses the drop, and so does a reserve that lies off the
      // table.
      if (!pileLine(ctx, kind, index)) return false;
      if (kind == DropKindReserve && fnGetReserveX(ctx, index) <= OffTable) return false;
      fnDropTargetPlace(ctx, kind, index, false, x, y);
      const std::string name = pileName(kind, index);
      // The hit test is made against the top card's place, not the next slot; legality goes by the
      // pile name.
      if (!overlaps(ctx, left, top, right, bottom, x, y) || !fnCanDropOn(ctx, card, name))
        return false;
      // An automatic foundation move goes by the autoplay name (foundation index 0 gives
      // "Dest_Autoplay1"); a reserve always goes by its plain name.
      target = kind == DropKindFoundation && autoPlay ? "Dest_Autoplay" + std::to_string(index + 1)
                                                      : name;
      flySingleCard();
      break;
    }
    case DropKindTableau: {
      if (!pileLine(ctx, kind, index)) return false;
      fnDropTargetPlace(ctx, kind, index, false, x, y);
      target = pileName(kind, index);
      if (!overlaps(ctx, left, top, right, bottom, x, y) || !fnCanDropOn(ctx, card, target))
        return false;
      // For a tableau drop only the drag image is rebuilt; fnLiftCardImage is not called.
      if (lift) fnBuildDragImage(ctx);
      if (animated) {
        // The flight lands on the next slot, so the place is recomputed with next. The image
        // counts as a single card when it is one card high, and it lands in the back buffer for a
        // single card or when IrregularPiles is "N".
        const bool single = ctx.Main.DragImageHeight == ctx.CardHeight;
        const bool regular = fnGetStateField(ctx, IrregularPiles) == "N";
        fnDropTargetPlace(ctx, kind, index, true, x, y);
        svc.view->animateCardMove(card, frame.Left, frame.Top, false, single, false,
                                  single || regular, y, x);
      }
      break;
    }
    case DropKindWaste: {
      if (!wasteIsTarget(ctx)) return false;
      fnDropTargetPlace(ctx, kind, 0, false, x, y);
      if (!overlaps(ctx, left, top, right, bottom, x, y)) return false;
      const int wasteTop = fnPileTopCard(ctx.StockPiles[1]);
      // Only WasteDropRule 2 lets the waste take a card: there must be a waste top card of the
      // same suit, and the dropped card's rank must be fnNextRank or fnPrevRank of its rank.
      if (wasteTop <= 0 || r[WasteDropRule] != 2) return false;
      if (fnCardSuit(wasteTop) != fnCardSuit(card)) return false;
      const int t = fnCardRank(wasteTop), m = fnCardRank(card);
      if (m != fnNextRank(t) && m != fnPrevRank(t)) return false;
      target = "Stock02";
      flySingleCard();
      break;
    }
    default:
      return false;
  }

  if (!fnExecuteMove(ctx, card, target)) return false;
  // In family 23 a tableau drop calls fnLogReplaceLast(ctx, 1), and every successful drop redraws
  // the deal counter box.
  if (r[FamilyCode] == 23) {
    if (kind == DropKindTableau) fnLogReplaceLast(ctx, 1);
    fnDrawDealCounterBox(ctx);
  }
  return true;
}

bool fnAutoMoveToFoundation(GameContext& ctx, int card, int x, int y, bool autoPlay, bool reserves,
                            int width, int height) {
  TTableState& ts = ctx.TableState;
  // A face-down card is refused at once, with the hold cleared.
  if (fnCardFaceFlag(ctx, card) == '0') {
    ts.HeldCard() = 0;
    ts.HeldRunTopCard() = 0;
    return false;
  }
  // The hold becomes this one card: the drag image is one card high, there are no grab or start
  // offsets, and the drag rectangles lie at the card's own place.
  ctx.Main.DragImageHeight = ctx.CardHeight;
  ts.HeldCard() = static_cast<int16_t>(card);
  ts.HeldRunTopCard() = 0;
  ctx.Main.GrabOffsetX = ctx.Main.GrabOffsetY = 0;
  ctx.Main.DragStartX = ctx.Main.DragStartY = 0;
  fnSetDragRects(ctx, x, y, x + width, y + height);

  const TGameRules& r = ctx.GameRules;
  const int foundations = numFoundations(r);
  bool tryFoundations = true;
  // During autoplay the foundations are skipped only when each one is empty and waits for a base
  // (EmptyFoundationBase); with no foundations at all the flag starts false, so the foundation
  // loop runs and simply has nothing to try.
  if (autoPlay) {
    bool allWaitingForBase = foundations > 0;
    for (int i = 0; i < foundations && allWaitingForBase; ++i) {
      allWaitingForBase = foundationBase(r, i) == EmptyFoundationBase &&
                          fnPileCount(ctx.FoundationPiles[static_cast<std::size_t>(i)]) == 0;
    }
    tryFoundations = !allWaitingForBase;
  }

  bool moved = false;
  if (tryFoundations) {
    // Each foundation on the table (X above -10000, the OffTable value) is offered the card as
    // kind 5 (DropKindFoundation), with a zero-size drop rectangle at the target's own top-card
    // place, so the hit test is made at that place.
    for (int i = 0; i < foundations && !moved; ++i) {
      if (fnGetFoundationX(ctx, i) <= -10000) continue;
      int px = 0, py = 0;
      fnDropTargetPlace(ctx, 5, i, false, px, py);
      moved = fnTryMove(ctx, card, px, py, px, py, true, true, autoPlay, 5, i);
    }
  }
  // Reserves (kind 6, DropKindReserve) are tried the same way, and only when asked for and when no
  // foundation took the card.
  if (reserves && !moved) {
    const int count = numReserves(r);
    for (int i = 0; i < count && !moved; ++i) {
      if (fnGetReserveX(ctx, i) <= -10000) continue;
      int px = 0, py = 0;
      fnDropTargetPlace(ctx, 6, i, false, px, py);
      moved = fnTryMove(ctx, card, px, py, px, py, true, true, autoPlay, 6, i);
    }
  }
  // The hold is cleared whether or not the card moved.
  ts.HeldCard() = 0;
  ts.HeldRunTopCard() = 0;
  return moved;
}

}  // namespace pz
