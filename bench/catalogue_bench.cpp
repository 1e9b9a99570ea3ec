// Catalogue load and rules-value reads on a generated 300-game GAMES.DAT
// with rows for all 345 rules words.
#include <benchmark/benchmark.h>

#include "foundation/catalogue.h"
#include "support/games_fixture.h"
#include "support/test_support.h"

namespace {

constexpr int kGames = 300;

struct BigCatalogue {
  pz::test::TestContext t;
  BigCatalogue() {
    pz::test::GamesFileContent content;
    content.allWords = true;
    for (int id = 0; id < kGames; ++id) {
      pz::test::FixtureGame g{2 + id % 12, id, "Patience number " + std::to_string(id),
                              id % 50 == 49, {}};
      for (int w = 0; w < 345; ++w) g.words[w] = (id * 7 + w * 13) % 2001 - 1000;
      content.games.push_back(std::move(g));
    }
    pz::test::writeGamesDat(t.dir.path(), content);
    pz::fnLoadGameCatalogue(t.ctx);
  }
};

BigCatalogue& big() {
  static BigCatalogue b;
  return b;
}

void BM_LoadGameCatalogue(benchmark::State& state) {
  auto& b = big();
  for (auto _ : state) {
    pz::fnLoadGameCatalogue(b.t.ctx);
    benchmark::DoNotOptimize(b.t.ctx.GameCatalogue.data());
  }
}
BENCHMARK(BM_LoadGameCatalogue)->Unit(benchmark::kMillisecond);

void BM_ReadGameValues(benchmark::State& state) {
  auto& b = big();
  const std::array<int, 9> rows{29, 203, 204, 7, 8, 263, 336, 337, 338};
  int game = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pz::fnReadGameValues(b.t.ctx, game, rows));
    game = (game + 37) % kGames;
  }
}
BENCHMARK(BM_ReadGameValues)->Unit(benchmark::kMillisecond);

void BM_AllWordsOfOneGame(benchmark::State& state) {
  auto& b = big();
  for (auto _ : state) {
    auto table = pz::fnLoadGameValueTable(b.t.ctx);
    int sum = 0;
    for (int w = 0; w < 345; ++w) sum += table->value(w, 299);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_AllWordsOfOneGame)->Unit(benchmark::kMillisecond);

void BM_ListGameValuePairs(benchmark::State& state) {
  auto& b = big();
  for (auto _ : state) benchmark::DoNotOptimize(pz::fnListGameValuePairs(b.t.ctx, 33, 264));
}
BENCHMARK(BM_ListGameValuePairs)->Unit(benchmark::kMillisecond);

}  // namespace
