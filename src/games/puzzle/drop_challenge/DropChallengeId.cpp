#include "games/puzzle/drop_challenge/DropChallengeId.h"

#include "games/puzzle/drop_challenge/DropChallege.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {

// The marker of the object a collider belongs to: on the collider's own object, else on
// the object of its body.
DropChallengeId* MarkerOf(Collider2D& collider) {
  if (auto* own = collider.gameObject().GetComponent<DropChallengeId>()) return own;
  Rigidbody2D* body = collider.attachedRigidbody();
  return body ? body->gameObject().GetComponent<DropChallengeId>() : nullptr;
}

}  // namespace

void DropChallengeId::OnTriggerEnter2D(Collider2D& other) {
  DropChallengeId* partner = MarkerOf(other);
  if (!partner || partner == this) return;
  DropChallege* carrier = DropChallege::Instance();
  if (partner->id != id) {
    if (carrier) carrier->Fail();
    return;
  }
  isRight = true;
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source2, sound->objectCollide, true);
  if (carrier) carrier->Detect();
}

}  // namespace mh
