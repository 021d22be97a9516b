#pragma once
// What both balls of the ball run do alike: roll forward, or back after a wall until they are
// resetDistance behind the hit point; rise on a press (or a loud voice), hover once the press
// has been held holdDelay, and fall when it ends; and the bounds of the course.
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

// The lift of a ball, counted in logic steps: the same press gives the same climb and the
// same hover at any frame rate.
class Hover {
 public:
  // A press, or a step of loud voice: rise at `upward` and count the hold from now.
  void Rise(Rigidbody& rb, float upward);
  // The press ends: gravity takes the ball again.
  void Drop(Rigidbody& rb);
  // Once per logic step, after the input: a hold that has lasted `holdDelay` hovers, and a
  // hovering ball keeps its height (its y is frozen, so gravity does not pull it down).
  void Step(Rigidbody& rb, float holdDelay, float dt);

  bool holding() const { return holding_; }
  bool hovering() const { return hovering_; }

 private:
  void Freeze(Rigidbody& rb, bool on);
  bool holding_ = false;
  bool hovering_ = false;
  float heldFor_ = 0;
};

// The ball has left the course (over the top, off the track or through the floor): it can
// never come back, so the level is lost at once.
bool OffCourse(Vec3 ball, float courseLength);

}  // namespace ball_run
}  // namespace mh
