/*
 * Hands this level's dispensers and shape to the shared manager, clears its result flags and
 * writes each dispenser's full count on its label.
 */
#include "games/puzzle/shape_filler/ShapFillerController.h"

#include <string>

#include "games/puzzle/shape_filler/ShapFillerManager.h"

namespace mh {

void ShapFillerController::Start() {
  shapFillerManager = ShapFillerManager::Instance();
  ShapFillerManager* manager = shapFillerManager.get();
  if (!manager) return;
  manager->parent = &gameObject();
  manager->isFail = false;
  manager->isWin = false;
  // A pointer to this component's own list, so owner is set along with it: the manager tests owner
  // before it reads the list.
  manager->shapeFillers = &shapeFillers;
  manager->owner = this;
  manager->shape = gameObject().GetComponentInChildren<SFShapeOutline>();
  for (ShapeFiller& filler : shapeFillers)
    if (Text* label = filler.counterText.get()) label->text = std::to_string(filler.totalCount);
}

}  // namespace mh
