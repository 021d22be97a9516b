#pragma once
// Debris that flies off and falls for good (the pieces of a burst log, the knives it drops):
// once all of it is below the main camera's view, its bodies leave the physics worlds. It can
// no longer be seen or touch anything, so nothing a player sees changes; the step stops
// carrying bodies that fall until their level goes.
#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace mh {

class FallenOutOfView : public Component {
 public:
  float reach = 1;  // world units from the object's position to the farthest of its drawing

  void LateUpdate() override;

 private:
  Ref<Camera> camera_;  // looked up once: the search walks the scene
};

}  // namespace mh
