#pragma once
// Brings a small board closer: while its level lives, the main camera shows `zoom` times less
// of the world, centred on `centre`, and it gets its own view back when the level goes. World
// units, the rules' distances and the pointer's path through the camera stay as they are.
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace mh {

class CameraZoom : public Component {
 public:
  float zoom = 1;
  Vec2 centre;  // world units, about the level's origin

  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<Camera> camera_;
  float size_ = 0;
  Vec3 position_;
};

}  // namespace mh
