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

float PlaneDistance(Vec3 a, Vec3 b) { return Vec2::Distance({a.x, a.y}, {b.x, b.y}); }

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
}

std::vector<Vec3> SmoothLineWrap::OutlineWorldPoints() const {
  std::vector<Vec3> out;
  PolygonCollider2D* shape = targetShape.get();
  if (!shape || shape->pathCount() == 0) return out;
  for (Vec2 p : shape->GetPath(0)) out.push_back(shape->transform().TransformPoint({p.x, p.y, 0}));
  return out;
}

void SmoothLineWrap::CalculateShapeLength() {
  totalShapeLength = 0;
  std::vector<Vec3> w = OutlineWorldPoints();
  for (std::size_t i = 0; i < w.size(); ++i) totalShapeLength += PlaneDistance(w[i], w[(i + 1) % w.size()]);
}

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
  if (LineRenderer* line = lineRenderer.get()) line->SetPositions({transform().position(), transform().position()});
}

void SmoothLineWrap::ContinueDrawing() {
  drawnLength += drawSpeed * Time::deltaTime();
  if (LineRenderer* line = lineRenderer.get())
    line->SetPosition(1, line->GetPosition(0) + transform().up() * drawnLength);
}

void SmoothLineWrap::StartWrapping() {
  isDrawing = false;
  isWrapping = true;
  if (LineRenderer* line = lineRenderer.get()) straightLinePoints = line->positions();
  GenerateShapeWrapPoints();
}

void SmoothLineWrap::GenerateShapeWrapPoints() {
  std::vector<Vec3> w = OutlineWorldPoints();
  if (w.empty()) return;
  const int n = static_cast<int>(w.size());
  Vec3 s = lineRenderer ? lineRenderer->GetPosition(0) : transform().position();
  int a = 0;
  for (int i = 1; i < n; ++i)
    if (Vec3::Distance(w[static_cast<std::size_t>(i)], s) < Vec3::Distance(w[static_cast<std::size_t>(a)], s)) a = i;
  std::vector<Vec3> order(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) order[static_cast<std::size_t>(j)] = w[static_cast<std::size_t>((n + a - j) % n)];

  const float c = std::min(drawnLength, totalShapeLength);
  std::vector<Vec3> out;
  float walked = 0;
  for (int j = 0; j < n; ++j) {
    Vec3 from = order[static_cast<std::size_t>(j)], to = order[static_cast<std::size_t>((j + 1) % n)];
    out.push_back(from);
    float edge = PlaneDistance(from, to);
    if (walked + edge > c) {
      float t = edge > 0 ? std::clamp((c - walked) / edge, 0.0f, 1.0f) : 0.0f;
      out.push_back(Vec3::LerpUnclamped(from, to, t));
      break;
    }
    walked += edge;
  }
  if (totalShapeLength <= c && !out.empty()) out.push_back(out.front());
  shapeWrapPoints = std::move(out);
}

void SmoothLineWrap::PerformWrapping() {
  const float dt = Time::deltaTime();
  wrapProgress += wrapSpeed * dt;
  bool ended = false;
  if (wrapProgress >= 1) {
    isWrapping = false;
    wrapProgress = 1;
    isComplete = true;
    ended = true;
  }
  if (LineRenderer* line = lineRenderer.get(); line && !straightLinePoints.empty()) {
    const std::vector<Vec3>& wrap = shapeWrapPoints.empty() ? straightLinePoints : shapeWrapPoints;
    const std::size_t m = std::max(straightLinePoints.size(), wrap.size());
    const float u = std::clamp(wrapProgress, 0.0f, 1.0f);
    std::vector<Vec3> points(m);
    for (std::size_t i = 0; i < m; ++i)
      points[i] = Vec3::LerpUnclamped(straightLinePoints[std::min(i, straightLinePoints.size() - 1)],
                                      wrap[std::min(i, wrap.size() - 1)], u);
    line->SetPositions(std::move(points));
  }
  // No outline, no share of it: the percentage stays 0 rather than dividing by zero.
  const float target = totalShapeLength > 0 ? drawnLength / totalShapeLength * 100 : 0;
  animatedCoveragePercentage += (target - animatedCoveragePercentage) * std::min(dt * kEaseRate, 1.0f);
  if (Text* label = percentageText.get()) label->text = Percent(animatedCoveragePercentage);
  if (ended) {
    bool won = animatedCoveragePercentage >= kWinFrom && animatedCoveragePercentage < kWinBelow;
    won ? game_outcome::ReportWin() : game_outcome::ReportLoss();
  }
  Log::Debug("Coverage: " + Percent(animatedCoveragePercentage));
}

}  // namespace mh
