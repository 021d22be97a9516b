/*
 * Turns the trunk a little each frame and, on levels that reverse, flips the target speed on a
 * timer. Start takes the rate and the first reversal time from the level number; Update then sets
 * the tint, flips, eases the speed and rotates, in that order. A negative nextReverse_ means no
 * reversals, and the speed then stays as Start set it.
 */
#include "games/arcade/knife_hit/TrunkRotate.h"

#include <cmath>

#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace mh {

float TrunkRotate::SpeedForLevel(int level) {
  if (level < 2) return -2.0f;
  if (level <= 4) return -2.5f;
  return Random::Range(-2.8f, -2.3f);
}

float TrunkRotate::ReverseEveryForLevel(int level) {
  if (level < 3) return 0;
  if (level == 3) return 3.0f;
  if (level == 4) return 2.6f;
  return Random::Range(2.0f, 2.8f);
}

void TrunkRotate::Start() {
  if (GameManager* gm = GameManager::Instance())
    if (GameInitializer* game = gm->currentGame.get()) level_ = game->levelNum;
  speed = target_ = SpeedForLevel(level_);
  if (float every = ReverseEveryForLevel(level_); every > 0) nextReverse_ = static_cast<float>(Time::time()) + every;
}

const Color TrunkRotate::kWarnTint = Color::Hex(0xFF9E80);

void TrunkRotate::Warn(bool on) {
  if (on == warning_) return;
  warning_ = on;
  for (int i = 0; i < transform().childCount(); ++i) {
    GameObject& child = transform().GetChild(i)->gameObject();
    // Stuck knives are children of the trunk too, so the name prefix keeps the tint to the wood.
    if (child.name.rfind("TrunkPiece", 0) != 0) continue;
    if (auto* sprite = child.GetComponent<SpriteRenderer>()) sprite->color = on ? kWarnTint : Color::White();
  }
}

void TrunkRotate::Update() {
  // A flip puts nextReverse_ at least 2 s ahead, beyond the 0.6 s warning, so the tint clears on
  // the next frame.
  if (nextReverse_ >= 0) Warn(Time::time() >= nextReverse_ - kWarnSeconds);
  if (nextReverse_ >= 0 && Time::time() >= nextReverse_) {
    target_ = -target_;
    nextReverse_ = static_cast<float>(Time::time()) + ReverseEveryForLevel(level_);
  }
  // Easing through the stop: the full swing from one speed to the other takes kReverseSeconds.
  if (nextReverse_ >= 0)
    speed = mathf::MoveTowards(speed, target_, 2 * std::fabs(target_) * Time::deltaTime() / kReverseSeconds);
  transform().Rotate({0, 0, speed * world().deltaTime() * 60});
}

}  // namespace mh
