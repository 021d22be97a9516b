#include "games/puzzle/knife_slicer/KnifeSlicerBot.h"

#include "games/puzzle/knife_slicer/KnifeSlicer.h"

namespace mh {

bool KnifeSlicerBot::TakesTap(GameObject& level) const {
  auto* knife = level.GetComponentInChildren<KnifeSlicer>();
  // A tap before the knife has passed the last cut by a piece's width would cut nothing.
  return knife && !knife->isComplete && !knife->isMovingDown && knife->CutsAPieceAt(knife->transform().position().x);
}

}  // namespace mh
