#pragma once
// A transform's 2D pose (world x, y and the turn about z in radians), and one kept while the
// transform's pose stamp holds.
#include <cstdint>

namespace mh {

class Transform;

struct Pose2D {
  float x = 0, y = 0, angle = 0;
};

// The value PoseOf gives, computed again only when the transform's pose stamp changed.
class CachedPose2D {
 public:
  const Pose2D& Of(const Transform& t);

 private:
  std::uint64_t stamp_ = 0;  // no transform has stamp 0
  Pose2D pose_;
};

}  // namespace mh
