#pragma once
// Where the 1080 x 1920 reference canvas (origin bottom-left) sits in a window of some
// pixel size: scaled to fit, centred, the rest letterboxed.
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace mh::sdl {

struct CanvasView {
  float scale = 0.5f;
  float offsetX = 0, offsetY = 0;  // window pixels of the canvas's top-left corner
  int width = 540, height = 960;   // window (output) pixels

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
};

}  // namespace mh::sdl
