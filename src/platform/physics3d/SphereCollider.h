#pragma once
// A sphere of `radius` around `center` in the object's space (scaled by the largest axis).
#include "platform/physics3d/Collider.h"

namespace mh {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  void ShapeParams(std::vector<float>& out) const override;
  BulletPtr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

}  // namespace mh
