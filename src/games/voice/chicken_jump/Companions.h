#pragma once
// The small components of the Chicken Jump level: the stage recycler, moving scenery, the
// camera follow, a spinner, the camera shake on a death and the level's sound front.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mh {

class Rigidbody2D;
class AudioSource;

// Sends a passed stage back to the pool: deactivates the object of any "Ground" collider
// entering its trigger (a stage's ground sits on the stage's root).
class DisablePlatForm : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

// Moves at (scrollSpeed, 0) from its first active frame; stopped while the run is over.
// On a stage copy that is placed again it starts over from where the template put it.
class ScrollingObject : public Component {
 public:
  float scrollSpeed = -5;
  Ref<Rigidbody2D> rb2d;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool started_ = false;
  Vec3 home_{};
};

// Follows the target's x smoothly, at y 0 and z -10.
class ObjectFollow : public Component {
 public:
  Ref<GameObject> target;
  float smoothing = 5;
  Vec3 offset{};
  void Start() override;
  void FixedUpdate() override;
  // Stands at the target at once (a restart), without gliding over the track between.
  void Snap();
};

class Rotate : public Component {
 public:
  float rotSpeed = 1;
  Vec3 direction{0, 0, 1};
  void Update() override;
};

// Shakes the camera on its own object for shakeDuration, fading over the last quarter.
class SimpleCameraShake : public Component {
 public:
  static inline Ref<SimpleCameraShake> _instance;
  float shakeDuration = 0.5f;
  float shakeMagnitude = 0.1f;
  Ref<GameObject> shakeCam;

  void Awake() override { _instance = this; }
  void Start() override { shakeCam = &gameObject(); }
  void StartShake();
  // The strength left `elapsed` seconds into a shake: 1, fading to 0 over the last quarter.
  static float Damping(float elapsed, float duration);

 private:
  Routine Shake();
  RoutineHandle shaking_;
};

// The level's sounds, played on its own audio source through the audio service.
class AudioManager : public Component {
 public:
  static inline Ref<AudioManager> _instance;
  AudioClipPtr audioPlayGame, audioJump, audioWaterSplash, audioGameOver;
  Ref<AudioSource> audioS;

  void Awake() override { _instance = this; }
  void Start() override;
  void PlayGame();
  void PlayJump();
  void PlayWaterSplash();
  void PlayGameOver();

 private:
  void Play(const AudioClipPtr& clip, bool overrideIt);
};

}  // namespace mh
