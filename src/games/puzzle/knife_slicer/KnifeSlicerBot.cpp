/*
 * Allows a tap only while the level has an unfinished KnifeSlicer that is not moving down.
 */
#include "games/puzzle/knife_slicer/KnifeSlicerBot.h"

#include "games/puzzle/knife_slicer/KnifeSlicer.h"

namespace mh {

bool KnifeSlicerBot::TakesTap(GameObject& level) const {
  auto* knife = level.GetComponentInChildren<KnifeSlicer>();
  return knife && !knife->isComplete && !knife->isMovingDown;
}

}  // namespace mh
