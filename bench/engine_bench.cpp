// Deal, table set-up and layout per game, and the placement rule over every
// placement of a dealt table. Uses the program directory's GAMES.DAT when
// PZ_PROGRAM_DIR names one, else a small generated catalogue.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/deal.h"
#include "engine/piles.h"
#include "engine/placement.h"
#include "engine/rules.h"
#include "engine/table_setup.h"
#include "foundation/cards.h"
#include "foundation/catalogue.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "support/games_fixture.h"
#include "support/test_support.h"
#include "table/table_state.h"

namespace {

struct Table {
  pz::test::TestContext t;
  std::vector<int> games;
  Table() {
    const char* dir = std::getenv("PZ_PROGRAM_DIR");
    if (dir && std::filesystem::exists(std::filesystem::path(dir) / "GAMES.DAT"))
      std::filesystem::copy_file(std::filesystem::path(dir) / "GAMES.DAT",
                                 t.dir.path() / "GAMES.DAT");
    else
      pz::test::writeSmallGamesDat(t.dir.path());
    // An installed GAMES.DAT, not one written a moment ago (a file that
    // fresh is read again on every set-up until its time settles).
    std::filesystem::last_write_time(
        t.dir.path() / "GAMES.DAT",
        std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    pz::fnGlobalsCreate(t.ctx);
    pz::fnFillCardList(t.ctx);
    pz::fnLoadGameCatalogue(t.ctx);
    for (const auto& e : t.ctx.GameCatalogue) games.push_back(pz::fnCatalogueEntryId(e));
    pz::fnSetStateField(t.ctx, pz::CardSize, "B");
  }
  void deal(int game, long number) {
    pz::fnSetStateField(t.ctx, pz::CurrentGameId, std::to_string(game));
    pz::fnSetStateField(t.ctx, pz::DealNumber, pz::zeroPad(number, 13));
    // A new game starts from an empty table.
    for (auto& p : t.ctx.StockPiles) p.clear();
    for (auto& p : t.ctx.FoundationPiles) p.clear();
    for (auto& p : t.ctx.TableauPiles) p.clear();
    for (auto& p : t.ctx.ReservePiles) p.clear();
    pz::fnSetupTable(t.ctx);
    pz::fnDealGame(t.ctx);
  }
};

Table& table() {
  static Table tb;
  return tb;
}

void BM_DealSetupLayout(benchmark::State& state) {
  auto& tb = table();
  std::size_t i = 0;
  long number = 1;
  for (auto _ : state) {
    tb.deal(tb.games[i], number);
    benchmark::DoNotOptimize(tb.t.ctx.TableauPiles.data());
    i = (i + 1) % tb.games.size();
    number = number * 7919 % 9999999999999 + 1;
  }
  state.counters["games"] = static_cast<double>(tb.games.size());
}
BENCHMARK(BM_DealSetupLayout)->Unit(benchmark::kMicrosecond);

// Every top card of every tableau pile, reserve and the waste against every
// tableau pile and foundation of the game.
void BM_CardFitsOverDealtTable(benchmark::State& state) {
  auto& tb = table();
  auto& ctx = tb.t.ctx;
  std::size_t i = 0;
  long asked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tb.deal(tb.games[i], 4242 + static_cast<long>(i));
    i = (i + 1) % tb.games.size();
    std::vector<int> cards;
    for (const auto& p : ctx.TableauPiles)
      if (int c = pz::fnPileTopCard(p); c > 0) cards.push_back(c);
    for (const auto& p : ctx.ReservePiles)
      if (int c = pz::fnPileTopCard(p); c > 0) cards.push_back(c);
    if (int c = pz::fnPileTopCard(ctx.StockPiles[1]); c > 0) cards.push_back(c);
    const auto& r = ctx.GameRules;
    const int base = r[pz::FoundationBase];
    state.ResumeTiming();
    int fits = 0;
    for (int card : cards) {
      for (int t = 0; t < pz::numTableaus(r); ++t) {
        fits += pz::fnCardFits(ctx, pz::fnPileTopCard(ctx.TableauPiles[t]), card,
                               r[pz::TableauEmptyRule + t], base, r[pz::TableauDirection + t],
                               r[pz::TableauBuildRule + t], false, r[pz::TableauRuleFlag + t] > 0,
                               t, true);
        ++asked;
      }
      for (int f = 0; f < pz::numFoundations(r); ++f) {
        fits += pz::fnCardFits(ctx, pz::fnPileTopCard(ctx.FoundationPiles[f]), card,
                               r[pz::FoundationBase + f], r[pz::FoundationBase + f],
                               r[pz::FoundationDirection + f], r[pz::FoundationBuildRule + f],
                               true, false, f, true);
        ++asked;
      }
    }
    benchmark::DoNotOptimize(fits);
  }
  state.counters["placements"] = benchmark::Counter(static_cast<double>(asked),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CardFitsOverDealtTable)->Unit(benchmark::kMicrosecond);

}  // namespace
