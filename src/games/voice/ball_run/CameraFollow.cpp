#include "games/voice/ball_run/CameraFollow.h"

#include "hub/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace mh {

void CameraFollow::Awake() {
  // The run has a camera of its own; the hub switches its camera back on when it is shown.
  if (GameManager* gm = GameManager::Instance()) {
    if (Camera* hub = gm->mainCamera.get(); hub && &hub->gameObject() != &gameObject())
      hub->gameObject().SetActive(false);
    if (GameObject* bg = gm->BG.get()) bg->SetActive(false);
  }
}

void CameraFollow::OnDestroy() {
  if (GameManager* gm = GameManager::Instance())
    if (Camera* hub = gm->mainCamera.get(); hub && &hub->gameObject() != &gameObject())
      hub->gameObject().SetActive(true);
}

void CameraFollow::LateUpdate() {
  GameObject* target = ball.get();
  if (!target) return;
  Vec3 p = transform().position();
  Vec3 goal{p.x, p.y, target->transform.position().z + offset.z};
  transform().SetPosition(Vec3::SmoothDamp(p, goal, currentVelocity, smoothSpeed, world().deltaTime()));
}

}  // namespace mh
