// The seal check of the resource module at start-up: the digest over the
// whole file against the remembered check (stamp and trailer only). Uses the
// program directory's QEN.RGF when PZ_PROGRAM_DIR names one, else 6 MB of
// generated data.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/file_io.h"
#include "foundation/resources.h"

namespace {

struct Module {
  std::string bytes;
  pz::FileStamp stamp;
  std::string memo;
  Module() {
    const char* dir = std::getenv("PZ_PROGRAM_DIR");
    const auto file = std::filesystem::path(dir ? dir : "") / "QEN.RGF";
    if (auto text = dir ? pz::readFile(file) : std::nullopt) {
      bytes = std::move(*text);
      stamp = pz::fileStamp(file).value_or(pz::FileStamp{});
    } else {
      bytes = pz::sealResourceModule("qres" + std::string(6'000'000, '\x5a'));
      stamp = pz::FileStamp{1, 2, static_cast<int64_t>(bytes.size()), 3, 4};
    }
    memo = pz::resourceSealMemo(stamp, bytes);
  }
};

Module& module() {
  static Module m;
  return m;
}

void BM_SealCheckWhole(benchmark::State& state) {
  auto& m = module();
  for (auto _ : state) benchmark::DoNotOptimize(pz::verifyResourceModule(m.bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(m.bytes.size()));
}
BENCHMARK(BM_SealCheckWhole)->Unit(benchmark::kMillisecond);

void BM_SealCheckRemembered(benchmark::State& state) {
  auto& m = module();
  std::string renewed;
  for (auto _ : state)
    benchmark::DoNotOptimize(pz::verifyResourceModule(m.bytes, m.stamp, m.memo, &renewed));
}
BENCHMARK(BM_SealCheckRemembered)->Unit(benchmark::kMicrosecond);

}  // namespace
