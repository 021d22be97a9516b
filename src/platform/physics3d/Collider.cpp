/*
 * Registers the collider while enabled; Awake has to run first, or system_ is null and nothing is
 * registered.
 */
#include "platform/physics3d/Collider.h"

#include "platform/core/World.h"
#include "platform/physics3d/Physics3DSystem.h"

namespace mh {

void Collider::Awake() { system_ = &world().System<Physics3DSystem>(); }
void Collider::OnEnable() {
  if (system_) system_->Register(*this);
}
void Collider::OnDisable() {
  if (system_) system_->Unregister(*this);
}

}  // namespace mh
