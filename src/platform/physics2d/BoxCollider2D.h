#pragma once
// A box of `size` centred on `offset` in the object's space.
#include "platform/physics2d/Collider2D.h"

namespace mh {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

 protected:
  void ShapeParams(std::vector<float>& out) const override;
  void BuildShapes(const ShapeFrame2D& frame, std::vector<b2Shape*>& out) const override;
};

}  // namespace mh
