/*
 * Picks the main camera and converts between screen pixels and world space. Conversions pass
 * through normalised coordinates, where the screen centre is (0, 0), and then the camera's
 * position and rotation.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace mh {

Camera* Camera::main() {
  World* w = World::Current();
  if (!w) return nullptr;
  Camera* best = nullptr;
  // The strict comparison keeps the first camera found when depths are equal.
  for (auto* obj : w->FindGameObjectsWithTag("MainCamera"))
    for (auto* cam : obj->GetComponents<Camera>())
      if (cam->isActiveAndEnabled() && (!best || cam->depth < best->depth)) best = cam;
  return best;
}

float Camera::aspect() const { return kScreenWidth / kScreenHeight; }

namespace {
// Screen to normalised device coordinates in [-1, 1].
Vec2 ToNdc(Vec2 s) { return {s.x / kScreenWidth * 2 - 1, s.y / kScreenHeight * 2 - 1}; }
// Inverse of ToNdc: (0, 0) gives the screen centre, (540, 960).
Vec2 FromNdc(Vec2 n) { return {(n.x + 1) / 2 * kScreenWidth, (n.y + 1) / 2 * kScreenHeight}; }
}  // namespace

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  Vec2 n = ToNdc(screen);
  Quat rot = transform().rotation();
  Vec3 pos = transform().position();
  // Orthographic rays are parallel and start on the near plane. Perspective rays start at the
  // camera's position and fan out.
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    Vec3 origin = pos + rot * Vec3{n.x * w, n.y * h, nearClipPlane};
    return {origin, (rot * Vec3::Forward()).Normalized()};
  }
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  Vec3 dirLocal{n.x * tanHalf * aspect(), n.y * tanHalf, 1};
  return {pos, (rot * dirLocal).Normalized()};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 n = ToNdc({screen.x, screen.y});
  Quat rot = transform().rotation();
  Vec3 pos = transform().position();
  if (orthographic) {
    // With size 5 the half-width is 5 * 0.5625 = 2.8125, so the top right corner lies at local
    // (2.8125, 5).
    float h = orthographicSize, w = h * aspect();
    return pos + rot * Vec3{n.x * w, n.y * h, screen.z};
  }
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // screen.z measures depth along the camera's forward axis, not along the slanted ray, so x and y
  // grow in proportion to it.
  return pos + rot * Vec3{n.x * tanHalf * aspect() * screen.z, n.y * tanHalf * screen.z, screen.z};
}

// Undoes ScreenToWorldPoint. The returned z is negative for points behind the camera, whose
// perspective x and y come out mirrored.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 local = transform().rotation().Inverse() * (world - transform().position());
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    Vec2 s = FromNdc({local.x / w, local.y / h});
    return {s.x, s.y, local.z};
  }
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // Guards the division below: a point level with the camera has no perspective projection and
  // yields (0, 0, 0).
  if (local.z == 0) return {0, 0, 0};
  Vec2 s = FromNdc({local.x / (local.z * tanHalf * aspect()), local.y / (local.z * tanHalf)});
  return {s.x, s.y, local.z};
}

}  // namespace mh
