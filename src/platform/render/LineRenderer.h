/*
 * Holds the points and the style of a line for the render list, which reads them through
 * WorldPoints. Index access is bounds-checked and the point count changes only by SetPositionCount
 * or SetPositions.
 */
#pragma once
// A polyline through points, in world space or in the object's local space.
#include <vector>

#include "platform/core/Component.h"

namespace mh {

class LineRenderer : public Component {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(points_.size()); }
  // A negative count empties the line; growing it appends default points until SetPosition fills
  // them.
  void SetPositionCount(int n) { points_.resize(n < 0 ? 0 : static_cast<std::size_t>(n)); }
  // An index outside the current count is ignored and never grows the line.
  void SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) points_[static_cast<std::size_t>(i)] = p;
  }
  Vec3 GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? points_[static_cast<std::size_t>(i)] : Vec3{};
  }
  void SetPositions(std::vector<Vec3> points) { points_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return points_; }
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }
  // The points in world space.
  std::vector<Vec3> WorldPoints() const;

 private:
  std::vector<Vec3> points_;
};

}  // namespace mh
