#pragma once
// What both balls of the ball run do alike: roll forward, or back after a wall until they are
// resetDistance behind the hit point.
#include "platform/core/Math.h"

namespace mh {

class Rigidbody;

namespace ball_run {

struct Roll {
  float forwardSpeed, backwardSpeed, resetDistance;
  bool holdY;  // the vertical speed is kept at 0 (hovering)
};

// Sets the body's velocity for this frame. `backward` is the bounce in progress; it ends
// (and false comes back) once the ball is far enough behind the hit point. `stopped` holds
// the ball still in z (a hit, and no bounce yet).
bool RollAlong(Rigidbody& rb, const Roll& roll, bool backward, bool stopped, Vec3 hitPoint, float ownZ);

}  // namespace ball_run
}  // namespace mh
