#pragma once
// The fruit catching spawner: an endless drop of fruits (about three in ten) and obstacles
// from above the top of the screen at random places, until an obstacle is caught. Until
// the player has caught a fruit only fruits fall: a player still reading the hint, or one
// who has not yet found the basket, is never met by an obstacle. Its IsLose freezes the
// whole game; the basket and the items read it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace mh {

class FruitCatchingController : public Component {
 public:
  static FruitCatchingController* Instance() { return instance_.get(); }

  // Settings.
  std::vector<Prefab> fruitTemplates;
  std::vector<Prefab> obstacleTemplates;
  float minSpawnInterval = 1;  // seconds
  float maxSpawnInterval = 3;

  // State.
  float screenHalfWidth = 0;   // world units, measured when enabled
  float screenHalfHeight = 0;  // the camera's orthographic size, measured with it
  bool IsLose = false;
  bool fruitCaught = false;  // the basket sets it on the first catch

  // Below this a fruit is drawn, else an obstacle.
  static constexpr float kFruitChance = 0.3f;

  void Awake() override;
  void OnEnable() override;

 private:
  Routine SpawnRoutine();
  void SpawnOne();

  static inline Ref<FruitCatchingController> instance_;
};

}  // namespace mh
