#pragma once
// A stand-alone press-and-hold jump: a press on the ground pushes forward and up at once,
// holding adds more force up to maxHoldTime, and no more lift above maxJumpHeight.
#include "platform/core/Component.h"

namespace mh {

class Rigidbody2D;

class SmoothPressBasedForwardJump : public Component {
 public:
  float baseJumpForce = 2;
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
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
};

}  // namespace mh
