/*
 * Decides in each Update whether to tap, first to start the game and then to jump.
 * SecondsToSideHit measures the time left before a brick reaches the fox, JumpLead the time a jump
 * needs to rise clear, and the tap goes out once the first is no longer than the second. The
 * manager and fox are looked up in the driver's current level and kept until either reference is
 * gone.
 */
#include "games/arcade/fox_jump/FoxJumpBot.h"

#include <algorithm>
#include <cmath>

#include "games/arcade/fox_jump/BrickMovement.h"
#include "games/arcade/fox_jump/FoxController.h"
#include "games/arcade/fox_jump/FoxJumpLevel.h"
#include "games/arcade/fox_jump/FoxJumpManager.h"
#include "hub/GameInitializer.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Physics2DSystem.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace mh {

namespace {

constexpr Vec2 kTapPoint{540, 700};  // well away from the overlay's buttons
constexpr int kRecentBricks = 6;

}  // namespace

float FoxJumpBot::SecondsToSideHit(const FoxJumpManager& manager, const FoxController& fox) {
  const GameObject* parent = manager.brickParent.get();
  if (!parent) return -1;
  Vec3 f = fox.transform().position();
  float foxBottom = f.y - fox_jump::kFoxSize.y / 2, foxTop = f.y + fox_jump::kFoxSize.y / 2;
  float soonest = -1;
  // Only the newest few bricks can still be on their way.
  int count = parent->transform.childCount();
  for (int i = std::max(0, count - kRecentBricks); i < count; ++i) {
    const GameObject& brick = parent->transform.GetChild(i)->gameObject();
    auto* move = brick.GetComponent<BrickMovement>();
    if (!move || !move->isMoving || move->moveSpeed <= 0) continue;
    Vec3 b = brick.transform.position();
    // Skips bricks that do not overlap the fox in height. A fox at y = 0 spans -0.45 to 0.45, so a
    // brick at height 1, whose bottom is at 0.5, does not count.
    if (b.y - fox_jump::kBrickSize.y / 2 >= foxTop || b.y + fox_jump::kBrickSize.y / 2 <= foxBottom) continue;
    // The sides meet when the centres are 1.45 apart. A brick at x = 6.2 has a gap of 4.75 and at
    // speed 5 arrives in 0.95 s.
    float gap = std::fabs(b.x) - (fox_jump::kBrickSize.x + fox_jump::kFoxSize.x) / 2;
    float seconds = std::max(0.0f, gap) / move->moveSpeed;
    if (soonest < 0 || seconds < soonest) soonest = seconds;
  }
  return soonest;
}

float FoxJumpBot::JumpLead(const FoxController& fox, float gravity) {
  // The fox's feet pass a brick's height (one brick above them) t1 seconds into the jump.
  float g = std::fabs(gravity), v = fox.jumpForce, h = fox_jump::kBrickSize.y;
  // Such a jump peaks below the brick's top, and the square root below would get a negative
  // number.
  if (g <= 0 || v * v < 2 * g * h) return 0;
  // The earlier root of h = v*t - g*t*t/2, the moment on the way up. With v = 10, g = 35 and h = 1
  // it is about 0.13 s, for a lead of about 0.22 s.
  float t1 = (v - std::sqrt(v * v - 2 * g * h)) / g;
  return t1 + 0.09f;
}

void FoxJumpBot::Update(BotContext& ctx) {
  if (!manager_ || !fox_) {
    GameObject* level = ctx.driver.prevLevel.get();
    manager_ = level ? level->GetComponent<FoxJumpManager>() : nullptr;
    fox_ = level ? level->GetComponentInChildren<FoxController>() : nullptr;
  }
  FoxJumpManager* manager = manager_.get();
  FoxController* fox = fox_.get();
  if (!manager || !fox) return;
  if (!manager->isStart) {
    // An advert may still cover the game and take the tap: try again now and then.
    if (ctx.world.time() >= nextStartTap_) {
      ctx.tapScreen(kTapPoint);
      nextStartTap_ = ctx.world.time() + 0.5;
    }
    return;
  }
  if (manager->isFail || !fox->isGrounded) return;
  if (stopAtScore_ > 0 && ctx.driver.score >= stopAtScore_) return;
  float gravity = ctx.world.System<Physics2DSystem>().gravity().y;
  if (auto* body = fox->rb.get()) gravity *= body->gravityScale();
  float seconds = SecondsToSideHit(*manager, *fox);
  // A negative time means no brick is coming and must be ruled out first, since it would pass the
  // second test.
  if (seconds >= 0 && seconds <= JumpLead(*fox, gravity)) ctx.tapScreen(kTapPoint);
}

}  // namespace mh
