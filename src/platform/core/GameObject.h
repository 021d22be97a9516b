/*
 * Holds an object's components and finds them by type, on the object itself, down through the
 * transform's children or up through its parents. Lookups pass over components that are no longer
 * alive and cast through Component::As, which remembers the result per dynamic type. The
 * component's own lookups forward to these.
 */
#pragma once
// An object in the scene: name, tag, active flag, a transform, and the components it owns.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace mh {

class World;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform;

  World& world() const { return world_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // The object owns the new component; the returned pointer is only borrowed and must not be
  // deleted by the caller.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // The first living match in list order wins, and null means there is none. T may be a base
  // class, since the match follows the dynamic type. A disabled component is found too.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = c->template As<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  // Depth first: this object, then one child's whole subtree before the next child. Without
  // includeInactive, an inactive object ends the search for everything below it as well.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : transform.children())
      if (child->IsAlive())
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Starts at this object itself and climbs to the root. Unlike the child searches it does not
  // look at the active flags.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->transform.parent() ? &g->transform.parent()->gameObject() : nullptr)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Marks the object to survive scene loads (it is moved to the root first).
  void DontDestroyOnLoad();
  bool survivesSceneLoads() const { return dontDestroyOnLoad_; }
  // Scene generation the object was created in (the world's count of loads).
  int sceneGeneration() const { return sceneGeneration_; }

 private:
  friend class World;
  friend class Transform;
  // Fills one list through the whole recursion, each object's components ahead of its children's.
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    AppendComponents(out);
    for (auto& child : transform.children())
      if (child->IsAlive()) child->CollectInChildren<T>(out, includeInactive);
  }
  // Adds to what is already in the list without clearing it, which CollectInChildren relies on.
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = c->template As<T>()) out.push_back(t);
  }
  void Attach(std::unique_ptr<Component> c);
  void RefreshActiveInHierarchy();

  World& world_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
  bool destroying_ = false;
  int sceneGeneration_ = 0;
};

// These bodies need the complete GameObject, which Component.h only forward-declares, so code that
// calls them on a component has to include this header.
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace mh
