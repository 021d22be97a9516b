/*
 * Passes a trigger entry on to the manager's CheckFail, unless isWin is already set.
 */
#include "games/puzzle/shape_filler/SFLoseTrigger.h"

#include "games/puzzle/shape_filler/ShapFillerManager.h"

namespace mh {

void SFLoseTrigger::OnTriggerEnter2D(Collider2D& /*other*/) {
  ShapFillerManager* manager = ShapFillerManager::Instance();
  if (manager && !manager->isWin) manager->CheckFail();
}

}  // namespace mh
