#pragma once
// A circle of `radius` around `offset` in the object's space (scaled by the larger axis).
#include "platform/physics2d/Collider2D.h"

namespace mh {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  void ShapeParams(std::vector<float>& out) const override;
  void BuildShapes(const ShapeFrame2D& frame, std::vector<b2Shape*>& out) const override;
};

}  // namespace mh
