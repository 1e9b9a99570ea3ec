/*
 * Fills a combo or list widget from fnGameListChoice. Each name is trimmed on the right and
 * converted from Latin-1, the names keep the choice's order, and the choice's selected index is
 * set. The box is cleared first, so calling again replaces its items.
 */
#include "shell/game_lists.h"

#include "foundation/catalogue.h"
#include "foundation/text.h"
#include "platform/latin1.h"

namespace pz {

namespace {

QStringList gameNames(const GameListChoice& games) {
  QStringList names;
  names.reserve(static_cast<qsizetype>(games.items.size()));
  for (const std::string& g : games.items) names.push_back(fromLatin1(trimRight(g)));
  return names;
}

}  // namespace

void fnFillGameCombo(const GameContext& ctx, QComboBox* combo, int id) {
  const GameListChoice games = fnGameListChoice(ctx, id);
  combo->clear();
  combo->addItems(gameNames(games));
  // A selected index of -1 leaves no item current.
  combo->setCurrentIndex(games.selected);
}

void fnFillGameListBox(const GameContext& ctx, QListWidget* list, int id) {
  const GameListChoice games = fnGameListChoice(ctx, id);
  list->clear();
  list->addItems(gameNames(games));
  list->setCurrentRow(games.selected);
}

}  // namespace pz
