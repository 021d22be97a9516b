// minihub-art-bake: rasterises the game's art for the browser build with the desktop's own
// rasteriser, so that the page draws the same pixels: every SVG picture at each size step the
// asset set draws from, and the given colour emoji from the desktop's emoji font.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/backend/sdl/AssetSet.h"
#include "platform/backend/sdl/BakedArt.h"
#include "platform/backend/sdl/SvgRaster.h"
#include "platform/render/ArtCatalog.h"

namespace fs = std::filesystem;

namespace {

// The pictures drawn larger than the largest common step, each with the one step that covers
// its size on screen: lines of "name step" ('#' starts a comment).
std::map<std::string, int> ReadLargerSteps(const std::string& listPath, int* failures) {
  std::map<std::string, int> steps;
  if (listPath.empty()) return steps;
  std::ifstream list(listPath);
  for (std::string line; std::getline(list, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string name;
    int step = 0;
    if (!(words >> name)) continue;
    const auto& all = mh::sdl::kBakedBuckets;
    if (!(words >> step) || std::find(all.begin(), all.end(), step) == all.end()) {
      std::fprintf(stderr, "minihub-art-bake: %s: no size step in \"%s\"\n", listPath.c_str(), line.c_str());
      ++*failures;
      continue;
    }
    steps[name] = step;
  }
  return steps;
}

// Every picture at every step up to `largest` (and the listed ones at their larger step too),
// at the sizes AssetSet::Svg asks for.
int BakePictures(const std::string& artDir, const std::string& outDir, int largest,
                 const std::map<std::string, int>& larger) {
  int failures = 0;
  for (const auto& entry : fs::directory_iterator(artDir)) {
    if (entry.path().extension() != ".svg") continue;
    const std::string path = entry.path().string();
    mh::Vec2 natural;
    if (!mh::ArtCatalog::ReadSvgSize(path, &natural)) {
      std::fprintf(stderr, "minihub-art-bake: %s has no size\n", path.c_str());
      ++failures;
      continue;
    }
    fs::copy_file(path, fs::path(outDir) / entry.path().filename(), fs::copy_options::overwrite_existing);
    const auto extra = larger.find(entry.path().stem().string());
    for (int bucket : mh::sdl::kBakedBuckets) {
      if (bucket > largest && (extra == larger.end() || bucket != extra->second)) continue;
      const float k = static_cast<float>(bucket) / std::max(natural.x, natural.y);
      const int w = std::max(1, static_cast<int>(std::lround(natural.x * k)));
      const int h = std::max(1, static_cast<int>(std::lround(natural.y * k)));
      std::string why;
      SDL_Surface* s = mh::sdl::RasteriseSvg(path, w, h, &why);
      const std::string out = mh::sdl::BakedPicturePath((fs::path(outDir) / entry.path().filename()).string(), bucket);
      if (!s || IMG_SavePNG(s, out.c_str()) != 0) {
        std::fprintf(stderr, "minihub-art-bake: %s: %s\n", out.c_str(), s ? IMG_GetError() : why.c_str());
        ++failures;
      }
      if (s) SDL_FreeSurface(s);
    }
  }
  return failures;
}

// One PNG per glyph (a line of the list each), drawn as AssetSet draws emoji on the desktop.
int BakeEmoji(const std::string& listPath, const std::string& outDir) {
  TTF_Font* font = TTF_OpenFont(mh::sdl::FontPaths{}.emoji.c_str(), mh::sdl::AssetSet::kEmojiPointSize);
  if (!font) {
    std::fprintf(stderr, "minihub-art-bake: no emoji font: %s\n", TTF_GetError());
    return 1;
  }
  int failures = 0;
  std::ifstream list(listPath);
  for (std::string glyph; std::getline(list, glyph);) {
    if (glyph.empty()) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, glyph.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    const std::string out = mh::sdl::BakedEmojiPath(outDir, glyph);
    if (!argb || IMG_SavePNG(argb, out.c_str()) != 0) {
      std::fprintf(stderr, "minihub-art-bake: glyph %s: %s\n", glyph.c_str(), TTF_GetError());
      ++failures;
    }
    if (argb) SDL_FreeSurface(argb);
    if (s) SDL_FreeSurface(s);
  }
  TTF_CloseFont(font);
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"minihub-art-bake: the art rasterised for the browser build"};
  std::string artDir = "assets/art", outDir, emojiList, largerList;
  int largest = 2048;
  app.add_option("--art", artDir, "The SVG art folder")->capture_default_str()->check(CLI::ExistingDirectory);
  app.add_option("--out", outDir, "Where the art and its baked pictures go")->required();
  app.add_option("--emoji", emojiList, "A file of the emoji drawn, one a line")->check(CLI::ExistingFile);
  app.add_option("--largest", largest, "The largest size step baked")->capture_default_str();
  app.add_option("--larger", largerList, "A file of \"picture step\" lines: pictures also baked at a larger step")
      ->check(CLI::ExistingFile);
  CLI11_PARSE(app, argc, argv);

  fs::create_directories(fs::path(outDir) / "baked");
  fs::create_directories(fs::path(outDir) / "emoji");
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "minihub-art-bake: %s\n", TTF_GetError());
    return 1;
  }
  int failures = 0;
  const auto larger = ReadLargerSteps(largerList, &failures);
  for (const auto& [name, step] : larger)
    if (!fs::exists(fs::path(artDir) / (name + ".svg"))) {
      std::fprintf(stderr, "minihub-art-bake: %s lists %s, which is not in %s\n", largerList.c_str(), name.c_str(),
                   artDir.c_str());
      ++failures;
    }
  failures += BakePictures(artDir, outDir, largest, larger);
  if (!emojiList.empty()) failures += BakeEmoji(emojiList, outDir);
  TTF_Quit();
  return failures == 0 ? 0 : 1;
}
