// Pile primitives: the small operations every part of the engine uses on the
// pile lines (ctx.StockPiles, FoundationPiles, TableauPiles, ReservePiles).
// The card codes of a line, the face flags and the pile names, which the
// table's geometry reads too, are in table/pile_lines.h.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/context.h"
#include "table/pile_lines.h"

namespace pz {

// Source codes of fnPileOfCard: tableau piles 1..26, foundations -1..-16,
// reserves -21..-28, and these; 0 elsewhere.
inline constexpr int SourceStock = -99;
inline constexpr int SourceWaste = -98;

// Removal modes of the line search.
inline constexpr int PileFindOnly = 0;
inline constexpr int PileDelete = 1;
inline constexpr int PileBlank = 2;              // leave "000" in its place
inline constexpr int PileDeleteWithHole = 3;     // also drop a "000" right below it

// ---- Pile names -----------------------------------------------------------

// The top card of the named pile ("Mazzo", "Mazzo_Vis", "Dest"n, "Fila"n,
// "Appogg"n); 0 when the pile is empty or the name is none of these.
int fnPileTopCardByName(const GameContext& ctx, std::string_view name);
// True when the card is the top card of one of the game's tableau piles.
bool fnIsTableauTopCard(const GameContext& ctx, int card);

// ---- Append, find, remove -------------------------------------------------

// Appends the card as 3 digits to line `index` of the list; a card other
// than 0 with a face text also gets that flag. An index outside the list
// appends nothing.
void fnPileAppendCard(GameContext& ctx, std::span<std::string> list, int index, int card,
                      std::string_view face = {});
// By pile name: "Fila"n, "Dest"n, "Mazzo_Vis", "Appogg"n; any other name
// (the stock "Mazzo" and "Mazzo_Waste" included) appends nothing. The face
// flag is written in every case when given.
void fnAppendCardByName(GameContext& ctx, std::string_view name, int card,
                        std::string_view face = {});
// Finds the card in line `index` and applies the removal mode; true when found.
bool fnPileHasCard(std::span<std::string> list, int index, int card, int mode);
bool fnPileLineHasCard(std::string& line, int card, int mode);

// Searches the waste, tableau piles 1..NumTableaus, foundations 1..16, the
// stock, the second waste, reserves 1..8 in this order and applies the mode
// where the card is found. Returns the pile kind, or -1.
int fnTakeCard(GameContext& ctx, int card, int mode);
inline int fnRemoveCard(GameContext& ctx, int card) { return fnTakeCard(ctx, card, PileDelete); }
inline int fnBlankCard(GameContext& ctx, int card) { return fnTakeCard(ctx, card, PileBlank); }
// Where the card lies, searching the stock, the waste, the 16 foundations,
// the tableau piles 1..NumTableaus and the reserves 1..NumReserves.
int fnPileOfCard(const GameContext& ctx, int card);
// The same search as fnTakeCard without changing anything: the pile holding
// the card (kind and index).
PileRef fnLocateCard(const GameContext& ctx, int card);

// ---- Runs -----------------------------------------------------------------

// Finds the card in line `index`; from it to the top, cut false appends each
// card's 3-digit code to `out`, cut true deletes them from the line. True
// when the card was found.
bool fnRunFromCard(std::span<std::string> list, int index, int card, bool cut,
                   std::vector<std::string>& out);
// Tries every tableau pile, then every reserve, until one holds the card.
bool fnCollectRun(GameContext& ctx, std::vector<std::string>& out, int card, bool cut);
// Clears `out` and copies the run from the card upward.
bool fnCopyRun(GameContext& ctx, std::vector<std::string>& out, int card);
// Cuts the run starting at the card from its tableau pile or reserve.
bool fnCutRun(GameContext& ctx, int card);

// ---- Removal with repaint, lifting, backup --------------------------------

// single: the card alone leaves its pile (as a "000" hole with TableauFanMode
// 4 unless it lies on the stock or the waste; with TableauFanMode 8 the grid
// cell is cleared first); not single: the run from the card upward leaves
// its tableau pile or reserve (a card on no tableau pile or reserve leaves
// alone, so it can never stay behind as a copy). Then the pile is repainted.
void fnRemoveCardAndRedrawPile(GameContext& ctx, int card, bool single);
// Copies the background over the card's cell of the grid line; false when
// the card is not in the grid line. The grid-line geometry itself is
// fnGridSlotPosition / fnFindGridCard (table/geometry.h).
bool fnClearGridCell(GameContext& ctx, int card);
// Shows the card (or run) gone from the picture while the piles stay as
// they are.
void fnLiftCardImage(GameContext& ctx, int card, bool single);
void fnCopyPilesToBackup(GameContext& ctx);
void fnCopyBackupToPiles(GameContext& ctx);

}  // namespace pz
