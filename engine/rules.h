// The rules record of the game on the table (TGameRules in
// foundation/context.h; the word numbers by name are in
// foundation/rules_words.h): the per-pile groups, the loader from GAMES.DAT
// and the customised games, and the backup of the words the deal rewrites.
//
// A word is read as ctx.GameRules[NumCards]; a per-pile word as
// ctx.GameRules[TableauBuildRule + i] with i the 0-based pile index, or through
// ruleOf() which range-checks the index against the group.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/catalogue.h"
#include "foundation/context.h"
#include "foundation/rules_words.h"
#include "table/pile_lines.h"  // the pile counts: numFoundations, numTableaus, numReserves

namespace pz {

// Number of words of the group that starts at `group` (1 for a single word).
constexpr int ruleGroupSize(RuleWord group) {
  switch (group) {
    case FoundationBase:
    case FoundationDirection:
    case FoundationBuildRule:
    case FoundationDealSpec:
      return MaxFoundations;
    case TableauEmptyRule:
    case TableauDirection:
    case TableauBuildRule:
    case TableauRuleFlag:
    case TableauStockDeal:
    case TableauDealCount:
    case TableauFaceMode:
      return MaxTableaus;
    case ReserveRule:
    case ReserveStockDeal:
    case ReserveDealCount:
    case ReserveFaceMode:
      return MaxReserves;
    default:
      return 1;
  }
}

// Word `index` (0-based pile index) of a per-pile group; 0 when the index lies
// outside the group, so a bad pile number never reads a neighbouring group.
inline int16_t ruleOf(const TGameRules& r, RuleWord group, int index) {
  if (index < 0 || index >= ruleGroupSize(group)) return 0;
  return r[group + index];
}

inline int16_t foundationBase(const TGameRules& r, int i) { return ruleOf(r, FoundationBase, i); }
inline int16_t foundationBuildRule(const TGameRules& r, int i) {
  return ruleOf(r, FoundationBuildRule, i);
}
inline int16_t tableauEmptyRule(const TGameRules& r, int i) {
  return ruleOf(r, TableauEmptyRule, i);
}
inline int16_t tableauBuildRule(const TGameRules& r, int i) {
  return ruleOf(r, TableauBuildRule, i);
}
inline int16_t tableauDirection(const TGameRules& r, int i) {
  return ruleOf(r, TableauDirection, i);
}

// Fills ctx.GameRules for ctx's current game (state field CurrentGameId)
// from GAMES.DAT [Sect2] and, for a customised game (id 8000 and up), from its
// override in the customised-games file; then saves the pile rules into
// GameRulesBackup. Expects the record zeroed by the table set-up.
//
// Returns true when the record was loaded. On a missing or unreadable file, a
// game id that is not a number or below 0, a customised game whose record is
// gone, or a value that is not a number, the record (and its backup) is
// zeroed again, `error` (when given) says why, and false is returned: the
// caller then has no game to set up. Nothing is thrown.
bool fnLoadGameRules(GameContext& ctx, std::string* error = nullptr);

// The loader's core on an already parsed rules table: every line of the
// table in file order stores game column `gameColumn`'s value (converted
// before the line's word number) into the word the line names. Lines naming
// a word outside 0..344 are passed over. Throws ConversionError on a value or
// word number that is not a number; the words stored before stay.
void fnLoadGameRulesFrom(TGameRules& rules, const GameValueTable& table, int gameColumn);

// The override of a customised game: characters 1-3 cards per stock click,
// 4-6 stock passes (one guarded step), character 7 the empty-tableau rule.
void fnApplyCustomOverride(TGameRules& rules, const std::string& override);

// restore false: copy TableauEmptyRule (99..124) then FoundationBase (35..50)
// into GameRulesBackup; true: copy them back.
void fnSaveRestorePileRules(GameContext& ctx, bool restore);

// True in games whose foundation line 0 holds the card selection rather than
// a pile (PairingSum not 0, or family 3 or 4): of the game on the table, or
// of the game whose rules are given.
bool fnHasSelectionLine(const GameContext& ctx);
bool fnHasSelectionLine(const TGameRules& rules);

}  // namespace pz
