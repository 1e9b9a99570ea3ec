// The catalogue compiler on one game source: a refused source writes no
// GAMES.DAT; an accepted one reads back from GAMES.DAT and from its own
// formatted source as the same game, loads as the catalogue, and deals every
// card of its pack exactly once.
#include "catalogue/compiler.h"
#include "catalogue/games_file.h"
#include "engine/deal.h"
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "fuzz_support.h"
#include "support/test_support.h"
#include "table/table_state.h"

using namespace pz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  test::TestContext t;
  const auto src = t.dir.path() / "src";
  fuzz::writeBytes(src / "game.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  const auto result = cat::compileFolder(src, false);
  const auto gamesFile = t.dir.path() / "GAMES.DAT";
  std::vector<cat::Diagnostic> errors;
  const bool written = cat::writeOutputs(result, gamesFile, {}, errors);
  if (!result.ok()) {
    FUZZ_CHECK(!written && !std::filesystem::exists(gamesFile), "a refused source wrote GAMES.DAT");
    return 0;
  }
  FUZZ_CHECK(written, "an accepted source could not be written");
  FUZZ_CHECK(result.games.size() == 1, "one source, one game");
  const cat::GameSource& g = result.games[0];

  // The way back: GAMES.DAT and the formatted source give the same game.
  const std::string bytes = fuzz::readBytes(gamesFile);
  FUZZ_CHECK(bytes == result.gamesFile, "GAMES.DAT differs from the compiled bytes");
  auto back = cat::readGamesFile(bytes, "GAMES.DAT", errors);
  FUZZ_CHECK(errors.empty() && back.size() == 1, "GAMES.DAT does not read back");
  FUZZ_CHECK(back[0].words == g.words && back[0].name == g.name && back[0].id == g.id &&
                 back[0].category == g.category && back[0].hidden == g.hidden,
             "GAMES.DAT reads back as another game");
  auto again = cat::parseGameSource(cat::formatGameSource(g), "again.txt", errors);
  FUZZ_CHECK(errors.empty() && again.words == g.words && again.name == g.name,
             "the formatted source reads back as another game");

  // The game as the program plays it.
  GameContext& ctx = t.ctx;
  fnGlobalsCreate(ctx);
  FUZZ_CHECK(fnLoadGameCatalogue(ctx).ok, "the catalogue does not load");
  fnSetStateField(ctx, CurrentGameId, std::to_string(g.id));
  fnSetStateField(ctx, CardSize, "B");
  fnSetCardSizeGlobals(ctx);
  FUZZ_CHECK(fnSetupTable(ctx), "an accepted game cannot be set up");
  const int numCards = ctx.GameRules[NumCards];
  // Two deal numbers taken from the input, and one fixed.
  uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
  for (const std::string& number :
       {std::to_string(h % 9999999999999ull + 1), std::to_string((h >> 20) % 1000000 + 1), std::string("1")}) {
    fnGlobalsCreate(ctx);
    fnFillCardList(ctx);
    fnSetStateField(ctx, ScoringMode, "01");
    fnSetStateField(ctx, DealNumber, number);
    fnSaveRestorePileRules(ctx, true);
    FUZZ_CHECK(fnDealGame(ctx), "an accepted game does not deal");
    fuzz::checkCards(ctx, numCards, true, g.name + " deal " + number);
  }
  return 0;
}
