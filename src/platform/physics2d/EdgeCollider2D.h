#pragma once
// An open line through `points` (object space, moved by `offset`), solid from both sides.
#include "platform/physics2d/Collider2D.h"

namespace mh {

class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

 protected:
  void ShapeParams(std::vector<float>& out) const override;
  void BuildShapes(const ShapeFrame2D& frame, std::vector<b2Shape*>& out) const override;
};

}  // namespace mh
