#pragma once
// The basket along the bottom: while the finger is held it stands under the finger's x, as
// far as the visible width goes. A fruit entering its trigger is kept in it and scores once;
// an obstacle ends the game.
#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace mh {

class FruitBasketController : public Component {
 public:
  // Where a caught fruit sits in the basket: x drawn in [-kSpread, kSpread], at kRestY.
  static constexpr float kSpread = 0.8f;
  static constexpr float kRestY = -0.2f;
  // How fast the arrow keys carry the basket: screen widths a second.
  static constexpr float kKeySpeedScreens = 1.2f;

  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void GameOver();
  Camera* MainCamera();

  Ref<Camera> camera_;  // found once: finding it walks the scene
};

}  // namespace mh
