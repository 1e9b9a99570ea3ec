// The game combo and list boxes of the windows: every game, built-in and
// customised, by name in one order, with one game selected.
#pragma once

#include <QComboBox>
#include <QListWidget>

#include "foundation/context.h"

namespace pz {

// The box's items become the game list; game `id` is selected (none when
// id < 0 or the game is not listed).
void fnFillGameCombo(const GameContext& ctx, QComboBox* combo, int id);
void fnFillGameListBox(const GameContext& ctx, QListWidget* list, int id);

}  // namespace pz
