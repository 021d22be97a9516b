/*
 * Makes and caches the SDL textures for drawing: pictures from SVG files or emoji glyphs,
 * recoloured copies, corner masks and rendered text. Picture chooses between Emoji and Svg, and
 * Tinted can recolour only what Svg made at an exact size, because only those pixels are kept. The
 * set owns the textures it returns, so callers must not destroy them. Pictures, tints and corners
 * live until the destructor, while EndFrame, meant to run once per frame, drops text that has gone
 * unused. Failed art is logged once and shown as a magenta placeholder.
 */
#include "platform/backend/sdl/AssetSet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/BakedArt.h"
#include "platform/backend/sdl/SvgRaster.h"
#include "platform/core/Log.h"
#include "platform/render/ArtCatalog.h"

namespace mh::sdl {

namespace {
// Pictures whose longer side is below this are drawn from a bucket, so small ones share a few
// sizes.
constexpr int kExactFrom = 256;
constexpr int kExactUpTo = 4096;  // a picture blown up beyond this is drawn from a bucket
// Caps the textures made for a picture whose size is animated; further sizes fall back to a
// bucket.
constexpr int kExactSizesPerPicture = 4;
constexpr int kTintsPerPicture = 4;

// Rounds up to a power of two from 32 to 2048, so the texture is mostly shrunk, not enlarged: 100
// gives 128, 0 gives 32 and 3000 stops at 2048.
int Bucket(float pixels) {
  int want = static_cast<int>(std::ceil(std::max(1.0f, pixels)));
  int b = 32;
  while (b < want && b < 2048) b *= 2;
  return b;
}
}  // namespace

AssetSet::AssetSet(SDL_Renderer* renderer, std::string artDir, FontPaths fonts)
    : renderer_(renderer), artDir_(std::move(artDir)), fontPaths_(std::move(fonts)) {
  ttfReady_ = TTF_Init() == 0;  // counted: every AssetSet pairs it with a quit
  if (!ttfReady_) Log::Error(std::string("Text engine failed: ") + TTF_GetError());
}

// Fonts are closed before TTF_Quit shuts their library down. The set must go before its renderer,
// because destroying an SDL renderer frees its textures too.
AssetSet::~AssetSet() {
  for (auto& [k, t] : pictures_) SDL_DestroyTexture(t);
  for (auto& [k, t] : tinted_) SDL_DestroyTexture(t);
  for (auto& [k, t] : corners_) SDL_DestroyTexture(t);
  for (auto& [k, s] : exactPixels_) SDL_FreeSurface(s);
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex.texture);
  if (placeholder_) SDL_DestroyTexture(placeholder_);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (emojiFont_) TTF_CloseFont(emojiFont_);
  if (ttfReady_) TTF_Quit();
}

// The insert succeeds only the first time, which keeps a picture asked for every frame from
// filling the log.
void AssetSet::Missing(const std::string& what, const std::string& why) {
  if (missing_.insert(what).second) Log::Error("Missing art file: " + what + " (" + why + ")");
}

// Shared by all failed art and kept out of pictures_, so the destructor frees it once, on its own.
SDL_Texture* AssetSet::placeholder() {
  if (!placeholder_) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
  }
  return placeholder_;
}

SDL_Texture* AssetSet::Picture(const std::string& name, float width, float height, bool exact) {
  if (name.empty()) return nullptr;
  if (ArtCatalog::IsEmoji(name)) return Emoji(name);
  int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
  if (exact && std::max(w, h) >= kExactFrom && std::max(w, h) <= kExactUpTo && w > 0 && h > 0) {
    std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    // Looked up before the quota, so sizes already made still serve when it is full. Widths 300,
    // 301, 302 and 303 of a wide picture get exact textures; 304 then comes from bucket 512.
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    if (exactSizes_[name] < kExactSizesPerPicture) {
      ++exactSizes_[name];
      return Svg(name, 0, w, h);
    }
  }
  return Svg(name, Bucket(std::max(width, height)));
}

SDL_Texture* AssetSet::Emoji(const std::string& name) {
  // Emoji are cached under the bare name, whatever size was asked for, while Svg keys carry an @
  // and a size.
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  SDL_Texture* tex = nullptr;
#ifdef __EMSCRIPTEN__
  // The browser build ships the glyphs in use, baked from the colour font (not the font).
  std::string why;
  if (SDL_Surface* s = LoadBakedEmoji(artDir_, name.substr(6), &why)) {
    tex = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
  } else {
    Missing(name, why);
  }
#else
  // The font is opened on the first emoji and tried only once, even when that fails.
  if (!emojiTried_) {
    emojiTried_ = true;
    if (ttfReady_) emojiFont_ = TTF_OpenFont(fontPaths_.emoji.c_str(), kEmojiPointSize);
    if (!emojiFont_) Missing(fontPaths_.emoji, TTF_GetError());
  }
  if (emojiFont_) {
    std::string glyph = name.substr(6);
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(emojiFont_, glyph.c_str(), SDL_Color{255, 255, 255, 255})) {
      tex = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
    } else {
      Missing(name, TTF_GetError());
    }
  }
#endif
  // The placeholder is not cached under the name, so a later request tries the glyph again.
  if (!tex) return placeholder();
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  pictures_[name] = tex;
  return tex;
}

SDL_Texture* AssetSet::Svg(const std::string& name, int bucket, int exactW, int exactH) {
  std::string key =
      name + "@" + (exactW > 0 ? std::to_string(exactW) + "x" + std::to_string(exactH) : std::to_string(bucket));
  if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
  // A picture that failed once gives the placeholder at every size not already cached, without
  // reading the disk again.
  if (missing_.count(name)) return placeholder();
  std::string path = artDir_ + "/" + name + ".svg";
  Vec2 natural;
  if (!ArtCatalog::ReadSvgSize(path, &natural)) {
    Missing(path, "no such file or no size");
    // Missing recorded the path, but the early check above looks for the name, so that is added as
    // well.
    missing_.insert(name);
    return placeholder();
  }
  // Scales the longer side to the bucket: a 200 x 100 picture in bucket 128 becomes 128 x 64. The
  // minimum of 1 keeps very thin pictures from rounding to nothing. With an exact size the bucket
  // is 0 and the scale goes unused.
  float k = static_cast<float>(bucket) / std::max(natural.x, natural.y);
  int w = exactW > 0 ? exactW : std::max(1, static_cast<int>(std::lround(natural.x * k)));
  int h = exactH > 0 ? exactH : std::max(1, static_cast<int>(std::lround(natural.y * k)));
  std::string why;
  SDL_Surface* s = RasteriseSvg(path, w, h, &why);
  if (!s) {
    Missing(path, why);
    missing_.insert(name);
    return placeholder();
  }
  // One pixel with alpha below 255 is enough to make the picture not opaque. Rows are stepped by
  // pitch, since SDL may pad them.
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 255) {
        opaque = false;
        break;
      }
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
  // For exact sizes the surface passes to exactPixels_, where Tinted reads it and the destructor
  // frees it. Otherwise it is freed here.
  if (tex && exactW > 0)
    exactPixels_[tex] = s;
  else
    SDL_FreeSurface(s);
  if (tex && opaque) opaque_.insert(tex);
  if (!tex) return placeholder();
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  pictures_[key] = tex;
  return tex;
}

// Returns the texture it was given when it has no kept pixels, the tint quota is full or a step
// fails. The caller can compare the two to see whether the colour still has to be applied.
SDL_Texture* AssetSet::Tinted(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
  auto src = exactPixels_.find(texture);
  if (src == exactPixels_.end()) return texture;
  Uint32 rgb = (Uint32{r} << 16) | (Uint32{g} << 8) | b;
  if (auto it = tinted_.find({texture, rgb}); it != tinted_.end()) return it->second;
  if (tintCount_[texture] >= kTintsPerPicture) return texture;  // a colour tween: modulate instead
  ++tintCount_[texture];
  // Works on a copy, so the kept pixels stay untinted for the next colour.
  SDL_Surface* s = SDL_DuplicateSurface(src->second);
  if (!s) return texture;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      // Multiplies each channel and divides by 255, rounding down: 200 tinted by 128 gives 100,
      // and 255 leaves a channel unchanged. Alpha is kept, which is why the opaque mark carries
      // over to the new texture.
      Uint32 pr = ((p >> 16) & 255) * r / 255, pg = ((p >> 8) & 255) * g / 255, pb = (p & 255) * b / 255;
      row[x] = (p & 0xFF000000u) | (pr << 16) | (pg << 8) | pb;
    }
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!tex) return texture;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  if (opaque_.count(texture)) opaque_.insert(tex);
  tinted_[{texture, rgb}] = tex;
  return tex;
}

// The mask is white with coverage in alpha, so one texture per radius serves any colour modulated
// onto it.
SDL_Texture* AssetSet::Corner(int radius) {
  radius = std::clamp(radius, 1, 512);
  if (auto it = corners_.find(radius); it != corners_.end()) return it->second;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  // Coverage of each pixel by the disc centred on the square's bottom-right corner, 4 x 4 samples.
  const float r = static_cast<float>(radius);
  for (int y = 0; y < radius; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < radius; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel. With 8 of 16 inside the
          // disc, alpha is 8 * 255 / 16 = 127.
          float dx = r - (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4);
          float dy = r - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4);
          if (dx * dx + dy * dy <= r * r) ++inside;
        }
      Uint32 a = static_cast<Uint32>(inside * 255 / 16);
      row[x] = (a << 24) | 0xFFFFFFu;
    }
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  corners_[radius] = tex;
  return tex;
}

TTF_Font* AssetSet::Font(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 4, 400);
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  if (ttfReady_) {
    const std::string& path = bold ? fontPaths_.bold : fontPaths_.regular;
    f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) Missing(path, TTF_GetError());
  }
  // A null font is cached too, so a file that cannot be opened is not tried again for that size
  // and weight.
  fonts_[key] = f;
  return f;
}

// Without a font it returns false and leaves *w and *h untouched, so check the result before using
// them.
bool AssetSet::MeasureLine(const std::string& text, int pixelSize, bool bold, int* w, int* h) {
  TTF_Font* f = Font(pixelSize, bold);
  return f && TTF_SizeUTF8(f, text.c_str(), w, h) == 0;
}

AssetSet::TextTexture AssetSet::Text(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align) {
  // The separator keeps text ending in digits apart from the size: "a1" at 2 and "a" at 12 would
  // otherwise start alike. Colour is not in the key, because text is rendered white.
  std::string key = text + '\x1f' + std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
                    std::to_string(align);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.tex;
  }
  TextTexture out;
  TTF_Font* f = Font(pixelSize, bold);
  if (!f || text.empty()) return out;
  // Alignment is a setting of the cached font, which other texts share, so it is set before each
  // render.
  TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                             : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                          : TTF_WRAPPED_ALIGN_RIGHT);
  // A wrap width of 0 breaks lines only at newlines, and negative widths are treated as 0.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(0, wrapWidth)));
  if (!s) return out;
  out.texture = SDL_CreateTextureFromSurface(renderer_, s);
  out.width = s->w;
  out.height = s->h;
  SDL_FreeSurface(s);
  if (!out.texture) return {};
  SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
  texts_[key] = {out, frame_};
  return out;
}

// Sweeps on every 60th frame and drops text unused for more than 120, so an entry lasts 121 to 180
// frames after its last use. Callers should ask Text again each frame instead of keeping the
// texture, since a lookup is what renews it.
void AssetSet::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > 120) {
      SDL_DestroyTexture(it->second.tex.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace mh::sdl
