// Settings reads and the recent deal numbers on a large hand-made CFG.DAT
// (every preference plus a long list of favourites and comments).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/new_game.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "support/test_support.h"

namespace {

struct BigSettings {
  pz::test::TestContext t;
  pz::ScreenInfo screen{1280, 1024, 32, 1};
  BigSettings() {
    std::string file = "[Preference]\r\n";
    for (const pz::PreferenceKey& k : pz::fnPreferenceKeys())
      file += std::string(k.key) + "=" + std::string(k.def) + "\r\n";
    file += "[Favourite Games]\r\n";
    for (int n = 0; n < 20000; ++n)
      file += "; kept by hand " + std::to_string(n) + "\r\nGame" + pz::zeroPad(n, 3) +
              "=Patience number " + std::to_string(n) + "\r\n";
    file += "[Game_Numbers]\r\n";
    for (int n = 1; n <= 20; ++n) file += "Game0" + pz::zeroPad(n, 2) + "=" + pz::zeroPad(n, 13) + "\r\n";
    t.dir.write("DATA/CFG.DAT", file);
  }
  // The file as saved a while ago (the usual case at start-up: the wait
  // lets its change times settle), or just now.
  void age(bool old) {
    std::filesystem::last_write_time(t.dir.data() / "CFG.DAT",
                                     std::filesystem::file_time_type::clock::now());
    if (old) std::this_thread::sleep_for(std::chrono::seconds(3));
  }
};

BigSettings& big() {
  static BigSettings b;
  return b;
}

// Argument 1: the file was saved a while ago; 0: just now.
void BM_LoadPreferences(benchmark::State& state) {
  auto& b = big();
  b.age(state.range(0) == 1);
  for (auto _ : state) {
    pz::fnLoadPreferences(b.t.ctx, b.screen);
    benchmark::DoNotOptimize(b.t.ctx.StateRecord.Block[0].data());
  }
}
BENCHMARK(BM_LoadPreferences)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RememberGameNumber(benchmark::State& state) {
  auto& b = big();
  long n = 1000;
  for (auto _ : state) pz::fnRememberGameNumber(b.t.ctx, pz::zeroPad(++n, 13));
}
BENCHMARK(BM_RememberGameNumber)->Unit(benchmark::kMillisecond);

}  // namespace
