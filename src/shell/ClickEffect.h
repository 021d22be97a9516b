#pragma once
// A small particle burst wherever the screen is touched.
#include <vector>

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace mh {

class ClickEffect : public Component {
 public:
  // Drawn over every canvas: a tap on a button, the HUD or a panel.
  std::vector<Ref<ParticleSystem>> tapFz;
  // Drawn on a canvas of this order, under the game's HUD: a tap on the playfield (the world,
  // or a level's own canvas drawn no higher) sparkles beneath the HUD and its hint.
  std::vector<Ref<ParticleSystem>> tapFzUnderHud;
  int underHudOrder = 0;
  // A burst's speed and size in world units as the unzoomed camera shows them; a camera that
  // shows less of the world gets them smaller, so a burst looks the same in every game.
  MinMaxCurve startSpeed{4, 7};
  MinMaxCurve startSize{0.4f, 0.65f};
  static constexpr float kUnzoomedHalfHeight = 9.6f;

  void Update() override;
};

// Removes its own object a set time after its first frame (one-off effects).
class DestroyParticleSystem : public Component {
 public:
  float lifeTime = 1;
  void Start() override { world().Destroy(&gameObject(), lifeTime); }
};

}  // namespace mh
