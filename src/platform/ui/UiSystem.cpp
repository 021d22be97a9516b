/*
 * Flattens the active canvases into one back-to-front list and searches it from the end to find
 * what the pointer touches. A press goes to the nearest selectable at or above the graphic hit,
 * which then gets the drags and the release wherever the pointer moves. The list and the group
 * rules are worked out anew for each query.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/World.h"

namespace mh {

namespace {
// A parent goes in before its children, so they draw over it; an inactive object drops its whole
// subtree.
void Collect(const GameObject& g, std::vector<Graphic*>& out) {
  if (!g.IsAlive() || !g.activeInHierarchy()) return;
  for (auto& c : g.components())
    if (auto* gr = c->As<Graphic>(); gr && gr->isActiveAndEnabled()) out.push_back(gr);
  for (auto& child : g.transform.children()) Collect(*child, out);
}

// A disabled canvas does not end the search, so an enabled one below it counts as a root of its
// own.
void FindCanvases(const GameObject& g, std::vector<Canvas*>& out) {
  if (!g.IsAlive() || !g.activeInHierarchy()) return;
  if (auto* c = g.GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
    out.push_back(c);
    return;  // nested canvases draw with their parent
  }
  for (auto& child : g.transform.children()) FindCanvases(*child, out);
}
}  // namespace

std::vector<Graphic*> UiSystem::DrawOrder() const {
  std::vector<Canvas*> canvases;
  for (auto& r : world_.roots()) FindCanvases(*r, canvases);
  // The sort must be stable to keep tree order among equal sorting orders.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Graphic*> out;
  for (auto* c : canvases) Collect(c->gameObject(), out);
  return out;
}

// Groups multiply, the object's own included: 0.5 inside 0.5 gives 0.25.
float UiSystem::GroupAlpha(const GameObject& obj) {
  float a = 1;
  for (const Transform* t = &obj.transform; t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) a *= g->alpha;
  return a;
}

bool UiSystem::GroupInteractable(const GameObject& obj) {
  for (const Transform* t = &obj.transform; t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

bool UiSystem::GroupBlocksRaycasts(const GameObject& obj) {
  for (const Transform* t = &obj.transform; t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

Graphic* UiSystem::HitTest(Vec2 screen) const {
  auto order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget) continue;
    auto* r = g->rect();
    if (!r || !r->WorldRect().Contains(screen)) continue;
    // The search goes on below such a graphic, whereas one in a non-interactable group still takes
    // the hit.
    if (!GroupBlocksRaycasts(g->gameObject())) continue;
    return g;
  }
  return nullptr;
}

bool UiSystem::PointerDown(Vec2 screen) {
  Graphic* hit = HitTest(screen);
  if (!hit) return false;
  Selectable* target = nullptr;
  // The hit may be a picture inside a button, so the walk goes upward. It stops at the first
  // enabled selectable even if that is greyed out, and the press then does nothing.
  for (Transform* t = &hit->transform(); t && !target; t = t->parent())
    for (auto* s : t->gameObject().GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) {
        target = s;
        break;
      }
  if (target && target->interactable && GroupInteractable(target->gameObject())) {
    pressed_ = target;
    target->OnPointerPressed(screen);
  }
  return true;  // any UI element under the pointer takes it
}

void UiSystem::PointerHeld(Vec2 screen) {
  if (auto* s = pressed_.get()) s->OnPointerDragged(screen);
}

void UiSystem::PointerUp(Vec2 screen) {
  Selectable* s = pressed_.get();
  // Cleared before the release callback, so a press begun in there is not wiped.
  pressed_.Reset();
  if (!s) return;
  bool inside = false;
  if (auto* r = s->GetComponent<RectTransform>()) inside = r->WorldRect().Contains(screen);
  s->OnPointerReleased(screen, inside && s->isActiveAndEnabled());
}

// Clicks directly, without hit test or group rules, so a button covered by a panel responds too.
bool PressButtonNamed(World& world, const std::string& name) {
  for (auto* b : world.FindObjectsOfType<Button>())
    if (b->gameObject().name == name && b->isActiveAndEnabled() && b->interactable) {
      b->Click();
      return true;
    }
  return false;
}

bool PointerOverUi(World& world, Vec2 screen) {
  auto* ui = world.FindSystem<UiSystem>();
  return ui && ui->HitTest(screen);
}

}  // namespace mh
