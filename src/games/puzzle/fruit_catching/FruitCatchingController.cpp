/*
 * Drops one item after another until the round is lost. Enabling clears the round's flags,
 * measures the camera and starts the coroutine that waits, spawns and then checks for a loss. The
 * basket sets both flags, and the falling items read the half height.
 */
#include "games/puzzle/fruit_catching/FruitCatchingController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace mh {

void FruitCatchingController::Awake() { instance_ = this; }

void FruitCatchingController::OnEnable() {
  IsLose = false;
  fruitCaught = false;
  Camera* cam = Camera::main();
  screenHalfWidth = cam ? cam->aspect() * cam->orthographicSize : 0;
  screenHalfHeight = cam ? cam->orthographicSize : 0;
  StartCoroutine(SpawnRoutine());
}

Routine FruitCatchingController::SpawnRoutine() {
  while (true) {
    co_await Wait(Random::Range(minSpawnInterval, maxSpawnInterval));
    SpawnOne();
    if (IsLose) co_return;
  }
}

void FruitCatchingController::SpawnOne() {
  // The draw is made either way, so a seeded run draws the same numbers after the first catch.
  bool fruit = Random::Value() < kFruitChance || !fruitCaught;
  const std::vector<Prefab>& pool = fruit ? fruitTemplates : obstacleTemplates;
  // An empty pool only skips this turn; the loop goes on to its next wait.
  if (pool.empty()) return;
  const Prefab& pick = pool[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.size())))];
  // A half height of 8 gives y = 9; with no camera both halves are 0 and items start at (0, 1).
  float top = screenHalfHeight + 1;
  float x = Random::Range(-screenHalfWidth, screenHalfWidth);
  world().Instantiate(pick, &transform(), {x, top, 0}, Quat::Identity());
}

}  // namespace mh
