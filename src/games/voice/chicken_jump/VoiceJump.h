#pragma once
// The chicken of Chicken Jump: a 2D body that walks while the player speaks and jumps while
// the player shouts inside the band set on the jump slider (voice mode), or hops on a press
// held for height and reach (touch mode). It meets the track's pieces by tag ("Ground",
// "Enemy", "Water", "Score", "Complete") and reports the level's outcome to its driver.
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

class VoiceJump : public Component {
 public:
  // Settings (scene data).
  Ref<Slider> jumpSlider;  // its value is the band's lower end, its maximum the upper end
  float jumpForce = 160;
  float maxSpeedJ = 4;
  int multiply = 0;
  float baseJumpForce = 100;
  float maxJumpForce = 400;
  float baseForwardForce = 50;
  float maxForwardForce = 200;
  float maxHoldTime = 1;
  float maxJumpHeight = 5;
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
  bool isHolding = false;
  float pressStartTime = 0;
  float dbValJumpRange = 0;
  Vec2 startPos{};
  Sprite eyeSprite;
  Ref<Rigidbody2D> rgb2D;
  Ref<Animator> anim;
  Ref<Collider2D> col2d;

  // Loudness that walks ends here: louder than this is a shout, not a walk.
  static constexpr float kWalkCeiling = -9;
  static constexpr float kSplashLife = 2;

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
  void Emit(bool on);
  void ShowDeadEye();
  Routine FirstReset();
  Routine EnemyDeath();
  Routine WaterDeath();
  Routine Win();

  int groundContacts_ = 0;
};

}  // namespace mh
