// Art in the browser: no SVG rasteriser runs there, so the build rasterises the art beforehand
// with the desktop's own rasteriser (minihub-art-bake) at each size step the desktop draws, and
// the emoji in use from the desktop's colour font. A picture wanted at another size is scaled
// from the nearest larger baked one.
#include "platform/backend/sdl/BakedArt.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "platform/backend/sdl/SvgRaster.h"

namespace mh::sdl {

namespace {
SDL_Surface* LoadArgb(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return argb;
}
}  // namespace

SDL_Surface* RasteriseSvg(const std::string& path, int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    *error = "empty size";
    return nullptr;
  }
  // The nearest step at least as large, else the largest there is.
  SDL_Surface* baked = nullptr;
  const int want = std::max(width, height);
  for (int bucket : kBakedBuckets)
    if (!baked && bucket >= want) baked = LoadArgb(BakedPicturePath(path, bucket));
  for (auto it = kBakedBuckets.rbegin(); !baked && it != kBakedBuckets.rend(); ++it)
    if (*it < want) baked = LoadArgb(BakedPicturePath(path, *it));
  if (!baked) {
    *error = std::string("no baked picture: ") + IMG_GetError();
    return nullptr;
  }
  if (baked->w == width && baked->h == height) return baked;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out && SDL_SoftStretchLinear(baked, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  if (!out) *error = SDL_GetError();
  SDL_FreeSurface(baked);
  return out;
}

SDL_Surface* LoadBakedEmoji(const std::string& artDir, const std::string& glyph, std::string* error) {
  SDL_Surface* s = LoadArgb(BakedEmojiPath(artDir, glyph));
  if (!s) *error = std::string("no baked glyph: ") + IMG_GetError();
  return s;
}

}  // namespace mh::sdl
