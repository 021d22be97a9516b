#pragma once
// Spins the trunk about its z axis by `speed` degrees each 1/60 s (negative is clockwise),
// the same turn whatever the length of a step. The rate is chosen on the first frame from
// the level being played; from level 3 on the trunk also turns back now and then, easing
// through a stop, so a knife must be timed. The wood glows kWarnSeconds before each turn back,
// so a player can hold a throw that would land in it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mh {

class TrunkRotate : public Component {
 public:
  float speed = -1.5f;  // degrees per 1/60 s

  // The rate of a level: -2 below level 2, -2.5 up to level 4, then a draw in [-2.8, -2.3].
  static float SpeedForLevel(int level);
  // Seconds between turns back (0: it never turns back): none below level 3, 3 s at level 3,
  // 2.6 s at level 4, then a draw in [2, 2.8] for each turn.
  static float ReverseEveryForLevel(int level);
  static constexpr float kReverseSeconds = 0.4f;  // from full speed one way to full speed back
  static constexpr float kWarnSeconds = 0.6f;     // the glow before a turn back
  static const Color kWarnTint;

  void Start() override;
  void Update() override;

 private:
  int level_ = 1;
  float target_ = 0;        // the speed it is heading for
  float nextReverse_ = -1;  // game time of the next turn back
  bool warning_ = false;
  void Warn(bool on);
};

}  // namespace mh
