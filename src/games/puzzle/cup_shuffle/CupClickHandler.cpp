/*
 * Keeps a cup's index and game, and forwards presses while that game reference still holds.
 */
#include "games/puzzle/cup_shuffle/CupClickHandler.h"

#include "games/puzzle/cup_shuffle/CupShuffleGame.h"

namespace mh {

void CupClickHandler::Initialize(int index, CupShuffleGame* gameReference) {
  cupIndex = index;
  game = gameReference;
}

void CupClickHandler::OnMouseDown() {
  if (auto* g = game.get()) g->OnCupClick(cupIndex);
}

}  // namespace mh
