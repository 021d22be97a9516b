#pragma once
// Static front over the current world's 2D physics, named as game code expects it.
#include <limits>
#include <vector>

#include "platform/physics2d/Physics2DSystem.h"

namespace mh {

struct Physics2D {
  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity());
  static Collider2D* OverlapPoint(Vec2 point);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point);
};

}  // namespace mh
