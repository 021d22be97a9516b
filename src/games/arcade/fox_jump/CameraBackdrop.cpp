/*
 * Copies the main camera's y in LateUpdate, after FoxController::Update has moved the camera, and
 * keeps its own x and z.
 */
#include "games/arcade/fox_jump/CameraBackdrop.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace mh {

void CameraBackdrop::LateUpdate() {
  if (!camera_) camera_ = Camera::main();
  Camera* cam = camera_.get();
  if (!cam) return;
  Vec3 p = transform().position();
  transform().SetPosition({p.x, cam->transform().position().y, p.z});
}

}  // namespace mh
