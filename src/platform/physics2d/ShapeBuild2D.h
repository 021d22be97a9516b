#pragma once
// Box2D shapes from body-space points, refusing degenerate ones (Box2D would assert).
#include <vector>

#include "platform/core/Math.h"

class b2Shape;

namespace mh {

// A convex polygon of 3 to 8 points; none when it is too small or too thin.
b2Shape* MakePolygonShape(const Vec2* points, int count);
b2Shape* MakeCircleShape(Vec2 center, float radius);
b2Shape* MakeEdgeShape(Vec2 a, Vec2 b);

}  // namespace mh
