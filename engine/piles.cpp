/*
 * Reads and edits the pile lines, where each card is a three-digit group of a string, so card k of
 * a line starts at character 3k. Searches across every pile go through forEachInTakeOrder:
 * fnTakeCard edits the first line that holds the card, and fnLocateCard only reports that line.
 * fnRemoveCardAndRedrawPile edits a line and then asks the view to repaint the pile from its old
 * and new text. fnLiftCardImage wraps that removal in a copy to and back from ctx.PileBackup, so
 * only the picture changes.
 */
#include "engine/piles.h"

#include "engine/engine_ports.h"
#include "engine/rules.h"
#include "foundation/cards.h"
#include "foundation/text.h"
#include "table/geometry.h"

namespace pz {

namespace {

void appendCode(std::string& line, int card) {
  // Only the last three digits of a code fit a group, and a negative code is written as 0: 1234
  // becomes "234", 7 becomes "007", -5 becomes "000".
  const int c = card < 0 ? 0 : card % 1000;
  line += static_cast<char>('0' + c / 100);
  line += static_cast<char>('0' + c / 10 % 10);
  line += static_cast<char>('0' + c % 10);
}

// Applies a removal mode to group k of the line.
void applyMode(std::string& line, int k, int mode) {
  // With PileDeleteWithHole a "000" hole just below the erased group goes too: "012000034" with k
  // 2 becomes "012000" and then "012". PileFindOnly and unknown modes leave the line as it is.
  const auto pos = static_cast<std::size_t>(k) * 3;
  switch (mode) {
    case PileDelete:
      line.erase(pos, 3);
      break;
    case PileBlank:
      line.replace(pos, 3, "000");
      break;
    case PileDeleteWithHole:
      line.erase(pos, 3);
      if (k > 0 && line.compare(pos - 3, 3, "000") == 0) line.erase(pos - 3, 3);
      break;
    default:
      break;
  }
}

// The lines in the removal search's order, with their kind and index.
template <typename Ctx, typename Fn>
bool forEachInTakeOrder(Ctx& ctx, Fn&& fn) {
  // The callback returns true to stop, so only the first line that holds the card is handled. Only
  // the game's tableau piles are searched, but every foundation and reserve slot is.
  if (fn(ctx.StockPiles[1], PileRef{PileKindWaste, 1})) return true;
  const int nt = numTableaus(ctx.GameRules);
  for (int i = 0; i < nt; ++i)
    if (fn(ctx.TableauPiles[static_cast<std::size_t>(i)], PileRef{PileKindTableau, i})) return true;
  for (int i = 0; i < MaxFoundations; ++i)
    if (fn(ctx.FoundationPiles[static_cast<std::size_t>(i)], PileRef{PileKindFoundation, i}))
      return true;
  if (fn(ctx.StockPiles[0], PileRef{PileKindStock, 0})) return true;
  if (fn(ctx.StockPiles[2], PileRef{PileKindSecondWaste, 2})) return true;
  for (int i = 0; i < MaxReserves; ++i)
    if (fn(ctx.ReservePiles[static_cast<std::size_t>(i)], PileRef{PileKindReserve, i})) return true;
  return false;
}

}  // namespace

// ---- Pile names -----------------------------------------------------------

int fnPileTopCardByName(const GameContext& ctx, std::string_view name) {
  const PileRef pile = fnPileFromName(name);
  // The second waste has no top card by name.
  if (pile.kind == PileKindSecondWaste) return 0;
  // A name that gives no line reads as top card 0, the same as an empty pile.
  const std::string* line = fnPileLine(ctx, pile);
  return line ? fnPileTopCard(*line) : 0;
}

bool fnIsTableauTopCard(const GameContext& ctx, int card) {
  // Codes of 0 or below are refused first, so they can never match a pile's top value.
  if (card <= 0) return false;
  const int piles = numTableaus(ctx.GameRules);
  for (int i = 0; i < piles; ++i)
    if (fnPileTopCard(ctx.TableauPiles[static_cast<std::size_t>(i)]) == card) return true;
  return false;
}

// ---- Append, find, remove -------------------------------------------------

void fnPileAppendCard(GameContext& ctx, std::span<std::string> list, int index, int card,
                      std::string_view face) {
  // An index outside the list is ignored. A card of 0 is still appended as "000" but sets no face
  // flag.
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  appendCode(list[static_cast<std::size_t>(index)], card);
  if (card != 0) fnSetCardFaceFlag(ctx.CardList, card, face);
}

void fnAppendCardByName(GameContext& ctx, std::string_view name, int card, std::string_view face) {
  const PileRef p = fnPileFromName(name);
  // Only these four kinds have their line edited; the face flag below is set whatever the kind.
  if (p.kind == PileKindTableau || p.kind == PileKindFoundation || p.kind == PileKindWaste ||
      p.kind == PileKindReserve)
    appendCode(*fnPileLine(ctx, p), card);
  if (card != 0) fnSetCardFaceFlag(ctx.CardList, card, face);
}

bool fnPileLineHasCard(std::string& line, int card, int mode) {
  const int k = fnPileFindCard(line, card);
  if (k < 0) return false;
  applyMode(line, k, mode);
  return true;
}

bool fnPileHasCard(std::span<std::string> list, int index, int card, int mode) {
  if (index < 0 || index >= static_cast<int>(list.size())) return false;
  return fnPileLineHasCard(list[static_cast<std::size_t>(index)], card, mode);
}

int fnTakeCard(GameContext& ctx, int card, int mode) {
  int kind = PileKindNone;
  // kind stays PileKindNone when no line holds the card.
  forEachInTakeOrder(ctx, [&](std::string& line, PileRef ref) {
    if (!fnPileLineHasCard(line, card, mode)) return false;
    kind = ref.kind;
    return true;
  });
  return kind;
}

PileRef fnLocateCard(const GameContext& ctx, int card) {
  PileRef found;
  // This search never edits a line. found stays default-constructed when the card is nowhere,
  // which callers test with valid().
  forEachInTakeOrder(ctx, [&](const std::string& line, PileRef ref) {
    if (fnPileFindCard(line, card) < 0) return false;
    found = ref;
    return true;
  });
  return found;
}

int fnPileOfCard(const GameContext& ctx, int card) {
  // This search has its own order and ranges. Example: foundation index 2 gives -3, reserve index
  // 0 gives -21 and tableau index 0 gives 1. The second waste is never searched, so a card there
  // gives 0.
  if (fnPileFindCard(ctx.StockPiles[0], card) >= 0) return SourceStock;
  if (fnPileFindCard(ctx.StockPiles[1], card) >= 0) return SourceWaste;
  for (int i = 0; i < MaxFoundations; ++i)
    if (fnPileFindCard(ctx.FoundationPiles[static_cast<std::size_t>(i)], card) >= 0) return -(i + 1);
  const int nt = numTableaus(ctx.GameRules);
  for (int i = 0; i < nt; ++i)
    if (fnPileFindCard(ctx.TableauPiles[static_cast<std::size_t>(i)], card) >= 0) return i + 1;
  const int nr = numReserves(ctx.GameRules);
  for (int i = 0; i < nr; ++i)
    if (fnPileFindCard(ctx.ReservePiles[static_cast<std::size_t>(i)], card) >= 0) return -(21 + i);
  return 0;
}

// ---- Runs -----------------------------------------------------------------

bool fnRunFromCard(std::span<std::string> list, int index, int card, bool cut,
                   std::vector<std::string>& out) {
  if (index < 0 || index >= static_cast<int>(list.size())) return false;
  std::string& line = list[static_cast<std::size_t>(index)];
  const int k = fnPileFindCard(line, card);
  if (k < 0) return false;
  const auto pos = static_cast<std::size_t>(k) * 3;
  // Example: line "005006007" with card 6 at group 1 gives out "006", "007"; with cut the line
  // becomes "005" and out is left untouched.
  if (cut) {
    line.erase(pos);
  } else {
    for (std::size_t p = pos; p + 3 <= line.size(); p += 3) out.push_back(line.substr(p, 3));
  }
  return true;
}

bool fnCollectRun(GameContext& ctx, std::vector<std::string>& out, int card, bool cut) {
  // Every MaxTableaus slot is tried, not only the game's piles. The stock, waste and foundations
  // are never searched, so a card there gives false.
  for (int i = 0; i < MaxTableaus; ++i)
    if (fnRunFromCard(ctx.TableauPiles, i, card, cut, out)) return true;
  for (int i = 0; i < MaxReserves; ++i)
    if (fnRunFromCard(ctx.ReservePiles, i, card, cut, out)) return true;
  return false;
}

bool fnCopyRun(GameContext& ctx, std::vector<std::string>& out, int card) {
  out.clear();
  return fnCollectRun(ctx, out, card, false);
}

bool fnCutRun(GameContext& ctx, int card) {
  std::vector<std::string> unused;
  return fnCollectRun(ctx, unused, card, true);
}

// ---- Removal with repaint, lifting, backup --------------------------------

void fnRemoveCardAndRedrawPile(GameContext& ctx, int card, bool single) {
  const PileRef where = fnLocateCard(ctx, card);
  if (!where.valid()) return;
  std::string& line = *fnPileLine(ctx, where);
  // before keeps the old text, so the view can repaint just the part that changed.
  const std::string before = line;
  IView& view = *engineServices(ctx).view;
  const int fan = ctx.GameRules[TableauFanMode];
  const bool runPile = where.kind == PileKindTableau || where.kind == PileKindReserve;

  if (single || !runPile) {
    // The grid cell is cleared while the card is still in its line, because fnClearGridCell has to
    // find it there.
    if (fan == 8) fnClearGridCell(ctx, card);
    // Fan mode 4 leaves a "000" hole, so the other cards keep their places; the stock and the
    // waste always close up.
    const bool hole = fan == 4 && where.kind != PileKindStock && where.kind != PileKindWaste;
    fnPileLineHasCard(line, card, hole ? PileBlank : PileDelete);
  } else {
    // k is never negative here, because fnLocateCard found the card in this same line.
    const int k = fnPileFindCard(line, card);
    line.erase(static_cast<std::size_t>(k) * 3);
  }

  const std::string name = fnPileName(where);
  const auto i = static_cast<std::size_t>(where.index);
  // Single-card piles redraw only their top. Tableau piles and reserves get their old and new text
  // with their x position, except reserves with ReserveSpecialMode -11, which are redrawn whole.
  switch (where.kind) {
    case PileKindStock:
    case PileKindWaste:
    case PileKindSecondWaste:
    case PileKindFoundation:
      view.drawPileTop(name, where.index);
      break;
    case PileKindTableau:
      view.redrawPileChange(line, before, ctx.TableauX[i], name);
      break;
    case PileKindReserve:
      if (ctx.GameRules[ReserveSpecialMode] == -11)
        view.redrawPile(name);
      else
        view.redrawPileChange(line, before, ctx.ReserveX[i], name);
      break;
    default:
      break;
  }
}

bool fnClearGridCell(GameContext& ctx, int card) {
  int x = 0, y = 0;
  if (!fnFindGridCard(ctx, card, x, y)) return false;
  engineServices(ctx).view->restoreBackground(x, y, x + ctx.CardWidth, y + ctx.CardHeight);
  return true;
}

void fnLiftCardImage(GameContext& ctx, int card, bool single) {
  // The order matters: the piles are saved, then edited and repainted, then restored. The picture
  // loses the card while the data does not. Any earlier content of ctx.PileBackup is overwritten.
  fnCopyPilesToBackup(ctx);
  fnRemoveCardAndRedrawPile(ctx, card, single);
  fnCopyBackupToPiles(ctx);
}

void fnCopyPilesToBackup(GameContext& ctx) {
  ctx.PileBackup.Stock = ctx.StockPiles;
  ctx.PileBackup.Foundation = ctx.FoundationPiles;
  ctx.PileBackup.Tableau = ctx.TableauPiles;
  ctx.PileBackup.Reserve = ctx.ReservePiles;
}

void fnCopyBackupToPiles(GameContext& ctx) {
  ctx.StockPiles = ctx.PileBackup.Stock;
  ctx.FoundationPiles = ctx.PileBackup.Foundation;
  ctx.TableauPiles = ctx.PileBackup.Tableau;
  ctx.ReservePiles = ctx.PileBackup.Reserve;
}

}  // namespace pz
