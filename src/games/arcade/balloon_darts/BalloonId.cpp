/*
 * Turns a live balloon into a burst that fades out by scale, while the object itself stays until
 * the caller's delayed destroy removes it.
 */
#include "games/arcade/balloon_darts/BalloonId.h"

#include "games/arcade/balloon_darts/BallonDartManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "shell/PlaySound.h"

namespace mh {

void BalloonId::PopIt() {
  popped_ = true;
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source1, sound->BalloonBlast, true);
  BallonDartManager* manager = BallonDartManager::Instance();
  // Without a manager, or with a number beyond its pictures, the balloon keeps its skin and the
  // rest of the pop goes on. Numbers start at 1, hence id - 1.
  if (auto* sprite = GetComponent<SpriteRenderer>();
      sprite && manager && id >= 1 && id <= static_cast<int>(manager->popBalloons.size())) {
    sprite->sprite = Sprite(manager->popBalloons[static_cast<std::size_t>(id - 1)]);
    sprite->size = {sprite->size.x, sprite->size.x};  // the burst is round
  }
  // The number badge goes with the balloon's skin.
  for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(false);
  if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(false);
  // Grows to 1.2 in 0.1 s; the delay starts the shrink just then, and it ends at 0.25 s, well
  // before kRemoveAfter.
  tween::Scale(transform(), Vec3::One() * 1.2f, 0.1f);
  tween::Scale(transform(), Vec3::Zero(), 0.15f).SetDelay(0.1f);
}

}  // namespace mh
