#pragma once
// Which body a collider belongs to: the nearest live one on its object or its parents.
// The chain of parents up to that body is remembered, so a re-parented collider is noticed.
#include <vector>

#include "platform/core/GameObject.h"

namespace mh {

template <class Body, class IsLive>
Body* NearestBody(const Transform& from, IsLive isLive) {
  for (const Transform* t = &from; t; t = t->parent())
    for (auto* rb : t->gameObject().GetComponents<Body>())
      if (isLive(*rb)) return rb;
  return nullptr;
}

// The parents passed from `from` up to `stop` (the body's transform; none: to the root).
inline void ChainOf(const Transform& from, const Transform* stop, std::vector<const Transform*>& out) {
  out.clear();
  for (const Transform* t = &from; t && t != stop; t = t->parent()) out.push_back(t->parent());
}

inline bool ChainChanged(const Transform& from, const Transform* stop, const std::vector<const Transform*>& chain) {
  std::size_t i = 0;
  for (const Transform* t = &from; t && t != stop; t = t->parent(), ++i)
    if (i >= chain.size() || chain[i] != t->parent()) return true;
  return i != chain.size();
}

}  // namespace mh
