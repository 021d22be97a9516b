#include "shell/ClickEffect.h"

#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace mh {

void ClickEffect::Update() {
  if (!Input::GetMouseButtonDown(0) || tapFz.empty()) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  auto& pick = tapFz[static_cast<std::size_t>(Random::Range(0, static_cast<int>(tapFz.size())))];
  ParticleSystem* ps = pick.get();
  if (!ps) return;
  Vec3 p = cam->ScreenToWorldPoint(Input::mousePosition());
  ps->transform().localPosition = {p.x, p.y, 1};
  ps->Play();
}

}  // namespace mh
