#include "games/puzzle/shape_filler/ShapeFillerLevels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/common/CameraZoom.h"
#include "games/common/LevelParts.h"
#include "games/common/SlidingBody2D.h"
#include "games/puzzle/shape_filler/SFLoseTrigger.h"
#include "games/puzzle/shape_filler/SFShapeOutline.h"
#include "games/puzzle/shape_filler/ShapFillerController.h"
#include "games/puzzle/shape_filler/ShapFillerManager.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace mh::shape_filler {

namespace {

using level_parts::Child;
using level_parts::Draw;

struct Dispenser {
  // World units from the middle; it places both the button and the drop point, so pieces fall from
  // below their button.
  float x;
  int count;
};

// A shape open at the top: a bowl from its rim width down to its floor width.
struct Bowl {
  // Full widths and height in world units; equal widths give upright walls.
  float top, bottom, height;
};

struct Level {
  const char* name;
  std::vector<Dispenser> dispensers;
  Bowl shape;
  float swing = 0;  // how far the shape glides each way; 0 stands still
  // Used only when swing is above 0.
  float period = 0;
};

const std::vector<Level>& Levels() {
  static const std::vector<Level> levels = {
      {"ShapeFiller1", {{0, 6}}, {3.2f, 3.2f, 2.0f}},
      {"ShapeFiller2", {{0, 10}}, {3.0f, 1.6f, 2.4f}},
      {"ShapeFiller3", {{-1.5f, 6}, {1.5f, 6}}, {5.6f, 3.6f, 2.0f}},
      {"ShapeFiller4", {{0, 8}}, {2.8f, 2.8f, 2.2f}, 2.0f, 6},
      {"ShapeFiller5", {{-1.6f, 6}, {1.6f, 6}}, {3.0f, 3.0f, 2.4f}, 2.2f, 5},
      {"ShapeFiller6", {{-2.4f, 5}, {0, 5}, {2.4f, 5}}, {7.2f, 1.2f, 2.4f}},
      {"ShapeFiller7", {{-1.6f, 7}, {1.6f, 7}}, {3.0f, 3.0f, 2.4f}, 2.4f, 4},
      {"ShapeFiller8", {{-2.6f, 5}, {0, 5}, {2.6f, 5}}, {3.2f, 3.2f, 2.6f}, 3.0f, 5},
  };
  return levels;
}

constexpr int kWallOrder = 2, kBallOrder = 1, kZoneOrder = -5, kStageOrder = -8;
constexpr Vec2 kButtonSize{210, 170};  // canvas pixels

// Places on the screen, in canvas pixels (1080 x 1920, origin bottom-left).
constexpr float kButtonY = 1400;   // the dispensers' buttons, under the HUD; pieces appear behind
                                   // them and fall out from under their spouts
constexpr float kFloorY = 330;     // the shape's floor
constexpr float kLoseZoneY = 230;  // the lose zone's stripe, just above the banner
constexpr float kLoseZoneHeight = 80;
constexpr float kStageTop = 1500, kStageBottom = 280, kStageWidth = 960;
constexpr float kPathWidth = 900;  // what the shape's path spans, glide included
constexpr float kMostZoom = 2.3f;  // a deep shape still leaves a fall under the buttons

// The level's view: how close the camera comes, and where its centre lies, so that the shape's
// floor stands at kFloorY on the screen.
struct View {
  float zoom = 1;
  float centreY = 0;
  explicit View(const Level& level) {
    const float path = level.shape.top + SFShapeOutline::kWallThickness + 2 * level.swing;
    zoom = std::clamp(kPathWidth / (100 * path), 1.0f, kMostZoom);
    centreY = kShapeBaseY - (kFloorY - 960) / Scale();
  }
  float Scale() const { return 100 * zoom; }  // canvas pixels per world unit
  float Units(float pixels) const { return pixels / Scale(); }
  Vec2 World(Vec2 canvas) const { return {(canvas.x - 540) / Scale(), centreY + (canvas.y - 960) / Scale()}; }
  Vec2 Canvas(Vec2 world) const { return {540 + world.x * Scale(), 960 + (world.y - centreY) * Scale()}; }
};

// A dispenser's button and its balls share a colour; a fourth dispenser would take the first
// colour again.
Color BallColour(int dispenser) {
  static const unsigned colours[] = {0xFDCB6E, 0x55EFC4, 0xFF7675};
  return Color::Hex(colours[dispenser % 3]);
}

Prefab BallPrefab(Color colour) {
  // The colour is captured by value, since the prefab can build a ball after this function has
  // returned.
  return Prefab("Ball", [colour](GameObject& root) {
    Draw(root, "shape_filler_ball", {2 * kBallRadius, 2 * kBallRadius}, kBallOrder, colour);
    // Held still until the manager drops it.
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* circle = root.AddComponent<CircleCollider2D>();
    circle->radius = kBallRadius;
    circle->bounciness = 0.1f;
    // Off until the drop, when the manager enables it along with the dynamic body.
    circle->SetEnabled(false);
  });
}

// One wall of the shape from a to b: a rounded bar drawn and solid alike.
void AddWall(GameObject& shape, Vec2 a, Vec2 b, float thickness, int index) {
  Vec2 mid = (a + b) * 0.5f;
  Vec2 d = b - a;
  float length = d.Magnitude();
  GameObject& wall = Child(shape, "Wall" + std::to_string(index), {mid.x, mid.y, 0});
  wall.transform.SetLocalRotation(Quat::Euler(0, 0, std::atan2(d.y, d.x) * kRad2Deg));
  Vec2 size{length + thickness, thickness};
  Draw(wall, "", size, kWallOrder).cornerRadius = thickness / 2;
  wall.AddComponent<BoxCollider2D>()->size = size;
}

void AddShape(GameObject& root, const Level& level) {
  GameObject& shape = Child(root, "Shape", {0, kShapeBaseY, 0});
  auto* outline = shape.AddComponent<SFShapeOutline>();
  const Bowl& b = level.shape;
  // Left rim, left floor, right floor, right rim. The path is not closed, so four points give
  // three walls and the top stays open.
  outline->points = {{-b.top / 2, b.height}, {-b.bottom / 2, 0}, {b.bottom / 2, 0}, {b.top / 2, b.height}};
  for (std::size_t i = 0; i + 1 < outline->points.size(); ++i)
    AddWall(shape, outline->points[i], outline->points[i + 1], outline->wallThickness, static_cast<int>(i));
  if (level.swing > 0) {
    // Kinematic, so neither gravity nor the balls landing in it push the shape off its glide.
    shape.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* slide = shape.AddComponent<SlidingBody2D>();
    slide->amplitude = level.swing;
    slide->period = level.period;
  }
}

// The fall is part of the board: a soft panel behind the drops, the fall and the bowl, and a
// dotted guide from each drop point down to the bowl's rim (drawn only; nothing collides).
void AddStage(GameObject& root, const Level& level, const View& view) {
  const float top = view.World({540, kStageTop}).y, bottom = view.World({540, kStageBottom}).y;
  const float dot = view.Units(16), step = view.Units(60);
  GameObject& stage = Child(root, "Stage", {0, (top + bottom) / 2, 0});
  Draw(stage, "", {view.Units(kStageWidth), top - bottom}, kStageOrder, Color{1, 1, 1, 0.1f}).cornerRadius =
      view.Units(50);
  const float rim = kShapeBaseY + level.shape.height;
  const float spout = view.World({540, kButtonY - kButtonSize.y / 2}).y;
  int n = 0;
  for (const Dispenser& d : level.dispensers)
    for (float y = spout - view.Units(40); y > rim + view.Units(40); y -= step)
      Draw(Child(root, "Guide" + std::to_string(n++), {d.x, y, 0}), "", {dot, dot}, kStageOrder + 1,
           Color{1, 1, 1, 0.4f})
          .cornerRadius = dot / 2;
}

void AddDispenser(GameObject& layer, ShapFillerController& game, ShapFillerManager& manager, const Dispenser& d,
                  int index, const View& view) {
  Vec2 centre{view.Canvas({d.x, 0}).x, kButtonY};
  GameObject& button = Child(layer, "Dispenser" + std::to_string(index + 1), {centre.x, centre.y, 0});
  button.AddComponent<RectTransform>()->size = kButtonSize;
  auto* picture = button.AddComponent<Image>();
  picture->sprite = "shape_filler_dispenser";
  picture->color = BallColour(index);
  Text& count = level_parts::UiLabel(button, "Count", {0, 22}, {180, 80}, 60, Color::Hex(0x2D3436));
  Ref<ShapFillerManager> ref(&manager);
  button.AddComponent<Button>()->onClick.AddListener([ref, index] {
    if (ShapFillerManager* m = ref.get()) m->InstantiateObj(index);
  });

  ShapeFiller filler;
  filler.itemTemplate = BallPrefab(BallColour(index));
  const float drop = view.World({540, kButtonY}).y;
  filler.instaniatePoint = &Child(game.gameObject(), "DropPoint" + std::to_string(index + 1), {d.x, drop, 0});
  filler.counterText = &count;
  filler.totalCount = d.count;
  game.shapeFillers.push_back(std::move(filler));
}

void Build(GameObject& root, const Level& level) {
  const View view(level);
  level_parts::Backdrop(root, "shape_filler_bg");
  auto* zoom = root.AddComponent<CameraZoom>();
  zoom->zoom = view.zoom;
  zoom->centre = {0, view.centreY};
  auto* game = root.AddComponent<ShapFillerController>();
  auto* manager = Child(root, "ShapFillerManager").AddComponent<ShapFillerManager>();
  AddStage(root, level, view);
  AddShape(root, level);

  // Across the whole view; the trigger reaches past its sides for a piece thrown wide.
  GameObject& zone = Child(root, "LoseZone", {0, view.World({540, kLoseZoneY}).y, 0});
  const float band = view.Units(kLoseZoneHeight);
  Draw(zone, "shape_filler_lose_zone", {view.Units(1080), band}, kZoneOrder);
  auto* trigger = zone.AddComponent<BoxCollider2D>();
  trigger->size = {12, band};
  trigger->isTrigger = true;
  zone.AddComponent<SFLoseTrigger>();

  GameObject& layer = level_parts::UiLayer(root);
  for (std::size_t i = 0; i < level.dispensers.size(); ++i)
    AddDispenser(layer, *game, *manager, level.dispensers[i], static_cast<int>(i), view);
}

}  // namespace

std::vector<Prefab> ShapeFillerLevels() {
  std::vector<Prefab> out;
  // Capturing the level by reference is sound because the table is static and outlives the
  // prefabs' use of it during play.
  for (const Level& level : Levels()) out.emplace_back(level.name, [&level](GameObject& root) { Build(root, level); });
  return out;
}

}  // namespace mh::shape_filler
