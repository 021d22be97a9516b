#include "games/arcade/knife_hit/KnifeHitBot.h"

#include <cmath>
#include <vector>

#include "games/arcade/knife_hit/KHGameController.h"
#include "games/arcade/knife_hit/Knife.h"
#include "games/arcade/knife_hit/KnifeHitLevel.h"
#include "games/arcade/knife_hit/TrunkHealth.h"
#include "games/arcade/knife_hit/TrunkRotate.h"
#include "hub/GameInitializer.h"
#include "platform/core/GameObject.h"

namespace mh {

namespace {

// Room a new knife leaves to the nearest one in the wood (a knife is about 10 degrees wide there).
constexpr float kClearDegrees = 24;

float AngleOf(Vec3 v) { return std::atan2(v.y, v.x) * kRad2Deg; }
// The difference a - b folded into [-180, 180).
float Apart(float a, float b) { return std::remainder(a - b, 360.0f); }

}  // namespace

float KnifeHitBot::PredictedStrikeAngle(const Knife& knife, float trunkAngle, float spinPerFrame, float frameSeconds,
                                        float stepSeconds) {
  float tip = knife.transform().position().y + knife_hit::kKnifeTip;
  float wood = knife_hit::kTrunkPosition.y - knife_hit::kTrunkRadius;
  float steps = std::ceil(std::max(0.0f, wood - tip) / (knife.speed * stepSeconds));
  // The tap is read in the next frame; the knife then moves one step per stepSeconds.
  float frames = 1 + steps * stepSeconds / frameSeconds;
  float trunkAtStrike = trunkAngle + spinPerFrame * frames;
  return -90.0f - trunkAtStrike;  // the knife arrives from straight below
}

void KnifeHitBot::Update(BotContext& ctx) {
  KHGameController* game = KHGameController::Instance();
  if (!game || !game->IsAlive()) return;
  GameObject* level = ctx.driver.prevLevel.get();
  if (!level || !game->gameObject().transform.IsChildOf(level->transform)) return;  // an old level's
  TrunkHealth* trunk = game->trunkHealth.get();
  if (!trunk) return;
  auto* spin = trunk->GetComponent<TrunkRotate>();
  if (!spin) return;

  if (Knife* t = thrown_.get(); t && t->enabled()) return;  // still on its way
  // One knife waits at a time (the next is made when the thrown one sticks): it is looked for
  // again only once it no longer waits.
  auto waits = [&](Knife* k) {
    return k && k->enabled() && k->scriptEnabled && !k->moving && k->transform().IsChildOf(level->transform);
  };
  Knife* waiting = waiting_.get();
  if (!waits(waiting)) {
    waiting = nullptr;
    for (Knife* k : level->GetComponentsInChildren<Knife>())
      if (waits(k)) waiting = k;
    waiting_ = waiting;
  }
  if (!waiting) return;

  // The knives already in the wood, as angles in the trunk's frame.
  std::vector<float> stuck;
  Transform& wood = trunk->transform();
  for (int i = 0; i < wood.childCount(); ++i)
    if (Transform* child = wood.GetChild(i); child->gameObject().GetComponent<Knife>())
      stuck.push_back(AngleOf(child->localPosition()));

  bool throwNow = stuck.empty();
  if (!throwNow) {
    // Throw when the knife will strike wood well clear of every knife already in it.
    float frame = ctx.world.unscaledDeltaTime() > 0 ? ctx.world.unscaledDeltaTime() : 1.0f / 60;
    float angle = AngleOf(wood.right());
    float strike = PredictedStrikeAngle(*waiting, angle, spin->speed, frame, ctx.world.fixedDeltaTime());
    throwNow = true;
    for (float s : stuck) throwNow = throwNow && std::fabs(Apart(s, strike)) >= kClearDegrees;
  }
  if (!throwNow) return;
  // A tap well away from the overlay's buttons.
  ctx.tapScreen({540, 700});
  thrown_ = waiting;
}

}  // namespace mh
