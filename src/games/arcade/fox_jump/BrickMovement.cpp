/*
 * Steps a brick along x each frame until its first contact with the fox clears isMoving.
 */
#include "games/arcade/fox_jump/BrickMovement.h"

#include "games/arcade/fox_jump/FoxController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics2d/Physics2DTypes.h"

namespace mh {

void BrickMovement::Update() {
  if (!isMoving) return;
  Vec3 p = transform().position();
  // MoveTowards cannot overshoot: at speed 5, a 0.1 s frame takes x from 6.2 to 5.7, and from 0.3
  // to exactly 0.
  Vec2 next = Vec2::MoveTowards({p.x, p.y}, {0, p.y}, moveSpeed * world().deltaTime());
  transform().SetPosition({next.x, next.y, 0});
}

void BrickMovement::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->GetComponent<FoxController>()) isMoving = false;
}

}  // namespace mh
