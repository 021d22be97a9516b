#pragma once
// Spins the trunk about its z axis by `speed` degrees each 1/60 s (negative is clockwise),
// the same turn whatever the length of a step. The rate is chosen on the first frame from
// the level being played.
#include "platform/core/Component.h"

namespace mh {

class TrunkRotate : public Component {
 public:
  float speed = -1.5f;  // degrees per 1/60 s

  // The rate of a level: -2 below level 2, -2.5 up to level 4, then a draw in [-2.8, -2.3].
  static float SpeedForLevel(int level);

  void Start() override;
  void Update() override;
};

}  // namespace mh
