#pragma once
// The shape filler's eight authored levels: one to three dispensers over a shape that stands
// still in the first levels and glides under them later, a lose zone below everything.
// Each level brings the camera as close as lets the shape's path span most of the width;
// the dispensers, the drop points and the lose zone keep their places on the screen, so the
// closer the view, the shorter the fall in world units.
#include <vector>

#include "platform/core/Prefab.h"

namespace mh::shape_filler {

inline constexpr float kShapeBaseY = -5.4f;  // world height of the shape's floor
inline constexpr float kBallRadius = 0.28f;

std::vector<Prefab> ShapeFillerLevels();

}  // namespace mh::shape_filler
