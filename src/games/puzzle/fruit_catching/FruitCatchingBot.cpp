#include "games/puzzle/fruit_catching/FruitCatchingBot.h"

#include <cmath>
#include <limits>
#include <vector>

#include "games/puzzle/fruit_catching/FruitBasketController.h"
#include "games/puzzle/fruit_catching/FruitCatchingController.h"
#include "games/puzzle/fruit_catching/FruitCatchingItem.h"
#include "games/puzzle/fruit_catching/FruitCatchingLevel.h"
#include "hub/GameInitializer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace mh {

namespace {

constexpr float kLookAhead = 3.0f;  // seconds of falling items the bot plans for
constexpr float kCandidateStep = 0.25f;
constexpr float kObstacleMargin = 0.2f;
constexpr float kFruitMargin = 0.3f;

// An item's time in the basket's opening: from its lowest point reaching the opening's top
// to its highest point leaving the opening's bottom.
struct Pass {
  // Both times are in seconds from now.
  float x, from, to;
  bool fruit;
};

// For a basket at y -6.3 the opening spans -6.575 to -6.925, so an item at y 0 falling at 5 passes
// from 1.231 s to 1.469 s.
std::vector<Pass> Passes(const FruitCatchingController& spawner, float basketY) {
  float top = basketY + fruit_catching::kOpeningY + fruit_catching::kOpeningHeight / 2;
  float bottom = top - fruit_catching::kOpeningHeight;
  std::vector<Pass> out;
  for (FruitCatchingItem* item : spawner.gameObject().GetComponentsInChildren<FruitCatchingItem>()) {
    // An item that does not fall never arrives, and its speed would spoil the divisions below.
    if (item->fallSpeed <= 0) continue;
    Vec3 p = item->transform().position();
    float from = (p.y - fruit_catching::kItemRadius - top) / item->fallSpeed;
    float to = (p.y + fruit_catching::kItemRadius - bottom) / item->fallSpeed;
    if (to < 0 || from > kLookAhead) continue;
    out.push_back({p.x, std::max(from, 0.0f), to, item->isFruit});
  }
  return out;
}

}  // namespace

void FruitCatchingBot::Update(BotContext& ctx) {
  FruitCatchingController* spawner = FruitCatchingController::Instance();
  GameObject* level = ctx.driver.prevLevel.get();
  if (!spawner || spawner->IsLose || !level || !spawner->transform().IsChildOf(level->transform)) return;
  auto* basket = level->GetComponentInChildren<FruitBasketController>();
  if (!camera_) camera_ = Camera::main();
  Camera* cam = camera_.get();
  if (!basket || !cam) return;

  Vec3 at = basket->transform().position();
  std::vector<Pass> passes = Passes(*spawner, at.y);
  float edge = cam->aspect() * cam->orthographicSize;
  float half = fruit_catching::kOpeningWidth / 2;

  // Done: under the obstacle that falls first.
  if (stopAtScore_ > 0 && ctx.driver.score >= stopAtScore_) {
    float firstObstacle = std::numeric_limits<float>::infinity(), under = at.x;
    for (const Pass& p : passes)
      if (!p.fruit && p.from < firstObstacle) {
        firstObstacle = p.from;
        under = p.x;
      }
    Vec3 screen = cam->WorldToScreenPoint({under, at.y, 0});
    ctx.holdScreen({screen.x, 300});
    return;
  }

  // Each candidate hold (the basket stands under the finger at once): is it safe, and which
  // fruit does it catch first?
  float best = at.x, bestScore = std::numeric_limits<float>::infinity();
  for (float target = -edge; target <= edge + 1e-3f; target += kCandidateStep) {
    bool safe = true;
    float firstFruit = kLookAhead * 2;
    for (const Pass& p : passes) {
      float gap = std::fabs(target - p.x);
      bool touches = gap < half + fruit_catching::kItemRadius + kObstacleMargin;
      bool inside = gap < half - kFruitMargin;
      if (!p.fruit && touches) safe = false;
      if (p.fruit && inside) firstFruit = std::min(firstFruit, p.from);
    }
    if (!safe) continue;
    // The earliest fruit first; between equals, the shorter move.
    float score = firstFruit * 100 + std::fabs(target - at.x);
    if (score < bestScore) {
      bestScore = score;
      best = target;
    }
  }
  Vec3 screen = cam->WorldToScreenPoint({best, at.y, 0});
  ctx.holdScreen({screen.x, 300});
}

}  // namespace mh
