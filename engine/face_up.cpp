/*
 * Turns face-down tableau cards face up, each as an undo step of its own. fnAutoFaceUp walks the
 * tableau piles and passes each face-down top card to fnFaceUpCard. That function pushes the undo
 * state before it changes the card's face flag, then draws the card and tells the sound and the
 * card counter.
 */
#include "engine/face_up.h"

#include "engine/engine_ports.h"
#include "engine/piles.h"
#include "engine/undo.h"
#include "foundation/sound.h"
#include "foundation/state_record.h"
#include "table/geometry.h"

namespace pz {

bool fnAutoFaceUp(GameContext& ctx) {
  if (fnGetStateField(ctx, AutomaticFaceUp) == "N") return false;
  bool turned = false;
  const int nt = numTableaus(ctx.GameRules);
  for (int i = 0; i < nt; ++i) {
    const std::string& line = ctx.TableauPiles[static_cast<std::size_t>(i)];
    const int top = fnPileTopCard(line);
    // Skips a pile with no top card (top 0 or less) or whose top card is already up; only flag '0'
    // counts as face down.
    if (top <= 0 || fnCardFaceFlag(ctx, top) != '0') continue;
    const std::string name = fnPileName({PileKindTableau, i});
    // Position 0 is counted from the pile's top, where the card being turned lies.
    const int x = fnCardXInPile(ctx, name, i, 0, false);
    const int y = fnCardYInPile(ctx, name, i, 0, false);
    fnFaceUpCard(ctx, top, x, y, i);
    turned = true;
  }
  return turned;
}

void fnFaceUpCard(GameContext& ctx, int card, int x, int y, int pileIndex) {
  EngineServices& eng = engineServices(ctx);
  fnPushUndoState(ctx, true, false);  // turning a card up is a step of its own
  fnSetCardFaceFlag(ctx.CardList, card, "1");

  const PileRef where = fnLocateCard(ctx, card);
  const std::string* line = fnPileLine(ctx, where);
  int count = 0;
  bool onFaceUp = false;
  if (line) {
    count = fnPileCount(*line);
    const int k = fnPileFindCard(*line, card);
    // The card lies on a face-up card when the one just below it (index k-1) has flag '1'; a
    // bottom card (k 0) never does.
    onFaceUp = k > 0 && fnCardFaceFlag(ctx, fnPileCardAt(*line, k - 1)) == '1';
  }
  if (count == 1 || onFaceUp) fnLiftCardImage(ctx, card, true);

  eng.view->drawCardFaceUp(card, x, y, fnGetStateField(ctx, CardsShadowed) != "N");
  fnPlaySound(ctx, "Face_up", fnGetStateField(ctx, SoundFaceUp) == "Y");
  if (count == 1 && where.kind == PileKindTableau) eng.view->redrawTableauPileCorners(pileIndex);
  if (eng.cardCounter->isVisible()) eng.cardCounter->cardChanged(card, PileKindTableau, true, 1);
}

}  // namespace pz
