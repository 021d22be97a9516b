#pragma once
// One brick of the fox-jump tower: slides straight towards x = 0 at its own height and
// stops there, or where it first meets the fox.
#include "platform/core/Component.h"

namespace mh {

class BrickMovement : public Component {
 public:
  float moveSpeed = 5;  // units per second
  bool isMoving = true;

  void StartMoving() { isMoving = true; }

  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace mh
