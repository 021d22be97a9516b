/*
 * Describes the circle by its centre and radius, and builds one round shape even where the two
 * axes are scaled differently.
 */
#include "platform/physics2d/CircleCollider2D.h"

#include "platform/physics2d/ShapeBuild2D.h"

namespace mh {

void CircleCollider2D::ShapeParams(std::vector<float>& out) const {
  out.insert(out.end(), {offset.x, offset.y, radius});
}

void CircleCollider2D::BuildShapes(const ShapeFrame2D& frame, std::vector<b2Shape*>& out) const {
  if (auto* s = MakeCircleShape(frame.Map(offset), radius * frame.RadiusScale())) out.push_back(s);
}

}  // namespace mh
