#pragma once
// Hammer and nail, on the hammer (its own transform turns): a tap swings the hammer onto
// the nail, each completed swing drives the nail a step down, and between swings the
// hammer turns back towards its resting pose. The nail at its final depth wins. The game
// never loses by itself: the countdown does.
#include "platform/core/World.h"

namespace mh {

class HammerAndNailController : public Component {
 public:
  // Settings (level data).
  Ref<GameObject> nail;    // moves straight down
  float strikeSpeed = 10;  // degrees per second in a swing
  float resetSpeed = 5;    // degrees per second back to rest
  float nailMoveDistance = 0.1f;
  float maxNailDepth = -1;  // the nail's final world y

  // State.
  Quat initialHammerRotation;  // the resting pose, taken on the first frame
  bool isStriking = false;
  Quat targetRotation;  // the hitting pose of the swing
  bool isComplete = false;

  void Start() override;
  void Update() override;

 private:
  void SetHammerTopRotation();
  void StrikeHammer();
  void ResetHammer();
  void MoveNail();
};

}  // namespace mh
