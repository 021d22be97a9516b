/*
 * These components run on engine callbacks and share little state. DisablePlatForm switches off
 * ground that enters its trigger, which frees stage copies for GameManagerScream::PlaceStage.
 * ScrollingObject reads that manager's GameOver flag in Update, while ObjectFollow takes its
 * offset in Start, and both its later steps and Snap rely on it. The camera shake runs as a
 * coroutine, and sounds go through the PlaySound service.
 */
#include "games/voice/chicken_jump/Companions.h"

#include <algorithm>

#include "games/voice/chicken_jump/GameManagerScream.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "shell/PlaySound.h"

namespace mh {

void DisablePlatForm::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag("Ground")) other.gameObject().SetActive(false);
}

void ScrollingObject::Start() {
  rb2d = GetComponent<Rigidbody2D>();
  if (Rigidbody2D* body = rb2d.get()) body->SetVelocity({scrollSpeed, 0});
  home_ = transform().localPosition();
  started_ = true;
}

void ScrollingObject::OnEnable() {
  // The first enable comes before Start, when home_ and rb2d are not yet set, so Start does the
  // work that time.
  if (!started_) return;
  transform().SetLocalPosition(home_);
  if (Rigidbody2D* body = rb2d.get()) body->SetVelocity({scrollSpeed, 0});
}

void ScrollingObject::Update() {
  GameManagerScream* run = GameManagerScream::_instance.get();
  if (run && run->GameOver)
    if (Rigidbody2D* body = rb2d.get()) body->SetVelocity({0, 0});
}

void ObjectFollow::Start() {
  if (GameObject* t = target.get()) offset = transform().position() - t->transform.position();
}

void ObjectFollow::FixedUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  Vec3 p = transform().position();
  // The share of the gap closed in one step: smoothing 5 with a 0.02 s step gives 0.1, so a gap of
  // 2 shrinks to 1.8. The clamp keeps a large product from overshooting the target.
  float k = std::clamp(smoothing * world().fixedDeltaTime(), 0.0f, 1.0f);
  p.x += (t->transform.position().x + offset.x - p.x) * k;
  transform().SetPosition({p.x, 0, -10});
}

void ObjectFollow::Snap() {
  if (GameObject* t = target.get()) transform().SetPosition({t->transform.position().x + offset.x, 0, -10});
}

void Rotate::Update() { transform().Rotate(direction * rotSpeed * world().deltaTime()); }

float SimpleCameraShake::Damping(float elapsed, float duration) {
  if (duration <= 0) return 0;
  // With a duration of 0.5, elapsed 0.375 gives 1, 0.4375 gives 0.5 and 0.5 gives 0.
  return 1 - std::clamp(4 * elapsed / duration - 3, 0.0f, 1.0f);
}

void SimpleCameraShake::StartShake() {
  // Stopping a shake still in progress keeps two routines from adding their offsets in the same
  // frames.
  if (shaking_) StopCoroutine(shaking_);
  shaking_ = StartCoroutine(Shake());
}

Routine SimpleCameraShake::Shake() {
  float elapsed = 0;
  while (elapsed < shakeDuration) {
    elapsed += world().deltaTime();
    float m = shakeMagnitude * Damping(elapsed, shakeDuration);
    float r1 = Random::Value(), r2 = Random::Value();
    if (GameObject* cam = shakeCam.get()) {
      Vec3 p = cam->transform.position();
      // The vertical offset takes the magnitude twice: a tenth of the sideways one by default.
      cam->transform.SetPosition({p.x + (2 * r1 - 1) * m, p.y + (2 * r2 - 1) * m * m, p.z});
    }
    co_await NextFrame();
  }
  shaking_ = {};
}

void AudioManager::Start() { audioS = GetComponent<AudioSource>(); }

void AudioManager::Play(const AudioClipPtr& clip, bool overrideIt) {
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(audioS, clip, overrideIt);
}

void AudioManager::PlayGame() { Play(audioPlayGame, false); }
void AudioManager::PlayJump() { Play(audioJump, false); }
void AudioManager::PlayWaterSplash() { Play(audioWaterSplash, true); }
void AudioManager::PlayGameOver() { Play(audioGameOver, true); }

}  // namespace mh
