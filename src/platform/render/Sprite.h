#pragma once
// A picture for world-space drawing: a named image of the asset set, the part of it to
// draw, the pivot the object's position sits on and how many picture pixels make a world
// unit. Names are art file stems ("cup", "trunk_piece") or colour emoji ("emoji:🦊").
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace mh {

struct Sprite {
  std::string image;
  Rect rect{};             // pixels of the picture, origin bottom-left; empty = all of it
  Vec2 pivot{0.5f, 0.5f};  // 0..1 inside rect
  float pixelsPerUnit = 100;

  Sprite() = default;
  explicit Sprite(std::string name, float ppu = 100) : image(std::move(name)), pixelsPerUnit(ppu) {}

  bool empty() const { return image.empty(); }
  // The picture's pixel size (rect, else the asset set's size of the whole picture, else 100 x 100).
  Vec2 pixelSize() const;
  // World size in units.
  Vec2 size() const { return pixelSize() / (pixelsPerUnit > 0 ? pixelsPerUnit : 100); }
  // The drawn part as 0..1 coordinates of the whole picture (origin bottom-left).
  Rect uv() const;
};

}  // namespace mh
