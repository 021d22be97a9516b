#pragma once
// Draws a sprite at its object's pose, tinted, optionally mirrored. Higher sortingOrder
// draws on top; equal orders draw far before near, then in tree order.
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace mh {

class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  // Plain-colour sprites (no image) may round their corners, in world units.
  float cornerRadius = 0;
  // When set, the drawn size in world units instead of the sprite's own size.
  Vec2 size{};

  Vec2 drawSize() const { return size.x > 0 && size.y > 0 ? size : sprite.size(); }

 protected:
  bool TakesFrameCallbacks() const override { return false; }
};

}  // namespace mh
