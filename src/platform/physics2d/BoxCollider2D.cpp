/*
 * Turns offset and size into numbers that reveal a change, and into one polygon whose corners are
 * mapped singly, so a turned or unevenly scaled frame shapes the box too.
 */
#include "platform/physics2d/BoxCollider2D.h"

#include "platform/physics2d/ShapeBuild2D.h"

namespace mh {

void BoxCollider2D::ShapeParams(std::vector<float>& out) const {
  out.insert(out.end(), {offset.x, offset.y, size.x, size.y});
}

void BoxCollider2D::BuildShapes(const ShapeFrame2D& frame, std::vector<b2Shape*>& out) const {
  Vec2 h = size * 0.5f;
  Vec2 corners[4] = {frame.Map(offset + Vec2{-h.x, -h.y}), frame.Map(offset + Vec2{h.x, -h.y}),
                     frame.Map(offset + Vec2{h.x, h.y}), frame.Map(offset + Vec2{-h.x, h.y})};
  if (auto* s = MakePolygonShape(corners, 4)) out.push_back(s);
}

}  // namespace mh
