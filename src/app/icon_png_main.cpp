// minihub-icon-png: draws an SVG file into a square PNG (the build makes the menu icon with it).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/sdl/SvgRaster.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: minihub-icon-png IN.svg OUT.png SIZE\n");
    return 2;
  }
  // atoi gives 0 for text that does not begin with a number, so "abc" fails the lower bound below
  // and the message shows what was typed.
  const int size = std::atoi(argv[3]);
  if (size < 1 || size > 4096) {
    std::fprintf(stderr, "minihub-icon-png: SIZE must be 1 to 4096, got '%s'\n", argv[3]);
    return 2;
  }
  std::string error;
  SDL_Surface* image = mh::sdl::RasteriseSvg(argv[1], size, size, &error);
  if (!image) {
    std::fprintf(stderr, "minihub-icon-png: %s\n", error.c_str());
    return 1;
  }
  // The result is kept so that the surface is freed once, ahead of both the failing and the
  // successful return.
  const int rc = IMG_SavePNG(image, argv[2]);
  SDL_FreeSurface(image);
  if (rc != 0) {
    std::fprintf(stderr, "minihub-icon-png: cannot write %s: %s\n", argv[2], IMG_GetError());
    return 1;
  }
  return 0;
}
