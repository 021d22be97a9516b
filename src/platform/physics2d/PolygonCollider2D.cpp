/*
 * Feeds the collider's paths to the physics system in two forms: a flat list of numbers that
 * describes the settings, and Box2D triangles placed in the body's frame.
 */
#include "platform/physics2d/PolygonCollider2D.h"

#include <limits>

#include "platform/physics2d/ShapeBuild2D.h"
#include "platform/physics2d/Triangulate.h"

namespace mh {

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
  if (index < 0) return;
  if (static_cast<std::size_t>(index) >= paths.size()) paths.resize(static_cast<std::size_t>(index) + 1);
  paths[static_cast<std::size_t>(index)] = std::move(points);
}

void PolygonCollider2D::ShapeParams(std::vector<float>& out) const {
  out.insert(out.end(), {offset.x, offset.y});
  for (auto& path : paths) {
    for (Vec2 p : path) out.insert(out.end(), {p.x, p.y});
    // Without a separator, moving a point from the end of one path to the start of the next would
    // leave the list unchanged.
    out.push_back(std::numeric_limits<float>::infinity());  // path separator
  }
}

void PolygonCollider2D::BuildShapes(const ShapeFrame2D& frame, std::vector<b2Shape*>& out) const {
  for (auto& path : paths)
    for (auto& tri : Triangulate(path)) {
      Vec2 pts[3] = {frame.Map(offset + tri[0]), frame.Map(offset + tri[1]), frame.Map(offset + tri[2])};
      // Slivers come back null and are skipped.
      if (auto* s = MakePolygonShape(pts, 3)) out.push_back(s);
    }
}

}  // namespace mh
