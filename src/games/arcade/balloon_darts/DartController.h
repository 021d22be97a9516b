#pragma once
// One dart: a tap fires it along the way it points. It pops every balloon of its own number
// it passes and flies on; a balloon of another number stops it and loses the level. Once it
// has flown maxTravelDistance it counts as done and is removed.
#include "platform/core/Component.h"

namespace mh {

class DartController : public Component {
 public:
  float speed = 10;  // units per second
  float maxTravelDistance = 10;
  int targetBalloonID = 1;
  bool isMoving = false;
  Vec2 startPosition{};  // where the current flight began

  void OnMouseDown() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace mh
