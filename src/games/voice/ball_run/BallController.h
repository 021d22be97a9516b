#pragma once
// The ball of the ball run: once started it rolls forward along +z. A press sets it rising;
// a press held for holdDelay seconds makes it hover at the height it reached until the
// release, when gravity takes it again. A "Wall" bounces it back resetDistance before it
// rolls on; the object named "Win" completes the level, and leaving the course loses it.
#include "games/voice/ball_run/BallMotion.h"
#include "platform/core/Component.h"

namespace mh {

class Rigidbody;

class BallController : public Component {
 public:
  // Settings (scene data).
  float forwardSpeed = 5;
  float upwardForce = 10;  // vertical speed set by a press
  float backwardSpeed = 2;
  float resetDistance = 2;
  float holdDelay = 0.2f;
  float courseLength = 0;  // where the "Win" wall stands; past it the ball has left the course

  // State.
  Ref<Rigidbody> rb;
  bool hasCollidedWithWall = false;
  bool isMovingBackward = false;
  Vec3 collisionPosition{};
  ball_run::Hover hover;
  bool isStart = false;
  bool isComplete = false;

  void Awake() override;
  // Lets the ball move (the ball chooser calls it).
  void StartGame();
  void Update() override;
  bool isHoldingMouse() const { return hover.holding(); }
  bool isYFrozen() const { return hover.hovering(); }
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void RollAlong();
  Routine ReportWin();
};

}  // namespace mh
