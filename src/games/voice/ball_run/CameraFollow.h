#pragma once
// The ball run's camera: after every frame it trails the ball in z at offset.z, keeping its
// own x and y, with critically damped smoothing. While it lives, the hub's camera is off;
// it is back on when the course goes, whatever game comes next.
#include "platform/core/Component.h"

namespace mh {

class CameraFollow : public Component {
 public:
  Ref<GameObject> ball;
  Vec3 offset{0, 0, -7};       // only z is used
  float smoothSpeed = 0.125f;  // smoothing time, seconds
  Vec3 currentVelocity{};

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
};

}  // namespace mh
