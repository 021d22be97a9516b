/*
 * Allows a tap only while the level has a hammer that is neither mid-swing nor finished.
 */
#include "games/puzzle/hammer_nail/HammerNailBot.h"

#include "games/puzzle/hammer_nail/HammerAndNailController.h"

namespace mh {

bool HammerNailBot::TakesTap(GameObject& level) const {
  auto* hammer = level.GetComponentInChildren<HammerAndNailController>();
  return hammer && !hammer->isComplete && !hammer->isStriking;
}

}  // namespace mh
