// The catalogue built from the game sources of the tree, shared by the
// catalogue tests: compiled once, then written into each test's program
// directory.
#pragma once

#include <string>
#include <vector>

#include "catalogue/compiler.h"
#include "engine/engine_ports.h"
#include "foundation/context.h"
#include "table/table_state.h"

namespace pz::test {

// The compiled catalogue of catalogue/games (compiled on first use; a
// refusal fails the calling test through its errors).
const cat::CompileResult& builtCatalogue();

// Writes the built GAMES.DAT into the context's program directory.
void installBuiltCatalogue(GameContext& ctx);

// The id of a game by name, -1 when the catalogue has none.
int builtGameId(const std::string& name);

// Card codes by rank and suit letter: "QH", "10S", "AC" (H 1-13, D 14-26,
// C 27-39, S 40-52); a trailing "'" means the second pack (+52).
int cardCode(const std::string& text);

// A main window of a common desktop size.
class DesktopWindow : public ITableWindow {
 public:
  TableWindowMetrics metrics() override;
};

// The services a game of the built catalogue plays with on the desktop
// window; keep them alive as long as the context that points at them.
struct DesktopServices {
  DesktopWindow window;
  TableServices table;
  EngineServices eng;
};

// Wires `services` (finished games told to `stats`) into the context, writes
// and loads the built catalogue, and makes game `id` current for `player`
// with scoring "01" and big cards; the rules are left for the deal to load.
// False when the catalogue does not load.
bool setUpBuiltGame(GameContext& ctx, DesktopServices& services, IStats& stats, int id,
                    const std::string& name, const std::string& player);

}  // namespace pz::test
