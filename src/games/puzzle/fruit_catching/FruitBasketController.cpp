#include "games/puzzle/fruit_catching/FruitBasketController.h"

#include <algorithm>

#include "games/common/GameOutcome.h"
#include "games/puzzle/fruit_catching/FruitCatchingController.h"
#include "games/puzzle/fruit_catching/FruitCatchingItem.h"
#include "hub/GameInitializer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {
bool Lost() {
  FruitCatchingController* spawner = FruitCatchingController::Instance();
  return spawner && spawner->IsLose;
}
}  // namespace

void FruitBasketController::Update() {
  if (Lost()) return;
  Camera* cam = MainCamera();
  if (!cam) return;
  const float edge = cam->aspect() * cam->orthographicSize;
  // On a desktop the arrow keys carry the basket.
  const float keys = (Input::GetKey(Key::Right) ? 1.0f : 0.0f) - (Input::GetKey(Key::Left) ? 1.0f : 0.0f);
  if (keys != 0 && !Input::GetMouseButton(0)) {
    Vec3 at = transform().position();
    const float x = at.x + keys * kKeySpeedScreens * 2 * edge * world().deltaTime();
    transform().SetPosition({std::clamp(x, -edge, edge), at.y, at.z});
    return;
  }
  if (!Input::GetMouseButton(0)) return;
  // The basket goes where the finger is: an eased basket lags a quick flick and, once the
  // finger is lifted, stays short of where the player put it.
  Vec3 finger = cam->ScreenToWorldPoint(Input::mousePosition());
  Vec3 at = transform().position();
  transform().SetPosition({std::clamp(finger.x, -edge, edge), at.y, at.z});
}

Camera* FruitBasketController::MainCamera() {
  if (!camera_) camera_ = Camera::main();
  return camera_.get();
}

void FruitBasketController::OnTriggerEnter2D(Collider2D& other) {
  GameObject& thing = other.gameObject();
  auto* item = thing.GetComponent<FruitCatchingItem>();
  if (!item) return;
  if (!item->isFruit) {
    GameOver();
    return;
  }
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source2, sound->objCatching, true);
  world().DestroyImmediate(item);
  // A fruit at rest in the basket takes no part in the physics any more: the basket stays
  // as cheap to move with a hundred fruits in it as with none.
  other.SetEnabled(false);
  if (thing.transform.parent() != &transform()) {
    thing.transform.SetParent(&transform(), true);
    if (FruitCatchingController* spawner = FruitCatchingController::Instance()) spawner->fruitCaught = true;
    game_outcome::ReportPoint();
  }
  thing.transform.SetLocalPosition({Random::Range(-kSpread, kSpread), kRestY, 0});
}

void FruitBasketController::GameOver() {
  FruitCatchingController* spawner = FruitCatchingController::Instance();
  // A second obstacle finds IsLose already set, so the loss is reported once.
  if (!spawner || spawner->IsLose) return;
  if (PlaySound* sound = PlaySound::Instance()) sound->PlaySfx(sound->source3, sound->objDrop, true);
  spawner->IsLose = true;
  game_outcome::ReportLoss();
}

}  // namespace mh
