#include "catalogue_games.h"

#include <fstream>

#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"

namespace pz::test {

const cat::CompileResult& builtCatalogue() {
  static const cat::CompileResult result =
      cat::compileFolder(std::filesystem::path(TEST_SOURCE_DIR) / "catalogue" / "games", true);
  return result;
}

void installBuiltCatalogue(GameContext& ctx) {
  std::ofstream out(ctx.paths.programDir() / "GAMES.DAT", std::ios::binary | std::ios::trunc);
  out << builtCatalogue().gamesFile;
}

int builtGameId(const std::string& name) {
  for (const auto& g : builtCatalogue().games)
    if (g.name == name) return g.id;
  return -1;
}

int cardCode(const std::string& text) {
  std::string t = text;
  int deck = 0;
  if (!t.empty() && t.back() == '\'') deck = 52, t.pop_back();
  const char suit = t.back();
  const std::string rank = t.substr(0, t.size() - 1);
  int r = 0;
  if (rank == "A") r = 1;
  else if (rank == "J") r = 11;
  else if (rank == "Q") r = 12;
  else if (rank == "K") r = 13;
  else r = strToInt(rank);
  const std::string suits = "HDCS";
  return deck + static_cast<int>(suits.find(suit)) * 13 + r;
}

TableWindowMetrics DesktopWindow::metrics() {
  TableWindowMetrics m;
  m.screenWidth = 1280;
  m.screenHeight = 1024;
  m.windowWidth = 1024;
  m.windowHeight = 740;
  m.clientWidth = 1016;
  m.clientHeight = 680;
  return m;
}

bool setUpBuiltGame(GameContext& ctx, DesktopServices& services, IStats& stats, int id,
                    const std::string& name, const std::string& player) {
  services.eng.stats = &stats;
  services.table.window = &services.window;
  ctx.engineSvc = &services.eng;
  ctx.tableSvc = &services.table;
  installBuiltCatalogue(ctx);
  fnGlobalsCreate(ctx);
  const bool loaded = fnLoadGameCatalogue(ctx).ok;
  fnFillCardList(ctx);
  fnSetStateField(ctx, CurrentGameId, std::to_string(id));
  fnSetStateField(ctx, CurrentGameName, name);
  fnSetStateField(ctx, CurrentPlayer, player);
  fnSetStateField(ctx, ScoringMode, "01");
  fnSetStateField(ctx, CardSize, "B");
  ctx.GameRules.clear();
  return loaded;
}

}  // namespace pz::test
