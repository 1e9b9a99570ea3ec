// DATA\GAM_CUST.DAT, the customised games, over the built catalogue. Reading
// never changes the file; each listed game's name leads back to its id when
// no other game shares it; the rules page shows the values the game plays;
// a game that can be set up deals every card of its pack exactly once.
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "foundation/custom_game_rules.h"
#include "foundation/custom_games.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "fuzz_games.h"
#include "fuzz_support.h"

using namespace pz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::Session s;
  GameContext& ctx = s.ctx;
  const auto file = ctx.paths.resolve(kCustomGamesFileName);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::writeBytes(file, bytes);

  TCustomGameList list;
  if (!fnLoadCustomGameList(ctx, list)) return 0;
  const int next = fnNextFreeCustomGameId(ctx);
  FUZZ_CHECK(next >= kFirstCustomGameId && next <= kNoFreeCustomGameId, "next free id " + std::to_string(next));

  for (std::size_t i = 0; i < list.Numbers.size() && i < 4; ++i) {
    int id = 0;
    if (!tryStrToInt(list.Numbers[i], id) || id < kFirstCustomGameId) continue;
    const std::string name = fnCustomGameNameFromId(ctx, id);
    int sameName = 0;
    for (const auto& n : list.Names) sameName += trimRight(n) == trimRight(name) ? 1 : 0;
    int sameId = 0;
    for (const auto& n : list.Numbers) sameId += n == list.Numbers[i] ? 1 : 0;
    if (sameName == 1 && sameId == 1)
      FUZZ_CHECK(fnCustomGameIdFromName(ctx, name) == id, "\"" + name + "\" leads to another id");

    TRulesHelp help;
    try {
      help = fnRulesHelpFor(ctx, id);
    } catch (const std::exception&) {
      continue;  // a base id with no rules column
    }
    fnSetStateField(ctx, CurrentGameId, std::to_string(id));
    if (!fnSetupTable(ctx)) continue;
    const std::string where = "customised game " + std::to_string(id);
    if (help.kind == TRulesHelp::Kind::Page) {
      const TCustomRulesPage& p = help.page;
      const TGameRules& r = ctx.GameRules;
      if (p.pnlCardShuffeled1 != "-")
        FUZZ_CHECK(p.pnlCardShuffeled1 == std::to_string(r[StockDealCount]),
                   where + ": the page shows " + p.pnlCardShuffeled1 + " cards dealt, the game deals " +
                       std::to_string(r[StockDealCount]));
      if (p.pnlRedeals1 != "-")
        FUZZ_CHECK(p.pnlRedeals1 == fnPassesText(r[StockPasses]),
                   where + ": the page shows redeals " + p.pnlRedeals1 + ", the game plays " +
                       fnPassesText(r[StockPasses]));
      if (p.pnlTableauFirstCard1 != "-" && numTableaus(r) > 0)
        FUZZ_CHECK(p.pnlTableauFirstCard1 == fnBaseEmptyRuleText(r[TableauEmptyRule]),
                   where + ": the page shows spaces \"" + p.pnlTableauFirstCard1 + "\", the game plays \"" +
                       fnBaseEmptyRuleText(r[TableauEmptyRule]) + "\"");
    }
    FUZZ_CHECK(s.deal(id, "4711"), where + " was set up but does not deal");
    fuzz::checkCards(ctx, ctx.GameRules[NumCards], true, where);
  }
  FUZZ_CHECK(fuzz::readBytes(file) == bytes, "reading the customised games changed the file");
  return 0;
}
