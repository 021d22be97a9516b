#pragma once
// One or more closed point paths in the object's space (moved by `offset`). A path may be
// concave: it is cut into triangles, each a convex piece of the collider.
#include "platform/physics2d/Collider2D.h"

namespace mh {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<std::vector<Vec2>> paths;

  int pathCount() const { return static_cast<int>(paths.size()); }
  void SetPath(int index, std::vector<Vec2> points);
  const std::vector<Vec2>& GetPath(int index) const { return paths.at(static_cast<std::size_t>(index)); }

 protected:
  void ShapeParams(std::vector<float>& out) const override;
  void BuildShapes(const ShapeFrame2D& frame, std::vector<b2Shape*>& out) const override;
};

}  // namespace mh
