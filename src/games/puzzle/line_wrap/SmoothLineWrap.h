#pragma once
// The line-wrap game: a line grows from this object along its up direction while the finger
// is held (straight, or turning at the corners of its track); on release it is animated onto
// the target shape's outline, wrapping it as far as its length reaches, and the coverage
// percentage is shown. The drawn length's
// true share of the outline decides: at least 95 and below 100 wins. The percentage shown
// counts up to exactly that share by the wrap's end, so the number on screen is the one that
// counts; the stretch of outline the line must end on is drawn from the start (targetZone),
// and a loss says whether the line was short or long and by how much.
#include <string>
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
  static constexpr float kCloseBy = 2;     // a miss by less than this many points is close

  // Settings (level data).
  Ref<PolygonCollider2D> targetShape;
  float drawSpeed = 2;
  float wrapSpeed = 5;
  Ref<Text> percentageText;
  Ref<LineRenderer> targetZone;  // drawn along the outline where a winning line ends
  // The corners the growing line turns at, in this object's local space (world units from
  // its position); past the last one it runs on along its last leg. Empty: a straight line.
  std::vector<Vec2> track;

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
  float coveragePercentage = 0;          // the drawn length's share of the outline, at the release
  float animatedCoveragePercentage = 0;  // the share shown: counts up to coveragePercentage

  void Start() override;
  void Update() override;

  void CalculateShapeLength();
  // The growing line's points when it is `length` long: from this object along its track.
  std::vector<Vec3> LinePoints(float length) const;
  // The target outline's points in world space (first path).
  std::vector<Vec3> OutlineWorldPoints() const;
  void GenerateShapeWrapPoints();
  // The outline as the wrap walks it from the corner nearest to `start`: that corner, then the
  // corners of decreasing index.
  std::vector<Vec3> WrapOrder(Vec3 start) const;
  // The points of the outline walked from `start`'s nearest corner, between the lengths
  // `from` and `to` along it; a `to` of the whole length or more ends on that corner again.
  std::vector<Vec3> OutlinePath(Vec3 start, float from, float to) const;
  // What the lose panel says of a share that did not win.
  static std::string MissText(float percentage);

 private:
  void StartDrawing();
  void ContinueDrawing();
  void StartWrapping();
  void PerformWrapping();

  // Where each point of the line slides from during the wrap: a straight line's points as
  // they are, a bent line's points taken at the same share of its length as their wrap points.
  std::vector<Vec3> slideFrom_;
};

}  // namespace mh
