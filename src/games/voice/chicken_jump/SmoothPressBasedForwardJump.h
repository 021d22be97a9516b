#pragma once
// The press-and-hold jump: a press on the ground pushes forward and up at once, holding adds
// more force up to maxHoldTime, no more lift above maxJumpHeight, and the hold ends with the
// release or the landing. It stands alone, and it is the chicken's touch hop (VoiceJump
// switches it on in touch mode while the chicken is alive). The forces are per logic step, so
// one press makes one flight at any frame rate.
#include "platform/core/Component.h"

namespace mh {

class Rigidbody2D;

class SmoothPressBasedForwardJump : public Component {
 public:
  float baseJumpForce = 2;  // the press's upward impulse, and the start of the hold's ramp
  float maxJumpForce = 10;
  float baseForwardForce = 2;
  float maxForwardForce = 5;
  float maxHoldTime = 1;
  float maxJumpHeight = 5;

  Ref<Rigidbody2D> rb;
  bool isGrounded = true;
  float pressStartTime = 0;
  bool isHolding = false;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;

 private:
  // "Ground" colliders touched now: stepping from one piece onto the next ends one contact
  // while the other goes on, and the body is airborne only when it touches none.
  // Contacts reach it while it is switched off too, so the count is right when it is back.
  int groundContacts_ = 0;
};

}  // namespace mh
