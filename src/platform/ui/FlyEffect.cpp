/*
 * Each icon runs two chained tweens: the burst's completion starts the flight, whose completion
 * destroys the icon. No list of icons is kept; iconsInFlight finds them by child name, which Fly
 * sets to the kind.
 */
#include "platform/ui/FlyEffect.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Widgets.h"

namespace mh {

void FlyEffect::Fly(const std::string& kind, int count, Vec3 start) {
  auto it = kinds.find(kind);
  if (it == kinds.end()) {
    Log::Error("Fly effect has no item kind " + kind);
    return;
  }
  const Kind& k = it->second;
  Vec3 end = k.target ? k.target->transform.position() : start;
  for (int i = 0; i < count; ++i) {
    GameObject* icon = world().CreateObject(kind, &transform());
    icon->transform.SetPosition(start);
    auto* rect = icon->AddComponent<RectTransform>();
    rect->size = {k.iconSize, k.iconSize};
    auto* img = icon->AddComponent<Image>();
    img->sprite = k.sprite;
    img->raycastTarget = false;
    float angle = Random::Range(0.0f, 2 * kPi);
    float radius = burstRadius * Random::Range(0.4f, 1.0f);
    Vec3 burst = start + Vec3{std::cos(angle) * radius, std::sin(angle) * radius, 0};
    Transform* t = &icon->transform;
    Ref<GameObject> ref(icon);
    // Copied into the callback, which then needs nothing from this component. The delay starts
    // after the burst, so with stagger 0.05 icon 3 waits 0.15 seconds there.
    float flight = flightTime, delay = stagger * static_cast<float>(i);
    tween::Move(*t, burst, burstTime).SetEase(Ease::OutQuad).OnComplete([ref, t, end, flight, delay] {
      // t points into the icon, so the reference is checked before t is used.
      if (!ref) return;
      tween::Move(*t, end, flight).SetEase(Ease::InQuad).SetDelay(delay).OnComplete([ref] {
        if (auto* g = ref.get()) g->world().Destroy(g);
      });
    });
  }
}

int FlyEffect::iconsInFlight() const {
  int n = 0;
  for (auto& c : transform().children())
    if (c->IsAlive() && kinds.count(c->name)) ++n;
  return n;
}

}  // namespace mh
