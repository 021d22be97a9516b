/*
 * Takes ownership of components and spreads changes of the active flag down the object tree.
 * SetActive leads to RefreshActiveInHierarchy, which combines the object's own flag with its
 * parent's result, tells the world, then recurses into the children. Attach links a component to
 * its owner and stores it before the world hears of it.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace mh {

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), transform(*this), world_(world), sceneGeneration_(world.sceneGeneration()) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_.OnComponentAttached(ref);
}

void GameObject::SetActive(bool value) {
  // Under an inactive parent only the own flag changes here; the effective flag stays false until
  // the parent is switched on.
  if (activeSelf_ == value || destroying_) return;
  activeSelf_ = value;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  Transform* p = transform.parent();
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  // An unchanged result ends the walk, so a child that is itself switched off shields its subtree
  // when the parent toggles.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!now) world_.OnObjectDeactivated(*this);
  // Snapshot: callbacks may add or remove components and children.
  std::vector<Ref<Component>> comps;
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& c : comps)
    if (auto* live = c.get()) world_.RefreshComponent(*live);
  std::vector<Ref<GameObject>> kids;
  for (auto& k : transform.children()) kids.emplace_back(k.get());
  for (auto& k : kids)
    if (auto* live = k.get()) live->RefreshActiveInHierarchy();
}

void GameObject::DontDestroyOnLoad() {
  if (transform.parent()) transform.SetParent(nullptr, true);
  dontDestroyOnLoad_ = true;
}

}  // namespace mh
