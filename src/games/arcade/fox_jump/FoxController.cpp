/*
 * Drives the fox through a run. OnEnable finds the manager and the camera and sets the fox upright
 * at the origin, Update turns presses into jumps and moves the camera, and the collision callbacks
 * decide between a score and a fail. They share isGrounded: contacts set and clear it, and a press
 * jumps only while it is set. OnDestroy returns the camera to its stored place.
 */
#include "games/arcade/fox_jump/FoxController.h"

#include <cmath>

#include "games/arcade/fox_jump/BrickMovement.h"
#include "games/arcade/fox_jump/FoxJumpManager.h"
#include "games/common/TapGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {

void Play(Ref<AudioSource> PlaySound::*source, AudioClipPtr PlaySound::*clip) {
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->*source, sound->*clip, true);
}

}  // namespace

void FoxController::OnEnable() {
  rb = GetComponent<Rigidbody2D>();
  gameManager = world().FindObjectOfType<FoxJumpManager>();
  isGrounded = true;
  mainCamera = Camera::main();
  if (Camera* cam = mainCamera.get()) {
    Vec3 c = cam->transform().position();
    cameraHome_ = c;
    cam->transform().SetPosition({c.x, transform().position().y + yOffset, c.z});
  }
  if (Rigidbody2D* body = rb.get())
    body->SetConstraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
  transform().SetPosition({0, 0, 0});
  transform().SetRotation(Quat::Identity());
}

void FoxController::OnDestroy() {
  if (Camera* cam = mainCamera.get()) cam->transform().SetPosition(cameraHome_);
}

void FoxController::Update() {
  FoxJumpManager* manager = gameManager.get();
  if (!manager || !manager->isStart) return;
  if (tap_game::PressedThisFrame() && isGrounded) {
    Play(&PlaySound::source1, &PlaySound::foxJump);
    if (Rigidbody2D* body = rb.get()) body->SetVelocity({0, jumpForce});
  }
  if (Camera* cam = mainCamera.get()) {
    // smoothSpeed is the share of the way in each 1/60 s: a step of another length closes the
    // share that compounds to the same pace, so the camera does not lag more on a longer step.
    const float keep = std::pow(1 - mathf::Clamp01(smoothSpeed), world().deltaTime() * 60);
    Vec3 c = cam->transform().position();
    Vec3 target{c.x, transform().position().y + yOffset, c.z};
    // With smoothSpeed 0.125 a step of 1/60 s closes 0.125 of the gap; a step of 1/30 s keeps
    // 0.875 squared, about 0.766, and closes 0.234.
    cam->transform().SetPosition(Vec3::Lerp(c, target, 1 - keep));
  }
}

void FoxController::OnCollisionEnter2D(const Collision2D& collision) {
  isGrounded = true;
  if (!collision.gameObject || !collision.gameObject->GetComponent<BrickMovement>()) return;
  // One sideways contact is enough to fail and skip the score: a normal of (0.6, 0.8) is a side
  // hit, (0, 1) a landing.
  for (const ContactPoint2D& point : collision.contacts)
    if (std::fabs(point.normal.x) > kSideNormal) {
      KnockAside(point.normal.x);
      return;
    }
  if (FoxJumpManager* manager = gameManager.get()) manager->UpdateBrickCounter();
}

void FoxController::OnCollisionExit2D(const Collision2D&) { isGrounded = false; }

void FoxController::KnockAside(float normalX) {
  if (FoxJumpManager* manager = gameManager.get()) manager->ReportFail();
  Play(&PlaySound::source2, &PlaySound::hitToFox);
  if (Rigidbody2D* body = rb.get()) {
    // The constraints set in OnEnable freeze x and would hold the fox against a sideways impulse,
    // so they are lifted first. Only the sign of normalX counts; the strength is pushbackForce.
    body->SetConstraints(RigidbodyConstraints2D::None);
    body->AddForce(Vec2{normalX > 0 ? 1.0f : -1.0f, 0} * pushbackForce, ForceMode2D::Impulse);
  }
}

}  // namespace mh
