#pragma once
// The outline of a shape to fill, as the level built its walls from it: an open polyline
// in the shape's own space, the rim at its two ends. Bots read it to aim; the manager asks
// it whether a piece lies inside the shape as drawn.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace mh {

class SFShapeOutline : public Component {
 public:
  std::vector<Vec2> points;
  static constexpr float kWallThickness = 0.22f;
  float wallThickness = kWallThickness;

  // The rim's height and the opening's half width inside the walls, in the shape's space.
  float rimY() const { return points.empty() ? 0 : points.front().y; }
  float openingHalfWidth() const {
    return points.empty() ? 0 : (points.back().x - points.front().x - wallThickness) / 2;
  }
  // The world point lies inside the outline closed across its rim (below the rim, between the
  // walls): where a piece that fills the shape sits.
  bool Holds(Vec3 world) const {
    const Vec3 p = transform().InverseTransformPoint(world);
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec2 a = points[i], b = points[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
  }
};

}  // namespace mh
