#pragma once
// A box of `size` around `center` in the object's space.
#include "platform/physics3d/Collider.h"

namespace mh {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

 protected:
  void ShapeParams(std::vector<float>& out) const override;
  BulletPtr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

}  // namespace mh
