// The checks every catalogue source must pass before it goes into GAMES.DAT:
// required fields, pile counts and the card count of the deal, the layout,
// the stock actions and the zero values that would leave a game unplayable.
#pragma once

#include <vector>

#include "catalogue/game_source.h"

namespace pz::cat {

// One game on its own.
void checkGame(const GameSource& g, std::vector<Diagnostic>& errors);

// The catalogue as a whole: ids unique and dense from 0, names unique.
void checkCatalogue(const std::vector<GameSource>& games, std::vector<Diagnostic>& errors);

// The cards the deal places according to the game's counts (foundation deal
// codes, start card, tableau, stock, waste, second waste, reserves and the
// single cards to foundation 1).
int cardsPlacedByDeal(const GameSource& g);

}  // namespace pz::cat
