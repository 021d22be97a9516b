#pragma once
// Static front over the current world's 3D physics, named as game code expects it.
#include <limits>

#include "platform/physics3d/Physics3DSystem.h"

namespace mh {

struct Physics {
  static Vec3 gravity();
  static void SetGravity(Vec3 g);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity());
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
  // The main camera's ray through a screen point (the pointer's, for instance).
  static bool ScreenRaycast(Vec2 screen, RaycastHit& hit);
};

}  // namespace mh
