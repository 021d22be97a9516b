/*
 * Narrows the main camera's view on enable, after saving its size and position, and restores both
 * on disable.
 */
#include "games/common/CameraZoom.h"

namespace mh {

void CameraZoom::OnEnable() {
  Camera* cam = Camera::main();
  if (!cam || !cam->orthographic || zoom <= 0) return;
  camera_ = cam;
  size_ = cam->orthographicSize;
  position_ = cam->transform().position();
  cam->orthographicSize = size_ / zoom;
  const Vec3 at = transform().position();
  cam->transform().SetPosition({at.x + centre.x, at.y + centre.y, position_.z});
}

void CameraZoom::OnDisable() {
  Camera* cam = camera_.get();
  // Empty when OnEnable returned early, so sizes that were not saved are not written back.
  if (!cam) return;
  cam->orthographicSize = size_;
  cam->transform().SetPosition(position_);
  camera_.Reset();
}

}  // namespace mh
