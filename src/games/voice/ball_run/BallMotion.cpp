/*
 * Moves a ball by writing its rigid body's velocity and constraints while its x speed stays as it
 * was: RollAlong drives z, and Hover drives y through Rise, Step and Drop, freezing it only in
 * Step.
 */
#include "games/voice/ball_run/BallMotion.h"

#include <cmath>

#include "games/voice/ball_run/BallRunLevels.h"
#include "platform/physics3d/Rigidbody.h"

namespace mh::ball_run {

bool RollAlong(Rigidbody& rb, const Roll& roll, bool backward, bool stopped, Vec3 hitPoint, float ownZ) {
  Vec3 v = rb.velocity();
  float vy = roll.holdY ? 0 : v.y;
  if (backward) {
    rb.SetVelocity({v.x, vy, -roll.backwardSpeed});
    // With a hit at z 12 and a resetDistance of 3, the ball at z 10 is 2 behind and keeps
    // bouncing; at z 9 the bounce ends.
    return hitPoint.z - ownZ < roll.resetDistance;
  }
  if (!stopped) rb.SetVelocity({v.x, vy, roll.forwardSpeed});
  return false;
}

void Hover::Freeze(Rigidbody& rb, bool on) {
  RigidbodyConstraints c = rb.constraints();
  // Touches the y bit alone, so the frozen x and rotation that the ball was built with survive.
  rb.SetConstraints(on ? c | RigidbodyConstraints::FreezePositionY : c & ~RigidbodyConstraints::FreezePositionY);
}

void Hover::Rise(Rigidbody& rb, float upward) {
  // Unfreeze first: a frozen y would hold the ball against the new upward speed.
  Freeze(rb, false);
  Vec3 v = rb.velocity();
  rb.SetVelocity({v.x, upward, v.z});
  holding_ = true;
  hovering_ = false;
  heldFor_ = 0;
}

void Hover::Drop(Rigidbody& rb) {
  Freeze(rb, false);
  holding_ = false;
  hovering_ = false;
}

void Hover::Step(Rigidbody& rb, float holdDelay, float dt) {
  if (holding_ && !hovering_) {
    heldFor_ += dt;
    // A little slack below the delay: a hold of exactly holdDelay hovers whatever the
    // rounding of the steps that made it up.
    if (heldFor_ + 1e-4f >= holdDelay) hovering_ = true;
  }
  if (!hovering_) return;
  Freeze(rb, true);
  Vec3 v = rb.velocity();
  rb.SetVelocity({v.x, 0, v.z});
}

bool OffCourse(Vec3 ball, float courseLength) {
  return ball.y > kCeiling + kBallRadius || ball.y < -kBallRadius * 4 || std::abs(ball.x) > kTrackWidth ||
         ball.z > courseLength + kWallThickness + kBallRadius;
}

}  // namespace mh::ball_run
