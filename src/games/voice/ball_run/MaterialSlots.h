#pragma once
// The material slots of a renderer made of several solid shapes: slot i colours the shapes
// listed at i. The ground of the ball run is one (its sides at 0, its top at 1).
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"

namespace mh {

class MaterialSlots : public Component {
 public:
  std::vector<std::vector<Ref<MeshRenderer>>> slots;

  void SetMaterial(int slot, Color color) {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return;
    for (auto& r : slots[static_cast<std::size_t>(slot)])
      if (MeshRenderer* m = r.get()) m->color = color;
  }
  Color material(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return Color::White();
    for (auto& r : slots[static_cast<std::size_t>(slot)])
      if (MeshRenderer* m = r.get()) return m->color;
    return Color::White();
  }
};

}  // namespace mh
