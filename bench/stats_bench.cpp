// One complete game-over record (games log, player totals, hi-score table
// and overall score) on statistics files of 300 games x 20 players and a
// games log of 10,000 lines; the all-games grid of one player over 300
// games, on that STAT.DAT and on one with 256 MB of damage at its end.
// Run by hand: ./build/bench/stats_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/engine_ports.h"
#include "engine/game_flow.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "foundation/utilities.h"
#include "stats/all_games_view.h"
#include "stats/hi_scores.h"
#include "stats/overall_score.h"
#include "stats/player_stats.h"
#include "stats/stats_files.h"
#include "stats/stats_recorder.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace {

using namespace pz;

constexpr int Games = 300, Players = 20, LogLines = 10000;

std::string player(int p) { return "Player " + std::to_string(p + 1); }

struct BigFiles {
  test::TestContext t;
  StatsRecorder recorder;
  EngineServices eng;
  int score = 1000;

  BigFiles() {
    eng.stats = &recorder;
    t.ctx.engineSvc = &eng;
    t.ctx.svc.waiter = &test::noWait();
    test::writeSmallGamesDat(t.dir.path());
    fnLoadGameCatalogue(t.ctx);
    std::string stat = "[Version]\r\nVersion=0300\r\n", scr = stat, glo, log;
    TPlayerStats s{10, 5, 4, 2, 1, 0, 1234};
    for (int g = 0; g < Games; ++g) {
      stat += "\r\n[" + fnGameSection(g) + "]\r\n";
      for (int p = 0; p < Players; ++p) stat += player(p) + "=" + fnPlayerStatsRecord(s) + "\r\n";
      scr += "\r\n[" + fnGameSection(g) + "]\r\n";
      const std::vector<std::string> keys = fnHiScoreKeys("01");
      for (int r = 0; r < HiScoreRows; ++r)
        scr += keys[r] + "=" + fnHiScoreRow(900 - r, 100, {2026, 1, 1, 12, 0, 0}, player(r),
                                            "1234567890123", true) + "\r\n";
    }
    for (int p = 0; p < Players; ++p) {
      IRandom& rnd = *t.ctx.svc.random;
      const std::string t01 = fnPlainTotalScore(Games * 500, rnd);
      const std::string t02 = fnPlainTotalTime(Games * 100, rnd);
      glo += "\r\n[" + player(p) + "]\r\nT01=" + fnAddKeyChars(t01, OverallScoreKey) +
             "\r\nT02=" + fnAddKeyChars(t02, OverallScoreKey) +
             "\r\nT03=" + fnAddKeyChars(fnPlainCheck(t01, t02), OverallScoreKey) + "\r\n";
      for (int g = 0; g < Games; ++g) {
        glo += "GS-" + fnGameSection(g) + "=" +
               fnAddKeyChars(fnPlainBestScore(500, rnd), OverallScoreKey) + "\r\n";
        glo += "GT-" + fnGameSection(g) + "=" +
               fnAddKeyChars(fnPlainBestTime(100, rnd), OverallScoreKey) + "\r\n";
      }
    }
    fnSetStateField(t.ctx, CurrentGameId, "0001");
    fnSetStateField(t.ctx, CurrentGameName, "Klondike");
    fnSetStateField(t.ctx, CurrentPlayer, player(Players / 2));
    fnSetStateField(t.ctx, ScoringMode, "01");
    fnSetStateField(t.ctx, DealNumber, "0000000004711");
    fnSetStateField(t.ctx, ConfirmEnterHiScores, "N");
    const std::string line = fnGamesLogLine(t.ctx, true, 100, {2026, 1, 1, 12, 0, 0}) + "\r\n";
    for (int i = 0; i < LogLines; ++i) log += line;
    t.dir.write("DATA/STAT.DAT", stat);
    t.dir.write("DATA/STAT_SCR.DAT", scr);
    t.dir.write("DATA/STAT_GLO.DAT", glo);
    t.dir.write("DATA/STAT_LOG.DAT", log);
  }

  // A won game whose score beats the table and the player's best: every
  // file is written.
  void finish() {
    fnSetStateField(t.ctx, CurrentScore, std::to_string(++score));
    t.ctx.Main.GameInProgress = 1;
    t.ctx.Main.GameWon = 1;
    t.ctx.Main.ClockPlayedMs = 100000;
    fnGameOver(t.ctx);
  }
};

void BM_GameOverRecord(benchmark::State& state) {
  BigFiles f;
  for (auto _ : state) f.finish();
  if (!f.t.ui.warnings.empty()) state.SkipWithError(f.t.ui.warnings.front().c_str());
}
BENCHMARK(BM_GameOverRecord)->Unit(benchmark::kMillisecond);

// 300 customised games (the grid's rows) with 20 players' totals each.
struct ManyGames {
  test::TestContext t;

  explicit ManyGames(int64_t damage) {
    test::writeSmallGamesDat(t.dir.path());
    fnLoadGameCatalogue(t.ctx);
    std::vector<test::FixtureCustomGame> custom;
    std::string stat = "[Version]\r\nVersion=0300\r\n";
    const TPlayerStats s{10, 5, 4, 2, 1, 0, 1234};
    for (int g = 0; g < Games; ++g) {
      custom.push_back({8000 + g, "Game " + std::to_string(g), 1});
      stat += "\r\n[" + fnGameSection(8000 + g) + "]\r\n";
      for (int p = 0; p < Players; ++p) stat += player(p) + "=" + fnPlayerStatsRecord(s) + "\r\n";
    }
    test::writeCustomGamesDat(t.dir.path(), custom);
    t.dir.write("DATA/STAT.DAT", stat);
    std::filesystem::resize_file(t.dir.data() / "STAT.DAT", stat.size() + damage);
    fnSetStateField(t.ctx, CurrentGameId, "8000");
    fnSetStateField(t.ctx, CurrentPlayer, player(0));
  }
};

void BM_AllGamesGrid(benchmark::State& state) {
  ManyGames f(state.range(0) << 20);
  for (auto _ : state)
    benchmark::DoNotOptimize(fnFillAllGamesGrid(f.t.ctx, player(Players - 1), AllGamesValues::Total));
  if (!f.t.ui.warnings.empty()) state.SkipWithError(f.t.ui.warnings.front().c_str());
}
BENCHMARK(BM_AllGamesGrid)->Arg(0)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
