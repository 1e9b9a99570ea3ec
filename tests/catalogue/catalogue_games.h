// The catalogue built from the game sources of the tree, shared by the
// catalogue tests: compiled once, then written into each test's program
// directory.
#pragma once

#include <string>
#include <vector>

#include "catalogue/compiler.h"
#include "foundation/context.h"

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

}  // namespace pz::test
