#pragma once
// A falling fruit or obstacle: it moves down its own down axis every frame until the game
// is lost, and is removed once it has fallen out of sight below the screen.
#include "platform/core/Component.h"

namespace mh {

class FruitCatchingItem : public Component {
 public:
  float fallSpeed = 5;  // world units per second
  bool isFruit = true;

  void Update() override;
};

}  // namespace mh
