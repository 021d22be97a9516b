#include "games/voice/chicken_jump/VoiceJump.h"

#include <algorithm>

#include "games/common/GameOutcome.h"
#include "games/common/LevelHint.h"
#include "games/common/TapGame.h"
#include "games/voice/chicken_jump/ChickenJumpLevel.h"
#include "games/voice/chicken_jump/Companions.h"
#include "games/voice/chicken_jump/GameManagerScream.h"
#include "games/voice/chicken_jump/SmoothPressBasedForwardJump.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/audio/Microphone.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Widgets.h"
#include "voice/AudioVisualizer.h"

namespace mh {

namespace {

GameManagerScream* Run() { return GameManagerScream::_instance.get(); }

void SetRunOver() {
  if (GameManagerScream* run = Run()) run->GameOver = true;
}

void Shake() {
  if (SimpleCameraShake* shake = SimpleCameraShake::_instance.get()) shake->StartShake();
}

// Takes a pointer to an AudioManager method and calls it on the current instance; with no instance
// the call is skipped.
template <class Fn>
void Sound(Fn play) {
  if (AudioManager* audio = AudioManager::_instance.get()) (audio->*play)();
}

}  // namespace

void VoiceJump::Start() {
  isDead = true;
  rgb2D = GetComponent<Rigidbody2D>();
  anim = GetComponent<Animator>();
  col2d = GetComponent<Collider2D>();
  hop = GetComponent<SmoothPressBasedForwardJump>();
  if (SmoothPressBasedForwardJump* h = hop.get()) h->SetEnabled(false);  // until touch mode plays
  if (SpriteRenderer* e = eye.get()) eyeSprite = e->sprite;
  Vec3 p = transform().position();
  startPos = {p.x, p.y};
  if (Slider* slider = jumpSlider.get()) {
    Ref<VoiceJump> self(this);
    slider->onValueChanged.AddListener([self](float) {
      if (VoiceJump* live = self.get()) live->JumpSliderValueChanged();
    });
  }
  JumpSliderValueChanged();
  Emit(false);
}

void VoiceJump::JumpSliderValueChanged() {
  if (Slider* slider = jumpSlider.get()) dbValJumpRange = slider->value();
}

float VoiceJump::jumpBandTop() const {
  Slider* slider = jumpSlider.get();
  return slider ? slider->maxValue : dbValJumpRange;
}

void VoiceJump::Emit(bool on) {
  if (ParticleSystem* p = particleMelodie.get()) p->emission.enabled = on;
}

void VoiceJump::GameMode(bool onVoice) {
  Sound(&AudioManager::PlayGame);
  isOnVoice = onVoice;
  level_hint::Show(onVoice ? kVoiceHint : kTouchHint);
  if (!onVoice) {
    if (GameObject* m = mic.get()) m->SetActive(false);
    if (Slider* slider = jumpSlider.get()) slider->gameObject().SetActive(false);
  }
  if (GameObject* s = selection.get()) s->SetActive(false);
}

void VoiceJump::RestartGame() { StartCoroutine(FirstReset()); }

Routine VoiceJump::FirstReset() {
  co_await Wait(0.5);
  if (Collider2D* c = col2d.get()) c->isTrigger = false;
  if (Rigidbody2D* body = rgb2D.get()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    body->SetBodyType(RigidbodyType2D::Kinematic);
  }
  transform().SetPosition({startPos.x, startPos.y, 0});
  if (SpriteRenderer* e = eye.get()) e->sprite = eyeSprite;
  isStart = true;
  co_await Wait(0.5);
  if (Rigidbody2D* body = rgb2D.get()) body->SetBodyType(RigidbodyType2D::Dynamic);
  if (GameManagerScream* run = Run()) run->ResetIt();
  co_await Wait(0.5);
  isDead = false;
  SyncHop();
}

void VoiceJump::FixedUpdate() {
  if (isDead) return;
  if (isOnVoice)
    VoiceControl();
  else if (isStart && !isComplete)
    TouchControl();
}

void VoiceJump::Walk(Rigidbody2D& body, bool on) {
  Emit(on && isOnVoice);
  if (Animator* a = anim.get()) a->SetFloat("walk", on ? 0.2f : 0);
  if (!on) return;
  Vec3 right = transform().right() * walkForce;
  body.AddForce({right.x, right.y});
}

void VoiceJump::CapSpeed(Rigidbody2D& body) {
  Vec2 v = body.velocity();
  const float speed = v.Magnitude();
  if (speed > maxSpeed && isGrounded)
    body.SetVelocity(v * (maxSpeed / speed));
  else if (speed > maxSpeedJ && !isGrounded)
    body.SetVelocity(v * (maxSpeedJ / speed));
}

void VoiceJump::VoiceControl() {
  Rigidbody2D* body = rgb2D.get();
  AudioVisualizer* analyser = AudioVisualizer::_instance.get();
  if (!body) return;
  const float db = analyser ? analyser->dbValue : AudioVisualizer::kMinDb;
  if (dbValJumpRange <= db && db <= jumpBandTop() && isGrounded) {
    Vec3 up = transform().up() * (jumpForce * static_cast<float>(multiply));
    body->AddForce({up.x, up.y});
  }
  // Any voice from startWalk up walks: a player who speaks up (or shouts a jump) still moves.
  Walk(*body, startWalk <= db);
  CapSpeed(*body);
}

// Touch mode, every physics step: the screen held with the chicken on the ground walks it at
// the voice's walking pace. The hop of a press is the hop component's.
void VoiceJump::TouchControl() {
  Rigidbody2D* body = rgb2D.get();
  if (!body) return;
  // Not while the hop's own press still holds: its push is the hop's, uncapped.
  SmoothPressBasedForwardJump* h = hop.get();
  const bool walking = isGrounded && Input::GetMouseButton(0) && !tap_game::PressedThisFrame() && !(h && h->isHolding);
  Walk(*body, walking);
  if (walking) {
    CapSpeed(*body);
  } else if (Vec2 v = body->velocity(); isGrounded && v.y < 0.5f) {
    // Let go on the ground (and not taking off): it stops within a few steps instead of
    // sliding on from a landing into whatever comes next.
    body->SetVelocity({v.x * kTouchBrake, v.y});
  }
}

void VoiceJump::Update() {
  FollowMicrophones();
  if (GameObject* restart = restartControl.get()) {
    bool show = isStart && !isDead && !isComplete;
    if (restart->activeSelf() != show) restart->SetActive(show);
  }
  SyncHop();
}

void VoiceJump::FollowMicrophones() {
  const int revision = Microphone::revision();
  if (revision == micRevision_) return;
  micRevision_ = revision;
  if (!Microphone::devices().empty()) return;
  if (GameObject* s = selection.get(); s && s->activeSelf()) chicken_jump::ShowNoMicrophone(*s);
  if (!isOnVoice) return;
  Log::Info("The microphone went: chicken jump plays by touch");
  GameMode(false);
  level_hint::Show(kMicrophoneOffHint);
  SyncHop();
}

// The touch hop takes presses only while touch mode plays; switched at every change of state
// (and checked every frame), so the first press once control begins is already a hop.
void VoiceJump::SyncHop() {
  const bool hopping = !isOnVoice && isStart && !isComplete && !isDead;
  if (SmoothPressBasedForwardJump* h = hop.get(); h && h->enabled() != hopping) h->SetEnabled(hopping);
}

void VoiceJump::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
  // Contacts are counted because two pieces can be touched at once: if the next piece is met
  // before the last one is left, the count runs 1, 2, 1 and OnCollisionExit2D sees no jump.
  ++groundContacts_;
  isGrounded = true;
  if (Animator* a = anim.get()) a->SetTrigger("ground");
}

void VoiceJump::OnCollisionExit2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
  // Stepping from one piece of ground onto the next ends one contact while another goes
  // on: the character is airborne only when it touches no ground at all.
  groundContacts_ = std::max(0, groundContacts_ - 1);
  if (groundContacts_ > 0) return;
  isGrounded = false;
  Sound(&AudioManager::PlayJump);
  if (Animator* a = anim.get()) a->SetTrigger("jump");
}

void VoiceJump::ShowDeadEye() {
  if (SpriteRenderer* e = eye.get()) e->sprite = deadEyeSpr;
}

void VoiceJump::OnTriggerEnter2D(Collider2D& other) {
  GameObject& g = other.gameObject();
  if (g.CompareTag("Enemy") && !isDead) {
    Sound(&AudioManager::PlayGameOver);
    Emit(false);
    SetRunOver();
    // Set before the coroutine starts, so that another "Enemy" or "Water" contact during the wait
    // cannot begin a second loss.
    isDead = true;
    ShowDeadEye();
    Shake();
    StartCoroutine(EnemyDeath());
  }
  if (g.CompareTag("Water")) {
    Sound(&AudioManager::PlayWaterSplash);
    Emit(false);
    if (splashTemplate.valid()) {
      GameObject* splash =
          world().Instantiate(splashTemplate, transform().parent(), transform().position(), Quat::Identity());
      world().Destroy(splash, kSplashLife);
    }
    // A character already killed by an enemy may still fall into water: it splashes, but the loss
    // is not reported again.
    if (!isDead) {
      SetRunOver();
      isDead = true;
      if (Collider2D* c = col2d.get()) c->isTrigger = true;
      ShowDeadEye();
      Shake();
      StartCoroutine(WaterDeath());
    }
  }
  if (g.CompareTag("Score"))
    if (GameManagerScream* run = Run()) ++run->score;
  if (g.CompareTag("Complete") && !isComplete) {
    isGrounded = false;
    isComplete = true;
    StartCoroutine(Win());
    if (Rigidbody2D* body = rgb2D.get()) {
      body->SetVelocity({0, 0});
      body->SetAngularVelocity(0);
    }
  }
}

// The loss is told at once (the lose panel follows while the chicken still falls); what the
// routines play after it is only the picture of the fall.
Routine VoiceJump::EnemyDeath() {
  game_outcome::ReportLoss();
  if (Rigidbody2D* body = rgb2D.get()) {
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity({0, 0});
  }
  co_await Wait(1);
  if (Rigidbody2D* body = rgb2D.get()) body->SetBodyType(RigidbodyType2D::Dynamic);
  if (Collider2D* c = col2d.get()) c->isTrigger = true;
  co_await Wait(1);
  co_await NextFrame();
}

Routine VoiceJump::WaterDeath() {
  game_outcome::ReportLoss();
  co_await Wait(1);
  if (Rigidbody2D* body = rgb2D.get()) body->SetBodyType(RigidbodyType2D::Dynamic);
  co_await Wait(1);
  co_await NextFrame();
  Log::Debug("VoiceJump -> ResetPlayer");
}

Routine VoiceJump::Win() {
  if (GameManagerScream* run = Run())
    if (ParticleSystem* p = run->winParticles.get()) p->Play();
  co_await Wait(1);
  game_outcome::ReportWin();
}

}  // namespace mh
