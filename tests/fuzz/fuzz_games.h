// The catalogue of the tree's game sources for the fuzz targets that play:
// compiled once per process, written into each input's program directory.
#pragma once

#include <string>

#include "engine/engine_ports.h"
#include "support/test_support.h"
#include "table/table_state.h"

namespace pz::fuzz {

// GAMES.DAT built from catalogue/games (stops the run when it is refused).
const std::string& builtGamesFile();
// The id of a built game by name, -1 when there is none.
int builtGameId(const std::string& name);

// A context on a fresh program directory holding the built catalogue, its
// catalogue loaded and the card list filled; nothing dealt yet.
struct Session {
  test::TestContext t;
  GameContext& ctx = t.ctx;
  EngineServices engine;
  TableServices table;
  Session();
  // Makes game `id` current and deals game number `number` on it; false
  // when the table cannot be set up.
  bool deal(int id, const std::string& number);
};

}  // namespace pz::fuzz
