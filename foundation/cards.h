// Cards, the card list, the pile lists and the pile coordinates.
//
// A card is a code 1-104, written as three digits in the pile lists: 1-13
// hearts, 14-26 diamonds, 27-39 clubs, 40-52 spades, Ace to King; 53-104 the
// same cards of the second deck. "000" (code 0) is no card. A pile is a line
// of such codes, bottom card first; a card's face flag is character 20 of its
// CardList record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/context.h"

namespace pz {

inline constexpr int NoCard = 0;
inline constexpr int CardCount = 104;
inline constexpr int CardRecordLength = 20;

// Line counts of the pile lists, fixed for the whole run.
inline constexpr int StockPileCount = 3;        // "Mazzo", "Mazzo_Vis", "Mazzo_Waste"
inline constexpr int FoundationPileCount = 16;  // "Dest1".."Dest16"
inline constexpr int TableauPileCount = 26;     // "Fila1".."Fila26"
inline constexpr int ReservePileCount = 8;      // "Appogg1".."Appogg8"

// The rules word holding the number of tableau piles in play.
inline constexpr int NumTableausWord = 261;

// ---- Card helpers (codes as integers) ----------------------------------

// 0 hearts, 1 diamonds, 2 clubs, 3 spades (either deck); -1 above 104.
// Code 0 (no card) gives 0: test for an empty slot before asking.
int fnCardSuit(int code);
// 1 (Ace) .. 13 (King) (either deck); -1 above 104; 0 for code 0.
int fnCardRank(int code);
// True for the red cards (hearts and diamonds) of both decks.
bool fnIsFirstColour(int code);
// True for Jack, Queen and King of both decks.
bool fnIsFaceCard(int code);
// "A", "2".."10", "J", "Q", "K".
std::string fnRankName(int rank);
int fnPrevRank(int rank);  // 1 gives 13
int fnNextRank(int rank);  // 13 gives 1
// True when no rank occurs twice among the 3-digit codes of the text
// (codes whose rank is not positive are skipped).
bool fnNoDuplicateRanks(std::string_view codes);
// True when the code's number occurs among the 3-digit codes of the text.
bool fnCodeInList(std::string_view code, std::string_view codes);
// Most cards in one of the tableau piles in play.
int fnLongestPileLength(const GameContext& ctx);

// The three-digit text of a code ("007").
std::string fnCardCodeText(int code);

// ---- The card list -----------------------------------------------------

// The 104 card records in code order, every card face up:
// "CUORI_A        10011" .. "PICCH_K        40521", then the second deck.
void fnFillCardList(GameContext& ctx);

// ---- Overlap tests (card rectangle, then pile rectangle) ---------------

bool fnRectsOverlap(int16_t cardLeft, int16_t cardTop, int16_t cardRight, int16_t cardBottom,
                    int16_t pileLeft, int16_t pileTop, int16_t pileRight, int16_t pileBottom);
int fnOverlapArea(int16_t cardLeft, int16_t cardTop, int16_t cardRight, int16_t cardBottom,
                  int16_t pileLeft, int16_t pileTop, int16_t pileRight, int16_t pileBottom);

// ---- Move log: groups of 3-digit codes, each closed by a comma ---------

void fnDropLastGroup(std::string& log);
std::string fnLastGroup(std::string_view log);
void fnDropPrevGroup(std::string& log);
// On ctx.MoveLog: drops the last group and appends the code as a group.
void fnLogReplaceLast(GameContext& ctx, int code);
int fnCountCodeInLog(std::string_view log, int code);
bool fnLastGroupHasCode(std::string_view log, int code);

// ---- Random card offsets of downward-fanned tableau piles --------------

void fnRandomCardOffsets(GameContext& ctx, int slot);  // slot 1-7
void fnRandomCardOffsetsAll(GameContext& ctx);

// ---- Pile coordinates --------------------------------------------------
// Index 0-2 for the stock group; pile number - 1 for foundations and
// reserves. Y getters return window coordinates (stored Y minus the table's
// scroll); setters store table coordinates. An index out of range reads 0
// and writes nothing.

int16_t fnGetStockPileX(const GameContext& ctx, int index);
int16_t fnGetStockPileY(const GameContext& ctx, int index);
void fnSetStockPileX(GameContext& ctx, int index, int16_t value);
void fnSetStockPileY(GameContext& ctx, int index, int16_t value);
int16_t fnGetFoundationX(const GameContext& ctx, int index);
int16_t fnGetFoundationY(const GameContext& ctx, int index);
void fnSetFoundationX(GameContext& ctx, int index, int16_t value);
void fnSetFoundationY(GameContext& ctx, int index, int16_t value);
int16_t fnGetReserveX(const GameContext& ctx, int index);
int16_t fnGetReserveY(const GameContext& ctx, int index);
void fnSetReserveX(GameContext& ctx, int index, int16_t value);
void fnSetReserveY(GameContext& ctx, int index, int16_t value);

// ---- Creation and release of the run's records and lists ---------------

// Create: blanks the state record, sets ProgramDir (from ctx.paths) and
// CfgFileName, and empties every list (card list, piles, backups, histories,
// move logs, catalogue). Without Create: empties the same lists again.
void fnGlobalsCreateFree(GameContext& ctx, bool create);
void fnGlobalsCreate(GameContext& ctx);
void fnGlobalsFree(GameContext& ctx);

}  // namespace pz
