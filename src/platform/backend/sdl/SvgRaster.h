#pragma once
// Rasterises an SVG file with librsvg and cairo into a straight-alpha SDL surface.
#include <string>

struct SDL_Surface;

namespace mh::sdl {

// The document stretched to width x height pixels. Null with a
// reason in *error when the file cannot be read or drawn. The caller frees the surface.
SDL_Surface* RasteriseSvg(const std::string& path, int width, int height, std::string* error);

}  // namespace mh::sdl
