/*
 * Finds where the cards of each pile lie and what lies under a point on the table. Each query
 * first turns a pile name or reference into a Pile, which pairs the pile's text line with its
 * place and the fan word of its group. The position functions then walk the pile's cards and add
 * one step per card passed, with the step picked by fan word and card face. fnLocatePileCard tests
 * pile areas in a fixed order (stock group, tableau, foundations, reserves) and leaves the pick
 * inside a fanned pile to fnFannedPileCardAt. fnFindCardOnTable runs that hit test again at one
 * probe point of each pile.
 */
#include "table/geometry.h"

#include <algorithm>

#include "foundation/cards.h"
#include "foundation/rules_words.h"
#include "foundation/state_record.h"
#include "table/pile_lines.h"
#include "table/table_state.h"

namespace pz {

namespace {

// A named pile with its place (window coordinates) and fan word.
struct Pile {
  PileRef ref;
  // Points at the pile's text line as fnPileLine finds it; null when the reference names no pile,
  // and then valid() is false and the place stays 0, 0.
  const std::string* line = nullptr;
  int x = 0, y = 0;
  int fan = 0;
  bool valid() const { return line != nullptr; }
  // Stock, waste and second waste are never fanned: every position query answers their own place
  // for any card.
  bool stockGroup() const {
    return ref.kind == PileKindStock || ref.kind == PileKindWaste ||
           ref.kind == PileKindSecondWaste;
  }
  int count() const { return line ? fnPileCount(*line) : 0; }
};

// The stock group falls to the default branch and keeps fan 0, so no step is ever added for those
// piles.
Pile pileOf(const GameContext& ctx, PileRef ref) {
  Pile p;
  p.ref = ref;
  p.line = fnPileLine(ctx, ref);
  if (!p.line) return p;
  const int i = ref.index;
  switch (ref.kind) {
    case PileKindTableau:
      p.x = ctx.TableauX[i], p.y = fnTableauPileY(ctx, i), p.fan = ctx.GameRules[TableauFanMode];
      break;
    case PileKindFoundation:
      p.x = fnGetFoundationX(ctx, i), p.y = fnGetFoundationY(ctx, i);
      p.fan = ctx.GameRules[FoundationFanMode];
      break;
    case PileKindReserve:
      p.x = fnGetReserveX(ctx, i), p.y = fnGetReserveY(ctx, i);
      p.fan = ctx.GameRules[ReserveFanMode];
      break;
    default:
      p.x = fnGetStockPileX(ctx, i), p.y = fnGetStockPileY(ctx, i);
      break;
  }
  return p;
}

// The name goes through fnPileFromName, so "Fila3" and "Fila03" give the same pile.
Pile pileOf(const GameContext& ctx, std::string_view name) {
  return pileOf(ctx, fnPileFromName(name));
}

// Vertical step after a card of a downward fan.
int downStep(const GameContext& ctx, int code) {
  // A face-down card is followed by the smaller or larger down step of TableState, and a face-up
  // card by the face-up step.
  return fnIsCardFaceDown(ctx, code) ? ctx.TableState.FanStepDownV() : ctx.TableState.FanStepUpV();
}

// Horizontal step after a card of a rightward fan (words 2, 4 and 6).
int rightStep(const GameContext& ctx, int fan, int code) {
  const TTableState& t = ctx.TableState;
  // Side by side (word 4): each card takes a full card width plus the fixed gap, so no two cards
  // overlap.
  if (fan == 4) return ctx.CardWidth + t.FanStepFixedH();
  if (fan == 6) return t.FanStep6H();
  return fnIsCardFaceDown(ctx, code) ? t.FanStepDownH() : t.FanStepUpH();
}

// Cards 1..last (1-based) of a pile: those passed before the card asked for.
int lastCounted(int n, int k, bool includeTop) { return includeTop ? n - k : n - k - 1; }

// Integer division of the client width by the slot width, never below one column; the slotWidth >
// 0 test keeps a zero or negative card width from dividing by zero. Example: CardWidth 71 gives
// 83-pixel slots, and 800 pixels hold 9 columns.
int gridColumns(const GameContext& ctx) {
  const int slotWidth = ctx.CardWidth + 12;
  return slotWidth > 0 ? std::max(1, tableServices(ctx).window->metrics().clientWidth / slotWidth)
                       : 1;
}

}  // namespace

// Example with 9 columns and slot 10: column 1, row 1; the row is odd, so x = 8 * 83 - 83 = 581
// before TableauX[0] is added, and the snake runs back from the right. A negative slot is taken as
// slot 0.
void fnGridSlotPosition(const GameContext& ctx, int& x, int& y, int& row, int slot) {
  const int slotWidth = ctx.CardWidth + 12, rowHeight = ctx.CardHeight + 8;
  const int columns = gridColumns(ctx);
  const int k = std::max(0, slot);
  const int column = k % columns;
  row = k / columns;
  x = column * slotWidth;
  if (row % 2 == 1) x = (columns - 1) * slotWidth - x;
  x += ctx.TableauX[0];
  y = row * rowHeight + fnTableauPileY(ctx, 0);
}

bool fnFindGridCard(const GameContext& ctx, int card, int& x, int& y) {
  // Card numbers of 0 or below are not searched and answer false.
  const int k = card > 0 ? fnPileFindCard(ctx.TableauPiles[0], card) : -1;
  if (k < 0) return false;
  int row = 0;
  fnGridSlotPosition(ctx, x, y, row, k);
  return true;
}

bool fnIsCardFaceDown(const GameContext& ctx, int card) {
  return card >= 1 && fnCardFaceFlag(ctx, card) == '0';
}

int fnCardYInPile(const GameContext& ctx, std::string_view name, int, int k, bool includeTop) {
  const Pile p = pileOf(ctx, name);
  if (!p.valid()) return 0;
  if (p.stockGroup()) return p.y;
  const int n = p.count();
  int y = p.y;
  // Word 7 lowers the whole pile by one face-up step, but only while the pile holds more than k
  // cards.
  if (p.fan == 7 && n > k) y += ctx.TableState.FanStepUpV();
  // Reserves fan down for words 1 and 5, other piles only for word 1; word 5 adds the fixed step
  // whatever the face.
  const bool fansDown = p.ref.kind == PileKindReserve ? (p.fan == 1 || p.fan == 5) : p.fan == 1;
  if (fansDown) {
    const int last = lastCounted(n, k, includeTop);
    for (int j = 0; j < last; ++j) {
      const int code = fnPileCardAt(*p.line, j);
      // A negative card code adds no step, so the card after it shares its place.
      if (code < 0) continue;
      y += p.fan == 1 ? downStep(ctx, code) : ctx.TableState.FanStepFixedV();
    }
  }
  // In the grid the pile's own Y is dropped: fnGridSlotPosition overwrites y with the slot row's
  // Y, and the slot number is the count of cards passed.
  if (p.ref.kind == PileKindTableau && p.fan == 8) {
    int x = 0, row = 0;
    fnGridSlotPosition(ctx, x, y, row, lastCounted(n, k, includeTop));
  }
  return y;
}

int fnCardXInPile(const GameContext& ctx, std::string_view name, int pileIndex, int k,
                  bool includeTop) {
  const Pile p = pileOf(ctx, name);
  if (!p.valid()) return 0;
  if (p.stockGroup()) return p.x;
  const int n = p.count();
  const bool tableau = p.ref.kind == PileKindTableau;
  int x = p.x;
  // Word 6 fans right only for the tableau; for foundations and reserves it leaves X at the pile's
  // place.
  const bool fansRight = tableau ? (p.fan == 2 || p.fan == 4 || p.fan == 6)
                                 : (p.fan == 2 || p.fan == 4);
  if (fansRight) {
    const int last = lastCounted(n, k, includeTop);
    // rightStep receives the fan word, so word 4 adds whole card widths and words 2 and 6 add
    // face-dependent steps.
    for (int j = 0; j < last; ++j) x += rightStep(ctx, p.fan, fnPileCardAt(*p.line, j));
  }
  if (tableau && p.fan == 8) {
    int y = 0, row = 0;
    fnGridSlotPosition(ctx, x, y, row, lastCounted(n, k, includeTop));
  }
  // Hand-laid piles: each card of a downward tableau fan keeps its own small
  // offset, looked up by the card's place in the pile.
  if (tableau && p.fan == 1 && fnGetStateField(ctx, IrregularPiles) != "N" && pileIndex >= 0 &&
      pileIndex < MaxTableaus) {
    int c;  // 1-based number of the card asked for
    // When k is 0 and includeTop is false, c is the count of the tableau pile named by pileIndex
    // in ctx, not of the pile found by name.
    if (includeTop)
      c = n - k + 1;
    else if (k > 0)
      c = n - k;
    else
      c = fnPileCount(ctx.TableauPiles[static_cast<std::size_t>(pileIndex)]);
    int column = c - 1;
    // Example: card 15 gives column 14, then 14 % 12 = 2; columns 0 to 12 are used as they are.
    if (column > 12) column %= 12;
    // Pile index 8 reads offset row 2; indices 0 to 6 read their own row.
    const int row = pileIndex > 6 ? pileIndex % 6 : pileIndex;
    // An empty pile gives c = 0 and column -1, so no offset is added.
    if (column >= 0) x += ctx.CardOffsetTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
  return x;
}

int fnPileExtent(const GameContext& ctx, std::string_view name) {
  const Pile p = pileOf(ctx, name);
  if (!p.valid()) return 0;
  const int n = p.count();
  int y = p.y;
  // Only the cards below the top one add steps; the top card then adds its full height. Words
  // other than 1 and 5 add no step, so the extent is the pile's Y plus CardHeight.
  for (int j = 0; j + 1 < n; ++j) {
    const int code = fnPileCardAt(*p.line, j);
    if (p.fan == 1)
      y += downStep(ctx, code);
    else if (p.fan == 5)
      y += ctx.TableState.FanStepFixedV();
  }
  return y + ctx.CardHeight;
}

int fnFannedPileCardAt(const GameContext& ctx, std::string_view kind, std::string_view pile,
                       int index, int x, int y, int& cardX, int& cardY) {
  // Only "Fila" and "Appogg" piles with an index inside their group's range are searched; anything
  // else answers 0 and leaves cardX and cardY unchanged.
  if (pile.empty()) return 0;
  const bool tableau = kind == "Fila";
  if (!tableau && kind != "Appogg") return 0;
  if (index < 0 || index >= (tableau ? MaxTableaus : MaxReserves)) return 0;
  const TTableState& t = ctx.TableState;
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  const int px = tableau ? ctx.TableauX[static_cast<std::size_t>(index)] : fnGetReserveX(ctx, index);
  const int py = tableau ? fnTableauPileY(ctx, index) : fnGetReserveY(ctx, index);
  const int fan = ctx.GameRules[tableau ? TableauFanMode : ReserveFanMode];
  const int n = fnPileCount(pile);

  // Vertical fans: each card owns a band from its Y down to the next card's Y, and the last card
  // owns its whole height. Example: pile Y 100, face-up steps of 20, 3 cards: bands 100-120,
  // 120-140 and 140 to 140 + CardHeight - 1. The shared edge 120 goes to the lower card because it
  // is tested first. Word 3 has step 0, so every hit answers the top card at the pile's place.
  if (fan == 1 || fan == 3 || fan == 5) {
    int y0 = py;
    for (int j = 0; j < n; ++j) {
      const int code = fnPileCardAt(pile, j);
      const int step = fan == 1 ? downStep(ctx, code) : fan == 5 ? t.FanStepFixedV() : 0;
      const int bandEnd = j == n - 1 ? y0 + CH - 1 : y0 + step;
      if (y0 <= y && y <= bandEnd) {
        if (fan == 3) {
          cardX = px, cardY = py;
          return fnPileTopCard(pile);
        }
        // X comes from fnCardXInPile with k = n - 1 - j, so it picks up the hand-laid offsets; for
        // n = 3 and j = 0, k = 2 names card 1.
        cardX = fnCardXInPile(ctx, std::string(kind) + std::to_string(index + 1), index,
                              n - 1 - j, false);
        cardY = y0;
        return code;
      }
      y0 += step;
    }
    return 0;
  }
  if (fan == 7) {
    // The pile is squared one step lower: its top card is the one to take.
    cardX = px, cardY = py + t.FanStepUpV();
    return fnPileTopCard(pile);
  }
  if (fan == 2 || fan == 4 || fan == 6) {
    int x0 = px;
    for (int j = 0; j < n; ++j) {
      const int code = fnPileCardAt(pile, j);
      int step, bandEnd;
      // With word 4 each band is one card wide and the fixed gap between cards hits nothing.
      if (fan == 4) {
        step = CW + t.FanStepFixedH();
        bandEnd = x0 + CW;
      } else {
        // Word 6 steps by FanStep6V for a face-down card and by FanStep6H for a face-up card.
        step = fan == 6 ? (fnIsCardFaceDown(ctx, code) ? t.FanStep6V() : t.FanStep6H())
                        : rightStep(ctx, 2, code);
        bandEnd = j == n - 1 ? x0 + CW - 1 : x0 + step;
      }
      if (x0 <= x && x <= bandEnd) {
        cardX = x0, cardY = py;
        return code;
      }
      x0 += step;
    }
    return 0;
  }
  if (fan == 8) {
    // Grid slots are tested in pile order with edges included, so where two slot rectangles touch,
    // the earlier card wins.
    for (int j = 0; j < n; ++j) {
      const int code = fnPileCardAt(pile, j);
      if (code <= 0) continue;
      int sx = 0, sy = 0, row = 0;
      fnGridSlotPosition(ctx, sx, sy, row, j);
      if (sx <= x && x <= sx + CW && sy <= y && y <= sy + CH) {
        cardX = sx, cardY = sy;
        return code;
      }
    }
  }
  return 0;
}

PileHit fnLocatePileCard(const GameContext& ctx, int x, int y) {
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  PileHit hit;
  auto cardRect = [&](int cx, int cy) { return TableRect{cx, cy, cx + CW, cy + CH}; };

  // A stock-group hit covers the pile's whole card rectangle and answers its top card; piles whose
  // X is off the table are skipped.
  for (int i = 0; i < StockPileCount; ++i) {
    const Pile p = pileOf(ctx, PileRef{i == 0 ? PileKindStock : i == 1 ? PileKindWaste
                                                                       : PileKindSecondWaste,
                                       i});
    if (fnIsOffTable(p.x)) continue;
    const TableRect r = cardRect(p.x, p.y);
    if (r.contains(x, y)) return {fnPileTopCard(*p.line), fnPileName(p.ref), r};
  }

  const int nt = numTableaus(ctx.GameRules);
  const int tableauFan = ctx.GameRules[TableauFanMode];
  auto tableauCard = [&](const Pile& p, PileHit& h) {
    int cx = 0, cy = 0;
    const int card = fnFannedPileCardAt(ctx, "Fila", *p.line, p.ref.index, x, y, cx, cy);
    if (card <= 0) return false;
    h = {card, fnPileName(p.ref), cardRect(cx, cy)};
    return true;
  };
  // Side-by-side rows are tried from the last pile back to the first, and a pile whose row holds
  // the point but has no card under it lets the search go on to the pile before it.
  if (tableauFan == 4) {
    for (int i = nt - 1; i >= 0; --i) {
      const Pile p = pileOf(ctx, PileRef{PileKindTableau, i});
      if (fnIsOffTable(p.x)) continue;
      const int right = fnCardXInPile(ctx, fnPileName(p.ref), i, 0, false) + CW;
      if (TableRect{p.x, p.y, right, p.y + CH}.contains(x, y) && tableauCard(p, hit)) return hit;
    }
  } else {
    for (int i = 0; i < nt; ++i) {
      const Pile p = pileOf(ctx, PileRef{PileKindTableau, i});
      if (fnIsOffTable(p.x)) continue;
      const std::string name = fnPileName(p.ref);
      bool inside = false;
      // Words 1 and 3 take the pile's column down to its extent, words 2 and 6 take its row up to
      // the top card's right edge, and word 8 takes the whole table; for any other word no tableau
      // area holds the point.
      if (tableauFan == 1 || tableauFan == 3)
        inside = TableRect{p.x, p.y, p.x + CW, fnPileExtent(ctx, name)}.contains(x, y);
      else if (tableauFan == 2 || tableauFan == 6)
        inside = TableRect{p.x, p.y, fnCardXInPile(ctx, name, i, 0, false) + CW, p.y + CH}
                     .contains(x, y);
      else if (tableauFan == 8)
        inside = true;
      if (!inside) continue;
      // The first pile whose area holds the point decides.
      if (tableauCard(p, hit)) return hit;
      // A tableau area holding the point but no card ends the tableau search, and the foundations
      // are tried next.
      break;
    }
  }

  const int foundationFan = ctx.GameRules[FoundationFanMode];
  for (int i = 0; i < FoundationPileCount; ++i) {
    const Pile p = pileOf(ctx, PileRef{PileKindFoundation, i});
    if (fnIsOffTable(p.x)) continue;
    const std::string name = fnPileName(p.ref);
    TableRect r = cardRect(p.x, p.y);
    // A vertically fanned foundation is hit only on its top card: one card height ending at the
    // pile's extent.
    if (foundationFan == 1 || foundationFan == 3) {
      const int extent = fnPileExtent(ctx, name);
      r = {p.x, extent - CH, p.x + CW, extent};
    } else if (foundationFan == 2) {
      r = cardRect(fnCardXInPile(ctx, name, i, 0, false), p.y);
    }
    if (r.contains(x, y)) return {fnPileTopCard(*p.line), name, r};
  }

  const int reserveFan = ctx.GameRules[ReserveFanMode];
  const int nr = numReserves(ctx.GameRules);
  for (int i = 0; i < nr; ++i) {
    const Pile p = pileOf(ctx, PileRef{PileKindReserve, i});
    if (fnIsOffTable(p.x)) continue;
    const std::string name = fnPileName(p.ref);
    TableRect r = cardRect(p.x, p.y);
    if (reserveFan == 1 || reserveFan == 3 || reserveFan == 5)
      r = {p.x, p.y, p.x + CW, fnPileExtent(ctx, name)};
    else if (reserveFan == 2)
      r = cardRect(fnCardXInPile(ctx, name, i, 0, false), p.y);
    // A reserve area answers even when it is empty; the hit then names the pile with card 0.
    if (!r.contains(x, y)) continue;
    int card = 0, cx = 0, cy = 0;
    if (!p.line->empty()) {
      card = fnFannedPileCardAt(ctx, "Appogg", *p.line, i, x, y, cx, cy);
      // Special mode -11 cuts the answered rectangle off at the bottom of the hit card.
      if (card > 0 && ctx.GameRules[ReserveSpecialMode] == -11) r.bottom = cy + CH;
    }
    return {card, name, r};
  }
  return hit;
}

bool fnFindCardOnTable(const GameContext& ctx, int card, TableRect& rect) {
  if (card < 1) return false;
  const int CW = ctx.CardWidth, CH = ctx.CardHeight;
  auto probe = [&](int px, int py) {
    const PileHit h = fnLocatePileCard(ctx, px, py);
    if (h.card != card) return false;
    rect = h.rect;
    return true;
  };

  // A stock-group card is found anywhere in its pile, not only on top, and its rectangle is the
  // pile's place.
  for (int i = 0; i < StockPileCount; ++i) {
    const int y = fnGetStockPileY(ctx, i);
    if (y > OffTable && fnPileFindCard(ctx.StockPiles[static_cast<std::size_t>(i)], card) >= 0) {
      const int x = fnGetStockPileX(ctx, i);
      rect = {x, y, x + CW, y + CH};
      return true;
    }
  }

  // A pile is probed on its top card.
  auto topProbe = [&](const Pile& p) {
    const std::string name = fnPileName(p.ref);
    const bool tableau = p.ref.kind == PileKindTableau;
    const int topX = fnCardXInPile(ctx, name, p.ref.index, 0, false);
    // The probe point lies one pixel inside the top card: at its X for rightward fans, and at the
    // pile's extent less one for downward fans, with tableau piles using the top card's X so that
    // hand-laid offsets count.
    if (p.fan == 2 || (tableau && p.fan == 6)) return probe(topX + 1, p.y + 1);
    if (p.fan == 1 || p.fan == 3 || (p.ref.kind == PileKindReserve && p.fan == 5))
      return probe((tableau ? topX : p.x) + 1, fnPileExtent(ctx, name) - 1);
    return probe(p.x + 1, p.y + 1);
  };

  for (int i = 0; i < FoundationPileCount; ++i) {
    const Pile p = pileOf(ctx, PileRef{PileKindFoundation, i});
    if (p.y >= OffTable + 1 && topProbe(p)) return true;
  }

  for (int i = 0; i < TableauPileCount; ++i) {
    const Pile p = pileOf(ctx, PileRef{PileKindTableau, i});
    if (p.y < OffTable + 1) continue;
    // Only tableau pile 0 holds the grid; other piles with word 8 are passed over.
    if (p.fan == 8) {
      int x = 0, y = 0;
      if (i == 0 && fnFindGridCard(ctx, card, x, y)) {
        rect = {x, y, x + CW, y + CH};
        return true;
      }
      continue;
    }
    if (p.fan == 4) {
      const std::string name = fnPileName(p.ref);
      // Side-by-side piles do not overlap, so every card is probed, from the top card down.
      for (int k = 0; k < p.count(); ++k)
        if (probe(fnCardXInPile(ctx, name, i, k, false) + 1, p.y + 1)) return true;
      continue;
    }
    if (topProbe(p)) return true;
  }

  for (int i = 0; i < ReservePileCount; ++i) {
    const Pile p = pileOf(ctx, PileRef{PileKindReserve, i});
    if (p.y >= OffTable + 1 && topProbe(p)) return true;
  }
  return false;
}

void fnInvalidateTable(const GameContext& ctx) {
  ITableWindow& w = *tableServices(ctx).window;
  const TableWindowMetrics m = w.metrics();
  // The whole window, as its metrics give it, is repainted with the flag set; fnInvalidateRect
  // passes its own rectangle with the flag clear.
  w.invalidate(0, 0, m.windowWidth, m.windowHeight, true);
}

void fnInvalidateRect(const GameContext& ctx, const TableRect& r) {
  tableServices(ctx).window->invalidate(r.left, r.top, r.right, r.bottom, false);
}

}  // namespace pz
