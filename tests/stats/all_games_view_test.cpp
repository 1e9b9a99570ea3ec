// The all-games grid and the players chart, from games finished through
// game over.
#include "stats/all_games_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "stats/stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

TEST(AllGamesView, FreshInstallReadsZerosInEveryGame) {
  StatsFixture f;
  ASSERT_FALSE(f.exists("STAT.DAT"));
  const auto rows = fnFillAllGamesGrid(f.ctx, "Anna", AllGamesValues::Total);
  EXPECT_TRUE(f.ui.warnings.empty());
  ASSERT_EQ(rows.size(), 3u);  // the hidden game is not listed
  EXPECT_EQ(rows[0].game, "Forty Thieves");
  EXPECT_EQ(rows[1].game, "FreeCell");
  EXPECT_EQ(rows[2].game, "Klondike");
  for (const auto& r : rows) {
    EXPECT_EQ(r.first, "0");
    EXPECT_EQ(r.second, "0");
    EXPECT_EQ(r.percent, "");
  }
}

TEST(AllGamesView, TotalSessionAndSeriesViews) {
  StatsFixture f;
  f.select(0, "Anna");
  f.finish(true, 40, 10);
  f.select(1, "Anna");
  for (bool w : {true, true, false, true}) f.finish(w, 40, 10);
  const auto total = fnFillAllGamesGrid(f.ctx, "Anna", AllGamesValues::Total);
  EXPECT_EQ(total[1].first + "/" + total[1].second + " " + total[1].percent, "1/0 100 %");
  EXPECT_EQ(total[2].first + "/" + total[2].second + " " + total[2].percent, "3/1 75 %");
  const auto session = fnFillAllGamesGrid(f.ctx, "Anna", AllGamesValues::Session);
  ASSERT_EQ(session.size(), 1u);
  EXPECT_EQ(session[0].game, "Klondike");
  EXPECT_EQ(session[0].first, "4");  // the session counted every game since it began
  EXPECT_EQ(session[0].second, "1");
  const auto series = fnFillAllGamesGrid(f.ctx, "Anna", AllGamesValues::Series);
  EXPECT_EQ(series[2].first + "/" + series[2].second + " " + series[2].percent, "2/1 67 %");
  EXPECT_EQ(fnFillAllGamesGrid(f.ctx, "Bruno", AllGamesValues::Session)[0].first, "0");
}

// Bytes this process has read from files so far (the kernel's count); -1
// when the count cannot be had.
int64_t bytesRead() {
  std::ifstream io("/proc/self/io");
  std::string name;
  int64_t value = 0;
  while (io >> name >> value)
    if (name == "rchar:") return value;
  return -1;
}

// The grid reads STAT.DAT once for all its games, however large the file:
// behind a damaged end of 16 MB of zeros (which a search for each game
// would read once per game), it reads no more than the file holds, and
// shows what the sections say.
TEST(AllGamesView, ReadsTheStatisticsFileOnce) {
  StatsFixture f;
  for (bool w : {true, true, false}) f.finish(w, 40, 10);
  const std::filesystem::path file = f.dir.data() / "STAT.DAT";
  std::filesystem::resize_file(file, std::filesystem::file_size(file) + (int64_t{16} << 20));
  const int64_t size = static_cast<int64_t>(std::filesystem::file_size(file));
  const int64_t before = bytesRead();
  if (before < 0) GTEST_SKIP() << "the kernel does not count the bytes read";
  const auto rows = fnFillAllGamesGrid(f.ctx, "Anna", AllGamesValues::Total);
  EXPECT_LT(bytesRead() - before, size + size / 4);
  EXPECT_TRUE(f.ui.warnings.empty());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].first + "/" + rows[2].second + " " + rows[2].percent, "2/1 67 %");
  EXPECT_EQ(rows[0].first + "/" + rows[0].second, "0/0");
}

TEST(PlayersChart, FiveHighestWithTiesAndNegativeAverages) {
  StatsFixture f;
  struct Played {
    const char* name;
    std::vector<std::pair<bool, int>> games;
  };
  const std::vector<Played> players = {
      {"Alessandro Magno", {{true, 40}}},
      {"Bea", {{true, 40}, {false, -50}}},
      {"Cesare", {{true, 10}, {false, -30}}},
      {"Dora", {}},
      {"Elio", {{false, -7}}},
      {"Fede", {{true, 40}, {true, 40}, {false, -100}}},
      {"Gino", {{true, 40}, {false, -5}, {false, -5}, {false, -5}}},
  };
  std::vector<std::string> names;
  for (const Played& p : players) {
    names.push_back(p.name);
    f.select(1, p.name);
    for (auto [won, score] : p.games) f.finish(won, score, 10);
  }
  auto show = [](const std::vector<TPlayerBar>& bars) {
    std::string s;
    for (const auto& b : bars) s += b.label + "=" + std::to_string(b.value) + " ";
    return s;
  };
  EXPECT_EQ(show(fnFillPlayersChart(f.ctx, "Klondike", names, false)),
            "Alessandro=100 Fede=67 Cesare=50 Bea=50 Gino=25 ");
  EXPECT_EQ(show(fnFillPlayersChart(f.ctx, "Klondike", names, true)),
            "Alessandro=40 Gino=6 Dora=0 Bea=-5 Fede=-6 ");
  EXPECT_EQ(show(fnFillPlayersChart(f.ctx, "FreeCell", {"Bea", "Dora"}, false)), "Dora=0 Bea=0 ");
}

}  // namespace
}  // namespace pz
