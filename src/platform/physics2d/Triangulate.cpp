/*
 * Copies the polygon, turns it counter-clockwise and cuts off one corner at a time until three
 * points remain. A polygon of n points gives at most n - 2 triangles, and none when fewer than
 * three points are left.
 */
#include "platform/physics2d/Triangulate.h"

#include <algorithm>

namespace mh {

namespace {
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Expects a counter-clockwise triangle; points on an edge count as inside and so block an ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

std::vector<std::array<Vec2, 3>> Triangulate(const std::vector<Vec2>& polygon) {
  std::vector<std::array<Vec2, 3>> out;
  std::vector<Vec2> v = polygon;
  if (v.size() >= 2 && v.front() == v.back()) v.pop_back();
  if (v.size() < 3) return out;
  float area2 = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    Vec2 a = v[i], b = v[(i + 1) % v.size()];
    area2 += a.x * b.y - a.y * b.x;
  }
  if (area2 < 0) std::reverse(v.begin(), v.end());  // work counter-clockwise
  // Each pass clips one ear; a polygon that has none left (self-crossing) stops.
  while (v.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < v.size() && !clipped; ++i) {
      // Adding the size before subtracting 1 keeps the unsigned index from wrapping below zero:
      // with 5 points, i = 0 gives ip = 4.
      std::size_t ip = (i + v.size() - 1) % v.size(), in = (i + 1) % v.size();
      Vec2 a = v[ip], b = v[i], c = v[in];
      float turn = Cross(a, b, c);
      if (turn == 0) {  // a point on a straight stretch adds nothing
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        continue;
      }
      if (turn < 0) continue;  // reflex corner
      bool empty = true;
      for (std::size_t j = 0; j < v.size() && empty; ++j)
        if (j != ip && j != i && j != in && InTriangle(v[j], a, b, c)) empty = false;
      if (!empty) continue;
      out.push_back({a, b, c});
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    // Triangles cut so far are kept and the remaining points are left out.
    if (!clipped) break;
  }
  // A flat or clockwise remainder is dropped.
  if (v.size() == 3 && Cross(v[0], v[1], v[2]) > 0) out.push_back({v[0], v[1], v[2]});
  return out;
}

}  // namespace mh
