/*
 * Moves the ball each frame from either the microphone or presses. Start opens the microphone in a
 * coroutine, and voice input is skipped until that has stored an audio source. Update sets the
 * roll, then the lift, then clamps the height. Both inputs share Lift: a rising call sets the
 * upward speed and restarts the hold wait, and a call without rising keeps the vertical speed at 0
 * once Hold has set isYFrozen.
 */
#include "games/voice/ball_run/BallControllerPhysics.h"

#include <algorithm>
#include <numeric>

#include "games/common/TapGame.h"
#include "games/voice/ball_run/BallMotion.h"
#include "platform/audio/Microphone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics3d/Rigidbody.h"

namespace mh {

void BallControllerPhysics::Start() {
  rb = GetComponent<Rigidbody>();
  hasCollidedWithWall = false;
  // Whatever useVoiceControl says: a scene may switch it on later.
  StartCoroutine(SetUpMicrophone());
}

Routine BallControllerPhysics::SetUpMicrophone() {
  std::vector<std::string> devices = Microphone::devices();
  if (devices.empty()) {
    Log::Error("No microphone found.");
    co_return;
  }
  device_ = devices.front();
  auto* source = gameObject().AddComponent<AudioSource>();
  source->playOnAwake = false;
  // Heard, not played back: the speakers would feed the microphone.
  source->mixToOutput = false;
  // The source loops over this one-second clip, so listening goes on past its end.
  source->clip = Microphone::Start(device_, true, kRecordSeconds, kRecordRate);
  source->loop = true;
  audioSource = source;
  while (Microphone::GetPosition(device_) <= 0) co_await NextFrame();
  // Looked up again because the source may have gone during the wait for the first samples.
  if (AudioSource* s = audioSource.get()) s->Play();
}

void BallControllerPhysics::OnDestroy() {
  // The name stays empty when no microphone was found, and then there is no recording to end.
  if (!device_.empty()) Microphone::End(device_);
}

void BallControllerPhysics::Update() {
  Rigidbody* body = rb.get();
  if (!body) return;
  ball_run::Roll roll{forwardSpeed, backwardSpeed, resetDistance, false};
  // The wall flag doubles as the bounce in progress, so this ball has no separate stopped state.
  bool backward =
      ball_run::RollAlong(*body, roll, hasCollidedWithWall, false, collisionPosition, transform().position().z);
  if (hasCollidedWithWall && !backward) hasCollidedWithWall = false;
  if (useVoiceControl) {
    if (audioSource) VoiceLift();
  } else {
    TouchLift();
  }
  Vec3 p = transform().position();
  float y = std::clamp(p.y, minY, maxY);
  // Written only when the clamp changes something: with limits 0 and 10, a height of 10.3 becomes
  // 10 and 4 is left to the physics.
  if (y != p.y) transform().SetPosition({p.x, y, p.z});
}

void BallControllerPhysics::Lift(bool rising) {
  // Relies on Update having checked the body before it calls either lift path.
  Rigidbody* body = rb.get();
  Vec3 v = body->velocity();
  if (rising) {
    body->SetVelocity({v.x, upwardForce, v.z});
    isHoldingInput = true;
    isYFrozen = false;
    StopHold();
    hold_ = StartCoroutine(Hold());
  } else if (isYFrozen) {
    body->SetVelocity({v.x, 0, v.z});
  }
}

void BallControllerPhysics::TouchLift() {
  if (tap_game::PressedThisFrame()) Lift(true);
  if (Input::GetMouseButtonUp(0)) {
    isHoldingInput = false;
    isYFrozen = false;
    StopHold();
  }
  // Harmless after a press in the same frame, because the rise has just cleared isYFrozen.
  Lift(false);
}

void BallControllerPhysics::VoiceLift() {
  audioSource->GetSpectrumData(samples, 0, FFTWindow::BlackmanHarris);
  // A mean over the bins: 256 values adding up to 51.2 give 0.2, which is above the default
  // threshold of 0.1.
  voiceFrequency = std::accumulate(samples.begin(), samples.end(), 0.0f) / static_cast<float>(samples.size());
  if (voiceFrequency > voiceThreshold) {
    // A steady loud voice restarts the hold wait every frame, so the ball keeps climbing instead
    // of hovering while frames are shorter than holdDelay.
    Lift(true);
  } else if (isHoldingInput) {
    isHoldingInput = false;
    isYFrozen = false;
    StopHold();
  }
  Lift(false);
}

// Only the hold routine: the microphone's set-up may still be waiting for its first samples.
void BallControllerPhysics::StopHold() { StopCoroutine(hold_); }

Routine BallControllerPhysics::Hold() {
  co_await Wait(holdDelay);
  if (isHoldingInput) isYFrozen = true;
}

void BallControllerPhysics::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || collision.gameObject->tag != "Wall") return;
  hasCollidedWithWall = true;
  // A new hit during a bounce moves this point, so the reset distance counts from the latest hit.
  collisionPosition = transform().position();
}

}  // namespace mh
