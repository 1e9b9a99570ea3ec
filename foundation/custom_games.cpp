#include "foundation/custom_games.h"

#include <algorithm>
#include <optional>

#include "foundation/catalogue.h"
#include "foundation/file_io.h"
#include "foundation/rules_words.h"
#include "foundation/state_record.h"
#include "foundation/text.h"

namespace pz {

namespace {

// One block of the file: its head and its override line ("" when missing).
struct Block {
  const std::string* head;
  std::string override_;
};

std::optional<std::vector<std::string>> readLines(const GameContext& ctx) {
  auto text = readFile(ctx.paths.resolve(kCustomGamesFileName));
  if (!text) return std::nullopt;
  return splitLines(*text);
}

// Every block head present (line 1, 31, 61, ... while the line exists).
std::vector<Block> blocks(const std::vector<std::string>& lines) {
  std::vector<Block> out;
  for (std::size_t i = 1; i < lines.size(); i += kCustomGameBlockLines)
    out.push_back({&lines[i], i + 1 < lines.size() ? lines[i + 1] : std::string()});
  return out;
}

int headId(std::string_view head) { return strToIntDef(trim(col(head, 1, 4)), 0); }
std::string headName(std::string_view head) { return trimRight(col(head, 5, 50)); }

bool allowed(int word, bool derived) {
  if (word == 0) return false;
  if (word == 1) return true;
  return derived;
}

}  // namespace

bool fnLoadCustomGameList(const GameContext& ctx, TCustomGameList& list) {
  list = {};
  auto lines = readLines(ctx);
  if (!lines) return false;
  std::vector<std::string> items;
  for (const auto& b : blocks(*lines)) {
    const std::string& h = *b.head;
    items.push_back(padRight(col(h, 5, 50), 50) + padRight(col(h, 1, 4), 4) +
                    padRight(col(h, 55, 4), 4) + padRight(col(b.override_, 1, 7), 7));
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const std::string& a, const std::string& b) { return ilessThan(a, b); });
  for (const auto& it : items) {
    list.Names.push_back(it.substr(0, 50));
    list.Numbers.push_back(it.substr(50, 4));
    list.BaseGames.push_back(it.substr(54, 4));
    list.Overrides.push_back(it.substr(58, 7));
  }
  return true;
}

int fnNextFreeCustomGameId(const GameContext& ctx) {
  auto lines = readLines(ctx);
  if (!lines) return kFirstCustomGameId;
  return fnNextFreeCustomGameId(*lines);
}

int fnNextFreeCustomGameId(const std::vector<std::string>& lines) {
  std::vector<bool> taken(kNoFreeCustomGameId - kFirstCustomGameId, false);
  for (const auto& b : blocks(lines)) {
    int id = headId(*b.head);
    if (id >= kFirstCustomGameId && id < kNoFreeCustomGameId) taken[id - kFirstCustomGameId] = true;
  }
  auto it = std::find(taken.begin(), taken.end(), false);
  return kFirstCustomGameId + static_cast<int>(it - taken.begin());
}

void fnReadCustomGameRules(const GameContext& ctx, int id, int& Base, std::string& Override) {
  Base = -1;
  auto lines = readLines(ctx);
  if (!lines) return;
  for (const auto& b : blocks(*lines)) {
    if (headId(*b.head) != id) continue;
    Base = strToIntDef(trim(col(*b.head, 55, 4)), -1);
    Override = b.override_;
    return;
  }
}

int fnCustomGameIdFromName(const GameContext& ctx, std::string_view name) {
  auto lines = readLines(ctx);
  if (!lines) return -1;
  std::string wanted = trimRight(name);
  for (const auto& b : blocks(*lines))
    if (headName(*b.head) == wanted) return headId(*b.head);
  return -1;
}

std::string fnCustomGameNameFromId(const GameContext& ctx, int id) {
  auto lines = readLines(ctx);
  if (!lines) return {};
  for (const auto& b : blocks(*lines))
    if (headId(*b.head) == id) return headName(*b.head);
  return {};
}

void fnCustomizableRules(const GameContext& ctx, int id, bool& DealAllowed, bool& PassesAllowed,
                         bool& EmptyRuleAllowed) {
  int game = id;
  if (id >= kFirstCustomGameId) {
    std::string ovr;
    fnReadCustomGameRules(ctx, id, game, ovr);
  }
  auto a = fnReadGameValues(ctx, game,
                            {PairingSum, TableauStockDeal, TableauStockDeal + 1, HasStock,
                             HasWaste, NumSecondWaste, CustomDealAllowed, CustomPassesAllowed,
                             CustomEmptyRuleAllowed});
  auto b = fnReadGameValues(ctx, game, {TableauBuildRule, NumStockPiles, -1, -1, -1, -1, -1, -1, -1});
  const int pairingSum = a[0], stockDeal1 = a[1], stockDeal2 = a[2], hasStock = a[3],
            hasWaste = a[4], numSecondWaste = a[5], customDeal = a[6], customPasses = a[7],
            customEmpty = a[8], buildRule1 = b[0], numStockPiles = b[1];
  const bool stockGame = stockDeal1 == 0 && stockDeal2 == 0 && hasStock != 0 &&
                         (hasWaste != 0 || numSecondWaste != 0) && numStockPiles != 0;
  DealAllowed = allowed(customDeal, stockGame);
  PassesAllowed = allowed(customPasses, stockGame);
  EmptyRuleAllowed = allowed(customEmpty, pairingSum == 0 && buildRule1 != 4);
}

TCustomOverride fnReadCustomOverride(std::string_view line) {
  TCustomOverride o;
  int deal = 0, passes = 0;
  if (tryStrToInt(trimLeft(col(line, 1, 3)), deal)) {
    o.deal = deal;
    if (tryStrToInt(trimLeft(col(line, 4, 3)), passes)) o.passes = passes;
  }
  const std::string c = col(line, 7, 1);
  if (c == "1" || c == "2" || c == "3") o.emptyRule = c[0];
  return o;
}

std::string fnPassesText(int passes) {
  if (passes == -1) return "Unlimited";
  if (passes == 0) return "0";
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
  int game = id >= 0 ? id : strToIntDef(fnGetStateField(ctx, CurrentGameId), -1);
  if (game < 0) return help;
  if (game < kFirstCustomGameId) {
    help.kind = TRulesHelp::Kind::Topic;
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
  fnCustomizableRules(ctx, game, deal, passes, empty);
  auto v = fnReadGameValues(ctx, base,
                            {StockDealCount, StockPasses, TableauEmptyRule, -1, -1, -1, -1, -1, -1});
  const int baseDeal = v[0], basePasses = v[1], baseEmpty = v[2];

  const TCustomOverride o = fnReadCustomOverride(ovr);
  const int ovrDeal = o.deal.value_or(baseDeal), ovrPasses = o.passes.value_or(basePasses);
  std::string ovrEmpty = fnEmptyRuleText(o.emptyRule);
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
