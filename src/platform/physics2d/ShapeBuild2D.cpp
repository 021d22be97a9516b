/*
 * Measures the points first and returns either a new Box2D shape, which the caller then owns, or
 * null when they are too close together, too small or too many.
 */
#include "platform/physics2d/ShapeBuild2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace mh {

b2Shape* MakePolygonShape(const Vec2* points, int count) {
  if (count < 3 || count > b2_maxPolygonVertices) return nullptr;
  float area2 = 0;
  for (int i = 0; i < count; ++i) {
    Vec2 a = points[i], b = points[(i + 1) % count];
    if (Vec2::Distance(a, b) < b2_linearSlop) return nullptr;
    // Sums twice the signed area: (0,0), (2,0), (0,2) gives 4, so the area is 2. The sign depends
    // on the winding and is dropped below.
    area2 += a.x * b.y - a.y * b.x;
  }
  if (std::fabs(area2) * 0.5f < b2_linearSlop * b2_linearSlop * 4) return nullptr;
  b2Vec2 v[b2_maxPolygonVertices];
  for (int i = 0; i < count; ++i) v[i].Set(points[i].x, points[i].y);
  auto* shape = new b2PolygonShape();
  shape->Set(v, count);
  return shape;
}

b2Shape* MakeCircleShape(Vec2 center, float radius) {
  // Written as a negation so that a NaN radius is refused too.
  if (!(radius > b2_linearSlop)) return nullptr;
  auto* shape = new b2CircleShape();
  shape->m_p.Set(center.x, center.y);
  shape->m_radius = radius;
  return shape;
}

b2Shape* MakeEdgeShape(Vec2 a, Vec2 b) {
  if (Vec2::Distance(a, b) < b2_linearSlop) return nullptr;
  auto* shape = new b2EdgeShape();
  shape->SetTwoSided({a.x, a.y}, {b.x, b.y});
  return shape;
}

}  // namespace mh
