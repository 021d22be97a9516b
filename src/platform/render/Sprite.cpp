/*
 * Works out a sprite's pixel size and texture coordinates from its rect and the picture's native
 * size, with fallbacks when either is unknown.
 */
#include "platform/render/Sprite.h"

#include "platform/ui/Widgets.h"

namespace mh {

namespace {
bool NativeSize(const std::string& image, Vec2* size) { return !image.empty() && LookupSpriteSize(image, size); }
}  // namespace

Vec2 Sprite::pixelSize() const {
  if (rect.width() > 0 && rect.height() > 0) return {rect.width(), rect.height()};
  Vec2 s;
  if (NativeSize(image, &s) && s.x > 0 && s.y > 0) return s;
  return {100, 100};
}

Rect Sprite::uv() const {
  Vec2 whole;
  if (rect.width() <= 0 || rect.height() <= 0 || !NativeSize(image, &whole) || whole.x <= 0 || whole.y <= 0)
    return {0, 0, 1, 1};
  // For a 200 x 100 picture, rect (50, 0, 100, 50) gives (0.25, 0, 0.5, 0.5).
  return {rect.xMin / whole.x, rect.yMin / whole.y, rect.xMax / whole.x, rect.yMax / whole.y};
}

}  // namespace mh
