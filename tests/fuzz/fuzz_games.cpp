#include "fuzz_games.h"

#include "catalogue/compiler.h"
#include "engine/deal.h"
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/file_io.h"
#include "foundation/state_record.h"
#include "fuzz_support.h"

namespace pz::fuzz {

namespace {

const cat::CompileResult& built() {
  static const cat::CompileResult result = [] {
    auto r = cat::compileFolder(std::filesystem::path(PZ_SOURCE_DIR) / "catalogue" / "games", false);
    FUZZ_CHECK(r.ok(), "the tree's game sources do not compile");
    return r;
  }();
  return result;
}

}  // namespace

const std::string& builtGamesFile() { return built().gamesFile; }

int builtGameId(const std::string& name) {
  for (const auto& g : built().games)
    if (g.name == name) return g.id;
  return -1;
}

Session::Session() {
  ctx.engineSvc = &engine;
  ctx.tableSvc = &table;
  writeBytes(t.dir.path() / "GAMES.DAT", builtGamesFile());
  fnGlobalsCreate(ctx);
  // The catalogue and the parsed rules table are the same for every input:
  // read once per run, then handed to each context.
  static std::vector<std::string> catalogue;
  static std::shared_ptr<const GameValueTable> table;
  if (!table) {
    FUZZ_CHECK(fnLoadGameCatalogue(ctx).ok, "the built catalogue does not load");
    table = fnLoadGameValueTable(ctx);
    catalogue = ctx.GameCatalogue;
  }
  ctx.GameCatalogue = catalogue;
  ctx.GamesTableCache = table;
  // This context's own copy of the file counts as the one parsed.
  ctx.GamesTableFile = ctx.paths.resolve("GAMES.DAT");
  if (const auto stamp = fileStamp(ctx.GamesTableFile)) ctx.GamesTableStamp = *stamp;
  fnFillCardList(ctx);
  fnSetStateField(ctx, CurrentPlayer, "Fuzz");
  fnSetStateField(ctx, ScoringMode, "01");
  fnSetStateField(ctx, CardSize, "B");
  fnSetCardSizeGlobals(ctx);
}

bool Session::deal(int id, const std::string& number) {
  fnSetStateField(ctx, CurrentGameId, std::to_string(id));
  fnSetStateField(ctx, CurrentGameName, fnGameNameFromId(ctx, id));
  if (!fnSetupTable(ctx)) return false;
  // Empty piles, histories and card list; the catalogue and settings stay.
  const auto catalogue = ctx.GameCatalogue;
  fnGlobalsFree(ctx);
  ctx.GameCatalogue = catalogue;
  fnFillCardList(ctx);
  fnSetStateField(ctx, DealNumber, number);
  fnSaveRestorePileRules(ctx, true);
  return fnDealGame(ctx);
}

}  // namespace pz::fuzz
