#pragma once
// Level scenery that glides left and right: a kinematic 2D body on its object, moved every
// physics step to x = centreX + amplitude * sin(2 pi t / period + phase) at its own height,
// t being game time. Bots read XAt to time their taps.
#include "platform/core/Component.h"

namespace mh {

class SlidingBody2D : public Component {
 public:
  float centreX = 0;
  float amplitude = 2;  // world units each way
  float period = 4;     // seconds for a whole swing, there and back
  float phase = 0;      // radians

  // Where the body stands at a game time.
  float XAt(double time) const;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace mh
