/*
 * Turns a press into a hop and a held press into a longer one. Update starts the flight with an
 * impulse and then adds force while the button stays down; the collision callbacks count ground
 * contacts to decide when the next press may start one.
 */
#include "games/voice/chicken_jump/SmoothPressBasedForwardJump.h"

#include <algorithm>

#include "games/common/TapGame.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace mh {

void SmoothPressBasedForwardJump::Start() { rb = GetComponent<Rigidbody2D>(); }

// Without this, a hold cut off by disabling would resume with its old start time.
void SmoothPressBasedForwardJump::OnDisable() { isHolding = false; }

void SmoothPressBasedForwardJump::Update() {
  Rigidbody2D* body = rb.get();
  if (!body) return;
  const float now = static_cast<float>(world().time());
  if (tap_game::PressedThisFrame() && isGrounded) {
    pressStartTime = now;
    isHolding = true;
    // Clearing the old velocity gives each hop the same launch, whatever the body was doing.
    body->SetVelocity({0, 0});
    body->AddForce({baseForwardForce, baseJumpForce}, ForceMode2D::Impulse);
  }
  if (isHolding && Input::GetMouseButton(0)) {
    // With the default settings, 0.5 s of holding gives t = 0.5, so up is 6 and forward is 3.5.
    const float t = std::clamp((now - pressStartTime) / maxHoldTime, 0.0f, 1.0f);
    const float up = baseJumpForce + (maxJumpForce - baseJumpForce) * t;
    const float forward = baseForwardForce + (maxForwardForce - baseForwardForce) * t;
    // The logic step: the same every step, whatever the display's rate.
    const float dt = world().deltaTime();
    const bool lift = transform().position().y < maxJumpHeight;
    body->AddForce({forward * dt, lift ? up * dt : 0});
  }
  if (Input::GetMouseButtonUp(0)) isHolding = false;
}

void SmoothPressBasedForwardJump::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
  // Back on the ground from the air: that flight is over, and so is its hold.
  if (groundContacts_ == 0) isHolding = false;
  ++groundContacts_;
  isGrounded = true;
}

void SmoothPressBasedForwardJump::OnCollisionExit2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
  groundContacts_ = std::max(0, groundContacts_ - 1);
  isGrounded = groundContacts_ > 0;
}

}  // namespace mh
