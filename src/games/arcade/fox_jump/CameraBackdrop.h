#pragma once
// A backdrop that keeps to the main camera's height after every frame, so the sky stays
// behind a tower that climbs out of the hub's own background.
#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace mh {

class CameraBackdrop : public Component {
 public:
  void LateUpdate() override;

 private:
  Ref<Camera> camera_;  // looked up again only when it is gone
};

}  // namespace mh
