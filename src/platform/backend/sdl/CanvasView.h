#pragma once
// Where the 1080 x 1920 reference canvas (origin bottom-left) sits in a window's drawable of
// some pixel size: scaled to fit, centred, the rest letterboxed. On a high-density display the
// drawable has more pixels than the window has points (mouse positions come in points).
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace mh::sdl {

struct CanvasView {
  float scale = 0.5f;
  float offsetX = 0, offsetY = 0;  // output pixels of the canvas's top-left corner
  int width = 540, height = 960;   // drawable (output) pixels

  static CanvasView Fit(int width, int height) {
    CanvasView v;
    v.width = width;
    v.height = height;
    v.scale = std::min(width / kScreenWidth, height / kScreenHeight);
    v.offsetX = (width - kScreenWidth * v.scale) / 2;
    v.offsetY = (height - kScreenHeight * v.scale) / 2;
    return v;
  }
  Vec2 ToWindow(Vec2 c) const { return {offsetX + c.x * scale, offsetY + (kScreenHeight - c.y) * scale}; }
  Vec2 ToCanvas(Vec2 w) const { return {(w.x - offsetX) / scale, kScreenHeight - (w.y - offsetY) / scale}; }
  // A point of a window that is pointsW x pointsH in its own (mouse) coordinates.
  Vec2 PointToCanvas(Vec2 point, int pointsW, int pointsH) const {
    const float kx = pointsW > 0 ? static_cast<float>(width) / static_cast<float>(pointsW) : 1;
    const float ky = pointsH > 0 ? static_cast<float>(height) / static_cast<float>(pointsH) : 1;
    return ToCanvas({point.x * kx, point.y * ky});
  }
};

}  // namespace mh::sdl
