#pragma once
// The rectangle of a UI element, in reference-canvas pixels (1080 x 1920, origin
// bottom-left). Its object's transform position is the pivot point on the canvas.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mh {

struct Rect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  Vec2 center() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
};

class RectTransform : public Component {
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  void Awake() override;  // makes sure the world's UI system exists
  // The rectangle on the canvas, scaled by the object's world scale.
  Rect WorldRect() const;
};

// Marks the root of a UI tree. Higher sortingOrder draws (and takes the pointer) on top.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
};

// Opacity and pointer rules for a subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace mh
