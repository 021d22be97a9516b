#pragma once
// The chicken of Chicken Jump: a 2D body that walks while the player speaks (louder too) and
// jumps while the player shouts inside the band set on the jump slider (voice mode), or walks
// while the screen is held and hops forward on a press, held for height and reach (touch
// mode, the hop being its SmoothPressBasedForwardJump). It meets the track's pieces by tag
// ("Ground", "Enemy", "Water", "Score", "Complete") and reports the level's outcome to its
// driver.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/render/Sprite.h"

namespace mh {

class Slider;
class SpriteRenderer;
class ParticleSystem;
class Rigidbody2D;
class Animator;
class Collider2D;
class SmoothPressBasedForwardJump;

class VoiceJump : public Component {
 public:
  // Settings (scene data).
  Ref<Slider> jumpSlider;  // its value is the band's lower end, its maximum the upper end
  float jumpForce = 160;
  float maxSpeedJ = 4;
  int multiply = 0;
  float walkForce = 4.4f;
  float startWalk = -60;
  float maxSpeed = 4;
  Ref<SpriteRenderer> eye;
  Sprite deadEyeSpr;
  Prefab splashTemplate;
  Ref<ParticleSystem> particleMelodie;
  Ref<GameObject> mic;
  Ref<GameObject> selection;
  Ref<GameObject> restartControl;  // shown only while a run is in progress

  // State.
  bool isGrounded = false;
  bool isDead = true;
  bool isOnVoice = false;
  bool isStart = false;
  bool isComplete = false;
  float dbValJumpRange = 0;
  Vec2 startPos{};
  Sprite eyeSprite;
  Ref<Rigidbody2D> rgb2D;
  Ref<Animator> anim;
  Ref<Collider2D> col2d;
  Ref<SmoothPressBasedForwardJump> hop;  // the touch hop, on the chicken's own object

  static constexpr float kSplashLife = 2;
  // Touch mode, on the ground with the screen let go: the share of its speed kept each step.
  static constexpr float kTouchBrake = 0.7f;
  // The hints, by the mode chosen.
  static constexpr const char* kVoiceHint = "Speak to walk, shout to jump!";
  static constexpr const char* kTouchHint = "Tap to hop, hold to leap and walk!";
  // Voice chosen, then the microphone went (a browser that refused it late): touch plays.
  static constexpr const char* kMicrophoneOffHint = "Microphone off: tap to hop, hold to leap and walk!";

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // Called by the mode selection panel's controls.
  void GameMode(bool onVoice);
  // Called by the scene's controls: the first reset; control begins 1.5 s later.
  void RestartGame();
  void JumpSliderValueChanged();

  // The jump band's upper end (the slider's maximum; none without a slider).
  float jumpBandTop() const;
  // The number of "Ground" colliders touched right now.
  int groundContacts() const { return groundContacts_; }

 private:
  void VoiceControl();
  void TouchControl();
  void Walk(Rigidbody2D& body, bool on);
  void CapSpeed(Rigidbody2D& body);
  void SyncHop();
  void Emit(bool on);
  void ShowDeadEye();
  Routine FirstReset();
  Routine EnemyDeath();
  Routine WaterDeath();
  Routine Win();

  // Voice falls back to touch, and the panel offers touch only, once no microphone is left.
  void FollowMicrophones();

  int groundContacts_ = 0;
  int micRevision_ = 0;
};

}  // namespace mh
