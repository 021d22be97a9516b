#pragma once
// Who hears a physics event: every component of the collider's object and, when its body
// sits on another object (a parent), every component there too. Events reach disabled
// components as well, so a component can switch itself back on in answer (games that must
// not react keep their own flag). Components added or removed by a callback are handled
// safely: the list is taken first and each entry is checked before its call.
#include <vector>

#include "platform/core/GameObject.h"

namespace mh {

template <class Fn>
void ForEachReceiver(Component& collider, Component* body, Fn&& fn) {
  std::vector<Ref<Component>> list;
  auto collect = [&](GameObject& g) {
    if (!g.activeInHierarchy()) return;
    for (auto& c : g.components()) list.emplace_back(c.get());
  };
  collect(collider.gameObject());
  if (body && &body->gameObject() != &collider.gameObject()) collect(body->gameObject());
  for (auto& r : list)
    if (Component* c = r.get(); c && c->gameObject().activeInHierarchy()) fn(*c);
}

// A pointer went down over the object's collider: its enabled components hear it.
inline void DeliverMouseDown(GameObject& obj) {
  std::vector<Ref<Component>> list;
  for (auto& c : obj.components()) list.emplace_back(c.get());
  for (auto& r : list)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnMouseDown();
}

}  // namespace mh
