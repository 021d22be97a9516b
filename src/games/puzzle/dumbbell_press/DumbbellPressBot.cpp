/*
 * Allows a tap only while the level has a dumbbell controller that has not won.
 */
#include "games/puzzle/dumbbell_press/DumbbellPressBot.h"

#include "games/puzzle/dumbbell_press/DumbbellPressController.h"

namespace mh {

bool DumbbellPressBot::TakesTap(GameObject& level) const {
  auto* game = level.GetComponent<DumbbellPressController>();
  return game && !game->hasWon;
}

}  // namespace mh
