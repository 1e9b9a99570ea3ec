// GAMES.DAT as the program reads it, through the table set-up and layout to
// the deal. Input: one byte choosing the catalogue entry, then the file.
// Whatever the file holds, a deal never puts a card on the table twice nor a
// code that is no card; for a game the catalogue compiler accepts, the deal
// places every card of the pack exactly once.
#include "catalogue/checks.h"
#include "catalogue/game_source.h"
#include "catalogue/games_file.h"
#include "engine/deal.h"
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "fuzz_support.h"
#include "support/test_support.h"
#include "table/table_state.h"

using namespace pz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int choice = in.byte();
  const std::string bytes = in.rest();
  test::TestContext t;
  GameContext& ctx = t.ctx;
  fuzz::writeBytes(t.dir.path() / "GAMES.DAT", bytes);
  fnGlobalsCreate(ctx);
  try {
    if (!fnLoadGameCatalogue(ctx).ok || ctx.GameCatalogue.empty()) return 0;
  } catch (const GamesFileError&) {
    return 0;
  } catch (const ConversionError&) {
    return 0;
  }
  const std::string entry = ctx.GameCatalogue[static_cast<std::size_t>(choice) % ctx.GameCatalogue.size()];
  const int id = fnCatalogueEntryId(entry);
  if (id < 0) return 0;

  // Does the compiler accept this game as it stands in the file?
  std::vector<cat::Diagnostic> errors;
  bool accepted = false;
  for (const auto& g : cat::readGamesFile(bytes, "GAMES.DAT", errors)) {
    if (g.id != id || !errors.empty()) continue;
    // As a source, so the codes of every word are checked too.
    const auto source = cat::parseGameSource(cat::formatGameSource(g), "game.txt", errors);
    cat::checkGame(source, errors);
    accepted = errors.empty() && source.words == g.words;
  }

  fnSetStateField(ctx, CurrentGameId, std::to_string(id));
  fnSetStateField(ctx, CardSize, "B");
  fnSetCardSizeGlobals(ctx);
  // The program converts every row of the rules table, the compiler only the
  // words it knows: a bad value in an unused row refuses the game here alone.
  if (!fnSetupTable(ctx)) return 0;
  const int numCards = ctx.GameRules[NumCards];
  for (const char* number : {"1", "4711", "9999999999999"}) {
    fnGlobalsCreate(ctx);
    fnFillCardList(ctx);
    fnSetStateField(ctx, ScoringMode, "01");
    fnSetStateField(ctx, DealNumber, number);
    fnSaveRestorePileRules(ctx, true);
    if (!fnDealGame(ctx)) {
      FUZZ_CHECK(!accepted, "a game the compiler accepts does not deal");
      return 0;
    }
    fuzz::checkCards(ctx, numCards, accepted, "game " + std::to_string(id) + " deal " + number);
  }
  return 0;
}
