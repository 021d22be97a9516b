#pragma once
// A small particle burst wherever the screen is touched.
#include <vector>

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace mh {

class ClickEffect : public Component {
 public:
  std::vector<Ref<ParticleSystem>> tapFz;
  void Update() override;
};

// Removes its own object a set time after its first frame (one-off effects).
class DestroyParticleSystem : public Component {
 public:
  float lifeTime = 1;
  void Start() override { world().Destroy(&gameObject(), lifeTime); }
};

}  // namespace mh
