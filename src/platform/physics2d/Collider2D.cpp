/*
 * Ties a collider's life cycle to the physics system: enabling registers it, disabling withdraws
 * it, and the point test syncs first so recent field and transform changes count.
 */
#include "platform/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/core/World.h"
#include "platform/physics2d/Physics2DSystem.h"

namespace mh {

void Collider2D::Awake() { system_ = &world().System<Physics2DSystem>(); }
void Collider2D::OnEnable() {
  if (system_) system_->Register(*this);
}
void Collider2D::OnDisable() {
  if (system_) system_->Unregister(*this);
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  if (!system_ || !registered_) return false;
  system_->Sync();
  for (auto* f : fixtures_)
    if (f->TestPoint({p.x, p.y})) return true;
  return false;
}

}  // namespace mh
