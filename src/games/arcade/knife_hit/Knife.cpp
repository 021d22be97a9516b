/*
 * Carries one knife from the tap to its single strike. Update only sets moving, FixedUpdate does
 * the actual flight, and OnTriggerEnter2D chooses between StickInto and Drop. StickInto also
 * drives the level on: it asks the spawner for the next knife, damages the trunk and tells
 * KHGameController, while Drop reports the loss.
 */
#include "games/arcade/knife_hit/Knife.h"

#include "games/arcade/knife_hit/KHGameController.h"
#include "games/arcade/knife_hit/SpawnController.h"
#include "games/arcade/knife_hit/TrunkHealth.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/ui/UiSystem.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {

void PlayOn(Component& owner, AudioClipPtr PlaySound::*clip) {
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(owner.GetComponent<AudioSource>(), sound->*clip, true);
}

}  // namespace

void Knife::Start() {
  knifeRigid = GetComponent<Rigidbody2D>();
  spawn = world().Find("Spawn");
}

void Knife::Update() {
  if (!Input::GetMouseButtonDown(0)) return;
  Vec3 at = Input::mousePosition();
  // A tap on the UI (the overlay's home and skip buttons, the timer box) is meant for it alone:
  // a knife thrown by a tap on Skip could still win the level that the button skips.
  if (PointerOverUi(world(), {at.x, at.y})) return;
  PlayOn(*this, &PlaySound::kniefThrow);
  moving = true;
}

void Knife::FixedUpdate() {
  if (!moving) return;
  // At speed 20, a step of 0.02 s raises the knife by 0.4 units.
  if (Rigidbody2D* body = knifeRigid.get())
    body->MovePosition(body->position() + Vec2{0, 1} * speed * world().deltaTime());
}

void Knife::OnTriggerEnter2D(Collider2D& other) {
  if (!scriptEnabled) return;
  // A knife strikes once.
  scriptEnabled = false;
  // The trunk is known by its object name alone, so renaming that object would turn each hit on it
  // into a loss.
  if (other.gameObject().name == "Trunk")
    StickInto(other.gameObject());
  else
    Drop();
  // Ends Update for this knife, so later taps no longer throw it. KnifeHitBot also waits for this
  // before it throws the next one.
  SetEnabled(false);
}

void Knife::StickInto(GameObject& trunk) {
  moving = false;
  transform().SetParent(&trunk.transform, true);
  if (auto* flight = GetComponent<Collider2D>()) flight->SetEnabled(false);
  // Kinematic, so the knife turns with its new parent and is not pulled away by gravity.
  if (Rigidbody2D* body = knifeRigid.get()) body->SetBodyType(RigidbodyType2D::Kinematic);
  // The first child carries the collider that later knives run into. It is switched on only now,
  // after the knife's own flight collider has been switched off.
  if (transform().childCount() > 0)
    if (auto* obstacle = transform().GetChild(0)->gameObject().GetComponent<Collider2D>()) obstacle->SetEnabled(true);
  if (GameObject* s = spawn.get())
    if (auto* spawner = s->GetComponent<SpawnController>()) spawner->CreateKnife();
  if (auto* animator = trunk.GetComponent<Animator>()) animator->SetTrigger("Hit");
  if (auto* health = trunk.GetComponent<TrunkHealth>()) health->Damage(1);
  PlayOn(*this, &PlaySound::kniefHit);
  if (particle.valid()) {
    GameObject* s = spawn.get();
    // Parented beside the spawn point and not to the trunk, so the effect does not turn with the
    // wood.
    Transform* parent = s ? s->transform.parent() : nullptr;
    Vec3 at = transform().position() + transform().up() * 0.25f;
    GameObject* effect = world().Instantiate(particle, parent, at, Quat::Identity());
    world().Destroy(effect, kParticleLife);
  }
  // Comes last because it may report the win, by which time the knife is attached and the trunk
  // has taken its damage.
  if (KHGameController* game = KHGameController::Instance()) game->UpdateUIKniefs();
}

void Knife::Drop() {
  PlayOn(*this, &PlaySound::kniefHit);
  // Cleared so that FixedUpdate stops pushing the knife upwards and the dynamic body can fall.
  moving = false;
  if (Rigidbody2D* body = knifeRigid.get()) body->SetBodyType(RigidbodyType2D::Dynamic);
  KHGameController::ReportLoss();
}

}  // namespace mh
