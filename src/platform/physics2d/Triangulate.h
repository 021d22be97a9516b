#pragma once
// Cuts a simple polygon (either winding) into triangles by ear clipping.
#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace mh {

std::vector<std::array<Vec2, 3>> Triangulate(const std::vector<Vec2>& polygon);

}  // namespace mh
