#pragma once
// The fox-jump game: waits for the tap-to-start control, then sends bricks in one after
// another, each one step higher than the last, from a random side. A brick sets off only
// after the random pause and once the fox has landed on the brick before it: from its spawn
// point it needs 0.95 s to reach the fox, so a player always has more than 0.8 s from a
// landing to the last moment a jump still clears the next brick (sent on a clock alone, the
// next brick could already be touching the fox as it landed). Points and the one loss go to
// the current game driver; the loss is said on screen at once (knockedOff).
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace mh {

class FoxJumpManager : public Component {
 public:
  // Settings (scene data).
  Prefab brickTemplate;
  Ref<GameObject> leftSpawnPoint, rightSpawnPoint;  // their x and z are used
  float minSpawnDelay = 0.5f;
  float maxSpawnDelay = 1.5f;
  float yOffset = 1;  // height step between consecutive bricks
  // Stopped bricks this far below the newest one can no longer meet the fox while it plays:
  // they keep their picture and give up their body, collider and movement, so a long game
  // costs no more per frame than a short one.
  float settleDepth = 8;
  Ref<GameObject> brickParent;
  Ref<GameObject> tapToStart;
  Ref<GameObject> knockedOff;  // shown the moment a brick knocks the fox off

  // State.
  float currentYPos = 0;  // height of the next brick
  Ref<GameObject> currentBrick;
  bool isFail = false;  // the loss has been reported
  bool isStart = false;
  int brickLayer = 0;  // drawing order of the newest brick

  void Start() override;
  // A second call does nothing.
  void StartGame();
  void ClearBricks();
  // One point for the current game.
  void UpdateBrickCounter();
  // Reports the loss to the current game, once per level.
  void ReportFail();

 private:
  Routine BrickLoop();
  void SpawnBrick();
  void SettleLowBricks();
  // The newest brick is still on its way to the fox (not landed on yet).
  bool CurrentBrickComing() const;

  int settled_ = 0;  // children of brickParent already settled, from the first
};

}  // namespace mh
