#include "games/puzzle/fruit_catching/FruitCatchingItem.h"

#include "games/puzzle/fruit_catching/FruitCatchingController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace mh {

void FruitCatchingItem::Update() {
  FruitCatchingController* spawner = FruitCatchingController::Instance();
  if (spawner && spawner->IsLose) return;
  Transform& t = transform();
  t.SetPosition(t.position() - t.up() * (fallSpeed * world().deltaTime()));
  // The spawner measured the camera; looking the camera up here, every item every frame,
  // would walk the whole scene each time.
  float halfHeight = spawner ? spawner->screenHalfHeight : 0;
  if (t.position().y < -1 - halfHeight) world().Destroy(&gameObject());
}

}  // namespace mh
