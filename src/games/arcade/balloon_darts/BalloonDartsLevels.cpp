#include "games/arcade/balloon_darts/BalloonDartsLevels.h"

#include <algorithm>

#include "games/arcade/balloon_darts/BallonDartManager.h"
#include "games/arcade/balloon_darts/BalloonId.h"
#include "games/arcade/balloon_darts/DartController.h"
#include "games/arcade/balloon_darts/DartTapZone.h"
#include "games/common/CameraZoom.h"
#include "games/common/LevelParts.h"
#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/KeyboardFocus.h"

namespace mh::balloon_darts {

namespace {

using level_parts::Draw;

// Level pieces stand on the plane of the board.
GameObject& Child(GameObject& parent, const std::string& name, Vec2 at) {
  return level_parts::Child(parent, name, {at.x, at.y, 0});
}

constexpr int kBackdropOrder = -500, kBalloonOrder = 10, kDartOrder = 20, kBadgeOrder = 30;
constexpr float kLeft = 90, kRight = -90, kUpLeft = 45, kUpRight = -45;
// Up and to the right, three across for every four up: the portrait board's own slant.
constexpr float kClimbRight = -36.87f;

// The numbers are drawn in the balloons' own flat style, ringed in their balloon's colour.
std::string Badge(int number) { return "balloon_darts_badge_" + std::to_string(number); }

// The badge is a child of its piece, so it moves and turns with a dart, and a balloon can hide it
// by switching off its children when it pops.
void AddBadge(GameObject& owner, int number, Vec2 at, float size) {
  Draw(Child(owner, "Number", at), Badge(number), {size, size}, kBadgeOrder);
}

void AddDart(GameObject& manager, const DartSpot& d, int index) {
  GameObject& dart = Child(manager, "Dart" + std::to_string(index), d.at);
  dart.transform.SetLocalRotation(Quat::Euler(0, 0, d.angle));
  Draw(dart, "balloon_darts_dart_" + std::to_string(d.number), {0.4f, 1.4f}, kDartOrder);
  dart.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* collider = dart.AddComponent<BoxCollider2D>();
  collider->size = kDartCollider;
  collider->isTrigger = true;
  dart.AddComponent<DartController>()->targetBalloonID = d.number;
  dart.AddComponent<KeyTarget>()->size = kDartCollider;
  AddBadge(dart, d.number, {0, -0.25f}, 0.36f);
}

// With the pivot at 0.58 of a picture 1.2 high, about 0.70 lies below the balloon's position and
// 0.50 above it. The collider and the badge are centred on that same position.
void AddBalloon(GameObject& parent, const BalloonSpot& b, int index) {
  GameObject& balloon = Child(parent, "Balloon" + std::to_string(index), b.at);
  // The picture's string hangs below; its round part sits on the collider.
  Draw(balloon, "balloon_darts_balloon_" + std::to_string(b.number), {0.96f, 1.2f}, kBalloonOrder).sprite.pivot = {
      0.5f, 0.58f};
  balloon.AddComponent<CircleCollider2D>()->radius = kBalloonRadius;
  balloon.AddComponent<BalloonId>()->id = b.number;
  AddBadge(balloon, b.number, {0, 0}, 0.42f);
}

// A level's darts and balloons are brought as close as the space between the hub's top bar and
// the banner allows (the camera shows less of the world; no piece moves).
void BringClose(GameObject& root, const Layout& layout) {
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  auto take = [&](Vec2 p) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  };
  for (const auto& d : layout.darts) take(d.at);
  for (const auto& b : layout.balloons) take(b.at);
  if (x0 > x1) return;
  constexpr float kMargin = 1.0f;         // half a piece and some air on every side
  constexpr float kFreeHeight = 13.6f;    // world units between the top bar and the banner, unzoomed
  constexpr float kFreeCentreY = -0.95f;  // that space's middle, below the screen's
  const float w = x1 - x0 + 2 * kMargin, h = y1 - y0 + 2 * kMargin;
  auto* zoom = root.AddComponent<CameraZoom>();
  zoom->zoom = std::clamp(std::min(10.4f / w, kFreeHeight / h), 1.0f, 1.8f);
  zoom->centre = {(x0 + x1) / 2, (y0 + y1) / 2 - kFreeCentreY / zoom->zoom};
  // Each resting dart shows the reach of a tap (DartTapZone) as a soft capsule under it; the
  // capsule goes when the dart is fired. A world unit is 100 canvas pixels at zoom 1.
  const float reach = 2 * DartTapZone::kReach / (100 * zoom->zoom);
  for (DartController* dart : root.GetComponentsInChildren<DartController>(true))
    Draw(Child(dart->gameObject(), kTapZoneName, {0, 0}), "", {reach, 1.4f + reach}, kBalloonOrder - 5,
         Color{1, 1, 1, 0.22f})
        .cornerRadius = reach / 2;
}

Prefab LevelPrefab(int levelIndex) {
  return Prefab("BalloonDarts" + std::to_string(levelIndex + 1), [levelIndex](GameObject& root) {
    const Layout& layout = Layouts()[static_cast<std::size_t>(levelIndex)];
    Draw(Child(root, "Backdrop", {0, 0}), "balloon_darts_bg", {10.8f, 19.2f}, kBackdropOrder);
    GameObject& balloons = Child(root, "Balloons", {0, 0});
    for (std::size_t i = 0; i < layout.balloons.size(); ++i)
      AddBalloon(balloons, layout.balloons[i], static_cast<int>(i));
    auto* manager = root.AddComponent<BallonDartManager>();
    manager->popBalloons = BurstPictures();
    for (std::size_t i = 0; i < layout.darts.size(); ++i) AddDart(root, layout.darts[i], static_cast<int>(i));
    root.AddComponent<DartTapZone>();
    BringClose(root, layout);
  });
}

}  // namespace

const std::vector<Layout>& Layouts() {
  static const std::vector<Layout> layouts = {
      // One dart, its own balloons on a diagonal from the bottom-left corner to the top-right
      // one: the board spans the width and the camera still comes near enough for
      // finger-sized pieces.
      {{{{-2, -4}, kClimbRight, 1}}, {{{-0.5f, -2}, 1}, {{1.75f, 1}, 1}}},
      // Two darts side by side, one column each towards the board's edges; the darts wait
      // close under their balloons.
      {{{{-2.3f, -4.5f}, 0, 1}, {{2.3f, -4.5f}, 0, 2}},
       {{{-2.3f, -2}, 1}, {{-2.3f, 1.5f}, 1}, {{2.3f, -1}, 2}, {{2.3f, 2.5f}, 2}}},
      // A sideways dart clears the way for the upright one.
      {{{{0, -6.5f}, 0, 1}, {{-4.6f, -1}, kRight, 2}}, {{{0, -1}, 2}, {{2.5f, -1}, 2}, {{0, 2.5f}, 1}}},
      // One dart across the top frees both below.
      {{{{-2, -6.5f}, 0, 1}, {{2, -6.5f}, 0, 2}, {{4.6f, 2}, kLeft, 3}},
       {{{-2, 2}, 3}, {{2, 2}, 3}, {{-2, -2.5f}, 1}, {{2, -2}, 2}, {{0, 2}, 3}}},
      // A chain: 3 frees 2, 2 frees 1.
      {{{{0, -7}, 0, 1}, {{-4.6f, -2}, kRight, 2}, {{-2.5f, -7}, 0, 3}},
       {{{0, -4.5f}, 1}, {{0, -2}, 2}, {{0, 2}, 1}, {{-2.5f, -2}, 3}, {{-2.5f, 2}, 3}, {{2.5f, -2}, 2}}},
      // A chain of four, back and forth across the board.
      {{{{-1.5f, -6.5f}, 0, 1}, {{4.6f, -1}, kLeft, 2}, {{3, -5.5f}, 0, 3}, {{-4.6f, 2.6f}, kRight, 4}},
       {{{-1.5f, -4}, 1},
        {{-1.5f, -1}, 2},
        {{-1.5f, 1}, 1},
        {{-1.5f, 2.6f}, 4},
        {{1, -1}, 2},
        {{3, -1}, 3},
        {{3, -3.5f}, 3},
        {{3, 2.6f}, 4},
        {{0.8f, 2.6f}, 4}}},
      // Diagonals: two crossing darts wait for three others.
      {{{{-4, -7}, kUpRight, 1},
        {{4, -7}, kUpLeft, 2},
        {{-4.6f, -3}, kRight, 3},
        {{2.5f, -7}, 0, 4},
        {{4.6f, 2}, kLeft, 5}},
       {{{-2, -5}, 1},
        {{1.5f, -4.5f}, 2},
        {{0, -3}, 3},
        {{2.5f, -3}, 4},
        {{-2.3f, -3}, 3},
        {{2.5f, 2}, 5},
        {{2.5f, -0.5f}, 4},
        {{0, 2}, 5},
        {{-2.5f, 2}, 5}}},
      // Six darts: the chain above and one more behind the top row.
      {{{{-4, -7}, kUpRight, 1},
        {{4, -7}, kUpLeft, 2},
        {{-4.6f, -3}, kRight, 3},
        {{2.5f, -7}, 0, 4},
        {{4.6f, 2}, kLeft, 5},
        {{-3, -0.5f}, 0, 6}},
       {{{-2, -5}, 1},
        {{1.5f, -4.5f}, 2},
        {{0, -3}, 3},
        {{2.5f, -3}, 4},
        {{-1.5f, -3}, 3},
        {{2.5f, 2}, 5},
        {{2.5f, -0.5f}, 4},
        {{0.5f, 2}, 5},
        {{-3, 2}, 5},
        {{-3, 4.5f}, 6},
        {{-1.2f, 2}, 5}}},
  };
  return layouts;
}

std::vector<Prefab> LevelTemplates() {
  std::vector<Prefab> out;
  // The order of the table becomes the order of the levels, so inserting a layout shifts those
  // after it.
  for (std::size_t i = 0; i < Layouts().size(); ++i) out.push_back(LevelPrefab(static_cast<int>(i)));
  return out;
}

// Eight pictures, as many as there are layouts.
std::vector<std::string> WinPictures() {
  return {"emoji:🎈", "emoji:🎯", "emoji:🎉", "emoji:🏆", "emoji:🎊", "emoji:⭐", "emoji:🥳", "emoji:👑"};
}

std::vector<std::string> BurstPictures() {
  std::vector<std::string> out;
  // Covers the numbers 1 to 6 that the layouts use; balloon 3 finds its picture at index 2. A
  // layout with a number 7 needs a longer list here, or its balloon pops without a burst picture.
  for (int k = 1; k <= 6; ++k) out.push_back("balloon_darts_pop_" + std::to_string(k));
  return out;
}

}  // namespace mh::balloon_darts
