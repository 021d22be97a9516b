#include "games/arcade/knife_hit/TrunkRotate.h"

#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace mh {

float TrunkRotate::SpeedForLevel(int level) {
  if (level < 2) return -2.0f;
  if (level <= 4) return -2.5f;
  return Random::Range(-2.8f, -2.3f);
}

void TrunkRotate::Start() {
  int level = 1;
  if (GameManager* gm = GameManager::Instance())
    if (GameInitializer* game = gm->currentGame.get()) level = game->levelNum;
  speed = SpeedForLevel(level);
}

void TrunkRotate::Update() { transform().Rotate({0, 0, speed * world().deltaTime() * 60}); }

}  // namespace mh
