#pragma once
// The outline of a shape to fill, as the level built its walls from it: an open polyline
// in the shape's own space, the rim at its two ends. Bots read it to aim.
#include <vector>

#include "platform/core/Component.h"

namespace mh {

class SFShapeOutline : public Component {
 public:
  std::vector<Vec2> points;
  float wallThickness = 0.22f;

  // The rim's height and the opening's half width inside the walls, in the shape's space.
  float rimY() const { return points.empty() ? 0 : points.front().y; }
  float openingHalfWidth() const {
    return points.empty() ? 0 : (points.back().x - points.front().x - wallThickness) / 2;
  }
};

}  // namespace mh
