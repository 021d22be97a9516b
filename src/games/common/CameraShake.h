#pragma once
// A brief shake of the main camera, for a moment that should be felt (a knife that hits a
// knife). The camera goes back exactly where it was when the shake ends or its owner goes.
#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace mh {

class CameraShake : public Component {
 public:
  float duration = 0.3f;    // seconds of game time
  float amplitude = 0.12f;  // world units at the start, easing to nothing

  // Starts a shake, or restarts a running one from where the camera rests.
  void Shake();
  bool shaking() const { return moved_; }

  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Settle();

  Ref<Camera> camera_;
  Vec3 rest_;
  float left_ = 0;
  bool moved_ = false;  // the camera is off its rest
};

}  // namespace mh
