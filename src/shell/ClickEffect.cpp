#include "shell/ClickEffect.h"

#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace mh {

namespace {

// The sorting order of the outermost canvas that draws a graphic.
int CanvasOrder(const Graphic& g) {
  int order = 0;
  for (const Transform* t = &g.transform(); t; t = t->parent())
    if (const auto* canvas = t->gameObject().GetComponent<Canvas>()) order = canvas->sortingOrder;
  return order;
}

}  // namespace

void ClickEffect::Update() {
  // Sparkles come on every tap, also over a panel that keeps the pointer from the world.
  const PointerState& tap = world().screenPointer();
  if (!tap.down) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  const auto* ui = world().FindSystem<UiSystem>();
  const Graphic* hit = ui ? ui->HitTest(tap.position) : nullptr;
  const bool onTop = hit && CanvasOrder(*hit) > underHudOrder;
  std::vector<Ref<ParticleSystem>>& set = onTop || tapFzUnderHud.empty() ? tapFz : tapFzUnderHud;
  if (set.empty()) return;
  auto& pick = set[static_cast<std::size_t>(Random::Range(0, static_cast<int>(set.size())))];
  ParticleSystem* ps = pick.get();
  if (!ps) return;
  const float scale = cam->orthographic ? cam->orthographicSize / kUnzoomedHalfHeight : 1;
  ps->startSpeed = {startSpeed.min * scale, startSpeed.max * scale};
  ps->startSize = {startSize.min * scale, startSize.max * scale};
  Vec3 p = cam->ScreenToWorldPoint(tap.position);
  ps->transform().SetLocalPosition({p.x, p.y, 1});
  ps->Play();
}

}  // namespace mh
