#pragma once
// The 2D pose of a transform: world x, y and the turn about z in radians.
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics2d/CachedPose2D.h"

namespace mh {

inline Pose2D PoseOf(const Transform& t) {
  Vec3 p = t.position();
  Vec3 r = t.rotation() * Vec3::Right();
  return {p.x, p.y, std::atan2(r.y, r.x)};
}

inline const Pose2D& CachedPose2D::Of(const Transform& t) {
  const std::uint64_t stamp = t.poseStamp();
  if (stamp != stamp_) {
    pose_ = PoseOf(t);
    stamp_ = stamp;
  }
  return pose_;
}

}  // namespace mh
