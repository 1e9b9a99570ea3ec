// pzdemo: makes the demo games of the program directory from the scripted
// winning games.
//
//   pzdemo PROGRAM_DIR SCRIPT_DIR
//
// Every script SCRIPT_DIR/NNNN.moves (NNNN: the game id, four digits; the
// format of catalogue/demo_script.h) is played through the engine on the
// game's deal from PROGRAM_DIR/GAMES.DAT, and the won table with its undo
// history is written as PROGRAM_DIR/Demos/GNNNN.GAM by the engine's
// saved-game writer. A script that cannot be read, names an unknown game,
// has a step a player could not make or does not end in a won game stops the run
// with a message naming the script, and no demo is written for it.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue/demo_script.h"
#include "engine/game_flow.h"
#include "engine/saved_games.h"
#include "foundation/file_io.h"
#include "foundation/state_record.h"
#include "foundation/text.h"

namespace fs = std::filesystem;
using namespace pz;

namespace {

// The player the demo games are saved for.
constexpr const char* DemoPlayer = "Demo";

bool makeDemo(const fs::path& programDir, const fs::path& script, std::string& error) {
  const std::string stem = script.stem().string();
  int id = -1;
  if (stem.size() != 4 || !tryStrToInt(stem, id) || id < 0) {
    error = "the file name is not a four-digit game id";
    return false;
  }
  const auto text = readFile(script);
  if (!text) {
    error = "cannot read the file";
    return false;
  }
  const auto parsed = demo::parseScript(*text, error);
  if (!parsed) return false;

  GameContext ctx{Paths(programDir)};
  demo::ScriptTable table;
  table.attach(ctx);
  if (!demo::startScriptedGame(ctx, id, parsed->dealNumber, error)) return false;
  fnSetStateField(ctx, CurrentPlayer, DemoPlayer);
  std::string refusal;
  const std::size_t played = demo::playScript(ctx, parsed->steps, &refusal);
  if (played < parsed->steps.size()) {
    error = "step " + std::to_string(played + 1) + " is refused: " +
            demo::scriptLine(parsed->steps[played]) + " (" + refusal + ")";
    return false;
  }
  if (!fnIsGameWon(ctx)) {
    error = "the game is not won at the end of the script";
    return false;
  }
  std::error_code ec;
  fs::create_directories(programDir / "Demos", ec);
  const fs::path out = programDir / "Demos" / ("G" + stem + ".GAM");
  if (!fnWriteSavedGame(ctx, out)) {
    error = "cannot write " + out.string();
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: pzdemo PROGRAM_DIR SCRIPT_DIR\n";
    return 2;
  }
  const fs::path programDir = argv[1], scriptDir = argv[2];
  std::vector<fs::path> scripts;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(scriptDir, ec))
    if (e.path().extension() == ".moves") scripts.push_back(e.path());
  if (ec) {
    std::cerr << "pzdemo: cannot read " << scriptDir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  std::sort(scripts.begin(), scripts.end());
  for (const fs::path& s : scripts) {
    std::string error;
    if (!makeDemo(programDir, s, error)) {
      std::cerr << "pzdemo: " << s.string() << ": " << error << "\n";
      return 1;
    }
  }
  return 0;
}
