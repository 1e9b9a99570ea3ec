// A program directory with the small games catalogue, the real statistics
// port on the engine, and a way to finish a game through game over.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "stats/stats_recorder.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace pz::test {

struct StatsFixture : TestContext {
  StatsRecorder recorder;
  EngineServices eng;
  StatsFixture() {
    eng.stats = &recorder;
    ctx.engineSvc = &eng;
    writeSmallGamesDat(dir.path());
    fnLoadGameCatalogue(ctx);
    fnSetStateField(ctx, ScoringMode, "01");
    fnSetStateField(ctx, ConfirmEnterHiScores, "Y");
    select(1, "Anna");
  }

  void select(int gameId, const std::string& player) {
    fnSetStateField(ctx, CurrentGameId, zeroPad(gameId, 4));
    fnSetStateField(ctx, CurrentGameName, fnGameNameFromId(ctx, gameId));
    fnSetStateField(ctx, CurrentPlayer, player);
  }

  // Ends a game in progress of the selected game and player through the
  // engine's game over.
  void finish(bool won, int score, int64_t seconds, const std::string& deal = "0000000004711") {
    fnSetStateField(ctx, CurrentScore, std::to_string(score));
    fnSetStateField(ctx, DealNumber, deal);
    ctx.Main.GameInProgress = 1;
    ctx.Main.GameWon = won ? 1 : 0;
    ctx.Main.ClockRunning = 0;
    ctx.Main.ClockPlayedMs = seconds * 1000;
    fnGameOver(ctx);
  }

  std::string file(const std::string& name) const { return dir.read("DATA/" + name); }
  void put(const std::string& name, const std::string& bytes) const {
    dir.write("DATA/" + name, bytes);
  }
  bool exists(const std::string& name) const {
    return std::filesystem::exists(dir.data() / name);
  }
};

}  // namespace pz::test
