// The scripted winning games of catalogue/demos: every game of the
// catalogue has one, each plays through the engine to a won table with
// every step one a player could make, and the demo files the build made
// from them open with the demo loader and step from the deal to the won
// table.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "catalogue/demo_script.h"
#include "catalogue_games.h"
#include "engine/game_flow.h"
#include "engine/saved_games.h"
#include "engine/undo.h"
#include "foundation/catalogue.h"
#include "foundation/file_io.h"
#include "foundation/state_record.h"
#include "foundation/text.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace pz {
namespace {

struct StoredScript {
  int gameId = -1;
  demo::Script script;
};

// Every script of the tree by game id; a script that does not parse fails
// the calling test.
std::map<int, StoredScript> storedScripts() {
  std::map<int, StoredScript> out;
  for (const auto& e : fs::directory_iterator(fs::path(TEST_SOURCE_DIR) / "catalogue" / "demos")) {
    if (e.path().extension() != ".moves") continue;
    const int id = strToIntDef(e.path().stem().string(), -1);
    EXPECT_GE(id, 0) << e.path();
    std::string error;
    auto parsed = demo::parseScript(readFile(e.path()).value_or(""), error);
    EXPECT_TRUE(parsed) << e.path() << ": " << error;
    if (parsed && id >= 0) out[id] = {id, *parsed};
  }
  return out;
}

std::vector<std::string> position(const GameContext& ctx) {
  std::vector<std::string> lines;
  fnPilesToStrings(ctx, lines);
  return lines;
}

// A program directory with the built catalogue and a scripted game dealt.
struct ScriptedTable {
  test::TestContext t;
  demo::ScriptTable table;
  GameContext& ctx = t.ctx;
  ScriptedTable() {
    test::installBuiltCatalogue(ctx);
    table.attach(ctx);
  }
  bool start(int id, const std::string& number) {
    std::string error;
    const bool ok = demo::startScriptedGame(ctx, id, number, error);
    EXPECT_TRUE(ok) << "game " << id << ": " << error;
    return ok;
  }
};

std::map<int, int> familyOfGame() {
  std::map<int, int> out;
  for (const auto& g : test::builtCatalogue().games)
    if (!g.hidden) out[g.id] = g[FamilyCode];
  return out;
}

TEST(ScriptedWins, EveryGameHasAScriptThatWinsItAndTheFamiliesAreCovered) {
  ASSERT_TRUE(test::builtCatalogue().ok());
  const auto families = familyOfGame();
  const auto scripts = storedScripts();
  for (const auto& [id, family] : families) EXPECT_TRUE(scripts.count(id)) << "no scripted win for game " << id;
  std::set<int> covered;
  for (const auto& [id, stored] : scripts) {
    ASSERT_TRUE(families.count(id)) << "script for unknown game " << id;
    ScriptedTable s;
    if (!s.start(id, stored.script.dealNumber)) continue;
    const auto& steps = stored.script.steps;
    std::string refusal;
    const std::size_t played = demo::playScript(s.ctx, steps, &refusal);
    ASSERT_EQ(played, steps.size()) << "game " << id << " refuses "
                                    << demo::scriptLine(steps[std::min(played, steps.size() - 1)])
                                    << ": " << refusal;
    EXPECT_TRUE(fnIsGameWon(s.ctx)) << "game " << id;
    // One undo step per action, so the demo can step through them.
    EXPECT_GT(fnUndoStepCount(s.ctx), 0) << "game " << id;
    covered.insert(families.at(id));
  }
  std::set<int> used;
  for (const auto& [id, family] : families) used.insert(family);
  for (int family : used) EXPECT_TRUE(covered.count(family)) << "no scripted win for family " << family;
}

// A step is played only when a player's press and drop could make it; a
// refused one names its reason and leaves the table as it was.
TEST(ScriptedWins, AStepNoPlayerCouldMakeIsRefused) {
  ASSERT_TRUE(test::builtCatalogue().ok());
  struct Case {
    int game;
    const char* before;  // steps played first
    const char* step;
    const char* reason;
  };
  const Case cases[] = {
      // Streets deal 1: the Ace of diamonds lies under two cards of pile 10.
      {45, "", "move 014 Dest1", "does not pick"},
      {45, "", "move 104 Fila1", "Fila1 does not take it"},
      {45, "", "move 000 Add_Tableaus", "stock does something else"},
      {45, "", "move 046 Fila27", "no pile"},
      {45, "", "select 046", "does not select"},
      // Golf deal 1: the 4 of clubs is two ranks from the Ace on the waste.
      {8, "", "move 030 Waste", "does not throw"},
      {8, "", "move 002 Fila1", "does not pick"},
      // Pyramid deal 1: the apex is covered.
      {9, "", "select 021", "does not select"},
      // Fifteens deal 1: a King alone is not four of a kind.
      {56, "select 052\n", "move 000 Selezionate_Dest", "not complete"},
      {56, "", "move 000 Selezionate_Fila", "no selection"},
      // Pyramid deal 1: the 3 and the 10 of clubs go as soon as both are
      // selected.
      {9, "select 029\nselect 036\n", "move 000 Mazzo_Vis", "removed first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + ": " + c.step);
    std::string error;
    const auto script = demo::parseScript(std::string("deal 1\n") + c.before + c.step + "\n", error);
    ASSERT_TRUE(script) << error;
    ScriptedTable s;
    ASSERT_TRUE(s.start(c.game, script->dealNumber));
    std::string refusal;
    const std::size_t last = script->steps.size() - 1;
    ASSERT_EQ(demo::playScript(s.ctx, {script->steps.begin(), script->steps.end() - 1}, &refusal), last)
        << refusal;
    const auto before = position(s.ctx);
    const std::string selection = s.ctx.FoundationPiles[0];
    EXPECT_FALSE(demo::playStep(s.ctx, script->steps[last], &refusal));
    EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
    EXPECT_EQ(position(s.ctx), before);
    EXPECT_EQ(s.ctx.FoundationPiles[0], selection);
  }
}

TEST(ScriptedWins, ScriptTextIsCheckedLineByLine) {
  std::string error;
  auto ok = demo::parseScript("# a comment\r\ndeal 42\r\n\r\nselect 013\r\nmove 000 Selezionate_Dest\r\n"
                              "move 7 Fila3\r\n",
                              error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->dealNumber, "0000000000042");
  ASSERT_EQ(ok->steps.size(), 3u);
  EXPECT_EQ(ok->steps[0], (demo::ScriptStep{true, 13, ""}));
  EXPECT_EQ(ok->steps[2], (demo::ScriptStep{false, 7, "Fila3"}));
  // The written text reads back as the same script.
  auto again = demo::parseScript(demo::scriptText(*ok), error);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->steps, ok->steps);
  EXPECT_EQ(again->dealNumber, ok->dealNumber);

  struct Bad {
    const char* text;
    const char* line;
  };
  for (const Bad& b : {Bad{"move 001 Fila1\n", "line 1"}, Bad{"deal 0\n", "line 1"},
                       Bad{"deal 12345678901234\n", "line 1"}, Bad{"deal 5\nmove 105 Fila1\n", "line 2"},
                       Bad{"deal 5\nmove 001\n", "line 2"}, Bad{"deal 5\nselect 000\n", "line 2"},
                       Bad{"deal 5\njump 001 Fila1\n", "line 2"}, Bad{"deal 5\ndeal 6\n", "line 2"},
                       Bad{"deal 5\nmove x Fila1\n", "line 2"}, Bad{"", "no deal"}}) {
    error.clear();
    EXPECT_FALSE(demo::parseScript(b.text, error)) << b.text;
    EXPECT_NE(error.find(b.line), std::string::npos) << b.text << " -> " << error;
  }
}

// The program directory the build wrote next to this test program.
fs::path builtProgramDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return exe.parent_path().parent_path() / "app";
}

TEST(DemoFiles, EachOpensWithTheDemoLoaderAndStepsFromTheDealToTheWin) {
  ASSERT_TRUE(test::builtCatalogue().ok());
  const auto scripts = storedScripts();
  ASSERT_FALSE(scripts.empty());
  for (const auto& [id, stored] : scripts) {
    const std::string name = "G" + zeroPad(id, 4) + ".GAM";
    const auto bytes = readFile(builtProgramDir() / "Demos" / name);
    ASSERT_TRUE(bytes) << name << " was not built into " << builtProgramDir();

    // The deal and the end of the script, played afresh.
    ScriptedTable fresh;
    if (!fresh.start(id, stored.script.dealNumber)) continue;
    const auto deal = position(fresh.ctx);
    demo::playScript(fresh.ctx, stored.script.steps);
    const auto won = position(fresh.ctx);

    ScriptedTable viewer;
    ASSERT_TRUE(fnLoadGameCatalogue(viewer.ctx));
    viewer.t.dir.write("Demos/" + name, *bytes);
    fnSetStateField(viewer.ctx, CurrentGameId, zeroPad(id, 4));
    ASSERT_TRUE(fnLoadGame(viewer.ctx, true, true)) << name;
    EXPECT_EQ(position(viewer.ctx), won) << name;
    EXPECT_TRUE(fnIsGameWon(viewer.ctx)) << name;

    const int moves = fnDemoRewind(viewer.ctx);
    EXPECT_EQ(moves, fnUndoStepCount(fresh.ctx)) << name;
    EXPECT_EQ(position(viewer.ctx), deal) << name;
    fnDemoStep(viewer.ctx, 1, 2);  // one ordinary step
    fnDemoStep(viewer.ctx, 2, moves + 1);
    EXPECT_EQ(position(viewer.ctx), won) << name;
    EXPECT_TRUE(fnIsGameWon(viewer.ctx)) << name;
  }
}

}  // namespace
}  // namespace pz
