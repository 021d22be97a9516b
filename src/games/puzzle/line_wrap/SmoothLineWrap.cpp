#include "games/puzzle/line_wrap/SmoothLineWrap.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "games/common/GameOutcome.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace mh {

namespace {

// Ignores z, so lengths are measured as seen in the x-y plane.
float PlaneDistance(Vec3 a, Vec3 b) { return Vec2::Distance({a.x, a.y}, {b.x, b.y}); }

float PathLength(const std::vector<Vec3>& path) {
  float total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += PlaneDistance(path[i - 1], path[i]);
  return total;
}

// The point `length` along a polyline (its ends beyond it).
Vec3 PointAlong(const std::vector<Vec3>& path, float length) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    const float edge = PlaneDistance(path[i - 1], path[i]);
    if (length <= edge && edge > 0) return Vec3::LerpUnclamped(path[i - 1], path[i], std::max(length, 0.0f) / edge);
    length -= edge;
  }
  return path.back();
}

std::string Percent(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(value));
  return text;
}

}  // namespace

void SmoothLineWrap::Start() {
  lineRenderer = GetComponent<LineRenderer>();
  CalculateShapeLength();
  if (Text* label = percentageText.get()) label->text = "";
  // The line starts at this object, so the wrap's start corner is known before the press.
  if (LineRenderer* zone = targetZone.get())
    zone->SetPositions(OutlinePath(transform().position(), totalShapeLength * kWinFrom / 100, totalShapeLength));
}

std::vector<Vec3> SmoothLineWrap::OutlineWorldPoints() const {
  std::vector<Vec3> out;
  PolygonCollider2D* shape = targetShape.get();
  if (!shape || shape->pathCount() == 0) return out;
  for (Vec2 p : shape->GetPath(0)) out.push_back(shape->transform().TransformPoint({p.x, p.y, 0}));
  return out;
}

// Works on world points, so the shape's scale counts, as it must for comparison with drawnLength.
// Without an outline the length stays 0.
void SmoothLineWrap::CalculateShapeLength() {
  totalShapeLength = 0;
  std::vector<Vec3> w = OutlineWorldPoints();
  for (std::size_t i = 0; i < w.size(); ++i) totalShapeLength += PlaneDistance(w[i], w[(i + 1) % w.size()]);
}

std::vector<Vec3> SmoothLineWrap::LinePoints(float length) const {
  const Vec3 origin = transform().position();
  std::vector<Vec3> out{origin};
  Vec3 at = origin, along = transform().up();
  for (Vec2 corner : track) {
    const Vec3 to = origin + transform().TransformDirection({corner.x, corner.y, 0});
    const float leg = PlaneDistance(at, to);
    if (leg <= 0) continue;
    along = (to - at) / leg;
    if (length <= leg) break;
    out.push_back(to);
    at = to;
    length -= leg;
  }
  out.push_back(at + along * length);
  return out;
}

// The steps are separate tests, not alternatives, so one frame can pass through several: the line
// already grows in the frame of the press, and the wrap takes its first step in the frame of the
// release.
void SmoothLineWrap::Update() {
  if (isComplete) return;
  if (!isWrapping) {
    if (Input::GetMouseButtonDown(0)) {
      Vec3 at = Input::mousePosition();
      if (!PointerOverUi(world(), {at.x, at.y})) StartDrawing();
    }
    if (isDrawing && Input::GetMouseButton(0)) ContinueDrawing();
    // Only a release that ends a press of this level starts the wrap: a finger lifted after
    // a press elsewhere (the loading screen, an overlay button) loses nothing.
    if (isDrawing && Input::GetMouseButtonUp(0)) StartWrapping();
  }
  if (isWrapping) PerformWrapping();
}

void SmoothLineWrap::StartDrawing() {
  isDrawing = true;
  isWrapping = false;
  wrapProgress = 0;
  drawnLength = 0;
  // Two coinciding points are needed from the start: point 0 stays as the foot, and
  // ContinueDrawing moves only point 1.
  if (LineRenderer* line = lineRenderer.get()) line->SetPositions({transform().position(), transform().position()});
}

void SmoothLineWrap::ContinueDrawing() {
  drawnLength += drawSpeed * Time::deltaTime();
  if (LineRenderer* line = lineRenderer.get()) line->SetPositions(LinePoints(drawnLength));
}

void SmoothLineWrap::StartWrapping() {
  isDrawing = false;
  isWrapping = true;
  // No outline, no share of it: the percentage stays 0 rather than dividing by zero.
  coveragePercentage = totalShapeLength > 0 ? drawnLength / totalShapeLength * 100 : 0;
  if (LineRenderer* line = lineRenderer.get()) straightLinePoints = line->positions();
  GenerateShapeWrapPoints();
  slideFrom_ = straightLinePoints;
  if (straightLinePoints.size() > 2 && !shapeWrapPoints.empty()) {
    // Each bit of a bent line lands where the same share of its length lies on the outline,
    // so that its corners do not all rush to the outline's first corners.
    const float lineLength = PathLength(straightLinePoints);
    const float wrapLength = PathLength(shapeWrapPoints);
    slideFrom_.clear();
    float walked = 0;
    for (std::size_t i = 0; i < shapeWrapPoints.size(); ++i) {
      if (i > 0) walked += PlaneDistance(shapeWrapPoints[i - 1], shapeWrapPoints[i]);
      slideFrom_.push_back(PointAlong(straightLinePoints, wrapLength > 0 ? walked / wrapLength * lineLength : 0));
    }
  }
}

void SmoothLineWrap::GenerateShapeWrapPoints() {
  if (!targetShape) return;
  Vec3 s = lineRenderer ? lineRenderer->GetPosition(0) : transform().position();
  std::vector<Vec3> out = OutlinePath(s, 0, std::min(drawnLength, totalShapeLength));
  if (!out.empty()) shapeWrapPoints = std::move(out);
}

std::vector<Vec3> SmoothLineWrap::WrapOrder(Vec3 start) const {
  std::vector<Vec3> w = OutlineWorldPoints();
  const std::size_t n = w.size();
  std::size_t a = 0;
  for (std::size_t i = 1; i < n; ++i)
    if (Vec3::Distance(w[i], start) < Vec3::Distance(w[a], start)) a = i;
  std::vector<Vec3> order(n);
  for (std::size_t j = 0; j < n; ++j) order[j] = w[(n + a - j) % n];
  return order;
}

std::vector<Vec3> SmoothLineWrap::OutlinePath(Vec3 start, float from, float to) const {
  const std::vector<Vec3> order = WrapOrder(start);
  const std::size_t n = order.size();
  const bool whole = to >= totalShapeLength;
  std::vector<Vec3> out;
  float walked = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const Vec3 a = order[j], b = order[(j + 1) % n];
    const float edge = PlaneDistance(a, b);
    auto at = [&](float length) {
      return edge > 0 ? Vec3::LerpUnclamped(a, b, std::clamp((length - walked) / edge, 0.0f, 1.0f)) : a;
    };
    if (out.empty() && walked + edge > from) out.push_back(at(from));
    if (!whole && walked + edge > to) {
      if (!out.empty()) out.push_back(at(to));
      return out;
    }
    if (!out.empty()) out.push_back(b);
    walked += edge;
  }
  return out;
}

std::string SmoothLineWrap::MissText(float percentage) {
  const bool shortOfIt = percentage < kWinFrom;
  const float miss = shortOfIt ? kWinFrom - percentage : percentage - kWinBelow;
  std::string text = miss < kCloseBy ? "So close! " : "";
  text += shortOfIt ? "Too short: " + Percent(percentage) + " wrapped, 95% needed"
                    : "Too long: " + Percent(percentage) + " wrapped, under 100% needed";
  return text;
}

void SmoothLineWrap::PerformWrapping() {
  wrapProgress += wrapSpeed * Time::deltaTime();
  bool ended = false;
  if (wrapProgress >= 1) {
    isWrapping = false;
    wrapProgress = 1;
    isComplete = true;
    ended = true;
  }
  if (LineRenderer* line = lineRenderer.get(); line && !slideFrom_.empty()) {
    const std::vector<Vec3>& wrap = shapeWrapPoints.empty() ? slideFrom_ : shapeWrapPoints;
    const std::size_t m = std::max(slideFrom_.size(), wrap.size());
    const float u = std::clamp(wrapProgress, 0.0f, 1.0f);
    std::vector<Vec3> points(m);
    for (std::size_t i = 0; i < m; ++i)
      points[i] =
          Vec3::LerpUnclamped(slideFrom_[std::min(i, slideFrom_.size() - 1)], wrap[std::min(i, wrap.size() - 1)], u);
    line->SetPositions(std::move(points));
  }
  // The shown share eases out and lands on the true share as the wrap ends: a label still
  // on its way (two thirds of the share after 0.2 s of the old per-frame ease) is never what
  // the player is judged by, nor what is left on screen.
  const float eased = 1 - (1 - wrapProgress) * (1 - wrapProgress);
  animatedCoveragePercentage = ended ? coveragePercentage : coveragePercentage * eased;
  if (Text* label = percentageText.get()) label->text = Percent(animatedCoveragePercentage);
  if (ended) {
    bool won = coveragePercentage >= kWinFrom && coveragePercentage < kWinBelow;
    won ? game_outcome::ReportWin() : game_outcome::ReportLoss(MissText(coveragePercentage).c_str());
  }
  Log::Debug("Coverage: " + Percent(animatedCoveragePercentage));
}

}  // namespace mh
