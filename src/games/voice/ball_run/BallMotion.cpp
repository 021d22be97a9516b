/*
 * Sets the speed along z and leaves x alone; the caller stores the returned bounce state and
 * passes it back next frame.
 */
#include "games/voice/ball_run/BallMotion.h"

#include "platform/physics3d/Rigidbody.h"

namespace mh::ball_run {

bool RollAlong(Rigidbody& rb, const Roll& roll, bool backward, bool stopped, Vec3 hitPoint, float ownZ) {
  Vec3 v = rb.velocity();
  float vy = roll.holdY ? 0 : v.y;
  if (backward) {
    rb.SetVelocity({v.x, vy, -roll.backwardSpeed});
    // After a hit at z 10 with resetDistance 2, the bounce goes on at 8.5 and ends at 8.
    return hitPoint.z - ownZ < roll.resetDistance;
  }
  if (!stopped) rb.SetVelocity({v.x, vy, roll.forwardSpeed});
  return false;
}

}  // namespace mh::ball_run
