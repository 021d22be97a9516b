#include "games/puzzle/line_wrap/LineWrapLevels.h"

#include <algorithm>
#include <cmath>

#include "games/common/CameraZoom.h"
#include "games/common/LevelParts.h"
#include "games/puzzle/line_wrap/SmoothLineWrap.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/LineRenderer.h"

namespace mh::line_wrap {

namespace {

// The board is laid out in canvas pixels, in the band between the goal label and the banner:
// the shape in its top-left corner, the line growing from the bottom-left corner towards the
// top-right one, so that the straight line and the outline never cover each other. The camera
// comes as close as lets a line of the whole outline's length reach that far corner.
constexpr Vec2 kShapeCorner{60, 1270};  // the top-left corner of the shape's box
constexpr Vec2 kGrowFrom{80, 240};
constexpr Vec2 kGrowTowards{1030, 1270};
constexpr float kMaxZoom = 2.5f;
// The outline is faint, so that the part the line leaves uncovered reads as a gap; the
// stretch a winning line ends on is a bright band under the line.
const Color kOutline = Color::Hex(0xFFFFFF, 0.3f);
const Color kTargetZone = Color::Hex(0x55EFC4);
const Color kLine = Color::Hex(0xFDCB6E);

std::vector<Vec2> Circle(float r, int points) {
  std::vector<Vec2> out;
  for (int i = 0; i < points; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

std::vector<Vec2> Square(float side) {
  float h = side / 2;
  return {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
}

std::vector<Vec2> Triangle(float side) {
  float h = side * std::sqrt(3.0f) / 2;
  return {{-side / 2, -h / 3}, {side / 2, -h / 3}, {0, 2 * h / 3}};
}

std::vector<Vec2> Star(float outer, float inner) {
  std::vector<Vec2> out;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 ? inner : outer;
    float a = kPi / 2 + kPi * static_cast<float>(i) / 5;
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

std::vector<Vec2> RoundedRect(float w, float h, float radius, int cornerSteps) {
  std::vector<Vec2> out;
  const Vec2 centres[] = {{w / 2 - radius, -h / 2 + radius},
                          {w / 2 - radius, h / 2 - radius},
                          {-w / 2 + radius, h / 2 - radius},
                          {-w / 2 + radius, -h / 2 + radius}};
  for (int c = 0; c < 4; ++c)
    for (int s = 0; s <= cornerSteps; ++s) {
      float a = -kPi / 2 + kPi / 2 * (static_cast<float>(c) + static_cast<float>(s) / static_cast<float>(cornerSteps));
      out.push_back(centres[c] + Vec2{radius * std::cos(a), radius * std::sin(a)});
    }
  return out;
}

// The classic heart curve, scaled to a width of about 32 x `scale`.
std::vector<Vec2> Heart(float scale, int points) {
  std::vector<Vec2> out;
  for (int i = 0; i < points; ++i) {
    float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    out.push_back({x * scale, (y + 2) * scale});
  }
  return out;
}

// Canvas pixels to world units about the level's origin, the camera centred on it.
Vec3 ToWorld(Vec2 canvas, float pixelsPerUnit) {
  return {(canvas.x - 540) / pixelsPerUnit, (canvas.y - 960) / pixelsPerUnit, 0};
}

void BuildLevel(GameObject& root, const ShapeLevel& level) {
  level_parts::Backdrop(root, "line_wrap_bg");
  const Vec2 reach = kGrowTowards - kGrowFrom;
  const float zoom = std::clamp(reach.Magnitude() / OutlineLength(level.outline) / 100, 1.0f, kMaxZoom);
  root.AddComponent<CameraZoom>()->zoom = zoom;
  const float ppu = 100 * zoom;
  float minX = 0, maxY = 0;
  for (Vec2 p : level.outline) {
    minX = std::min(minX, p.x);
    maxY = std::max(maxY, p.y);
  }
  const Vec3 corner = ToWorld(kShapeCorner, ppu);
  const Vec3 shapeAt{corner.x - minX, corner.y - maxY, 0};
  GameObject& ui = level_parts::UiLayer(root);
  Text& percentage = level_parts::UiLabel(ui, "Percentage", {370, 1440}, {560, 130}, 96, Color::White());
  level_parts::UiLabel(ui, "Goal", {540, 1335}, {1000, 70}, 44, kTargetZone).text =
      "End the line in the green: 95% to 100%";

  GameObject& shape = level_parts::Child(root, "Target", shapeAt);
  shape.AddComponent<PolygonCollider2D>()->SetPath(0, level.outline);
  auto* outline = shape.AddComponent<LineRenderer>();
  outline->useWorldSpace = false;
  outline->loop = true;
  outline->SetWidth(0.1f);
  outline->SetColor(kOutline);
  outline->sortingOrder = 1;
  std::vector<Vec3> points;
  for (Vec2 p : level.outline) points.push_back({p.x, p.y, 0});
  outline->SetPositions(points);

  auto* zone = level_parts::Child(root, "TargetZone").AddComponent<LineRenderer>();
  zone->SetWidth(0.16f);  // as wide as the line, so that only what the line leaves uncovered shows
  zone->SetColor(kTargetZone);
  zone->sortingOrder = 1;

  GameObject& grower = level_parts::Child(root, "Grower", ToWorld(kGrowFrom, ppu));
  grower.transform.SetLocalRotation(Quat::Euler(0, 0, std::atan2(-reach.x, reach.y) * kRad2Deg));
  level_parts::Draw(level_parts::Child(grower, "Base"), "circle", {0.5f, 0.5f}, 3, kLine);
  auto* line = grower.AddComponent<LineRenderer>();
  line->SetWidth(0.16f);
  line->SetColor(kLine);
  line->sortingOrder = 2;
  auto* game = grower.AddComponent<SmoothLineWrap>();
  game->targetShape = shape.GetComponent<PolygonCollider2D>();
  game->drawSpeed = level.drawSpeed;
  game->percentageText = &percentage;
  game->targetZone = zone;
}

}  // namespace

float OutlineLength(const std::vector<Vec2>& outline) {
  float total = 0;
  for (std::size_t i = 0; i < outline.size(); ++i)
    total += Vec2::Distance(outline[i], outline[(i + 1) % outline.size()]);
  return total;
}

const std::vector<ShapeLevel>& Levels() {
  // Outlines of about 8 to 9 units; a faster line leaves less time to lift the finger.
  static const std::vector<ShapeLevel> levels = {
      {"LineWrap_Circle", Circle(1.35f, 40), 1.6f, "emoji:⭕"},
      {"LineWrap_Square", Square(2.1f), 2.2f, "emoji:🟪"},
      {"LineWrap_Triangle", Triangle(2.9f), 2.5f, "emoji:🔺"},
      {"LineWrap_Star", Star(1.3f, 0.52f), 2.8f, "emoji:⭐"},
      {"LineWrap_RoundedRect", RoundedRect(2.7f, 1.7f, 0.45f, 6), 3.1f, "emoji:📏"},
      {"LineWrap_Heart", Heart(0.085f, 60), 3.4f, "emoji:💜"},
  };
  return levels;
}

std::vector<Prefab> LevelTemplates() {
  std::vector<Prefab> out;
  for (const ShapeLevel& l : Levels()) out.emplace_back(l.name, [&l](GameObject& root) { BuildLevel(root, l); });
  return out;
}

std::vector<std::string> WinPictures() {
  std::vector<std::string> out;
  for (const ShapeLevel& l : Levels()) out.emplace_back(l.winPicture);
  return out;
}

}  // namespace mh::line_wrap
