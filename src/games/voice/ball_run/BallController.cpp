#include "games/voice/ball_run/BallController.h"

#include "games/common/GameOutcome.h"
#include "games/common/TapGame.h"
#include "games/voice/ball_run/BallMotion.h"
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
  world().System<Physics3DSystem>().SetGravity({0, -9.81f, 0});
}

void BallController::StartGame() {
  isStart = true;
  if (Rigidbody* body = rb.get()) body->SetUseGravity(true);
}

void BallController::SetYFreeze(bool on) {
  Rigidbody* body = rb.get();
  if (!body) return;
  RigidbodyConstraints c = body->constraints();
  body->SetConstraints(on ? c | RigidbodyConstraints::FreezePositionY : c & ~RigidbodyConstraints::FreezePositionY);
}

void BallController::RollAlong() {
  Rigidbody* body = rb.get();
  if (!body) return;
  ball_run::Roll roll{forwardSpeed, backwardSpeed, resetDistance, isYFrozen};
  bool wasBackward = isMovingBackward;
  isMovingBackward = ball_run::RollAlong(*body, roll, isMovingBackward, hasCollidedWithWall, collisionPosition,
                                         transform().position().z);
  if (wasBackward && !isMovingBackward) hasCollidedWithWall = false;
}

void BallController::Update() {
  if (!isStart || isComplete) return;
  RollAlong();
  if (tap_game::PressedThisFrame()) {
    SetYFreeze(false);
    if (Rigidbody* body = rb.get()) {
      Vec3 v = body->velocity();
      body->SetVelocity({v.x, upwardForce, v.z});
    }
    isHoldingMouse = true;
    isYFrozen = false;
    StopAllCoroutines();
    StartCoroutine(Hold());
  }
  if (Input::GetMouseButtonUp(0)) {
    SetYFreeze(false);
    isHoldingMouse = false;
    isYFrozen = false;
    StopAllCoroutines();
  }
  if (isYFrozen) {
    SetYFreeze(true);
    if (Rigidbody* body = rb.get()) {
      Vec3 v = body->velocity();
      body->SetVelocity({v.x, 0, v.z});
    }
  }
}

Routine BallController::Hold() {
  co_await Wait(holdDelay);
  if (isHoldingMouse) isYFrozen = true;
}

void BallController::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  if (other->tag == "Wall" && !hasCollidedWithWall) {
    if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source2, sound->ballSound, true);
    hasCollidedWithWall = true;
    collisionPosition = transform().position();
    isMovingBackward = true;
  } else if (other->name == "Win" && !isComplete) {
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
