/*
 * Turns a sphere's centre and radius into a flat parameter list and a Bullet shape.
 */
#include "platform/physics3d/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace mh {

void SphereCollider::ShapeParams(std::vector<float>& out) const {
  out.insert(out.end(), {center.x, center.y, center.z, radius});
}

BulletPtr<btCollisionShape> SphereCollider::MakeShape(Vec3 s) const {
  // At scale (1, 2, 3) a radius of 0.5 becomes 1.5; the floor of 0.001 keeps a zero scale from
  // giving an empty sphere.
  return BulletPtr<btCollisionShape>(new btSphereShape(std::max(radius * std::max({s.x, s.y, s.z}), 1e-3f)));
}

}  // namespace mh
