/*
 * Renders into a plain memory surface, so tests need neither a window nor a GPU. A test draws a
 * list and then reads pixels back, either by canvas point, which goes through the renderer's own
 * view mapping, or by surface position.
 */
#pragma once
// An off-screen SDL software renderer with the game's asset set, for drawing render lists
// in tests and reading back pixels.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backend/sdl/AssetSet.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/render/ArtCatalog.h"

namespace mh::testing {

inline std::string ArtDir() { return std::string(MINIHUB_SOURCE_DIR) + "/assets/art"; }

struct Rgba {
  int r, g, b, a;
};

class SoftwareCanvas {
 public:
  SoftwareCanvas(int w = 540, int h = 960) {
    ArtCatalog::Install(ArtDir());
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    assets_ = std::make_unique<sdl::AssetSet>(renderer_, ArtDir());
    draw_ = std::make_unique<sdl::SdlRenderer>(renderer_, *assets_);
  }
  ~SoftwareCanvas() {
    // Teardown runs against the order of construction: the drawer refers to the assets, the assets
    // were made with the renderer, and the renderer draws into the surface.
    draw_.reset();
    assets_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  void Draw(const RenderList& list) {
    draw_->Draw(list);
    // SDL may batch draw calls, and presenting flushes them, so the pixels are complete before
    // they are read.
    SDL_RenderPresent(renderer_);
  }
  // A pixel of the window, by canvas coordinates (1080 x 1920, origin bottom-left).
  Rgba At(Vec2 canvas) const {
    Vec2 w = draw_->view().ToWindow(canvas);
    return Pixel(static_cast<int>(w.x), static_cast<int>(w.y));
  }
  Rgba Pixel(int x, int y) const {
    // A point outside the surface reads the nearest edge pixel instead of foreign memory.
    x = std::clamp(x, 0, surface_->w - 1);
    y = std::clamp(y, 0, surface_->h - 1);
    // Pitch is the row length in bytes, so it is divided by 4 to count 32-bit pixels. With a pitch
    // of 2160, pixel (10, 2) is at index 2 * 2160 / 4 + 10 = 1090.
    Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
  }
  sdl::AssetSet& assets() { return *assets_; }
  SDL_Renderer* renderer() { return renderer_; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<sdl::AssetSet> assets_;
  std::unique_ptr<sdl::SdlRenderer> draw_;
};

inline DrawCommand QuadAt(Rect r, Color c, std::string image = {}) { return BoxCommand(r, c, 0, std::move(image)); }

}  // namespace mh::testing
