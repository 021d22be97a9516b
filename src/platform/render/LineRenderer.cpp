/*
 * Converts the stored points to world space through the object's transform, or copies them when
 * they already are.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"

namespace mh {

std::vector<Vec3> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return points_;
  std::vector<Vec3> out;
  out.reserve(points_.size());
  for (const Vec3& p : points_) out.push_back(transform().TransformPoint(p));
  return out;
}

}  // namespace mh
