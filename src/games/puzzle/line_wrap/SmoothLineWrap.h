#pragma once
// The line-wrap game: a straight line grows from this object along its up direction while
// the finger is held; on release it is animated onto the target shape's outline, wrapping
// it as far as its length reaches, and the coverage percentage is shown. The percentage
// shown when the wrap ends decides: at least 95 and below 100 wins.
#include <vector>

#include "platform/core/World.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Widgets.h"

namespace mh {

class SmoothLineWrap : public Component {
 public:
  static constexpr float kWinFrom = 95;    // the shown percentage that wins, included
  static constexpr float kWinBelow = 100;  // excluded
  static constexpr float kEaseRate = 5;    // share of the percentage's gap closed per second

  // Settings (level data).
  Ref<PolygonCollider2D> targetShape;
  float drawSpeed = 2;
  float wrapSpeed = 5;
  Ref<Text> percentageText;

  // State.
  Ref<LineRenderer> lineRenderer;
  bool isDrawing = false;
  bool isWrapping = false;
  float drawnLength = 0;
  float totalShapeLength = 0;
  std::vector<Vec3> straightLinePoints;
  std::vector<Vec3> shapeWrapPoints;
  float wrapProgress = 0;
  bool isComplete = false;
  float animatedCoveragePercentage = 0;

  void Start() override;
  void Update() override;

  void CalculateShapeLength();
  // The target outline's points in world space (first path).
  std::vector<Vec3> OutlineWorldPoints() const;
  void GenerateShapeWrapPoints();

 private:
  void StartDrawing();
  void ContinueDrawing();
  void StartWrapping();
  void PerformWrapping();
};

}  // namespace mh
