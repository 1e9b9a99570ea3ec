// Saved games (*.gam) opened over a game in progress. A refused file changes
// nothing: the table, the state record, the rules and the histories stay as
// they were. An opened file puts no card on the table twice, is written
// again and opens to the same table, and its moves step back and forth one
// at a time as a demo, whatever the player's undo setting.
#include <vector>

#include "engine/rules.h"
#include "engine/saved_games.h"
#include "engine/undo.h"
#include "foundation/custom_games.h"
#include "foundation/state_record.h"
#include "fuzz_games.h"
#include "fuzz_support.h"

using namespace pz;

namespace {

struct Snapshot {
  std::vector<std::string> piles, undo, redo;
  TStateRecord record;
  TGameRules rules;
  std::string moveLog;
  bool operator==(const Snapshot& o) const {
    return piles == o.piles && undo == o.undo && redo == o.redo &&
           record.Block == o.record.Block && rules.w == o.rules.w && moveLog == o.moveLog;
  }
};

Snapshot snapshot(const GameContext& ctx) {
  Snapshot s;
  fnPilesToStrings(ctx, s.piles);
  for (const auto* l : {&ctx.UndoStockList, &ctx.UndoFoundationList, &ctx.UndoTableauList,
                        &ctx.UndoReserveList})
    s.undo.insert(s.undo.end(), l->begin(), l->end());
  for (const auto* l : {&ctx.RedoStockList, &ctx.RedoFoundationList, &ctx.RedoTableauList,
                        &ctx.RedoReserveList})
    s.redo.insert(s.redo.end(), l->begin(), l->end());
  s.record = ctx.StateRecord;
  s.rules = ctx.GameRules;
  s.moveLog = ctx.MoveLog;
  return s;
}

std::string customGames() {
  std::string text = "[R-0301]\r\n";
  const char* heads[] = {"8000Easy Klondike                                     0000",
                         "8001Lost Base                                         9999"};
  for (const char* head : heads) {
    text += std::string(head) + "\r\n0010011\r\n";
    for (int k = 0; k < 28; ++k) text += "\r\n";
  }
  return text;
}

std::vector<std::string> table(const GameContext& ctx) {
  std::vector<std::string> lines;
  fnPilesToStrings(ctx, lines);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::Session s;
  GameContext& ctx = s.ctx;
  // Two customised games: one of Klondike, one whose base game is gone.
  fuzz::writeBytes(ctx.paths.resolve(kCustomGamesFileName), customGames());
  FUZZ_CHECK(s.deal(fuzz::builtGameId("Klondike"), "4711"), "Klondike does not deal");
  ctx.Main.GameInProgress = 1;
  fnPushUndoState(ctx, true, true);
  const Snapshot before = snapshot(ctx);

  const auto file = s.t.dir.path() / "in.gam";
  fuzz::writeBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fnLoadGameFile(ctx, file, false)) {
    FUZZ_CHECK(snapshot(ctx) == before, "a refused file changed the game in progress");
    return 0;
  }
  const std::string where = "game " + fnGetStateField(ctx, CurrentGameId);
  FUZZ_CHECK(ctx.GameRules[NumCards] == 52 || ctx.GameRules[NumCards] == 104,
             where + ": opened onto a table without rules");
  fuzz::checkCards(ctx, ctx.GameRules[NumCards], false, where);
  const auto opened = table(ctx);
  const int steps = fnUndoStepCount(ctx);

  // Written again, the file opens to the same table and history.
  const auto again = s.t.dir.path() / "again.gam";
  FUZZ_CHECK(fnWriteSavedGame(ctx, again), "an opened game cannot be saved");
  TSavedGameFile parsed;
  std::string error;
  FUZZ_CHECK(fnParseSavedGame(ctx, fuzz::readBytes(again), parsed, error),
             "a saved game does not read back: " + error);
  FUZZ_CHECK(fnLoadGameFile(ctx, again, false), "a saved game does not open");
  FUZZ_CHECK(table(ctx) == opened, "the saved game opens to another table");
  FUZZ_CHECK(fnUndoStepCount(ctx) == steps, "the saved game opens with another history");

  // As a demo: back to the deal, then one move at a time to the end and
  // back, under each undo setting of the player (unlimited, one step, off).
  for (const char* mode : {"0", "1", "2"}) {
    fnSetStateField(ctx, UndoEnabled, mode);
    const std::string m = std::string(" (undo setting ") + mode + ")";
    const int moves = fnDemoRewind(ctx);
    FUZZ_CHECK(moves == steps, "the rewind took " + std::to_string(moves) + " of " +
                                   std::to_string(steps) + " steps" + m);
    for (int k = 1; k <= moves; ++k) fnDemoStep(ctx, k, k + 1);
    FUZZ_CHECK(table(ctx) == opened, "stepping the demo to its end gives another table" + m);
    for (int k = moves + 1; k > 1; --k) fnDemoStep(ctx, k, k - 1);
    FUZZ_CHECK(fnUndoStepCount(ctx) == 0, "stepping the demo back stops before the deal" + m);
    fnDemoStep(ctx, 1, moves + 1);
    FUZZ_CHECK(table(ctx) == opened, "a jump to the demo's end gives another table" + m);
  }
  return 0;
}
