/*
 * Turns a near miss into a tap on a dart and marks the dart that was fired. Update measures a
 * press against the axis of each resting dart on screen and delivers it to the nearest one, whose
 * own mouse-down handler starts the flight and calls FlashFiredDart.
 */
#include "games/arcade/balloon_darts/DartTapZone.h"

#include <algorithm>

#include "games/arcade/balloon_darts/DartController.h"
#include "games/common/LevelParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Physics2DSystem.h"
#include "platform/physics2d/PhysicsEvents.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiSystem.h"

namespace mh {

namespace {

constexpr float kHalfLength = 0.7f;  // half the drawn dart, world units
constexpr float kGlowSize = 1.1f;

Vec2 Screen(const Camera& cam, Vec3 world) {
  const Vec3 s = cam.WorldToScreenPoint(world);
  return {s.x, s.y};
}

// Distance from p to the segment a-b.
float ToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = Vec2::Dot(ab, ab);
  // Clamping t keeps the nearest point on the dart, so beyond a tip the distance is taken to the
  // tip itself; a segment of no length counts as the point a.
  const float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
  return (p - (a + ab * t)).Magnitude();
}

}  // namespace

void DartTapZone::Update() {
  if (!Input::GetMouseButtonDown(0)) return;
  const Vec3 pointer = Input::mousePosition();
  const Vec2 tap{pointer.x, pointer.y};
  Camera* cam = Camera::main();
  if (!cam || PointerOverUi(world(), tap)) return;
  if (Collider2D* hit = world().System<Physics2DSystem>().Pick(tap); hit && hit->GetComponent<DartController>())
    return;  // that dart heard the tap itself
  DartController* nearest = nullptr;
  float best = kReach;
  for (DartController* dart : gameObject().GetComponentsInChildren<DartController>()) {
    if (dart->isMoving) continue;
    const Transform& t = dart->transform();
    const Vec3 half = t.up() * kHalfLength;
    const float d = ToSegment(tap, Screen(*cam, t.position() - half), Screen(*cam, t.position() + half));
    // The search starts at kReach, so a dart exactly 80 pixels away is still taken and one at 81
    // is not; on a tie the later dart wins.
    if (d <= best) best = d, nearest = dart;
  }
  if (nearest) DeliverMouseDown(nearest->gameObject());
}

void FlashFiredDart(GameObject& dart) {
  if (Transform* zone = dart.transform.Find(kTapZoneName)) zone->gameObject().SetActive(false);
  GameObject& glow = level_parts::Child(dart, "FiredGlow", {0, 0, 0});
  // Order 15 lies between the balloons at 10 and the darts at 20.
  auto& sprite = level_parts::Draw(glow, "glow", {kGlowSize, kGlowSize}, 15);
  glow.transform.SetLocalScale({0.6f, 0.6f, 1});
  tween::Scale(glow.transform, {1.4f, 1.4f, 1}, 0.35f);
  // The fade holds a Ref because the glow is a child of the dart and can be gone before the tween
  // ends.
  Ref<SpriteRenderer> fade(&sprite);
  tween::Value(glow, 1, 0, 0.35f, [fade](float a) {
    if (SpriteRenderer* s = fade.get()) s->color.a = a;
  });
  dart.world().Destroy(&glow, 0.4f);
}

}  // namespace mh
