#pragma once
// A PNG written by the desktop game, read back for its pixels: the missing-picture placeholder
// count and the colour under a canvas point.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace mhtest {

struct Shot {
  int w = 0, h = 0;
  std::vector<Uint32> pixels;  // ARGB
  std::set<Uint32> colours;    // sampled on a grid
  // Pixels of the missing-picture placeholder.
  int Magenta() const {
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [](Uint32 p) { return (p & 0xFFFFFF) == 0xFF00FF; }));
  }
  // The pixel under a canvas point (1080 x 1920, origin bottom-left; the window is a
  // portrait 9:16 one, so the canvas fills it).
  mh::Color AtCanvas(mh::Vec2 c) const {
    int x = std::clamp(static_cast<int>(c.x / 1080.0f * static_cast<float>(w)), 0, w - 1);
    int y = std::clamp(static_cast<int>((1920.0f - c.y) / 1920.0f * static_cast<float>(h)), 0, h - 1);
    Uint32 p = pixels[static_cast<std::size_t>(y * w + x)];
    return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, 1};
  }
};

inline Shot Load(const std::string& path) {
  Shot s;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return s;
  SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  s.w = img->w;
  s.h = img->h;
  for (int y = 0; y < img->h; ++y)
    for (int x = 0; x < img->w; ++x) s.pixels.push_back(static_cast<Uint32*>(img->pixels)[y * img->pitch / 4 + x]);
  for (int y = 0; y < img->h; y += 16)
    for (int x = 0; x < img->w; x += 16) s.colours.insert(s.pixels[static_cast<std::size_t>(y * img->w + x)]);
  SDL_FreeSurface(img);
  return s;
}

}  // namespace mhtest
