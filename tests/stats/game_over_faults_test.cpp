// A game over cut short at every write step, by a full disk (the step fails,
// later ones work) and by a crash (nothing is written from that step on):
// every statistics file is its old or its new self, the overall score
// still passes its check and counts every best once, and the next game over
// is recorded on a log line of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "foundation/file_io.h"
#include "stats/overall_score.h"
#include "stats/player_stats.h"
#include "stats_fixture.h"

namespace pz {
namespace {

namespace fs = std::filesystem;

// The DATA folder's files by name; temporary "rpl" files left by a crash
// are not records and are left out.
using Files = std::map<std::string, std::string>;

Files snapshot(const test::StatsFixture& f) {
  Files files;
  for (const auto& e : fs::directory_iterator(f.dir.data())) {
    const std::string name = e.path().filename().string();
    if (!name.starts_with("rpl")) files[name] = f.file(name);
  }
  return files;
}

void restore(const test::StatsFixture& f, const Files& files) {
  for (const auto& e : fs::directory_iterator(f.dir.data())) fs::remove(e.path());
  for (const auto& [name, bytes] : files) f.put(name, bytes);
}

struct FaultSwitchReset {
  ~FaultSwitchReset() { setWriteFault(WriteFault::None, 0); }
};

const int Games[] = {0, 1, 3};

// The overall score passes its check (nothing is deleted) and every
// player's totals are the sums of their bests.
void expectOverallScoreSound(test::StatsFixture& f, const std::string& where) {
  const bool existed = f.exists("STAT_GLO.DAT");
  const TOverallRanking r = fnReadOverallScore(f.ctx);
  EXPECT_EQ(f.exists("STAT_GLO.DAT"), existed) << where << ": the overall score was deleted";
  for (std::size_t i = 0; i < r.players.size(); ++i) {
    int64_t score = 0, time = 0;
    for (int game : Games) {
      const auto v = fnReadOverallValues(f.ctx, r.players[i], game);
      ASSERT_TRUE(v) << where;
      score += v->bestScore;
      time += v->bestTime;
    }
    EXPECT_EQ(r.scores[i], score) << where << ": total score of " << r.players[i];
    EXPECT_EQ(r.times[i], time) << where << ": total time of " << r.players[i];
  }
}

TEST(GameOverFaults, EveryWriteStepFailedOrStoppedLeavesOldOrNewFiles) {
  FaultSwitchReset reset;
  test::StatsFixture f;
  // A short history: two players, two games.
  f.select(1, "Anna");
  f.finish(true, 40, 300);
  f.select(1, "Bert");
  f.finish(false, -52, 120);
  f.select(3, "Anna");
  f.finish(true, 60, 900);
  ASSERT_TRUE(f.ui.warnings.empty());
  const Files history = snapshot(f);

  struct Scenario {
    const char* name;
    int game;
    const char* player;
    bool won;
    int score;
    int64_t seconds;
  };
  const Scenario scenarios[] = {
      {"an improving player", 1, "Anna", true, 48, 250},
      {"a new player", 1, "Carla", true, 44, 400},
      {"a loss in a game not played before", 0, "Bert", false, -52, 60},
  };
  std::ostringstream torn;
  for (const Scenario& sc : scenarios) {
    restore(f, history);
    auto play = [&] {
      f.select(sc.game, sc.player);
      f.finish(sc.won, sc.score, sc.seconds);
    };
    setWriteFault(WriteFault::None, 0);
    play();
    const int steps = writeStepsTaken();
    ASSERT_TRUE(f.ui.warnings.empty()) << sc.name;
    const Files after = snapshot(f);
    ASSERT_NE(after, history) << sc.name;

    for (WriteFault kind : {WriteFault::Fail, WriteFault::Stop}) {
      for (int n = 1; n <= steps; ++n) {
        const std::string where = std::string(sc.name) +
                                  (kind == WriteFault::Fail ? ", failing" : ", stopping") +
                                  " at write step " + std::to_string(n);
        SCOPED_TRACE(where);
        restore(f, history);
        setWriteFault(kind, n);
        play();
        setWriteFault(WriteFault::None, 0);

        const Files now = snapshot(f);
        for (const auto& [name, bytes] : now) {
          const auto before = history.find(name), done = after.find(name);
          if (!((before != history.end() && before->second == bytes) ||
                (done != after.end() && done->second == bytes)))
            torn << where << ": " << name << " torn\n";
        }
        for (const auto& [name, bytes] : history)
          if (!now.count(name)) torn << where << ": " << name << " gone\n";
        f.ui.warnings.clear();
        f.ui.infos.clear();
        expectOverallScoreSound(f, where);

        // The next game over is recorded whole, its log line on a line of
        // its own.
        f.select(1, "Bert");
        f.finish(false, -52, 30);
        EXPECT_TRUE(f.ui.warnings.empty());
        const std::string log = f.file("STAT_LOG.DAT");
        const std::string last = fnGamesLogLine(f.ctx, false, 30, f.clock.date) + "\r\n";
        ASSERT_GE(log.size(), last.size());
        EXPECT_EQ(log.substr(log.size() - last.size()), last);
        EXPECT_TRUE(log.size() == last.size() ||
                    log[log.size() - last.size() - 1] == '\n');
        expectOverallScoreSound(f, where + ", then the next game");
      }
    }
  }
  EXPECT_EQ(torn.str(), "");
}

}  // namespace
}  // namespace pz
