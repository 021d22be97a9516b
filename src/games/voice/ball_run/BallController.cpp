/*
 * Drives the ball through physics: each frame after StartGame it checks the course bounds, rolls
 * the body, then applies press, release and hold to the hover. Collisions only leave flags and a
 * position behind, which the next roll reads to carry the ball back. isComplete is shared by both
 * endings, so whichever comes first shuts out the other.
 */
#include "games/voice/ball_run/BallController.h"

#include "games/common/GameOutcome.h"
#include "games/common/TapGame.h"
#include "games/voice/ball_run/BallMotion.h"
#include "games/voice/ball_run/BallRunLevels.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/Physics3DSystem.h"
#include "platform/physics3d/Rigidbody.h"
#include "shell/PlaySound.h"

namespace mh {

void BallController::Awake() {
  rb = GetComponent<Rigidbody>();
  hasCollidedWithWall = false;
  // This sets gravity for the whole physics system of the world, not just for this ball.
  world().System<Physics3DSystem>().SetGravity({0, -9.81f, 0});
}

void BallController::StartGame() {
  isStart = true;
  if (Rigidbody* body = rb.get()) body->SetUseGravity(true);
}

void BallController::RollAlong() {
  Rigidbody* body = rb.get();
  if (!body) return;
  ball_run::Roll roll{forwardSpeed, backwardSpeed, resetDistance, hover.hovering()};
  bool wasBackward = isMovingBackward;
  isMovingBackward = ball_run::RollAlong(*body, roll, isMovingBackward, hasCollidedWithWall, collisionPosition,
                                         transform().position().z);
  // Cleared only when the backward roll ends, so the next wall can bounce the ball again.
  if (wasBackward && !isMovingBackward) hasCollidedWithWall = false;
}

void BallController::Update() {
  if (!isStart || isComplete) return;
  Rigidbody* body = rb.get();
  if (!body) return;
  if (ball_run::OffCourse(transform().position(), courseLength)) {
    isComplete = true;  // nothing more to play: the ball is gone
    game_outcome::ReportLoss(ball_run::kOffCourse);
    return;
  }
  // Rolls before the input is handled, so a hover that begins in Step below reaches the roll one
  // frame later.
  RollAlong();
  if (tap_game::PressedThisFrame()) hover.Rise(*body, upwardForce);
  if (Input::GetMouseButtonUp(0)) hover.Drop(*body);
  hover.Step(*body, holdDelay, world().deltaTime());
}

void BallController::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  // Further wall contacts during a bounce are ignored, which keeps collisionPosition at the first
  // hit.
  if (other->tag == "Wall" && !hasCollidedWithWall) {
    if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source2, sound->ballSound, true);
    hasCollidedWithWall = true;
    collisionPosition = transform().position();
    isMovingBackward = true;
  } else if (other->name == "Win" && !isComplete) {
    // Stops Update at once, so the ball can't be reported off course during the second before the
    // win is reported.
    isComplete = true;
    if (Rigidbody* body = rb.get()) body->SetConstraints(RigidbodyConstraints::None);
    StartCoroutine(ReportWin());
  }
}

Routine BallController::ReportWin() {
  co_await Wait(1);
  game_outcome::ReportWin();
}

}  // namespace mh
