#pragma once
// Where the browser build's baked art lies: each SVG picture rasterised beforehand at the size
// steps the asset set draws from (<art>/baked/<name>@<step>.png, the step being the longer side's
// bucket), and each colour emoji in use (<art>/emoji/<UTF-8 bytes in hex>.png).
#include <array>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace mh::sdl {

inline constexpr std::array<int, 7> kBakedBuckets{32, 64, 128, 256, 512, 1024, 2048};

inline std::string BakedPicturePath(const std::string& svgPath, int bucket) {
  const std::filesystem::path p(svgPath);
  return (p.parent_path() / "baked" / (p.stem().string() + "@" + std::to_string(bucket) + ".png")).string();
}

inline std::string BakedEmojiPath(const std::string& artDir, const std::string& glyph) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name;
  for (unsigned char c : glyph) {
    name += kHex[c >> 4];
    name += kHex[c & 15];
  }
  return (std::filesystem::path(artDir) / "emoji" / (name + ".png")).string();
}

// The baked glyph as a straight-alpha ARGB surface (browser build). Null with a reason.
SDL_Surface* LoadBakedEmoji(const std::string& artDir, const std::string& glyph, std::string* error);

}  // namespace mh::sdl
