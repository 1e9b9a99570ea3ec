/*
 * Works out a game's customisable rule groups from its base game's rules words, and builds what
 * the rules help shows. A built-in game gets a help topic number. A customised game gets a
 * two-column page: its override values, with the base game's values beside them. fnRulesHelpFor
 * finds the base game through the customised record, asks fnCustomizableRules which groups apply,
 * and reads the base values. It then applies the overrides and formats each cell through the text
 * helpers, showing "-" for a group that cannot be customised.
 */
#include "foundation/custom_game_rules.h"

#include "foundation/catalogue.h"
#include "foundation/custom_games.h"
#include "foundation/rules_words.h"
#include "foundation/state_record.h"
#include "foundation/text.h"

namespace pz {

namespace {

// A per-game word overrides the derived rule: 0 forbids, 1 permits, and any other value (such as
// -99 or 2) defers to `derived`.
bool allowed(int word, bool derived) {
  if (word == 0) return false;
  if (word == 1) return true;
  return derived;
}

}  // namespace

void fnCustomizableRules(const GameContext& ctx, int id, bool& DealAllowed, bool& PassesAllowed,
                         bool& EmptyRuleAllowed) {
  int game = id;
  if (id >= kFirstCustomGameId) {
    std::string ovr;
    fnReadCustomGameRules(ctx, id, game, ovr);
  }
  // fnReadGameValues takes at most nine words, so the two build-rule words come in a second read,
  // with -1 marking the unused slots.
  auto a = fnReadGameValues(ctx, game,
                            {PairingSum, TableauStockDeal, TableauStockDeal + 1, HasStock,
                             HasWaste, NumSecondWaste, CustomDealAllowed, CustomPassesAllowed,
                             CustomEmptyRuleAllowed});
  auto b = fnReadGameValues(ctx, game, {TableauBuildRule, NumStockPiles, -1, -1, -1, -1, -1, -1, -1});
  const int pairingSum = a[0], stockDeal1 = a[1], stockDeal2 = a[2], hasStock = a[3],
            hasWaste = a[4], numSecondWaste = a[5], customDeal = a[6], customPasses = a[7],
            customEmpty = a[8], buildRule1 = b[0], numStockPiles = b[1];
  // A stock game deals nothing from stock to the tableau in either deal word, has a stock with a
  // waste or a second waste, and has at least one stock pile.
  const bool stockGame = stockDeal1 == 0 && stockDeal2 == 0 && hasStock != 0 &&
                         (hasWaste != 0 || numSecondWaste != 0) && numStockPiles != 0;
  DealAllowed = allowed(customDeal, stockGame);
  PassesAllowed = allowed(customPasses, stockGame);
  // Tableau-space rules can be customised only for games that are not pairing games (no pairing
  // sum) and whose first tableau build rule is not 4.
  EmptyRuleAllowed = allowed(customEmpty, pairingSum == 0 && buildRule1 != 4);
}

std::string fnPassesText(int passes) {
  if (passes == -1) return "Unlimited";
  if (passes == 0) return "0";
  // Stored passes count the first deal, so 3 shows as "2" redeals. -1 and 0 are special-cased
  // above.
  return std::to_string(passes - 1);
}

std::string fnEmptyRuleText(char overrideChar) {
  switch (overrideChar) {
    case '1': return "King only";
    case '2': return "Any card";
    case '3': return "None";
    default: return {};
  }
}

std::string fnBaseEmptyRuleText(int ruleWord) {
  if (ruleWord == 13 || ruleWord == 91) return "King only";
  if (ruleWord == -1) return "Any card";
  if (ruleWord == 0) return "None";
  return std::to_string(ruleWord);
}

TRulesHelp fnRulesHelpFor(const GameContext& ctx, int id) {
  TRulesHelp help;
  // With no id given, the current game comes from the state record. A field that is not a number
  // gives -1, which ends in Kind::None.
  int game = id >= 0 ? id : strToIntDef(fnGetStateField(ctx, CurrentGameId), -1);
  if (game < 0) return help;
  if (game < kFirstCustomGameId) {
    help.kind = TRulesHelp::Kind::Topic;
    // Game 12, for example, opens topic 3012.
    help.topic = kRulesHelpTopicBase + game;
    return help;
  }
  int base = -1;
  std::string ovr;
  fnReadCustomGameRules(ctx, game, base, ovr);
  if (base < 0) return help;

  TCustomRulesPage& p = help.page;
  p.GameId = game;
  p.BaseGameId = base;
  const std::string name = fnCustomGameNameFromId(ctx, game);
  const std::string baseName = fnGameNameFromId(ctx, base);
  p.Caption = "Help [" + name + "]";
  p.lblName1 = name;
  p.lblName2 = baseName;
  p.lblGameFrom = baseName;
  p.lblGameFrom2 = baseName + " rules";

  bool deal = false, passes = false, empty = false;
  // Passed the customised id, not base; fnCustomizableRules reads the record again to reach the
  // same base game.
  fnCustomizableRules(ctx, game, deal, passes, empty);
  auto v = fnReadGameValues(ctx, base,
                            {StockDealCount, StockPasses, TableauEmptyRule, -1, -1, -1, -1, -1, -1});
  const int baseDeal = v[0], basePasses = v[1], baseEmpty = v[2];

  const TCustomOverride o = fnReadCustomOverride(ovr);
  // An override that is not set shows the base game's own value, so both columns then match.
  const int ovrDeal = o.deal.value_or(baseDeal), ovrPasses = o.passes.value_or(basePasses);
  std::string ovrEmpty = fnEmptyRuleText(o.emptyRule);
  // An override character other than '1'-'3' gives "", so the base game's rule text is used
  // instead.
  if (ovrEmpty.empty()) ovrEmpty = fnBaseEmptyRuleText(baseEmpty);

  if (deal) {
    p.pnlCardShuffeled1 = std::to_string(ovrDeal);
    p.pnlCardShuffeled2 = std::to_string(baseDeal);
  } else {
    p.pnlCardShuffeled1 = p.pnlCardShuffeled2 = "-";
  }
  if (passes) {
    p.pnlRedeals1 = fnPassesText(ovrPasses);
    p.pnlRedeals2 = fnPassesText(basePasses);
  } else {
    p.pnlRedeals1 = p.pnlRedeals2 = "-";
  }
  if (empty) {
    p.pnlTableauFirstCard1 = ovrEmpty;
    p.pnlTableauFirstCard2 = fnBaseEmptyRuleText(baseEmpty);
  } else {
    p.pnlTableauFirstCard1 = p.pnlTableauFirstCard2 = "-";
  }
  help.kind = TRulesHelp::Kind::Page;
  return help;
}

}  // namespace pz
