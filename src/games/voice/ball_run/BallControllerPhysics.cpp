#include "games/voice/ball_run/BallControllerPhysics.h"

#include <algorithm>
#include <numeric>

#include "games/common/LevelHint.h"
#include "games/common/TapGame.h"
#include "games/voice/ball_run/BallMotion.h"
#include "games/voice/ball_run/BallRunLevels.h"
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
  micRevision_ = Microphone::revision();
  std::vector<std::string> devices = Microphone::devices();
  if (devices.empty()) {
    Log::Error("No microphone found.");
    if (useVoiceControl) level_hint::Show(ball_run::kNoMicrophoneHint);
    co_return;
  }
  if (useVoiceControl) level_hint::Show(ball_run::kVoiceHint);
  device_ = devices.front();
  auto* source = gameObject().AddComponent<AudioSource>();
  source->playOnAwake = false;
  // Heard, not played back: the speakers would feed the microphone.
  source->mixToOutput = false;
  source->clip = Microphone::Start(device_, true, kRecordSeconds, kRecordRate);
  source->loop = true;
  audioSource = source;
  while (Microphone::GetPosition(device_) <= 0) co_await NextFrame();
  if (AudioSource* s = audioSource.get()) s->Play();
}

void BallControllerPhysics::OnDestroy() {
  // The name stays empty when no microphone was found, and then there is no recording to end.
  if (!device_.empty()) Microphone::End(device_);
}

void BallControllerPhysics::FollowMicrophones() {
  if (device_.empty() || Microphone::revision() == micRevision_) return;
  micRevision_ = Microphone::revision();
  if (!Microphone::devices().empty()) return;
  Microphone::End(device_);
  device_.clear();
  if (AudioSource* s = audioSource.get()) s->Stop();
  audioSource = {};
  if (useVoiceControl) level_hint::Show(ball_run::kNoMicrophoneHint);
  Log::Info("The microphone went: ball run plays by the hold");
}

void BallControllerPhysics::Update() {
  FollowMicrophones();
  Rigidbody* body = rb.get();
  if (!body) return;
  ball_run::Roll roll{forwardSpeed, backwardSpeed, resetDistance, false};
  bool backward =
      ball_run::RollAlong(*body, roll, hasCollidedWithWall, false, collisionPosition, transform().position().z);
  if (hasCollidedWithWall && !backward) hasCollidedWithWall = false;
  Lift(*body);
  Vec3 p = transform().position();
  float y = std::clamp(p.y, minY, maxY);
  if (y != p.y) transform().SetPosition({p.x, y, p.z});
}

bool BallControllerPhysics::Loud() {
  AudioSource* source = audioSource.get();
  if (!useVoiceControl || !source) return false;
  source->GetSpectrumData(samples, 0, FFTWindow::BlackmanHarris);
  voiceFrequency = std::accumulate(samples.begin(), samples.end(), 0.0f) / static_cast<float>(samples.size());
  return voiceFrequency > voiceThreshold;
}

// Presses lift the ball whether or not the voice does, so a player without a microphone (or
// who would rather not sing) can still play. A lift ends when neither holds it any more.
void BallControllerPhysics::Lift(Rigidbody& body) {
  const bool loud = Loud();
  if (tap_game::PressedThisFrame()) {
    pressHeld_ = true;
    hover.Rise(body, upwardForce);
  }
  if (Input::GetMouseButtonUp(0)) {
    pressHeld_ = false;
    if (!loud) hover.Drop(body);
  }
  // A loud step restarts the hold, so a steady voice keeps the ball rising up to maxY.
  if (loud) {
    hover.Rise(body, upwardForce);
  } else if (voiceOn_ && !pressHeld_) {
    hover.Drop(body);
  }
  voiceOn_ = loud;
  hover.Step(body, holdDelay, world().deltaTime());
}

void BallControllerPhysics::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || collision.gameObject->tag != "Wall") return;
  hasCollidedWithWall = true;
  // A new hit during a bounce moves this point, so the reset distance counts from the latest hit.
  collisionPosition = transform().position();
}

}  // namespace mh
