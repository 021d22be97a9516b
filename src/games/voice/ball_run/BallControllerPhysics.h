#pragma once
// The ball of the voice course: rolls like the touch ball and is lifted by presses, and with
// useVoiceControl by the voice too (the mean spectrum level of the microphone above
// voiceThreshold). It opens the microphone itself, keeps between minY and maxY, and has no
// start step or win of its own. Without a microphone it says so, and the hint says to hold.
#include <string>
#include <vector>

#include "games/voice/ball_run/BallMotion.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace mh {

class Rigidbody;

class BallControllerPhysics : public Component {
 public:
  // Settings (scene data).
  float forwardSpeed = 5;
  float upwardForce = 10;
  float backwardSpeed = 2;
  float resetDistance = 2;
  float holdDelay = 0.2f;
  float minY = 0;
  float maxY = 10;
  bool useVoiceControl = false;
  float voiceThreshold = 0.1f;  // mean spectrum magnitude

  // The recording the ball listens to.
  static constexpr int kRecordSeconds = 1;
  static constexpr int kRecordRate = 44100;
  static constexpr int kBins = 256;

  // State.
  Ref<Rigidbody> rb;
  bool hasCollidedWithWall = false;
  Vec3 collisionPosition{};
  ball_run::Hover hover;
  Ref<AudioSource> audioSource;  // added at start when a microphone exists
  std::vector<float> samples = std::vector<float>(kBins);
  float voiceFrequency = 0;  // the last mean spectrum level

  void Start() override;
  void Update() override;
  bool isHoldingInput() const { return hover.holding(); }
  bool isYFrozen() const { return hover.hovering(); }
  void OnDestroy() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  Routine SetUpMicrophone();
  bool Loud();
  void Lift(Rigidbody& body);
  // A microphone that goes while the level runs (a browser refusing it late) stops being
  // heard, and the hint says the hold plays.
  void FollowMicrophones();

  std::string device_;
  int micRevision_ = 0;
  bool pressHeld_ = false;  // a press is down
  bool voiceOn_ = false;    // the voice lifted in the last step
};

}  // namespace mh
