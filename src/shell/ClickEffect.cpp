#include "shell/ClickEffect.h"

#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace mh {

void ClickEffect::Update() {
  // Sparkles come on every tap, also over a panel that keeps the pointer from the world.
  const PointerState& tap = world().screenPointer();
  if (!tap.down || tapFz.empty()) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  auto& pick = tapFz[static_cast<std::size_t>(Random::Range(0, static_cast<int>(tapFz.size())))];
  ParticleSystem* ps = pick.get();
  if (!ps) return;
  Vec3 p = cam->ScreenToWorldPoint(tap.position);
  ps->transform().SetLocalPosition({p.x, p.y, 1});
  ps->Play();
}

}  // namespace mh
