#pragma once
// One dispenser of the shape filler: the piece it drops, where, its counter label, and how
// many pieces it holds and has dropped.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Widgets.h"

namespace mh {

struct ShapeFiller {
  Prefab itemTemplate;  // a piece: a 2D rigid body and a 2D collider
  Ref<GameObject> instaniatePoint;
  Ref<Text> counterText;  // shows the pieces left
  int totalCount = 0;
  int counter = 0;  // pieces dropped so far
  bool isEmpty = false;
};

}  // namespace mh
