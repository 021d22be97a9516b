#pragma once
// The shape filler level: its dispensers, handed to the manager on the level's first frame.
#include <vector>

#include "games/puzzle/shape_filler/ShapeFiller.h"
#include "platform/core/Component.h"

namespace mh {

class ShapFillerManager;

class ShapFillerController : public Component {
 public:
  std::vector<ShapeFiller> shapeFillers;
  Ref<ShapFillerManager> shapFillerManager;

  void Start() override;
};

}  // namespace mh
