/*
 * Describes the box settings as numbers and makes the Bullet box for a given scale.
 */
#include "platform/physics3d/BoxCollider.h"

#include <btBulletCollisionCommon.h>

namespace mh {

void BoxCollider::ShapeParams(std::vector<float>& out) const {
  out.insert(out.end(), {center.x, center.y, center.z, size.x, size.y, size.z});
}

BulletPtr<btCollisionShape> BoxCollider::MakeShape(Vec3 s) const {
  // Bullet takes half extents: size 2 at scale 3 gives 3, and size 0 gives 0.001.
  auto half = [](float v) { return std::max(v * 0.5f, 1e-3f); };
  return BulletPtr<btCollisionShape>(
      new btBoxShape(btVector3(half(size.x * s.x), half(size.y * s.y), half(size.z * s.z))));
}

}  // namespace mh
