#pragma once
// The 2D pose of a transform: world x, y and the turn about z in radians.
#include <cmath>

#include "platform/core/Transform.h"

namespace mh {

struct Pose2D {
  float x = 0, y = 0, angle = 0;
};

inline Pose2D PoseOf(const Transform& t) {
  Vec3 p = t.position();
  Vec3 r = t.rotation() * Vec3::Right();
  return {p.x, p.y, std::atan2(r.y, r.x)};
}

}  // namespace mh
