/*
 * Builds the rules record of the current game. fnLoadGameRules turns the game id into a column of
 * the parsed value table, first mapping a customised game to its base game, and applies the
 * customised override after the base values. Every failure clears the record and refreshes the
 * backup through one shared path. fnSaveRestorePileRules keeps the words the deal rewrites, so
 * they can later be copied back.
 */
#include "engine/rules.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/custom_games.h"
#include "foundation/state_record.h"
#include "foundation/text.h"

namespace pz {

namespace {

// The words the deal rewrites, in backup order.
constexpr int kBackupTableauFirst = TableauEmptyRule;
constexpr int kBackupFoundationFirst = FoundationBase;

}  // namespace

void fnLoadGameRulesFrom(TGameRules& rules, const GameValueTable& table, int gameColumn) {
  for (const auto& [index, value] : table.column(gameColumn)) {
    if (index < 0 || index >= TGameRules::Count) continue;  // no such word
    rules[index] = toInt16(value);
  }
}

void fnApplyCustomOverride(TGameRules& rules, const std::string& override) {
  const TCustomOverride o = fnReadCustomOverride(override);
  if (o.deal) rules[StockDealCount] = toInt16(*o.deal);
  if (o.passes) rules[StockPasses] = toInt16(*o.passes);
  int16_t emptyRule = 0;
  switch (o.emptyRule) {
    case '1': emptyRule = 91; break;  // King only: the rank below the Ace base
    case '2': emptyRule = -1; break;  // any card
    case '3': emptyRule = 0; break;   // none
    // Any other seventh character keeps the base game's empty rules, but the deal and pass
    // overrides above still apply.
    default: return;
  }
  const int n = numTableaus(rules);
  // Only the piles this game uses get the new rule; words past numTableaus keep their loaded
  // values.
  for (int i = 0; i < n; ++i) rules[TableauEmptyRule + i] = emptyRule;
}

bool fnLoadGameRules(GameContext& ctx, std::string* error) {
  // The record is cleared before it is saved to the backup, so a later restore cannot bring back
  // an earlier game's pile words.
  auto fail = [&](const std::string& why) {
    ctx.GameRules.clear();
    fnSaveRestorePileRules(ctx, false);
    if (error) *error = why;
    return false;
  };

  const std::string idText = fnGetStateField(ctx, CurrentGameId);
  int game = 0;
  if (!tryStrToInt(trim(idText), game) || game < 0) return fail("No game selected");

  std::string override;
  const bool custom = game >= kFirstCustomGameId;
  if (custom) {
    int base = -1;
    fnReadCustomGameRules(ctx, game, base, override);
    // Base starts at -1, so a reader that finds nothing fails here, as does a base that is itself
    // a customised id.
    if (base < 0 || base >= kFirstCustomGameId) {
      const std::string unreadable = fnCustomGamesFault(ctx);
      return fail(!unreadable.empty() ? unreadable
                                      : "Customised game " + std::to_string(game) + " not found");
    }
    game = base;
  }

  try {
    const auto table = fnLoadGameValueTable(ctx);
    fnLoadGameRulesFrom(ctx.GameRules, *table, game);
  } catch (const std::runtime_error& e) {
    return fail(std::string(kGamesFileName) + ": " + e.what());
  }

  // The override runs after the table fill, so its fields win over the base game's.
  if (custom) fnApplyCustomOverride(ctx.GameRules, override);
  fnSaveRestorePileRules(ctx, false);
  return true;
}

void fnSaveRestorePileRules(GameContext& ctx, bool restore) {
  auto& b = ctx.GameRulesBackup;
  for (int i = 0; i < MaxTableaus; ++i) {
    if (restore)
      ctx.GameRules[kBackupTableauFirst + i] = b[static_cast<std::size_t>(i)];
    else
      b[static_cast<std::size_t>(i)] = ctx.GameRules[kBackupTableauFirst + i];
  }
  for (int i = 0; i < MaxFoundations; ++i) {
    // Foundation i goes to backup slot MaxTableaus + i, just after all tableau slots.
    const auto k = static_cast<std::size_t>(MaxTableaus + i);
    if (restore)
      ctx.GameRules[kBackupFoundationFirst + i] = b[k];
    else
      b[k] = ctx.GameRules[kBackupFoundationFirst + i];
  }
}

bool fnHasSelectionLine(const TGameRules& rules) {
  const int family = rules[FamilyCode];
  return rules[PairingSum] != 0 || family == 3 || family == 4;
}

bool fnHasSelectionLine(const GameContext& ctx) { return fnHasSelectionLine(ctx.GameRules); }

}  // namespace pz
