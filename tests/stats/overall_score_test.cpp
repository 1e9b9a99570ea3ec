/*
 * Exercises how overall scores are coded and kept. The fnPlain* functions turn numbers into digit
 * strings padded with filler digits from a ScriptedRandom. Under each player's section of
 * STAT_GLO.DAT those strings are stored keyed into letters 'b' to 'r'. StatsFixture's select and
 * finish play games that feed the file, and fnReadOverallScore reads and ranks it. The tests pin
 * the byte layout, show that only positive scores of built-in games count, show that one altered
 * character deletes the file with a single warning, and check the order of the ranking.
 */
#include "stats/overall_score.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/sectioned_store.h"
#include "foundation/utilities.h"
#include "stats_fixture.h"

namespace pz {
namespace {

using test::StatsFixture;

// Every filler digit drawn comes from these 200 equal values, so the expected strings can be
// written out; refilling before a call makes the digits it draws known.
void fillers(test::ScriptedRandom& r, int value) { r.values.assign(200, value); }

// One game's best result, as the GS-/GT- pair for that game id expects it.
struct Best {
  int id, score, seconds;
};

TEST(OverallScoreCodec, PlainForms) {
  test::ScriptedRandom r;
  fillers(r, 5);
  // 123 is padded to twelve digits and each digit is followed by a filler 5: nine "05", then "15",
  // "25", "35", with fillers before and after, giving 28 characters, the T01 width checked below.
  EXPECT_EQ(fnPlainTotalScore(123, r), "55" + std::string("05050505050505050515253555"));
  fillers(r, 5);
  // 4567 gives eight "05" and then "45", "55", "65", "75", with one filler before and three after:
  // again 28 characters.
  EXPECT_EQ(fnPlainTotalTime(4567, r), "5" + std::string("050505050505050545556575") + "555");
  // Ten characters plus a six-digit checksum make 16, the GS and GT width.
  EXPECT_EQ(fnPlainBestScore(1234, r), "5005125345" + zeroPad(fnStringChecksum("5005125345"), 6));
  EXPECT_EQ(fnPlainBestTime(1234, r), "5500512534" + zeroPad(fnStringChecksum("5500512534"), 6));
  const std::string t01 = fnPlainTotalScore(123, r), t02 = fnPlainTotalTime(4567, r);
  // Four fixed characters plus an eight-digit checksum over them and both totals make the
  // 12-character T03.
  EXPECT_EQ(fnPlainCheck(t01, t02), "0360" + zeroPad(fnStringChecksum("0360" + t01 + t02), 8));
  // Filler digits are drawn from 0 to 8.
  r.values.assign(200, 8);
  // With score zero every value digit is 0, so a '9' could only come from a filler.
  EXPECT_EQ(fnPlainTotalScore(0, r).find('9'), std::string::npos);
  // A full twelve-digit value comes back whole through fnPickChars, with 3 for a total score and 4
  // for a total time.
  EXPECT_EQ(fnPickChars(fnPlainTotalScore(987654321012, r), 3), "987654321012");
  EXPECT_EQ(fnPickChars(fnPlainTotalTime(987654321012, r), 4), "987654321012");
}

TEST(OverallScore, FirstWinCreatesTheSection) {
  StatsFixture f;
  f.finish(true, 60, 100);
  const std::string glo = f.file("STAT_GLO.DAT");
  const std::vector<std::string> lines =
      fnReadSectionLines(f.ctx, f.dir.data() / "STAT_GLO.DAT", "Anna");
  // A first win writes the three totals and one pair for game 0001.
  ASSERT_EQ(lines.size(), 5u) << glo;
  const std::vector<std::string> keys{"T01", "T02", "T03", "GS-0001", "GT-0001"};
  const std::vector<std::size_t> widths{28, 28, 12, 16, 16};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(lines[i].substr(0, keys[i].size() + 1), keys[i] + "=");
    const std::string value = lines[i].substr(keys[i].size() + 1);
    EXPECT_EQ(value.size(), widths[i]);
    for (char c : value) EXPECT_TRUE(c >= 'b' && c <= 'r') << value;
  }
  const TOverallRanking r = fnReadOverallScore(f.ctx);
  ASSERT_EQ(r.players, std::vector<std::string>{"Anna"});
  EXPECT_EQ(r.scores[0], 60);
  EXPECT_EQ(r.times[0], 100);
  // 68 is 28 + 28 + 12, the T01, T02 and T03 widths together.
  EXPECT_EQ(r.encoded[0].size(), 68u);
  EXPECT_TRUE(f.ui.warnings.empty());
}

// LF-only line ends and a last line without its line end read as written;
// the next improvement is recorded over them.
TEST(OverallScore, LfOnlyFileReadsAsWritten) {
  StatsFixture f;
  f.finish(true, 60, 100);
  std::string glo = f.file("STAT_GLO.DAT");
  std::string lf;
  for (char c : glo)
    if (c != '\r') lf += c;
  // Drops the final '\n', so the last line has no line end.
  lf.pop_back();
  f.put("STAT_GLO.DAT", lf);
  EXPECT_EQ(fnReadOverallScore(f.ctx).scores, std::vector<int64_t>{60});
  // 70 beats 60, so the new values are written over the LF-only file.
  f.finish(true, 70, 100);
  EXPECT_EQ(fnReadOverallScore(f.ctx).scores, std::vector<int64_t>{70});
  EXPECT_TRUE(f.ui.warnings.empty());
}

TEST(OverallScore, OnlyPositiveScoresOfBuiltInGames) {
  StatsFixture f;
  // Neither a zero score, a negative score nor a result for the custom id 8000 creates the file.
  f.finish(true, 0, 100);
  f.finish(false, -52, 100);
  fnUpdateOverallScore(f.ctx, 8000, "Anna", 500, 10);
  EXPECT_FALSE(f.exists("STAT_GLO.DAT"));
}

// Results in turn (game, score, time) and the totals they leave.
TEST(OverallScore, ImprovementsAndWorseResults) {
  struct Game {
    int id, score, seconds;
  };
  struct Case {
    const char* name;
    std::vector<Game> games;
    int64_t score, time;
  };
  // The totals add up each game's best. In "two games add up" game 1's best becomes 65 in 80 s and
  // game 3's is 100 in 50 s, giving 165 and 130.
  const std::vector<Case> cases{
      {"higher score", {{1, 60, 100}, {1, 70, 200}}, 70, 200},
      {"same score, shorter time", {{1, 60, 100}, {1, 60, 90}}, 60, 90},
      {"two games add up", {{1, 60, 100}, {3, 100, 50}, {1, 65, 80}}, 165, 130},
      {"worse results", {{1, 60, 100}, {1, 50, 10}, {1, 60, 100}, {1, 60, 101}}, 60, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StatsFixture f;
    for (const Game& g : c.games) {
      f.select(g.id, "Anna");
      const std::string now = f.exists("STAT_GLO.DAT") ? f.file("STAT_GLO.DAT") : "";
      f.finish(true, g.score, g.seconds);
      // Each later result here is worse: 50 is a lower score, 60 in 100 s only ties, and 60 in 101
      // s is slower, so the file must stay byte for byte the same.
      if (std::string(c.name) == "worse results" && !now.empty()) {
        EXPECT_EQ(f.file("STAT_GLO.DAT"), now);
      }
    }
    const TOverallRanking r = fnReadOverallScore(f.ctx);
    ASSERT_EQ(r.players.size(), 1u);
    EXPECT_EQ(r.scores[0], c.score);
    EXPECT_EQ(r.times[0], c.time);
  }
}

// The file a history of results leaves, byte for byte (filler digits all
// 0): a new player's section added at the end, a player's values rewritten
// together with one blank line after the section, a new game's pair of
// values added last in the section.
TEST(OverallScore, ValuesOfAPlayerAreRewrittenTogetherInTheStoreLayout) {
  StatsFixture f;
  // Builds the expected section body with the fixture's own random source, in the key order the
  // store writes.
  auto pairs = [&](int64_t total, int64_t time, std::vector<Best> games) {
    const std::string t01 = fnPlainTotalScore(total, f.random);
    const std::string t02 = fnPlainTotalTime(time, f.random);
    auto line = [](const std::string& key, const std::string& plain) {
      return key + "=" + fnAddKeyChars(plain, OverallScoreKey) + "\r\n";
    };
    std::string out = line("T01", t01) + line("T02", t02) + line("T03", fnPlainCheck(t01, t02));
    for (const Best& g : games)
      out += line("GS-000" + std::to_string(g.id), fnPlainBestScore(g.score, f.random)) +
             line("GT-000" + std::to_string(g.id), fnPlainBestTime(g.seconds, f.random));
    return out;
  };
  f.finish(true, 60, 100);
  // The file opens with a blank line before the first section.
  EXPECT_EQ(f.file("STAT_GLO.DAT"), "\r\n[Anna]\r\n" + pairs(60, 100, {{1, 60, 100}}));
  f.select(1, "Bert");
  f.finish(true, 30, 50);
  const std::string bert = "[Bert]\r\n" + pairs(30, 50, {{1, 30, 50}});
  EXPECT_EQ(f.file("STAT_GLO.DAT"),
            "\r\n[Anna]\r\n" + pairs(60, 100, {{1, 60, 100}}) + "\r\n" + bert);
  f.select(1, "Anna");
  f.finish(true, 70, 90);
  EXPECT_EQ(f.file("STAT_GLO.DAT"),
            "\r\n[Anna]\r\n" + pairs(70, 90, {{1, 70, 90}}) + "\r\n" + bert);
  f.select(3, "Anna");
  f.finish(true, 80, 200);
  // Anna's totals become 70 + 80 = 150 and 90 + 200 = 290, and her section stays ahead of Bert's.
  EXPECT_EQ(f.file("STAT_GLO.DAT"),
            "\r\n[Anna]\r\n" + pairs(150, 290, {{1, 70, 90}, {3, 80, 200}}) + "\r\n" + bert);
  EXPECT_EQ(fnReadOverallScore(f.ctx).scores, (std::vector<int64_t>{150, 30}));
  EXPECT_TRUE(f.ui.warnings.empty());
}

// One changed character anywhere deletes the file once; the totals then
// start again from zero.
TEST(OverallScore, CorruptedValuesDeleteTheFile) {
  struct Case {
    const char* key;
    std::size_t at;  // 0-based position in the value
    char to;
  };
  const std::vector<Case> cases{
      {"T01=", 2, 'r'}, {"T02=", 23, 'b'}, {"T03=", 11, 'c'}, {"GS-0001=", 1, 'q'},
      {"GT-0001=", 12, 'd'}, {"T01=", 2, 'A'}, {"GS-0001=", 10, '-'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + std::to_string(c.at));
    StatsFixture f;
    f.finish(true, 60, 100);
    std::string glo = f.file("STAT_GLO.DAT");
    const std::size_t pos = glo.find(c.key) + std::string(c.key).size() + c.at;
    // If the character already equals the target, the next character code is used, so the value
    // always changes.
    glo[pos] = glo[pos] == c.to ? static_cast<char>(c.to + 1) : c.to;
    f.put("STAT_GLO.DAT", glo);
    f.finish(true, 70, 100);
    EXPECT_FALSE(f.exists("STAT_GLO.DAT"));
    ASSERT_EQ(f.ui.warnings.size(), 1u);
    EXPECT_EQ(f.ui.warnings[0].substr(0, 58),
              "It looks as if the Overall Score Values are wrong or spoil");
    EXPECT_EQ(f.waiter.busyMs, 2000);
    // After the deletion, 50 is a first result, with nothing to compare against and no second
    // warning.
    f.finish(true, 50, 100);
    EXPECT_EQ(fnReadOverallScore(f.ctx).scores, std::vector<int64_t>{50});
    EXPECT_EQ(f.ui.warnings.size(), 1u);
  }
}

TEST(OverallScore, RankingByScoreThenTimeThenFileOrder) {
  StatsFixture f;
  for (auto [player, score, seconds] :
       std::vector<std::tuple<std::string, int, int>>{
           {"Anna", 60, 100}, {"Bert", 60, 90}, {"Carl", 70, 500}, {"Dora", 60, 90}}) {
    f.select(1, player);
    f.finish(true, score, seconds);
  }
  // Carl's 70 leads. Bert and Dora tie at 60 in 90 s, and Bert's section comes first in the file.
  // Anna's 60 in 100 s is last.
  EXPECT_EQ(fnReadOverallScore(f.ctx).players,
            (std::vector<std::string>{"Carl", "Bert", "Dora", "Anna"}));
  // A hand-edited section found while ranking: the lists come back empty.
  f.put("STAT_GLO.DAT", f.file("STAT_GLO.DAT") + "\r\n[Eve]\r\nT01=12345\r\n");
  EXPECT_TRUE(fnReadOverallScore(f.ctx).players.empty());
  EXPECT_FALSE(f.exists("STAT_GLO.DAT"));
}

}  // namespace
}  // namespace pz
