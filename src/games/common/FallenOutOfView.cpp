/*
 * Checks after each frame's updates whether the object has dropped wholly below an orthographic
 * main camera, then strips its colliders, its bodies and this component, leaving the object
 * itself.
 */
#include "games/common/FallenOutOfView.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Rigidbody.h"

namespace mh {

void FallenOutOfView::LateUpdate() {
  if (!camera_) camera_ = Camera::main();
  const Camera* cam = camera_.get();
  if (!cam || !cam->orthographic) return;
  const float viewBottom = cam->transform().position().y - cam->orthographicSize;
  // With reach 1.9 and a view bottom of -10, the object must sink below -11.9 to pass.
  if (transform().position().y + reach >= viewBottom) return;
  // Below the view and going down: gravity only speeds it up, so it never comes back.
  GameObject& obj = gameObject();
  auto* body2d = obj.GetComponent<Rigidbody2D>();
  auto* body3d = obj.GetComponent<Rigidbody>();
  // Still rising, it could come back into view, so it keeps its bodies for now.
  if ((body2d && body2d->velocity().y > 0) || (body3d && body3d->velocity().y > 0)) return;
  for (Collider2D* c : obj.GetComponentsInChildren<Collider2D>()) world().Destroy(c);
  if (body2d) world().Destroy(body2d);
  if (body3d) world().Destroy(body3d);
  world().Destroy(this);
}

}  // namespace mh
