/*
 * Computes the position from game time instead of adding up steps, so no drift builds up and
 * Start, FixedUpdate and outside readers agree.
 */
#include "games/common/SlidingBody2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace mh {

float SlidingBody2D::XAt(double time) const {
  // A period of zero or less means standing still, and keeps the division below valid.
  if (period <= 0) return centreX;
  double turn = 2 * 3.14159265358979 * time / period + phase;
  return centreX + amplitude * static_cast<float>(std::sin(turn));
}

void SlidingBody2D::Start() {
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetBodyType(RigidbodyType2D::Kinematic);
  Vec3 p = transform().position();
  transform().SetPosition({XAt(world().time()), p.y, p.z});
}

void SlidingBody2D::FixedUpdate() {
  auto* body = GetComponent<Rigidbody2D>();
  if (!body) return;
  // The step about to run ends one step later than now.
  float x = XAt(world().time() + world().fixedDeltaTime());
  body->MovePosition({x, body->position().y});
}

}  // namespace mh
