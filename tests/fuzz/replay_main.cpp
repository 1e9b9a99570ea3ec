// Replays the seed corpus of one fuzz target as an ordinary test: every file
// of corpus/<target>/ goes through the target's LLVMFuzzerTestOneInput, and
// a broken check fails the test naming the seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

TEST(FuzzSeeds, EverySeedKeepsTheTargetsPromises) {
  const fs::path dir = PZ_FUZZ_CORPUS;
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  std::vector<fs::path> seeds;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) seeds.push_back(e.path());
  std::sort(seeds.begin(), seeds.end());
  ASSERT_FALSE(seeds.empty()) << "no seeds in " << dir;
  for (const auto& seed : seeds) {
    const std::string bytes = pz::fuzz::readBytes(seed);
    try {
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    } catch (const pz::fuzz::CheckFailed& e) {
      ADD_FAILURE() << seed.filename().string() << ": " << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << seed.filename().string() << ": unexpected exception: " << e.what();
    }
  }
}

}  // namespace
