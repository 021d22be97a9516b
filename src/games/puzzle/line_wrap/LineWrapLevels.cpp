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

// The board is laid out in canvas pixels, in the band between the goal label and the banner.
// The line runs round the band's edge on a track (up the left side, across the top, down the
// right side, back along the bottom) and the shape fills the middle: the camera comes as
// close as lets the shape fit inside the track and a line of kOnScreen times the outline's
// length stay on the screen.
constexpr float kLeft = 70, kRight = 1010, kBottom = 235, kTop = 1255;  // the track's legs
constexpr float kTrackEnd = 160;                                        // where the bottom leg ends, short of the start
constexpr float kClear = 75;                                            // from the track to the shape's box
constexpr float kOnScreen = 1.2f;
constexpr float kMaxZoom = 4;
// Widths in canvas pixels, whatever the zoom.
constexpr float kLinePx = 30, kZonePx = 46, kOutlinePx = 14, kTrackPx = 10, kBasePx = 90;
// The outline is faint, so that the part the line leaves uncovered reads as a gap; the
// stretch a winning line ends on is a bright band, wider than the line so that it still
// shows around a line that ends on it.
const Color kOutline = Color::Hex(0xFFFFFF, 0.3f);
const Color kTrack = Color::Hex(0xFFFFFF, 0.12f);
const Color kTargetZone = Color::Hex(0x55EFC4);
const Color kLine = Color::Hex(0xFDCB6E);

// Points run counterclockwise from the rightmost one. The chords are slightly shorter than the
// arc: radius 1.35 with 40 points measures about 8.47, where the true circle has 8.48.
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

// Equilateral, with the centroid at the origin: a side of 2.9 gives h of about 2.51, so the base
// lies at -0.84 and the apex at 1.67.
std::vector<Vec2> Triangle(float side) {
  float h = side * std::sqrt(3.0f) / 2;
  return {{-side / 2, -h / 3}, {side / 2, -h / 3}, {0, 2 * h / 3}};
}

// Ten points 36 degrees apart, starting at the top: even ones are tips at the outer radius, odd
// ones notches at the inner.
std::vector<Vec2> Star(float outer, float inner) {
  std::vector<Vec2> out;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 ? inner : outer;
    float a = kPi / 2 + kPi * static_cast<float>(i) / 5;
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

// Places a quarter circle at each corner, counterclockwise from the bottom right; the straight
// sides are simply the edges joining one arc's last point to the next arc's first. Both ends of an
// arc are included, so 6 steps give 7 points a corner and 28 in all. cornerSteps must be above 0,
// as it divides, and the radius at most half the shorter side.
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
    // The odd power keeps the sine's sign, so the second half of the turn mirrors the first on the
    // left.
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve spans about -17 to 12 in y; adding 2 makes that -15 to 14, nearly centred on the
    // origin.
    out.push_back({x * scale, (y + 2) * scale});
  }
  return out;
}

// Canvas pixels to world units about the level's origin, the camera centred on it.
Vec3 ToWorld(Vec2 canvas, float pixelsPerUnit) {
  return {(canvas.x - 540) / pixelsPerUnit, (canvas.y - 960) / pixelsPerUnit, 0};
}

// The track's corners from its start, canvas px. It runs round the board the way the wrap
// walks the outline (towards decreasing point index), so that the line's first stretch lands
// on the outline's side next to it.
std::vector<Vec2> TrackCorners(const std::vector<Vec2>& outline) {
  float area = 0;  // twice the signed area: positive for points turning anticlockwise
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area > 0) return {{kLeft, kBottom}, {kLeft, kTop}, {kRight, kTop}, {kRight, kBottom}, {kTrackEnd, kBottom}};
  return {{kLeft, kBottom}, {kRight, kBottom}, {kRight, kTop}, {kLeft, kTop}, {kLeft, kBottom + kTrackEnd - kLeft}};
}

LineRenderer& Line(GameObject& obj, float widthPx, float ppu, Color color, int order) {
  auto* line = obj.AddComponent<LineRenderer>();
  line->SetWidth(widthPx / ppu);
  line->SetColor(color);
  line->sortingOrder = order;
  return *line;
}

void BuildLevel(GameObject& root, const ShapeLevel& level) {
  level_parts::Backdrop(root, "line_wrap_bg");
  Vec2 low = level.outline.front(), high = low;
  for (Vec2 p : level.outline) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  const std::vector<Vec2> corners = TrackCorners(level.outline);
  float trackLength = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) trackLength += Vec2::Distance(corners[i - 1], corners[i]);
  const float zoom = std::clamp(std::min({(kRight - kLeft - 2 * kClear) / (high.x - low.x) / 100,
                                          (kTop - kBottom - 2 * kClear) / (high.y - low.y) / 100,
                                          trackLength / (kOnScreen * OutlineLength(level.outline)) / 100}),
                                1.0f, kMaxZoom);
  root.AddComponent<CameraZoom>()->zoom = zoom;
  const float ppu = 100 * zoom;
  const Vec3 middle = ToWorld({(kLeft + kRight) / 2, (kBottom + kTop) / 2}, ppu);
  const Vec3 shapeAt{middle.x - (low.x + high.x) / 2, middle.y - (low.y + high.y) / 2, 0};
  GameObject& ui = level_parts::UiLayer(root);
  Text& percentage = level_parts::UiLabel(ui, "Percentage", {370, 1440}, {560, 130}, 96, Color::White());
  level_parts::UiLabel(ui, "Goal", {540, 1335}, {1000, 70}, 44, kTargetZone).text =
      "End the line in the green: 95% to 100%";

  GameObject& shape = level_parts::Child(root, "Target", shapeAt);
  shape.AddComponent<PolygonCollider2D>()->SetPath(0, level.outline);
  LineRenderer& outline = Line(shape, kOutlinePx, ppu, kOutline, 1);
  outline.useWorldSpace = false;
  outline.loop = true;
  std::vector<Vec3> points;
  for (Vec2 p : level.outline) points.push_back({p.x, p.y, 0});
  outline.SetPositions(points);

  LineRenderer& zone = Line(level_parts::Child(root, "TargetZone"), kZonePx, ppu, kTargetZone, 1);

  // The grower turns so that its up direction is the track's first leg; the corners are kept
  // in its own space.
  const Vec3 from = ToWorld(corners.front(), ppu);
  const Vec2 first = corners[1] - corners[0];
  GameObject& grower = level_parts::Child(root, "Grower", from);
  grower.transform.SetLocalRotation(Quat::Euler(0, 0, std::atan2(-first.x, first.y) * kRad2Deg));
  const Quat back = grower.transform.rotation().Inverse();
  std::vector<Vec2> track;
  std::vector<Vec3> trackPoints;
  for (Vec2 c : corners) {
    trackPoints.push_back(ToWorld(c, ppu));
    const Vec3 local = back * (trackPoints.back() - from);
    if (trackPoints.size() > 1) track.push_back({local.x, local.y});
  }
  Line(level_parts::Child(grower, "Track"), kTrackPx, ppu, kTrack, 1).SetPositions(trackPoints);
  level_parts::Draw(level_parts::Child(grower, "Base"), "circle", Vec2{kBasePx, kBasePx} / ppu, 3, kLine);
  Line(grower, kLinePx, ppu, kLine, 2);
  auto* game = grower.AddComponent<SmoothLineWrap>();
  game->targetShape = shape.GetComponent<PolygonCollider2D>();
  game->drawSpeed = level.drawSpeed;
  game->percentageText = &percentage;
  game->targetZone = &zone;
  game->track = std::move(track);
}

}  // namespace

float OutlineLength(const std::vector<Vec2>& outline) {
  float total = 0;
  // The modulo pairs the last point with the first, adding the closing edge: a square of side 2.1
  // gives 8.4. An empty outline gives 0.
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
  // The callback keeps a reference to the table entry, which is valid later only because Levels()
  // returns a static vector that is never changed.
  for (const ShapeLevel& l : Levels()) out.emplace_back(l.name, [&l](GameObject& root) { BuildLevel(root, l); });
  return out;
}

std::vector<std::string> WinPictures() {
  std::vector<std::string> out;
  for (const ShapeLevel& l : Levels()) out.emplace_back(l.winPicture);
  return out;
}

}  // namespace mh::line_wrap
