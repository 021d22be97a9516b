/*
 * Renders an SVG through librsvg into a cairo image, then copies it row by row into a new SDL
 * surface while turning premultiplied colours into straight ones. Each library object is released
 * on the way out, whether drawing succeeded or not, and the SDL surface is the one result that
 * outlives the call.
 */
#include "platform/backend/sdl/SvgRaster.h"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdint>
#include <cstring>

namespace mh::sdl {

namespace {
// Cairo keeps premultiplied alpha; SDL's blending wants straight alpha.
void Unpremultiply(std::uint32_t* px, int count) {
  for (int i = 0; i < count; ++i) {
    std::uint32_t p = px[i];
    std::uint32_t a = p >> 24;
    // Alpha 0 would divide by zero, and at 255 both forms are equal.
    if (a == 0 || a == 255) continue;
    // Half of a is added to round to nearest: a channel of 64 at alpha 128 gives (16320 + 64) /
    // 128 = 128.
    auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    px[i] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
  }
}
}  // namespace

SDL_Surface* RasteriseSvg(const std::string& path, int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    *error = "empty size";
    return nullptr;
  }
  GError* gerr = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerr);
  if (!handle) {
    *error = gerr ? gerr->message : "cannot read";
    if (gerr) g_error_free(gerr);
    return nullptr;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // Stretched to the surface, like a picture drawn into a rectangle of another shape.
  double natW = width, natH = height;
  rsvg_handle_get_intrinsic_size_in_pixels(handle, &natW, &natH);
  if (natW <= 0 || natH <= 0) {
    natW = width;
    natH = height;
  }
  // Each axis scales by itself: a 24 x 24 drawing asked for at 48 x 96 is scaled by 2 and 4.
  cairo_scale(cr, width / natW, height / natH);
  RsvgRectangle viewport{0, 0, natW, natH};
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
  if (!ok) {
    *error = gerr ? gerr->message : "cannot draw";
    if (gerr) g_error_free(gerr);
  }
  cairo_destroy(cr);
  g_object_unref(handle);
  SDL_Surface* out = nullptr;
  if (ok) {
    // Cairo requires a flush before its pixels are read directly.
    cairo_surface_flush(surface);
    out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
      const unsigned char* src = cairo_image_surface_get_data(surface);
      int stride = cairo_image_surface_get_stride(surface);
      // The two images may pad their rows differently, so each row is found by its own stride.
      for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(out->pixels) + y * out->pitch;
        std::memcpy(row, src + y * stride, static_cast<std::size_t>(width) * 4);
        Unpremultiply(reinterpret_cast<std::uint32_t*>(row), width);
      }
    } else {
      *error = SDL_GetError();
    }
  }
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace mh::sdl
