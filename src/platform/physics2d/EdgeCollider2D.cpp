/*
 * Makes one edge shape for each pair of neighbouring points, so four points give up to three
 * fixtures and fewer than two points give none.
 */
#include "platform/physics2d/EdgeCollider2D.h"

#include "platform/physics2d/ShapeBuild2D.h"

namespace mh {

void EdgeCollider2D::ShapeParams(std::vector<float>& out) const {
  out.insert(out.end(), {offset.x, offset.y});
  for (Vec2 p : points) out.insert(out.end(), {p.x, p.y});
}

void EdgeCollider2D::BuildShapes(const ShapeFrame2D& frame, std::vector<b2Shape*>& out) const {
  for (std::size_t i = 1; i < points.size(); ++i)
    if (auto* s = MakeEdgeShape(frame.Map(offset + points[i - 1]), frame.Map(offset + points[i]))) out.push_back(s);
}

}  // namespace mh
