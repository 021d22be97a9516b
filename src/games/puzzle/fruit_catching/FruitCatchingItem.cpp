#include "games/puzzle/fruit_catching/FruitCatchingItem.h"

#include "games/puzzle/fruit_catching/FruitCatchingController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace mh {

void FruitCatchingItem::Update() {
  if (FruitCatchingController* spawner = FruitCatchingController::Instance(); spawner && spawner->IsLose) return;
  Transform& t = transform();
  t.SetPosition(t.position() - t.up() * (fallSpeed * world().deltaTime()));
  Camera* cam = Camera::main();
  float bottom = -1 - (cam ? cam->orthographicSize : 0);
  if (t.position().y < bottom) world().Destroy(&gameObject());
}

}  // namespace mh
