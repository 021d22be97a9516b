/*
 * Swings an object between two x limits, drops its children one per tap, and watches the dropped
 * ones until the level is won or lost. Update checks for misses, then moves, then handles the tap;
 * a released child goes into dropped_, which CheckMisses scans. Detect reports the win and Fail
 * the loss, and both set isComplete first, so at most one outcome is reported.
 */
#include "games/puzzle/drop_challenge/DropChallege.h"

#include "games/common/GameOutcome.h"
#include "games/puzzle/drop_challenge/DropChallengeId.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/ui/UiSystem.h"
#include "shell/PlaySound.h"

namespace mh {

void DropChallege::Awake() { instance_ = this; }

void DropChallege::Update() {
  if (isComplete) return;
  CheckMisses();
  // CheckMisses may just have lost the level, and then nothing moves or drops in this frame.
  if (isComplete) return;
  Vec3 at = transform().position();
  if (at.x >= rightLimit)
    movingRight = false;
  else if (at.x <= leftLimit)
    movingRight = true;
  float direction = movingRight ? 1.0f : -1.0f;
  transform().SetPosition({at.x + direction * moveSpeed * world().deltaTime(), at.y, at.z});

  if (!Input::GetMouseButtonDown(0)) return;
  // A tap on the UI (the overlay's buttons, the timer box) is for the UI alone.
  Vec3 pointer = Input::mousePosition();
  if (PointerOverUi(world(), {pointer.x, pointer.y})) return;
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source1, sound->objDrop, true);
  ReleaseChild();
}

void DropChallege::ReleaseChild() {
  if (transform().childCount() == 0) return;
  GameObject& child = transform().GetChild(0)->gameObject();
  auto* body = child.GetComponent<Rigidbody2D>();
  auto* collider = child.GetComponent<Collider2D>();
  if (!body || !collider) return;
  body->SetBodyType(RigidbodyType2D::Dynamic);
  for (auto* c : child.GetComponents<Collider2D>()) c->SetEnabled(true);
  // Moved up to the swinging object's own parent so it is no longer carried along; the next child
  // becomes GetChild(0) for the next tap.
  child.transform.SetParent(transform().parent(), true);
  dropped_.emplace_back(&child);
}

void DropChallege::CheckMisses() {
  // Objects that are gone, have no marker or are already right are passed over; the first other
  // one below missBelowY loses the level.
  for (const Ref<GameObject>& ref : dropped_) {
    GameObject* object = ref.get();
    auto* marker = object ? object->GetComponent<DropChallengeId>() : nullptr;
    if (marker && !marker->isRight && object->transform.position().y < missBelowY) {
      Fail("A crate missed its target");
      return;
    }
  }
}

void DropChallege::Detect() {
  if (isComplete) return;
  // One active marker that is not yet right holds back the win; inactive ones do not count.
  for (DropChallengeId* marker : world().FindObjectsOfType<DropChallengeId>())
    if (marker->isActiveAndEnabled() && !marker->isRight) return;
  isComplete = true;
  game_outcome::ReportWin();
}

void DropChallege::Fail(const char* reason) {
  if (isComplete) return;
  isComplete = true;
  game_outcome::ReportLoss(reason);
}

}  // namespace mh
