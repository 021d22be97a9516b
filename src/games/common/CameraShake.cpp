#include "games/common/CameraShake.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace mh {

void CameraShake::Shake() {
  if (!shaking()) {
    camera_ = Camera::main();
    if (Camera* cam = camera_.get()) rest_ = cam->transform().position();
  }
  if (camera_) {
    left_ = duration;
    moved_ = true;
  }
}

void CameraShake::LateUpdate() {
  if (!shaking()) return;
  Camera* cam = camera_.get();
  left_ -= world().deltaTime();
  if (!cam || left_ <= 0) {
    Settle();
    return;
  }
  // Two unrelated frequencies so the camera wanders rather than swinging on a line; the
  // same every time, as the rest of the game is.
  float t = duration - left_;
  float reach = amplitude * (left_ / duration);
  Vec3 off{reach * std::sin(t * 2 * kPi * 23), reach * std::sin(t * 2 * kPi * 17 + 1), 0};
  cam->transform().SetPosition(rest_ + off);
}

void CameraShake::OnDisable() { Settle(); }

void CameraShake::Settle() {
  if (Camera* cam = camera_.get(); cam && moved_) cam->transform().SetPosition(rest_);
  moved_ = false;
  left_ = 0;
}

}  // namespace mh
